#include "VLineCarver.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>
#include <new>

#include "MemoryPages.h"

namespace {

// Lines are read through 32-bit fields.
constexpr std::size_t kLineAlignment = 4;
// Large enough that a million lines take a few dozen blocks, small enough
// that a block kept by a few surviving lines wastes little.
constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
// A line of this size or more has an allocation of its own, so that it
// never leaves most of a block unused.
constexpr std::size_t kOwnAllocationFrom = kBlockBytes / 16;

std::size_t RoundUp(std::size_t bytes, std::size_t to) noexcept
{
    return (bytes + to - 1) / to * to;
}

} // namespace

struct TVLineBlock {
    // The lines carved from the block and still alive, and one more while a
    // carver carves from it.
    std::atomic<std::size_t> Holds{1};
    std::size_t Bytes = 0;

    char* Begin() noexcept { return reinterpret_cast<char*>(this) + sizeof(TVLineBlock); }
    char* End() noexcept { return Begin() + Bytes; }
    // Drops one hold; the last one frees the block.
    void Drop() noexcept;
};

namespace {

// Every block by its first byte, to find the block of a line being
// released. Never destroyed, since lines may be freed by other static
// destructors.
//
// Lines are mostly released in runs from one block, so each thread keeps
// the block it found last and uses it again without a lock for as long as
// no block has gone: every removal moves Generation on.
class TBlocks {
public:
    static TBlocks& Instance()
    {
        static auto* blocks = new TBlocks;
        return *blocks;
    }

    bool Add(TVLineBlock* block) noexcept
    {
        try {
            const std::lock_guard lock(FMutex);
            FBlocks.emplace(block->Begin(), block);
            return true;
        } catch (...) {
            return false;
        }
    }
    void Remove(TVLineBlock* block) noexcept
    {
        const std::lock_guard lock(FMutex);
        FBlocks.erase(block->Begin());
        FGeneration.fetch_add(1, std::memory_order_release);
    }
    std::size_t Count() noexcept
    {
        const std::lock_guard lock(FMutex);
        return FBlocks.size();
    }
    TVLineBlock* Holding(const void* line) noexcept
    {
        thread_local TLastFound last;
        const auto* byte = static_cast<const char*>(line);
        const std::size_t generation = FGeneration.load(std::memory_order_acquire);
        if (last.Generation == generation && byte >= last.Begin && byte < last.End)
            return last.Block;
        const std::lock_guard lock(FMutex);
        const auto after = FBlocks.upper_bound(byte);
        if (after == FBlocks.begin())
            return nullptr;
        TVLineBlock* block = std::prev(after)->second;
        if (byte >= block->End())
            return nullptr;
        last = {block, block->Begin(), block->End(), FGeneration.load(std::memory_order_relaxed)};
        return block;
    }

private:
    struct TLastFound {
        TVLineBlock* Block = nullptr;
        const char* Begin = nullptr;
        const char* End = nullptr;
        std::size_t Generation = 0;
    };

    std::mutex FMutex;
    std::map<const char*, TVLineBlock*> FBlocks;
    std::atomic<std::size_t> FGeneration{1};
};

} // namespace

void TVLineBlock::Drop() noexcept
{
    if (Holds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    TBlocks::Instance().Remove(this);
    ASAN_UNPOISON_MEMORY_REGION(Begin(), Bytes);
    this->~TVLineBlock();
    std::free(this);
}

TVLineCarver::~TVLineCarver()
{
    DropBlock();
}

void TVLineCarver::DropBlock() noexcept
{
    if (!FBlock)
        return;
    FBlock->Drop();
    FBlock = nullptr;
    FFree = FEnd = nullptr;
}

void* TVLineCarver::Take(std::size_t bytes) noexcept
{
    bytes = RoundUp(bytes, kLineAlignment);
    if (bytes >= kOwnAllocationFrom)
        return nullptr;
    if (std::size_t(FEnd - FFree) < bytes) {
        DropBlock();
        const std::size_t blockBytes = RoundUp(std::clamp(FExpected, bytes, kBlockBytes), kLineAlignment);
        void* memory = std::malloc(sizeof(TVLineBlock) + blockBytes);
        if (!memory)
            return nullptr;
        auto* block = new (memory) TVLineBlock;
        block->Bytes = blockBytes;
        if (!TBlocks::Instance().Add(block)) {
            block->~TVLineBlock();
            std::free(memory);
            return nullptr;
        }
        PopulateForWriting(block->Begin(), blockBytes);
        // Bytes not yet carved, like those of lines released, are no one's.
        ASAN_POISON_MEMORY_REGION(block->Begin(), blockBytes);
        FBlock = block;
        FFree = block->Begin();
        FEnd = block->End();
    }
    void* line = FFree;
    FFree += bytes;
    FExpected -= std::min(FExpected, bytes);
    FBlock->Holds.fetch_add(1, std::memory_order_relaxed);
    ASAN_UNPOISON_MEMORY_REGION(line, bytes);
    return line;
}

void TVLineCarver::Release(void* line, std::size_t bytes) noexcept
{
    TVLineBlock* block = TBlocks::Instance().Holding(line);
    if (!block)
        return;
    ASAN_POISON_MEMORY_REGION(line, RoundUp(bytes, kLineAlignment));
    block->Drop();
}

std::size_t TVLineCarver::BlockCount() noexcept
{
    return TBlocks::Instance().Count();
}
