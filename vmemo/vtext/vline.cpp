#include "vline.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "UTF8.h"
#include "VParserLib.h"
#include "VToken.h"

static_assert(sizeof(void*) + 3 * sizeof(std::uint32_t) == 20, "the text follows the head directly");

namespace {

// Spans of two bytes hold ends up to 4095, of four bytes up to 2^28 - 1; the
// low four bits hold the type.
constexpr std::uint32_t kNarrowEnd = 0xFFF;
constexpr std::uint32_t kWideEnd = 0x0FFFFFFF;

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

// The width of each packed span, or 0 when the spans cannot be packed: they
// must run from the first byte on, each where the one before ended, with
// fields true to their bytes and a type of 0 to 8.
std::size_t PackedWidth(std::string_view text, std::span<const TVTokenSpan> spans) noexcept
{
    std::uint32_t byte = 0;
    std::int32_t column = 1;
    for (const TVTokenSpan& span : spans) {
        if (span.Byte != byte || span.Start != column || span.Bytes == 0 || span.Bytes > text.size() - byte
            || span.TokenType < 0 || span.TokenType > 8
            || span.FLen != UTF8Length(text.substr(span.Byte, span.Bytes)))
            return 0;
        byte += span.Bytes;
        column += span.FLen;
    }
    if (byte > kWideEnd)
        return 0;
    return byte > kNarrowEnd ? 4 : 2;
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
    TVTokenObjects* own = line->FObjects && !line->FObjects->MadeOnRequest ? line->FObjects : nullptr;
    if (own) {
        // Kept, emptied, for the plug-in to fill again.
        for (void* item : own->Tokens)
            delete static_cast<TVToken*>(item);
        own->Tokens.Clear();
        if (own->Maker)
            own->Maker->Release();
        own->Maker = nullptr;
        line->FObjects = nullptr;
    }
    // The old text may be what is passed in; it goes only once the new line stands.
    TVLine* made = nullptr;
    try {
        made = Build(text, length, parser, own);
    } catch (...) {
        line->FObjects = own;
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
    std::size_t width = 0;
    const bool bySpans = parser && parser->ParseLineSpans;
    if (bySpans) {
        spans = ParseSpans(parser->ParseLineSpans, shown.CStr());
        if (shown.IsTheLine())
            width = PackedWidth(text, spans);
    }
    const std::size_t packed = width * spans.size();
    void* memory = std::malloc(kTextOffset + text.size() + 1 + packed);
    if (!memory)
        throw std::bad_alloc();
    TVLine* line = new (memory) TVLine;
    line->FBytes = std::uint32_t(text.size());
    line->FStrLen = length;
    if (!text.empty())
        std::memcpy(line->Text(), text.data(), text.size());
    line->Text()[text.size()] = '\0';
    if (width > 0) {
        line->FSpanInfo = std::uint32_t(spans.size() << kSpanCountShift) | (width == 4 ? kWide : 0);
        auto* out = reinterpret_cast<unsigned char*>(line->Text()) + text.size() + 1;
        for (const TVTokenSpan& span : spans) {
            const std::uint32_t entry = (span.Byte + span.Bytes) << 4 | std::uint32_t(span.TokenType);
            if (width == 2) {
                const auto narrow = std::uint16_t(entry);
                std::memcpy(out, &narrow, 2);
            } else {
                std::memcpy(out, &entry, 4);
            }
            out += width;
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
    line->FObjects = objects;
    return line;
}

void TVLine::FreeObjects(TVTokenObjects* objects) noexcept
{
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
    if (line->FObjects)
        FreeObjects(line->FObjects);
    line->~TVLine();
    std::free(line);
}

std::uint32_t TVLine::SpanAt(std::uint32_t index) const noexcept
{
    if (FSpanInfo & kWide) {
        std::uint32_t entry;
        std::memcpy(&entry, Packed() + 4 * std::size_t(index), 4);
        return entry;
    }
    std::uint16_t entry;
    std::memcpy(&entry, Packed() + 2 * std::size_t(index), 2);
    return entry;
}

TVTokenView TVLine::PackedView(std::string_view text, std::uint32_t begin, std::uint32_t entry,
                               std::int32_t column) noexcept
{
    TVTokenView view;
    view.Text = text.substr(begin, (entry >> 4) - begin);
    view.Len = UTF8Length(view.Text);
    view.TokenType = std::int32_t(entry & 0xF);
    view.Start = column;
    return view;
}

std::int32_t TVLine::TokenCount() const noexcept
{
    if (SpanCount() > 0)
        return std::int32_t(SpanCount());
    return FObjects ? FObjects->Tokens.Count() : 0;
}

TList* TVLine::TokenObjects()
{
    if (FObjects)
        return &FObjects->Tokens;
    auto objects = std::make_unique<TVTokenObjects>();
    objects->MadeOnRequest = true;
    VisitTokens([&](const TVTokenView& view) {
        objects->Tokens.Add(TVToken::Create(view.Text.data(), view.Text.size(), view.Len, view.TokenType, view.Start));
        return true;
    });
    FObjects = objects.release();
    return &FObjects->Tokens;
}

void TVLine::DropMadeTokens() noexcept
{
    if (!HasMadeTokens())
        return;
    FreeObjects(FObjects);
    FObjects = nullptr;
}
