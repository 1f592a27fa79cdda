#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRegion>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "ClassLibTypes.h"
#include "TFont.h"
#include "TGraphicsColor.h"

class QImage;
class QPainter;
class TBitmap;

struct TBrush {
    TGraphicsColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TPen {
    TGraphicsColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

// Drawing surface of a control or a bitmap, with the pixel rules of the
// controls' drawing code: rectangles exclude their right and bottom edges,
// nothing is antialiased but text, and text is drawn from its top-left corner
// over a cell filled with the brush.
//
// A control's canvas draws only while the control paints; a bitmap's canvas
// draws at any time.
class TCanvas {
public:
    TCanvas();
    explicit TCanvas(QImage* image);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBrush Brush;
    TPen Pen;
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }

    void FillRect(const TRect& rect);
    void FillRect(int x1, int y1, int x2, int y2) { FillRect(Rect(x1, y1, x2, y2)); }
    void Rectangle(int x1, int y1, int x2, int y2);
    // Corner ellipses of rx by ry pixels (full width and height).
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry);
    void Line(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString& text);
    void TextOut(int x, int y, std::string_view utf8) { TextOut(x, y, QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))); }
    int TextWidth(const QString& text) const;
    int TextWidth(std::string_view utf8) const { return TextWidth(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))); }
    int TextHeight(const QString& text) const;
    int TextHeight(std::string_view utf8) const { return TextHeight(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))); }
    // Copies pixels of a bitmap's canvas, scaled to the destination rectangle.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);
    void Draw(int x, int y, TBitmap& bitmap);

    // Colour of a pixel of a bitmap's canvas (clNone outside it or on a
    // control's canvas).
    TGraphicsColor Pixel(int x, int y);

    // A control's canvas is attached to the painter of its paint event,
    // which shows only `shown` of what is drawn.
    void Attach(QPainter* painter, const QRegion& shown);
    void Detach();
    bool Drawing() const;
    // The part that a paint shows: what a control was asked to repaint, the
    // whole of a bitmap, nothing outside a control's paint. Drawing outside
    // it is wasted, so a control may leave out what lies wholly outside.
    TRect ClipRect() const;
    // Whether any of `rect` is shown. What a control was asked to repaint may
    // be strips far apart, such as the edges of a view scrolled sideways,
    // where most of their bounding rectangle is not shown.
    bool Shows(const TRect& rect) const;

    // Ends drawing on a bitmap so that its image can be read.
    void Flush();

private:
    // A text seen in the current font: its width once measured, and once it
    // has been drawn twice, its glyphs placed from a baseline at `Ascent`.
    struct TShapedText {
        int Width = -1;  // not measured yet
        bool DrawnAlike = false;  // drawText draws it as its glyphs do
        bool DrawnOnce = false;
        bool Laid = false;
        QList<QGlyphRun> Glyphs;
        qreal Ascent = 0;
    };

    QPainter* Painter();
    bool Shown(const QRect& area) const;
    // The font is converted and measured once per change of its face, size
    // or style, not per text and not when only its colour changes.
    const QFont& CurrentQFont() const;
    const QFontMetrics& Metrics() const;
    // Shaping text is the costly part of drawing it, and controls draw the
    // same words paint after paint (and switch colours between them), so
    // shaped texts are kept until the font's face or size changes.
    TShapedText& Shaped(const QString& text) const;
    // The text's entry, made unmeasured if it is new.
    TShapedText& Entry(const QString& text) const;
    // Shapes the text and keeps its glyphs in `shaped`.
    void LayOut(const QString& text, TShapedText& shaped) const;

    TFont FFont;
    QRegion FShown;
    QImage* FImage = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter = nullptr;
    mutable bool FFontChanged = true;
    mutable std::optional<QFont> FQFont;
    mutable std::optional<QFontMetrics> FMetrics;
    mutable QHash<QString, TShapedText> FShaped;
};
