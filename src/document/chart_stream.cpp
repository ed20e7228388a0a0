// Writing and reading chart streams: the header with the chart's own settings, the element
// records, the version differences, rescaling from the file's resolution and the restoration of
// joins through Ids.
#include "chart_stream.h"

#include "base/busy_monitor.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "chart_group.h"
#include "chart_line.h"
#include "joins.h"
#include "selection.h"

#include <cstring>
#include <limits>
#include <unordered_map>

namespace kinsheet {

// Saves a chart or a selection as a stream and rebuilds elements from one. A stream runs marker,
// version, links, resolution, settings, element count, element records, and writeStream and
// ReadChartStream must follow that same order. Writing starts in Windows-1252 and begins again in
// UTF-8 when a character does not fit. Reading gathers elements in a private list, raises their
// Ids when merging, turns Ids into pointers between lines and elements, and only then hands the
// elements to the caller. The ChartEnvironment supplies optional helpers such as papers, printer,
// presenter and busy monitor.
const char ChartMarker[] = "##Kinsheet2_Data##";
const char FirstGenerationMarker[] = "##Kinsheet_Data##";

namespace {

// Falls back to one shared list of the built-in papers, created on first use, so callers need no
// null check.
const PaperList &papersOf(const ChartEnvironment &env)
{
    static const PaperList builtIn;
    return env.papers ? *env.papers : builtIn;
}

// This sequence is the file layout. readSettings takes the fields in the same order, so a field
// added or moved on one side alone shifts everything after it, including the element count.
void writeSettings(ChartWriter &w, const ChartSettings &s)
{
    w.int32(s.LeftMargin);
    w.int32(s.TopMargin);
    w.int32(s.RightMargin);
    w.int32(s.BottomMargin);
    w.int32(s.FooterDistance);
    w.string(s.FooterText);
    w.boolean(s.IncludeRevision);
    w.boolean(s.WithDate);
    w.int32(s.FooterAlignment);
    w.boolean(s.IncludePageNumbers);
    w.string(s.PageNumberText);
    w.int32(s.PageNumberAlignment);
    w.string(s.PaperName);
    w.int32(s.PaperWidth);
    w.int32(s.PaperHeight);
    w.boolean(s.Portrait);
    w.boolean(s.AutoUpdateText);
    w.string(s.ImageFolder);
    w.int32(s.GridX);
    w.int32(s.GridY);
    w.int32(s.SelPageLeft);
    w.int32(s.SelPageTop);
    w.int32(s.SelPageRight);
    w.int32(s.SelPageBottom);
}

// The paper field of files before version 300 holds a printer paper code.
void readOldPaper(ChartReader &in, ChartSettings &s, const ChartEnvironment &env)
{
    // All three fields are consumed before any return, so that readSettings finds the orientation
    // flag next whichever paper is chosen.
    const qint32 code = in.int32();
    const qint32 width = in.int32();
    const qint32 height = in.int32();
    const PaperList &papers = papersOf(env);
    if (!env.printer || !env.printer->available()) {
        s.selectPaper(papers, PaperList::A4Entry, 0, 0);
        s.Portrait = true;
        return;
    }
    qint32 pw = 0, ph = 0;
    if (env.printer->paperSize(code, pw, ph)) {
        // Starts at 1 because entry 0 is the custom size. Sizes match when both differences are
        // below 5: an entry of 2101 by 2969 matches 2100 by 2970, but not a width of 2106.
        for (int i = 1; i < papers.size(); ++i) {
            const PaperEntry &e = papers.at(i);
            if (std::abs(e.Width - pw) < 5 && std::abs(e.Height - ph) < 5) {
                s.selectPaper(papers, i, 0, 0);
                return;
            }
        }
    }
    // Reached when the printer does not know the code or no entry is close enough; the size stored
    // in the file is then kept as a custom paper.
    s.selectPaper(papers, PaperList::CustomEntry, width, height);
}

void readSettings(ChartReader &in, ChartSettings &s, const ChartEnvironment &env)
{
    s.LeftMargin = in.int32();
    s.TopMargin = in.int32();
    s.RightMargin = in.int32();
    s.BottomMargin = in.int32();
    s.FooterDistance = in.int32();
    s.FooterText = in.string();
    s.IncludeRevision = in.boolean();
    s.WithDate = in.boolean();
    s.FooterAlignment = in.int32();
    s.IncludePageNumbers = in.boolean();
    s.PageNumberText = in.string();
    s.PageNumberAlignment = in.int32();
    if (in.Version >= 300) {
        const QString name = in.string();
        const qint32 width = in.int32();
        const qint32 height = in.int32();
        const PaperList &papers = papersOf(env);
        const int index = papers.findByName(name);
        // An unknown name (-1) and the custom entry (0) both lead to the custom entry with the
        // size from the file, so a user paper absent from this list keeps its dimensions.
        s.selectPaper(papers, index >= 1 ? index : PaperList::CustomEntry, width, height);
    } else {
        readOldPaper(in, s, env);
    }
    s.Portrait = in.boolean();
    s.AutoUpdateText = in.boolean();
    s.ImageFolder = in.string();
    s.GridX = in.int32();
    s.GridY = in.int32();
    s.SelPageLeft = in.int32();
    s.SelPageTop = in.int32();
    s.SelPageRight = in.int32();
    s.SelPageBottom = in.int32();
}

// The status of a stream whose marker is not the current one: the first-generation marker
// stands at offset 2 of such files. When even the marker could not be read, a stream too short
// to hold the old marker is simply not a chart; when it was read, it is a read error.
int classifyForeign(QByteArrayView stream, bool markerRead)
{
    // The 17 characters without the terminating zero. A stream below 19 bytes returns before the
    // comparison, which keeps memcmp inside the data.
    constexpr qsizetype oldLength = sizeof(FirstGenerationMarker) - 1;
    if (stream.size() < 2 + oldLength)
        return markerRead ? ReadError : ReadNotAChart;
    return std::memcmp(stream.data() + 2, FirstGenerationMarker, oldLength) == 0
        ? ReadFirstGeneration
        : ReadNotAChart;
}

// Puts a point between the first three digits: 430 gives "4.3.0". Further digits are dropped.
QString versionDigits(qint32 version)
{
    const QString digits = QString::number(version).left(3);
    QStringList parts;
    for (QChar c : digits)
        parts << QString(c);
    return parts.join(QLatin1Char('.'));
}

// Without a presenter nobody can be asked and reading goes on. Otherwise any answer but Cancel
// continues.
bool confirmNewerVersion(ChartEnvironment &env, qint32 version)
{
    if (!env.presenter)
        return true;
    const QString heading = QStringLiteral("You are about to open a V") + versionDigits(version)
        + QStringLiteral(" file.") + QStringLiteral("\r\n")
        + QStringLiteral("This file may not open properly using ") + QStringLiteral("Kinsheet")
        + QStringLiteral(" V") + versionDigits(ChartStreamVersion) + QStringLiteral(".");
    const QString why = QStringLiteral(
        "The file was created by a later version of Kinsheet. You can attempt to open the file by "
        "clicking \"OK\". If you do not see any error messages then the process was successful.");
    const QString advice = QStringLiteral(
        "If the chart does not open properly, install a later version of Kinsheet that knows "
        "this file version.");
    return env.presenter->ShowHelpMessage(heading, why, advice, 0, BtnOk | BtnCancel, MsgWarning)
        != ResultCancel;
}

// Raises every Id read by the next Id of the chart being pasted into.
bool raiseIds(ElementList &list, qint32 &nextElementId)
{
    // Sums are made in 64 bits so that an overflow can be seen. With nextElementId 10, the Ids 1
    // and 3 become 11 and 13, and the next Id becomes 14.
    const qint64 offset = nextElementId;
    // Starting one below the next Id leaves the counter unchanged when the list is empty.
    qint64 largest = qint64(nextElementId) - 1;
    bool ok = true;
    // An element's own Id is raised whatever its value. A reference of zero or less means no
    // partner and must stay so; raised, it would name some element.
    auto raise = [&](qint32 &id, bool always) {
        if (!always && id <= 0)
            return;
        const qint64 raised = qint64(id) + offset;
        if (raised > std::numeric_limits<qint32>::max()) {
            ok = false;
            return;
        }
        id = qint32(raised);
        largest = std::max(largest, raised);
    };
    ForEachElement(list, [&](TChartElement &e) {
        raise(e.Id, true);
        for (TJoin &j : e.Joins)
            raise(j.LineId, false);
        if (e.ElementType == TChartElement::LineType) {
            auto &line = static_cast<TChartLine &>(e);
            raise(line.StartElementId, false);
            raise(line.EndElementId, false);
        }
    });
    // The counter moves only on success, though Ids already raised in the list stay raised; the
    // caller has to discard the list on failure. The limit matters when the largest Id is already
    // the greatest qint32.
    if (ok)
        nextElementId = qint32(std::min<qint64>(largest + 1, std::numeric_limits<qint32>::max()));
    return ok;
}

// Turns the Ids read into references. A reference is kept only where both sides agree (the
// line names the element and the element holds the join), so that a damaged file can never
// leave a pointer that outlives its target.
void resolveReferences(ElementList &list)
{
    // emplace keeps the first element met when an Id occurs twice, so later holders of that Id are
    // never found.
    std::unordered_map<qint32, TChartElement *> byId;
    ForEachElement(list, [&byId](TChartElement &e) { byId.emplace(e.Id, &e); });
    auto find = [&byId](qint32 id) -> TChartElement * {
        if (id <= 0)
            return nullptr;
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };
    // First pass: each line end points at whatever element it names. These pointers are
    // provisional until the last pass has confirmed them.
    ForEachElement(list, [&](TChartElement &e) {
        if (e.ElementType != TChartElement::LineType)
            return;
        auto &line = static_cast<TChartLine &>(e);
        line.StartElement = find(line.StartElementId);
        line.EndElement = find(line.EndElementId);
    });
    ForEachElement(list, [&](TChartElement &e) {
        for (size_t i = 0; i < e.Joins.size(); ++i) {
            TJoin &j = e.Joins[i];
            TChartElement *target = find(j.LineId);
            // Cleared first, so that a join rejected by one of the checks below is left without a
            // line.
            j.Line = nullptr;
            if (!target || target->ElementType != TChartElement::LineType)
                continue;
            auto *line = static_cast<TChartLine *>(target);
            if ((j.AtStart ? line->StartElement : line->EndElement) != &e)
                continue;
            // Only the first of several joins for the same line and the same end gets the pointer.
            // One line may still be joined to an element by both of its ends.
            bool taken = false;
            for (size_t k = 0; k < i; ++k)
                taken |= e.Joins[k].Line == line && e.Joins[k].AtStart == j.AtStart;
            if (!taken)
                j.Line = line;
        }
    });
    auto holdsJoin = [](const TChartElement *owner, const TChartLine *line, bool atStart) {
        for (const TJoin &j : owner->Joins) {
            if (j.Line == line && j.AtStart == atStart)
                return true;
        }
        return false;
    };
    // Last pass, which needs the joins settled: a line end is dropped when its element holds no
    // accepted join for that end. After it, pointers exist in pairs or not at all.
    ForEachElement(list, [&](TChartElement &e) {
        if (e.ElementType != TChartElement::LineType)
            return;
        auto &line = static_cast<TChartLine &>(e);
        if (line.StartElement && !holdsJoin(line.StartElement, &line, true))
            line.StartElement = nullptr;
        if (line.EndElement && !holdsJoin(line.EndElement, &line, false))
            line.EndElement = nullptr;
    });
}

// Writes the whole stream in the writer's text encoding. A Windows-1252 writer stops after the
// first record holding a character the code page lacks (its textFits() turns false), so that the
// caller starts again in UTF-8. stepped is how far the progress went; it never goes back.
// The bytes gathered before a piece of the stream is handed on.
constexpr qsizetype kPieceBytes = qsizetype(1) << 20;

// Returns false when the busy monitor, an element or a piece stops the run. Text that does not fit
// still returns true, so callers must check textFits() before taking the output as complete. With
// pieces, the buffer is handed on and emptied once it reaches 1 MiB after a record; without them
// the whole stream stays in the buffer.
bool writeStream(ChartWriter &w, qint32 version, const ChartDocument &doc,
                 const std::vector<const TChartElement *> &elements, bool selectionOnly,
                 ChartEnvironment &env, int &stepped, const ChartPieces *pieces = nullptr)
{
    w.string(QString::fromLatin1(ChartMarker));
    w.int32(version);
    w.byte(0);
    w.int32(qint32(doc.DatabaseLinks().size()));
    for (const TDBLink &l : doc.DatabaseLinks()) {
        w.string(l.Path);
        w.int32(selectionOnly ? 0 : l.LinkCount);
    }
    // Horizontal and vertical resolution; the reader derives its scaling factors from them.
    w.int32(LogicalDpi);
    w.int32(LogicalDpi);
    writeSettings(w, doc.Settings);
    w.int32(qint32(elements.size()));
    // textFits() is also tested before the first element, so an unfit character in a link path or
    // the footer ends the run without saving any record.
    for (size_t i = 0; i < elements.size() && w.textFits(); ++i) {
        // Keeps progress from running backwards in the UTF-8 run. If the first run stopped after
        // element 49, stepped is 50 and reports resume at index 50.
        if (env.busy && int(i) >= stepped) {
            if (!env.busy->StepBusy(int(i)))
                return false;
            stepped = int(i) + 1;
        }
        if (!elements[i]->SaveToStream(w, selectionOnly))
            return false;
        // The fit is tested again because this record may just have written a '?', and such bytes
        // must not be handed on.
        if (pieces && w.textFits() && w.bytes().size() >= kPieceBytes) {
            if (!pieces->put(w.bytes()))
                return false;
            w.bytes().clear();
        }
    }
    // Hands on what remains below the piece size. After unfit text nothing is handed on, since the
    // caller starts over.
    return !pieces || !w.textFits() || pieces->put(w.bytes());
}

} // namespace

const MessageTables &EnvironmentTables(const ChartEnvironment &env)
{
    static const MessageTables english;
    return env.tables ? *env.tables : english;
}

// The second attempt rewrites everything from the marker, because the version and the string
// lengths differ between the encodings. With selectionOnly set but no selection given, all
// elements are written. On false, out may hold a partial stream.
bool WriteChartStream(QByteArray &out, const ChartDocument &doc, const Selection *selection,
                      bool selectionOnly, ChartEnvironment &env)
{
    std::vector<const TChartElement *> elements;
    if (selectionOnly && selection) {
        for (TChartElement *e : selection->SelectedTopLevel())
            elements.push_back(e);
    } else {
        elements.reserve(doc.Elements().size());
        for (const auto &e : doc.Elements())
            elements.push_back(e.get());
    }
    int stepped = 0;
    out.clear();
    ChartWriter w(out);
    if (!writeStream(w, ChartStreamVersion, doc, elements, selectionOnly, env, stepped))
        return false;
    if (w.textFits())
        return true;
    out.clear();
    ChartWriter utf8(out, ChartText::Utf8);
    return writeStream(utf8, ChartStreamUtf8Version, doc, elements, selectionOnly, env, stepped);
}

bool WriteChartStreamInPieces(const ChartDocument &doc, const ChartPieces &pieces,
                              ChartEnvironment &env)
{
    std::vector<const TChartElement *> elements;
    elements.reserve(doc.Elements().size());
    for (const auto &e : doc.Elements())
        elements.push_back(e.get());
    int stepped = 0;
    QByteArray out;
    ChartWriter w(out);
    if (!writeStream(w, ChartStreamVersion, doc, elements, false, env, stepped, &pieces))
        return false;
    if (w.textFits())
        return true;
    // Pieces of the first attempt may already have been handed on, so the receiver must accept a
    // restart before the new stream begins at its marker.
    out.clear();
    if (!pieces.restart())
        return false;
    ChartWriter utf8(out, ChartText::Utf8);
    return writeStream(utf8, ChartStreamUtf8Version, doc, elements, false, env, stepped, &pieces);
}

// Records before version 400 carry no Id and get 1, 2, 3 and so on in reading order. An unknown
// tag returns false without setting the reader's failure flag, so callers must check the result
// and not just ok().
bool ReadElement(ChartReader &in, ElementList &target, TChartGroup *group)
{
    const quint8 tag = in.byte();
    const qint32 id = in.Version >= 400 ? in.int32() : in.NextIssuedId++;
    if (!in.ok())
        return false;
    std::unique_ptr<TChartElement> element = CreateElementOfType(tag, id);
    if (!element)
        return false;
    // Set before loading, so the element already knows its enclosing group while its record is
    // read; null at top level.
    element->Group = group;
    if (!element->LoadFromStream(in) || !in.ok())
        return false; // element is freed here
    target.push_back(std::move(element));
    return true;
}

// On failure target is untouched, as elements move there only at the end. With merge, the version
// question, rescaling and the chart's settings are left out, and Ids are raised past those in use;
// without it, nextElementId is not changed.
ChartReadResult ReadChartStream(QByteArrayView stream, ElementList &target, bool merge,
                                qint32 &nextElementId, ChartEnvironment &env,
                                const QString &busyText)
{
    ChartReadResult result;
    ElementContext fallbackContext;
    // The reader keeps a reference to its context, so the fallback is declared before it and lives
    // as long.
    ChartReader in(stream.data(), stream.size(), env.ctx ? *env.ctx : fallbackContext);
    auto readError = [&result](const QString &text = QStringLiteral("Stream read error")) {
        result.Status = ReadError;
        result.ErrorText = text;
        return result;
    };

    const QString marker = in.string();
    if (!in.ok()) {
        result.Status = classifyForeign(stream, false);
        return result;
    }
    if (marker != QLatin1String(ChartMarker)) {
        result.Status = classifyForeign(stream, true);
        if (result.Status == ReadError)
            result.ErrorText = QStringLiteral("Stream read error");
        return result;
    }
    in.Version = in.int32();
    result.Version = in.Version;
    if (!in.ok())
        return readError();
    // Must be set before the next string is read. The marker was read with the default encoding,
    // which is harmless because ASCII has the same bytes in both.
    in.Utf8Text = ChartTextIsUtf8(in.Version);
    // Versions 440 to 449 and those from 460 on lead to the question.
    if (!ChartVersionKnown(in.Version) && !merge && !confirmNewerVersion(env, in.Version)) {
        result.Cancelled = true;
        return readError(QString());
    }
    in.byte(); // reserved
    const qint32 linkCount = in.int32();
    // A link takes at least 8 bytes, four for the path length and four for its count, so 80
    // remaining bytes allow at most 10 links.
    if (!in.plausibleCount(linkCount, 8))
        return readError();
    for (qint32 i = 0; i < linkCount && in.ok(); ++i) {
        TDBLink link;
        link.Path = in.string();
        link.LinkCount = in.int32();
        result.Links.push_back(link);
    }

    // Files before version 300 store no resolution; taking the screen's own makes both factors 1.
    qint32 fileDpiX = env.ScreenDpiX, fileDpiY = env.ScreenDpiY;
    if (in.Version >= 300) {
        fileDpiX = in.int32();
        fileDpiY = in.int32();
    }
    if (!in.ok())
        return readError();
    result.FileDpiX = fileDpiX;
    result.FileDpiY = fileDpiY;
    if (!merge) {
        // Both values are divisors below, so zero or a negative resolution is refused.
        if (fileDpiX <= 0 || fileDpiY <= 0)
            return readError();
        // A file made at 120 dpi and opened at 96 gets the factor 0.8, so a coordinate of 100
        // becomes 80.
        in.FactorX = double(env.ScreenDpiX) / fileDpiX;
        in.FactorY = double(env.ScreenDpiY) / fileDpiY;
        if (in.rescales() && env.presenter) {
            const QString dpi = QString::number(fileDpiX) + QLatin1Char('x')
                + QString::number(fileDpiY) + QStringLiteral(" dpi");
            ShowMessageSlot(*env.presenter, EnvironmentTables(env), 24, {}, {dpi}, BtnOk, MsgInformation);
        }
    }
    // Read even when merging, because the element count can only be reached by going through the
    // settings.
    ChartSettings settings;
    readSettings(in, settings, env);
    if (!merge)
        result.Settings = settings;

    const qint32 count = in.int32();
    // The count is checked against the remaining bytes, at 37 for each record, before reserve()
    // uses it; a damaged count thus cannot request a huge allocation.
    if (!in.ok() || !in.plausibleCount(count, 37))
        return readError();
    ElementList read;
    read.reserve(size_t(count));
    {
        NullBusyMonitor quiet;
        BusyScope busy(env.busy ? *env.busy : quiet, count, busyText, true);
        for (qint32 i = 0; i < count; ++i) {
            // A cancelled read also has the status ReadError, but with Cancelled set and an empty
            // text, so the caller can tell it from a damaged stream.
            if (!busy.step(i)) {
                result.Cancelled = true;
                return readError(QString());
            }
            if (!ReadElement(in, read))
                return readError();
        }
    }
    // Elements and their references are raised by the same offset and still match. Resolving looks
    // only at the elements just read, so a pasted join cannot attach to an element already in the
    // chart.
    if (merge && !raiseIds(read, nextElementId))
        return readError();
    resolveReferences(read);
    // Moving the owning pointers leaves the elements at their addresses, so the references just
    // resolved stay valid.
    for (auto &e : read)
        target.push_back(std::move(e));
    return result;
}

} // namespace kinsheet
