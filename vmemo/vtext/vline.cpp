#include "vline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "UTF8.h"
#include "VLineCarver.h"
#include "VParserLib.h"
#include "VToken.h"

static_assert(3 * sizeof(std::uint32_t) == 12, "the text follows the head directly");

namespace {

// A packed span is its type in the low four bits of its first byte and its
// length in bytes less one in the next three bits, continued seven bits a
// byte while the top bit is set: one byte for a token of up to 8 bytes.
constexpr std::size_t PackedSpanSize(std::uint32_t bytes) noexcept
{
    std::size_t size = 1;
    for (std::uint32_t rest = (bytes - 1) >> 3; rest != 0; rest >>= 7)
        ++size;
    return size;
}

unsigned char* PackSpan(unsigned char* out, std::uint32_t bytes, std::int32_t type) noexcept
{
    std::uint32_t rest = bytes - 1;
    unsigned char byte = static_cast<unsigned char>(type) | static_cast<unsigned char>((rest & 0x07) << 4);
    rest >>= 3;
    while (rest != 0) {
        *out++ = byte | 0x80;
        byte = static_cast<unsigned char>(rest & 0x7F);
        rest >>= 7;
    }
    *out++ = byte;
    return out;
}

// Token objects live beside their lines, not in them: most lines have none,
// and a pointer in each would cost a large text eight bytes a line. Never
// destroyed, since lines may be freed by other static destructors.
class TObjectsTable {
public:
    static TObjectsTable& Instance()
    {
        static auto* table = new TObjectsTable;
        return *table;
    }

    TVTokenObjects* Find(const void* line) const
    {
        const std::lock_guard lock(FMutex);
        const auto found = FObjects.find(line);
        return found == FObjects.end() ? nullptr : found->second;
    }
    void Put(const void* line, TVTokenObjects* objects)
    {
        const std::lock_guard lock(FMutex);
        FObjects[line] = objects;
    }
    TVTokenObjects* Take(const void* line)
    {
        const std::lock_guard lock(FMutex);
        const auto found = FObjects.find(line);
        if (found == FObjects.end())
            return nullptr;
        TVTokenObjects* objects = found->second;
        FObjects.erase(found);
        return objects;
    }

private:
    mutable std::mutex FMutex;
    std::unordered_map<const void*, TVTokenObjects*> FObjects;
};

// What the plug-in is shown: a NUL-terminated copy of the line, with
// NulStandIn in place of NUL bytes. The text handed in is a view of someone
// else's bytes, not terminated, so the copy is always made, into a buffer
// that each thread keeps.
class TShownText {
public:
    explicit TShownText(std::string_view line) : FCopy(Buffer())
    {
        FCopy.assign(line);
        FIsTheLine = line.find('\0') == std::string_view::npos;
        if (FIsTheLine)
            return;
        FCopy.clear();
        for (const char byte : line) {
            if (byte == '\0')
                FCopy += TVLine::NulStandIn;
            else
                FCopy += byte;
        }
    }
    TShownText(const TShownText&) = delete;
    TShownText& operator=(const TShownText&) = delete;

    const char* CStr() const noexcept { return FCopy.c_str(); }
    std::string_view Text() const noexcept { return FCopy; }
    // Whether the copy is byte for byte the line.
    bool IsTheLine() const noexcept { return FIsTheLine; }

private:
    static std::string& Buffer()
    {
        thread_local std::string buffer;
        return buffer;
    }

