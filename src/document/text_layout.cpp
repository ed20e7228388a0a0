// Text layout: rotation arithmetic, line breaking, the font-measuring layouter, editor sizing and
// rotated text drawing.
#include "text_layout.h"

#include "base/rounding.h"
#include "chart_text.h"
#include "font_mapping.h"
#include "geometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kinsheet {

namespace {

bool fitsCoord(double v)
{
    return std::isfinite(v) && v >= double(std::numeric_limits<qint32>::min())
        && v <= double(std::numeric_limits<qint32>::max());
}

bool fitsCoord(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// The edit control breaks only at spaces; tabs and other white space are part of words.
bool isBlank(QChar c)
{
    return c == u' ';
}

QStringView withoutTrailingBlanks(QStringView line)
{
    qsizetype n = line.size();
    while (n > 0 && isBlank(line[n - 1]))
        --n;
    return line.first(n);
}

// Advances of text in one font. A table of the Latin-1 advances stands in for shaping when the
// font is known to be additive there (no kerning, no ligatures), which is what makes laying out
// a hundred thousand texts take milliseconds rather than seconds.
class Advances
{
public:
    using Table = std::array<qint16, 256>; // -1: measure by shaping

    explicit Advances(const QFontMetrics &metrics, const Table *table = nullptr)
        : m_metrics(metrics)
        , m_table(table)
    {
    }

    int operator()(QStringView s) const
    {
        if (m_table) {
            int sum = 0;
            for (QChar c : s) {
                const qint16 a = c.unicode() < 256 ? (*m_table)[c.unicode()] : qint16(-1);
                if (a < 0)
                    return m_metrics.horizontalAdvance(s.toString());
                sum += a;
            }
            return sum;
        }
        return m_metrics.horizontalAdvance(s.toString());
    }

    // The table for a font, or nothing when a shaped sample disagrees with the sum of its
    // characters.
    static std::optional<Table> tableFor(const QFontMetrics &metrics)
    {
        Table table;
        QString sample = QStringLiteral("fi fl ff ffi ffl ft Th st ct AV To Wa LT yy ");
        for (int c = 0; c < 256; ++c) {
            const QChar ch(c);
            // Controls, tabs and the soft hyphen take no fixed room.
            if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD) {
                table[c] = -1;
                continue;
            }
            const int a = metrics.horizontalAdvance(ch);
            if (a < 0 || a > std::numeric_limits<qint16>::max())
                return std::nullopt;
            table[c] = qint16(a);
            sample += ch;
        }
        qint64 sum = 0;
        for (QChar c : std::as_const(sample))
            sum += table[c.unicode()];
        if (sum != metrics.horizontalAdvance(sample))
            return std::nullopt;
        return table;
    }

private:
    const QFontMetrics &m_metrics;
    const Table *m_table;
};

// Measures the candidate lines of one text. Whether a long candidate fits is decided on ever
// longer starts of it, so that a word of a hundred thousand characters costs each line about
// what the line holds rather than the whole word.
class Fitter
{
public:
    Fitter(const Advances &advance, int width)
        : m_advance(advance)
        , m_width(width)
    {
    }

    bool fits(QStringView segment) const
    {
        segment = withoutTrailingBlanks(segment);
        if (segment.isEmpty())
            return true;
        if (m_width <= 0)
            return false;
        for (qsizetype probe = FirstProbe; probe < segment.size(); probe *= 2) {
            if (m_advance(segment.first(probe)) > m_width)
                return false;
        }
        return m_advance(segment) <= m_width;
    }

    // The longest start of word (at least one character) that fits, never splitting a
    // surrogate pair or a character from the marks that follow it. The word as a whole does not
    // fit.
    qsizetype fittingPrefix(QStringView word) const
    {
        qsizetype lo = 1, hi = std::min<qsizetype>(word.size() - 1, 64);
        while (hi < word.size() - 1 && m_advance(word.first(hi)) <= m_width) {
            lo = hi;
            hi = std::min<qsizetype>(word.size() - 1, hi * 2);
        }
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (m_advance(word.first(mid)) <= m_width)
                lo = mid;
            else
                hi = mid - 1;
        }
        qsizetype cut = lo;
        while (cut > 1 && cut < word.size() && (word[cut].isLowSurrogate() || word[cut].isMark()))
            --cut;
        if (cut == 1 && word.size() > 1 && (word[1].isLowSurrogate() || word[1].isMark())) {
            // A single cluster wider than the line stands alone.
            cut = 2;
            while (cut < word.size() && word[cut].isMark())
                ++cut;
        }
        return cut;
    }

private:
    static constexpr qsizetype FirstProbe = 64;

    const Advances &m_advance;
    int m_width;
};

