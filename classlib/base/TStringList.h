#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of UTF-8 strings. Index errors raise EListError and leave
// the list unchanged.
class TStringList {
public:
    std::int32_t Count() const noexcept { return std::int32_t(FStrings.size()); }

    const std::string& Get(std::int32_t index) const;
    void Put(std::int32_t index, std::string value);
    const std::string& operator[](std::int32_t index) const { return Get(index); }

    std::int32_t Add(std::string value);
    void Insert(std::int32_t index, std::string value);
    void Delete(std::int32_t index);
    void Clear() noexcept { FStrings.clear(); }

    // Copies the other list's content; the other list is not kept.
    void Assign(const TStringList& source) { FStrings = source.FStrings; }

    // Every string followed by a line break ("\n").
    std::string Text() const;
    // Replaces the content with the lines of `text`, split at CR LF, LF or CR;
    // a final line break does not start another line.
    void SetText(std::string_view text);

    bool operator==(const TStringList&) const = default;

    auto begin() const noexcept { return FStrings.begin(); }
    auto end() const noexcept { return FStrings.end(); }

private:
    void CheckIndex(std::int32_t index, std::size_t limit) const;

    std::vector<std::string> FStrings;
};
