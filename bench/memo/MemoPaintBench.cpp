// Memo benchmark: a 1200 × 900 memo with size-18 fonts over 1,000,000 lines
// of mixed text (the line-store benchmark's sample text, coloured by
// "txt.dll"), painted at the top, in the middle and near the end of the text:
// repainting the same page, and painting a new page each time (the text
// scrolled by a page between paints). The same text is painted by
// QPlainTextEdit and QScintilla at the same size and in the same font, and
// the ratios are printed. Last, a drag step of the horizontal scroll strip
// over the same text.
//
// Loading: the memo loads the text as a paste does (InsLines, which tokenises
// on every core); the peers take it through setPlainText and setText. Memory
// per line is the growth of the C heap across each load, so the same
// measure for all three.
//
// With --load memo or --load QScintilla it measures that one load alone, in
// a fresh process as above: on a machine shared with other work, runs of the
// two taken in turn see the same load.
//
// With --scale it measures the memo alone at 1,000,000 and 10,000,000 lines
// (about 420 MB of text): the load, the memory per line, and at the end of
// the text one typed character, a new page and a wheel step, each with its
// paint.
//
// Times are the process's CPU time per paint, which other processes on the
// machine disturb far less than the wall-clock time; the memo's wall-clock
// time is printed beside it. Build in Release and run from the build's bin
// folder, where "txt.dll" lies beside the program. Runs headless.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <Qsci/qsciscintilla.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TextMaker.h"
#include "vmemoscrollbarunit.h"
#include "vmemotextunit.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr int kFontSize = 18;
constexpr int kPaints = 200;
constexpr int kDragSteps = 20000;

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(TClock::now() - since).count();
}

// CPU time of the whole process, all threads, in milliseconds.
double CPUMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The CPU and wall-clock time of one piece of work.
struct TSample {
    double CPU = 0;
    double Wall = 0;
};

template <typename TWork>
TSample Measure(TWork&& work)
{
    const double cpu = CPUMilliseconds();
    const auto wall = TClock::now();
    work();
    return {CPUMilliseconds() - cpu, Milliseconds(wall)};
}

// An editor under test: shows its text from a first line (1-based).
struct TEditor {
    QWidget* Widget;
    std::function<void(int)> ShowFrom;
};

struct TPosition {
    const char* Name;
    int FirstLine;
    int Direction;  // where the following pages lie
};

struct TTimes {
    TSample Repaint;  // the same page again
    TSample NewPage;  // a page not shown before
};

// The median CPU time and the median wall-clock time of the samples.
TSample Median(std::vector<TSample> samples)
{
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    TSample median;
    std::nth_element(samples.begin(), middle, samples.end(), [](auto& a, auto& b) { return a.CPU < b.CPU; });
    median.CPU = middle->CPU;
    std::nth_element(samples.begin(), middle, samples.end(), [](auto& a, auto& b) { return a.Wall < b.Wall; });
    median.Wall = middle->Wall;
    return median;
}

// Milliseconds per paint into an image, the median of kPaints.
TTimes PaintTimes(const TEditor& editor, const TPosition& at, int page)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    TTimes result;
    std::vector<TSample> samples;
    editor.ShowFrom(at.FirstLine);
    editor.Widget->render(&image);
    for (int i = 0; i < kPaints; ++i)
        samples.push_back(Measure([&] { editor.Widget->render(&image); }));
    result.Repaint = Median(samples);
    samples.clear();
    for (int i = 1; i <= kPaints; ++i)
        samples.push_back(Measure([&] {
            editor.ShowFrom(at.FirstLine + at.Direction * i * page);
            editor.Widget->render(&image);
        }));
    result.NewPage = Median(samples);
    return result;
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Loads the lines into the memo as one paste; gives the wall-clock seconds.
double Load(TVMemoText& memo, const std::vector<std::string>& lines)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const auto start = TClock::now();
    memo.FText->InsLines(0, memo.FText->Count(0), views);
    return Milliseconds(start) / 1000;
}

struct TScaleRow {
    double LoadSeconds = 0;
    double BytesPerLine = 0;
    double TextBytesPerLine = 0;
    TSample Key, NewPage, Wheel;
};

