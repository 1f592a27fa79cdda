#include "VMemoInk.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <cmath>

#include "OneLineLayout.h"
#include "UTF8.h"

namespace {

constexpr qsizetype kMeasuredLimit = 4096;

} // namespace

TVInkReach TVMemoInk::Reach(const QFont& font, std::string_view utf8)
{
    UseFont(font);
    if (PrintableAscii(utf8))
        return FAscii;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const auto found = FMeasured.constFind(text);
    if (found != FMeasured.constEnd())
        return *found;
    if (FMeasured.size() >= kMeasuredLimit)
        FMeasured.clear();
    return *FMeasured.insert(text, Measure(text));
}

void TVMemoInk::UseFont(const QFont& font)
{
    if (FFont && *FFont == font)
        return;
    FFont = font;
    const QFontMetrics metrics(font);
    FAscent = metrics.ascent();
    FHeight = metrics.height();
    FMeasured.clear();
    QString ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += QLatin1Char(c);
    FAscii = Measure(ascii);
}

TVInkReach TVMemoInk::Measure(QString text) const
{
    // The canvas draws a text holding line or paragraph separators on one
    // line, where layout would break it.
    text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    QTextLayout layout(text, *FFont);
    const QTextLine line = LayOutOneLine(layout);
    QRectF ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    if (ink.isEmpty())
        return {};
    // Layout places the baseline at the line's ascent, which a fallback font
    // can raise; the canvas puts it at the font's ascent below the cell's top.
    const qreal shift = FAscent - line.ascent();
    const int top = int(std::floor(ink.top() + shift));
    const int bottom = int(std::ceil(ink.bottom() + shift));
    return {std::max(0, -top), std::max(0, bottom - FHeight)};
}
