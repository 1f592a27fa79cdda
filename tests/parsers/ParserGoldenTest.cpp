/*
 * Loads each plug-in into a TVText line store, adds every fixture line, and checks each line's
 * tokens with ExpectCoverage. The tokens of all lines are then rendered by Describe, one token per
 * row, and compared with that plug-in's golden file. Other tests cover a 200000-byte line of mixed
 * bytes and what each plug-in's ParserConfig changes, looking up exports through the store's
 * parser handle.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "UTF8.h"
#include "VToken.h"
#include "vtext.h"

// Each plug-in's tokens for a fixture of tricky lines, compared with a golden
// file. QUILL_UPDATE_GOLDEN=1 rewrites the golden files from the current
// output; review the difference before committing it.

namespace {

std::vector<std::string> FixtureLines()
{
    std::ifstream file(std::string(QUILL_GOLDEN_DIR) + "/fixture.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Printable form of token text: well-formed UTF-8 as it is, control bytes,
// malformed bytes, '\' and '|' as \xHH; long texts cut after 40 characters.
std::string Printable(std::string_view text)
{
    std::string out;
    std::int32_t characters = 0;
    // The count goes up once per character, not per byte, so the cut falls after 40 characters
    // whatever their widths.
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == 40) {
            out += "...(" + std::to_string(text.size()) + " bytes)";
            break;
        }
        // A length of 1 for a byte of 0x80 or above means the byte does not start a whole UTF-8
        // character.
        const std::size_t length = UTF8CharacterLength(text.substr(i));
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool malformed = length == 1 && byte >= 0x80;
        // Describe wraps each text in '|', and escapes are written with '\', so both are escaped
        // to keep the rendering unambiguous.
        if (malformed || byte < 0x20 || byte == 0x7F || byte == '\\' || byte == '|') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

// The rule the memo relies on: in order, without gaps or overlaps, every
// character covered, each token's fields true to its text.
void ExpectCoverage(const std::string& line, const TList& tokens)
{
    std::string joined;
    // Columns are 1-based and count characters. For "ab c", tokens "ab", " " and "c" must start at
    // 1, 3 and 4, which leaves column 5, the length 4 plus 1.
    std::int32_t column = 1;
    for (void* item : tokens) {
        const auto* token = static_cast<const TVToken*>(item);
        ASSERT_NE(token, nullptr);
        ASSERT_NE(token->FText, nullptr);
        EXPECT_GT(token->FLen, 0) << "no empty tokens";
        EXPECT_EQ(token->FLen, UTF8Length(token->FText));
        EXPECT_EQ(token->Start, column);
        EXPECT_GE(token->TokenType, 0);
        EXPECT_LE(token->TokenType, 8);
        column += token->FLen;
        joined += token->FText;
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(column, UTF8Length(line) + 1);
}

std::string Describe(TVText& text, const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += "line " + std::to_string(i + 1) + "\n";
        // Tokens come back through LineToken for each fixture line in order, matching the order
        // they were added in.
        for (void* item : *text.LineToken(0, std::int32_t(i))) {
            const auto* token = static_cast<const TVToken*>(item);
            out += "  " + std::to_string(token->Start) + " " + std::to_string(token->FLen) + " "
                + std::to_string(token->TokenType) + " |" + Printable(token->FText) + "|\n";
        }
    }
    return out;
}

class ParserGolden : public testing::TestWithParam<const char*> {};

TEST_P(ParserGolden, FixtureMatchesTheGoldenFileAndCoversEveryLine)
{
    const std::string plugin = GetParam();
    TVText text;
    text.LoadParserDLL(std::string(QUILL_BIN_DIR) + "/Parsers/" + plugin + ".dll");
    // The status equals the interface version only when the plug-in loaded and reported that
    // version.
    ASSERT_EQ(text.ParserStatusInt, VTOKEN_INTERFACE_VERSION);

    const std::vector<std::string> lines = FixtureLines();
    ASSERT_GT(lines.size(), 10u);
    for (const std::string& line : lines) {
        text.Add(0, line);
        SCOPED_TRACE(line.substr(0, 60));
        // Count minus one is the line just added.
        ExpectCoverage(line, *text.LineToken(0, text.Count(0) - 1));
    }

    const std::string goldenPath = std::string(QUILL_GOLDEN_DIR) + "/" + plugin + ".expected";
    const std::string actual = Describe(text, lines);
    // With the variable set, the file is rewritten before the comparison, so the comparison then
    // passes.
    if (std::getenv("QUILL_UPDATE_GOLDEN"))
        std::ofstream(goldenPath, std::ios::binary) << actual;
    EXPECT_EQ(actual, ReadFile(goldenPath));
}

TEST_P(ParserGolden, LongLinesOfEveryKindOfCharacterAreCovered)
{
    TVText text;
    text.LoadParserDLL(std::string(QUILL_BIN_DIR) + "/Parsers/" + GetParam() + ".dll");
    std::string line;
    std::string characters;
    // Starting at 1 leaves out NUL, which would end the line as a C string.
    for (int c = 1; c < 0x80; ++c)
        characters += char(c);
    characters += "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC0\xD0 \"x' /* */ // #";
    for (int i = 0; i < 200000; ++i)
        line += characters[(i * 7919) % characters.size()];
    text.Add(0, line);
    ExpectCoverage(line, *text.LineToken(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Plugins, ParserGolden, testing::Values("txt", "clike"));

template <typename Function>
Function Export(const char* name)
{
    // Lookups go to whatever parser TVText currently has loaded.
    return reinterpret_cast<Function>(dlsym(TVText::ParserHandle(), name));
}

TEST(TxtParser, ParserConfigSwitchesBetweenRunsAndPieces)
{
    TVText text;
    text.LoadParserDLL(std::string(QUILL_BIN_DIR) + "/txt.dll");
    const auto config = Export<void (*)(std::int32_t)>("ParserConfig");
    ASSERT_NE(config, nullptr);
    // Mode 1 applies to the first line added and mode 0 to the second, so one store holds one line
    // in each mode.
    config(1);
    text.Add(0, "two words, 42");
    config(0);
    text.Add(0, "two words, 42");
    EXPECT_EQ(text.LineToken(0, 0)->Count(), 6) << "two, space, words, comma, space, 42";
    EXPECT_EQ(text.LineToken(0, 1)->Count(), 3) << "\"two words\", \", \", \"42\"";
    ExpectCoverage("two words, 42", *text.LineToken(0, 0));
    const auto describe = Export<const char* (*)()>("ParserStatusStr");
    ASSERT_NE(describe, nullptr);
    EXPECT_NE(std::string(describe()).find("plain text"), std::string::npos);
}

TEST(CLikeParser, ParserConfigReplacesTheKeywords)
{
    TVText text;
    text.LoadParserDLL(std::string(QUILL_BIN_DIR) + "/Parsers/clike.dll");
    const auto config = Export<void (*)(const char*)>("ParserConfig");
    ASSERT_NE(config, nullptr);
    // Spaces around and between the words test that the keyword list is split on spaces.
    config(" begin  end ");
    text.Add(0, "begin int");
    config(nullptr);
    text.Add(0, "begin int");
    // In "begin int", token 0 is "begin", token 1 is the space and token 2 is "int".
    auto type = [&](std::int32_t line, std::int32_t token) {
        return static_cast<const TVToken*>(text.LineToken(0, line)->Get(token))->TokenType;
    };
    // Under the given list, "begin" takes type 7 and "int" type 1. After config(nullptr) the two
    // types swap.
    EXPECT_EQ(type(0, 0), 7);
    EXPECT_EQ(type(0, 2), 1);
    EXPECT_EQ(type(1, 0), 1);
    EXPECT_EQ(type(1, 2), 7);
}

} // namespace
