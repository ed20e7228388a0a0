// Records, pointers and fields of a GEDCOM import: the rows of people, families, documents and
// repositories, the pointers noted for later, field look-up, dates, names and aliases.
#include "gedcom_import_state.h"
#include "gedcom_tag_tree.h"

namespace kinsheet::gedimport {

namespace {

// An absent field and one that holds another type both give an empty text, so a date has to be
// read through DateTextOf.
QString TextOf(const FieldValue *v)
{
    return v && std::holds_alternative<QString>(*v) ? std::get<QString>(*v) : QString();
}

QString DateTextOf(const FieldValue *v)
{
    return v && std::holds_alternative<DateValue>(*v) ? std::get<DateValue>(*v).Text : QString();
}

// "b. date, place", or "b. date" / "b. place", or nothing.
QString LifeText(const char *prefix, const QString &date, const QString &place)
{
    // The prefix goes too when both parts are empty, which lets flushRecord test the result and
    // fall back from birth to christening.
    if (date.isEmpty() && place.isEmpty())
        return {};
    QString text = QLatin1String(prefix) + date;
    if (!date.isEmpty() && !place.isEmpty())
        text += QLatin1String(", ");
    return text + place;
}

} // namespace

// Besides suspending indexes, this fills m_tableFields, m_dateFields and m_textWidths. It has to
// run before any record is read: hasField refuses every field of a table that is not in
// m_tableFields, and storedText cuts nothing without the widths.
bool Importer::prepareWriters()
{
    WorkingDatabase &db = m_ctx.Database;
    // The tables that take many rows go without their ordering indexes until the end.
    for (WdbTable t : {WdbTable::People, WdbTable::Families, WdbTable::Sources, WdbTable::Aliases})
        db.SuspendIndexes(t);
    // The links are written at the end, each key once (the import looks every key up among its
    // own and the table's links first), so the key index is made after them too.
    db.SuspendIndexes(WdbTable::Links, false);
    // The state of this writer is the result of the whole method.
    m_temp3 = db.InsertInto(WdbTable::Temp3, {QStringLiteral("GEDXRef"), QStringLiteral("NoteLines"), QStringLiteral("Memo"),
                                              QStringLiteral("Privacy"), QStringLiteral("SplitNotes")});
    for (WdbTable t : {WdbTable::People, WdbTable::Families, WdbTable::Documents, WdbTable::Repositories,
                       WdbTable::Aliases, WdbTable::Sources}) {
        QSet<QString> names;
        for (const FieldDef &f : db.Fields(t)) {
            names.insert(f.Name);
            if (t != WdbTable::People && t != WdbTable::Families)
                continue;
            // Slot 0 holds the people's fields and slot 1 the families'; storedText,
            // storeOrAdditional and assertion index these arrays the same way.
            if (f.Type == FieldType::Date)
                m_dateFields[t == WdbTable::People ? 0 : 1].insert(f.Name);
            else if (f.Type == FieldType::String)
                m_textWidths[t == WdbTable::People ? 0 : 1].insert(f.Name, f.Size);
        }
        m_tableFields.insert(int(t), names);
    }
    return m_temp3;
}

// The tags are put in upper case because fieldFor compares them exactly.
void Importer::loadFieldMap()
{
    for (RecordKind kind : {RecordKind::Person, RecordKind::Family})
        for (const UserField &f : m_ctx.Database.UserFields(kind))
            m_fieldMap.push_back({kind == RecordKind::Person ? QStringLiteral("P") : QStringLiteral("F"),
                                  f.Tag1.toUpper(), f.Tag2.toUpper(), f.Tag3.toUpper(), f.Name});
    // fieldFor returns the first row that fits, so the order decides. An empty second tag sorts
    // first, so a look-up of one tag prefers the row mapped to that tag alone over rows for its
    // subordinate tags. The stable sort lets the earlier of two equal rows win.
    std::stable_sort(m_fieldMap.begin(), m_fieldMap.end(), [](const FieldMapRow &a, const FieldMapRow &b) {
        return std::tie(a.RecType, a.Tag1, a.Tag2, a.Tag3) < std::tie(b.RecType, b.Tag1, b.Tag2, b.Tag3);
    });
}

// ---------------------------------------------------------------------------------------------
// Records

void Importer::startRecord(const QString &tag, const QString &xref, const QString &value)
{
    // The previous record must be written before m_record is replaced, since its row is completed
    // and inserted from m_record and m_pending.
    flushRecord();
    m_currentField.clear();
    // Until a record is accepted below its code is 0, and setField, setDateField and
    // storeOrAdditional do nothing. The early returns rely on this: the lines under a refused
    // record are passed over.
    m_record = {tag, 0, WdbTable::People, -1, QString()};
    // Notes and submitters get no row in the record tables; both are opened as a NOTE, and the
    // emptied tag keeps later lines from matching a person or family.
    if (tag == QLatin1String("NOTE") || tag == QLatin1String("SUBM")) {
        ++m_newRecords[tag == QLatin1String("NOTE") ? CntNote : CntSubm];
        openNote(tag, xref, QStringLiteral("NOTE"), value, true);
        m_record.Tag.clear();
        return;
    }
    Counter counter;
    WdbTable table;
    if (tag == QLatin1String("INDI")) {
        counter = CntIndi;
        table = WdbTable::People;
    } else if (tag == QLatin1String("FAM")) {
        counter = CntFam;
        table = WdbTable::Families;
    } else if (tag == QLatin1String("SOUR")) {
        counter = CntSour;
        table = WdbTable::Documents;
    } else if (tag == QLatin1String("REPO")) {
        counter = CntRepo;
        table = WdbTable::Repositories;
    } else {
        // These records are only counted, as is any effect of their tag here; with code 0 their
        // lines store no fields.
        if (tag == QLatin1String("OBJE"))
            ++m_newRecords[CntObje];
        else if (tag == QLatin1String("SUBN"))
            ++m_newRecords[CntSubn];
        m_record.Tag = tag;
        return;
    }
    TNextCode &next = m_counters[size_t(counter)];
    qint64 code = next.nextCode();
    // The file's own numbers are kept only when the database was empty. A WinFamily reference is
    // the number itself, "12", while in the other case one leading character is dropped, so "I12"
    // gives 12.
    if (m_emptyDatabase && (m_fernhollow || m_source.startsWith(QLatin1String("Winfamily")))) {
        const bool winfamily = !m_fernhollow;
        bool ok = false;
        code = (winfamily ? xref : xref.mid(1)).toLongLong(&ok);
        // The code must be a positive number that fits a signed 32-bit integer. Otherwise the
        // record is dropped, with its lines, because m_record still has code 0.
        if (!ok || code <= 0 || code > 2147483647) {
            logError(QStringLiteral("Invalid %1 %2 code: %3").arg(winfamily ? QStringLiteral("WinFamily") : QStringLiteral("FH"), tag, xref));
            next.take();
            return;
        }
        // A source number below the counter's next code is raised to it: with 5 as the next code,
        // a source numbered 3 becomes 5.
        if (counter == CntSour && code < next.nextCode())
            code = next.nextCode();
    }
    next.take();

    const quint32 target = m_pointers.Target(tag, xref);
    // A target that already has a code belongs to an earlier record with the same tag and
    // reference. The first one stays and the second is left out with its lines.
    if (m_pointers.TargetCode(target) >= 0) {
        logError(QStringLiteral("Duplicate %1 reference: %2").arg(tag, xref));
        return;
    }
    m_pointers.SetTargetCode(target, code);
    ++m_newRecords[size_t(counter)];
    m_record = {tag, code, table, -1, xref};
    m_pending.Reset(table);
    // This first value also marks the record as open: setField and flushRecord take an empty list
    // of values to mean that there is no record to fill or write.
    m_pending.Set(QStringLiteral("Code"), code);
    // A person counts as male until a line says otherwise; flushRecord copies the final value to
    // m_male.
    if (table == WdbTable::People)
        m_pending.Set(QStringLiteral("Male"), true);
    // The pointers of each record are numbered 10, 20, 30 and so on, in the order of their lines.
    m_orderCounter = 10;
    if (table == WdbTable::People)
        m_male[code] = true;
}

// A description starts with the person's code, "[P12] ", which is left out of the copy kept for
// the families' descriptions and put back when one is made: a million people save ten megabytes.
QString Importer::codePrefix(qint64 code)
{
    return QStringLiteral("[P%1] ").arg(code);
}

// For person 12, "[P12] John Smith" is kept as "John Smith". A text that does not begin with the
// whole prefix, such as one cut inside it, is kept as it is and flagged, so that personDescription
// does not add the prefix again.
void Importer::keepPersonDescription(qint64 code, const QString &description)
{
    const QString prefix = codePrefix(code);
    if (description.startsWith(prefix)) {
        m_personDescription.set(code, description.mid(prefix.size()));
        // The flag of an earlier description under the same code must go, or the prefix would be
        // missing when the text is read back.
        m_wholeDescription.erase(code);
    } else {
        m_personDescription.set(code, description);
        m_wholeDescription[code] = true;
    }
}

// A person with no description kept gives nothing, which differs from an empty text.
std::optional<QString> Importer::personDescription(qint64 code) const
{
    std::optional<QString> text = m_personDescription.find(code);
    if (text && !m_wholeDescription.contains(code))
        text->prepend(codePrefix(code));
    return text;
}

// A text, or a date's text, of the pending person or family as its row keeps it: cut to the
// field, so that what is made of it reads as the stored values do.
QString Importer::storedText(const QString &field) const
{
    // Only people and families have widths recorded, so this is meant for a pending row of one of
    // those two tables.
    const FieldValue *v = m_pending.Get(field);
    const bool date = v && std::holds_alternative<DateValue>(*v);
    const QString text = date ? DateTextOf(v) : TextOf(v);
    const auto &widths = m_textWidths[m_pending.Table == WdbTable::People ? 0 : 1];
    // The width of a date's text is listed under the field name with "~D" added, so "Birth date"
    // is looked up as "Birth date~D". A text whose width is not known is returned uncut.
    const auto width = widths.constFind(date ? field + QStringLiteral("~D") : field);
    return width == widths.constEnd() ? text : CutToField(text, *width);
}

// Derives the fields that depend on the whole record, inserts the row and empties m_pending, so a
// second call writes nothing. Names still held by name() must have been stored by writePendingName
// before this.
void Importer::flushRecord()
{
    flushCitation();
    if (m_record.Code <= 0 || m_pending.Values.empty()) {
        m_pending.Reset();
        return;
    }
    if (m_record.Table == WdbTable::People) {
        // The search date and place, and the description, follow from the person's own fields.
        const QString birth = storedText(QStringLiteral("Birth date"));
        const QString chris = storedText(QStringLiteral("Christening date"));
        const QString birthPlace = storedText(QStringLiteral("Birth place"));
        const QString chrisPlace = storedText(QStringLiteral("Christening place"));
        // The date decides which event is used, and the place is taken from the same event. A
        // birth place without a birth date therefore gives way to a dated christening.
        if (!birth.isEmpty()) {
            // The field can be dereferenced because a text that is not empty shows that it is
            // there.
            m_pending.Set(QStringLiteral("Search date"), *m_pending.Get(QStringLiteral("Birth date")));
            m_pending.Set(QStringLiteral("Search place"), birthPlace + QStringLiteral(" (b)"));
        } else if (!chris.isEmpty()) {
            m_pending.Set(QStringLiteral("Search date"), *m_pending.Get(QStringLiteral("Christening date")));
            m_pending.Set(QStringLiteral("Search place"), chrisPlace + QStringLiteral(" (c)"));
        } else {
            // With neither date the search date stays unset, and the birth place is preferred to
            // the christening place.
            m_pending.Set(QStringLiteral("Search place"), !birthPlace.isEmpty() ? birthPlace + QStringLiteral(" (b)")
                                                           : !chrisPlace.isEmpty() ? chrisPlace + QStringLiteral(" (c)")
                                                                                  : QString());
        }
        // Here a birth place alone is enough to choose the birth, unlike in the search fields.
        // With birth place Leeds and a christening in 1851, the search date is the christening's
        // but the description says "b. Leeds".
        QString life = LifeText("b. ", birth, birthPlace);
        if (life.isEmpty())
            life = LifeText("c. ", chris, chrisPlace);
        // The three texts are filled in by one call, so a "%3" inside a name is not taken for a
        // place marker. The result reads like "[P12] John Smith b. 1850, Leeds".
        m_pending.Set(QStringLiteral("Description"),
                      QStringLiteral("[P%1] %2 %3 %4")
                          .arg(m_record.Code)
                          .arg(storedText(QStringLiteral("Firstnames")),
                               storedText(QStringLiteral("Surname")), life));
        // The families' descriptions are made of the people's as they are stored.
        const QString description = storedText(QStringLiteral("Description"));
        keepPersonDescription(m_record.Code, description);
        if (const FieldValue *male = m_pending.Get(QStringLiteral("Male")); male && std::holds_alternative<bool>(*male))
            m_male[m_record.Code] = std::get<bool>(*male);
    } else if (m_record.Table == WdbTable::Families) {
        // The marriage text is held in memory by family code and is not part of the row written
        // below.
        m_marriageText.set(m_record.Code,
                           LifeText("m. ", storedText(QStringLiteral("Marriage date")),
                                    storedText(QStringLiteral("Marriage place"))));
    }
    // The record's row, written once with every field its lines gave.
    qint64 rowid = -1;
    const WdbResult r = m_ctx.Database.Insert(m_pending.Table, m_pending.Values, &rowid);
    if (!r) {
        // A key violation means that the table already has a row with this code, so it is reported
        // in the same words as a repeated reference.
        logError(r.State == WdbResult::KeyViolation
                         ? QStringLiteral("Duplicate %1 reference: %2").arg(m_record.Tag, m_record.Xref)
                         : r.Message);
        if (m_record.Table == WdbTable::People)
            m_male.erase(m_record.Code);
    } else if (m_record.Table == WdbTable::People) {
        // Notes the row of a person with no entry in m_sexGiven, whose Male value may be no more
        // than the default from startRecord.
        if (!m_sexGiven.contains(m_record.Code))
            m_unsexedRows[m_record.Code] = rowid;
    } else if (m_record.Table == WdbTable::Documents) {
        m_documentRows[m_record.Code] = rowid;
    } else if (m_record.Table == WdbTable::Repositories) {
        m_repositoryRows[m_record.Code] = rowid;
    } else if (m_record.Table == WdbTable::Families) {
        m_familyRows[m_record.Code] = rowid;
    }
    m_pending.Reset();
}

// ---------------------------------------------------------------------------------------------
// Pointers

void Importer::insertPointerRow(const QString &codeTag, qint64 code, const QString &tag, const QString &xrefTag,
                                const QString &xref)
{
    // The number is used up even when the pointer cannot be added, so the order of the others is
    // unaffected.
    const qint64 order = m_orderCounter;
    m_orderCounter += 10;
    if (!m_pointers.Add(codeTag, code, tag, order, xrefTag, xref))
        logError(QStringLiteral("Couldn't process %1 tag").arg(tag));
}

void Importer::pointer(const QString &tag, const QString &xref, const QString &pointerType, int action, int level)
{
    // Source pointers become citations, the only case that uses action and level; the other
    // pointers are noted under the current record.
    if (tag == QLatin1String("SOUR"))
        return createCitation(xref, action, level);
    insertPointerRow(m_record.Tag, m_record.Code, tag, pointerType, xref);
}

// ---------------------------------------------------------------------------------------------
// Fields

QString Importer::fieldFor(RecordKind kind, TagPath tags) const
{
    // An empty result means that no field is mapped, which storeOrAdditional turns into additional
    // data.
    if (tags.size() == 0 || tags.begin()->isEmpty())
        return {};
    const QString *tag = tags.begin();
    // The event fields, made once: this is asked for on most lines of a file.
    struct Event
    {
        QLatin1String Tag;
        bool Person;
        QString Field, Date, Place;
    };
    static const std::array<Event, 6> kEvents = [] {
        const struct
        {
            const char *tag, *field;
            bool person;
        } events[] = {{"BIRT", "Birth", true},  {"CHR", "Christening", true}, {"DEAT", "Death", true},
                      {"BURI", "Burial", true}, {"MARR", "Marriage", false},  {"DIV", "Divorce", false}};
        std::array<Event, 6> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const QString field = QString::fromLatin1(events[i].field);
            made[i] = {QLatin1String(events[i].tag), events[i].person, field, field + QStringLiteral(" date"),
                       field + QStringLiteral(" place")};
        }
        return made;
    }();
    const bool person = kind == RecordKind::Person;
    // The built-in events come before the user's map, so the map cannot redirect them: BIRT with
    // DATE always gives "Birth date". These names are not checked against the table here; callers
    // use hasField for that.
    for (const Event &e : kEvents) {
        if (e.Person != person || tag[0] != e.Tag)
            continue;
        if (tags.size() == 1)
            return e.Field;
        if (tags.size() == 2 && tag[1] == QLatin1String("DATE"))
            return e.Date;
        if (tags.size() == 2 && tag[1] == QLatin1String("PLAC"))
            return e.Place;
        // No other event has this tag, but the user's map may still have a field for the path,
        // such as BIRT with some other subordinate tag.
        break;
    }
    const QLatin1String recType(person ? "P" : "F");
    // Only as many tags as the path has are compared, and at most three; deeper tags play no part
    // in the choice.
    for (const FieldMapRow &row : m_fieldMap) {
        if (row.RecType != recType || row.Tag1 != tag[0])
            continue;
        if (tags.size() > 1 && row.Tag2 != tag[1])
            continue;
        if (tags.size() > 2 && row.Tag3 != tag[2])
            continue;
        return row.Field;
    }
    return {};
}

