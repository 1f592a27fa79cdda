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
    const std::int32_t context = memo.LinesContext();
    if (!FAccessible || memo.FText->KeepsReplaced(context))
        return;
    // Reading the state first counts what changed before, which no handler
    // described.
    FBefore = FAccessible->StateOf(0, 0);
    memo.FText->KeepReplaced(context);
    FContext = context;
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
    if (FMemo && FContext >= 0)
        SendChanges();
}

void TVMemoChangeNotice::SendChanges()
{
    const TVReplacedLines::TTaken taken = FMemo->FText->TakeReplaced(FContext);
    if (std::uncaught_exceptions() > FExceptions || !QAccessible::isActive() || !FMemo->ContextExists()
        || FMemo->LinesContext() != FContext)
        return;
    // Memory ran out keeping the old text: no events rather than wrong ones.
    if (taken.Lost)
        return;
    const TVLinesChanged& run = taken.Run;
    const std::int32_t count = FMemo->FText->Count(FContext);
    const std::int32_t countThen = count - run.Inserted + run.Removed;
    // The line above the run, unchanged, carries the break before it, which
    // an added last line gains and a removed last line loses.
    const std::int32_t first = std::max(run.First - 1, 0);
    const TAccessibleTextState after = FAccessible->StateOf(first, run.First - first + run.Inserted);
    TAccessibleTextState before = *FBefore;
    before.TextStart = after.TextStart;
    if (first < run.First) {
        before.Text = FMemo->FText->LineStr(FContext, first);
        if (run.First < countThen)
            before.Text.push_back('\n');
    }
    for (std::int32_t line = run.First; const std::string& text : taken.Before) {
        before.Text.append(text);
        if (++line < countThen)
            before.Text.push_back('\n');
    }
    SendTextChanges(FMemo, before, after);
}
