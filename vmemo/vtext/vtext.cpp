#include "vtext.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "UTF8.h"
#include "UTF8UpperCase.h"
#include "VLineCarver.h"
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

// Lines counted by length as they are made, while each is at hand: read
// again afterwards, a million lines would come back from memory one by one.
// Most are short, and a flat table counts them far faster than an ordered
// map would.
class TLengthTally {
public:
    void Count(std::int32_t length)
    {
        if (length < std::int32_t(FShort.size()))
            ++FShort[std::size_t(length)];
        else
            ++FLong[length];
    }
    void AddTo(std::map<std::int32_t, std::int32_t>& counts) const
    {
        for (std::size_t length = 0; length < FShort.size(); ++length)
            if (FShort[length] > 0)
                counts[std::int32_t(length)] += FShort[length];
        for (const auto& [length, lines] : FLong)
            counts[length] += lines;
    }

private:
    std::array<std::int32_t, 1024> FShort{};
    std::map<std::int32_t, std::int32_t> FLong;
};

// About what lines of these texts take with their tokens: a head, the text
// and a byte or so for every few of its bytes.
std::size_t LinesBytes(std::span<const std::string_view> texts) noexcept
{
    std::size_t bytes = 0;
    for (const std::string_view text : texts)
        bytes += 16 + text.size() + text.size() / 4;
    return bytes;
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
            TVLine::Destroy(static_cast<TVLine*>(line));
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

void TVText::ForgetMadeTokens(TVLine* line) noexcept
{
    if (!line->HasMadeTokens())
        return;
    const auto found = std::find(FMadeTokens.begin(), FMadeTokens.end(), line);
    if (found != FMadeTokens.end())
        FMadeTokens.erase(found);
}

void TVText::DropLine(TVLine* line) noexcept
{
    ForgetMadeTokens(line);
    TVLine::Destroy(line);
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
    TVLine& line = LineAt(lines, LineNum);
    const bool hadMadeTokens = line.HasMadeTokens();
    TList* tokens = line.TokenObjects();
    if (line.HasMadeTokens() && !hadMadeTokens) {
        FMadeTokens.push_back(&line);
        if (FMadeTokens.size() > kMadeTokenLists) {
            FMadeTokens.front()->DropMadeTokens();
            FMadeTokens.pop_front();
        }
    }
    return tokens;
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
    TVLine* line = TVLine::Make(Str, CurrentParser);
    try {
        context.Lengths.Add(line->StrLen());
    } catch (...) {
        TVLine::Destroy(line);
        throw;
    }
    context.Changes.Record(context.Lines.Count(), 0, 1, context.Lines.Count());
    return context.Lines.Add(line);
}

void TVText::SetLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str)
{
    TVContext& context = Context(ContextNum);
    if (LineNum >= context.Lines.Count())
        return;
    TVLine* line = &LineAt(context.Lines, LineNum);
    context.Changes.Record(LineNum, 1, 1, context.Lines.Count());
    // The new length is counted before anything changes, so a failure leaves
    // the counts matching the lines.
    const std::int32_t oldLength = line->StrLen();
    const std::int32_t newLength = UTF8Length(Str);
    context.Lengths.Add(newLength);
    ForgetMadeTokens(line);
    line->DropMadeTokens();
    TVLine* made = nullptr;
    try {
        made = TVLine::Remake(line, Str, newLength, CurrentParser);
    } catch (...) {
        context.Lengths.Remove(newLength);
        throw;
    }
    context.Lines.Put(LineNum, made);
    context.Lengths.Remove(oldLength);
}

void TVText::InsLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str)
{
    TVContext& context = Context(ContextNum);
    TVLine* line = TVLine::Make(Str, CurrentParser);
    try {
        context.Lengths.Add(line->StrLen());
    } catch (...) {
        TVLine::Destroy(line);
        throw;
    }
    try {
        context.Changes.Record(LineNum, 0, 1, context.Lines.Count());
        context.Lines.Insert(LineNum, line);
    } catch (...) {
        context.Lengths.Remove(line->StrLen());
        TVLine::Destroy(line);
        throw;
    }
}

void TVText::DeleteLine(std::int32_t ContextNum, std::int32_t LineNum)
{
    TVContext& context = Context(ContextNum);
    if (LineNum >= context.Lines.Count())
        return;
    TVLine* line = &LineAt(context.Lines, LineNum);
    context.Changes.Record(LineNum, 1, 0, context.Lines.Count());
    context.Lines.Delete(LineNum);
    context.Lengths.Remove(line->StrLen());
    DropLine(line);
}