bool Importer::hasField(WdbTable table, const QString &field) const
{
    const auto fields = m_tableFields.constFind(int(table));
    return fields != m_tableFields.constEnd() && fields->contains(field);
}

// An unreadable date is logged in either case. With the Dates setting on, its text is kept as a
// date phrase; with it off, nothing is returned.
std::optional<DateValue> Importer::parseDate(const QString &value)
{
    TGenDate date;
    const DateResult r = ParseGedcomDate(date, value, m_gedcomDates);
    if (!r) {
        logError(r.Message);
        if (!m_settings.Dates)
            return std::nullopt;
        // Clears whatever the failed parse left in the date, so that only the phrase remains.
        InitDate(date);
        date.Phrase = value.left(kMaxPhraseLength);
        date.DayNumber = kPhraseDayNumber;
    }
    return MakeDateValue(date, m_ctx.Display);
}

// False means that there was no open record or no such field. True also covers a value passed over
// because an earlier one is kept, which is not an error.
bool Importer::setField(const QString &field, FieldValue value, bool overwrite)
{
    if (m_record.Code <= 0 || m_pending.Values.empty())
        return false;
    if (!hasField(m_record.Table, field)) {
        logError(QStringLiteral("Field '%1' not found").arg(field));
        return false;
    }
    if (!overwrite && m_settings.FirstOccurrence && m_pending.Has(field))
        return true;
    m_pending.Set(field, std::move(value));
    return true;
}

