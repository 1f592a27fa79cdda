/*
 * Tests the UTF-8 helpers that count, measure, index, copy, delete, insert and decode text by
 * character, with character positions counted from 1, and also tests Trim. A byte that does not
 * begin a well-formed sequence counts as one character of its own, so lengths and positions are
 * defined for any byte string and malformed text is only flagged. kMixed holds five characters,
 * one of each encoded length from one to four bytes, between two ASCII letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SysUtils.h"
#include "UTF8.h"

namespace {

// "Русский" is 7 two-byte letters; "€" is three bytes; "😀" is four.
const std::string kMixed = "a\xD0\xA0\xE2\x82\xAC\xF0\x9F\x98\x80z"; // a Р € 😀 z

TEST(UTF8, LengthCountsCodePointsAndMalformedBytesAsOneEachAndMeasureTellsWhetherAnyWas)
{
    // Each case gives the expected character count and well-formedness, and UTF8Measure must give
    // both just as the two separate calls do. A rejected sequence counts byte by byte: the
    // truncated pair is 2 and the surrogate is 3. The third text is 4 + 7 + 6 = 17, and the last
    // is 8 + 1 + 8 + 1 = 18.
    struct Case {
        std::string text;
        std::int32_t length;
        bool wellFormed;
    } cases[] = {
        {"", 0, true},
        {"abc", 3, true},
        {"0 : \xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9" "012345", 17, true},
        {kMixed, 5, true},
        {"\x80\x80", 2, false},             // stray continuation bytes
        {"\xD0", 1, false},                 // truncated at the end of the string
        {"\xE2\x82", 2, false},             // truncated three-byte sequence
        {"\xC0\xAF", 2, false},             // overlong slash
        {"\xED\xA0\x80", 3, false},         // encoded surrogate
        {"\xF4\x90\x80\x80", 4, false},     // above U+10FFFF
        {"\xFF" "a", 2, false},
        {"abcdefgh\xD0\xA0" "abcdefgh\xFF", 18, false},  // malformed after a run counted a word at a time
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UTF8Length(c.text), c.length) << testing::PrintToString(c.text);
        EXPECT_EQ(UTF8WellFormed(c.text), c.wellFormed) << testing::PrintToString(c.text);
        const TUTF8Measure measure = UTF8Measure(c.text);
        EXPECT_EQ(measure.Length, c.length) << testing::PrintToString(c.text);
        EXPECT_EQ(measure.WellFormed, c.wellFormed) << testing::PrintToString(c.text);
    }
}

// Long ASCII runs are counted a word at a time; the counts must agree with
// stepping one character at a time wherever the runs start, end and break.
TEST(UTF8, LengthAndByteIndexAgreeWithSteppingOverRunsOfEveryLength)
{
    // Well-formed letters of two and four bytes, a byte that never starts a sequence, and a
    // three-byte sequence cut short.
    const std::string breaks[] = {"\xD0\xA0", "\xF0\x9F\x98\x80", "\xFF", "\xE2\x82"};
    for (std::size_t lead = 0; lead < 10; ++lead)
        for (std::size_t run = 0; run < 20; ++run)
            for (const std::string& odd : breaks) {
                // Each text is lead x's, a break, run y's, the same break again and z. Leads of 0
                // to 9 and runs of 0 to 19 shift the breaks across many offsets.
                const std::string text = std::string(lead, 'x') + odd + std::string(run, 'y') + odd + "z";
                std::vector<std::size_t> starts;  // byte of each character, by stepping
                bool wellFormed = true;
                for (std::size_t at = 0; at < text.size();) {
                    starts.push_back(at);
                    const std::size_t bytes = UTF8CharacterLength(std::string_view(text).substr(at));
                    // The reference rule: a one-byte step over a byte of 0x80 or more is a
                    // malformed character, as in the table above.
                    wellFormed = wellFormed && (bytes > 1 || static_cast<unsigned char>(text[at]) < 0x80);
                    at += bytes;
                }
                ASSERT_EQ(UTF8Length(text), std::int32_t(starts.size())) << testing::PrintToString(text);
                const TUTF8Measure measure = UTF8Measure(text);
                ASSERT_EQ(measure.Length, std::int32_t(starts.size())) << testing::PrintToString(text);
                ASSERT_EQ(measure.WellFormed, wellFormed) << testing::PrintToString(text);
                // Position i + 1 maps to the byte where stepping found character i.
                for (std::size_t i = 0; i < starts.size(); ++i)
                    ASSERT_EQ(UTF8CharToByteIndex(text, std::int32_t(i + 1)), starts[i]) << testing::PrintToString(text);
                // One past the last character maps to the text's size, where an append goes; two
                // past has no byte and gives npos.
                EXPECT_EQ(UTF8CharToByteIndex(text, std::int32_t(starts.size() + 1)), text.size());
                EXPECT_EQ(UTF8CharToByteIndex(text, std::int32_t(starts.size() + 2)), std::string_view::npos);
            }
}

TEST(UTF8, CopyTakesCharactersAndStaysInsideTheString)
{
    // kMixed holds 1 a, 2 Р, 3 €, 4 😀, 5 z. A count past the end stops at the end, 6 is just past
    // the last character, and a start of 0 or a count of 0 gives nothing.
    EXPECT_EQ(UTF8Copy(kMixed, 2, 2), "\xD0\xA0\xE2\x82\xAC");
    EXPECT_EQ(UTF8Copy(kMixed, 4, 100), "\xF0\x9F\x98\x80z");
    EXPECT_EQ(UTF8Copy(kMixed, 5, 1), "z");
    EXPECT_EQ(UTF8Copy(kMixed, 6, 1), "");
    EXPECT_EQ(UTF8Copy(kMixed, 0, 3), "");
    EXPECT_EQ(UTF8Copy(kMixed, 1, 0), "");
    // The truncated pair is two characters, so character 2 is the lone second byte.
    EXPECT_EQ(UTF8Copy("\xE2\x82", 2, 1), "\x82"); // malformed bytes are characters of their own
}

TEST(UTF8, DeleteRemovesCharactersAndIgnoresPositionsOutsideTheText)
{
    std::string text = kMixed;
    // This removes Р and €; then 50 from position 3 takes only z, the last character left.
    UTF8Delete(text, 2, 2);
    EXPECT_EQ(text, "a\xF0\x9F\x98\x80z");
    UTF8Delete(text, 3, 50);
    EXPECT_EQ(text, "a\xF0\x9F\x98\x80");
    // Position 3 is past the two characters left, 0 is before the first, and a negative count
    // removes nothing.
    UTF8Delete(text, 3, 1);
    UTF8Delete(text, 0, 1);
    UTF8Delete(text, 1, -1);
    EXPECT_EQ(text, "a\xF0\x9F\x98\x80");
}

TEST(UTF8, InsertGoesBeforeTheCharacterOrAppendsJustPastTheEnd)
{
    std::string text = "\xD0\xA0z";
    // Position 2 in the two-character text puts € before z; 4 is just past the three characters
    // and appends.
    UTF8Insert("\xE2\x82\xAC", text, 2);
    EXPECT_EQ(text, "\xD0\xA0\xE2\x82\xAC" "z");
    UTF8Insert("!", text, 4);
    EXPECT_EQ(text, "\xD0\xA0\xE2\x82\xAC" "z!");
    // 6 lies beyond the append position and 0 before the first character, so both do nothing; 1
    // puts the text in front.
    UTF8Insert("?", text, 6);
    UTF8Insert("?", text, 0);
    EXPECT_EQ(text, "\xD0\xA0\xE2\x82\xAC" "z!");
    UTF8Insert("^", text, 1);
    EXPECT_EQ(text, "^\xD0\xA0\xE2\x82\xAC" "z!");
}

TEST(UTF8, DecodeGivesCodePointsAndReplacementForMalformedBytes)
{
    EXPECT_EQ(UTF8Decode("A"), U'A');
    EXPECT_EQ(UTF8Decode("\xD0\xA0"), U'\u0420');
    EXPECT_EQ(UTF8Decode("\xE2\x82\xAC"), U'\u20AC');
    EXPECT_EQ(UTF8Decode("\xF0\x9F\x98\x80"), U'\U0001F600');
    // A lone continuation byte is malformed and decodes to U+FFFD.
    EXPECT_EQ(UTF8Decode("\x80"), U'\uFFFD');
}

TEST(SysUtils, TrimRemovesSpacesAndControlCharactersAtBothEnds)
{
    // Tab, CR and LF go along with the spaces, and spaces around a control byte trim to nothing;
    // the two bytes of Р, both 0x80 or more, are kept.
    EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(Trim(" \x01 "), "");
    EXPECT_EQ(Trim("\xD0\xA0"), "\xD0\xA0");
}

} // namespace
