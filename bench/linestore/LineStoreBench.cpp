// Line-store benchmark: stores 1,000,000 lines of mixed text (about 40 MB, a
// tenth of it Cyrillic) through Add with the default parser "txt.dll", then
// replaces 100,000 of them with SetLine, and prints lines per second and the
// memory per line; then loads the same lines at once, as a paste does
// (InsLines, tokenised on every core), with its memory per line. Build in Release and run from the build's bin folder,
// where "txt.dll" lies beside the program.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TextMaker.h"
#include "VToken.h"
#include "vtext.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kReplaced = 100000;

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Wall-clock and CPU time since creation. The CPU time is what the store
// itself costs when other processes compete for the cores.
struct TTimes {
    double Wall = 1e9;
    double CPU = 1e9;
};

class TStopwatch {
public:
    TTimes Elapsed() const
    {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - FWall).count(),
                double(std::clock() - FCPU) / CLOCKS_PER_SEC};
    }

private:
    std::chrono::steady_clock::time_point FWall = std::chrono::steady_clock::now();
    std::clock_t FCPU = std::clock();
};

TTimes Best(TTimes a, TTimes b)
{
    return {std::min(a.Wall, b.Wall), std::min(a.CPU, b.CPU)};
}

// The best of `runs` timings of filling a fresh store.
TTimes TimeAdd(const std::vector<std::string>& lines, bool withParser, int runs)
{
    TTimes best;
    for (int run = 0; run < runs; ++run) {
        TVText text;
        if (!withParser)
            text.LoadParserDLL("");
        const TStopwatch stopwatch;
        for (const std::string& line : lines)
            text.Add(0, line);
        best = Best(best, stopwatch.Elapsed());
    }
    return best;
}

// The best of three loads of all lines at once into a fresh store, with the
// heap growth of the last.
TTimes TimeLoad(const std::vector<std::string>& lines, std::size_t& heapUsed)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    TTimes best;
    for (int run = 0; run < 3; ++run) {
        TVText text;
        const std::size_t before = HeapInUse();
        const TStopwatch stopwatch;
        text.InsLines(0, 0, views);
        best = Best(best, stopwatch.Elapsed());
        heapUsed = HeapInUse() - before;
    }
    return best;
}

void Row(const char* operation, int lines, TTimes times)
{
    std::printf("| %-22s | %9d | %10.3f | %12.0f | %12.0f |\n", operation, lines, times.Wall, lines / times.Wall,
                lines / times.CPU);
}

} // namespace

int main()
{
    BenchText::TTextMaker maker;
    const std::vector<std::string> lines = maker.Lines(kLines);
    std::size_t textBytes = 0;
    std::size_t cyrillicBytes = 0;
    for (const std::string& line : lines) {
        textBytes += line.size();
        for (const char c : line)
            cyrillicBytes += static_cast<unsigned char>(c) >= 0x80;  // only Russian words are not ASCII
    }
    const std::vector<std::string> replacements = maker.Lines(kReplaced);

    const std::size_t heapBefore = HeapInUse();
    auto text = std::make_unique<TVText>();
    if (text->ParserStatusInt != VTOKEN_INTERFACE_VERSION) {
        std::fprintf(stderr, "txt.dll was not found beside the program\n");
        return 1;
    }
    const TStopwatch addStopwatch;
    for (const std::string& line : lines)
        text->Add(0, line);
    const TTimes addTimes = addStopwatch.Elapsed();
    const std::size_t heapUsed = HeapInUse() - heapBefore;

    std::size_t tokens = 0;
    for (int i = 0; i < kLines; ++i)
        tokens += std::size_t(text->LineToken(0, i)->Count());

    std::mt19937 pickLine(7);
    const TStopwatch setStopwatch;
    for (const std::string& line : replacements)
        text->SetLine(0, std::int32_t(pickLine() % kLines), line);
    const TTimes setTimes = setStopwatch.Elapsed();
    text.reset();

    std::printf("%d lines, %.1f MB of text (%.1f%% of the bytes Cyrillic), %.1f bytes and %.2f tokens per line\n\n",
                kLines, textBytes / 1e6, 100.0 * cyrillicBytes / textBytes, double(textBytes) / kLines,
                double(tokens) / kLines);
    std::printf("| %-22s | %9s | %10s | %12s | %12s |\n", "operation", "lines", "seconds", "lines/s", "lines/CPU s");
    std::printf("|------------------------|-----------|------------|--------------|--------------|\n");
    Row("Add with txt.dll", kLines, Best(addTimes, TimeAdd(lines, true, 2)));
    Row("SetLine with txt.dll", kReplaced, setTimes);
    Row("Add without a parser", kLines, TimeAdd(lines, false, 3));
    std::size_t loadedHeap = 0;
    const TTimes loadTimes = TimeLoad(lines, loadedHeap);
    Row("load with txt.dll", kLines, loadTimes);
    std::printf("\nmemory: %.0f bytes per line, %.1f times the text's %.1f bytes, through Add\n", double(heapUsed) / kLines,
                double(heapUsed) / double(textBytes), double(textBytes) / kLines);
    std::printf("memory: %.0f bytes per line, %.1f times the text, loaded at once\n", double(loadedHeap) / kLines,
                double(loadedHeap) / double(textBytes));
    return 0;
}
