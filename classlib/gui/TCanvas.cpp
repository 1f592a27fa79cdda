#include "TCanvas.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "OneLineLayout.h"
#include "TBitmap.h"

namespace {

QPen ToQPen(const TPen& pen)
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.Color));
    result.setWidth(std::max(pen.Width, 1) == 1 ? 0 : pen.Width); // 0: one pixel, cosmetic
    result.setStyle(pen.Style == psDash ? Qt::DashLine : pen.Style == psDot ? Qt::DotLine : Qt::SolidLine);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

QBrush ToQBrush(const TBrush& brush)
{
    return brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color));
}

// Coordinates beyond any widget are brought in to this distance, where they
// still lie outside everything drawn on: a rectangle then covers the same
// pixels, and Qt's rectangle arithmetic on it cannot overflow.
constexpr std::int64_t kFarAway = 1 << 29;

int NearerThanFarAway(std::int64_t coordinate)
{
    return int(std::clamp(coordinate, -kFarAway, kFarAway));
}

// The rectangle from (left, top) to just before (right, bottom).
QRect Span(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const int x = NearerThanFarAway(left);
    const int y = NearerThanFarAway(top);
    return QRect(x, y, NearerThanFarAway(right) - x, NearerThanFarAway(bottom) - y);
}

// Beyond this many shaped texts the cache starts afresh, which bounds its
// memory; a screenful of text needs far fewer.
constexpr qsizetype kShapedTextLimit = 4096;
// Characters below the Hebrew block are all written left to right.
constexpr char16_t kFirstRightToLeft = 0x0590;

// Text that QPainter::drawText draws otherwise than a text layout of one
// line: the layout would break it into several lines, or show a hyphen for a
// soft hyphen at its end.
bool LaidOutOtherwise(const QString& text)
{
    return text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator)
        || text.contains(QChar::SoftHyphen);
}

} // namespace

TCanvas::TCanvas()
{
    QObject::connect(&FFont, &TFont::Changed, [this] { FFontChanged = true; });
}

TCanvas::TCanvas(QImage* image) : TCanvas()
{
    FImage = image;
}

TCanvas::~TCanvas()
{
    Flush();
}

