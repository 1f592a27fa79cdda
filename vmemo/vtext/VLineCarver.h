#pragma once

#include <cstddef>

// A block that lines are carved from.
struct TVLineBlock;

// Memory for the many lines that a load makes at once, carved one after
// another from large blocks instead of taken from the C heap one by one:
// a million separate allocations cost a load a good part of its time and
// every line an allocation's header and rounding. A block is freed with the
// last line carved from it, so lines deleted, or edited (an edited line is
// made anew on the heap), give their memory back a block at a time.
//
// One carver serves one thread; lines carved by any carver may be released
// on any thread.
class TVLineCarver {
public:
    // `expectedBytes`: about what the lines to come will take, so that a
    // paste of a few lines takes a small block rather than a large one.
    explicit TVLineCarver(std::size_t expectedBytes) noexcept : FExpected(expectedBytes) {}
    TVLineCarver(const TVLineCarver&) = delete;
    TVLineCarver& operator=(const TVLineCarver&) = delete;
    // The lines carved stay; only the carver's hold on its block goes.
    ~TVLineCarver();

    // Room for one line of `bytes`, aligned for a line; nullptr when the
    // line is better kept on the heap on its own (a long one) or memory is
    // short.
    void* Take(std::size_t bytes) noexcept;
    // Gives back a line that a carver took, of `bytes` (0 when they are not
    // known); the block goes with its last line.
    static void Release(void* line, std::size_t bytes) noexcept;
    // The blocks not yet freed, of every carver.
    static std::size_t BlockCount() noexcept;

private:
    void DropBlock() noexcept;

    TVLineBlock* FBlock = nullptr;
    char* FFree = nullptr;
    char* FEnd = nullptr;
    std::size_t FExpected;
};
