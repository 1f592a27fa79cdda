#pragma once

#include <cstddef>

// Faults in the whole pages of [memory, memory + bytes) at once, ready to be
// written: a caller about to write all of a large fresh block spends far
// less on one call than on a fault for each page. Where the system cannot,
// the pages come as they are first written.
void PopulateForWriting(void* memory, std::size_t bytes) noexcept;