bool Importer::setDateField(const QString &field, const QString &value)
{
    if (m_record.Code <= 0)
        return false;
    // Tested before parsing, so that a date which would not be used logs no error either.
    if (m_settings.FirstOccurrence && m_pending.Has(field))
        return true;
    const std::optional<DateValue> date = parseDate(value);
    // The problem is already in the log, so the line counts as dealt with.
    if (!date)
        return true;
    return setField(field, *date, true);
}

// Lets a caller offer a value meant for one kind of record; in a record of another table it is
// ignored without a message.
void Importer::setRecordText(WdbTable table, const QString &field, const QString &value)
{
    if (m_record.Table == table)
        setField(field, value, false);
}

// The note and the log are chosen by separate settings: the text may go to both, to one or
// nowhere.
void Importer::additionalData(RecordKind kind, TagPath tags, const QString &value)
{
    const QString label = AdditionalDataLabel(kind == RecordKind::Person ? GedcomTreeKind::Person : GedcomTreeKind::Family,
                                              QStringList(tags));
    const QString text = label.trimmed() + QStringLiteral(": ") + value;
    if (m_settings.Notes)
        addNoteLine(text);
    if (m_settings.ErrorFile)
        m_reader.LogAdditionalData(text);
}

void Importer::storeOrAdditional(RecordKind kind, TagPath tags, const QString &value, bool date)
{
    // A person's path needs an INDI record and a family's path a FAM record. The second condition
    // is needed because a SOUR record is "not a person" too and would otherwise pass as a family.
    const bool matches = (kind == RecordKind::Person) == (m_record.Tag == QLatin1String("INDI"))
            && (m_record.Tag == QLatin1String("INDI") || m_record.Tag == QLatin1String("FAM"));
    if (!matches || m_record.Code <= 0)
        return;
    const QString field = fieldFor(kind, tags);
    if (field.isEmpty() || !hasField(m_record.Table, field))
        return additionalData(kind, tags, value);
    if (date || m_dateFields[kind == RecordKind::Person ? 0 : 1].contains(field))
        setDateField(field, value);
    else
        setField(field, value, false);
}

