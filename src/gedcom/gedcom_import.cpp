// The per-line processor of the GEDCOM import and the run around it. The passes after reading
// are in gedcom_passes.cpp.
#include "gedcom_import.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "gedcom_import_state.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace kinsheet {

using namespace gedimport;

// Splits at the first two slashes: "John /Smith/ Jr" gives the first names "John Jr" and the
// surname "Smith". Without a slash the whole trimmed value is first names and the surname stays
// empty, even when capitals is set.
std::pair<QString, QString> SplitGedcomName(const QString &value, bool capitals)
{
    const qsizetype first = value.indexOf(QLatin1Char('/'));
    if (first < 0)
        return {value.trimmed(), QString()};
    const qsizetype second = value.indexOf(QLatin1Char('/'), first + 1);
    const QString before = value.left(first).trimmed();
    QString surname, after;
    // A missing closing slash is accepted: in "John /Smith" all that follows the slash is the
    // surname and nothing is left for the part after it.
    if (second < 0) {
        surname = value.mid(first + 1).trimmed();
    } else {
        surname = value.mid(first + 1, second - first - 1).trimmed();
        // Only two slashes are looked for, so a third one stays in the text: "A /B/ C/D" gives the
        // first names "A C/D".
        after = value.mid(second + 1).trimmed();
    }
    if (capitals)
        surname = surname.toUpper();
    // A blank goes between the parts only when both are there, so "John /Smith/" gives "John".
    const QString firstNames = before.isEmpty() ? after : after.isEmpty() ? before : before + QLatin1Char(' ') + after;
    return {firstNames, surname};
}

