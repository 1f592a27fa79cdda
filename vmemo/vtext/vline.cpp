#include "vline.h"

#include "UTF8.h"
#include "VParserLib.h"
#include "VToken.h"

void TVLine::SetLineStr(std::string_view value)
{
    if (value == FLineStr)
        return;
    FLineStr.assign(value);
    FStrLen = UTF8Length(FLineStr);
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
    parser.ParseLine(FLineStr.c_str(), &Tokens);
    if (Tokens.Count() > 0) {
        parser.AddRef();
        FTokenMaker = &parser;
    }
}
