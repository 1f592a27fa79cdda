#pragma once

#include <cstddef>
#include <cstdint>

// Memory for lines made together, by a load or a paste: carved one after
// another from aligned blocks, without the heap's bookkeeping and rounding
// per allocation, which would cost a large text a fifth of its memory. A
// block goes back to the heap when the last line in it is freed.
//
// One object serves one thread; Release runs on the thread that owns the
// lines once they are stored.
class TVLineSlabs {
public:
    TVLineSlabs() noexcept = default;
    TVLineSlabs(const TVLineSlabs&) = delete;
    TVLineSlabs& operator=(const TVLineSlabs&) = delete;
    ~TVLineSlabs();

    // `bytes` of memory aligned for a pointer, or nullptr when that is too
    // large to share a block or no block can be had: the caller then asks
    // the heap itself.
    void* Allocate(std::size_t bytes) noexcept;
    // Frees memory that Allocate gave.
    static void Release(void* memory) noexcept;

private:
    static constexpr std::size_t kBlockSize = std::size_t(1) << 16;
    static constexpr std::size_t kLargest = kBlockSize / 8;

    struct TBlock {
        std::uint32_t Live;  // memory given out and not released, plus one while the block is being filled
    };
    static constexpr std::size_t kFirst = (sizeof(TBlock) + alignof(void*) - 1) / alignof(void*) * alignof(void*);

    static void Drop(TBlock* block) noexcept;

    TBlock* FBlock = nullptr;
    std::size_t FUsed = 0;
};
