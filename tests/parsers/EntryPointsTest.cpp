/*
 * Loads the txt and clike parser plug-ins with dlopen through TPlugin, looks up their entry points
 * by name, and runs them over the golden fixture lines plus seeded random lines. ExpectSameTokens
 * compares one line's TVToken list from ParseLine with the spans from ParseLineSpans.
 * ExpectResumedTokensFollowTheLine restarts ParseLineSpansFrom at every token and compares its
 * chunks with one full run. Each loop stops at the first fatal failure, so a broken plug-in does
 * not repeat its error for thousands of lines.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "VToken.h"

// "txt.dll" and "clike.dll" give every line the same tokens through
// ParseLine and through ParseLineSpans, on the golden fixture and on random
// text, and ParseLineSpans keeps to the room it is given. ParseLineSpansFrom,
// asked from any of a line's tokens, gives the tokens from there on.

namespace {

class TPlugin {
public:
    // RTLD_NOW makes an unresolved symbol fail the load itself and leave a null handle. RTLD_LOCAL
    // keeps one plug-in's symbols from answering lookups made for the other.
    explicit TPlugin(const std::string& path) : FHandle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    // Copying is deleted so that each handle is closed exactly once.
    TPlugin(const TPlugin&) = delete;
    TPlugin& operator=(const TPlugin&) = delete;
    ~TPlugin()
    {
        if (FHandle)
            dlclose(FHandle);
    }

    template <typename Function>
    Function Export(const char* name) const
    {
        // A failed load makes every export null, which the tests catch with ASSERT_NE before
        // calling anything.
        return FHandle ? reinterpret_cast<Function>(dlsym(FHandle, name)) : nullptr;
    }

private:
    void* FHandle;
};

std::vector<std::string> FixtureLines()
{
    // Binary mode keeps each line's bytes as stored. A missing file yields no lines, which the
    // first test rejects.
    std::ifstream file(std::string(QUILL_GOLDEN_DIR) + "/fixture.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Random bytes weighted toward what the scanners tell apart: letters, digits,
// quotes, comment and preprocessor marks, brackets, white space, multi-byte
// characters whole and cut, and bytes that are never UTF-8.
std::vector<std::string> RandomLines(std::size_t count, unsigned seed)
{
    const char* const pieces[] = {"a", "Z", "_", "7", "0x", "e-", ".", "\"", "'", "\\", "/", "*", "#", "(", "}",
                                  "<", " ", "\t", "\x01", "\x7F", "\xD0\x96", "\xD0", "\xE2\x82\xAC", "\xE2\x82",
                                  "\xF0\x9F\x98\x80", "\xFF", "\xC2\xA0", "\xCC\x81", "int", "return", ",", ";"};
    // The fixed seed gives the same lines on every run, so a failure can be reproduced.
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    while (lines.size() < count) {
        std::string line;
        // Zero to 59 pieces per line, so empty lines are among them.
        for (unsigned n = random() % 60; n > 0; --n)
            line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    return lines;
}

struct TEntryPoints {
    TParseLine ParseLine;
    TParseLineSpans ParseLineSpans;
};

void ExpectSameTokens(const TEntryPoints& entry, const std::string& line)
{
    TList tokens;
    entry.ParseLine(line.c_str(), &tokens);
    // A null buffer with no room asks for the count alone.
    const std::int32_t count = entry.ParseLineSpans(line.c_str(), nullptr, 0);
    ASSERT_EQ(count, tokens.Count());
    // One slot more than count keeps the vector non-empty, so data() points at real storage even
    // for a line with no tokens.
    std::vector<TVTokenSpan> spans(std::size_t(count) + 1);
    ASSERT_EQ(entry.ParseLineSpans(line.c_str(), spans.data(), count), count);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* token = static_cast<const TVToken*>(tokens[i]);
        const TVTokenSpan& span = spans[std::size_t(i)];
        // Bounds are checked before substr, which throws when the start lies past the end.
        ASSERT_LE(std::size_t(span.Byte) + span.Bytes, line.size());
        EXPECT_EQ(line.substr(span.Byte, span.Bytes), token->FText) << "token " << i;
        EXPECT_EQ(span.FLen, token->FLen) << "token " << i;
        EXPECT_EQ(span.TokenType, token->TokenType) << "token " << i;
        EXPECT_EQ(span.Start, token->Start) << "token " << i;
    }
    // The test owns the tokens ParseLine allocated and deletes each one.
    for (void* item : tokens)
        delete static_cast<TVToken*>(item);
}

// From every token of the line, in chunks of one to five spans, resuming
// where the last chunk ended, as the host does.
void ExpectResumedTokensFollowTheLine(TParseLineSpans parse, TParseLineSpansFrom parseFrom, const std::string& line)
{
    const std::int32_t count = parse(line.c_str(), nullptr, 0);
    std::vector<TVTokenSpan> all(static_cast<std::size_t>(count));
    parse(line.c_str(), all.data(), count);
    TVTokenSpan chunk[5];
    for (std::int32_t first = 0; first < count; ++first) {
        // The room cycles from 1 to 5 as the first token advances: first 0 gives 1, first 7 gives
        // 3.
        const std::int32_t room = 1 + first % 5;
        std::int32_t next = first;
        while (next < count) {
            const TVTokenSpan& from = all[std::size_t(next)];
            // Resuming needs both the byte offset and the 1-based column of the token to restart
            // at.
            const std::int32_t written = parseFrom(line.c_str(), from.Byte, from.Start, chunk, room);
            // Each call fills the smaller of room and what remains: with 7 tokens, next at 5 and
            // room 3, it writes 2.
            ASSERT_EQ(written, std::min(room, count - next)) << "from token " << next;
            for (std::int32_t i = 0; i < written; ++i, ++next) {
                const TVTokenSpan& expected = all[std::size_t(next)];
                const TVTokenSpan& span = chunk[i];
                ASSERT_EQ(std::tie(span.Byte, span.Bytes, span.FLen, span.TokenType, span.Start),
                          std::tie(expected.Byte, expected.Bytes, expected.FLen, expected.TokenType, expected.Start))
                    << "token " << next << " resumed from token " << first;
            }
        }
    }
    // Starting at the line's last byte offset leaves nothing to return.
    EXPECT_EQ(parseFrom(line.c_str(), std::uint32_t(line.size()), 1, chunk, 5), 0) << "from the line's end";
}

class EntryPoints : public testing::TestWithParam<const char*> {};

TEST_P(EntryPoints, BothGiveTheSameTokensOnTheFixtureAndOnRandomText)
{
    const TPlugin plugin(std::string(QUILL_BIN_DIR) + "/Parsers/" + GetParam() + ".dll");
    const TEntryPoints entry{plugin.Export<TParseLine>("ParseLine"), plugin.Export<TParseLineSpans>("ParseLineSpans")};
    ASSERT_NE(entry.ParseLine, nullptr);
    ASSERT_NE(entry.ParseLineSpans, nullptr);
    std::vector<std::string> lines = FixtureLines();
    // Fewer lines means the fixture did not load.
    ASSERT_GT(lines.size(), 10u);
    const std::vector<std::string> random = RandomLines(3000, 4242);
    lines.insert(lines.end(), random.begin(), random.end());
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 60));
        ExpectSameTokens(entry, line);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(EntryPoints, ResumingFromAnyTokenGivesTheLineFromThere)
{
    const TPlugin plugin(std::string(QUILL_BIN_DIR) + "/Parsers/" + GetParam() + ".dll");
    const auto parse = plugin.Export<TParseLineSpans>("ParseLineSpans");
    const auto parseFrom = plugin.Export<TParseLineSpansFrom>("ParseLineSpansFrom");
    ASSERT_NE(parse, nullptr);
    ASSERT_NE(parseFrom, nullptr);
    std::vector<std::string> lines = FixtureLines();
    const std::vector<std::string> random = RandomLines(1500, 99);
    lines.insert(lines.end(), random.begin(), random.end());
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 60));
        ExpectResumedTokensFollowTheLine(parse, parseFrom, line);
        if (HasFatalFailure())
            return;
    }
}

TEST_P(EntryPoints, SpansAreWrittenOnlyIntoTheRoomGiven)
{
    const TPlugin plugin(std::string(QUILL_BIN_DIR) + "/Parsers/" + GetParam() + ".dll");
    const auto parse = plugin.Export<TParseLineSpans>("ParseLineSpans");
    ASSERT_NE(parse, nullptr);
    const char* line = "int x = f(a, b) + 42; // five";
    const std::int32_t count = parse(line, nullptr, 0);
    ASSERT_GT(count, 3);
    // Five 7s mark spans the parser should not touch.
    const TVTokenSpan untouched{7, 7, 7, 7, 7};
    std::vector<TVTokenSpan> spans(std::size_t(count), untouched);
    // Room 2 still returns the full count, which the caller can use to size a second call.
    EXPECT_EQ(parse(line, spans.data(), 2), count);
    // The first span was written, since the first token starts at column 1.
    EXPECT_EQ(spans[0].Start, 1);
    for (std::size_t i = 2; i < spans.size(); ++i)
        EXPECT_EQ(spans[i].Start, untouched.Start) << "span " << i << " was written";
    // An empty line has no tokens.
    EXPECT_EQ(parse("", spans.data(), count), 0);
}

INSTANTIATE_TEST_SUITE_P(Plugins, EntryPoints, testing::Values("txt", "clike"));

TEST(EntryPoints, TxtGivesTheSameTokensEitherWayInBothOfItsModes)
{
    const TPlugin plugin(std::string(QUILL_BIN_DIR) + "/Parsers/txt.dll");
    const TEntryPoints entry{plugin.Export<TParseLine>("ParseLine"), plugin.Export<TParseLineSpans>("ParseLineSpans")};
    // ParserConfig takes a mode number here; mode 1 is checked, then 0 is set again.
    const auto config = plugin.Export<void (*)(std::int32_t)>("ParserConfig");
    ASSERT_NE(config, nullptr);
    config(1);
    for (const std::string& line : RandomLines(1000, 77)) {
        ExpectSameTokens(entry, line);
        if (HasFatalFailure())
            break;
    }
    config(0);
}

} // namespace