void TCanvas::Attach(QPainter* painter, const QRegion& shown)
{
    FPainter = painter;
    FShown = shown;
    FPainter->setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::Detach()
{
    FPainter = nullptr;
    FShown = {};
}

TRect TCanvas::ClipRect() const
{
    if (FImage)
        return Rect(0, 0, FImage->width(), FImage->height());
    const QRect bounds = FShown.boundingRect();
    return bounds.isEmpty() ? TRect{} : Rect(bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1);
}

bool TCanvas::Shows(const TRect& rect) const
{
    return Shown(Span(rect.Left, rect.Top, rect.Right, rect.Bottom));
}

bool TCanvas::Shown(const QRect& area) const
{
    if (area.isEmpty())
        return false;
    if (FImage)
        return area.intersects(FImage->rect());
    return FShown.intersects(area);
}

bool TCanvas::Drawing() const
{
    return FPainter != nullptr || (FImage && !FImage->isNull());
}

void TCanvas::Flush()
{
    FOwnPainter.reset();
    if (FImage)
        FPainter = nullptr;
}

QPainter* TCanvas::Painter()
{
    if (FPainter)
        return FPainter;
    if (!FImage || FImage->isNull())
        return nullptr;
    FOwnPainter = std::make_unique<QPainter>(FImage);
    FPainter = FOwnPainter.get();
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    return FPainter;
}

const QFont& TCanvas::CurrentQFont() const
{
    if (FFontChanged) {
        FFontChanged = false;
        QFont font = FFont.ToQFont();
        if (!FQFont || font != *FQFont) {
            FQFont = std::move(font);
            FMetrics.reset();
            FShaped.clear();
        }
    }
    return *FQFont;
}

const QFontMetrics& TCanvas::Metrics() const
{
    const QFont& font = CurrentQFont();
    if (!FMetrics)
        FMetrics.emplace(font);
    return *FMetrics;
}

TCanvas::TShapedText& TCanvas::Shaped(const QString& text) const
{
    TShapedText& shaped = Entry(text);
    if (shaped.Width < 0)
        shaped.Width = Metrics().horizontalAdvance(text);
    return shaped;
}

TCanvas::TShapedText& TCanvas::Entry(const QString& text) const
{
    CurrentQFont();
    auto found = FShaped.find(text);
    if (found != FShaped.end())
        return *found;
    if (FShaped.size() >= kShapedTextLimit)
        FShaped.clear();
    TShapedText shaped;
    // A text that can only run left to right is drawn by drawText exactly as
    // by its laid-out glyphs. One that may hold right-to-left runs, or a
    // soft hyphen (which a laid-out line ending in it shows), is always drawn
    // from its layout, whose direction is taken from the text.
    const auto drawnAlike = [](QChar c) { return c.unicode() < kFirstRightToLeft && c != QChar::SoftHyphen; };
    shaped.DrawnAlike = std::all_of(text.begin(), text.end(), drawnAlike);
    return *FShaped.insert(text, shaped);
}

void TCanvas::LayOut(const QString& text, TShapedText& shaped) const
{
    QTextLayout layout(text, CurrentQFont());
    const QTextLine line = LayOutOneLine(layout);
    shaped.Glyphs = layout.glyphRuns();
    shaped.Ascent = line.ascent();
    shaped.Laid = true;
}

void TCanvas::FillRect(const TRect& rect)
{
    if (QPainter* painter = Painter())
        painter->fillRect(Span(rect.Left, rect.Top, rect.Right, rect.Bottom), ToQColor(Brush.Color));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter* painter = Painter();
    if (!painter || x2 <= x1 || y2 <= y1)
        return;
    painter->setPen(ToQPen(Pen));
    painter->setBrush(ToQBrush(Brush));
    // An aliased one-pixel outline of QRect(x, y, w, h) covers columns x to
    // x + w, so the shape ends just before (x2, y2).
    painter->drawRect(Span(x1, y1, std::int64_t(x2) - 1, std::int64_t(y2) - 1));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry)
{
    QPainter* painter = Painter();
    if (!painter || x2 <= x1 || y2 <= y1)
        return;
    painter->setPen(ToQPen(Pen));
    painter->setBrush(ToQBrush(Brush));
    painter->drawRoundedRect(Span(x1, y1, std::int64_t(x2) - 1, std::int64_t(y2) - 1), std::max(rx, 0) / 2.0,
        std::max(ry, 0) / 2.0, Qt::AbsoluteSize);
}

void TCanvas::Line(int x1, int y1, int x2, int y2)
{
    if (QPainter* painter = Painter()) {
        painter->setPen(ToQPen(Pen));
        painter->drawLine(x1, y1, x2, y2);
    }
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    QPainter* painter = Painter();
    if (!painter || text.isEmpty())
        return;
    const QFontMetrics& metrics = Metrics();
    const qreal baseline = qreal(y) + metrics.ascent();
    const auto drawText = [&] {
        painter->setPen(ToQColor(FFont.Color()));
        painter->setFont(CurrentQFont());
        painter->drawText(QPointF(x, baseline), text);
    };
    TShapedText* shaped = LaidOutOtherwise(text) ? nullptr : &Entry(text);
    // Laying a text out and keeping its glyphs costs about twice what
    // drawText costs, and pays only when the text is drawn again: a page
    // scrolled into view is mostly words not seen before. Such a text,
    // starting within what is shown and with no cell to fill, is not even
    // measured, since drawText shapes it anyway.
    const bool firstSight = shaped && shaped->DrawnAlike && !shaped->DrawnOnce;
    if (firstSight && Brush.Style == bsClear
        && Shown(Span(x, y, std::int64_t(x) + 1, std::int64_t(y) + metrics.height()))) {
        shaped->DrawnOnce = true;
        drawText();
        return;
    }
    if (shaped && shaped->Width < 0)
        shaped->Width = metrics.horizontalAdvance(text);
    const int width = shaped ? shaped->Width : metrics.horizontalAdvance(text);
    const QRect cell = Span(x, y, std::int64_t(x) + width, std::int64_t(y) + metrics.height());
    // Text wholly outside what is shown is left out: it would not show, and
    // Qt places glyphs far beyond in fixed-point arithmetic that wraps round.
    if (!Shown(cell))
        return;
    if (Brush.Style != bsClear)
        painter->fillRect(cell, ToQColor(Brush.Color));
    if (!shaped || firstSight) {
        if (shaped)
            shaped->DrawnOnce = true;
        drawText();
        return;
    }
    if (!shaped->Laid)
        LayOut(text, *shaped);
    // The glyphs land where drawText would put them: baseline at y + ascent.
    painter->setPen(ToQColor(FFont.Color()));
    const QPointF origin(x, baseline - shaped->Ascent);
    for (const QGlyphRun& run : std::as_const(shaped->Glyphs))
        painter->drawGlyphRun(origin, run);
}

int TCanvas::TextWidth(const QString& text) const
{
    return Shaped(text).Width;
}

int TCanvas::TextHeight(const QString&) const
{
    // The cell height of the font, the same for every text, as the controls
    // lay out lines of equal height.
    return Metrics().height();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    QPainter* painter = Painter();
    if (!painter || !source.FImage || &source == this)
        return;
    source.Flush();
    // Pixel for pixel: an alpha channel in the source does not blend.
    const QPainter::CompositionMode mode = painter->compositionMode();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(Span(dest.Left, dest.Top, dest.Right, dest.Bottom), *source.FImage,
        QRect(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height()));
    painter->setCompositionMode(mode);
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    if (QPainter* painter = Painter())
        painter->drawImage(QPoint(x, y), bitmap.Image());
}

TGraphicsColor TCanvas::Pixel(int x, int y)
{
    if (!FImage || !FImage->valid(x, y))
        return clNone;
    Flush();
    const QRgb rgb = FImage->pixel(x, y);
    return TGraphicsColor(std::int32_t(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16));
}
