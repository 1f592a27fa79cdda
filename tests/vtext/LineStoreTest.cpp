/*
 * Tests the TVText line store: on-demand contexts, per-context line lists, lengths in characters,
 * the tracked longest-line width, bulk insertion and deletion, index errors and the upper-cased
 * character set. Each test builds its own store, fills it through Add, InsLine, SetLine or the
 * bulk calls, and compares the result with Snapshot, which reads every line back through Count and
 * LineStr. Several tests check that a call failing with EListError leaves the lines, the width and
 * the context count as they were. The width test drives thousands of random operations and
 * compares TextWidth with a full scan after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "EListError.h"
#include "vtext.h"

namespace {

// "0 : Русский012345": 17 characters, 7 of them Cyrillic, 24 bytes.
const std::string kSampleLine = "0 : \xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9" "012345";

// Reads the context's lines in order; because Count creates a missing context, calling this on an
// absent context adds it and returns an empty vector.
std::vector<std::string> Snapshot(TVText& text, std::int32_t context)
{
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < text.Count(context); ++i)
        lines.push_back(text.LineStr(context, i));
    return lines;
}

// A store with lines "a", "bb", "ccc" in context 0. The tests run beside no
// "txt.dll", so the store has no parser.
class LineStore : public testing::Test {
protected:
    void SetUp() override
    {
        // Lengths 1, 2 and 3, so TextWidth starts at 3 and index 3 equals Count, the boundary the
        // fixture tests probe.
        for (const char* line : {"a", "bb", "ccc"})
            text.Add(0, line);
    }
    TVText text;
};

TEST(LineStoreCreation, StartsWithOneEmptyContextAndTheInitialCursor)
{
    TVText text;
    EXPECT_EQ(text.ContextCount(), 1);
    EXPECT_EQ(text.Count(0), 0);
    EXPECT_EQ(text.TextWidth(0), 0);
    EXPECT_EQ(text.ParserStatusInt, -1);
    EXPECT_EQ(text.CharSet(), "");

    // The cursor's starting values are fixed here field by field; changing TVCursor's defaults
    // means changing both vectors.
    const TVCursor& c = text.VCursor;
    EXPECT_EQ(std::vector<int>({c.X, c.Y, c.OldX, c.OldY, c.WX, c.WY}), std::vector<int>({1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(std::vector<int>({c.SelXStart, c.SelXEnd, c.SelYStart, c.SelYEnd}), std::vector<int>({5, 12, 3, 5}));
    EXPECT_FALSE(c.SelPres);
}

TEST(LineStoreCreation, ContextsAreCreatedOnDemandByReadsToo)
{
    TVText text;
    // Reading Count of context 3 grows the list to contexts 0 to 3; LineToken on context 5 grows
    // it to six, and AddContext returns the new total of 7.
    EXPECT_EQ(text.Count(3), 0);
    EXPECT_EQ(text.ContextCount(), 4);
    EXPECT_EQ(text.LineToken(5, 0), nullptr);
    EXPECT_EQ(text.ContextCount(), 6);
    EXPECT_EQ(text.AddContext(), 7);

    TVText fresh;
    EXPECT_EQ(fresh.ContextCount(), 1);
    EXPECT_EQ(fresh.AddContext(), 2) << "ContextCount itself never adds one";
    // A negative context throws and adds nothing: the count stays at the 2 that AddContext left.
    EXPECT_THROW(fresh.Count(-1), EListError);
    EXPECT_EQ(fresh.ContextCount(), 2);
}

TEST(LineStoreCreation, ContextsAreIndependent)
{
    TVText text;
    // Add returns the new line's index within its own context, so context 2 starts again at 0
    // while context 1 is created empty.
    EXPECT_EQ(text.Add(0, "zero"), 0);
    EXPECT_EQ(text.Add(0, "one"), 1);
    EXPECT_EQ(text.Add(2, "other"), 0);
    EXPECT_EQ(Snapshot(text, 0), std::vector<std::string>({"zero", "one"}));
    EXPECT_EQ(Snapshot(text, 2), std::vector<std::string>({"other"}));
    EXPECT_EQ(text.Count(1), 0);
    // Lines gives the same list object on each call, and its items are TVLine objects.
    EXPECT_EQ(&text.Lines(2), &text.Lines(2));
    EXPECT_EQ(static_cast<TVLine*>(text.Lines(2)[0])->LineStr(), "other");
}

TEST(LineStoreCreation, LengthsCountCharactersNotBytes)
{
    TVText text;
    // The sample is 17 characters in 24 bytes, so LineLen and TextWidth count characters while
    // LineStr returns the bytes.
    text.Add(0, kSampleLine);
    text.Add(0, "ab");
    EXPECT_EQ(text.LineLen(0, 0), 17);
    EXPECT_EQ(text.LineStr(0, 0).size(), 24u);
    EXPECT_EQ(text.TextWidth(0), 17);

    // Width falls from 17 to 2, the length of both remaining lines; the malformed byte counts as
    // one character.
    text.SetLine(0, 0, "\xD0\x96\xFF");  // Ж and a malformed byte
    EXPECT_EQ(text.LineLen(0, 0), 2);
    EXPECT_EQ(text.TextWidth(0), 2);
}

// The longest line is counted as lines change; it must always be what a scan
// of every line would find, also after failed operations.
TEST(LineStoreTextWidth, AlwaysEqualsAScanOfTheLines)
{
    TVText text;
    // The reference width: the largest LineLen over all lines, or 0 for an empty context.
    const auto scan = [&] {
        std::int32_t longest = 0;
        for (std::int32_t i = 0; i < text.Count(0); ++i)
            longest = std::max(longest, text.LineLen(0, i));
        return longest;
    };
    // Few distinct lengths, so several lines often share the longest one.
    std::mt19937 random(12345);
    // Lines of 0 to 6 characters, each "x" or a two-byte character, so byte and character lengths
    // differ.
    const auto someText = [&] {
        std::string line;
        for (unsigned n = random() % 7; n > 0; --n)
            line += random() % 3 == 0 ? "\xD0\x96" : "x";
        return line;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::int32_t count = text.Count(0);
        // Indices reach one past each end, so some operations fail or do nothing.
        const std::int32_t index = std::int32_t(random() % std::uint32_t(count + 3)) - 1;
        // The error is swallowed so the width check below also covers the state after a failed
        // call.
        try {
            switch (random() % 4) {
            case 0:
                text.Add(0, someText());
                break;
            case 1:
                text.SetLine(0, index, someText());
                break;
            case 2:
                text.InsLine(0, index, someText());
                break;
            default:
                text.DeleteLine(0, index);
                break;
            }
        } catch (const EListError&) {
        }
        // ASSERT stops at the first mismatch, so the message names the step that broke the width.
        ASSERT_EQ(text.TextWidth(0), scan()) << "after step " << step << " with " << text.Count(0) << " lines";
    }
    // Removing every line, including each that was longest, must bring the width back to 0.
    while (text.Count(0) > 0)
        text.DeleteLine(0, 0);
    EXPECT_EQ(text.TextWidth(0), 0);
}

TEST_F(LineStore, SetLineAndDeleteLineAtCountChangeNothing)
{
    // Index 3 equals Count: SetLine and DeleteLine there change nothing and throw nothing, and
    // DeleteLine at 100 does the same.
    text.SetLine(0, 3, "x");
    text.DeleteLine(0, 3);
    text.DeleteLine(0, 100);
    EXPECT_EQ(Snapshot(text, 0), std::vector<std::string>({"a", "bb", "ccc"}));
}

TEST_F(LineStore, InsertAndDeleteMoveTheFollowingLines)
{
    // Inserting from the end backwards: "end" at Count appends, "mid" at 1 goes before "bb", and
    // "top" at 0 shifts every line down by one.
    text.InsLine(0, 3, "end");
    text.InsLine(0, 1, "mid");
    text.InsLine(0, 0, "top");
    EXPECT_EQ(Snapshot(text, 0), std::vector<std::string>({"top", "a", "mid", "bb", "ccc", "end"}));

    // Removing "top" moves "mid" up to index 1, so the second delete removes it.
    text.DeleteLine(0, 0);
    text.DeleteLine(0, 1);
    EXPECT_EQ(Snapshot(text, 0), std::vector<std::string>({"a", "bb", "ccc", "end"}));
    text.SetLine(0, 3, "last");
    EXPECT_EQ(text.LineStr(0, 3), "last");
    EXPECT_EQ(text.LineLen(0, 3), 4);
}

// The bulk operations give the store that one operation per line gives.
TEST(LineStoreBulk, InsLinesAndDeleteLinesMatchOneLineAtATime)
{
    // Starting width is 4; the third line is 3 characters in 6 bytes.
    const std::vector<std::string> start = {"a", "bb", "\xD0\x96\xD0\x96\xD0\x96", "dddd"};
    const std::vector<std::string_view> inserted = {"x", "", "yyyyyyy", "z\xFF"};
    const auto fresh = [&](TVText& text) {
        for (const std::string& line : start)
            text.Add(0, line);
    };
    for (std::int32_t at = 0; at <= 4; ++at) {
        // Count 0 inserts nothing and 1 or 4 take a prefix of inserted; at runs up to 4, which
        // equals Count and so appends.
        for (std::size_t count : {0u, 1u, 4u}) {
            TVText bulk, single;
            fresh(bulk);
            fresh(single);
            const std::span<const std::string_view> lines(inserted.data(), count);
            bulk.InsLines(0, at, lines);
            for (std::size_t i = 0; i < count; ++i)
                single.InsLine(0, at + std::int32_t(i), lines[i]);
            EXPECT_EQ(Snapshot(bulk, 0), Snapshot(single, 0)) << "insert " << count << " at " << at;
            EXPECT_EQ(bulk.TextWidth(0), single.TextWidth(0));
            for (std::int32_t i = 0; i < bulk.Count(0); ++i)
                EXPECT_EQ(bulk.LineLen(0, i), single.LineLen(0, i));
        }
    }
    for (std::int32_t at = 0; at <= 5; ++at) {
        // -1 and 0 delete nothing, 9 runs past the end, and at 5 lies past Count 4; the bulk call
        // must clip exactly where repeated DeleteLine stops changing.
        for (std::int32_t count : {-1, 0, 1, 2, 9}) {
            TVText bulk, single;
            fresh(bulk);
            fresh(single);
            bulk.DeleteLines(0, at, count);
            // Deleting at the same index each time works because every removal moves the next line
            // up into it.
            for (std::int32_t i = 0; i < count; ++i)
                single.DeleteLine(0, at);
            EXPECT_EQ(Snapshot(bulk, 0), Snapshot(single, 0)) << "delete " << count << " at " << at;
            EXPECT_EQ(bulk.TextWidth(0), single.TextWidth(0)) << "delete " << count << " at " << at;
        }
    }
}

TEST_F(LineStore, BulkIndexErrorsLeaveTheStoreUnchanged)
{
    const std::vector<std::string_view> lines = {"x", "y"};
    // Index 4 is past Count 3 and -1 is negative; none of the refused calls may add a line or
    // change the width of 3.
    EXPECT_THROW(text.InsLines(0, 4, lines), EListError);
    EXPECT_THROW(text.InsLines(0, -1, lines), EListError);
    EXPECT_THROW(text.DeleteLines(0, -1, 2), EListError);
    EXPECT_EQ(Snapshot(text, 0), std::vector<std::string>({"a", "bb", "ccc"}));
    EXPECT_EQ(text.TextWidth(0), 3);
}

TEST_F(LineStore, IndexErrorsNameTheIndexAndLeaveTheStoreUnchanged)
{
    struct Case {
        const char* operation;
        std::int32_t index;
        std::function<void()> call;
    } cases[] = {
        {"LineStr past the end", 3, [&] { text.LineStr(0, 3); }},
        {"LineStr before the start", -1, [&] { text.LineStr(0, -1); }},
        {"LineLen past the end", 7, [&] { text.LineLen(0, 7); }},
        {"SetLine negative", -1, [&] { text.SetLine(0, -1, "x"); }},
        {"DeleteLine negative", -2, [&] { text.DeleteLine(0, -2); }},
        {"LineToken negative", -1, [&] { text.LineToken(0, -1); }},
        {"InsLine past Count", 4, [&] { text.InsLine(0, 4, "x"); }},
        {"InsLine negative", -1, [&] { text.InsLine(0, -1, "x"); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.operation << " raised nothing";
        } catch (const EListError& error) {
            // The message carries the offending index, for example "List index (-2) out of
            // bounds".
            EXPECT_EQ(error.what(), "List index (" + std::to_string(c.index) + ") out of bounds") << c.operation;
        }
        EXPECT_EQ(Snapshot(text, 0), std::vector<std::string>({"a", "bb", "ccc"})) << c.operation;
        // Failing reads on context 0 must not create contexts, so the count stays 1.
        EXPECT_EQ(text.ContextCount(), 1) << c.operation;
    }
}

TEST_F(LineStore, LineTokenGivesNoListPastTheEndOrOnAnEmptyContext)
{
    EXPECT_NE(text.LineToken(0, 2), nullptr);
    EXPECT_EQ(text.LineToken(0, 3), nullptr);
    EXPECT_EQ(text.LineToken(1, 0), nullptr);
    EXPECT_EQ(text.LineToken(1, -1), nullptr) << "no lines, so no index error";
}

// SetCharSet stores an upper-cased copy, converting non-ASCII letters too; the same name in either
// case stores the same value.
TEST(LineStoreCharSet, StoresTheUnicodeUpperCase)
{
    TVText text;
    text.SetCharSet("utf-8");
    EXPECT_EQ(text.CharSet(), "UTF-8");
    text.SetCharSet("UTF-8");
    EXPECT_EQ(text.CharSet(), "UTF-8");
    text.SetCharSet("\xD0\xBA\xD0\xBE\xD0\xB8" "8-\xD1\x80");  // кои8-р
    EXPECT_EQ(text.CharSet(), "\xD0\x9A\xD0\x9E\xD0\x98" "8-\xD0\xA0");  // КОИ8-Р
    // The malformed byte passes through unchanged while the letters around it are still converted.
    text.SetCharSet("\xC3\xA9t\xC3\xA9 \xFF\xCE\xBB");  // été, a malformed byte, λ
    EXPECT_EQ(text.CharSet(), "\xC3\x89T\xC3\x89 \xFF\xCE\x9B");
}

} // namespace
