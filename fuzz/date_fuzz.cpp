// libFuzzer target: any bytes read as a typed date, a GEDCOM value and a stored date image are
// handled without a crash, and whatever parses formats to at most 60 characters.
#include "gedcom/dates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace kinsheet;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    DateSettings settings;
    for (int pattern = 0; pattern < kParsablePatternCount; ++pattern) {
        settings.Format.Pattern = pattern;
        TGenDate date;
        if (ParseDate(date, text, settings, false)) {
            for (int shown = 0; shown < kDatePatternCount; ++shown) {
                settings.Format.Pattern = shown;
                if (FormatDateText(date, settings, true).size() > kMaxDateText + 1)
                    std::abort();
            }
            TGenDate back;
            if (!FromImage(ToImage(date), back))
                std::abort();
        }
    }
    TGenDate gedcom;
    ParseGedcomDate(gedcom, text, CalendarChange());
    DetectDatePattern(text);

    TGenDate stored;
    if (FromImage(bytes, stored)) {
        for (int shown = 0; shown < kDatePatternCount; ++shown) {
            settings.Format.Pattern = shown;
            FormatDate(stored, settings);
        }
        DateToParts(stored, CalendarChange());
        // Any non-zero flag byte reads as true, so compare records rather than bytes.
        TGenDate again;
        if (!FromImage(ToImage(stored), again) || !(again == stored))
            std::abort();
    }
    return 0;
}
