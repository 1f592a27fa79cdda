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

// The bytes the spans take packed, or nothing when they cannot be packed:
// they must run from the first byte on, each where the one
// before ended, with fields true to their bytes and a type of 0 to 8.
std::optional<std::size_t> PackedSize(
    std::string_view text, std::int32_t length, std::span<const TVTokenSpan> spans) noexcept
{
    // Where every character is one byte, as in most lines, no span needs counting.
    const bool byteCharacters = std::size_t(length) == text.size();
    std::uint32_t byte = 0;
    std::int32_t column = 1;
    std::size_t size = 0;
    for (const TVTokenSpan& span : spans) {
        if (span.Byte != byte || span.Start != column || span.Bytes == 0 || span.Bytes > text.size() - byte
            || span.TokenType < 0 || span.TokenType > 8
            || span.FLen != (byteCharacters ? std::int32_t(span.Bytes) : UTF8Length(text.substr(span.Byte, span.Bytes))))
            return std::nullopt;
        byte += span.Bytes;
        column += span.FLen;
        size += PackedSpanSize(span.Bytes);
    }
    return size;
}

// A token of the host's own making for one span, its text cut to the line.
TVToken* TokenOfSpan(std::string_view text, const TVTokenSpan& span) noexcept
{
    const std::string_view piece = text.substr(std::min<std::size_t>(span.Byte, text.size()), span.Bytes);
    return TVToken::Create(piece.data(), piece.size(), span.FLen, span.TokenType, span.Start);
}

} // namespace

TVLine* TVLine::Make(std::string_view text, TVParserLib* parser)
{
    return Build(text, UTF8Length(text), parser, nullptr);
}

TVLine* TVLine::Remake(TVLine* line, std::string_view text, std::int32_t length, TVParserLib* parser)
{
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
        made = Build(text, length, parser, own);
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

TVLine* TVLine::Build(std::string_view text, std::int32_t length, TVParserLib* parser, TVTokenObjects* reused)
{
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("line too long");
    const TShownText shown(text);
    std::span<const TVTokenSpan> spans;
    std::optional<std::size_t> packed;
    const bool bySpans = parser && parser->ParseLineSpans;
    if (bySpans) {
        spans = ParseSpans(parser->ParseLineSpans, shown.CStr());
        if (shown.IsTheLine())
            packed = PackedSize(text, length, spans);
    }
    const std::size_t marks = packed && !spans.empty() ? (spans.size() - 1) / kTokensPerMark : 0;
    void* memory = std::malloc(kTextOffset + text.size() + marks * kMarkSize + packed.value_or(0));
    if (!memory)
        throw std::bad_alloc();
    TVLine* line = new (memory) TVLine;
    line->FBytes = std::uint32_t(text.size());
    line->FStrLen = length;
    if (!text.empty())
        std::memcpy(line->Text(), text.data(), text.size());
    if (packed) {
        line->FSpanInfo = std::uint32_t(spans.size() << kSpanCountShift);
        auto* mark = reinterpret_cast<unsigned char*>(line->Text()) + text.size();
        unsigned char* const first = mark + marks * kMarkSize;
        unsigned char* out = first;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const TVTokenSpan& span = spans[i];
            if (i > 0 && i % kTokensPerMark == 0) {
                const std::uint32_t fields[3] = {span.Byte, std::uint32_t(span.Start), std::uint32_t(out - first)};
                std::memcpy(mark, fields, kMarkSize);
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
    line->~TVLine();
    std::free(line);
}

TVLine::TTokenPosition TVLine::MarkAt(std::uint32_t index) const noexcept
{
    std::uint32_t fields[3];
    std::memcpy(fields, Marks() + std::size_t(index) * kMarkSize, kMarkSize);
    return {(index + 1) * kTokensPerMark, fields[0], std::int32_t(fields[1]), fields[2]};
}

TVLine::TTokenPosition TVLine::TokensFrom(std::int32_t column) const noexcept
{
    // The last mark at or before the column.
    std::uint32_t low = 0;
    std::uint32_t high = MarkCount();
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (MarkAt(middle).Column <= column)
            low = middle + 1;
        else
            high = middle;
    }
    return low == 0 ? TTokenPosition{} : MarkAt(low - 1);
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
