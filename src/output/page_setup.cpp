// Lengths in inches and millimetres, the checks of a page setup and the page size that follows.
#include "page_setup.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "base/rounding.h"

#include <QLocale>
#include <cmath>

namespace kinsheet {

namespace {

// Message slots of the page setup.
constexpr int MsgPositiveNumber = 12;
constexpr int MsgPageWidthLimit = 29;
constexpr int MsgPageHeightLimit = 30;
constexpr int MsgMarginsWidth = 31;
constexpr int MsgMarginsHeight = 32;

// Trims only after a decimal point, so 210.0 becomes "210" without its own zero being lost, and
// 12.5 stays as it is.
QString trimmedNumber(double value, int decimals)
{
    QString text = QLocale::c().toString(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

// A length of 254 in inches with suffix gives 1.00", 2100 in millimetres gives 210mm, and 12500
// gives 1.250m. Metres appear only with the suffix, so text without it stays in the unit that
// ParseLength expects.
QString FormatLength(qint32 tenthsMm, LengthUnit unit, bool withSuffix)
{
    if (unit == LengthUnit::Inches) {
        const QString text = QLocale::c().toString(tenthsMm / 254.0, 'f', 2);
        return withSuffix ? text + QLatin1Char('"') : text;
    }
    if (withSuffix && std::abs(qint64(tenthsMm)) >= 10000)
        return QLocale::c().toString(tenthsMm / 10000.0, 'f', 3) + QLatin1Char('m');
    const QString text = trimmedNumber(tenthsMm / 10.0, 1);
    return withSuffix ? text + QStringLiteral("mm") : text;
}

// Accepts a comma or a point as the decimal sign: "8,5" in inches becomes 8.5 * 254 = 2159. Zero
// is accepted, while empty text, a unit suffix or a negative number is refused. On failure
// tenthsMm keeps its old value.
bool ParseLength(const QString &text, LengthUnit unit, qint32 &tenthsMm)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double x = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(x) || x < 0)
        return false;
    const double tenths = unit == LengthUnit::Inches ? x * 254 : x * 10;
    // Far beyond any paper: refused rather than clamped, so that the field is highlighted.
    if (tenths > 1e9)
        return false;
    tenthsMm = RoundHalfAway(tenths);
    return true;
}

// Width and height are swapped for landscape, but the margins are not: they belong to the sides of
// the sheet as it is oriented.
PaperSize OrientedPaper(const ChartSettings &s)
{
    return s.Portrait ? PaperSize {s.PaperWidth, s.PaperHeight}
                      : PaperSize {s.PaperHeight, s.PaperWidth};
}

// The size of one grid page in logical units: paper 2100 wide with margins of 100 on both sides at
// 96 dpi gives 1900 / 254 * 96, rounded to 718. Margins larger than the paper give a negative
// size, which ValidatePageSetup refuses.
PageSize ComputePageSize(const ChartSettings &s, double dpiX, double dpiY)
{
    const PaperSize paper = OrientedPaper(s);
    return {RoundHalfAway((double(paper.Width) - s.LeftMargin - s.RightMargin) / 254.0 * dpiX),
            RoundHalfAway((double(paper.Height) - s.TopMargin - s.BottomMargin) / 254.0 * dpiY)};
}

PageSetupValidation ValidatePageSetup(const PageSetupFields &fields, const ChartSettings &base,
                                      const PaperList &papers, LengthUnit unit, double screenDpiX,
                                      double screenDpiY, MessagePresenter *presenter,
                                      const MessageTables &tables)
{
    // The checks work on a copy of base and stop at the first refusal. Settings may then hold some
    // of the new values, so they are to be used only when Valid is set.
    PageSetupValidation v;
    v.Settings = base;
    auto refuse = [&](PageField field, int slot, std::initializer_list<QString> args) {
        v.Field = field;
        // Without a presenter the refusal is silent and only Field tells which entry was at fault.
        if (presenter)
            ShowMessageSlot(*presenter, tables, slot, args, {}, BtnOk, MsgError);
        return v;
    };
    struct Length
    {
        const QString &text;
        qint32 &value;
        PageField field;
    };
    ChartSettings &s = v.Settings;
    // Each entry refers to a margin inside v.Settings, so parsing writes straight into the result.
    // The order here decides which bad margin is reported first.
    const Length margins[] = {{fields.LeftMargin, s.LeftMargin, PageField::LeftMargin},
                              {fields.TopMargin, s.TopMargin, PageField::TopMargin},
                              {fields.RightMargin, s.RightMargin, PageField::RightMargin},
                              {fields.BottomMargin, s.BottomMargin, PageField::BottomMargin}};
    for (const Length &m : margins) {
        if (!ParseLength(m.text, unit, m.value))
            return refuse(m.field, MsgPositiveNumber, {});
    }
    // The distance is read only when a footer is wanted; otherwise the text is ignored and the
    // value from base stays.
    if ((s.IncludeRevision || s.IncludePageNumbers)
        && !ParseLength(fields.FooterDistance, unit, s.FooterDistance))
        return refuse(PageField::FooterDistance, MsgPositiveNumber, {});

    // An index outside the list is treated as a custom size, so the typed width and height are
    // then required.
    const int index = base.PaperIndex >= 0 && base.PaperIndex < papers.size()
        ? base.PaperIndex
        : PaperList::CustomEntry;
    if (index == PaperList::CustomEntry) {
        qint32 width = 0, height = 0;
        if (!ParseLength(fields.PaperWidth, unit, width))
            return refuse(PageField::PaperWidth, MsgPositiveNumber, {});
        if (!ParseLength(fields.PaperHeight, unit, height))
            return refuse(PageField::PaperHeight, MsgPositiveNumber, {});
        const QString limit = FormatLength(PaperLimitShown, unit, true);
        // Tested before the swap below, so that the message and the field match the side the user
        // typed.
        if (width > MaxPaperSide)
            return refuse(PageField::PaperWidth, MsgPageWidthLimit, {limit});
        if (height > MaxPaperSide)
            return refuse(PageField::PaperHeight, MsgPageHeightLimit, {limit});
        // The dialog shows the custom size as oriented; the setup keeps it in portrait sense.
        if (!s.Portrait)
            std::swap(width, height);
        s.selectPaper(papers, PaperList::CustomEntry, width, height);
    } else {
        s.selectPaper(papers, index, 0, 0);
    }

    // A page with no printable width would make an endless grid, so margins that use up the
    // whole paper are refused as well as larger ones.
    const PaperSize paper = OrientedPaper(s);
    // Needs the paper chosen above. The size test catches margins that leave less than half a
    // unit: 1050 and 1049 on a paper of 2100 pass the first test, but 1 / 254 * 96 rounds to 0.
    const PageSize size = ComputePageSize(s, screenDpiX, screenDpiY);
    if (qint64(s.LeftMargin) + s.RightMargin >= paper.Width || size.Width < 1)
        return refuse(PageField::LeftMargin, MsgMarginsWidth, {});
    if (qint64(s.TopMargin) + s.BottomMargin >= paper.Height || size.Height < 1)
        return refuse(PageField::TopMargin, MsgMarginsHeight, {});
    v.Valid = true;
    v.Size = size;
    return v;
}

// Using the screen's resolution for the PDF makes the scale in ComputeOutputLayout 1 when it is
// given the same values, so one logical unit is one dot.
DeviceValues PdfDeviceValues(double screenDpiX, double screenDpiY)
{
    DeviceValues d;
    d.DpiX = screenDpiX;
    d.DpiY = screenDpiY;
    return d;
}

// There are 254 tenths of a millimetre to the inch, so 127 at 600 dpi gives 300 dots. Negative
// lengths stay negative.
qint32 TenthsToDots(qint64 tenthsMm, double dpi)
{
    return RoundHalfAway(double(tenthsMm) / 254.0 * dpi);
}

} // namespace kinsheet
