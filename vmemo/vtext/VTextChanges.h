#pragma once

#include <algorithm>
#include <cstdint>

#include "VLinesChanged.h"
#include "VReplacedLines.h"

// Gathers a context's changes into one run: the first line changed, and how
// many lines at the end have not changed since the last take.
class TVTextChanges {
public:
    // `removed` lines from `first` of `count` lines are being replaced by
    // `inserted` lines.
    void Record(std::int32_t first, std::int32_t removed, std::int32_t inserted, std::int32_t count) noexcept
    {
        Replaced.Record(first, removed, inserted, count);
        first = std::clamp(first, 0, count);
        removed = std::clamp(removed, 0, count - first);
        if (removed > 0 || inserted > 0)
            FRun.Widen(first, removed, count);
    }

    // The run changed since the last take, for a context of `count` lines
    // now; nothing changed is then recorded.
    TVLinesChanged Take(std::int32_t count) noexcept { return FRun.Take(count); }

    // The old text of the lines changed, kept while a screen reader must be
    // told what was removed; its run is its own, apart from the one above.
    TVReplacedLines Replaced;

private:
    TVChangedRun FRun;
};
