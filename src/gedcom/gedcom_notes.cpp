// Notes, sources and citations of a GEDCOM import. Notes are gathered as lines and noted in the
// temporary tables; they reach their owners when the cross-references are resolved.
#include "gedcom_import_state.h"

#include <limits>

namespace kinsheet::gedimport {

// One note is held at a time, so whatever is still open is stored before m_note is started afresh.
// A note with an xref gets the tag and xref as its id (NOTE and N1 give NOTEN1); one written in
// place gets "~~" and the next number of the note counter.
void Importer::openNote(const QString &tag, const QString &xref, const QString &kind, const QString &firstLine,
                        bool withLine)
{
    closeNote();
    m_note = {};
    m_note.Open = true;
    m_note.Kind = kind;
    m_note.Id = !xref.isEmpty() ? tag + xref : QStringLiteral("~~%1").arg(m_counters[CntNote].take());
    // An empty first line still counts as a line that continueNote can extend; without this flag
    // the list stays empty and the first text to come starts a line of its own.
    if (withLine)
        m_note.Lines << firstLine;
}

void Importer::linkNote()
{
    if (!m_note.Open)
        return;
    // While a citation is open the note belongs to it rather than to the record, so the link has
    // to be made before the citation is flushed.
    if (m_citation.Number > 0)
        insertPointerRow(QStringLiteral("_CITN"), m_citation.Number, m_note.Kind, QStringLiteral("NOTE"), m_note.Id);
    else
        insertPointerRow(m_record.Tag, m_record.Code, m_note.Kind, QStringLiteral("NOTE"), m_note.Id);
}

void Importer::addNoteLine(const QString &line)
{
    if (m_note.Open) {
        m_note.Lines << line;
        return;
    }
    // Text that arrives with no note open starts one, which is linked at once while its owner is
    // still the current record or citation.
    openNote(QString(), QString(), QStringLiteral("NOTE"), line, true);
    linkNote();
}

void Importer::continueNote(const QString &text)
{
    // Without an earlier line there is nothing to extend, so the text is added as a line, in a new
    // note if none is open.
    if (!m_note.Open || m_note.Lines.isEmpty()) {
        addNoteLine(text);
        return;
    }
    QString &last = m_note.Lines.last();
    // "Born in" continued by "York" becomes "Born in York" with the space and "Born inYork"
    // without it. An empty last line gets none, so no line starts with a stray blank.
    if ((m_settings.SpaceConc || m_fernhollow) && !last.isEmpty())
        last += QLatin1Char(' ');
    last += text;
}

void Importer::noteLine(const QString &tag, const QString &xref, const QString &value, int level)
{
    if (!xref.isEmpty()) {
        // A pointer to a note record: linked now, its lines come with the record.
        openNote(tag, xref, QStringLiteral("NOTE"), QString(), false);
        linkNote();
        // Cleared by hand and not through closeNote, which would store a row without lines under
        // the id that the note record itself needs.
        m_note = {};
        return;
    }
    QString prefix;
    // The tag one level up tells which field the note stands under, and its name is put before the
    // text. The level test keeps the index from going below zero.
    if (level >= 1 && (m_record.Tag == QLatin1String("INDI") || m_record.Tag == QLatin1String("FAM"))) {
        const QString field = fieldFor(m_record.Tag == QLatin1String("INDI") ? RecordKind::Person : RecordKind::Family,
                                       {m_levelTags[size_t(level - 1)]});
        if (!field.isEmpty())
            prefix = field + QStringLiteral(": ");
    }
    openNote(QString(), QString(), QStringLiteral("NOTE"), prefix + value, true);
    linkNote();
    if (m_professional)
        m_note.Separate = true;
    // The waiting description is used for one note and then cleared. Separate keeps that note from
    // being joined with others of the same owner in crossReferences.
    if (!m_pendingDescription.isEmpty()) {
        m_note.Description = m_pendingDescription;
        m_note.Separate = true;
        m_pendingDescription.clear();
    }
}

void Importer::closeNote()
{
    if (!m_note.Open)
        return;
    // The row is keyed by the note's id, which is what crossReferences looks up from the pointer.
    // The lines are joined into one text here.
    if (!m_note.Id.isEmpty()) {
        m_temp3->SetText(0, m_note.Id);
        m_temp3->SetText(1, m_note.Lines.join(QLatin1String("\r\n")));
        m_temp3->SetText(2, m_note.Description);
        m_temp3->SetInt(3, m_note.Privacy);
        m_temp3->SetBool(4, m_note.Separate);
        const WdbResult r = m_temp3->Exec();
        // A second note under an id already stored is refused by the key; pointers to that id then
        // find the first one.
        if (r.State == WdbResult::KeyViolation)
            logError(QStringLiteral("Duplicate NOTE reference"));
        else if (!r)
            logError(r.Message);
    }
    m_note = {};
}

// ---------------------------------------------------------------------------------------------
// Sources and citations

void Importer::createCitation(const QString &xref, int action, int level)
{
    if (m_record.Code <= 0)
        return;
    QString field;
    // The action picks the field the citation is for. For two of them it is the current field, and
    // without one no citation is made; where the field is looked up from the tag above, an unknown
    // tag falls back to "~General".
    if (action == 730) {
        field = QStringLiteral("~Name");
    } else if (action == 2000 || action == 2100) {
        if (m_currentField.isEmpty())
            return;
        field = m_currentField;
    } else if (action == 570 || action == 1310) {
        field = QStringLiteral("~General");
    } else {
        const RecordKind kind = m_record.Tag == QLatin1String("INDI") ? RecordKind::Person : RecordKind::Family;
        field = level >= 1 ? fieldFor(kind, {m_levelTags[size_t(level - 1)]}) : QString();
        if (field.isEmpty())
            field = QStringLiteral("~General");
    }
    // The previous citation goes to the list before the next number is taken, so that the list
    // stays in number order, as citation() requires.
    flushCitation();
    const qint64 number = m_nextCitation++;
    m_citation = {};
    m_citation.Number = number;
    m_citation.Level = level + 1;
    m_citation.RecordType = m_record.Tag == QLatin1String("INDI") ? QStringLiteral("P") : QStringLiteral("F");
    m_citation.RecordCode = m_record.Code;
    m_citation.FieldName = field;
    // Only the number is linked to the source here; the document's code is filled in by
    // crossReferences, since the source record may come later in the file.
    insertPointerRow(QStringLiteral("_CITN"), number, QStringLiteral("SOUR"), QStringLiteral("SOUR"), xref);
}

void Importer::flushCitation()
{
    if (m_citation.Number <= 0)
        return;
    // The first number flushed is the base from which the place of every later citation is worked
    // out.
    if (m_citations.empty())
        m_firstCitation = m_citation.Number;
    CitationRow row;
    // The row is written after the cross-references; a number the table cannot hold is
    // refused now, where the citation is.
    row.Written = m_citation.Number >= std::numeric_limits<qint32>::min()
            && m_citation.Number <= std::numeric_limits<qint32>::max();
    row.RecordType = m_citation.RecordType == QLatin1String("P") ? 'P' : 'F';
    row.RecordCode = qint32(m_citation.RecordCode);
    // Field names repeat a great deal, so each is kept once and the row holds only its index.
    const auto field = m_citationFieldIds.constFind(m_citation.FieldName);
    if (field != m_citationFieldIds.constEnd()) {
        row.Field = *field;
    } else {
        row.Field = quint32(m_citationFields.size());
        m_citationFields.push_back(m_citation.FieldName);
        m_citationFieldIds.insert(m_citation.FieldName, row.Field);
    }
    // The page is filed under the index the row is about to get, so this must come before the
    // push_back below.
    if (const auto *page = std::get_if<QString>(&m_citation.Page)) {
        row.HasPage = true;
        m_citationPages.set(qint64(m_citations.size()), *page);
    }
    if (const auto *quay = std::get_if<qint64>(&m_citation.Quay)) {
        row.HasQuay = true;
        row.Quay = qint16(*quay); // 0 to 4
    }
    if (!row.Written)
        logError(QStringLiteral("Couldn't process SOUR tag"));
    // A refused row is added too; leaving it out would shift all later citations away from their
    // numbers.
    m_citations.push_back(row);
    m_citation = {};
}

CitationRow *Importer::citation(qint64 number)
{
    // With a first number of 41, citation 43 is at index 2. A number outside the list, or one
    // whose row was refused, gives null.
    const qint64 index = number - m_firstCitation;
    if (index < 0 || index >= qint64(m_citations.size()) || !m_citations[size_t(index)].Written)
        return nullptr;
    return &m_citations[size_t(index)];
}

void Importer::inlineSource(const QString &value, int action, int level)
{
    if (m_record.Code <= 0)
        return;
    const qint64 code = m_counters[CntSour].take();
    qint64 rowid = -1;
    const WdbResult r = m_ctx.Database.Insert(
            WdbTable::Documents,
            {{QStringLiteral("Code"), code}, {QStringLiteral("Title"), value.isEmpty() ? QStringLiteral("(see notes)") : value}},
            &rowid);
    if (!r) {
        logError(r.Message);
        return;
    }
    ++m_newRecords[CntSour];
    m_documentRows[code] = rowid;
    const QString xref = QStringLiteral("~~%1").arg(code);
    // The new document's code is known already, so the pointer target is resolved here and the
    // citation's link is then followed like one to a source record.
    m_pointers.SetTargetCode(m_pointers.Target(QStringLiteral("SOUR"), xref), code);

    createCitation(xref, action, level);
    // The lines below the source become the document's notes.
    Citation citation = std::move(m_citation);
    // The citation is set aside while the document's note is opened, and put back at the end so
    // that page and certainty lines still reach it.
    m_citation = {};
    closeNote();
    m_note = {};
    m_note.Open = true;
    m_note.Kind = QStringLiteral("NOTE");
    m_note.Id = QStringLiteral("~~%1").arg(m_counters[CntNote].take());
    // Linked directly to the document, because linkNote would give the note to the open citation
    // or the record.
    insertPointerRow(QStringLiteral("SOUR"), code, m_note.Kind, QStringLiteral("NOTE"), m_note.Id);
    m_citation = std::move(citation);
}

void Importer::citationPage(const QString &value)
{
    if (m_citation.Number <= 0)
        return;
    // With FirstOccurrence the first page stays; otherwise a later one replaces it.
    if (m_settings.FirstOccurrence && !std::holds_alternative<std::monostate>(m_citation.Page))
        return;
    m_citation.Page = value;
}

void Importer::citationQuay(const QString &value)
{
    if (m_citation.Number <= 0)
        return;
    if (m_settings.FirstOccurrence && !std::holds_alternative<std::monostate>(m_citation.Quay))
        return;
    bool ok = false;
    const int certainty = value.trimmed().toInt(&ok);
    if (!ok) {
        logError(QStringLiteral("Invalid QUAY value"));
        return;
    }
    // The scale is turned round: 3 becomes 0 and 0 becomes 3. A number outside 0 to 3, such as 7,
    // becomes 4.
    m_citation.Quay = qint64(certainty >= 0 && certainty <= 3 ? 3 - certainty : 4);
}

} // namespace kinsheet::gedimport
