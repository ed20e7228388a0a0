// Cut, Copy and Paste through the in-process clipboard and through hand-made clipboard contents.
#include "editor/clipboard/chart_clipboard.h"

#include "document/chart_image.h"
#include "document/chart_line.h"
#include "document/text_layout.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// The size of the view that pastes are centred in; its middle is at 400, 300.
const QSize kClient(800, 600);

class ClipboardTest : public ::testing::Test
{
protected:
    // Set in the constructor's body, when all members exist, because the context keeps a pointer
    // to the layouter declared after it.
    ClipboardTest() { t.ctx.Layouter = &layouter; }

    QClipboard &clipboard() { return *QApplication::clipboard(); }
    // Clears the selection first, so that afterwards exactly the given elements are selected.
    void select(std::initializer_list<TChartElement *> elements)
    {
        t.selection.DeselectAll();
        for (TChartElement *e : elements)
            e->Select(t.ctx, false);
    }
    int elementCount() const { return int(doc.Elements().size()); }

    TestEnv t;
    FontTextLayouter layouter;
    ChartDocument doc;
    // Made from the document, the context, the tables and the presenter, so it has to be declared
    // after them.
    ChartClipboard clip {doc, t.ctx, t.tables, &t.presenter};
    NewTextDefaults defaults;
};

TEST_F(ClipboardTest, CopyPutsTheStreamPicturesAndTheTextOfASingleText)
{
    TChartShape *box = AddBox(doc, 10, 10, 100, 40);
    TChartText *text = AddText(doc, QStringLiteral("Anna\r\nBerg"), 200, 30);
    struct Case
    {
        const char *name;
        std::vector<TChartElement *> selected;
        bool withText;
    } cases[] = {
        {"single text", {text}, true},
        {"single box", {box}, false},
        {"box and text", {box, text}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.selection.DeselectAll();
        for (TChartElement *e : c.selected)
            e->Select(t.ctx, false);
        // Each case replaces what the one before put on the clipboard, so the formats are read
        // again every time.
        ASSERT_TRUE(clip.Copy(clipboard()));
        const QMimeData *data = clipboard().mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->hasFormat(PrivateClipboardFormat()));
        EXPECT_TRUE(data->data(QLatin1String(SvgMimeType)).contains("<svg"));
        QImage png;
        EXPECT_TRUE(png.loadFromData(data->data(QLatin1String(PngMimeType)), "PNG"));
        // Plain text goes along only when a text is the whole selection. A box beside it is enough
        // to leave the text out.
        EXPECT_EQ(data->hasText(), c.withText);
        if (c.withText) {
            // The element keeps its line break as CR LF, while the clipboard text has a single LF.
            EXPECT_EQ(data->text(), QStringLiteral("Anna\nBerg"));
        }

        // The stream is the selection: it reads back as the selected elements.
        ElementList read;
        // The stream is read into a list, an id counter and an environment of its own, so the
        // check leaves the chart alone.
        qint32 next = 1;
        ChartEnvironment env;
        EXPECT_EQ(
            ReadChartStream(data->data(PrivateClipboardFormat()), read, true, next, env).Status,
            ReadOk);
        EXPECT_EQ(read.size(), c.selected.size());
    }
    EXPECT_TRUE(t.presenter.shown.empty());
}

TEST_F(ClipboardTest, CopyWithoutSelectionLeavesTheClipboardAndShowsNothing)
{
    AddBox(doc, 10, 10, 100, 40);
    // A known text put there first shows whether the refused copy touched the clipboard.
    clipboard().setText(QStringLiteral("kept"));
    EXPECT_FALSE(clip.Copy(clipboard()));
    EXPECT_EQ(clipboard().text(), QStringLiteral("kept"));
    EXPECT_TRUE(t.presenter.shown.empty());
}