void TVText::InsLines(std::int32_t ContextNum, std::int32_t LineNum, std::span<const std::string_view> Strs)
{
    TVContext& context = Context(ContextNum);
    if (LineNum < 0 || LineNum > context.Lines.Count())
        throw EListError(LineNum);
    if (Strs.size() > std::size_t(INT32_MAX - context.Lines.Count()))
        throw EListError(std::int64_t(context.Lines.Count()) + std::int64_t(Strs.size()));
    const std::int32_t count = context.Lines.Count();
    const auto inserted = std::int32_t(Strs.size());
    // Recorded before the list changes: the record copies the lines that
    // join the changed run from where they stand now. Should the lines not
    // all be made, the record takes them back (which reads no line) and
    // their room closes.
    context.Changes.Record(LineNum, 0, inserted, count);
    const auto withdraw = [&](bool roomOpen) {
        context.Changes.Record(LineNum, inserted, 0, count + inserted);
        if (roomOpen && inserted > 0)
            context.Lines.Delete(LineNum, inserted);
    };
    // The lines are made straight into their places in the list, which
    // saves a second list of a pointer a line; until they all stand, the
    // list is not read.
    void** room = nullptr;
    try {
        room = context.Lines.InsertRoom(LineNum, inserted);
    } catch (...) {
        withdraw(false);
        throw;
    }
    const std::span<void*> places(room, Strs.size());
    std::map<std::int32_t, std::int32_t> lengths;
    try {
        MakeLines(Strs, places, lengths);
    } catch (...) {
        withdraw(true);
        throw;
    }
    auto counted = lengths.begin();
    try {
        for (; counted != lengths.end(); ++counted)
            context.Lengths.Add(counted->first, counted->second);
    } catch (...) {
        for (auto added = lengths.begin(); added != counted; ++added)
            context.Lengths.Remove(added->first, added->second);
        for (void* line : places)
            TVLine::Destroy(static_cast<TVLine*>(line));
        withdraw(true);
        throw;
    }
}

void TVText::MakeLines(std::span<const std::string_view> Strs, std::span<void*> places,
                       std::map<std::int32_t, std::int32_t>& lengths)
{
    // Lines [from, to) made into their places, with their lengths counted;
    // `made` follows how far it got, for a failure to free them.
    const auto makeRange = [&](std::size_t from, std::size_t to, TLengthTally& tally, std::size_t& made) {
        TVLineCarver carver(LinesBytes(Strs.subspan(from, to - from)));
        for (made = from; made < to;) {
            TVLine* line = TVLine::Make(Strs[made], CurrentParser, &carver);
            places[made++] = line;
            tally.Count(line->StrLen());
        }
    };
    // Below this, starting threads costs more than it saves.
    constexpr std::size_t kLinesPerThread = 16384;
    const std::size_t threads = CurrentParser && CurrentParser->ParseLineSpans
        ? std::clamp<std::size_t>(Strs.size() / kLinesPerThread, 1, std::max(1u, std::thread::hardware_concurrency()))
        : 1;
    const auto first = [&](std::size_t t) { return Strs.size() * t / threads; };
    std::vector<std::size_t> made(threads);
    for (std::size_t t = 0; t < threads; ++t)
        made[t] = first(t);
    const auto destroyMade = [&] {
        for (std::size_t t = 0; t < threads; ++t)
            for (std::size_t i = first(t); i < made[t]; ++i)
                TVLine::Destroy(static_cast<TVLine*>(places[i]));
    };
    if (threads == 1) {
        try {
            TLengthTally tally;
            makeRange(0, Strs.size(), tally, made[0]);
            tally.AddTo(lengths);
        } catch (...) {
            destroyMade();
            throw;
        }
        return;
    }
    // Each thread makes one slice of the lines, this one the last; the first
    // failure is raised once all have finished, and nothing made is kept.
    std::vector<std::exception_ptr> failures(threads);
    std::vector<TLengthTally> tallies(threads);
    {
        const auto makeSlice = [&](std::size_t t) {
            try {
                makeRange(first(t), first(t + 1), tallies[t], made[t]);
            } catch (...) {
                failures[t] = std::current_exception();
            }
        };
        std::vector<std::jthread> workers;
        workers.reserve(threads - 1);
        for (std::size_t t = 0; t + 1 < threads; ++t) {
            try {
                workers.emplace_back(makeSlice, t);
            } catch (...) {
                makeSlice(t);  // no thread to spare: this one does the slice
            }
        }
        makeSlice(threads - 1);
    }
    try {
        for (const std::exception_ptr& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
        for (const TLengthTally& tally : tallies)
            tally.AddTo(lengths);
    } catch (...) {
        destroyMade();
        throw;
    }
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
    context.Changes.Record(LineNum, gone, 0, count);
    for (std::int32_t i = LineNum; i < LineNum + gone; ++i) {
        auto* line = static_cast<TVLine*>(context.Lines.Get(i));
        context.Lengths.Remove(line->StrLen());
        DropLine(line);
    }
    context.Lines.Delete(LineNum, gone);
}

TVLinesChanged TVText::TakeChanges(std::int32_t ContextNum)
{
    TVContext& context = Context(ContextNum);
    return context.Changes.Take(context.Lines.Count());
}

void TVText::KeepReplaced(std::int32_t ContextNum)
{
    const TList& lines = Context(ContextNum).Lines;
    Context(ContextNum).Changes.Replaced.Keep([&lines](std::int32_t line) { return LineAt(lines, line).LineStr(); });
}

bool TVText::KeepsReplaced(std::int32_t ContextNum)
{
    return Context(ContextNum).Changes.Replaced.Keeping();
}

TVReplacedLines::TTaken TVText::TakeReplaced(std::int32_t ContextNum)
{
    TVContext& context = Context(ContextNum);
    return context.Changes.Replaced.Take(context.Lines.Count());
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
