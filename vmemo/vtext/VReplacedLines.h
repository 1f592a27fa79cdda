#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "VLinesChanged.h"

// What the lines of one context were before a stretch of changes: the run
// changed (see TVLinesChanged) and the text every line of it had, so that a
// screen reader can be told what was removed wherever code changed the lines.
//
// Only the lines that come into the run are copied, each once, just before
// it changes (or, for an unchanged line between two changed ones, just
// before the run grows over it): the cost follows the run, from the first
// line changed to the last, and none of the text outside it is read.
class TVReplacedLines {
public:
    // The text of line `line` as the context holds it now.
    using TLineText = std::function<std::string_view(std::int32_t)>;

    struct TTaken {
        TVLinesChanged Run;
        // The text of each line of the run before the changes, Run.Removed of
        // them, unless Lost.
        std::deque<std::string> Before;
        // Memory ran out while copying; the run is right, the text is not.
        bool Lost = false;
    };

    bool Keeping() const noexcept { return static_cast<bool>(FLineText); }

    // Starts keeping, with nothing changed yet.
    void Keep(TLineText lineText)
    {
        FLineText = std::move(lineText);
        FRun = {};
        FLost = false;
        FBefore.clear();
    }

    // `removed` lines from `first` of `count` lines are about to be replaced
    // by `inserted` lines.
    void Record(std::int32_t first, std::int32_t removed, std::int32_t inserted, std::int32_t count) noexcept
    {
        if (!Keeping())
            return;
        first = std::clamp(first, 0, count);
        removed = std::clamp(removed, 0, count - first);
        if (removed == 0 && inserted == 0)
            return;
        // Lines outside the run are still the lines they were: those about
        // to join it are copied from the context as it is.
        const std::int32_t runFirst = FRun.Any() ? FRun.First() : first;
        const std::int32_t runEnd = FRun.Any() ? FRun.End(count) : first;
        try {
            for (std::int32_t line = runFirst - 1; line >= first; --line)
                FBefore.emplace_front(FLineText(line));
            for (std::int32_t line = runEnd; line < first + removed; ++line)
                FBefore.emplace_back(FLineText(line));
        } catch (const std::bad_alloc&) {
            FLost = true;
        }
        FRun.Widen(first, removed, count);
    }

    // The run changed since Keep, for a context of `count` lines now, with
    // the text its lines had; stops keeping.
    TTaken Take(std::int32_t count)
    {
        TTaken taken;
        if (FRun.Any() && !FLost)
            taken.Before = std::move(FBefore);
        taken.Run = FRun.Take(count);
        taken.Lost = FLost;
        FLineText = nullptr;
        FLost = false;
        FBefore.clear();
        return taken;
    }

private:
    TLineText FLineText;
    TVChangedRun FRun;
    bool FLost = false;
    std::deque<std::string> FBefore;
};