    std::string& FCopy;
    bool FIsTheLine = true;
};

// The spans of one line, through a buffer that each thread keeps and grows.
std::vector<TVTokenSpan>& SpanBuffer()
{
    thread_local std::vector<TVTokenSpan> buffer(256);
    return buffer;
}

std::span<const TVTokenSpan> ParseSpans(TParseLineSpans parse, const char* text)
{
    std::vector<TVTokenSpan>& buffer = SpanBuffer();
    std::int32_t count = parse(text, buffer.data(), std::int32_t(buffer.size()));
    if (count > std::int32_t(buffer.size())) {
        buffer.resize(std::size_t(count));
        count = parse(text, buffer.data(), count);
    }
    count = std::clamp(count, 0, std::int32_t(buffer.size()));
    return {buffer.data(), std::size_t(count)};
}

// How a span's characters are counted: where every character is one byte,
// as in most lines, by its bytes; in well-formed UTF-8 by the bytes that
// start a character, which is what decoding gives as long as each span
// starts on one; otherwise by decoding.
enum class TCounting { Bytes, Leads, Decoding };

TCounting CountingFor(std::string_view text, std::int32_t length, std::optional<bool> wellFormed) noexcept
{
    if (std::size_t(length) == text.size())
        return TCounting::Bytes;
    return (wellFormed ? *wellFormed : UTF8WellFormed(text)) ? TCounting::Leads : TCounting::Decoding;
}

bool IsContinuation(char byte) noexcept
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::int32_t Characters(std::string_view piece, TCounting counting) noexcept
{
    switch (counting) {
    case TCounting::Bytes:
        return std::int32_t(piece.size());
    case TCounting::Leads:
        return std::int32_t(piece.size()) - std::int32_t(std::count_if(piece.begin(), piece.end(), IsContinuation));
    case TCounting::Decoding:
        break;
    }
    return UTF8Length(piece);
}

// Whether a span is true to its place in the line: it starts at `byte` and
// `column`, holds whole bytes of the line, has a type of 0 to 8 and counts
// its characters right.
bool SpanFits(std::string_view text, TCounting counting, const TVTokenSpan& span, std::uint32_t byte,
              std::int32_t column) noexcept
{
    if (span.Byte != byte || span.Start != column || span.Bytes == 0 || span.Bytes > text.size() - byte
        || span.TokenType < 0 || span.TokenType > 8)
        return false;
    if (counting == TCounting::Leads && IsContinuation(text[byte]))
        counting = TCounting::Decoding;
    return span.FLen == Characters(text.substr(span.Byte, span.Bytes), counting);
}

// The bytes the spans take packed, or nothing when they cannot be packed:
// they must run from the first byte on, each where the one
// before ended, with fields true to their bytes and a type of 0 to 8.
std::optional<std::size_t> PackedSize(std::string_view text, std::int32_t length, std::optional<bool> wellFormed,
                                      std::span<const TVTokenSpan> spans) noexcept
{
    const TCounting counting = CountingFor(text, length, wellFormed);
    std::uint32_t byte = 0;
    std::int32_t column = 1;
    std::size_t size = 0;
    for (const TVTokenSpan& span : spans) {
        if (!SpanFits(text, counting, span, byte, column))
            return std::nullopt;
        byte += span.Bytes;
        column += span.FLen;
        size += PackedSpanSize(span.Bytes);
    }
    return size;
}

// The bytes `a` and `b` share at their start, compared eight at a time: a
// key typed into a long line compares all of it.
std::size_t CommonPrefix(std::string_view a, std::string_view b) noexcept
{
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t at = 0;
    for (std::uint64_t x, y; at + 8 <= most; at += 8) {
        std::memcpy(&x, a.data() + at, 8);
        std::memcpy(&y, b.data() + at, 8);
        if (x != y)
            break;
    }
    while (at < most && a[at] == b[at])
        ++at;
    return at;
}

// The bytes they share at their end, at most `most`.
std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t most) noexcept
{
    std::size_t shared = 0;
    for (std::uint64_t x, y; shared + 8 <= most; shared += 8) {
        std::memcpy(&x, a.data() + a.size() - shared - 8, 8);
        std::memcpy(&y, b.data() + b.size() - shared - 8, 8);
        if (x != y)
            break;
    }
    while (shared < most && a[a.size() - shared - 1] == b[b.size() - shared - 1])
        ++shared;
    return shared;
}

// A token of the host's own making for one span, its text cut to the line.
TVToken* TokenOfSpan(std::string_view text, const TVTokenSpan& span) noexcept
{
    const std::string_view piece = text.substr(std::min<std::size_t>(span.Byte, text.size()), span.Bytes);
    return TVToken::Create(piece.data(), piece.size(), span.FLen, span.TokenType, span.Start);
}

} // namespace

TVLine* TVLine::Make(std::string_view text, TVParserLib* parser, TVLineCarver* carver)
{
    const TUTF8Measure measure = UTF8Measure(text);
    return Build(text, measure.Length, measure.WellFormed, parser, nullptr, carver);
}

