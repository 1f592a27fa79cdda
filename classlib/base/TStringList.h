#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of UTF-8 strings. Index errors raise EListError and leave
// the list unchanged.
//
// Copies share their strings until one of them changes, so handing a list of
// a million items around by value (a published property read through Qt, a
// grid keeping the value it last showed) costs no copy of the items, and two
// lists that still share them compare equal at once.
class TStringList {
public:
    std::int32_t Count() const noexcept { return std::int32_t(Strings().size()); }

    const std::string& Get(std::int32_t index) const;
    void Put(std::int32_t index, std::string value);
    const std::string& operator[](std::int32_t index) const { return Get(index); }

    std::int32_t Add(std::string value);
    void Insert(std::int32_t index, std::string value);
    void Delete(std::int32_t index);
    void Clear() noexcept { FStrings.reset(); }

    // Copies the other list's content; later changes to either list do not
    // reach the other.
    void Assign(const TStringList& source) { FStrings = source.FStrings; }

    // Every string followed by a line break ("\n").
    std::string Text() const;
    // Replaces the content with the lines of `text`, split at CR LF, LF or CR;
    // a final line break does not start another line.
    void SetText(std::string_view text);

    bool operator==(const TStringList& other) const;

    auto begin() const noexcept { return Strings().begin(); }
    auto end() const noexcept { return Strings().end(); }

private:
    using TStrings = std::vector<std::string>;

    const TStrings& Strings() const noexcept
    {
        static const TStrings empty;
        return FStrings ? *FStrings : empty;
    }
    // The strings, made this list's own before they change.
    TStrings& Own();
    void CheckIndex(std::int32_t index, std::size_t limit) const;

    // Empty when null, so an empty list allocates nothing.
    std::shared_ptr<TStrings> FStrings;
};
