/*
 * Tests how TVText loads a parser library and calls it for each line. Loading is process-wide:
 * LoadParserDLL through any store replaces one shared handle, read through ParserHandle, while
 * ParserStatusInt changes only in the store that loaded. A line gets its token list from the
 * parser when Add, SetLine, InsLine or InsLines stores it, and keeps that list when the parser
 * changes. The test plug-ins found through TestPlugin record their calls or hand back malformed
 * tokens; RecordedCalls reads the recorder's log through dlsym on the shared handle, and
 * TVTokenView reads tokens within bounds.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "PluginTestSupport.h"
#include "VToken.h"
#include "VTokenView.h"
#include "vtext.h"

namespace {

// Casts an item of the line's token list to TVToken; the caller must ask only for an existing line
// and token index.
const TVToken& TokenAt(TVText& text, std::int32_t context, std::int32_t line, std::int32_t index)
{
    return *static_cast<const TVToken*>(text.LineToken(context, line)->Get(index));
}

// Dereferences LineToken's result, so the line must exist.
std::int32_t TokenCount(TVText& text, std::int32_t context, std::int32_t line)
{
    return text.LineToken(context, line)->Count();
}

// One ParseLine call as the recorder plug-in logged it.
struct TRecordedCall {
    // How many tokens the list held when ParseLine was entered, the list's address as text, and
    // the text it was given.
    int TokensOnEntry;
    std::string List;
    std::string Text;
};

// The recorder's log, read through its ParserStatusStr, which the host never
// calls itself.
std::vector<TRecordedCall> RecordedCalls()
{
    // Looks the symbol up in the currently loaded library; if it is not found, an empty log is
    // parsed and no calls are returned.
    auto log = reinterpret_cast<const char* (*)()>(dlsym(TVText::ParserHandle(), "ParserStatusStr"));
    std::vector<TRecordedCall> calls;
    std::istringstream lines(log ? log() : "");
    // Each log line is "tokens|list|text", for example "0|L|one" gives {0, "L", "one"}; the text
    // is everything after the second bar, so it may hold bars itself.
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find('|');
        const std::size_t second = line.find('|', first + 1);
        calls.push_back({std::stoi(line.substr(0, first)), line.substr(first + 1, second - first - 1),
                         line.substr(second + 1)});
    }
    return calls;
}

// Formats with %p so the address compares as a string with a recorded List field.
std::string Address(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

// The default load finds no library from the test's working directory: status -1, no handle, yet
// LineToken still gives an empty list.
TEST(ParserLoading, WithoutAReachableTxtDllLinesHaveNoTokens)
{
    TVText text;
    EXPECT_EQ(text.ParserStatusInt, -1);
    EXPECT_EQ(TVText::ParserHandle(), nullptr);
    text.Add(0, "some words");
    ASSERT_NE(text.LineToken(0, 0), nullptr);
    EXPECT_EQ(TokenCount(text, 0, 0), 0);
}

TEST(ParserLoading, TheDefaultAndTheStreamedNamesAreFoundInTheWorkingDirectory)
{
    // Running in QUILL_BIN_DIR lets the default load succeed, so the status is
    // VTOKEN_INTERFACE_VERSION and "words" gives one token.
    TWorkingDirectory binFolder(QUILL_BIN_DIR);
    TVText text;
    EXPECT_EQ(text.ParserStatusInt, VTOKEN_INTERFACE_VERSION);
    text.Add(0, "words");
    EXPECT_EQ(TokenCount(text, 0, 0), 1);

    // After unloading, backslash-separated names under Parsers load relative to the working
    // directory.
    text.LoadParserDLL("");
    text.LoadParserDLL("Parsers\\clike.dll");
    EXPECT_NE(TVText::ParserHandle(), nullptr);
    text.LoadParserDLL("Parsers\\txt.dll");
    EXPECT_NE(TVText::ParserHandle(), nullptr);
    EXPECT_EQ(text.ParserStatusInt, VTOKEN_INTERFACE_VERSION);
}

TEST(ParserLoading, AnEmptyNameUnloadsAndLaterLinesGetNoTokens)
{
    TVText text;
    // TxtPlugin is an absolute path, so no working-directory change is needed.
    text.LoadParserDLL(TxtPlugin());
    text.Add(0, "before");
    text.LoadParserDLL("");
    EXPECT_EQ(TVText::ParserHandle(), nullptr);
    EXPECT_EQ(text.ParserStatusInt, -1);
    text.Add(0, "after");
    EXPECT_EQ(TokenCount(text, 0, 0), 1) << "stored lines keep their tokens";
    EXPECT_EQ(TokenCount(text, 0, 1), 0);
}

TEST(ParserLoading, LibrariesThatCannotBeLoadedLeaveNoParser)
{
    // Each case first loads the recorder, status 42, so a failed load must visibly clear both the
    // status and the shared handle; the last name fails because the working directory is
    // unchanged.
    for (const std::string& name : {TestPlugin("missing.dll"), TestPlugin("notalib.dll"), std::string(),
                                   std::string("Parsers\\txt.dll")}) {
        TVText text;
        text.LoadParserDLL(TestPlugin("recorder.dll"));
        ASSERT_EQ(text.ParserStatusInt, 42);
        text.LoadParserDLL(name);
        EXPECT_EQ(text.ParserStatusInt, -1) << name;
        EXPECT_EQ(TVText::ParserHandle(), nullptr) << name;
        text.Add(0, "text");
        EXPECT_EQ(TokenCount(text, 0, 0), 0) << name;
    }
}

TEST(ParserLoading, ALibraryWithOnlyParseLineStillTokenises)
{
    TVText text;
    text.LoadParserDLL(TestPlugin("recorder.dll"));
    // This library exports ParseLine but no ParserStatus, so the recorder's 42 remains.
    text.LoadParserDLL(TestPlugin("onlyparse.dll"));
    EXPECT_NE(TVText::ParserHandle(), nullptr);
    EXPECT_EQ(text.ParserStatusInt, 42) << "without ParserStatus the status is left as it was";
    text.Add(0, "abc");
    ASSERT_EQ(TokenCount(text, 0, 0), 1);
    EXPECT_EQ(TokenAt(text, 0, 0, 0).TokenType, 2);
}

TEST(ParserLoading, TheHostNeverCallsParserConfigOrParserStatusStr)
{
    TVText text;
    // No status is reported, so ParserStatusInt stays -1, yet Add, SetLine and InsLine all still
    // tokenise.
    text.LoadParserDLL(TestPlugin("nostatus.dll"));
    EXPECT_EQ(text.ParserStatusInt, -1);
    text.Add(0, "abc");
    text.SetLine(0, 0, "abcd");
    text.InsLine(0, 0, "x");
    EXPECT_EQ(TokenCount(text, 0, 0), 1);
    EXPECT_EQ(TokenCount(text, 0, 1), 1);
    EXPECT_EQ(TokenAt(text, 0, 1, 0).TokenType, 3);
}

TEST(ParserCalls, ParseLineSeesEachTextOnceWithTheLinesEmptyList)
{
    TVText text;
    text.LoadParserDLL(TestPlugin("recorder.dll"));
    // Five calls follow: two Adds, SetLine with unchanged text, InsLine, and the refused InsLine
    // at 9.
    text.Add(0, "");
    text.Add(0, "one");
    // Captured before SetLine to show that SetLine hands the parser the line's existing list.
    const std::string secondList = Address(text.LineToken(0, 1));
    text.SetLine(0, 1, "one");
    text.InsLine(0, 0, "ins");
    EXPECT_THROW(text.InsLine(0, 9, "refused"), EListError);

    const std::vector<TRecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Text, "") << "an empty line is passed as a lone NUL byte";
    EXPECT_EQ(calls[1].Text, "one");
    EXPECT_EQ(calls[2].Text, "one") << "the same text is parsed again";
    EXPECT_EQ(calls[2].List, secondList) << "SetLine passes the line's own list";
    EXPECT_EQ(calls[3].Text, "ins");
    EXPECT_EQ(calls[4].Text, "refused") << "the line is parsed before the insertion fails";
    // Every call sees an empty list, including SetLine's reused list that already held a token.
    for (const TRecordedCall& call : calls)
        EXPECT_EQ(call.TokensOnEntry, 0) << call.Text;

    EXPECT_EQ(text.Count(0), 3);
    EXPECT_EQ(TokenCount(text, 0, 2), 1) << "the old token was replaced, not kept";
}

TEST(ParserCalls, InsLinesParsesEachLineOnceAndARefusedIndexNone)
{
    TVText text;
    text.LoadParserDLL(TestPlugin("recorder.dll"));
    text.Add(0, "first");
    const std::vector<std::string_view> lines = {"one", "two"};
    // Index 2 is past Count 1 and is refused before any parse, so the log holds only "first",
    // "one" and "two".
    EXPECT_THROW(text.InsLines(0, 2, lines), EListError);
    text.InsLines(0, 0, lines);
    const std::vector<TRecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].Text, "one");
    EXPECT_EQ(calls[2].Text, "two");
    EXPECT_EQ(TokenCount(text, 0, 1), 1);
}

// A plug-in reads its text up to the first NUL byte; a NUL inside a line
// reaches it as U+2400, so the rest of the line is tokenised too, while the
// line keeps its bytes.
TEST(ParserCalls, ANulInsideALineReachesThePluginAsItsStandIn)
{
    TVText text;
    text.LoadParserDLL(TestPlugin("recorder.dll"));
    // The explicit length keeps both NUL bytes, which a C string would cut off.
    const std::string withNul("a\0b\0", 4);
    text.Add(0, withNul);
    const std::vector<TRecordedCall> calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Each NUL reaches the plug-in as the three-byte form of U+2400, so it saw 8 bytes while
    // LineLen stays 4.
    EXPECT_EQ(calls[0].Text, "a\xE2\x90\x80" "b\xE2\x90\x80");
    EXPECT_EQ(text.LineStr(0, 0), withNul);
    EXPECT_EQ(text.LineLen(0, 0), 4);
    EXPECT_STREQ(TokenAt(text, 0, 0, 0).FText, "a\xE2\x90\x80" "b\xE2\x90\x80");
}

TEST(ParserCalls, TheLatestLoadThroughAnyStoreAppliesToEveryStore)
{
    TWorkingDirectory binFolder(QUILL_BIN_DIR);
    TVText first;
    // Tokenised by the default library the constructor loaded; this count is the reference for
    // later lines.
    first.Add(0, "alpha beta");
    const std::int32_t txtTokens = TokenCount(first, 0, 0);

    TVText second;
    second.LoadParserDLL(TestPlugin("recorder.dll"));
    EXPECT_EQ(second.ParserStatusInt, 42);
    EXPECT_EQ(first.ParserStatusInt, VTOKEN_INTERFACE_VERSION) << "only the loading store's status changes";
    // The recorder now serves the first store too, returning one token that holds the whole text.
    first.Add(0, "alpha beta");
    EXPECT_EQ(TokenCount(first, 0, 0), txtTokens) << "stored lines keep the tokens they have";
    ASSERT_EQ(TokenCount(first, 0, 1), 1);
    EXPECT_STREQ(TokenAt(first, 0, 1, 0).FText, "alpha beta");

    {
        TVText third;  // loads "txt.dll" again, for everybody
        first.Add(0, "alpha beta");
        // The third store's constructor replaced the recorder for every store, so the new line
        // again gets the default library's tokens.
        EXPECT_EQ(TokenCount(first, 0, 2), txtTokens);
    }
    EXPECT_EQ(TVText::ParserHandle(), nullptr) << "destroying any store unloads the parser";
    second.Add(0, "alpha beta");
    EXPECT_EQ(TokenCount(second, 0, 0), 0);
}

TEST(MisbehavingPlugin, TokensAreSeenOnlyThroughASafeView)
{
    TVText text;
    // The library reports status 7 and returns the five malformed tokens described in the table
    // below.
    text.LoadParserDLL(TestPlugin("badtokens.dll"));
    EXPECT_EQ(text.ParserStatusInt, 7);
    text.Add(0, "hello");
    TList& tokens = *text.LineToken(0, 0);
    ASSERT_EQ(tokens.Count(), 5);

    struct Expected {
        std::string text;
        std::int32_t len, type, start;
    } expected[] = {
        {"ab", 2, 1, 1},         // FLen 1000 for two characters
        {"", 0, 0, 1},           // negative FLen, type 9, Start -5
        {"", 0, 0, 1},           // a null item
        {"\xD0\x96", 1, 0, 6},   // FLen 1 of two characters, type -1, Start INT_MAX
        {"", 0, 0, 1},           // null text claiming five characters, type INT_MAX
    };
    for (std::int32_t i = 0; i < tokens.Count(); ++i) {
        // The view is bounded by the line's 5 characters; each row of the table gives what the raw
        // entry becomes.
        const TVTokenView view = VTokenView(tokens[i], text.LineLen(0, 0));
        EXPECT_EQ(std::string(view.Text), expected[i].text) << i;
        EXPECT_EQ(view.Len, expected[i].len) << i;
        EXPECT_EQ(view.TokenType, expected[i].type) << i;
        EXPECT_EQ(view.Start, expected[i].start) << i;
    }
    // Replacing, deleting and keeping lines whose lists hold malformed tokens, until the store
    // frees them on destruction.
    text.SetLine(0, 0, "again");
    text.DeleteLine(0, 0);
    text.Add(0, "kept until the store goes");
}

TEST(MisbehavingPlugin, WellFormedTokensPassTheViewUnchanged)
{
    TVText text;
    text.LoadParserDLL(TxtPlugin());
    text.Add(0, "\xD0\x96ук = 42;");
    TList& tokens = *text.LineToken(0, 0);
    ASSERT_GT(tokens.Count(), 1);
    for (void* item : tokens) {
        const auto* token = static_cast<const TVToken*>(item);
        // Each token's text starts right after its Start field, in the same allocation.
        EXPECT_EQ(token->FText, reinterpret_cast<const char*>(&token->Start + 1)) << "one allocation per token";
        // For well-formed tokens every field of the view equals the raw token's field.
        const TVTokenView view = VTokenView(token, text.LineLen(0, 0));
        EXPECT_EQ(view.Text, token->FText);
        EXPECT_EQ(view.Len, token->FLen);
        EXPECT_EQ(view.TokenType, token->TokenType);
        EXPECT_EQ(view.Start, token->Start);
    }
}

} // namespace
