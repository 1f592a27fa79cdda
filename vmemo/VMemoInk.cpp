#include "VMemoInk.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <cmath>

#include "OneLineLayout.h"
#include "UTF8.h"

namespace {

constexpr qsizetype kMeasuredLimit = 4096;

// Whether each character of the text is drawn as it is drawn alone: no
// marks, joiners, controls or characters beyond the first plane, which
// combine with their neighbours, and only scripts whose letters keep one
// shape whatever stands beside them.
bool DrawnCharacterByCharacter(const QString& text)
{
    for (const QChar c : text) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        default:
            break;
        }
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

TVInkReach TVMemoInk::Reach(const QFont& font, std::string_view utf8)
{
    UseFont(font);
    return Measured(utf8).Reach;
}

TVInk TVMemoInk::Ink(const QFont& font, std::string_view utf8)
{
    UseFont(font);
    return Measured(utf8);
}

const TVInk& TVMemoInk::Measured(std::string_view utf8)
{
    if (PrintableAscii(utf8))
        return FAscii;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    const auto found = FMeasured.constFind(text);
    if (found != FMeasured.constEnd())
        return *found;
    TVInk measure;
    if (text.size() == 1 || !DrawnCharacterByCharacter(text)) {
        measure = Measure(text);
    } else {
        // A word typed into grows by a character a key; its characters are
        // measured once each rather than the whole word at every key.
        for (const QChar c : text)
            measure.Include(Measured(QString(c)));
    }
    if (FMeasured.size() >= kMeasuredLimit)
        FMeasured.clear();
    return *FMeasured.insert(text, measure);
}

const TVInk& TVMemoInk::Measured(const QString& character)
{
    const auto found = FMeasured.constFind(character);
    if (found != FMeasured.constEnd())
        return *found;
    return *FMeasured.insert(character, Measure(character));
}

void TVMemoInk::UseFont(const QFont& font)
{
    if (FFont && *FFont == font)
        return;
    FFont = font;
    const QFontMetrics metrics(font);
    FAscent = metrics.ascent();
    FHeight = metrics.height();
    // The memo's cells are as wide as "W".
    FCellWidth = metrics.horizontalAdvance(QStringLiteral("W"));
    FMeasured.clear();
    QString ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += QLatin1Char(c);
    FAscii = Measure(ascii);
}

TVInk TVMemoInk::Measure(QString text) const
{
    // The canvas draws a text holding line or paragraph separators on one
    // line, where layout would break it.
    text.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    QTextLayout layout(text, *FFont);
    const QTextLine line = LayOutOneLine(layout);
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Each character one glyph, in its own cell.
    bool onCells = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
    qsizetype glyphCount = 0;
    for (const QGlyphRun& run : runs)
        glyphCount += run.glyphIndexes().size();
    // Every glyph, the last one too, advances by one cell.
    onCells = onCells && glyphCount == text.size() && line.naturalTextWidth() == qreal(text.size()) * FCellWidth;
    qsizetype index = 0;
    QRectF ink;
    TVInkSpill spill;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i, ++index) {
            const QRectF glyph = font.boundingRect(glyphs[i]).translated(positions[i]);
            ink |= glyph;
            const qreal cellLeft = qreal(index) * FCellWidth - 1;
            onCells = onCells && positions[i].x() == qreal(index) * FCellWidth;
            if (onCells && !glyph.isEmpty())
                spill.Include({int(std::ceil(cellLeft - glyph.left())), int(std::ceil(glyph.right() - cellLeft - FCellWidth))});
        }
    }
    TVInk measure;
    if (onCells)
        measure.Spill = TVInkSpill{spill.Left + 1, spill.Right + 1};
    else
        measure.Spill.reset();
    if (ink.isEmpty())
        return measure;
    // Layout places the baseline at the line's ascent, which a fallback font
    // can raise; the canvas puts it at the font's ascent below the cell's top.
    const qreal shift = FAscent - line.ascent();
    const int top = int(std::floor(ink.top() + shift));
    const int bottom = int(std::ceil(ink.bottom() + shift));
    measure.Reach = {std::max(0, -top), std::max(0, bottom - FHeight)};
    return measure;
}
