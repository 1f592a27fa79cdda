// Loads the parser plug-in named on the command line into a line store and
// checks that its tokens cover a line of digits and text; exit status 0 when
// they do.

#include <cstdio>
#include <string>

#include "VToken.h"
#include "vtext.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <plug-in>\n", argv[0]);
        return 2;
    }
    TVText text;
    text.LoadParserDLL(argv[1]);
    if (text.ParserStatusInt != VTOKEN_INTERFACE_VERSION) {
        std::fprintf(stderr, "%s: not loaded, or status %d\n", argv[1], text.ParserStatusInt);
        return 1;
    }
    const std::string line = "abc 123 \xD0\x96\xD0\xB8\xD0\xB2 45";
    text.Add(0, line);
    std::string joined;
    std::string types;
    std::int32_t column = 1;
    for (void* item : *text.LineToken(0, 0)) {
        const auto* token = static_cast<const TVToken*>(item);
        if (token->Start != column) {
            std::fprintf(stderr, "token at column %d, expected %d\n", token->Start, column);
            return 1;
        }
        column += token->FLen;
        joined += token->FText;
        types += std::to_string(token->TokenType);
    }
    std::printf("%s: types %s\n", argv[1], types.c_str());
    return joined == line && column == text.LineLen(0, 0) + 1 && types == "0202" ? 0 : 1;
}
