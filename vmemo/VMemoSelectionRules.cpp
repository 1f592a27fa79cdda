#include "VMemoSelectionRules.h"

#include <algorithm>
#include <utility>

#include "ClampedMath.h"

namespace SelectionRules {

namespace {

bool CursorAtStart(const TVCursor& c) noexcept
{
    return c.SelYStart == c.Y && c.SelXStart == c.X;
}

bool CursorAtEnd(const TVCursor& c) noexcept
{
    return c.SelYEnd == c.Y && c.SelXEnd == c.X;
}

// One line up with a selection present: the cursor's end follows it.
void ExtendUp(TVCursor& c) noexcept
{
    if (c.Y == 1)
        return;
    if (c.SelYStart == c.SelYEnd) {
        --c.Y;
        c.SelYStart = c.Y;
        // The cursor was at the end: its column becomes the start column and
        // the anchor's the end column.
        if (c.SelXEnd == c.X)
            std::swap(c.SelXStart, c.SelXEnd);
    } else if (c.SelYStart == c.Y) {
        --c.Y;
        c.SelYStart = c.Y;
    } else {
        --c.Y;
        c.SelYEnd = c.Y;
    }
    OrderEnds(c);
}

// One line down with a selection present.
void ExtendDown(TVCursor& c) noexcept
{
    const std::int32_t below = ClampToInt(std::int64_t(c.Y) + 1);
    if (c.SelYStart == c.SelYEnd) {
        c.Y = below;
        c.SelYEnd = c.Y;
        if (c.SelXStart == c.X)
            std::swap(c.SelXStart, c.SelXEnd);
    } else if (c.Y == c.SelYEnd) {
        c.Y = below;
        c.SelYEnd = c.Y;
    } else {
        c.Y = below;
        c.SelYStart = c.Y;
    }
    OrderEnds(c);
}

// Selects from the anchor cell (ax, ay) to the cell (x, y), in text order;
// the same cell twice changes nothing.
void Span(TVCursor& c, std::int32_t ax, std::int32_t ay, std::int32_t x, std::int32_t y) noexcept
{
    const bool before = y < ay || (y == ay && x < ax);
    const bool after = y > ay || (y == ay && x > ax);
    if (before) {
        c.SelXStart = x;
        c.SelYStart = y;
        c.SelXEnd = ax;
        c.SelYEnd = ay;
    } else if (after) {
        c.SelXStart = ax;
        c.SelYStart = ay;
        c.SelXEnd = x;
        c.SelYEnd = y;
    }
}

} // namespace

void OrderEnds(TVCursor& c) noexcept
{
    if (!Reversed(c))
        return;
    std::swap(c.SelXStart, c.SelXEnd);
    std::swap(c.SelYStart, c.SelYEnd);
}

bool Reversed(const TVCursor& c) noexcept
{
    return c.SelYEnd < c.SelYStart || (c.SelYEnd == c.SelYStart && c.SelXEnd < c.SelXStart);
}

bool Collapsed(const TVCursor& c) noexcept
{
    return c.SelXStart == c.SelXEnd && c.SelYStart == c.SelYEnd;
}

void ShiftLeft(TVCursor& c) noexcept
{
    if (c.X == 1)
        return;
    if (!c.SelPres) {
        c.SelXEnd = c.X;
        --c.X;
        c.SelXStart = c.X;
        c.SelYStart = c.SelYEnd = c.Y;
        c.SelPres = true;
    } else if (CursorAtStart(c)) {
        --c.X;
        c.SelXStart = c.X;
    } else {
        --c.X;
        c.SelXEnd = c.X;
    }
    OrderEnds(c);
}

void ShiftRight(TVCursor& c) noexcept
{
    const std::int32_t right = ClampToInt(std::int64_t(c.X) + 1);
    if (!c.SelPres) {
        c.SelXStart = c.X;
        c.X = right;
        c.SelXEnd = c.X;
        c.SelYStart = c.SelYEnd = c.Y;
        c.SelPres = true;
    } else if (CursorAtStart(c)) {
        c.X = right;
        c.SelXStart = c.X;
    } else {
        c.X = right;
        c.SelXEnd = c.X;
    }
    OrderEnds(c);
}

void ShiftUp(TVCursor& c) noexcept
{
    if (c.Y == 1)
        return;
    if (c.SelPres) {
        ExtendUp(c);
        return;
    }
    c.SelXStart = c.SelXEnd = c.X;
    c.SelYEnd = c.Y;
    --c.Y;
    c.SelYStart = c.Y;
    c.SelPres = true;
}

void ShiftDown(TVCursor& c) noexcept
{
    if (c.SelPres) {
        ExtendDown(c);
        return;
    }
    c.SelXStart = c.SelXEnd = c.X;
    c.SelYStart = c.Y;
    c.Y = ClampToInt(std::int64_t(c.Y) + 1);
    c.SelYEnd = c.Y;
    c.SelPres = true;
}

void ShiftPageUp(TVCursor& c, std::int32_t page) noexcept
{
    if (c.SelPres) {
        // The steps after the cursor has reached line 1 change nothing.
        for (std::int32_t step = 0; step < page && c.Y > 1; ++step)
            ExtendUp(c);
        return;
    }
    if (c.Y <= 1)
        return;
    c.SelXStart = c.SelXEnd = c.X;
    c.SelYEnd = c.Y;
    c.Y = std::max(c.Y - page, 1);
    c.SelYStart = c.Y;
    c.SelPres = true;
}

void ShiftPageDown(TVCursor& c, std::int32_t page) noexcept
{
    if (c.SelPres) {
        for (std::int32_t step = 0; step < page; ++step)
            ExtendDown(c);
        return;
    }
    c.SelXStart = c.SelXEnd = c.X;
    c.SelYStart = c.Y;
    c.Y = ClampToInt(std::int64_t(c.Y) + page);
    c.SelYEnd = c.Y;
    c.SelPres = true;
}

void ShiftHome(TVCursor& c) noexcept
{
    if (!c.SelPres) {
        c.SelXEnd = c.X;
        c.X = 1;
        c.SelXStart = 1;
        c.SelYStart = c.SelYEnd = c.Y;
        c.SelPres = true;
        return;
    }
    c.X = 1;
    if (c.SelYStart == c.Y)
        c.SelXStart = 1;
    else
        c.SelXEnd = 1;
    OrderEnds(c);
}

void ShiftEnd(TVCursor& c, std::int32_t lineEnd) noexcept
{
    if (!c.SelPres) {
        c.SelXStart = c.X;
        c.X = lineEnd;
        c.SelXEnd = c.X;
        c.SelYStart = c.SelYEnd = c.Y;
        c.SelPres = true;
    } else {
        c.X = lineEnd;
        if (c.SelYStart == c.Y)
            c.SelXStart = c.X;
        else
            c.SelXEnd = c.X;
    }
    // From beyond the end of the line the cursor moves left, and the new
    // selection must still run forwards.
    OrderEnds(c);
}

void SelectAll(TVCursor& c, std::int32_t lineCount, std::int32_t lastLineLength) noexcept
{
    if (lineCount == 0 || (lineCount == 1 && lastLineLength == 0)) {
        c.SelPres = false;
        return;
    }
    c.SelXStart = 1;
    c.SelYStart = 1;
    c.SelYEnd = lineCount;
    c.SelXEnd = lastLineLength == 0 ? 0 : lastLineLength + 1;
    c.SelPres = true;
}

void PressAt(TVCursor& c, std::int32_t x, std::int32_t y, bool extend) noexcept
{
    if (extend && (x != c.X || y != c.Y)) {
        Span(c, c.X, c.Y, x, y);
        c.SelPres = true;
    }
    c.X = c.OldX = x;
    c.Y = c.OldY = y;
}

void DragTo(TVCursor& c, std::int32_t x, std::int32_t y) noexcept
{
    if (!c.SelPres || !(CursorAtStart(c) || CursorAtEnd(c))) {
        // A new selection, anchored at the cursor. It starts as that one
        // cell and takes its shape below, so that it runs forwards whichever
        // way the first move goes.
        c.OldX = c.X;
        c.OldY = c.Y;
        c.SelPres = true;
        c.SelXStart = c.SelXEnd = c.X;
        c.SelYStart = c.SelYEnd = c.Y;
    }
    Span(c, c.OldX, c.OldY, x, y);
    c.X = x;
    c.Y = y;
}

void ReleaseAt(TVCursor& c, std::int32_t x, std::int32_t y) noexcept
{
    if (x == c.OldX && y == c.OldY)
        c.SelPres = false;
}

} // namespace SelectionRules