namespace gedimport {

namespace {

// Actions whose lines continue an open note record.
constexpr int kContinuing[] = {250,  260,  350,  360,  420,  430,  450,  460,  477,  478,  484,  485,
                               550,  560,  561,  562,  580,  590,  607,  608,  630,  640,  740,  750,
                               774,  776,  800,  810,  816,  817,  830,  840,  860,  870,  887,  888,
                               894,  896,  940,  950,  970,  980,  1000, 1010, 1027, 1028, 1050, 1060,
                               1140, 1150, 1170, 1180, 1200, 1210, 1227, 1228, 1234, 1236, 1290, 1300,
                               1301, 1302, 1320, 1330, 1347, 1348, 1370, 1380, 1410, 1420, 1530, 1570,
                               1580, 1620, 1630, 1650, 1660, 1680, 1690, 1694, 1696, 1740, 1750, 2010,
                               2020, 2060, 2070, 2110, 2120, 2160, 2170};
// The highest index of the table. An action added above it would index past the array while the
// constant is computed, which stops the build, so raise this bound first.
constexpr int kMaxContinuing = 2200;

// Looked up once per line, so kept as a table by action.
constexpr std::array<bool, kMaxContinuing + 1> ContinuingTable()
{
    std::array<bool, kMaxContinuing + 1> table{};
    for (int a : kContinuing)
        table[size_t(a)] = true;
    for (int a = 380; a <= 400; ++a)
        table[size_t(a)] = true;
    // The submitter lines, 1810 to 1850, which dispatch adds to the open note. Without this range
    // processLine would close the note before each of them.
    for (int a = 1810; a <= 1850; ++a)
        table[size_t(a)] = true;
    return table;
}
constexpr std::array<bool, kMaxContinuing + 1> kContinuingTable = ContinuingTable();

bool ContinuesNote(int a)
{
    // The range test must come first: actions such as 10000 lie beyond the table.
    return a >= 0 && a <= kMaxContinuing && kContinuingTable[size_t(a)];
}

bool OneOf(int a, std::initializer_list<int> list)
{
    for (int x : list)
        if (x == a)
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The walk host: the current line, with a pseudo-line "GRAMMAR" before the first one.

int Importer::currentLevel() const
{
    // Level -1 puts the pseudo-line one above level 0, so the records of the file are matched as
    // its children.
    return m_pseudoLine ? -1 : m_reader.Line().Level;
}

// The root name is static because only a view of it is returned; a local array would be gone
// before the caller read it.
QByteArrayView Importer::currentTag() const
{
    static const QByteArray kRoot("GRAMMAR");
    return m_pseudoLine ? QByteArrayView(kRoot) : QByteArrayView(m_reader.Line().Tag);
}

// Moves to the next line that fits the level structure, or returns when the reader has none left,
// which atEnd then reports.
void Importer::readNextLine()
{
    m_pseudoLine = false;
    while (m_reader.ReadNextLine()) {
        const int level = m_reader.Line().Level;
        // A line more than one level below the one before it belongs to no structure: it and
        // the lines below it are logged and passed over, and reading goes on.
        if (level > m_lastLevel + 1) {
            // Only the first line of a skipped run is logged. m_lastLevel keeps the level from
            // before the jump, so after level 1 a line at level 3 is logged, a level 4 below it is
            // passed over silently, and a level 2 is taken up again.
            if (!m_skippingJump)
                m_reader.LogError(QStringLiteral("Level %1 follows level %2: line skipped").arg(level).arg(m_lastLevel));
            m_skippingJump = true;
            continue;
        }
        m_skippingJump = false;
        m_lastLevel = level;
        // Each level 0 line starts a record, and the error log is given its line number so that
        // later messages can be tied to that record.
        if (level == 0)
            m_reader.ErrorLog().SetRecordLine(m_reader.CurrentLine());
        return;
    }
}

bool Importer::atEnd() const
{
    // A full disk ends the reading too: nothing more can be kept.
    return (!m_pseudoLine && m_reader.AtEnd()) || m_ctx.Database.DiskFull();
}

// Reading and the passes after it share this method. Run sets m_checking once the reading is over,
// and from then on messages go straight to the log as check errors instead of through the reader.
void Importer::logError(const QString &text)
{
    if (m_checking)
        m_reader.ErrorLog().LogCheckError(text);
    else
        m_reader.LogError(text);
}

// ---------------------------------------------------------------------------------------------
// The per-line processor.

void Importer::processLine(const TGmrNode &node)
{
    // The pseudo-line exists only to match the root of the grammar and holds nothing to import.
    if (m_pseudoLine)
        return;
    const GedcomLine &line = m_reader.Line();
    const int action = node.action;
    const int level = line.Level;
    const QString tag = tagText(line.Tag, node);

    // The first level 0 line other than the one of action 10 shows that the header is complete, so
    // the options are settled here, before any record is stored. The flag is set before the call,
    // so the question comes once. If the user refuses, this line is dropped as well.
    if (level == 0 && action != 10 && !m_dialogPrepared) {
        m_dialogPrepared = true;
        if (!prepareOptions())
            return;
    }
    // Must come after prepareOptions, which may change the conversion table: the first record's
    // value is then read with the chosen code page.
    const QString value = m_reader.Value();
    ++m_tagsProcessed;
    if (level > kMaxLevels - 1) {
        logError(QStringLiteral("Level %1 out of range").arg(level));
    } else {
        // Holds the tag last seen at each level; dispatch takes the parent and grandparent of
        // deeper lines from here.
        m_levelTags[size_t(level)] = tag;
        m_level = level;
    }
    // Header lines that are shown without a label. They return before the note, citation and
    // record handling below.
    if (OneOf(action, {70, 148, 240, 250, 260})) {
        m_headerDetails << value;
        return;
    }
    // The steps from here to the flush of the record go from the inside out: the note is closed
    // first, then the citation, then the record, so each is finished while what contains it is
    // still open.
    if (!ContinuesNote(action))
        closeNote();
    // A citation stays open for lines at its own level or deeper. With a Level of 2, another line
    // at level 2 leaves it open and a line at level 1 writes it.
    if (m_citation.Number > 0 && level < m_citation.Level)
        flushCitation();
    if (level == 0) {
        // The pending name has to be written before flushRecord, while the record it was read for
        // is still the current one.
        if (!m_settings.FirstOccurrence)
            writePendingName();
        flushRecord();
    }
    storeNamePieces();

    const bool hasXref = !line.XRef.isEmpty();
    // The order of these cases matters. An identifier on a node that takes one starts a record; on
    // another node it is a pointer, which needs a record with a code above 0, so none is taken in
    // the header. NOTE and SUBM are kept out of the pointer case because noteLine handles them
    // with or without an identifier. Lines of action 0 fail every test and reach dispatch, which
    // logs them as ignored.
    if (hasXref && node.hasXref && action != 0) {
        startRecord(tag, line.XRefText(), value);
    } else if (hasXref && !node.hasXref && m_record.Code > 0 && action != 0 && tag != QLatin1String("NOTE")
               && tag != QLatin1String("SUBM")) {
        pointer(tag, line.XRefText(), node.pointerType, action, level);
    } else if ((tag == QLatin1String("NOTE") || tag == QLatin1String("SUBM")) && action != 0) {
        noteLine(tag, hasXref ? line.XRefText() : QString(), value, level);
    } else if (tag == QLatin1String("CONC") && action != 0) {
        continueNote(value);
    } else if (tag == QLatin1String("CONT") && action != 0 && m_note.Open && m_note.Kind == QLatin1String("NOTE")
               && m_fernhollow) {
        // When m_fernhollow is set, a CONT inside an open NOTE is treated like a CONC. Any other
        // CONT goes to addNoteLine.
        continueNote(value);
    } else if (tag == QLatin1String("CONT") && action != 0) {
        addNoteLine(value);
    } else {
        dispatch(action, tag, value, level);
    }
}

// A file uses a few dozen tags over and over, so each is made into text once; a file with
// endless different tags stops adding them at a bound. Tags match without regard to case, so
// the text is in upper case, as the grammar's tags are: whatever follows compares it as it is.
QString Importer::tagText(const QByteArray &tag, const TGmrNode &node)
{
    // Most lines match a node of one tag, which is the text unless a letter is not ASCII.
    if (node.tags.size() == 1) {
        const QString &known = node.tags.front();
        // A tag with a different number of bytes cannot match, so the loop never reads past the
        // end of known.
        bool same = known.size() == tag.size();
        for (qsizetype i = 0; same && i < tag.size(); ++i) {
            const auto c = uchar(tag[i]);
            // Lower-case ASCII letters are raised by subtracting 32: 'b' is 98 and becomes 66,
            // 'B'. A byte of 0x80 or above ends the comparison and leaves the tag to the lookup
            // below.
            same = c < 0x80 && char16_t(c >= 'a' && c <= 'z' ? c - 32 : c) == known[i].unicode();
        }
        if (same)
            return known;
    }
    constexpr qsizetype kMostTags = 4096;
    // The key is the tag as written, so "Birt" and "BIRT" take two entries with the same text.
    // Once the bound is reached the result is still right, but is made anew each time.
    if (const auto found = m_tagTexts.constFind(tag); found != m_tagTexts.constEnd())
        return *found;
    const QString text = QString::fromLatin1(tag).toUpper();
    if (m_tagTexts.size() < kMostTags)
        m_tagTexts.insert(tag, text);
    return text;
}

// Settles the settings between the header and the first record. Returns false only when the user
// refuses the import.
bool Importer::prepareOptions()
{
    // Presets that depend on the source system are made before ConfirmOptions, so that it is given
    // the adjusted settings. Both prefixes are compared with regard to case, so a value can match
    // only one of them.
    if (m_source.startsWith(QLatin1String("FERNHOLLOW_PRO"))) {
        m_settings.SpaceConc = false;
        m_settings.FirstOccurrence = true;
    } else if (m_source.startsWith(QLatin1String("Fernhollow"))) {
        m_settings.FirstOccurrence = false;
        m_settings.Notes = false;
    }
    // Without a user interface the settings are taken as they stand.
    if (m_ctx.Ui && !m_ctx.Ui->ConfirmOptions(m_headerDetails, m_reader.CharsetWarning(), m_codePageChoice, m_settings)) {
        // SetEnd stops the reading, and m_cancelled makes Run treat the import as aborted.
        m_cancelled = true;
        m_reader.SetEnd();
        return false;
    }
    // For a character set that leaves the code page to the user, the table can only be set once
    // the option is known. An index of 2 selects code page 860.
    if (m_codePageChoice)
        m_reader.SetTable(IbmCodePageTable(m_settings.CodePage));
    return true;
}

// Carries out the action that the matched grammar node gives to a line. Action numbers tie this
// switch to the grammar and to kContinuing: a new action that adds to an open note must be listed
// there too, or the note is closed before the line arrives here.
void Importer::dispatch(int action, const QString &tag, const QString &value, int level)
{
    auto header = [&](const char *label) { m_headerDetails << QLatin1String(label) + value; };
    // For "2 DATE" below "1 BIRT" the parent is BIRT, and the path {parent, tag} is {"BIRT",
    // "DATE"}. At level 0 there is no parent and the text is empty.
    const QString parent = level >= 1 ? m_levelTags[size_t(level - 1)] : QString();
    const QString grandparent = level >= 2 ? m_levelTags[size_t(level - 2)] : QString();
    switch (action) {
    case 10:
        // The header is held as a record with code 0, which keeps processLine from treating its
        // lines as pointers.
        m_record = {QStringLiteral("HEAD"), 0, WdbTable::People, -1, QString()};
        m_orderCounter = 0;
        m_headerDetails.clear();
        return;
    case 20:
        header("Source system: ");
        m_source = value;
        // m_fernhollow is set for either prefix, m_professional only for the second. Only the
        // beginning is compared, so more text may follow.
        m_fernhollow = value.startsWith(QLatin1String("Fernhollow")) || value.startsWith(QLatin1String("FERNHOLLOW_PRO"));
        m_professional = value.startsWith(QLatin1String("FERNHOLLOW_PRO"));
        return;
    case 30: return header("Source sys version: ");
    case 40: return header("Source sys name: ");
    case 50: return header("Source sys producer: ");
    case 60:
    case 80:
        m_headerDetails << value;
        return;
    case 140: return header("Phone: ");
    case 142: return header("Data: ");
    case 144: return header("Data date: ");
    case 146: return header("Data copyright: ");
    case 150: return header("Destination system: ");
    case 160: return header("File creation date: ");
    case 180: return header("File name: ");
    case 190: return header("Data copyright: ");
    case 210: return header("GEDCOM version: ");
    case 220: return header("GEDCOM form: ");
    case 230: {
        header("Character set: ");
        const CharsetChoice choice = ChooseCharset(value);
        m_codePageChoice = choice.CodePageChoice;
        // An unknown character set is logged and leaves the reader's table as it was. For IBMPC
        // and ASCII nothing is set yet; prepareOptions does it after the options are confirmed.
        if (!choice.Known)
            logError(QString::fromLatin1(kInvalidCharacterSet));
        else if (!choice.CodePageChoice)
            m_reader.SetTable(choice.Table);
        return;
    }
    // These lines are recognised but nothing is stored from them. Returning here keeps them out of
    // the error log, unlike the default case.
    case 200: case 280: case 282: case 284: case 286: case 288: case 472: case 485: case 488:
    case 602: case 692: case 882: case 1022: case 1222: case 1342: case 1390: case 680:
        return;
    case 270:
        if (m_fernhollow)
            m_suppression = 1;
        else
            logError(QStringLiteral("Tag ignored"));
        return;
    case 302: case 513: case 520: case 530:
        return storeOrAdditional(RecordKind::Family, {tag}, value, false);
    case 310:
        return assertion(tag, value);
    case 314: case 330: case 402: case 404: case 406:
        return storeOrAdditional(RecordKind::Family, {parent, tag}, value, false);
    case 320:
        return storeOrAdditional(RecordKind::Family, {parent, tag}, value, true);
    case 487: case 489:
        return storeOrAdditional(RecordKind::Family, {grandparent, parent, tag}, value, false);
    case 440: case 570: case 730: case 850: case 990: case 1190: case 1310: case 2000: case 2100:
        return inlineSource(value, action, level);
    case 470: case 600: case 760: case 880: case 1020: case 1220: case 1340: case 2030: case 2130:
        return citationPage(value);
    case 474: case 604: case 884: case 1024: case 1224: case 1344:
        if (!value.isEmpty())
            addNoteLine(QStringLiteral("Date: ") + value);
        return;
    case 476: case 606: case 886: case 1026: case 1226: case 1346: case 1692:
        if (!value.isEmpty())
            addNoteLine(value);
        return;
    case 480: case 610: case 770: case 890: case 1030: case 1230: case 1350: case 2040: case 2140:
        return citationQuay(value);
    case 511: case 1251:
        // A value starting with Y or y gives 1, anything else, an empty value included, gives 0.
        // Unless m_professional is set, the line is passed over without a message.
        if (m_professional)
            m_lastPointerDefinite = value.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) ? 1 : 0;
        return;
    case 561: case 1301:
        // Actions 561, 562, 1301 and 1302 are in kContinuing, so the note they describe is still
        // open when they arrive. Without an open note they have no effect.
        if (m_professional && m_note.Open) {
            m_note.Description = value;
            m_note.Separate = true;
        }
        return;
    case 562: case 1302:
        if (m_professional && m_note.Open) {
            bool ok = false;
            m_note.Privacy = value.toInt(&ok);
            // The whole value must be a number: "12" is taken, while "12x" is logged and stored as
            // 0. The note is marked separate in both cases.
            if (!ok) {
                logError(QStringLiteral("'%1' is not a valid integer value").arg(value));
                m_note.Privacy = 0;
            }
            m_note.Separate = true;
        }
        return;
    case 563: case 1303:
        if (m_fernhollow)
            m_pendingDescription = value;
        return;
    case 564: case 1304:
        m_pendingDescription.clear();
        return;
    case 690:
        return familyRect(value);
    case 694: case 1392:
        // Names the field into which the later lines of actions 696 and 1394 store their values,
        // so this line has to come before them.
        m_currentField = value;
        return;
    case 696: case 1394:
        return storeInCurrentField(value);
    case 697: case 698: case 699: case 1395: case 1396: case 1397:
        if (!m_fernhollow)
            logError(QStringLiteral("Tag ignored"));
        return;
    case 704: case 790: case 1254: case 1256: case 1260: case 1270:
        return storeOrAdditional(RecordKind::Person, {tag}, value, false);
    case 710:
        return name(value);
    case 720:
        return nameDate(value);
    // The first argument is the position of the name piece, 0 to 4. Action 724 is not a piece and
    // is handled separately.
    case 721: return namePiece(0, value);
    case 722: return namePiece(1, value);
    case 725: return namePiece(2, value);
    case 726: return namePiece(3, value);
    case 727: return namePiece(4, value);
    case 724:
        return alternativeNames(value);
    case 780:
        // Only a value starting with F or f gives false; M and every other value give true.
        // m_sexGiven notes by record code that the file had such a line for this person.
        setField(QStringLiteral("Male"), !value.startsWith(QLatin1Char('F'), Qt::CaseInsensitive), true);
        m_sexGiven[m_record.Code] = true;
        return;
    case 811: case 813: case 822: case 824: case 826:
        return storeOrAdditional(RecordKind::Person, {parent, tag}, value, false);
    case 812:
        return storeOrAdditional(RecordKind::Person, {parent, tag}, value, true);
    case 900: case 1100:
        // "1 DEAT Y" marks the person dead at once. An event line without the Y does not, but a
        // line of action 1110 or 1120 below it does, through markDead.
        if ((tag == QLatin1String("DEAT") || tag == QLatin1String("BURI")) && value.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive))
            setField(QStringLiteral("Dead"), true, true);
        return;
    case 904: case 920: case 952: case 953: case 955: case 1104: case 1120: case 1153: case 1154: case 1155:
        storeOrAdditional(RecordKind::Person, {parent, tag}, value, false);
        if (action == 1120)
            markDead(parent);
        return;
    case 910: case 1110:
        storeOrAdditional(RecordKind::Person, {parent, tag}, value, true);
        if (action == 1110)
            markDead(parent);
        return;
    case 1510: return setRecordText(WdbTable::Repositories, QStringLiteral("Name"), value);
    case 1550: return setRecordText(WdbTable::Repositories, QStringLiteral("Phone"), value);
    case 1520: case 1540:
        openNote(QString(), QString(), QStringLiteral("ADDR"), value, true);
        linkNote();
        return;
    case 1610: return setRecordText(WdbTable::Documents, QStringLiteral("Author"), value);
    case 1640: return setRecordText(WdbTable::Documents, QStringLiteral("Title"), value);
    case 1720: return setRecordText(WdbTable::Documents, QStringLiteral("Media"), value);
    case 1670:
        openNote(QString(), QString(), QStringLiteral("PUBL"), value, true);
        linkNote();
        return;
    case 1710:
        return; // a call number has no field of its own
    // The submitter has no fields here: its lines become text in the open note, with a label where
    // the value alone would be unclear.
    case 1810:
        addNoteLine(QStringLiteral("Submitter: ") + value);
        return;
    case 1820: case 1830: case 1840:
        addNoteLine(value);
        return;
    case 1850:
        addNoteLine(QStringLiteral("Phone: ") + value);
        return;
    case 10000:
        // SetEnd makes this the last line read. The record was already flushed in processLine if
        // the line is at level 0, and Run flushes once more, so flushRecord must accept having
        // nothing left to write.
        flushRecord();
        m_reader.SetEnd();
        return;
    default:
        // Lines of action 0 and actions without a case end here. They are logged and the import
        // goes on.
        logError(QStringLiteral("Tag ignored"));
        return;
    }
}

// Details of a death or burial imply a death even without a Y on the event line. Other parents
// change nothing, so callers need not test the event first.
void Importer::markDead(const QString &parent)
{
    if (parent == QLatin1String("DEAT") || parent == QLatin1String("BURI"))
        setField(QStringLiteral("Dead"), true, true);
}

// ---------------------------------------------------------------------------------------------
// The run.

GedcomImportResult Importer::Run(const QString &path, const QString &errorLogPath)
{
    // Runs the whole import in one transaction: prepare the tables, read and store every line, run
    // the checking passes, write citations and links, restore the indexes, commit. Failures during
    // preparation roll back, and a full disk at any later stage goes through giveBackRoom.
    GedcomImportResult result;
    result.ErrorLog = errorLogPath;
    WorkingDatabase &db = m_ctx.Database;
    // atEnd tests this flag, so one left over from earlier work would end the reading before it
    // began.
    db.ClearDiskFull();
    if (const WdbResult begun = db.Begin(true); !begun) {
        result.Failure = begun.Message;
        return result;
    }
    if (const WdbResult made = db.CreateImportTables(); !made || !prepareWriters()) {
        // If the tables were made, it was prepareWriters that failed, and that gives no message of
        // its own.
        result.Failure = made ? QStringLiteral("The working database cannot take the import")
                              : made.Message;
        db.Rollback();
        return result;
    }
    // The order is that of kTags below: FAM, INDI, OBJE, NOTE, REPO, SOUR, SUBN, SUBM. Kinds with
    // a table continue after its highest code; the other four start at 1.
    m_counters = {TNextCode(int(db.NextCode(WdbTable::Families))), TNextCode(int(db.NextCode(WdbTable::People))),
                  TNextCode(1),
                  TNextCode(1),
                  TNextCode(int(db.NextCode(WdbTable::Repositories))),
                  TNextCode(int(db.NextCode(WdbTable::Documents))),
                  TNextCode(1),
                  TNextCode(1)};
    m_nextCitation = db.NextCode(WdbTable::Sources);
    // Has to be determined before reading, which adds rows of its own.
    m_emptyDatabase = db.RowCount(WdbTable::People) == 0 && db.RowCount(WdbTable::Families) == 0;
    loadFieldMap();

    // No line has been read yet, so it is enough to put the indexes back and drop the import
    // tables. Read stays false, which tells the caller that the file could not be opened.
    if (!m_reader.OpenFirstVolume(path)) {
        result.Failure = m_reader.OpenError();
        db.RestoreIndexes();
        db.DropImportTables();
        db.Commit();
        return result;
    }
    result.Read = true;
    m_reader.ErrorLog().Begin(errorLogPath, path);

    QElapsedTimer clock;
    clock.start();
    // restart returns the time since the previous phase and starts again from zero, so each entry
    // holds the time of its own phase only.
    auto phase = [&](const char *name) { result.PhaseMilliseconds.emplace_back(QString::fromLatin1(name), clock.restart()); };
    // The walk starts on the pseudo-line, which matches the grammar's root; MatchNode then calls
    // back into this object for the lines and their processing.
    m_pseudoLine = true;
    MatchNode(*m_ctx.Grammar.root(), *this);
    // No further level 0 line follows the last record, so its note and the record itself are
    // finished here, in the same order as in processLine.
    closeNote();
    flushRecord();
    phase("reading");
    if (db.DiskFull())
        return giveBackRoom(result, path);

    GedcomErrorLog &log = m_reader.ErrorLog();
    result.Aborted = m_cancelled || m_reader.EndReason() == GedcomEnd::Aborted;
    // What each pass has done with is given back as it ends, so that a large file's import
    // does not hold it all until the indexes are made.
    if (result.Aborted) {
        // An aborted import skips the checking passes, but what was read is kept: citations, links
        // and indexes are still written and the transaction is committed.
        m_pointers = PointerTable();
        log.WriteBlankLine();
        log.WriteAbortedByUser();
    } else {
        log.WriteBlankLine();
        m_checking = true;
        crossReferences();
        m_pointers = PointerTable(); // the passes that follow use the links made of them
        phase("cross-references");
        log.WriteBlankLine();
        checkIntegrity();
        phase("integrity");
        updateDescriptions();
        phase("descriptions");
    }
    m_personDescription = CodeTexts();
    m_wholeDescription = {};
    m_marriageText = CodeTexts();
    writeCitations();
    phase("citations");
    writeLinks();
    phase("links");
    // The rows are complete without their indexes, and an index that cannot be made now is
    // made again when the database next opens; the error log says why it was not.
    if (const WdbResult made = db.RestoreIndexes(); !made)
        logError(made.Message);
    phase("indexes");
    if (!result.Aborted) {
        log.WriteBlankLine();
        log.WriteErrorTotal();
    }
    // The counts are taken after the last message that the import itself can log, and before the
    // reader is closed.
    result.LinesRead = m_reader.LinesRead();
    result.ErrorsFound = m_reader.ErrorsFound();
    if (db.DiskFull())
        return giveBackRoom(result, path);
    m_reader.Close();
    log.Close();
    db.DropImportTables();
    db.Commit();
    // The commit itself can fill the disk, so the flag is tested again after it.
    if (db.DiskFull())
        return giveBackRoom(result, path);
    phase("commit");

    result.TagsProcessed = m_tagsProcessed;
    static const char *const kTags[] = {"FAM", "INDI", "OBJE", "NOTE", "REPO", "SOUR", "SUBN", "SUBM"};
    // m_newRecords has the same order as kTags. Kinds without new records are left out of the
    // result.
    for (int i = 0; i < kCounterCount; ++i)
        if (m_newRecords[size_t(i)] > 0)
            result.NewRecords.emplace_back(QString::fromLatin1(kTags[i]), m_newRecords[size_t(i)]);
    result.SubmitterLines = m_submitterLines;
    result.HeaderDetails = m_headerDetails;
    if (!result.Aborted && m_settings.Statistics && m_ctx.Ui)
        m_ctx.Ui->ShowStatistics(result);
    return result;
}

} // namespace gedimport

