#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "EListError.h"

// A list of untyped pointers in insertion order.
//
// The layout is fixed and every operation is inline so that a parser plug-in
// built outside this tree appends to the host's list with exactly the same code
// and the same allocator (the C heap), whatever C++ runtime it was built with.
// The appending operation never throws, so nothing of ours throws across a
// plug-in boundary.
class TList {
public:
    TList() noexcept = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() { std::free(FList); }

    std::int32_t Count() const noexcept { return FCount; }

    void* Get(std::int32_t index) const
    {
        if (index < 0 || index >= FCount)
            throw EListError(index);
        return FList[index];
    }
    void* operator[](std::int32_t index) const { return Get(index); }

    void Put(std::int32_t index, void* item)
    {
        if (index < 0 || index >= FCount)
            throw EListError(index);
        FList[index] = item;
    }

    // Appends and returns the new item's index. Out of memory ends the process:
    // there is no sane way to report it from inside a plug-in's tokeniser.
    std::int32_t Add(void* item) noexcept
    {
        Reserve(FCount + 1);
        FList[FCount] = item;
        return FCount++;
    }

    // Inserts before `index`; `index` equal to Count appends.
    void Insert(std::int32_t index, void* item)
    {
        if (index < 0 || index > FCount)
            throw EListError(index);
        Reserve(FCount + 1);
        std::memmove(FList + index + 1, FList + index, sizeof(void*) * std::size_t(FCount - index));
        FList[index] = item;
        ++FCount;
    }

    // Inserts `count` items before `index`, moving the entries after it only
    // once however many items come in.
    void Insert(std::int32_t index, void* const* items, std::int32_t count)
    {
        if (index < 0 || index > FCount)
            throw EListError(index);
        if (count < 0 || count > INT32_MAX - FCount)
            throw EListError(count);
        if (count == 0)
            return;
        Reserve(FCount + count);
        std::memmove(FList + index + count, FList + index, sizeof(void*) * std::size_t(FCount - index));
        std::memcpy(FList + index, items, sizeof(void*) * std::size_t(count));
        FCount += count;
    }

    // Opens room for `count` items before `index`, moving the entries after
    // it once, and gives the first of the new entries, which hold nothing
    // yet: the caller fills every one of them (or deletes them again) before
    // the list is read.
    void** InsertRoom(std::int32_t index, std::int32_t count)
    {
        if (index < 0 || index > FCount)
            throw EListError(index);
        if (count < 0 || count > INT32_MAX - FCount)
            throw EListError(count);
        Reserve(FCount + count);
        std::memmove(FList + index + count, FList + index, sizeof(void*) * std::size_t(FCount - index));
        FCount += count;
        return FList + index;
    }

    // Removes the entry; later entries move up by one. The item is not freed.
    void Delete(std::int32_t index) { Delete(index, 1); }

    // Removes `count` entries from `index`, moving the entries after them only
    // once. The items are not freed.
    void Delete(std::int32_t index, std::int32_t count)
    {
        if (index < 0 || index >= FCount)
            throw EListError(index);
        if (count < 0 || count > FCount - index)
            throw EListError(std::int64_t(index) + count - 1);
        std::memmove(FList + index, FList + index + count, sizeof(void*) * std::size_t(FCount - index - count));
        FCount -= count;
    }

    // Empties the list and gives its memory back; the items are not freed.
    void Clear() noexcept
    {
        std::free(FList);
        FList = nullptr;
        FCount = FCapacity = 0;
    }

    void* const* begin() const noexcept { return FList; }
    void* const* end() const noexcept { return FList + FCount; }

private:
    void Reserve(std::int32_t wanted) noexcept
    {
        if (wanted <= FCapacity)
            return;
        std::int32_t capacity = FCapacity < 4 ? 4 : FCapacity + FCapacity / 2;
        if (capacity < wanted)
            capacity = wanted;
        void* grown = std::realloc(FList, sizeof(void*) * std::size_t(capacity));
        if (!grown)
            std::abort();
        FList = static_cast<void**>(grown);
        FCapacity = capacity;
    }

    void** FList = nullptr;
    std::int32_t FCount = 0;
    std::int32_t FCapacity = 0;
};