TVLine* TVLine::Remake(TVLine* line, std::string_view text, std::int32_t length, TVParserLib* parser)
{
    // Short lines are tokenised whole: that costs less than finding what changed.
    constexpr std::size_t kSplicedFrom = 256;
    if (parser && parser->ParseLineSpansFrom && line->SpanCount() > 0 && !(line->FSpanInfo & kHasObjects)
        && text.size() >= kSplicedFrom) {
        if (TVLine* made = Splice(*line, text, length, *parser)) {
            Destroy(line);
            return made;
        }
    }
    TVTokenObjects* own = line->Objects();
    if (own && own->MadeOnRequest) {
        own = nullptr;
    } else if (own) {
        // Kept, emptied, for the plug-in to fill again.
        for (void* item : own->Tokens)
            delete static_cast<TVToken*>(item);
        own->Tokens.Clear();
        if (own->Maker)
            own->Maker->Release();
        own->Maker = nullptr;
        line->SetObjects(nullptr);
    }
    // The old text may be what is passed in; it goes only once the new line stands.
    TVLine* made = nullptr;
    try {
        made = Build(text, length, std::nullopt, parser, own);
    } catch (...) {
        try {
            line->SetObjects(own);
        } catch (...) {
            FreeObjects(own);  // the line keeps its text, without colours
        }
        throw;
    }
    Destroy(line);
    return made;
}

TVLine* TVLine::Build(std::string_view text, std::int32_t length, std::optional<bool> wellFormed, TVParserLib* parser,
                      TVTokenObjects* reused, TVLineCarver* carver)
{
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("line too long");
    const TShownText shown(text);
    std::span<const TVTokenSpan> spans;
    std::optional<std::size_t> packed;
    const bool bySpans = parser && parser->ParseLineSpans;
    if (bySpans) {
        spans = ParseSpans(parser->ParseLineSpans, shown.CStr());
        if (shown.IsTheLine() && spans.size() <= kMostPackedSpans)
            packed = PackedSize(text, length, wellFormed, spans);
    }
    const std::uint32_t spanCount = packed ? std::uint32_t(spans.size()) : 0;
    const std::uint32_t marks = HasMarks(spanCount) ? (spanCount - 1) / kTokensPerMark : 0;
    TVLine* line = Allocate(text, length, spanCount, marks, std::uint32_t(packed.value_or(0)), carver);
    if (packed) {
        unsigned char* mark = line->MarksHead() + kMarksHeadSize;
        unsigned char* const first = line->PackedForWriting(marks);
        unsigned char* out = first;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const TVTokenSpan& span = spans[i];
            if (i > 0 && i % kTokensPerMark == 0) {
                const TTokenPosition position{std::uint32_t(i), span.Byte, span.Start, std::uint32_t(out - first)};
                std::memcpy(mark, &position, kMarkSize);
                mark += kMarkSize;
            }
            out = PackSpan(out, span.Bytes, span.TokenType);
        }
        if (reused)
            FreeObjects(reused);
        return line;
    }
    TVTokenObjects* objects = reused;
    if (bySpans && !spans.empty()) {
        if (!objects)
            objects = new (std::nothrow) TVTokenObjects;
        if (!objects) {
            Destroy(line);
            throw std::bad_alloc();
        }
        for (const TVTokenSpan& span : spans)
            objects->Tokens.Add(TokenOfSpan(shown.Text(), span));
    } else if (!bySpans && parser && parser->ParseLine) {
        if (!objects)
            objects = new (std::nothrow) TVTokenObjects;
        if (!objects) {
            Destroy(line);
            throw std::bad_alloc();
        }
        parser->ParseLine(shown.CStr(), &objects->Tokens);
        if (objects->Tokens.Count() > 0) {
            parser->AddRef();
            objects->Maker = parser;
        }
    }
    if (objects && objects->Tokens.Count() == 0 && objects != reused) {
        FreeObjects(objects);
        objects = nullptr;
    }
    try {
        line->SetObjects(objects);
    } catch (...) {
        FreeObjects(objects);
        Destroy(line);
        throw;
    }
    return line;
}

