// Cut, Copy and Paste of chart elements: the private format for other Kinsheet windows, SVG and PNG
// pictures and plain text for other programs, and the placement of what is pasted.
#pragma once

#include "document/chart_document.h"
#include "document/chart_text.h"

#include <QSize>
#include <QString>
#include <vector>

class QClipboard;
class QMimeData;

namespace kinsheet {

class MessagePresenter;
class MessageTables;

// The private format: the registered clipboard name "KinsheetV2" where the platform registers
// names (Qt's Windows MIME bridge), a MIME type of the same name elsewhere.
QString PrivateClipboardFormat();
// The formats a paste understands besides the private one.
inline constexpr char SvgMimeType[] = "image/svg+xml";
inline constexpr char PngMimeType[] = "image/png";

// What Paste offers: the private format, then plain text, then a picture. While the in-place
// editor is open only text can be pasted (into the editor).
bool CanPaste(const QMimeData *data, bool editorOpen = false);

// Where a paste lands: the offset that brings the first pasted element to the middle of a view
// clientSize pixels large.
TPoint PasteOffset(const TChartElement &first, QSize clientSize, const ViewTransform &view);

// The settings a pasted plain text starts with: the defaults for new text elements.
struct NewTextDefaults
{
    TextDefaults Text;
    qint32 WrapWidth = 300; // the default width for new wrapped text
    qint16 Rotation = 0;
};

// The elements of a paste in progress. They are in the chart (invisible until dropped) and
// selected; the undo state before them is recorded.
struct PasteResult
{
    bool Ok = false;
    std::vector<TChartElement *> Elements; // top level, in stream order
    std::vector<TDBLink> PendingLinks; // the stream's database links, merged when dropped
    QString Details; // the undo details of the paste
};

class ChartClipboard
{
public:
    // presenter may be null (no messages are shown).
    ChartClipboard(ChartDocument &doc, ElementContext &ctx, const MessageTables &tables,
                   MessagePresenter *presenter);

    // Puts the selected top-level elements into data: the selection stream under the private
    // format, an SVG and a PNG picture, and with exactly one selected text element its text.
    // False when the stream could not be written (the pictures may still be there).
    bool FillMimeData(QMimeData &data) const;
    // Copy: replaces the clipboard's contents; a failure is shown as the copy problem message.
    bool Copy(QClipboard &clipboard) const;
    // Cut: Copy, then, when it succeeded, deletes the selection under the undo word "delete".
    bool Cut(QClipboard &clipboard);

    // Paste from data in the order of preference; on success the undo state "paste" is recorded
    // and the pasted elements are placed in the middle of the view (BeginPasting). A private
    // stream that cannot be read is reported as "Stream read error" and changes nothing.
    PasteResult Paste(const QMimeData *data, QSize clientSize, const NewTextDefaults &defaults);
    PasteResult Paste(const QClipboard &clipboard, QSize clientSize,
                      const NewTextDefaults &defaults);

    // The paste is dropped where the pointer tool left it: the elements become visible and the
    // pending database links join the chart's list, the texts' links following them.
    void FinishPasting(PasteResult &paste);
    // Escape during a paste: the pasted elements go and Undo restores the state before it
    // without leaving a redo step.
    void CancelPasting(PasteResult &paste);

private:
    ElementList readPrivate(const QByteArray &stream, qint32 &nextId,
                            std::vector<TDBLink> &links) const;
    std::unique_ptr<TChartElement> textElement(const QString &text,
                                               const NewTextDefaults &defaults) const;
    void showStreamReadError() const;
    PasteResult beginPasting(ElementList list, QSize clientSize);

    ChartDocument &m_doc;
    ElementContext &m_ctx;
    const MessageTables &m_tables;
    MessagePresenter *m_presenter;
};

// Element text uses "\r\n" between lines, as chart files do; the clipboard uses "\n" and leaves
// the platform's convention to Qt.
QString ClipboardTextOf(const QString &elementText);
QString ElementTextOf(const QString &clipboardText);

// Adds the links of a dropped paste to the chart's list (an equal path is shared) and points the
// pasted texts at the chart's entries; a text whose index lies outside the pasted list is left
// unlinked from any file (-1) and locked.
void MergePastedLinks(std::vector<TDBLink> &chartLinks, const std::vector<TDBLink> &pending,
                      const std::vector<TChartElement *> &pasted);

} // namespace kinsheet
