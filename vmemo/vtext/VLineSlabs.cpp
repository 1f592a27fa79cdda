/*
 * Carves pointer-aligned pieces from blocks that are aligned to their own size. Each block starts
 * with a live count. Allocate fills blocks in sequence. Release finds a piece's block by masking
 * its address, and the last Drop frees the block.
 */
#include "VLineSlabs.h"

#include <cstdint>
#include <cstdlib>

TVLineSlabs::~TVLineSlabs()
{
    if (FBlock)
        Drop(FBlock);
}

void* TVLineSlabs::Allocate(std::size_t bytes) noexcept
{
    if (bytes > kLargest)
        return nullptr;
    // With 8-byte pointers, a request of 13 bytes becomes 16.
    bytes = (bytes + alignof(void*) - 1) / alignof(void*) * alignof(void*);
    if (!FBlock || FUsed + bytes > kBlockSize) {
        // The old block is dropped only once a new one has been obtained, so a failed allocation
        // keeps the current block.
        auto* block = static_cast<TBlock*>(std::aligned_alloc(kBlockSize, kBlockSize));
        if (!block)
            return nullptr;
        if (FBlock)
            Drop(FBlock);
        // This 1 is the object's own hold while it fills the block; the destructor or a
        // replacement drops it.
        block->Live = 1;
        FBlock = block;
        FUsed = kFirst;
    }
    void* memory = reinterpret_cast<char*>(FBlock) + FUsed;
    FUsed += bytes;
    ++FBlock->Live;
    return memory;
}

void TVLineSlabs::Release(void* memory) noexcept
{
    // Blocks are aligned to their size, so the block is found from the address.
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    Drop(reinterpret_cast<TBlock*>(address & ~std::uintptr_t(kBlockSize - 1)));
}

void TVLineSlabs::Drop(TBlock* block) noexcept
{
    if (--block->Live == 0)
        std::free(block);
}
