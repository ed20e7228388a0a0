// Copy writes every format at once so that the receiving program picks what it understands; paste
// trusts nothing it reads from the clipboard.
#include "chart_clipboard.h"

#include "base/undo_words.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "document/chart_file.h"
#include "document/chart_group.h"
#include "document/chart_image.h"
#include "document/chart_stream.h"
#include "document/element_description.h"
#include "document/joins.h"
#include "document/selection.h"
#include "document/selection_export.h"
#include "editor/commands/arrange.h"
#include "output/metafile_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <algorithm>

namespace kinsheet {

namespace {

constexpr int kCopyProblemSlot = 1;
constexpr int kMultipleElementsWord = 168;
// A pasted picture is stored as a 32-bit bitmap in the chart: bound what a foreign clipboard may
// make the chart hold.
constexpr qint64 kMaxPastedPixels = qint64(64) << 20;
// Works beside the pixel limit of 67,108,864: 32767 by 2048 passes both, 8193 by 8193 has too many
// pixels, and 40000 by 10 fails on its side alone.
constexpr int kMaxPastedSide = 32767;

// The text that goes with the undo snapshot: nothing for an empty list, the element's own
// description for one, and the general word with the count, such as " (3)", for more.
QString describeList(const ElementList &list, const MessageTables &tables)
{
    if (list.empty())
        return {};
    if (list.size() >= 2)
        return tables.UiText(kMultipleElementsWord) + QStringLiteral(" (")
            + QString::number(list.size()) + QLatin1Char(')');
    return DescribeElement(*list.front(), tables);
}

// Empty when the encoding fails, which FillMimeData takes as leaving the format out.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// The picture of a clipboard: Qt's own image (from another Qt program or the platform's bitmap),
// else PNG bytes; null when it is missing, broken or too large to keep.
QImage pictureOf(const QMimeData &data)
{
    QImage image;
    if (data.hasImage())
        image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull() && data.hasFormat(QLatin1String(PngMimeType)))
        image.loadFromData(data.data(QLatin1String(PngMimeType)), "PNG");
    if (image.isNull() || image.width() > kMaxPastedSide || image.height() > kMaxPastedSide
        || qint64(image.width()) * image.height() > kMaxPastedPixels)
        return {};
    return image;
}

} // namespace

// On Windows this spelling makes Qt use the quoted value as the name of a native clipboard format;
// elsewhere a plain MIME type does.
QString PrivateClipboardFormat()
{
#ifdef Q_OS_WIN
    return QStringLiteral("application/x-qt-windows-mime;value=\"KinsheetV2\"");
#else
    return QStringLiteral("application/x-kinsheetv2");
#endif
}

// Looks only at which formats are offered, not at their contents, so Paste may still refuse what
// this allows. An open text editor accepts text alone.
bool CanPaste(const QMimeData *data, bool editorOpen)
{
    if (!data)
        return false;
    if (editorOpen)
        return data->hasText();
    return data->hasFormat(PrivateClipboardFormat()) || data->hasText() || data->hasImage()
        || data->hasFormat(QLatin1String(PngMimeType));
}

// The move that centres the first element in the visible area. With a client width of 800, a
// divisor of 2, a scroll origin of 500 and an element 300 wide at 1000: 800 - 150 leaves 650
// pixels, half is 325, back in logical units 650, and 650 + 500 - 1000 moves it by 150. It then
// spans 1150 to 1450, around the middle of the visible 500 to 2100.
TPoint PasteOffset(const TChartElement &first, QSize clientSize, const ViewTransform &view)
{
    const double z = double(view.ZoomDivisor);
    auto axis = [z](int client, qint32 extent, qint32 origin, qint32 position) {
        // Whole pixels are halved (div) before the result goes back to logical units.
        const qint64 pixels = qint64(client) - RoundHalfAway(double(extent) / z);
        // Negative when the element is larger than the area; the division rounds toward zero, so
        // -5 gives -2.
        const qint64 half = pixels / 2;
        const qint64 offset = qint64(RoundHalfAway(double(half) * z)) + origin - position;
        // Clamped while still 64 bits wide, so that narrowing to 32 bits cannot overflow.
        return qint32(std::clamp<qint64>(offset, -qint64(MaxCoord), qint64(MaxCoord)));
    };
    return {axis(clientSize.width(), first.Width, view.ScrollOrigin.x, first.Left),
            axis(clientSize.height(), first.Height, view.ScrollOrigin.y, first.Top)};
}

