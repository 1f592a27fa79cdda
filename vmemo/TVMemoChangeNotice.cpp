#include "TVMemoChangeNotice.h"

#include <QAccessible>
#include <algorithm>
#include <exception>

#include "TVMemoAccessible.h"
#include "vmemotextunit.h"

TVMemoChangeNotice::TVMemoChangeNotice(TVMemoText& memo) : FMemo(&memo), FExceptions(std::uncaught_exceptions())
{
    // While no tool listens there is nothing to tell: the interface, if one
    // was made, brings itself up to date when it is next read.
    if (!QAccessible::isActive())
        return;
    FOrigin = std::pair(memo.FText->VCursor.WX, memo.FText->VCursor.WY);
    if (!memo.ContextExists())
        return;
    FAccessible = dynamic_cast<TVMemoAccessible*>(QAccessible::queryAccessibleInterface(&memo));
    if (!FAccessible)
        return;
    const TVCursor& c = memo.FText->VCursor;
    std::int64_t top = c.Y;
    std::int64_t bottom = c.Y;
    if (c.SelPres) {
        top = std::min({top, std::int64_t(c.SelYStart), std::int64_t(c.SelYEnd)});
        bottom = std::max({bottom, std::int64_t(c.SelYStart), std::int64_t(c.SelYEnd)});
    }
    FCount = memo.FText->Count(memo.LinesContext());
    // Lines from 1, the one above the top to the one below the bottom,
    // within the text: to 0-based, top - 2 to bottom.
    FFirst = std::int32_t(std::clamp<std::int64_t>(top - 2, 0, std::max(FCount - 1, 0)));
    const std::int32_t last = std::int32_t(std::clamp<std::int64_t>(bottom, FFirst - 1, FCount - 1));
    FLines = last - FFirst + 1;
    FBefore = FAccessible->StateOf(FFirst, FLines);
}

TVMemoChangeNotice::~TVMemoChangeNotice()
{
    if (FMemo && FOrigin && std::uncaught_exceptions() <= FExceptions && QAccessible::isActive()) {
        const TVCursor& c = FMemo->FText->VCursor;
        Qt::Orientations moved;
        moved.setFlag(Qt::Horizontal, c.WX != FOrigin->first);
        moved.setFlag(Qt::Vertical, c.WY != FOrigin->second);
        if (moved)
            emit FMemo->ViewScrolled(moved);
    }
    if (!FBefore || !FMemo || !FMemo->ContextExists() || std::uncaught_exceptions() > FExceptions
        || !QAccessible::isActive())
        return;
    const std::int32_t count = FMemo->FText->Count(FMemo->LinesContext());
    const std::int32_t lines = std::max(FLines + count - FCount, 0);
    SendTextChanges(FMemo, *FBefore, FAccessible->StateOf(FFirst, lines));
}
