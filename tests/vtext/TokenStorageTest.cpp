#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "PluginTestSupport.h"
#include "VLineCarver.h"
#include "VToken.h"
#include "vline.h"
#include "vtext.h"

// Lines keep the spans of a plug-in's ParseLineSpans packed and make token
// objects of them only when asked. Whatever the path, a caller of LineToken
// must see what a plug-in of the old entry point gives: "txtv1.dll" is
// "txt.dll" without ParseLineSpans.

namespace {

using TTokenFields = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string>;  // Start, FLen, type, text

std::vector<TTokenFields> Fields(const TList* tokens)
{
    std::vector<TTokenFields> fields;
    if (!tokens)
        return fields;
    for (void* item : *tokens) {
        const auto* token = static_cast<const TVToken*>(item);
        fields.emplace_back(token->Start, token->FLen, token->TokenType, token->FText ? token->FText : "<null>");
    }
    return fields;
}

// Lines of words, numbers, Cyrillic, quotes, malformed bytes and white space,
// with the lines that take other paths: empty, a NUL inside, longer than a
// narrow span reaches, and one of 200,000 characters.
std::vector<std::string> SampleLines(std::size_t count)
{
    const char* const pieces[] = {"word", "42", "3.14e-2", " ", "\t", ", ", "(", "]", "\"quoted\"", "'x'",
                                  "\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0", "\xE2\x80\x94",
                                  "\xF0\x9F\x98\x80", "\xFF", "\xC0\xD0", "\xC2\xA0", "e\xCC\x81", "don't", "//c",
                                  "/*", "#x"};
    std::mt19937 random(1812);
    std::vector<std::string> lines = {"", std::string("a\0b c", 5), std::string(3000, 'x') + " \xD0\x96 tail"};
    std::string longLine;
    while (longLine.size() < 200000)
        longLine += pieces[random() % std::size(pieces)];
    lines.push_back(longLine);
    while (lines.size() < count) {
        std::string line;
        for (unsigned n = random() % 16; n > 0; --n)
            line += pieces[random() % std::size(pieces)];
        lines.push_back(line);
    }
    return lines;
}

void ExpectSameTokens(TVText& actual, TVText& expected, std::int32_t lines)
{
    ASSERT_GE(actual.Count(0), lines);
    ASSERT_EQ(actual.Count(0), expected.Count(0));
    for (std::int32_t i = 0; i < lines; ++i)
        ASSERT_EQ(Fields(actual.LineToken(0, i)), Fields(expected.LineToken(0, i))) << "line " << i;
}

// Enough lines that loading tokenises them on several threads.
constexpr std::size_t kLoadedLines = 3 * 16384 + 17;

TEST(TokenStorage, SpansGiveTheSameTokensAsTheOldEntryPointWhetherAddedLoadedOrReplaced)
{
    const std::vector<std::string> lines = SampleLines(kLoadedLines);
    // Loaded from views into one text, as a paste is: no line ends in a NUL.
    std::string joined;
    for (const std::string& line : lines)
        joined += line + '\n';
    std::vector<std::string_view> views;
    for (std::size_t at = 0; views.size() < lines.size(); at += views.back().size() + 1)
        views.push_back(std::string_view(joined).substr(at, lines[views.size()].size()));
    // The parser is the process's: each store is filled right after its load.
    TVText byObjects;
    byObjects.LoadParserDLL(TestPlugin("txtv1.dll"));
    ASSERT_NE(byObjects.ParserStatusInt, -1);
    for (const std::string& line : lines)
        byObjects.Add(0, line);
    TVText added;
    TVText loaded;
    loaded.LoadParserDLL(TxtPlugin());
    for (const std::string& line : lines)
        added.Add(0, line);
    loaded.InsLines(0, 0, views);
    EXPECT_EQ(Fields(byObjects.LineToken(0, 0)).size(), 0u) << "the empty line";
    EXPECT_GT(Fields(byObjects.LineToken(0, 3)).size(), 1000u) << "the long line";
    ExpectSameTokens(added, byObjects, std::int32_t(lines.size()));
    ExpectSameTokens(loaded, byObjects, std::int32_t(lines.size()));

    // Replacing lines whose token lists were made, and asking again.
    for (TVText* store : {&byObjects, &loaded}) {
        store->LoadParserDLL(store == &byObjects ? TestPlugin("txtv1.dll") : TxtPlugin());
        for (std::int32_t i = 0; i < 40; ++i) {
            store->LineToken(0, i);
            store->SetLine(0, i, lines[std::size_t(i * 7 + 1)]);
        }
    }
    ExpectSameTokens(loaded, byObjects, 60);

    // Lines loaded together share memory; those left when the lines around
    // them are gone stay whole.
    for (TVText* store : {&byObjects, &loaded})
        store->DeleteLines(0, 100, 20000);
    ExpectSameTokens(loaded, byObjects, loaded.Count(0));
}

// Loaded lines share large blocks of memory with their neighbours. Edited,
// deleted, loaded again among others or left alone while everything around
// them changes, each keeps its text and tokens, and a block goes once its
// last line has (AddressSanitizer sees a line read after its block was
// freed, or a line freed twice); when every line has gone, so have the
// blocks.
TEST(TokenStorage, LoadedLinesLiveThroughEditsDeletesAndReloadsAndGiveTheirMemoryBack)
{
    const std::vector<std::string> source = SampleLines(kLoadedLines);
    const std::vector<std::string_view> views(source.begin(), source.end());
    TVText text;
    text.LoadParserDLL(TxtPlugin());
    std::vector<std::string> model(source.begin(), source.end());
    ASSERT_EQ(TVLineCarver::BlockCount(), 0u);
    text.InsLines(0, 0, views);
    ASSERT_GT(TVLineCarver::BlockCount(), 2u) << "lines of several blocks";

    std::mt19937 random(2026);
    const auto pick = [&](std::size_t below) { return std::int32_t(random() % std::max<std::size_t>(below, 1)); };
    for (int step = 0; step < 2000; ++step) {
        const std::int32_t at = pick(model.size());
        switch (random() % 5) {
        case 0: {
            const std::string edited = source[std::size_t(pick(source.size()))] + "!";
            text.SetLine(0, at, edited);
            if (std::size_t(at) < model.size())
                model[std::size_t(at)] = edited;
            break;
        }
        case 1:
            text.DeleteLine(0, at);
            if (std::size_t(at) < model.size())
                model.erase(model.begin() + at);
            break;
        case 2: {
            const std::int32_t count = pick(400);
            text.DeleteLines(0, at, count);
            if (std::size_t(at) < model.size())
                model.erase(model.begin() + at, model.begin() + std::min<std::size_t>(model.size(), at + count));
            break;
        }
        default: {
            // Now a few lines, now enough for blocks of their own.
            const std::size_t from = std::size_t(pick(views.size()));
            const std::size_t count = std::min(views.size() - from, std::size_t(step % 1000 == 0 ? 20000 : pick(30)));
            const auto inserted = std::span(views).subspan(from, count);
            const std::int32_t where = pick(model.size() + 1);
            text.InsLines(0, where, inserted);
            model.insert(model.begin() + where, inserted.begin(), inserted.end());
            break;
        }
        }
        ASSERT_EQ(text.Count(0), std::int32_t(model.size())) << "step " << step;
        if (step % 400 == 0 || step == 1999) {
            for (std::int32_t i = 0; i < text.Count(0); ++i)
                ASSERT_EQ(text.LineStr(0, i), model[std::size_t(i)]) << "line " << i << " at step " << step;
        }
    }

    TVText added;
    added.LoadParserDLL(TxtPlugin());
    for (const std::string& line : model)
        added.Add(0, line);
    ExpectSameTokens(text, added, text.Count(0));

    text.DeleteLines(0, 0, text.Count(0));
    EXPECT_EQ(TVLineCarver::BlockCount(), 0u);
}

// Painting the end of a long line starts from a mark near the first visible
// column: whatever the column, the tokens from there on are the line's own
// from some token on, and none holding that column or after it is missed.
TEST(TokenStorage, VisitsFromAColumnStartAtOrBeforeTheTokenHoldingIt)
{
    TVText text;
    text.LoadParserDLL(TxtPlugin());
    text.Add(0, SampleLines(4)[3]);  // 200,000 characters
    const auto& line = *static_cast<const TVLine*>(text.Lines(0).Get(0));
    using TVisited = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string>;
    const auto visit = [&line](TVLine::TTokenPosition from) {
        std::vector<TVisited> tokens;
        line.VisitTokens([&](const TVTokenView& token) {
            tokens.emplace_back(token.Start, token.Len, token.TokenType, std::string(token.Text));
            return true;
        }, from);
        return tokens;
    };
    const std::vector<TVisited> all = visit({});
    ASSERT_GT(all.size(), 3000u);
    std::vector<std::int32_t> columns = {1, 2, line.StrLen(), line.StrLen() + 1, line.StrLen() + 50};
    for (std::size_t mark = 256; mark < all.size(); mark += 256 * 5)
        for (std::int32_t offset : {-1, 0, 1})
            columns.push_back(std::get<0>(all[mark]) + offset);
    for (std::int32_t column : columns) {
        const std::vector<TVisited> from = visit(line.TokensFrom(column));
        ASSERT_FALSE(from.empty()) << column;
        ASSERT_LE(from.size(), all.size());
        EXPECT_TRUE(std::equal(from.begin(), from.end(), all.end() - std::ptrdiff_t(from.size()))) << column;
        EXPECT_LE(std::get<0>(from.front()), std::max(column, 1)) << column;
    }
}

using TVisited = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string_view>;  // Start, Len, type, text

std::vector<TVisited> Visit(const TVLine& line, TVLine::TTokenPosition from = {})
{
    std::vector<TVisited> visited;
    line.VisitTokens([&](const TVTokenView& token) {
        visited.emplace_back(token.Start, token.Len, token.TokenType, token.Text);
        return true;
    }, from);
    return visited;
}

// A visit from the mark before each of sixteen tokens spread over the line
// gives the line's tokens from that token or one before it on.
void ExpectVisitsFromMarksFollowTheLine(const TVLine& line, const std::vector<TVisited>& all)
{
    for (std::size_t token = 0; token < all.size(); token += std::max<std::size_t>(1, all.size() / 16)) {
        const std::int32_t column = std::get<0>(all[token]);
        const std::vector<TVisited> visited = Visit(line, line.TokensFrom(column));
        ASSERT_GE(visited.size(), all.size() - token) << column << ": starts after the token holding the column";
        ASSERT_LE(visited.size(), all.size()) << column;
        ASSERT_TRUE(std::equal(visited.begin(), visited.end(), all.end() - std::ptrdiff_t(visited.size())))
            << column;
    }
}

// Editing a long line asks the parser again only from where the edit can
// reach, until its tokens meet the old ones again. Whatever the edit (inside
// a token or across many, at either end, one that opens or closes a quote or
// a comment far away, one that cuts a character in two, one that makes a
// line a preprocessor line), the line must hold the tokens of its whole
// text parsed anew, and the marks must lead into them.
TEST(TokenStorage, EditedLongLinesHoldTheTokensOfTheirWholeTextParsedAnew)
{
    const char* const pieces[] = {"word", "42", "3.14e-2", " ", "        ", "\t", ", ", "(", "]", "\"", "'",
                                  "don't", "\xD1\x81\xD1\x82\xD1\x80", "\xE2\x80\x94", "\xF0\x9F\x98\x80", "\xFF",
                                  "\xC2\xA0", "e\xCC\x81", "//", "/*", "*/", "#", "x", ".", "e+", "0x1F", "int"};
    struct TPlugin {
        std::string Path;
        std::int32_t OnePiecePerToken;  // txt's setting; -1: none
    };
    const TPlugin plugins[] = {{TxtPlugin(), 0}, {TxtPlugin(), 1}, {CLikePlugin(), -1}};
    for (const TPlugin& plugin : plugins) {
        // The parser is the process's: both stores use the one loaded last.
        TVText edited;
        TVText anew;
        edited.LoadParserDLL(plugin.Path);
        ASSERT_EQ(edited.ParserStatusInt, VTOKEN_INTERFACE_VERSION) << plugin.Path;
        if (plugin.OnePiecePerToken >= 0)
            reinterpret_cast<void (*)(std::int32_t)>(dlsym(TVText::ParserHandle(), "ParserConfig"))(
                plugin.OnePiecePerToken);
        std::mt19937 random(2024 + plugin.OnePiecePerToken);
        const auto piece = [&] { return std::string(pieces[random() % std::size(pieces)]); };
        for (const std::size_t size : {300u, 6000u, 60000u}) {
            std::string text;
            while (text.size() < size)
                text += piece();
            edited.Add(0, text);
            for (int step = 0; step < 150; ++step) {
                // Near the start, near the end, or anywhere, by byte.
                const std::size_t where[] = {random() % 16, text.size() - random() % 16, random() % (text.size() + 1)};
                const std::size_t at = std::min(where[random() % 3], text.size());
                const std::size_t cut = std::min<std::size_t>(random() % 3 == 0 ? random() % 4000 : random() % 6,
                                                              text.size() - at);
                std::string inserted;
                for (unsigned n = random() % 4; n > 0; --n)
                    inserted += piece();
                text.replace(at, cut, inserted);
                if (text.size() < 260)
                    text += std::string(300, 'y');
                edited.SetLine(0, 0, text);
                anew.Add(0, text);
                const auto& line = *static_cast<const TVLine*>(edited.Lines(0).Get(0));
                const std::vector<TVisited> expected = Visit(*static_cast<const TVLine*>(anew.Lines(0).Get(0)));
                ASSERT_FALSE(expected.empty());
                ASSERT_EQ(Visit(line), expected) << plugin.Path << " step " << step << ": " << cut << " bytes at " << at
                                                 << " became \"" << inserted << '"';
                ExpectVisitsFromMarksFollowTheLine(line, expected);
                anew.DeleteLine(0, 0);
            }
            edited.DeleteLine(0, 0);
        }
    }
}

// A plug-in that resumes is checked as one that parses whole lines: what
// breaks its promises is thrown away and the line parsed whole.
TEST(TokenStorage, ResumedSpansThatBreakTheirPromisesGiveWayToTheWholeLine)
{
    TVText text;
    text.LoadParserDLL(TestPlugin("badresume.dll"));
    ASSERT_EQ(text.ParserStatusInt, VTOKEN_INTERFACE_VERSION);
    for (const std::string word : {"count", "gap", "short", "far", "none", "well"}) {
        std::string line = word + std::string(600, 'a');
        text.Add(0, line);
        line.insert(300, "bc");
        text.SetLine(0, text.Count(0) - 1, line);
        const std::vector<TTokenFields> tokens = Fields(text.LineToken(0, text.Count(0) - 1));
        ASSERT_EQ(tokens.size(), line.size()) << word;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            ASSERT_EQ(tokens[i], TTokenFields(std::int32_t(i + 1), 1, static_cast<unsigned char>(line[i]) % 9,
                                              line.substr(i, 1)))
                << word << " " << i;
    }
}

TEST(TokenStorage, MadeTokenListsAreBoundedAndDroppedWithTheirLines)
{
    TVText text;
    text.LoadParserDLL(TxtPlugin());
    const std::int32_t lines = std::int32_t(TVText::kMadeTokenLists) + 50;
    for (std::int32_t i = 0; i < lines; ++i)
        text.Add(0, "line " + std::to_string(i));
    for (std::int32_t i = 0; i < lines; ++i) {
        const TList* tokens = text.LineToken(0, i);
        ASSERT_EQ(tokens->Count(), 2);
        EXPECT_EQ(static_cast<const TVToken*>(tokens->Get(1))->FText, std::to_string(i));
    }
    // Lines whose lists are still kept, and lines whose lists were dropped,
    // go away cleanly (AddressSanitizer checks the rest).
    text.DeleteLines(0, 0, 10);
    text.DeleteLine(0, lines - 11);
    text.SetLine(0, lines - 12, "changed");
    EXPECT_EQ(Fields(text.LineToken(0, lines - 12)), (std::vector<TTokenFields>{{1, 7, 1, "changed"}}));
}

TEST(TokenStorage, PackedTokensKeepNoPluginLoaded)
{
    const std::string txt = TxtPlugin();
    TVText text;
    text.LoadParserDLL(txt);
    text.Add(0, "kept after the plug-in has gone");
    text.LoadParserDLL(TestPlugin("onlyparse.dll"));
    EXPECT_FALSE(IsLoaded(txt)) << "no token needs its code";
    EXPECT_EQ(Fields(text.LineToken(0, 0)),
              (std::vector<TTokenFields>{{1, 19, 1, "kept after the plug"}, {20, 1, 3, "-"}, {21, 11, 1, "in has gone"}}));
}

// The host takes nothing a plug-in's spans claim on trust: it reads no byte
// outside the line and no span it gave no room for (AddressSanitizer checks),
// and keeps what it cannot pack as the plug-in gave it, text cut to the line.
TEST(TokenStorage, SpansThatBreakTheirPromisesAreKeptSafely)
{
    TVText text;
    text.LoadParserDLL(TestPlugin("badspans.dll"));
    ASSERT_EQ(text.ParserStatusInt, 8);
    struct TCase {
        const char* Line;
        std::vector<TTokenFields> Expected;
    };
    const TCase cases[] = {
        {"gap", {{1, 1, 1, "g"}, {3, 1, 2, "p"}}},
        {"overlap", {{1, 2, 1, "ov"}, {2, 2, 2, "ve"}, {4, 4, 3, "rlap"}}},
        {"beyond", {{1, 6, 1, "beyond"}, {7, 50, 2, ""}, {8, 1, 2, ""}}},
        {"type", {{1, 2, 9, "ty"}, {3, 2, -1, "pe"}}},
        {"length", {{1, 1000, 1, "len"}, {4, -5, 2, "gth"}}},
        {"leads\xD0\xA0\xE0\x80", {{1, 7, 3, "leads\xD0\xA0\xE0\x80"}}},  // the malformed bytes count one each: 8
        {"negative", {}},
        {"plain", {{1, 5, 3, "plain"}}},
    };
    for (const TCase& c : cases) {
        text.Add(0, c.Line);
        EXPECT_EQ(Fields(text.LineToken(0, text.Count(0) - 1)), c.Expected) << c.Line;
    }
    text.Add(0, "grows");
    const TList* grown = text.LineToken(0, text.Count(0) - 1);
    EXPECT_EQ(grown->Count(), 300) << "no more spans than the host made room for";
}

} // namespace
