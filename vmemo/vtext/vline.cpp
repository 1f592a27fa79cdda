#include "vline.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "UTF8.h"
#include "VParserLib.h"
#include "VToken.h"

TVLine::~TVLine()
{
    ClearTokens();
    std::free(FLineStr);
}

void TVLine::SetLineStr(std::string_view value)
{
    if (value != LineStr())
        SetLineStr(value, UTF8Length(value));
}

void TVLine::SetLineStr(std::string_view value, std::int32_t length)
{
    if (value == LineStr())
        return;
    if (value.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("line too long");
    char* text = nullptr;
    if (!value.empty()) {
        text = static_cast<char*>(std::malloc(value.size() + 1));
        if (!text)
            throw std::bad_alloc();
        std::memcpy(text, value.data(), value.size());
        text[value.size()] = '\0';
    }
    std::free(FLineStr);
    FLineStr = text;
    FBytes = std::uint32_t(value.size());
    FStrLen = length;
}

void TVLine::ClearTokens() noexcept
{
    for (void* item : Tokens)
        delete static_cast<TVToken*>(item);
    Tokens.Clear();
    if (FTokenMaker) {
        FTokenMaker->Release();
        FTokenMaker = nullptr;
    }
}

void TVLine::Parse(TVParserLib& parser) noexcept
{
    if (!parser.ParseLine)
        return;
    const std::string_view text = LineStr();
    if (text.find('\0') == std::string_view::npos) {
        parser.ParseLine(CStr(), &Tokens);
    } else {
        std::string shown;
        shown.reserve(text.size() + 2 * NulStandIn.size());
        for (const char byte : text) {
            if (byte == '\0')
                shown += NulStandIn;
            else
                shown += byte;
        }
        parser.ParseLine(shown.c_str(), &Tokens);
    }
    if (Tokens.Count() > 0) {
        parser.AddRef();
        FTokenMaker = &parser;
    }
}
