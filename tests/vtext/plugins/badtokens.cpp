// Test plug-in that breaks every promise a token makes: lengths that do not
// match the text, columns outside the line, types outside 0 to 8, a null
// text, and a null list item.

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "VToken.h"

VTOKEN_EXPORT void ParseLine(const char*, TList* tokens) noexcept
{
    TVToken* tooLong = TVToken::Create("ab", 2, 1000, 1, 1);
    TVToken* negative = TVToken::Create("cd", 2, -3, 9, -5);
    TVToken* farAway = TVToken::Create("\xD0\x96z", 3, 1, -1, INT_MAX);
    TVToken* nullText = TVToken::Create("ef", 2, 2, INT_MAX, 0);
    nullText->SetText("", 0, 0);
    std::free(nullText->FText);
    nullText->FText = nullptr;
    nullText->FLen = 5;
    tokens->Add(tooLong);
    tokens->Add(negative);
    tokens->Add(nullptr);
    tokens->Add(farAway);
    tokens->Add(nullText);
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return 7;
}
