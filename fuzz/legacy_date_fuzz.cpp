// libFuzzer target: any bytes read as a Legacy date string decode in every display pattern, with
// the usual modifier words and with words taken from the input, and the quoted-name mapping and
// the replace-text rules take the same text, all without a crash or a runaway result.
#include "familydata/template_text.h"
#include "settings/options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace kinsheet;

// A decoded date is at most the words around two dates of at most 60 characters each, or the
// input's own text; anything much longer means a loop has run away.
void checkLength(const QString &decoded, const QString &input)
{
    if (decoded.size() > 4 * input.size() + 400)
        std::abort();
}

void decodeInEveryPattern(const QString &text, const QStringList &words)
{
    DateSettings settings;
    for (int pattern = 0; pattern < kDatePatternCount; ++pattern) {
        settings.Format.Pattern = pattern;
        settings.Format.LeadingZeros = pattern % 2 == 0;
        checkLength(DecodeLegacyDate(text, words, settings), text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    decodeInEveryPattern(text, DefaultDateModifierWords());
    // Words typed by the user can be anything, including empty or fewer than 38.
    decodeInEveryPattern(text, text.split(QLatin1Char('\n')).mid(0, DateModifierCount));

    const QString column = MapQuotedField(text);
    if (!text.startsWith(QLatin1Char('\'')) && column != text)
        std::abort();
    FieldDisplayName(text);
    FieldDisplayName(column);
    if (!text.startsWith(QLatin1String("ID")) && FieldDisplayName(text) != text)
        std::abort();

    // Put-texts that hold their find-texts, an empty find-text, and a rule made of the input.
    const std::vector<ReplacementRule> rules = {
        {QStringLiteral("a"), QStringLiteral("aA"), false},
        {QStringLiteral("Abt"), QStringLiteral("about"), true},
        {QString(), QStringLiteral("x"), false},
        {text.left(2), text.mid(2, 3), (size & 1) != 0},
        {QStringLiteral("\r\n"), QString(), false},
    };
    const QString replaced = ApplyReplacements(text, rules);
    if (replaced.size() > 4 * text.size() + 400)
        std::abort();
    return 0;
}
