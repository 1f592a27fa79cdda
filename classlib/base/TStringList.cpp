/*
 * Keeps a copy-on-write list of strings. Reads go through Strings(), which treats a null pointer
 * as empty, and every change goes through Own(), which first gives this list a vector of its own.
 * Each index is checked before Own is called, so a failing call neither copies nor changes
 * anything.
 */
#include "TStringList.h"

#include "EListError.h"

// Allocates on the first change of an empty list, and copies the vector only when use_count shows
// another list still sharing it.
TStringList::TStrings& TStringList::Own()
{
    if (!FStrings)
        FStrings = std::make_shared<TStrings>();
    else if (FStrings.use_count() > 1)
        FStrings = std::make_shared<TStrings>(*FStrings);
    return *FStrings;
}

bool TStringList::operator==(const TStringList& other) const
{
    // Sharing one vector, or both being null, settles equality without comparing any strings.
    return FStrings == other.FStrings || Strings() == other.Strings();
}

void TStringList::CheckIndex(std::int32_t index, std::size_t limit) const
{
    if (index < 0 || std::size_t(index) >= limit)
        throw EListError(index);
}

const std::string& TStringList::Get(std::int32_t index) const
{
    CheckIndex(index, Strings().size());
    return Strings()[std::size_t(index)];
}

void TStringList::Put(std::int32_t index, std::string value)
{
    CheckIndex(index, Strings().size());
    Own()[std::size_t(index)] = std::move(value);
}

std::int32_t TStringList::Add(std::string value)
{
    Own().push_back(std::move(value));
    return Count() - 1;
}

void TStringList::Insert(std::int32_t index, std::string value)
{
    // A limit of size + 1 lets the index equal Count, which appends.
    CheckIndex(index, Strings().size() + 1);
    TStrings& strings = Own();
    strings.insert(strings.begin() + index, std::move(value));
}

void TStringList::Delete(std::int32_t index)
{
    CheckIndex(index, Strings().size());
    TStrings& strings = Own();
    strings.erase(strings.begin() + index);
}

std::string TStringList::Text() const
{
    std::string text;
    for (const std::string& line : Strings()) {
        text += line;
        text += '\n';
    }
    return text;
}

void TStringList::SetText(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    // A fresh vector rather than Own(), so lists that shared the old one keep their content
    // untouched.
    FStrings = std::make_shared<TStrings>(std::move(lines));
}