TVLine* TVLine::Splice(const TVLine& old, std::string_view text, std::int32_t length, TVParserLib& parser)
{
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    const TShownText shown(text);
    if (!shown.IsTheLine())
        return nullptr;
    // The edit: the bytes [from, to) of the new text stand where [from, oldTo) stood.
    const std::string_view was = old.LineStr();
    const std::size_t prefix = CommonPrefix(was, text);
    const std::size_t suffix = CommonSuffix(was, text, std::min(was.size(), text.size()) - prefix);
    const auto from = std::uint32_t(prefix);
    const auto to = std::uint32_t(text.size() - suffix);
    const auto oldTo = std::uint32_t(was.size() - suffix);
    const std::uint32_t stable =
        std::min(parser.ParseLineStableBefore(shown.CStr(), from, to, was.data() + from, oldTo - from), from);

    // The old tokens before `resume` stay; the parser goes on from there
    // until one of its tokens ends where an old one did, past the edit:
    // from there on the old tokens stay too, moved along.
    const TTokenPosition resume = old.FirstTokenEndingAfter(stable);
    TTokenPosition oldAt = resume;
    const std::uint32_t oldSpans = old.SpanCount();
    // The few spans made anew are counted by decoding rather than the whole line checked first.
    const TCounting counting = std::size_t(length) == text.size() ? TCounting::Bytes : TCounting::Decoding;
    std::vector<TVTokenSpan>& fresh = SpanBuffer();
    std::size_t freshCount = 0;
    std::size_t freshPacked = 0;
    std::uint32_t byte = resume.Byte;
    std::int32_t column = resume.Column;
    bool rejoined = false;
    constexpr std::int32_t kChunk = 64;
    while (byte < text.size() && !rejoined) {
        if (fresh.size() < freshCount + kChunk)
            fresh.resize(freshCount + kChunk);
        TVTokenSpan* const chunk = fresh.data() + freshCount;
        const std::int32_t written = parser.ParseLineSpansFrom(shown.CStr(), byte, column, chunk, kChunk);
        if (written < 1 || written > kChunk)
            return nullptr;
        for (std::int32_t i = 0; i < written && !rejoined; ++i) {
            const TVTokenSpan& span = chunk[i];
            if (!SpanFits(text, counting, span, byte, column))
                return nullptr;
            byte += span.Bytes;
            column += span.FLen;
            freshPacked += PackedSpanSize(span.Bytes);
            ++freshCount;
            if (byte < to || byte == text.size())
                continue;
            const std::uint32_t oldByte = byte - to + oldTo;
            while (oldAt.Span < oldSpans && oldAt.Byte < oldByte)
                old.Step(oldAt);
            rejoined = oldAt.Span < oldSpans && oldAt.Byte == oldByte;
        }
        if (written < kChunk && byte < text.size())
            return nullptr;
    }
    const std::uint32_t oldPacked = old.PackedBytes();
    if (!rejoined)
        oldAt = {oldSpans, std::uint32_t(was.size()), old.FStrLen + 1, oldPacked};

    // Moves an old position past the edit.
    const std::size_t spanCount = resume.Span + freshCount + (oldSpans - oldAt.Span);
    if (spanCount > kMostPackedSpans)
        return nullptr;
    const auto spans = std::uint32_t(spanCount);
    const TTokenPosition shift{resume.Span + std::uint32_t(freshCount) - oldAt.Span, byte - oldAt.Byte,
                               column - oldAt.Column,
                               resume.Packed + std::uint32_t(freshPacked) - oldAt.Packed};
    const auto moved = [&shift](TTokenPosition at) {
        return TTokenPosition{at.Span + shift.Span, at.Byte + shift.Byte, at.Column + shift.Column,
                              at.Packed + shift.Packed};
    };

    // Marks: the old ones before the edit, one every kTokensPerMark fresh
    // tokens, enough to bridge to the old ones after it, and those.
    thread_local std::vector<TTokenPosition> marks;
    marks.clear();
    const std::uint32_t oldMarks = old.MarkCount();
    std::uint32_t mark = 0;
    for (; mark < oldMarks && old.MarkAt(mark).Span <= resume.Span; ++mark)
        marks.push_back(old.MarkAt(mark));
    std::uint32_t lastMarked = marks.empty() ? 0 : marks.back().Span;
    std::uint32_t packedAt = resume.Packed;
    for (std::size_t i = 0; i < freshCount; ++i) {
        const std::uint32_t index = resume.Span + std::uint32_t(i);
        if (index - lastMarked >= kTokensPerMark) {
            marks.push_back({index, fresh[i].Byte, fresh[i].Start, packedAt});
            lastMarked = index;
        }
        packedAt += std::uint32_t(PackedSpanSize(fresh[i].Bytes));
    }
    if (rejoined) {
        while (mark < oldMarks && old.MarkAt(mark).Span < oldAt.Span)
            ++mark;
        const std::uint32_t nextOldMark = mark < oldMarks ? old.MarkAt(mark).Span : oldSpans;
        for (TTokenPosition at = oldAt; at.Span < nextOldMark; old.Step(at)) {
            if (at.Span + shift.Span - lastMarked >= kTokensPerMark) {
                marks.push_back(moved(at));
                lastMarked = at.Span + shift.Span;
            }
        }
        for (; mark < oldMarks; ++mark)
            marks.push_back(moved(old.MarkAt(mark)));
    }
    if (!HasMarks(spans))
        marks.clear();

    const std::uint32_t packedBytes = resume.Packed + std::uint32_t(freshPacked) + (oldPacked - oldAt.Packed);
    TVLine* line = Allocate(text, length, spans, std::uint32_t(marks.size()), packedBytes);
    if (!marks.empty())
        std::memcpy(line->MarksHead() + kMarksHeadSize, marks.data(), marks.size() * kMarkSize);
    unsigned char* out = line->PackedForWriting(std::uint32_t(marks.size()));
    const unsigned char* const oldPackedSpans = old.Packed();
    std::memcpy(out, oldPackedSpans, resume.Packed);
    out += resume.Packed;
    for (std::size_t i = 0; i < freshCount; ++i)
        out = PackSpan(out, fresh[i].Bytes, fresh[i].TokenType);
    std::memcpy(out, oldPackedSpans + oldAt.Packed, oldPacked - oldAt.Packed);
    return line;
}

