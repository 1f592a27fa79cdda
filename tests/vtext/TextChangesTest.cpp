#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "vtext.h"

// The run of lines a store reports changed since the last take: exactly the
// lines one change touched, and for several changes one run that holds
// every line that differs, with the lines before and after it unchanged.

namespace {

std::vector<std::string> Lines(TVText& text)
{
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < text.Count(0); ++i)
        lines.push_back(text.LineStr(0, i));
    return lines;
}

// A store of lines "0" to "9" in context 0, with nothing left to take.
void Fill(TVText& text)
{
    for (int line = 0; line < 10; ++line)
        text.Add(0, std::to_string(line));
    text.TakeChanges(0);
}

} // namespace

TEST(TextChanges, OneChangeReportsTheLinesItTouched)
{
    const std::vector<std::string_view> three = {"x", "y", "z"};
    struct TCase {
        const char* What;
        std::function<void(TVText&)> Change;
        TVLinesChanged Expected;
    };
    const TCase cases[] = {
        {"Add", [](TVText& t) { t.Add(0, "new"); }, {10, 0, 1}},
        {"SetLine", [](TVText& t) { t.SetLine(0, 3, "changed"); }, {3, 1, 1}},
        {"InsLine at the start", [](TVText& t) { t.InsLine(0, 0, "first"); }, {0, 0, 1}},
        {"DeleteLine of the last", [](TVText& t) { t.DeleteLine(0, 9); }, {9, 1, 0}},
        {"InsLines", [&](TVText& t) { t.InsLines(0, 5, three); }, {5, 0, 3}},
        {"DeleteLines past the end", [](TVText& t) { t.DeleteLines(0, 7, 5); }, {7, 3, 0}},
        {"SetLine past the end", [](TVText& t) { t.SetLine(0, 10, "none"); }, {0, 0, 0}},
        {"DeleteLine past the end", [](TVText& t) { t.DeleteLine(0, 12); }, {0, 0, 0}},
        {"a change of another context", [](TVText& t) { t.Add(1, "elsewhere"); }, {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TVText text;
        Fill(text);
        c.Change(text);
        const TVLinesChanged changed = text.TakeChanges(0);
        EXPECT_EQ(changed.First, c.Expected.First) << c.What;
        EXPECT_EQ(changed.Removed, c.Expected.Removed) << c.What;
        EXPECT_EQ(changed.Inserted, c.Expected.Inserted) << c.What;
        EXPECT_FALSE(text.TakeChanges(0)) << c.What << ": taken twice";
    }
}

// Random changes, a few at a time between takes, against a copy of the lines
// at the last take: the lines before the run and after it are the lines of
// the copy, the run's lengths account for the change in the count, and the
// old text kept for the run is the copy's.
TEST(TextChanges, SeveralChangesMakeOneRunHoldingEveryLineThatDiffers)
{
    std::mt19937 random(7);
    int made = 0;
    for (int round = 0; round < 3000; ++round) {
        TVText text;
        const int count = int(random() % 6);
        for (int line = 0; line < count; ++line)
            text.Add(0, "old " + std::to_string(line));
        text.TakeChanges(0);
        text.KeepReplaced(0);
        const std::vector<std::string> before = Lines(text);
        std::string script;
        for (int step = int(random() % 4) + 1; step > 0; --step) {
            const std::int32_t lines = text.Count(0);
            const std::int32_t at = std::int32_t(random() % std::uint32_t(lines + 1));
            const std::string line = "new " + std::to_string(made++);
            switch (random() % 6) {
            case 0:
                text.Add(0, line);
                script += " Add";
                break;
            case 1:
                text.SetLine(0, at, line);
                script += " SetLine " + std::to_string(at);
                break;
            case 2:
                text.InsLine(0, at, line);
                script += " InsLine " + std::to_string(at);
                break;
            case 3:
                text.DeleteLine(0, at);
                script += " DeleteLine " + std::to_string(at);
                break;
            case 4: {
                const std::vector<std::string_view> two = {line, line};
                text.InsLines(0, at, two);
                script += " InsLines " + std::to_string(at);
                break;
            }
            default: {
                const std::int32_t gone = std::int32_t(random() % 3);
                text.DeleteLines(0, at, gone);
                script += " DeleteLines " + std::to_string(at) + " " + std::to_string(gone);
                break;
            }
            }
        }
        const std::vector<std::string> after = Lines(text);
        const TVLinesChanged changed = text.TakeChanges(0);
        const std::size_t first = std::size_t(changed.First);
        ASSERT_GE(changed.Removed, 0) << script;
        ASSERT_GE(changed.Inserted, 0) << script;
        ASSERT_EQ(int(before.size()) - changed.Removed + changed.Inserted, int(after.size())) << script;
        ASSERT_LE(first + std::size_t(changed.Removed), before.size()) << script;
        const std::size_t tail = before.size() - first - std::size_t(changed.Removed);
        ASSERT_TRUE(std::equal(before.begin(), before.begin() + std::ptrdiff_t(first), after.begin())) << script;
        ASSERT_TRUE(std::equal(before.end() - std::ptrdiff_t(tail), before.end(), after.end() - std::ptrdiff_t(tail)))
            << script;

        // The same run, with the text its lines had.
        const TVReplacedLines::TTaken replaced = text.TakeReplaced(0);
        ASSERT_FALSE(replaced.Lost) << script;
        ASSERT_EQ(replaced.Run.First, changed.First) << script;
        ASSERT_EQ(replaced.Run.Removed, changed.Removed) << script;
        ASSERT_EQ(replaced.Run.Inserted, changed.Inserted) << script;
        ASSERT_TRUE(std::equal(replaced.Before.begin(), replaced.Before.end(), before.begin() + std::ptrdiff_t(first),
            before.begin() + std::ptrdiff_t(first) + changed.Removed))
            << script;
        ASSERT_FALSE(text.KeepsReplaced(0)) << script;
    }
}
