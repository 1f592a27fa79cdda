#include "vtext.h"

#include <algorithm>
#include <memory>

#include "UTF8.h"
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
    for (TVContext& context : LineContext) {
        for (void* line : context.Lines)
            delete static_cast<TVLine*>(line);
        context.Lines.Clear();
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

TVText::TVContext& TVText::Context(std::int32_t ContextNum)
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
    return Context(ContextNum).Lines.Count();
}

std::int32_t TVText::TextWidth(std::int32_t ContextNum)
{
    return Context(ContextNum).Lengths.Longest();
}

const TList& TVText::Lines(std::int32_t ContextNum)
{
    return Context(ContextNum).Lines;
}

TList* TVText::LineToken(std::int32_t ContextNum, std::int32_t LineNum)
{
    const TList& lines = Context(ContextNum).Lines;
    if (lines.Count() == 0 || LineNum >= lines.Count())
        return nullptr;
    return &LineAt(lines, LineNum).Tokens;
}

std::string TVText::LineStr(std::int32_t ContextNum, std::int32_t LineNum)
{
    return std::string(LineAt(Context(ContextNum).Lines, LineNum).LineStr());
}

std::int32_t TVText::LineLen(std::int32_t ContextNum, std::int32_t LineNum)
{
    return LineAt(Context(ContextNum).Lines, LineNum).StrLen();
}

std::int32_t TVText::Add(std::int32_t ContextNum, std::string_view Str)
{
    TVContext& context = Context(ContextNum);
    auto line = std::make_unique<TVLine>();
    line->SetLineStr(Str);
    HandToParser(*line);
    context.Lengths.Add(line->StrLen());
    return context.Lines.Add(line.release());
}

void TVText::SetLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str)
{
    TVContext& context = Context(ContextNum);
    if (LineNum >= context.Lines.Count())
        return;
    TVLine& line = LineAt(context.Lines, LineNum);
    // The new length is counted before anything changes, so a failure leaves
    // the counts matching the lines.
    const std::int32_t oldLength = line.StrLen();
    const std::int32_t newLength = UTF8Length(Str);
    context.Lengths.Add(newLength);
    line.ClearTokens();
    try {
        line.SetLineStr(Str);
    } catch (...) {
        context.Lengths.Remove(newLength);
        throw;
    }
    context.Lengths.Remove(oldLength);
    HandToParser(line);
}

void TVText::InsLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str)
{
    TVContext& context = Context(ContextNum);
    auto line = std::make_unique<TVLine>();
    line->SetLineStr(Str);
    HandToParser(*line);
    context.Lengths.Add(line->StrLen());
    try {
        context.Lines.Insert(LineNum, line.get());
    } catch (...) {
        context.Lengths.Remove(line->StrLen());
        throw;
    }
    line.release();
}

void TVText::DeleteLine(std::int32_t ContextNum, std::int32_t LineNum)
{
    TVContext& context = Context(ContextNum);
    if (LineNum >= context.Lines.Count())
        return;
    TVLine* line = &LineAt(context.Lines, LineNum);
    context.Lines.Delete(LineNum);
    context.Lengths.Remove(line->StrLen());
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