void TVLine::FreeObjects(TVTokenObjects* objects) noexcept
{
    if (!objects)
        return;
    for (void* item : objects->Tokens)
        delete static_cast<TVToken*>(item);
    objects->Tokens.Clear();
    if (objects->Maker)
        objects->Maker->Release();
    delete objects;
}

void TVLine::Destroy(TVLine* line) noexcept
{
    if (!line)
        return;
    if (line->FSpanInfo & kHasObjects)
        FreeObjects(TObjectsTable::Instance().Take(line));
    if (line->FSpanInfo & kCarved) {
        // Only the address sanitizer needs the size, to mark the bytes as
        // no one's; reading a line's tokens for it would slow down deleting
        // a large text.
#if defined(__SANITIZE_ADDRESS__)
        const std::size_t bytes = AllocationSize(line->FBytes, line->SpanCount(), line->MarkCount(), line->PackedBytes());
#else
        const std::size_t bytes = 0;
#endif
        line->~TVLine();
        TVLineCarver::Release(line, bytes);
        return;
    }
    line->~TVLine();
    std::free(line);
}

std::size_t TVLine::AllocationSize(
    std::size_t textBytes, std::uint32_t spans, std::uint32_t marks, std::uint32_t packedBytes) noexcept
{
    const std::size_t marksSize = HasMarks(spans) ? kMarksHeadSize + std::size_t(marks) * kMarkSize : 0;
    return kTextOffset + textBytes + marksSize + packedBytes;
}

TVLine* TVLine::Allocate(std::string_view text, std::int32_t length, std::uint32_t spans, std::uint32_t marks,
                         std::uint32_t packedBytes, TVLineCarver* carver)
{
    const std::size_t size = AllocationSize(text.size(), spans, marks, packedBytes);
    void* memory = carver ? carver->Take(size) : nullptr;
    const bool carved = memory != nullptr;
    if (!carved)
        memory = std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
    TVLine* line = new (memory) TVLine;
    line->FBytes = std::uint32_t(text.size());
    line->FStrLen = length;
    line->FSpanInfo = spans << kSpanCountShift | (carved ? kCarved : 0);
    if (!text.empty())
        std::memcpy(line->Text(), text.data(), text.size());
    if (HasMarks(spans)) {
        const std::uint32_t head[2] = {marks, packedBytes};
        std::memcpy(line->MarksHead(), head, kMarksHeadSize);
    }
    return line;
}