GedcomImportResult RunGedcomImport(const GedcomImportContext &context, const QString &path,
                                   const QString &errorLogPath, GedcomImportSettings settings)
{
    // Without a grammar or an open database nothing is started, and the caller gets an empty
    // result.
    if (!context.Grammar.root() || !context.Database.IsOpen())
        return {};
    try {
        gedimport::Importer importer(context, settings);
        return importer.Run(path, errorLogPath);
    } catch (const std::bad_alloc &) {
        // The importer and what it held are gone; the transaction takes back what it wrote, so
        // the working database is as the import found it.
        if (context.Database.InTransaction())
            context.Database.Rollback();
        GedcomImportResult result;
        result.ErrorLog = errorLogPath;
        result.OutOfMemory = true;
        return result;
    }
}

} // namespace kinsheet

namespace kinsheet {

namespace {
constexpr int kAlreadyOpenedSlot = 3;
} // namespace

// Replaces the contents of the working database with those of a file. If the file is the one
// imported last, the user may keep the present data instead. Otherwise the tables are emptied or
// created, the import runs, problems are shown, and the result is reduced to one GedcomEntry
// value.
GedcomEntry ImportGedcomFile(const GedcomImportContext &context, const QString &path,
                             const QString &errorLogPath, const GedcomImportSettings &settings,
                             GedcomSessionState &session, MessagePresenter *presenter,
                             const MessageTables &tables, GedcomImportResult *result)
{
    WorkingDatabase &db = context.Database;
    if (!db.IsOpen()) {
        if (result)
            result->Failure = QStringLiteral("The working database is not open");
        return GedcomEntry::Failed;
    }
    // canonicalFilePath resolves links and relative parts, so two spellings of one path compare
    // equal. It is empty for a file that does not exist, which is why an empty path never counts
    // as a match.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const bool haveData = db.TableExists(WdbTable::People) && db.RowCount(WdbTable::People) > 0;
    if (haveData && !canonical.isEmpty() && canonical == session.LastImportedPath && presenter) {
        const int answer = ShowMessageSlot(*presenter, tables, kAlreadyOpenedSlot,
                                           {QFileInfo(path).fileName()}, {}, BtnYes | BtnNo | BtnCancel, MsgConfirm);
        // Yes keeps the data already there, No imports the file again, and any other answer leaves
        // everything as it is. Without a presenter nobody can be asked and the file is imported
        // again.
        if (answer == ResultYes)
            return GedcomEntry::Reused;
        if (answer != ResultNo)
            return GedcomEntry::Cancelled;
    }
    QElapsedTimer clock;
    clock.start();
    // This happens before the import opens its own transaction, so a rollback there returns to an
    // empty database and not to the earlier data.
    const WdbResult ready = db.TableExists(WdbTable::People) ? db.Empty() : db.Create();
    if (!ready) {
        if (result)
            result->Failure = ready.Message;
        return GedcomEntry::Failed;
    }
    const qint64 emptying = clock.elapsed();
    GedcomImportResult r = RunGedcomImport(context, path, errorLogPath, settings);
    // The emptying is timed outside Run and put in front, so the phases stand in the order in
    // which they ran.
    r.PhaseMilliseconds.insert(r.PhaseMilliseconds.begin(), {QStringLiteral("emptying"), emptying});
    // The result is handed over before any message is shown and whatever the outcome, so the
    // caller has the details of a failed import too.
    if (result)
        *result = r;
    if (r.OutOfMemory && presenter)
        ShowNotEnoughMemory(*presenter, tables, QStringLiteral("import the GEDCOM file"));
    if (r.DiskFull && presenter) {
        const ImportRoomMessage room = ImportRoomMessageOf(r, db.Folder(), tables);
        presenter->ShowHelpMessage(room.Text, room.Why, room.What, 0, BtnOk, MsgError);
    }
    if (!r.Read || r.OutOfMemory || r.DiskFull)
        return GedcomEntry::Failed;
    if (r.Aborted)
        return GedcomEntry::Aborted;
    session.LastImportedPath = canonical;
    return GedcomEntry::Imported;
}

} // namespace kinsheet
