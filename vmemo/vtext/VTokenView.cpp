/*
 * Builds a bounded view of a plug-in's token. A type outside 0 to 8 becomes 0, Start is clamped
 * into the line, and the text is cut to at most FLen code points.
 */
#include "VTokenView.h"

#include <algorithm>
#include <cstring>

#include "UTF8.h"
#include "VToken.h"

TVTokenView VTokenView(const void* item, std::int32_t lineLen) noexcept
{
    TVTokenView view;
    const auto* token = static_cast<const TVToken*>(item);
    if (!token)
        return view;
    view.TokenType = token->TokenType >= 0 && token->TokenType <= 8 ? token->TokenType : 0;
    // With lineLen 10, Start falls in [1, 11]; a negative lineLen gives 1.
    view.Start = std::clamp(token->Start, 1, std::max(lineLen, 0) + 1);
    if (!token->FText || token->FLen <= 0)
        return view;
    const std::string_view text(token->FText, std::strlen(token->FText));
    std::size_t bytes = 0;
    // The loop also stops at the end of the bytes, so an FLen larger than the text gives fewer
    // characters.
    while (view.Len < token->FLen && bytes < text.size()) {
        bytes += UTF8CharacterLength(text.substr(bytes));
        ++view.Len;
    }
    view.Text = text.substr(0, bytes);
    return view;
}