QString ClipboardTextOf(const QString &elementText)
{
    QString text = elementText;
    // Pairs go first; otherwise the lone-CR step would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Reduces all line ends to LF before expanding them, so text that already has CR LF does not end
// up with a doubled CR.
QString ElementTextOf(const QString &clipboardText)
{
    return ClipboardTextOf(clipboardText).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

ChartClipboard::ChartClipboard(ChartDocument &doc, ElementContext &ctx, const MessageTables &tables,
                               MessagePresenter *presenter)
    : m_doc(doc)
    , m_ctx(ctx)
    , m_tables(tables)
    , m_presenter(presenter)
{
}

// The result tells only whether the private stream was written. The other formats are extras,
// silently left out when they cannot be made.
bool ChartClipboard::FillMimeData(QMimeData &data) const
{
    if (!m_ctx.selection)
        return false;
    const std::vector<TChartElement *> selected = m_ctx.selection->SelectedTopLevel();
    if (selected.empty())
        return false;

    QByteArray stream;
    ChartEnvironment env;
    env.ctx = &m_ctx;
    env.tables = &m_tables;
    const bool ok = WriteChartStream(stream, m_doc, m_ctx.selection, true, env);
    if (ok)
        data.setData(PrivateClipboardFormat(), stream);

    const QByteArray svg = SelectionSvg(selected, QStringLiteral("Kinsheet"));
    if (!svg.isEmpty())
        data.setData(QLatin1String(SvgMimeType), svg);
    const QImage bitmap = SelectionBitmap(selected);
    if (!bitmap.isNull()) {
        const QByteArray png = pngOf(bitmap);
        if (!png.isEmpty())
            data.setData(QLatin1String(PngMimeType), png);
        // Also as Qt's image, which the platform offers as its own bitmap formats.
        data.setImageData(bitmap);
    }
    // Plain text is offered only for a single selected text element, not for several or for a text
    // inside a group.
    if (selected.size() == 1 && selected.front()->ElementType == TChartElement::TextType)
        data.setText(ClipboardTextOf(static_cast<const TChartText *>(selected.front())->Text));
    return ok;
}

bool ChartClipboard::Copy(QClipboard &clipboard) const
{
    // Without a selection there is nothing to copy (the command is off), and nothing went wrong.
    if (!m_ctx.selection || m_ctx.selection->SelectedTopLevel().empty())
        return false;
    auto data = std::make_unique<QMimeData>();
    const bool ok = FillMimeData(*data);
    clipboard.setMimeData(data.release()); // the clipboard owns it, and the old contents go
    // By now the clipboard already holds the formats that did work; the message is about the
    // private one.
    if (!ok && m_presenter)
        ShowMessageSlot(*m_presenter, m_tables, kCopyProblemSlot, {}, {}, BtnOk, MsgError);
    return ok;
}

// Nothing is removed unless the private format was copied, since only that makes Copy return true.
// The snapshot and its description are taken while the elements are still there.
bool ChartClipboard::Cut(QClipboard &clipboard)
{
    if (!m_ctx.selection || !Copy(clipboard))
        return false;
    Selection &selection = *m_ctx.selection;
    m_doc.TakeSnapshot(m_tables, UndoDelete, DescribeSelection(selection, m_tables));
    RemoveSelectedElements(m_doc, m_ctx);
    return true;
}

void ChartClipboard::showStreamReadError() const
{
    if (m_presenter)
        m_presenter->ShowHelpMessage(QStringLiteral("Stream read error"), QString(), QString(), 0,
                                     BtnOk, MsgError);
}

// An empty list stands for a stream that is too large, unreadable or cancelled, and Paste reports
// it as a read error. The links are handed over only on success.
ElementList ChartClipboard::readPrivate(const QByteArray &stream, qint32 &nextId,
                                        std::vector<TDBLink> &links) const
{
    ElementList read;
    if (stream.size() > MaxChartFileSize)
        return read;
    ChartEnvironment env;
    env.ctx = &m_ctx;
    env.tables = &m_tables;
    const ChartReadResult result = ReadChartStream(stream, read, true, nextId, env);
    if (result.Status != ReadOk || result.Cancelled)
        return {}; // what was read is freed here
    links = result.Links;
    return read;
}

std::unique_ptr<TChartElement> ChartClipboard::textElement(const QString &text,
                                                           const NewTextDefaults &defaults) const
{
    auto element = std::make_unique<TChartText>(-1, defaults.Text);
    element->Text = ElementTextOf(text);
    if (element->WordWrap)
        element->TextWidth = defaults.WrapWidth;
    element->Rotation = defaults.Rotation;
    // Text, wrap width and rotation have to be set by now, since the layout is worked out from
    // them.
    element->ResetCorners();
    element->Layout(m_ctx);
    return element;
}

PasteResult ChartClipboard::Paste(const QClipboard &clipboard, QSize clientSize,
                                  const NewTextDefaults &defaults)
{
    return Paste(clipboard.mimeData(), clientSize, defaults);
}

// Adds the clipboard's elements to the chart, still hidden, and the caller ends the paste with
// FinishPasting or CancelPasting. The private format comes first, then text, then a picture. A
// private stream that cannot be read ends the paste with a message and does not fall back to the
// other formats.
PasteResult ChartClipboard::Paste(const QMimeData *data, QSize clientSize,
                                  const NewTextDefaults &defaults)
{
    if (!data)
        return {};
    const qint32 remembered = m_doc.NextElementId;
    qint32 nextId = remembered;
    ElementList list;
    std::vector<TDBLink> links;
    if (data->hasFormat(PrivateClipboardFormat())) {
        list = readPrivate(data->data(PrivateClipboardFormat()), nextId, links);
        if (list.empty()) {
            showStreamReadError();
            return {};
        }
    } else if (data->hasText()) {
        list.push_back(textElement(data->text(), defaults));
    } else if (const QImage image = pictureOf(*data); !image.isNull()) {
        auto picture = std::make_unique<TChartImage>(-1);
        picture->setPictureImage(image);
        picture->Width = image.width();
        picture->Height = image.height();
        list.push_back(std::move(picture));
    } else {
        return {};
    }

    const QString details = describeList(list, m_tables);
    // The snapshot has to see the id counter from before the paste, and only afterwards does the
    // counter move past the ids used in reading. With 40 before and 43 after, the snapshot is
    // taken at 40 and the chart goes on from 43.
    m_doc.NextElementId = remembered;
    m_doc.TakeSnapshot(m_tables, UndoPaste, details);
    m_doc.NextElementId = nextId;
    PasteResult result = beginPasting(std::move(list), clientSize);
    result.PendingLinks = std::move(links);
    result.Details = details;
    return result;
}

// The document takes ownership of the elements; the result holds plain pointers to them, valid
// only while they stay in the chart.
PasteResult ChartClipboard::beginPasting(ElementList list, QSize clientSize)
{
    PasteResult result;
    if (m_ctx.selection)
        m_ctx.selection->DeselectAll();
    for (auto &element : list) {
        // Members show with their group; the group itself stays hidden until the drop.
        if (element->ElementType == TChartElement::GroupType)
            ForEachElement(static_cast<TChartGroup &>(*element).Members,
                           [](TChartElement &member) { member.Visible = true; });
        element->Visible = false;
        result.Elements.push_back(m_doc.AddElement(std::move(element)));
    }
    if (result.Elements.empty())
        return result;
    // One offset, worked out from the first element, moves them all, so their distances from each
    // other are kept.
    const TPoint offset = PasteOffset(*result.Elements.front(), clientSize, m_ctx.View);
    for (TChartElement *element : result.Elements) {
        MoveElementBy(*element, offset.x, offset.y);
        element->Changed(m_ctx);
        if (m_ctx.selection)
            element->Select(m_ctx, true);
    }
    result.Ok = true;
    return result;
}

// The links are merged only here, so a cancelled paste never adds to the chart's link list or its
// counts.
void ChartClipboard::FinishPasting(PasteResult &paste)
{
    MergePastedLinks(m_doc.DatabaseLinks(), paste.PendingLinks, paste.Elements);
    for (TChartElement *element : paste.Elements) {
        element->Visible = true;
        element->Invalidate(m_ctx);
    }
    // Emptied so that a second finish or cancel finds no elements to act on.
    paste = PasteResult();
}

void ChartClipboard::CancelPasting(PasteResult &paste)
{
    if (m_ctx.selection)
        m_ctx.selection->DeselectAll();
    // Has to come before Undo, after which these pointers may no longer be valid.
    for (TChartElement *element : paste.Elements)
        element->Invalidate(m_ctx);
    // With undo off there is no state to return to: the pasted elements are taken out instead.
    if (!paste.Elements.empty() && !m_doc.Undo(m_ctx.selection, true)) {
        for (TChartElement *element : paste.Elements)
            m_doc.TakeElement(element);
    }
    paste = PasteResult();
}

// Changes the link numbers of pasted texts from positions in pending to positions in chartLinks,
// matching by path. If the chart has A and B and the paste brings B and C, 0 becomes 1 and 1
// becomes 2, with C appended. An entry that no pasted text uses is not added.
void MergePastedLinks(std::vector<TDBLink> &chartLinks, const std::vector<TDBLink> &pending,
                      const std::vector<TChartElement *> &pasted)
{
    // Remembers where each pending entry went, -1 meaning not looked up yet, so texts sharing a
    // link search only once.
    std::vector<int> target(pending.size(), -1);
    auto entryFor = [&](size_t index) {
        if (target[index] < 0) {
            const auto found
                = std::find_if(chartLinks.begin(), chartLinks.end(),
                               [&](const TDBLink &l) { return l.Path == pending[index].Path; });
            if (found != chartLinks.end()) {
                target[index] = int(found - chartLinks.begin());
            } else {
                TDBLink link = pending[index];
                // The count that came with the paste is dropped; it grows again by one for each
                // pasted text that uses the link.
                link.LinkCount = 0;
                link.Active = true;
                chartLinks.push_back(link);
                target[index] = int(chartLinks.size()) - 1;
            }
        }
        return target[index];
    };
    for (TChartElement *top : pasted) {
        auto visit = [&](TChartElement &e) {
            if (e.ElementType != TChartElement::TextType)
                return;
            TTreeLink &link = static_cast<TChartText &>(e).Link;
            if (link.DatabaseIndex < 0)
                return;
            // Such an index points at no entry: the text loses its link and is locked, instead of
            // reading past the end of the list.
            if (size_t(link.DatabaseIndex) >= pending.size()) {
                link.DatabaseIndex = -1;
                link.Locked = true;
                return;
            }
            link.DatabaseIndex = entryFor(size_t(link.DatabaseIndex));
            ++chartLinks[size_t(link.DatabaseIndex)].LinkCount;
        };
        visit(*top);
        if (top->ElementType == TChartElement::GroupType)
            ForEachElement(static_cast<TChartGroup &>(*top).Members, visit);
    }
}

} // namespace kinsheet