// The target is m_currentField, set by an earlier line. A name that the record's table lacks is
// not an error: the value is kept as a note line, labelled with that name.
void Importer::storeInCurrentField(const QString &value)
{
    if (m_currentField.isEmpty()) {
        logError(QStringLiteral("Field not specified for data: ") + value);
        return;
    }
    if (!hasField(m_record.Table, m_currentField)) {
        addNoteLine(m_currentField + QStringLiteral(": ") + value);
        return;
    }
    // The database is asked here because m_dateFields covers only people and families, while the
    // current record may be a document or repository.
    if (m_ctx.Database.IsDateField(m_record.Table, m_currentField))
        setDateField(m_currentField, value);
    else
        setField(m_currentField, value, false);
}

void Importer::assertion(const QString &tag, const QString &value)
{
    // Any value beginning with "y" in either case counts as the assertion; others are ignored
    // without a message.
    if (!value.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) || m_fernhollow || m_record.Table != WdbTable::Families)
        return;
    const QString name = fieldFor(RecordKind::Family, {tag});
    const QSet<QString> &fields = m_tableFields[int(WdbTable::Families)];
    QString field = fields.contains(name) ? name : fields.contains(name + QStringLiteral("Date")) ? name + QStringLiteral("Date") : QString();
    if (field.isEmpty()) {
        logError(QStringLiteral("Y assertion invalid for this tag"));
        return;
    }
    if (m_dateFields[1].contains(field))
        setDateField(field, QStringLiteral("Yes"));
    else
        setField(field, QStringLiteral("Yes"), false);
}

