#include "vtext.h"

#include <algorithm>
#include <memory>

#include "UTF8UpperCase.h"
#include "VParserLib.h"

namespace {

// The process's parser plug-in, shared by every store; it holds one reference.
TVParserLib* CurrentParser = nullptr;

void UnloadCurrentParser() noexcept
{
    if (CurrentParser)
        CurrentParser->Release();
    CurrentParser = nullptr;
}

} // namespace

TVText::TVText()
{
    LineContext.emplace_back();
    LoadParserDLL("txt.dll");
}

TVText::~TVText()
{
    for (TList& lines : LineContext) {
        for (void* line : lines)
            delete static_cast<TVLine*>(line);
        lines.Clear();
    }
    UnloadCurrentParser();
}

void TVText::SetCharSet(std::string_view AValue)
{
    if (AValue != FCharSet)
        FCharSet = UTF8UpperCase(AValue);
}

std::int32_t TVText::AddContext()
{
    LineContext.emplace_back();
    return ContextCount();
}

TList& TVText::Context(std::int32_t ContextNum)
{
    if (ContextNum < 0)
        throw EListError(ContextNum);
    while (ContextCount() <= ContextNum)
        AddContext();
    return LineContext[std::size_t(ContextNum)];
}

TVLine& TVText::LineAt(const TList& lines, std::int32_t LineNum)
{
    return *static_cast<TVLine*>(lines.Get(LineNum));
}

void TVText::HandToParser(TVLine& line) noexcept
{
    if (CurrentParser)
        line.Parse(*CurrentParser);
}

std::int32_t TVText::Count(std::int32_t ContextNum)
{
    return Context(ContextNum).Count();
}

std::int32_t TVText::TextWidth(std::int32_t ContextNum)
{
    std::int32_t width = 0;
    for (void* line : Context(ContextNum))
        width = std::max(width, static_cast<TVLine*>(line)->StrLen());
    return width;
}

TList& TVText::Lines(std::int32_t ContextNum)
{
    return Context(ContextNum);
}

TList* TVText::LineToken(std::int32_t ContextNum, std::int32_t LineNum)
{
    const TList& lines = Context(ContextNum);
    if (lines.Count() == 0 || LineNum >= lines.Count())
        return nullptr;
    return &LineAt(lines, LineNum).Tokens;
}

std::string TVText::LineStr(std::int32_t ContextNum, std::int32_t LineNum)
{
    return std::string(LineAt(Context(ContextNum), LineNum).LineStr());
}

std::int32_t TVText::LineLen(std::int32_t ContextNum, std::int32_t LineNum)
{
    return LineAt(Context(ContextNum), LineNum).StrLen();
}

std::int32_t TVText::Add(std::int32_t ContextNum, std::string_view Str)
{
    TList& lines = Context(ContextNum);
    auto line = std::make_unique<TVLine>();
    line->SetLineStr(Str);
    HandToParser(*line);
    return lines.Add(line.release());
}

void TVText::SetLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str)
{
    const TList& lines = Context(ContextNum);
    if (LineNum >= lines.Count())
        return;
    TVLine& line = LineAt(lines, LineNum);
    line.ClearTokens();
    line.SetLineStr(Str);
    HandToParser(line);
}

void TVText::InsLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str)
{
    TList& lines = Context(ContextNum);
    auto line = std::make_unique<TVLine>();
    line->SetLineStr(Str);
    HandToParser(*line);
    lines.Insert(LineNum, line.get());
    line.release();
}

void TVText::DeleteLine(std::int32_t ContextNum, std::int32_t LineNum)
{
    TList& lines = Context(ContextNum);
    if (LineNum >= lines.Count())
        return;
    TVLine* line = &LineAt(lines, LineNum);
    lines.Delete(LineNum);
    delete line;
}

void TVText::LoadParserDLL(std::string_view DllName)
{
    UnloadCurrentParser();
    CurrentParser = TVParserLib::Load(DllName);
    if (!CurrentParser) {
        ParserStatusInt = -1;
        return;
    }
    if (CurrentParser->ParserStatus)
        ParserStatusInt = CurrentParser->ParserStatus();
}

void* TVText::ParserHandle() noexcept
{
    return CurrentParser ? CurrentParser->Handle() : nullptr;
}