// What a paste makes of each kind of clipboard content, in the order of preference.
TEST_F(ClipboardTest, PastePrefersTheChartFormatThenTextThenAPicture)
{
    TChartShape *box = AddBox(doc, 10, 10, 100, 40);
    select({box});
    QMimeData copied;
    ASSERT_TRUE(clip.FillMimeData(copied));
    // The stream comes from a real copy of the box, so the first case pastes something that the
    // reader accepts.
    const QByteArray stream = copied.data(PrivateClipboardFormat());
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);

    struct Case
    {
        const char *name;
        bool withStream, withText, withImage;
        quint8 expectedType;
    } cases[] = {
        {"stream, text and picture", true, true, true, TChartElement::ShapeType},
        {"text and picture", false, true, true, TChartElement::TextType},
        {"picture only", false, false, true, TChartElement::ImageType},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        if (c.withStream)
            data.setData(PrivateClipboardFormat(), stream);
        if (c.withText)
            data.setText(QStringLiteral("Carl"));
        if (c.withImage)
            data.setImageData(picture);
        EXPECT_TRUE(CanPaste(&data));
        // Counted afresh in each case, since the pastes are not undone and the chart grows by one
        // element per round.
        const int before = elementCount();
        PasteResult paste = clip.Paste(&data, kClient, defaults);
        ASSERT_TRUE(paste.Ok);
        ASSERT_EQ(paste.Elements.size(), 1u);
        TChartElement &pasted = *paste.Elements.front();
        EXPECT_EQ(pasted.ElementType, c.expectedType);
        EXPECT_EQ(elementCount(), before + 1);
        EXPECT_FALSE(pasted.Visible); // until the pointer tool drops it
        EXPECT_TRUE(pasted.isSelected());
        // The undo state exists as soon as the element is in the chart, before the paste is
        // finished.
        EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("paste"));
        if (c.expectedType == TChartElement::TextType) {
            EXPECT_EQ(static_cast<TChartText &>(pasted).Text, QStringLiteral("Carl"));
            EXPECT_EQ(paste.Details, QStringLiteral("\"Carl\""));
        }
        if (c.expectedType == TChartElement::ImageType) {
            // A picture of 30 by 20 pixels becomes an element of the same numbers in logical
            // units.
            EXPECT_EQ(pasted.Width, 30);
            EXPECT_EQ(pasted.Height, 20);
            EXPECT_EQ(paste.Details, QStringLiteral("image"));
        }
        // Ends the paste and makes its element visible, so no case starts while the one before is
        // still pending.
        clip.FinishPasting(paste);
        EXPECT_TRUE(pasted.Visible);
    }
}

// Names beyond Windows-1252 in texts, a font, a picture file and the database link survive a
// copy and paste through the chart format.
TEST_F(ClipboardTest, CopyAndPasteKeepEveryCharacter)
{
    BuildChartBeyondWin1252(doc);
    // Plain pointers are collected first, to select every element and later to compare by index
    // with what was pasted.
    std::vector<TChartElement *> all;
    for (const auto &e : doc.Elements())
        all.push_back(e.get());
    t.selection.DeselectAll();
    for (TChartElement *e : all)
        e->Select(t.ctx, false);
    QMimeData copied;
    ASSERT_TRUE(clip.FillMimeData(copied));
    QMimeData data;
    // Only the chart format is handed over, so the characters can't come back through the plain
    // text or a picture.
    data.setData(PrivateClipboardFormat(), copied.data(PrivateClipboardFormat()));
    PasteResult paste = clip.Paste(&data, kClient, defaults);
    ASSERT_TRUE(paste.Ok);
    ASSERT_EQ(paste.Elements.size(), all.size());
    // The casts rely on the order of the chart that was built: indices 1 to 4 are texts, and 5 is
    // a group with a text and then a picture. The paste must keep that order for the pairs to
    // match.
    for (size_t i = 1; i < 5; ++i) {
        const auto &original = static_cast<const TChartText &>(*all[i]);
        const auto &pasted = static_cast<const TChartText &>(*paste.Elements[i]);
        EXPECT_EQ(pasted.Text, original.Text);
        EXPECT_EQ(pasted.Font.Name, original.Font.Name);
        EXPECT_EQ(pasted.Link.ImportFormat, original.Link.ImportFormat);
    }
    const auto &group = static_cast<const TChartGroup &>(*paste.Elements[5]);
    EXPECT_EQ(static_cast<const TChartText &>(*group.Members[0]).Text, NamesBeyondWin1252()[4]);
    EXPECT_EQ(static_cast<const TChartImage &>(*group.Members[1]).PictureFile,
              static_cast<const TChartImage &>(*static_cast<TChartGroup &>(*all[5]).Members[1])
                  .PictureFile);
    // The database file comes back beside the elements, not inside them. One link in the chart
    // gives one pending link with the same path.
    ASSERT_EQ(paste.PendingLinks.size(), 1u);
    EXPECT_EQ(paste.PendingLinks[0].Path, doc.DatabaseLinks()[0].Path);
    clip.FinishPasting(paste);
    EXPECT_TRUE(t.presenter.shown.empty());
}