void Importer::familyRect(const QString &value)
{
    // "120 45" gives 120 and 45. A missing part reads as an empty text, which fails the
    // conversion, and parts after the second are ignored. Both numbers are checked before either
    // is stored.
    const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool okX = false, okY = false;
    const int x = parts.value(0).toInt(&okX);
    const int y = parts.value(1).toInt(&okY);
    if (!okX || !okY) {
        logError(QStringLiteral("Invalid family rect position"));
        return;
    }
    setField(QStringLiteral("FamRectX"), qint64(x), true);
    setField(QStringLiteral("FamRectY"), qint64(y), true);
}

// ---------------------------------------------------------------------------------------------
// Names

void Importer::insertAlias(const QString &firstNames, const QString &surname, const QString &date)
{
    // The alias is inserted at once, before the row of its person, which waits for flushRecord;
    // the two are tied by the code alone.
    FieldValues row{{QStringLiteral("PersonCode"), m_record.Code},
                    {QStringLiteral("Firstnames"), firstNames},
                    {QStringLiteral("Surname"), surname}};
    // A date that cannot be used does not hold back the alias, which is then stored without one.
    if (!date.isEmpty())
        if (const std::optional<DateValue> d = parseDate(date))
            row.push_back({QStringLiteral("Date of change"), *d});
    // Forgets the previous alias, so that nameDate does not put a date on it if this insert gives
    // no row.
    m_aliasRowid = -1;
    const WdbResult r = m_ctx.Database.Insert(WdbTable::Aliases, row, &m_aliasRowid);
    if (!r)
        logError(r.Message);
    m_currentField = QStringLiteral("Date of change");
}