// The memo alone over `count` lines, made and loaded a chunk at a time so
// that the sample text never has to be held whole.
TScaleRow MeasureScale(int count)
{
    TScaleRow row;
    TVMemoText memo(nullptr);
    memo.SetBounds(0, 0, kWidth, kHeight);
    memo.SetFontSize(kFontSize);
    memo.SetParserDll(QStringLiteral("txt.dll"));
    BenchText::TTextMaker maker;
    std::size_t heap = 0;
    std::size_t textBytes = 0;
    constexpr int kChunk = 500000;
    for (int made = 0; made < count; made += kChunk) {
        const std::vector<std::string> lines = maker.Lines(std::size_t(std::min(kChunk, count - made)));
        for (const std::string& line : lines)
            textBytes += line.size();
        const std::size_t before = HeapInUse();
        row.LoadSeconds += Load(memo, lines);
        heap += HeapInUse() - before;
    }
    row.BytesPerLine = double(heap) / count;
    row.TextBytesPerLine = double(textBytes) / count;
    memo.show();
    QApplication::processEvents();
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const int page = memo.ClHeight();
    TVCursor& cursor = memo.FText->VCursor;
    std::vector<TSample> keys, pages, wheels;
    for (int i = 0; i < kPaints; ++i) {
        cursor.Y = count;
        cursor.X = 1;
        cursor.WY = count - page + 1;
        memo.render(&image);
        keys.push_back(Measure([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QCoreApplication::sendEvent(&memo, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QCoreApplication::sendEvent(&memo, &release);
            memo.render(&image);
        }));
        pages.push_back(Measure([&] {
            cursor.WY = count - page + 1 - (i % 50 + 1) * page;
            memo.render(&image);
        }));
        wheels.push_back(Measure([&] {
            QWheelEvent wheel(QPointF(50, 50), memo.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&memo, &wheel);
            memo.render(&image);
        }));
    }
    row.Key = Median(keys);
    row.NewPage = Median(pages);
    row.Wheel = Median(wheels);
    return row;
}

int RunScale()
{
    const int counts[] = {kLines, 10 * kLines};
    TScaleRow rows[2];
    for (int i = 0; i < 2; ++i)
        rows[i] = MeasureScale(counts[i]);
    std::printf("the memo alone, %d x %d pixels, font size %d; load in wall-clock seconds, the rest median CPU ms of %d\n\n",
        kWidth, kHeight, kFontSize, kPaints);
    std::printf("| %-10s | %7s | %14s | %13s | %8s | %8s | %8s |\n", "lines", "load s", "bytes per line",
        "times the text", "key ms", "page ms", "wheel ms");
    std::printf("|------------|---------|----------------|---------------|----------|----------|----------|\n");
    for (int i = 0; i < 2; ++i)
        std::printf("| %10d | %7.2f | %14.1f | %13.2f | %8.3f | %8.3f | %8.3f |\n", counts[i], rows[i].LoadSeconds,
            rows[i].BytesPerLine, rows[i].BytesPerLine / rows[i].TextBytesPerLine, rows[i].Key.CPU,
            rows[i].NewPage.CPU, rows[i].Wheel.CPU);
    std::printf("\n10,000,000 ÷ 1,000,000: load %.1f times, memory %.1f times\n", rows[1].LoadSeconds / rows[0].LoadSeconds,
        rows[1].BytesPerLine * 10 / rows[0].BytesPerLine);
    return 0;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = TClock::now();
    work();
    return Milliseconds(start) / 1000;
}

// One load in this fresh process, of the memo or of QScintilla, set up as
// for the painting measures: a line of its wall-clock and CPU seconds and
// its memory per line.
int RunOneLoad(const std::string& editorName)
{
    BenchText::TTextMaker maker;
    std::vector<std::string> lines = maker.Lines(kLines);
    TSample load;
    std::size_t heap = 0;
    if (editorName == "memo") {
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        TVMemoText memo(nullptr);
        memo.SetBounds(0, 0, kWidth, kHeight);
        memo.SetFontSize(kFontSize);
        memo.SetParserDll(QStringLiteral("txt.dll"));
        if (TVText::ParserHandle() == nullptr) {
            std::fprintf(stderr, "txt.dll was not found beside the program\n");
            return 1;
        }
        const std::size_t before = HeapInUse();
        load = Measure([&] { memo.FText->InsLines(0, 0, views); });
        heap = HeapInUse() - before;
    } else if (editorName == "QScintilla") {
        const QString joined = QString::fromStdString(BenchText::Joined(lines));
        lines.clear();
        lines.shrink_to_fit();
        QFont font(QStringLiteral("Courier New"));
        font.setPointSize(kFontSize);
        QsciScintilla editor;
        editor.setFont(font);
        editor.setMarginWidth(1, 0);
        editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        editor.resize(kWidth, kHeight);
        const std::size_t before = HeapInUse();
        load = Measure([&] { editor.setText(joined); });
        heap = HeapInUse() - before;
    } else {
        std::fprintf(stderr, "--load takes memo or QScintilla\n");
        return 2;
    }
    std::printf("%s: %d lines loaded in %.3f s wall, %.3f s CPU; %.1f bytes per line\n", editorName.c_str(), kLines,
        load.Wall / 1000, load.CPU / 1000, double(heap) / kLines);
    return 0;
}

void Table(const char* title, const TPosition (&positions)[3], const std::vector<TTimes>& memo,
    const std::vector<TTimes>& plain, const std::vector<TTimes>& scintilla, TSample TTimes::*which)
{
    std::printf("\n%s\n\n", title);
    std::printf("| %-8s | %7s | %9s | %14s | %10s | %14s | %10s |\n", "position", "memo", "memo wall", "QPlainTextEdit",
        "QScintilla", "QPlainTextEdit", "QScintilla");
    std::printf("| %-8s | %7s | %9s | %14s | %10s | %14s | %10s |\n", "", "ms", "ms", "ms", "ms", "/ memo", "/ memo");
    std::printf("|----------|---------|-----------|----------------|------------|----------------|------------|\n");
    std::vector<double> memoTimes;
    for (std::size_t i = 0; i < std::size(positions); ++i) {
        const double own = (memo[i].*which).CPU;
        const double other = (plain[i].*which).CPU;
        const double third = (scintilla[i].*which).CPU;
        std::printf("| %-8s | %7.3f | %9.3f | %14.3f | %10.3f | %14.1f | %10.1f |\n", positions[i].Name, own,
            (memo[i].*which).Wall, other, third, other / own, third / own);
        memoTimes.push_back(own);
    }
    const auto [fastest, slowest] = std::minmax_element(memoTimes.begin(), memoTimes.end());
    std::printf("memo: slowest position %.1f %% above the fastest\n", 100.0 * (*slowest / *fastest - 1));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--scale")
        return RunScale();
    if (argc > 2 && std::string(argv[1]) == "--load")
        return RunOneLoad(argv[2]);

    BenchText::TTextMaker maker;
    std::vector<std::string> lines = maker.Lines(kLines);

    TVMemoText memo(nullptr);
    memo.SetBounds(0, 0, kWidth, kHeight);
    memo.SetColor(clNavy);
    memo.SetFontSize(kFontSize);
    memo.SetParserDll(QStringLiteral("txt.dll"));
    if (TVText::ParserHandle() == nullptr) {
        std::fprintf(stderr, "txt.dll was not found beside the program\n");
        return 1;
    }
    std::size_t textBytes = 0;
    for (const std::string& line : lines)
        textBytes += line.size();
    std::size_t heap = HeapInUse();
    const double memoLoad = Load(memo, lines);
    const std::size_t memoHeap = HeapInUse() - heap;
    memo.show();
    QApplication::processEvents();
    QImage probe(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    memo.render(&probe);
    const int page = memo.ClHeight();

    const TPosition positions[] = {
        {"top", 1, 1}, {"middle", kLines / 2, 1}, {"end", kLines - page + 1, -1}};
    std::vector<TTimes> memoTimes;
    const TEditor memoEditor{&memo, [&](int line) { memo.FText->VCursor.WY = line; }};
    for (const TPosition& at : positions)
        memoTimes.push_back(PaintTimes(memoEditor, at, page));

    // A drag along a horizontal strip under the memo: each move reads the
    // longest line of the million.
    TVMemoScrollBar strip(nullptr);
    strip.SetBounds(0, 0, kWidth, 24);
    strip.setProperty("ScrollType", QVariant::fromValue(scrHoriz));
    strip.SetVMemoText(&memo);
    strip.show();
    QApplication::processEvents();
    const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(x, 5), QPointF(x, 5), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            held, Qt::NoModifier);
        QCoreApplication::sendEvent(&strip, &event);
    };
    send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
    const TSample drag = Measure([&] {
        for (int i = 0; i < kDragSteps; ++i)
            send(QEvent::MouseMove, (i * 7) % kWidth, Qt::LeftButton);
    });
    send(QEvent::MouseButtonRelease, 0, Qt::NoButton);
    std::int32_t scanned = 0;
    const TSample scan = Measure([&] {
        for (std::int32_t i = 0; i < memo.FText->Count(0); ++i)
            scanned = std::max(scanned, memo.FText->LineLen(0, i));
    });
    if (scanned != memo.FText->TextWidth(0)) {
        std::fprintf(stderr, "TextWidth %d differs from the scan's %d\n", memo.FText->TextWidth(0), scanned);
        return 1;
    }

    const QString joined = QString::fromStdString(BenchText::Joined(lines));
    lines.clear();
    lines.shrink_to_fit();

    std::vector<TTimes> plainTimes;
    double plainLoad = 0;
    std::size_t plainHeap = 0;
    {
        QPlainTextEdit edit;
        edit.setFont(memo.StyleFont(0).ToQFont());
        edit.resize(kWidth, kHeight);
        heap = HeapInUse();
        plainLoad = Seconds([&] { edit.setPlainText(joined); });
        plainHeap = HeapInUse() - heap;
        edit.show();
        QApplication::processEvents();
        const TEditor plain{&edit, [&](int line) { edit.verticalScrollBar()->setValue(line - 1); }};
        for (const TPosition& at : positions)
            plainTimes.push_back(PaintTimes(plain, at, page));
    }

    std::vector<TTimes> scintillaTimes;
    double scintillaLoad = 0;
    std::size_t scintillaHeap = 0;
    {
        QsciScintilla editor;
        editor.setFont(memo.StyleFont(0).ToQFont());
        editor.setMarginWidth(1, 0);
        // Its fastest setting for repaints: the visible lines' layouts kept.
        editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        editor.resize(kWidth, kHeight);
        heap = HeapInUse();
        scintillaLoad = Seconds([&] { editor.setText(joined); });
        scintillaHeap = HeapInUse() - heap;
        editor.show();
        QApplication::processEvents();
        const TEditor scintilla{&editor, [&](int line) { editor.setFirstVisibleLine(line - 1); }};
        for (const TPosition& at : positions)
            scintillaTimes.push_back(PaintTimes(scintilla, at, page));
    }

    std::printf("%d lines, %d x %d pixels, font size %d: cells of %d x %d pixels, %d lines a page\n", kLines, kWidth,
        kHeight, kFontSize, memo.XStep(), memo.YStep(), page);
    std::printf("\n| %-40s | %9s | %14s | %10s | %14s | %10s |\n", "loading the text", "memo", "QPlainTextEdit",
        "QScintilla", "QPlainTextEdit", "QScintilla");
    std::printf("| %-40s | %9s | %14s | %10s | %14s | %10s |\n", "", "", "", "", "/ memo", "/ memo");
    std::printf("|------------------------------------------|-----------|----------------|------------|"
                "----------------|------------|\n");
    std::printf("| %-40s | %9.3f | %14.3f | %10.3f | %14.2f | %10.2f |\n", "seconds (memo: every line tokenised)",
        memoLoad, plainLoad, scintillaLoad, plainLoad / memoLoad, scintillaLoad / memoLoad);
    const auto perLine = [](std::size_t bytes) { return double(bytes) / kLines; };
    std::printf("| %-40s | %9.1f | %14.1f | %10.1f | %14.2f | %10.2f |\n", "memory per line, bytes (heap growth)",
        perLine(memoHeap), perLine(plainHeap), perLine(scintillaHeap), double(plainHeap) / double(memoHeap),
        double(scintillaHeap) / double(memoHeap));
    const double textPerLine = double(textBytes) / kLines;
    std::printf("| %-40s | %9.2f | %14.2f | %10.2f | %14s | %10s |\n", "memory, times the text", perLine(memoHeap) / textPerLine,
        perLine(plainHeap) / textPerLine, perLine(scintillaHeap) / textPerLine, "", "");
    Table("Repainting the same page (median CPU time of 200 paints):", positions, memoTimes, plainTimes, scintillaTimes,
        &TTimes::Repaint);
    Table("Painting a new page each time, scrolled by a page between paints (median CPU time of 200):", positions, memoTimes,
        plainTimes, scintillaTimes, &TTimes::NewPage);
    std::printf("\nhorizontal strip: %.4f ms CPU a drag step over %d lines (a scan of every line's length: %.1f ms)\n",
        drag.CPU / kDragSteps, kLines, scan.CPU);
    return 0;
}