TEST_F(ClipboardTest, NothingPastableOffersNoPaste)
{
    QMimeData html;
    html.setHtml(QStringLiteral("<b>x</b>"));
    html.setText(QString());
    QMimeData empty;
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QMimeData picture;
    picture.setImageData(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(CanPaste(nullptr));
    EXPECT_FALSE(CanPaste(&empty));
    // The second argument stands for an open text editor.
    EXPECT_TRUE(CanPaste(&text, true));
    EXPECT_FALSE(CanPaste(&picture, true)); // the open editor takes only text
    EXPECT_FALSE(clip.Paste(&empty, kClient, defaults).Ok);
    // Position 0 means that the refused paste added no undo state.
    EXPECT_EQ(doc.History().Current(), 0);
}

TEST_F(ClipboardTest, PastedTextWrapsAtTheDefaultWidthWhenNewTextWraps)
{
    defaults.Text.WordWrap = true;
    defaults.WrapWidth = 120;
    QMimeData data;
    data.setText(QStringLiteral("one two three four five six seven eight nine ten"));
    PasteResult paste = clip.Paste(&data, kClient, defaults);
    ASSERT_TRUE(paste.Ok);
    auto &text = static_cast<TChartText &>(*paste.Elements.front());
    // The text contains no line breaks, so more than one line can only come from wrapping at 120.
    EXPECT_GT(text.Lines.size(), 1);
    EXPECT_LE(text.TextWidth, 120);
}

// The offset brings the first pasted element to the middle of the view; whole pixels are halved
// towards zero before they turn back into logical units.
TEST(PasteOffsetTest, CentresTheFirstElementInTheView)
{
    struct Case
    {
        const char *name;
        float zoom;
        TPoint origin;
        QSize client;
        qint32 left, top, width, height;
        // In the first case half of 800 - 100 is 350, less the left of 10 gives 340. Scrolled at
        // 50 %, the box is 50 pixels wide: half of 750 is 375, doubled to 750 units, plus the
        // origin of 1000 and less 10 gives 1740. In the last case -201 halves to -100, not -101.
        TPoint expected;
    } cases[] = {
        {"100 %", 1.0f, {0, 0}, {800, 600}, 10, 20, 100, 40, {340, 260}},
        {"odd pixels", 1.0f, {0, 0}, {801, 601}, 10, 20, 100, 40, {340, 260}},
        {"50 % scrolled", 2.0f, {1000, 500}, {800, 600}, 10, 20, 100, 40, {1740, 1060}},
        {"wider than the view", 1.0f, {0, 0}, {100, 100}, 0, 0, 301, 41, {-100, 29}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TChartShape box(1);
        box.Left = c.left, box.Top = c.top, box.Width = c.width, box.Height = c.height;
        ViewTransform view;
        // The divisor is the number of logical units to a pixel, so 2 means 50 %.
        view.ZoomDivisor = c.zoom;
        view.ScrollOrigin = c.origin;
        const TPoint offset = PasteOffset(box, c.client, view);
        EXPECT_EQ(offset.x, c.expected.x);
        EXPECT_EQ(offset.y, c.expected.y);
    }
}

TEST_F(ClipboardTest, PastedCopyKeepsItsOwnJoinsAndUndoRemovesIt)
{
    TChartShape *box = AddBox(doc, 10, 10, 100, 40);
    // The line starts at the box and its other end is free, so there is exactly one join for the
    // copy to rebuild.
    TChartLine *line = AddLine(doc, {60, 50}, {60, 150}, box, nullptr, t.ctx);
    select({box, line});
    ASSERT_TRUE(clip.Copy(clipboard()));
    const qint32 nextBefore = doc.NextElementId;

    PasteResult paste = clip.Paste(clipboard(), kClient, defaults);
    ASSERT_TRUE(paste.Ok);
    ASSERT_EQ(paste.Elements.size(), 2u);
    auto *pastedLine = dynamic_cast<TChartLine *>(paste.Elements[1]);
    ASSERT_NE(pastedLine, nullptr);
    // The copied line must hold on to the copied box. A pointer to the original would tie the new
    // line to the old element.
    EXPECT_EQ(pastedLine->StartElement, paste.Elements[0]);
    EXPECT_EQ(paste.Details, QStringLiteral("multiple elements (2)"));
    // The first element sits in the middle of the window, the line moved with it.
    EXPECT_EQ(paste.Elements[0]->Left, (800 - 100) / 2);
    EXPECT_EQ(paste.Elements[0]->Top, (600 - 40) / 2);
    // The original line starts at x 60 and its box at 10. The same distance of 50 in the copy
    // shows that one offset was applied to both.
    EXPECT_EQ(pastedLine->StartPoint.x - paste.Elements[0]->Left, 50);
    EXPECT_EQ(line->StartElement, box); // the original is untouched
    clip.FinishPasting(paste);

    ASSERT_TRUE(doc.Undo(&t.selection));
    EXPECT_EQ(elementCount(), 2);
    // Undo also turns the id counter back, so the ids given to the copies are free again.
    EXPECT_EQ(doc.NextElementId, nextBefore);
}

TEST_F(ClipboardTest, CancelledPasteLeavesTheChartAsItWasWithoutRedo)
{
    const qint32 boxId = AddBox(doc, 10, 10, 100, 40)->Id;
    // Cancelling has to work both with stored undo states and with none kept at all.
    for (int levels : {50, 0}) {
        SCOPED_TRACE(levels);
        doc.History().SetUndoLevels(levels);
        // Undo makes the copy in the undo state live, so the box is found afresh each time.
        select({doc.Elements().front().get()});
        ASSERT_TRUE(clip.Copy(clipboard()));
        const qint32 nextBefore = doc.NextElementId;
        PasteResult paste = clip.Paste(clipboard(), kClient, defaults);
        ASSERT_TRUE(paste.Ok);
        // The pasted element is already part of the chart at this point, so cancelling really has
        // something to remove.
        EXPECT_EQ(elementCount(), 2);
        clip.CancelPasting(paste);
        ASSERT_EQ(elementCount(), 1);
        EXPECT_EQ(doc.Elements().front()->Id, boxId);
        EXPECT_EQ(doc.Elements().front()->Left, 10);
        // A cancelled paste must not be offered again, as it would be after an ordinary undo.
        EXPECT_FALSE(doc.History().RedoEnabled());
        // The removed elements no longer exist, so the result must not keep pointers to them.
        EXPECT_TRUE(paste.Elements.empty());
        // The counter is expected back only when undo states are kept; with no levels its value is
        // left open.
        if (levels != 0) {
            EXPECT_EQ(doc.NextElementId, nextBefore);
        }
    }
}

TEST_F(ClipboardTest, CutCopiesAndDeletesAndUndoBringsItBack)
{
    TChartShape *box = AddBox(doc, 10, 10, 100, 40);
    TChartText *text = AddText(doc, QStringLiteral("Anna"), 200, 30);
    TChartShape *other = AddBox(doc, 300, 10, 50, 50);
    // Ids are kept because undo puts other objects into the chart, after which the pointers to the
    // box and the text can't be used.
    const qint32 boxId = box->Id, textId = text->Id;
    select({box, text});

    ASSERT_TRUE(clip.Cut(clipboard()));
    EXPECT_TRUE(clipboard().mimeData()->hasFormat(PrivateClipboardFormat()));
    ASSERT_EQ(elementCount(), 1);
    EXPECT_EQ(doc.Elements().front().get(), other);
    EXPECT_TRUE(t.selection.isEmpty());
    // To the history a cut is a deletion, so Undo names it that way.
    EXPECT_EQ(doc.History().UndoWord(), QStringLiteral("delete"));
    EXPECT_EQ(doc.History().Live().Details, QStringLiteral("multiple elements (2)"));

    ASSERT_TRUE(doc.Undo(&t.selection));
    ASSERT_EQ(elementCount(), 3);
    // The two come back at places 0 and 1, ahead of the box that stayed, and not at the end.
    EXPECT_EQ(doc.Elements()[0]->Id, boxId);
    EXPECT_EQ(doc.Elements()[0]->Left, 10);
    EXPECT_EQ(doc.Elements()[1]->Id, textId);
    EXPECT_EQ(static_cast<TChartText &>(*doc.Elements()[1]).Text, QStringLiteral("Anna"));
}

// A stream from the clipboard may be anything: each broken one is refused with the message, the
// chart and its undo states stay as they were, and the text beside it is not taken instead.
TEST_F(ClipboardTest, BrokenChartStreamIsRefusedAndChangesNothing)
{
    TChartShape *box = AddBox(doc, 10, 10, 100, 40);
    select({box});
    QMimeData good;
    ASSERT_TRUE(clip.FillMimeData(good));
    // A stream that reads well is the base for the two shortened ones, so the cut is the only
    // thing wrong with them.
    const QByteArray valid = good.data(PrivateClipboardFormat());
    Bytes header;
    // The stream ends right after a count of two billion links. The reader has to notice that no
    // such data follows instead of trusting the number.
    header.str("##Kinsheet2_Data##").i32(430).i8(0).i32(2000000000);

    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\xff\xfe not a chart at all", 21)},
        {"cut in the middle", valid.left(valid.size() / 2)},
        {"cut by one byte", valid.left(valid.size() - 1)},
        {"absurd link count", header.data},
    };
    // With nothing selected beforehand, the check at the end of each case shows that the refused
    // paste selected nothing either.
    t.selection.DeselectAll();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.presenter.shown.clear();
        QMimeData data;
        data.setData(PrivateClipboardFormat(), c.bytes);
        // This text could be pasted by itself, so a reader that fell through to the next format
        // would add an element and fail the count.
        data.setText(QStringLiteral("fallback"));
        const qint32 next = doc.NextElementId;
        const PasteResult paste = clip.Paste(&data, kClient, defaults);
        EXPECT_FALSE(paste.Ok);
        EXPECT_TRUE(paste.Elements.empty());
        // Exactly one message, and the list was cleared at the start of the case, so it belongs to
        // this stream.
        ASSERT_EQ(t.presenter.shown.size(), 1u);
        EXPECT_EQ(t.presenter.shown[0].text, QStringLiteral("Stream read error"));
        EXPECT_EQ(elementCount(), 1);
        EXPECT_EQ(doc.History().Current(), 0);
        EXPECT_EQ(doc.NextElementId, next);
        EXPECT_TRUE(t.selection.isEmpty());
    }
}

