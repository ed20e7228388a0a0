// The printer checks of a page setup.
#include "printer_checks.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

namespace kinsheet {

namespace {

// Compares a page setup with what a printer can do and turns each mismatch into a line of text for
// a single question to the user. SetPrinterDependant drives it: it reads the device values, hands
// them with the printer's verdict on the paper to PrinterWarnings, and asks only when lines come
// back. PrinterWarnings works on plain values and touches neither the printer nor the user. The
// constants are slots in the message tables.
constexpr int MsgPrinterWarnings = 33;
constexpr int MsgPrinterError = 35;
constexpr int UiPageWidth = 30, UiPageHeight = 31, UiBelowMinimum = 32, UiAboveMaximum = 33;
constexpr int UiPaperRefused = 34, UiContinue = 35, UiPageSetup = 36, UiMarginBelow = 37;
constexpr int UiTop = 38, UiBottom = 39, UiLeft = 40, UiRight = 41, UiFooterOutside = 42;

QString paperLine(PaperFit fit, const QString &printerName, const MessageTables &t)
{
    switch (fit) {
    case PaperFit::Accepted:
        return {};
    case PaperFit::Refused:
        return FormatMessage(t.UiText(UiPaperRefused), {printerName});
    case PaperFit::WidthBelowMinimum:
        return t.UiText(UiPageWidth) + t.UiText(UiBelowMinimum);
    case PaperFit::WidthAboveMaximum:
        return t.UiText(UiPageWidth) + t.UiText(UiAboveMaximum);
    case PaperFit::HeightBelowMinimum:
        return t.UiText(UiPageHeight) + t.UiText(UiBelowMinimum);
    case PaperFit::HeightAboveMaximum:
        return t.UiText(UiPageHeight) + t.UiText(UiAboveMaximum);
    }
    return {};
}

} // namespace

QStringList PrinterWarnings(const ChartSettings &s, PaperFit fit, const QString &printerName,
                            const DeviceValues &d, LengthUnit unit, const MessageTables &t)
{
    QStringList lines;
    const QString paper = paperLine(fit, printerName, t);
    // An accepted paper gives an empty string, which must not become a blank line in the message.
    if (!paper.isEmpty())
        lines << paper;
    const QString unitWord
        = unit == LengthUnit::Inches ? QStringLiteral(" In") : QStringLiteral(" mm");
    const struct
    {
        int side;
        qint32 margin, nonPrinting;
    } sides[] = {{UiLeft, s.LeftMargin, d.NonPrintLeft},
                 {UiTop, s.TopMargin, d.NonPrintTop},
                 {UiRight, s.RightMargin, d.NonPrintRight},
                 {UiBottom, s.BottomMargin, d.NonPrintBottom}};
    for (const auto &side : sides) {
        // A margin equal to the non-printing width passes: with 42 tenths non-printing, 42 gives
        // no line and 41 does.
        if (side.margin < side.nonPrinting)
            lines << t.UiText(side.side) + t.UiText(UiMarginBelow)
                    + FormatLength(side.nonPrinting, unit) + unitWord + QStringLiteral(").");
    }
    // The footer's place matters only when something is printed there. The distance may run from
    // the non-printing width up to the bottom margin, both included: with 42 and 100, a distance
    // of 30 or 101 warns.
    if ((s.IncludeRevision || s.IncludePageNumbers)
        && (s.FooterDistance < d.NonPrintBottom || s.FooterDistance > s.BottomMargin))
        lines << FormatMessage(
            t.UiText(UiFooterOutside),
            {FormatLength(d.NonPrintBottom, unit, true), FormatLength(s.BottomMargin, unit, true)});
    return lines;
}

PrinterCheck SetPrinterDependant(const ChartSettings &settings, const PrinterQuery &printer,
                                 LengthUnit unit, MessagePresenter &presenter,
                                 const MessageTables &t, DeviceValues &values)
{
    // Has to come first, since the margin and footer checks need the non-printing widths it fills
    // in.
    if (!printer.deviceValues(settings, values)) {
        ShowMessageSlot(presenter, t, MsgPrinterError, {printer.printerName()},
                        {QStringLiteral("its settings could not be read.")}, BtnOk, MsgError);
        return PrinterCheck::Stop;
    }
    const QStringList lines
        = PrinterWarnings(settings, printer.acceptsPaper(OrientedPaper(settings)),
                          printer.printerName(), values, unit, t);
    if (lines.isEmpty())
        return PrinterCheck::Continue;
    const QString message
        = FormatMessage(t.MsgText(MsgPrinterWarnings), {lines.join(QStringLiteral("\r\n"))})
        + QStringLiteral("\r\n") + t.UiText(UiContinue);
    const int answer = presenter.ShowHelpMessageAction(
        message, t.MsgWhy(MsgPrinterWarnings), t.MsgDo(MsgPrinterWarnings), 0, BtnYes | BtnNo,
        MsgConfirm, t.UiText(UiPageSetup));
    if (answer == ResultYes)
        return PrinterCheck::Continue;
    // The action button carries the page setup text, so ResultAction asks for that dialog; No and
    // other answers stop.
    return answer == ResultAction ? PrinterCheck::OpenPageSetup : PrinterCheck::Stop;
}

} // namespace kinsheet
