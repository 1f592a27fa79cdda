#pragma once

// The benchmarks' sample text: deterministic lines of mixed text.

#include <random>
#include <string>
#include <vector>

namespace BenchText {

const char* const kEnglish[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "line",
                                "store", "memory", "token", "value", "result", "error", "window", "parser",
                                "count", "index", "text", "of", "and", "to", "in", "is", "for", "with"};
const char* const kRussian[] = {"строка", "текст", "память", "окно", "и", "в", "на", "значение", "ошибка"};
const char* const kPunctuation[] = {",", ".", ":", ";", "!", "?", " -", "..."};
const char* const kCode[] = {"x = ", "if (", ") {", "return ", "[i]", " + ", " == ", "();", "->", "\"ok\""};

// Deterministic lines of 20 to 60 bytes: prose with now and then a Russian
// word, numbers, punctuation and code fragments.
class TTextMaker {
public:
    std::string Line()
    {
        const std::size_t wanted = 20 + FRandom() % 41;
        std::string line;
        while (line.size() < wanted) {
            const unsigned pick = FRandom() % 100;
            if (!line.empty() && line.back() != ' ' && pick < 60)
                line += ' ';
            if (pick < 55)
                line += kEnglish[FRandom() % std::size(kEnglish)];
            else if (pick < 60)
                line += kRussian[FRandom() % std::size(kRussian)];
            else if (pick < 73)
                line += std::to_string(FRandom() % 100000);
            else if (pick < 87)
                line += kPunctuation[FRandom() % std::size(kPunctuation)];
            else
                line += kCode[FRandom() % std::size(kCode)];
        }
        return line;
    }

    std::vector<std::string> Lines(std::size_t count)
    {
        std::vector<std::string> lines;
        lines.reserve(count);
        while (lines.size() < count)
            lines.push_back(Line());
        return lines;
    }

private:
    std::mt19937 FRandom{20261216};
};

// The lines as one text, as the peer widgets take it: joined by '\n', with
// no break after the last.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

} // namespace BenchText