void breakParagraph(QStringView para, const Fitter &fitter, QStringList &lines)
{
    const qsizetype n = para.size();
    if (n == 0) {
        lines.append(QString());
        return;
    }
    // Lines that start inside a long word share its end, which is found only once.
    qsizetype knownWordEnd = 0;
    auto wordEndFrom = [&](qsizetype start) {
        if (start < knownWordEnd)
            return knownWordEnd;
        qsizetype end = start;
        while (end < n && !isBlank(para[end]))
            ++end;
        knownWordEnd = end;
        return end;
    };
    auto blanksEndFrom = [&](qsizetype start) {
        while (start < n && isBlank(para[start]))
            ++start;
        return start;
    };

    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype lineStart = pos;
        qsizetype fitEnd = lineStart; // end of the last word that fits on this line
        for (;;) {
            const qsizetype wordStart = blanksEndFrom(fitEnd);
            if (wordStart == n) {
                fitEnd = n;
                break;
            }
            const qsizetype wordEnd = wordEndFrom(wordStart);
            if (!fitter.fits(para.sliced(lineStart, wordEnd - lineStart)))
                break;
            fitEnd = wordEnd;
        }
        qsizetype lineEnd;
        if (fitEnd > lineStart) {
            lineEnd = blanksEndFrom(fitEnd);
        } else if (isBlank(para[lineStart])) {
            // Indentation that leaves no room for the first word is a line of its own.
            lineEnd = blanksEndFrom(lineStart);
        } else {
            const QStringView word = para.sliced(lineStart, wordEndFrom(lineStart) - lineStart);
            lineEnd = lineStart + fitter.fittingPrefix(word);
        }
        lines.append(para.sliced(lineStart, lineEnd - lineStart).toString());
        pos = lineEnd;
    }
}

QStringList breakLines(const QString &text, const Advances &advance, int width, bool wrap)
{
    QStringList lines;
    const Fitter fitter(advance, width);
    const QStringView all(text);
    qsizetype start = 0;
    for (;;) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView para = all.sliced(start, end - start);
        if (wrap)
            breakParagraph(para, fitter, lines);
        else
            lines.append(para.toString());
        if (end == all.size())
            break;
        start = end + (all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

int lineWidth(QStringView line, const Advances &advance)
{
    const QStringView drawn = withoutTrailingBlanks(line);
    return drawn.isEmpty() ? 0 : advance(drawn);
}

} // namespace

std::optional<TPoint> TryRotatePoint(TPoint pivot, TPoint point, double angle)
{
    if (angle == 0)
        return point;
    const double dx = double(point.x) - pivot.x, dy = double(point.y) - pivot.y;
    const double c = std::cos(angle), s = std::sin(angle);
    const double x = std::round(c * dx - s * dy + pivot.x);
    const double y = std::round(s * dx + c * dy + pivot.y);
    if (!fitsCoord(x) || !fitsCoord(y))
        return std::nullopt;
    return TPoint {qint32(x), qint32(y)};
}

TPoint RotatePoint(TPoint pivot, TPoint point, double angle)
{
    if (angle == 0)
        return point;
    const double dx = double(point.x) - pivot.x, dy = double(point.y) - pivot.y;
    const double c = std::cos(angle), s = std::sin(angle);
    return {RoundHalfAway(c * dx - s * dy + pivot.x), RoundHalfAway(s * dx + c * dy + pivot.y)};
}

QStringList BreakLines(const QString &text, const QFontMetrics &metrics, int width, bool wrap)
{
    return breakLines(text, Advances(metrics), width, wrap);
}

int LineWidth(QStringView line, const QFontMetrics &metrics)
{
    return lineWidth(line, Advances(metrics));
}

// --- FontTextLayouter ---

FontTextLayouter::FontTextLayouter(const QPaintDevice &device)
    : m_device(device)
{
}

FontTextLayouter::FontTextLayouter()
    : FontTextLayouter(MeasuringDevice())
{
}

FontTextLayouter::~FontTextLayouter() = default;

const FontTextLayouter::Measure &FontTextLayouter::measure(const FontRecord &font)
{
    if (m_last && m_lastKey->matches(font))
        return *m_last;
    FontKey key(font);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        // Charts use few fonts; a runaway number (font sizes scaled again and again) must not
        // make the cache grow without bound.
        if (m_cache.size() >= 256) {
            m_cache.clear();
            m_last = nullptr;
            m_lastKey = nullptr;
        }
        const QFontMetrics metrics(ToQFont(font), &m_device);
        const auto table = Advances::tableFor(metrics);
        auto entry = std::make_unique<Measure>(Measure {metrics, metrics.lineSpacing(),
                                                        metrics.descent(), table.has_value(),
                                                        table.value_or(Advances::Table {})});
        it = m_cache.emplace(std::move(key), std::move(entry)).first;
    }
    m_lastKey = &it->first;
    m_last = it->second.get();
    return *m_last;
}

