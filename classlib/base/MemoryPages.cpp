/*
 * Faults in a block's whole pages with one madvise call where MADV_POPULATE_WRITE exists.
 */
#include "MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void PopulateForWriting(void* memory, std::size_t bytes) noexcept
{
#ifdef MADV_POPULATE_WRITE
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounds inward to whole pages: with 4096-byte pages, memory 0x1010 and 0x3000 bytes cover
    // only 0x2000 to 0x4000.
    const auto start = (std::uintptr_t(memory) + page - 1) / page * page;
    const auto end = (std::uintptr_t(memory) + bytes) / page * page;
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)memory;
    (void)bytes;
#endif
}