TEST_F(ClipboardTest, DroppedPasteJoinsItsDatabaseLinksToTheChart)
{
    // The chart already uses this file once.
    doc.DatabaseLinks().push_back({QStringLiteral("/data/berg.fdb"), 1, true});
    ElementList list;
    auto linked = std::make_unique<TChartText>(1);
    linked->Text = QStringLiteral("Anna");
    // The first number is a place in the pending list, not in the chart's list. Here 1 is the
    // berg.fdb entry.
    linked->Link = TTreeLink(1, QStringLiteral("tblIR"), 7, QStringLiteral("<GivenName>"), false);
    auto stray = std::make_unique<TChartText>(2);
    stray->Text = QStringLiteral("Carl");
    // There are only two pending links, so 5 points at none of them.
    stray->Link = TTreeLink(5, QStringLiteral("tblIR"), 8, QStringLiteral("<GivenName>"), false);
    std::vector<TChartElement *> pasted {linked.get(), stray.get()};
    const std::vector<TDBLink> pending {{QStringLiteral("/data/hoff.fdb"), 3, false},
                                        {QStringLiteral("/data/berg.fdb"), 9, false}};

    MergePastedLinks(doc.DatabaseLinks(), pending, pasted);
    ASSERT_EQ(doc.DatabaseLinks().size(), 1u); // only the file a pasted text uses, shared
    // The index turns from 1 in the pending list to 0 in the chart's, because the paths match. The
    // count rises from 1 to 2 for the one text that joined; the pending entry's own count of 9 is
    // not added.
    EXPECT_EQ(linked->Link.DatabaseIndex, 0);
    EXPECT_EQ(doc.DatabaseLinks()[0].LinkCount, 2);
    // A text whose database can't be found loses its index and becomes locked, and the chart gains
    // no link for it.
    EXPECT_EQ(stray->Link.DatabaseIndex, -1);
    EXPECT_TRUE(stray->Link.Locked);
}

TEST(ClipboardTextTest, LineBreaksFollowEachSide)
{
    // CR LF counts as one break and gives one LF, and a lone CR gives one as well.
    EXPECT_EQ(ClipboardTextOf(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    // A lone LF gains its CR, while a pair that is already complete is not doubled.
    EXPECT_EQ(ElementTextOf(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));
}

} // namespace