// With FirstOccurrence the first name goes to the person and later ones become aliases at once.
// Otherwise the last name wins: from A, B and C, A and B become aliases when their successors
// arrive, and C waits for writePendingName.
void Importer::name(const QString &value)
{
    if (value.trimmed().isEmpty() || m_record.Table != WdbTable::People || m_record.Code <= 0)
        return;
    const auto [first, surname] = SplitGedcomName(value, m_settings.Capitals);
    if (m_settings.FirstOccurrence) {
        if (TextOf(m_pending.Get(QStringLiteral("Firstnames"))).isEmpty()
            && TextOf(m_pending.Get(QStringLiteral("Surname"))).isEmpty()) {
            setField(QStringLiteral("Firstnames"), first, true);
            setField(QStringLiteral("Surname"), surname, true);
            // A date under the person's own name has nowhere to go, and with the field cleared
            // nameDate ignores it.
            m_currentField.clear();
        } else {
            insertAlias(first, surname, QString());
        }
        return;
    }
    if (m_hasPendingName)
        insertAlias(m_pendingFirst, m_pendingSurname, m_pendingAliasDate);
    m_hasPendingName = true;
    m_pendingFirst = first;
    m_pendingSurname = surname;
    m_pendingAliasDate.clear();
    m_currentField = QStringLiteral("Date of change");
}

