#include "vtext.h"

#include <algorithm>
#include <memory>
#include <vector>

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
        line.SetLineStr(Str, newLength);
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

void TVText::InsLines(std::int32_t ContextNum, std::int32_t LineNum, std::span<const std::string_view> Strs)
{
    TVContext& context = Context(ContextNum);
    if (LineNum < 0 || LineNum > context.Lines.Count())
        throw EListError(LineNum);
    if (Strs.size() > std::size_t(INT32_MAX - context.Lines.Count()))
        throw EListError(std::int64_t(context.Lines.Count()) + std::int64_t(Strs.size()));
    std::vector<std::unique_ptr<TVLine>> made;
    made.reserve(Strs.size());
    for (const std::string_view Str : Strs) {
        made.push_back(std::make_unique<TVLine>());
        made.back()->SetLineStr(Str);
        HandToParser(*made.back());
    }
    std::vector<void*> items;
    items.reserve(made.size());
    std::size_t counted = 0;
    try {
        for (; counted < made.size(); ++counted) {
            context.Lengths.Add(made[counted]->StrLen());
            items.push_back(made[counted].get());
        }
    } catch (...) {
        while (counted > 0)
            context.Lengths.Remove(made[--counted]->StrLen());
        throw;
    }
    context.Lines.Insert(LineNum, items.data(), std::int32_t(items.size()));
    for (auto& line : made)
        line.release();
}

void TVText::DeleteLines(std::int32_t ContextNum, std::int32_t LineNum, std::int32_t LineCount)
{
    TVContext& context = Context(ContextNum);
    const std::int32_t count = context.Lines.Count();
    if (LineCount <= 0 || LineNum >= count)
        return;
    if (LineNum < 0)
        throw EListError(LineNum);
    const std::int32_t gone = std::min(LineCount, count - LineNum);
    for (std::int32_t i = LineNum; i < LineNum + gone; ++i) {
        auto* line = static_cast<TVLine*>(context.Lines.Get(i));
        context.Lengths.Remove(line->StrLen());
        delete line;
    }
    context.Lines.Delete(LineNum, gone);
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
