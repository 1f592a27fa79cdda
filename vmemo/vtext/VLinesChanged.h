#pragma once

#include <algorithm>
#include <cstdint>

// Where the lines of one context changed since they were last taken, as one
// run: lines First to First + Removed - 1 of the lines then are now lines
// First to First + Inserted - 1, and the lines before and after the run are
// the same lines as then. Whatever keeps figures about the lines (where each
// line starts, for a screen reader) brings them up to date from it without
// comparing the lines, however the lines were changed.
struct TVLinesChanged {
    std::int32_t First = 0;
    std::int32_t Removed = 0;
    std::int32_t Inserted = 0;

    explicit operator bool() const noexcept { return Removed > 0 || Inserted > 0; }
};

// Gathers changes of a context into one run: the first line changed, and how
// many lines at the end have not changed since the run began.
class TVChangedRun {
public:
    bool Any() const noexcept { return FAny; }
    // The run's lines in a context of `count` lines: [First, End(count)).
    std::int32_t First() const noexcept { return FFirst; }
    std::int32_t End(std::int32_t count) const noexcept { return count - FTail; }

    // Widens the run over `removed` lines from `first` of `count` lines, about
    // to be replaced (both already within the lines).
    void Widen(std::int32_t first, std::int32_t removed, std::int32_t count) noexcept
    {
        if (!FAny) {
            FAny = true;
            FCountThen = count;
            FFirst = first;
            FTail = count - first - removed;
            return;
        }
        FFirst = std::min(FFirst, first);
        FTail = std::min(FTail, count - first - removed);
    }

    // The run, for a context of `count` lines now; the run starts afresh.
    TVLinesChanged Take(std::int32_t count) noexcept
    {
        if (!FAny)
            return {};
        FAny = false;
        return {FFirst, FCountThen - FFirst - FTail, count - FFirst - FTail};
    }

private:
    bool FAny = false;
    std::int32_t FCountThen = 0;
    std::int32_t FFirst = 0;
    std::int32_t FTail = 0;
};
