#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

#include "TComposition.h"
#include "VMemoPainter.h"
#include "VMemoSelection.h"
#include "vtext.h"

// What the memo tells an input method about its text. The text around the
// cursor is the cursor's line, so the answers cost no more than that line
// however large the text; positions in it count UTF-16 units, as Qt's do.
// A cursor beyond the line's end stands at its end there, and a selection is
// told by its part on the cursor's line: the stretch between the cursor and
// the other end, which typing would replace.
class TVMemoInputMethod {
public:
    TVMemoInputMethod(TVText& text, std::int32_t context, const TVMemoGrid& grid, const TComposition& composition);

    // The cursor's cell in pixels of the memo, or the cell the composition
    // moves it to, so that a candidate window opens beside it. Empty before
    // the first paint has measured the cells.
    QRect CursorRectangle() const;
    // The cursor's line; empty below the text.
    const QString& SurroundingText() const { return FLine; }
    qsizetype CursorPosition() const { return FCursor; }
    qsizetype AnchorPosition() const { return FAnchor; }
    QString CurrentSelection() const;
    // The columns of the cursor's line that an input method replaces from
    // `start` units after the cursor (before it when negative), `length`
    // units of them, as far as the line reaches. Empty when it replaces
    // nothing; First is then the column it inserts at.
    TVColumnRange Replaced(int start, int length) const;

private:
    const TVCursor& FVCursor;
    TVMemoGrid FGrid;
    const TComposition& FComposition;
    QString FLine;
    qsizetype FCursor = 0;
    qsizetype FAnchor = 0;
};