unsigned char* TVLine::PackedForWriting(std::uint32_t marks) noexcept
{
    return MarksHead() + (HasMarks(SpanCount()) ? kMarksHeadSize + std::size_t(marks) * kMarkSize : 0);
}

std::uint32_t TVLine::MarkCount() const noexcept
{
    if (!HasMarks(SpanCount()))
        return 0;
    std::uint32_t count;
    std::memcpy(&count, MarksHead(), sizeof count);
    return count;
}

TVLine::TTokenPosition TVLine::MarkAt(std::uint32_t index) const noexcept
{
    TTokenPosition mark;
    std::memcpy(&mark, MarksHead() + kMarksHeadSize + std::size_t(index) * kMarkSize, kMarkSize);
    return mark;
}

const unsigned char* TVLine::Packed() const noexcept
{
    return MarksHead() + (HasMarks(SpanCount()) ? kMarksHeadSize + std::size_t(MarkCount()) * kMarkSize : 0);
}

std::uint32_t TVLine::PackedBytes() const noexcept
{
    if (HasMarks(SpanCount())) {
        std::uint32_t head[2];
        std::memcpy(head, MarksHead(), kMarksHeadSize);
        return head[1];
    }
    const unsigned char* const first = Packed();
    const unsigned char* at = first;
    for (std::uint32_t i = 0, bytes = 0; i < SpanCount(); ++i) {
        std::int32_t type;
        ReadSpan(at, bytes, type);
    }
    return std::uint32_t(at - first);
}

void TVLine::Step(TTokenPosition& at) const noexcept
{
    const unsigned char* packed = Packed() + at.Packed;
    const unsigned char* const was = packed;
    std::uint32_t bytes = 0;
    std::int32_t type;
    ReadSpan(packed, bytes, type);
    at.Column += std::uint32_t(FStrLen) == FBytes ? std::int32_t(bytes) : UTF8Length(LineStr().substr(at.Byte, bytes));
    at.Byte += bytes;
    at.Packed += std::uint32_t(packed - was);
    ++at.Span;
}

TVLine::TTokenPosition TVLine::FirstTokenEndingAfter(std::uint32_t byte) const noexcept
{
    TTokenPosition at = LastMarkWhere([byte](const TTokenPosition& mark) { return mark.Byte <= byte; });
    for (TTokenPosition next = at; at.Span < SpanCount(); at = next) {
        Step(next);
        if (next.Byte > byte)
            break;
    }
    return at;
}

TVLine::TTokenPosition TVLine::TokensFrom(std::int32_t column) const noexcept
{
    return LastMarkWhere([column](const TTokenPosition& mark) { return mark.Column <= column; });
}

TVTokenObjects* TVLine::Objects() const noexcept
{
    return FSpanInfo & kHasObjects ? TObjectsTable::Instance().Find(this) : nullptr;
}

void TVLine::SetObjects(TVTokenObjects* objects)
{
    if (objects) {
        TObjectsTable::Instance().Put(this, objects);
        FSpanInfo |= kHasObjects;
    } else if (FSpanInfo & kHasObjects) {
        TObjectsTable::Instance().Take(this);
        FSpanInfo &= ~kHasObjects;
    }
}

bool TVLine::HasMadeTokens() const noexcept
{
    const TVTokenObjects* objects = Objects();
    return objects && objects->MadeOnRequest;
}

std::int32_t TVLine::TokenCount() const noexcept
{
    if (SpanCount() > 0)
        return std::int32_t(SpanCount());
    const TVTokenObjects* objects = Objects();
    return objects ? objects->Tokens.Count() : 0;
}

TList* TVLine::TokenObjects()
{
    if (TVTokenObjects* objects = Objects())
        return &objects->Tokens;
    auto objects = std::make_unique<TVTokenObjects>();
    objects->MadeOnRequest = true;
    VisitTokens([&](const TVTokenView& view) {
        objects->Tokens.Add(TVToken::Create(view.Text.data(), view.Text.size(), view.Len, view.TokenType, view.Start));
        return true;
    });
    SetObjects(objects.get());
    return &objects.release()->Tokens;
}

void TVLine::DropMadeTokens() noexcept
{
    if (!HasMadeTokens())
        return;
    FreeObjects(TObjectsTable::Instance().Take(this));
    FSpanInfo &= ~kHasObjects;
}
