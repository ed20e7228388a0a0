// Shared test helpers.
#include "test_support.h"

#include "document/chart_arc.h"
#include "document/chart_image.h"

#include <QPainter>
#include <QProcess>
#include <QtEndian>
#include <cstring>

namespace kinsheet::test {

// Builds the material for chart tests: raw streams put together byte by byte, and whole charts
// made of elements. The Bytes methods append to one buffer and return the object, so calls chain
// in stream order; HeaderBytes uses them for the part before the elements. The Add helpers hand
// each element to the document, which owns it from then on, and return a plain pointer for further
// changes. WriteChart and ReadChart take such charts through the stream format, and the last two
// functions turn charts and PDFs into pictures to compare.
Bytes &Bytes::i8(quint8 v)
{
    data.append(char(v));
    return *this;
}

Bytes &Bytes::i16(qint16 v)
{
    char d[2];
    // Little-endian whatever the machine, and appended with an explicit length because the value
    // may contain zero bytes.
    qToLittleEndian(v, d);
    data.append(d, 2);
    return *this;
}

Bytes &Bytes::i32(qint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    data.append(d, 4);
    return *this;
}

// Writes a 32-bit length, then the characters without a closing zero: "Rev:" becomes 4, 0, 0, 0
// and four letters. An empty string is just four zero bytes.
Bytes &Bytes::str(const char *latin1)
{
    const qint32 n = qint32(std::strlen(latin1));
    i32(n);
    data.append(latin1, n);
    return *this;
}

// Appends the bytes as they are, without the length that str puts in front.
Bytes &Bytes::raw(const QByteArray &b)
{
    data.append(b);
    return *this;
}

TChartShape *AddBox(ChartDocument &doc, qint32 left, qint32 top, qint32 width, qint32 height)
{
    auto box = std::make_unique<TChartShape>(doc.CreateId(0));
    box->Left = left;
    box->Top = top;
    box->Width = width;
    box->Height = height;
    return static_cast<TChartShape *>(doc.AddElement(std::move(box)));
}

TChartText *AddText(ChartDocument &doc, const QString &text, qint32 left, qint32 top)
{
    auto t = std::make_unique<TChartText>(doc.CreateId(0));
    t->Text = text;
    // Lines must agree with Text, which is split at CR LF only; a lone line feed stays inside its
    // line.
    t->Lines = text.split(QStringLiteral("\r\n"));
    t->Left = left;
    t->Top = top;
    // Fixed sizes keep the layout independent of the fonts installed.
    t->Width = 100;
    t->Height = 20;
    t->TextWidth = 98;
    t->ResetCorners();
    return static_cast<TChartText *>(doc.AddElement(std::move(t)));
}

TChartLine *AddLine(ChartDocument &doc, TPoint from, TPoint to, TChartElement *startAt,
                    TChartElement *endAt, const ElementContext &ctx)
{
    auto line = std::make_unique<TChartLine>(doc.CreateId(0));
    line->StartPoint = from;
    line->EndPoint = to;
    line->Changed(ctx);
    // The move leaves line empty, so the joins need the pointer that the document returns. A null
    // startAt or endAt leaves that end free.
    auto *raw = static_cast<TChartLine *>(doc.AddElement(std::move(line)));
    if (startAt)
        startAt->AddJoin(raw, true);
    if (endAt)
        endAt->AddJoin(raw, false);
    return raw;
}

QByteArray WriteChart(const ChartDocument &doc, TestEnv &t)
{
    QByteArray out;
    WriteChartStream(out, doc, nullptr, false, t.env);
    return out;
}

ChartReadResult ReadChart(const QByteArray &bytes, ChartDocument &doc, TestEnv &t)
{
    // Elements are read into a list of their own, and the document is replaced only on success.
    // After a failed read it keeps its old content, and the caller sees the status.
    ElementList read;
    qint32 next = 1;
    ChartReadResult r = ReadChartStream(bytes, read, false, next, t.env);
    if (r.Status == ReadOk)
        doc.Replace(std::move(read), r.Links, r.Settings);
    return r;
}

Bytes HeaderBytes(qint32 version, qint32 elementCount, qint32 dpi)
{
    Bytes b;
    b.str("##Kinsheet2_Data##").i32(version).i8(0).i32(0);
    // From version 300 on, the stream holds the resolution twice and names its paper; older ones
    // have no resolution and give the paper as a number. The fields have no markers, so one too
    // many or too few shifts everything after it. For older versions dpi is ignored.
    if (version >= 300)
        b.i32(dpi).i32(dpi);
    b.i32(254).i32(254).i32(254).i32(254).i32(178);
    b.str("Rev:").i8(1).i8(1).i32(2).i8(1).str("Page").i32(0);
    if (version >= 300)
        b.str("A4 210x297mm").i32(2101).i32(2969);
    else
        b.i32(9).i32(2100).i32(2970);
    b.i8(1).i8(0).str("").i32(20).i32(20).i32(-1).i32(-1).i32(-1).i32(-1);
    // The count comes last, so the caller appends the element bytes directly and may claim a
    // number that does not match them.
    b.i32(elementCount);
    return b;
}

// One element of every class, laid out on a 400 x 300 area.
void BuildEveryClass(ChartDocument &doc)
{
    TChartShape *box = AddBox(doc, 20, 20, 120, 60);
    // Colours keep red in the lowest byte: 0x00FFFF is red plus green, and 0xFF0000 further down
    // is blue.
    box->FillColour = box->Brush.BrushColour = 0x00FFFF; // yellow
    box->Pen = {PenSolid, 2, 0};
    TChartText *text = AddText(doc, QStringLiteral("Anna"), 30, 40);
    text->Font.setSize(12);
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    auto ellipse = std::make_unique<TChartShape>(doc.CreateId(0), TChartShape::Ellipse);
    ellipse->Left = 200, ellipse->Top = 20, ellipse->Width = 80, ellipse->Height = 60;
    ellipse->FillColour = 0xFF0000; // blue
    group->AddMember(std::move(ellipse));
    // Comes after the member is added, as the group's bounds are worked out from its members.
    group->RecalcBounds();
    doc.AddElement(std::move(group));
    auto image = std::make_unique<TChartImage>(doc.CreateId(0));
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image->setPictureImage(red);
    image->Left = 300, image->Top = 200, image->Width = 60, image->Height = 60;
    doc.AddElement(std::move(image));
    auto arc = std::make_unique<TChartArc>(doc.CreateId(0));
    // A circle of radius 50 around 70,200; the arc's ends are its rightmost and topmost points, a
    // quarter apart.
    arc->ArcBounds = {20, 150, 120, 250};
    arc->StartPoint = {120, 200};
    arc->EndPoint = {70, 150};
    arc->Pen = {PenSolid, 3, 0};
    arc->Changed(ElementContext());
    doc.AddElement(std::move(arc));
    // Starts at the middle of the box's bottom edge, 20 + 120 / 2 = 80 across and 20 + 60 = 80
    // down, and is joined to the box there; the other end is free.
    AddLine(doc, {80, 80}, {80, 280}, box, nullptr)->Pen = {PenDash, 2, 0x0000FF};
}

QStringList NamesBeyondWin1252()
{
    // Each name has at least one letter that Windows-1252 lacks. BuildChartBeyondWin1252 picks
    // them by index, so their order matters.
    return {QStringLiteral("\u0141ukasiewicz"), QStringLiteral("Grzegorz Brz\u0119czyszczykiewicz"),
            QStringLiteral("\u0395\u03bb\u03ad\u03bd\u03b7"),
            QStringLiteral("\u0418\u0432\u0430\u043d\u043e\u0432"),
            QStringLiteral("\u738b\u79c0\u82f1")};
}

void BuildChartBeyondWin1252(ChartDocument &doc)
{
    const QStringList names = NamesBeyondWin1252();
    doc.Settings.FooterText = names[2] + QLatin1Char(' ') + names[3];
    doc.DatabaseLinks().push_back(
        {QStringLiteral("/rodzina/") + names[1] + QStringLiteral(".fdb"), 1, true});
    TChartShape *box = AddBox(doc, 0, 0, 60, 20);
    for (int i = 0; i < 4; ++i)
        AddText(doc, names[i] + QStringLiteral("\r\nb. 1900"), 100, 40 * i);
    // Element 0 is the box, so 1 is the first text. The cast is unchecked: adding something before
    // the texts would make it wrong.
    auto *first = static_cast<TChartText *>(doc.Elements()[1].get());
    first->Font.Name = names[4] + QStringLiteral(" Song");
    first->Link = {0, QStringLiteral("tblIR"), 7, QStringLiteral("<Surname> ") + names[0], false};
    auto group = std::make_unique<TChartGroup>(doc.CreateId(0));
    // Built by hand because AddText would give the text to the document, while this one must
    // belong to the group.
    auto inner = std::make_unique<TChartText>(doc.CreateId(0));
    inner->Text = names[4];
    inner->Lines = {names[4]};
    inner->Left = 300, inner->Top = 0, inner->Width = 60, inner->Height = 20;
    inner->TextWidth = 58;
    inner->ResetCorners();
    auto image = std::make_unique<TChartImage>(doc.CreateId(0));
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    image->setPictureImage(picture);
    image->PictureFile = QStringLiteral("/zdj\u0119cia/") + names[0] + QStringLiteral(".jpg");
    image->Left = 300, image->Top = 40, image->Width = 2, image->Height = 2;
    group->AddMember(std::move(inner));
    group->AddMember(std::move(image));
    group->RecalcBounds();
    doc.AddElement(std::move(group));
    AddLine(doc, {30, 20}, {30, 200}, box, nullptr);
}

void DrawOnOutputPage(QPainter &painter, const ChartDocument &doc, OutputKind kind, QRect clip)
{
    RenderContext rc;
    rc.painter = &painter;
    rc.mapping = DeviceMapping::output(OutputTransform());
    rc.clip = clip;
    // Elements are drawn in document order, so later ones cover earlier ones.
    rc.kind = kind;
    for (const auto &e : doc.Elements())
        e->Draw(rc);
}

QImage RasterisePdf(const QString &pdfPath, const QString &workFolder)
{
    QProcess raster;
    // With -singlefile only the first page is converted, and the name is page.png without a
    // number. At 96 dpi an A4 page is about 794 pixels wide. Use a separate folder for each PDF,
    // as the name is always the same.
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdfPath, workFolder + QStringLiteral("/page")});
    // Also false when pdftoppm cannot be started; the caller then gets a null image, as it does
    // when no readable page.png exists.
    if (!raster.waitForFinished(60000))
        return {};
    return QImage(workFolder + QStringLiteral("/page.png"));
}

} // namespace kinsheet::test