void Importer::nameDate(const QString &value)
{
    if (m_currentField != QLatin1String("Date of change"))
        return;
    if (!m_settings.FirstOccurrence) {
        // Held as text, because it is parsed only if a later name turns this one into an alias.
        m_pendingAliasDate = value;
        return;
    }
    if (m_aliasRowid < 0)
        return;
    if (const std::optional<DateValue> d = parseDate(value)) {
        const WdbResult r = m_ctx.Database.Update(WdbTable::Aliases, m_aliasRowid, {{QStringLiteral("Date of change"), *d}});
        if (!r)
            logError(QStringLiteral("Date field error: ") + r.Message);
    }
}

// Has to run while the record is still open, since setField stores nothing after flushRecord; the
// held name is given up in any case.
void Importer::writePendingName()
{
    if (!m_hasPendingName)
        return;
    m_hasPendingName = false;
    if (m_record.Table == WdbTable::People && m_record.Code > 0) {
        setField(QStringLiteral("Firstnames"), m_pendingFirst, true);
        setField(QStringLiteral("Surname"), m_pendingSurname, true);
    }
}

// piece is an index from 0 to 4 in the order of kPieceTags in storeNamePieces, and it is not
// checked here.
void Importer::namePiece(int piece, const QString &value)
{
    if (m_settings.FirstOccurrence && m_pieceSet[size_t(piece)])
        return;
    m_pieces[size_t(piece)] = value;
    m_pieceSet[size_t(piece)] = true;
}

// NAME is no built-in event, so a piece is stored only where the user's map gives it a field. It
// replaces a value already there unless FirstOccurrence is set.
void Importer::storeNamePieces()
{
    static const char *const kPieceTags[] = {"NPFX", "GIVN", "SPFX", "SURN", "NSFX"};
    for (int i = 0; i < 5; ++i) {
        if (!m_pieceSet[size_t(i)])
            continue;
        // Cleared even when the piece has no field, so that it cannot carry over to the next name.
        m_pieceSet[size_t(i)] = false;
        const QString field = fieldFor(RecordKind::Person, {QStringLiteral("NAME"), QString::fromLatin1(kPieceTags[i])});
        if (!field.isEmpty() && m_record.Table == WdbTable::People
            && hasField(WdbTable::People, field))
            setField(field, m_pieces[size_t(i)], !m_settings.FirstOccurrence);
    }
}

void Importer::alternativeNames(const QString &value)
{
    if (m_record.Table != WdbTable::People || m_record.Code <= 0)
        return;
    // Taken from the pending row, so a surname that name() still holds back is not seen here.
    const QString surname = TextOf(m_pending.Get(QStringLiteral("Surname")));
    // "Bill, Will" gives two aliases with the person's surname. Blank items are skipped, and an
    // insert that fails is logged without stopping the rest.
    for (const QString &item : value.split(QLatin1Char(','))) {
        if (item.trimmed().isEmpty())
            continue;
        const WdbResult r = m_ctx.Database.Insert(WdbTable::Aliases, {{QStringLiteral("PersonCode"), m_record.Code},
                                                                      {QStringLiteral("Surname"), surname},
                                                                      {QStringLiteral("Firstnames"), item.trimmed()}});
        if (!r)
            logError(r.Message);
    }
}

} // namespace kinsheet::gedimport