qint32 FontTextLayouter::LineHeight(const FontRecord &font)
{
    return measure(font).lineSpacing;
}

void FontTextLayouter::Layout(TChartText &t)
{
    const Measure &m = measure(t.Font);
    const Advances advance(m.metrics, m.additive ? &m.advances : nullptr);

    // The wrapped height of the text would only size the editor that breaks the lines, and an
    // edit control's line breaks do not depend on its height, so it is not measured.
    //
    // The editor is given TextWidth + 5 + round(maximum character width / 5) (/ 2.5 for italic
    // fonts): that allowance is taken back by its border, its inner margins and the overhang of
    // a slanted last glyph, leaving the lines TextWidth of room. Breaking at TextWidth directly
    // also makes a second layout reproduce the first: the new TextWidth is the widest line, so
    // every line still fits and none can take another word.
    t.Lines = breakLines(t.Text, advance, t.TextWidth, t.WordWrap);

    qint32 widest = 0;
    for (const QString &line : std::as_const(t.Lines))
        widest = std::max(widest, qint32(lineWidth(line, advance)));
    t.TextWidth = widest;
    const qint64 textHeight64 = qint64(t.Lines.size()) * m.lineSpacing + m.descent;
    const qint32 textHeight = ClampCoord(textHeight64);

    const int rotation = ((t.Rotation % 3600) + 3600) % 3600;
    if (rotation == 0) {
        t.Width = SaturatingAdd(t.TextWidth, 2);
        t.Height = textHeight;
        t.TextOffset = {0, 0};
        t.ResetCorners();
        return;
    }

    // Slots 0..3 are the corners top-left, top-right, bottom-left, bottom-right of the box; for a
    // turned rectangle they hold its top, right, left and bottom vertex.
    struct Quarter
    {
        int pivot, atBottomLeft, atTopRight, atBottomRight;
        bool shiftX, shiftY;
    };
    static constexpr Quarter quarters[4] = {
        {2, 3, 0, 1, false, true},
        {3, 1, 2, 0, true, true},
        {1, 0, 3, 2, true, true},
        {0, 2, 1, 3, true, false},
    };
    const Quarter &q = quarters[rotation / 900];
    const double angle = RotationAngle(qint16(rotation));
    const TPoint origin {0, 0};
    const auto bottomLeft = TryRotatePoint(origin, {0, textHeight}, angle);
    const auto topRight = TryRotatePoint(origin, {t.TextWidth, 0}, angle);
    const auto bottomRight = TryRotatePoint(origin, {t.TextWidth, textHeight}, angle);
    if (!bottomLeft || !topRight || !bottomRight)
        return;
    TPoint slots[4];
    slots[q.pivot] = origin;
    slots[q.atBottomLeft] = *bottomLeft;
    slots[q.atTopRight] = *topRight;
    slots[q.atBottomRight] = *bottomRight;
    const qint64 dx = q.shiftX ? -qint64(slots[2].x) : 0;
    const qint64 dy = q.shiftY ? -qint64(slots[0].y) : 0;
    TPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        const qint64 x = slots[i].x + dx, y = slots[i].y + dy;
        if (!fitsCoord(x) || !fitsCoord(y))
            return;
        corners[i] = {qint32(x), qint32(y)};
    }
    const qint64 height = qint64(corners[3].y) - corners[0].y;
    const qint64 width = qint64(corners[1].x) - corners[2].x;
    if (!fitsCoord(height) || !fitsCoord(width))
        return;
    std::copy(std::begin(corners), std::end(corners), t.Corners);
    t.Height = qint32(height);
    t.Width = qint32(width);
    t.TextOffset = corners[q.pivot];
}

// --- the in-place editor ---

EditorDimensions CalcDimensions(const QString &text, const QFont &font, bool wrap, int width,
                                const QPaintDevice &device)
{
    const QFontMetrics metrics(font, &device);
    const int w = metrics.horizontalAdvance(u'W');
    const QStringList lines = BreakLines(text, metrics, width, wrap);
    EditorDimensions d {width, 0};
    if (!wrap) {
        // Typed spaces are shown, so they count here: the caret must stay inside the editor.
        int widest = 10 * w;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        d.width = widest + w;
    }
    // The breaker already gives an empty or all-blank text one line, and a text ending in a
    // line break the empty line the caret moves to.
    d.height = ClampCoord(qint64(lines.size()) * metrics.lineSpacing() + 4);
    return d;
}

void DrawRotatedText(QPainter &p, const QString &text, qint16 escapement, QPoint at)
{
    const int ascent = p.fontMetrics().ascent();
    if (escapement == 0) {
        p.drawText(QPoint(at.x(), at.y() + ascent), text);
        return;
    }
    p.save();
    p.translate(at);
    p.rotate(-escapement / 10.0);
    p.drawText(QPoint(0, ascent), text);
    p.restore();
}

} // namespace kinsheet
