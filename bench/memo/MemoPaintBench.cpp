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
// on every core); the peers take it through setPlainText and setText. Each
// editor loads in processes of its own, three times in turn, so that none
// finds memory another has freed: into a fresh process, as when a file is
// opened, and again after clearing it; and into a process where a
// QPlainTextEdit of the same text was shown and closed, whose freed memory
// halves QScintilla's load. Memory per line is the growth of the C heap
// across the first load, so the same measure for all three.
//
// With --load memo, --load QPlainTextEdit or --load QScintilla it measures
// that one editor's loads alone; --after-QPlainTextEdit after that follows
// the closed QPlainTextEdit.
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
#include <QProcess>
#include <QScrollBar>
#include <Qsci/qsciscintilla.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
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

// What one editor's loads in a process of its own gave.
struct TLoadFigures {
    double FirstSeconds = 0;
    double AgainSeconds = 0;
    double AfterOtherSeconds = 0;
    double BytesPerLine = 0;
};

// The editor's first load into this process and a second after clearing it,
// set up as for the painting measures: a line of their wall-clock and CPU
// seconds and the first one's memory per line, which LoadInOwnProcess reads.
int RunOneLoad(const std::string& editorName, bool afterPlainTextEdit)
{
    BenchText::TTextMaker maker;
    std::vector<std::string> lines = maker.Lines(kLines);
    if (afterPlainTextEdit) {
        // The heap as a program finds it after closing a large document
        // (QScintilla's load takes half the time in it).
        QPlainTextEdit other;
        other.resize(kWidth, kHeight);
        other.setPlainText(QString::fromStdString(BenchText::Joined(lines)));
        other.show();
        QApplication::processEvents();
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        other.render(&image);
    }
    std::function<void()> load;
    std::function<void()> clear;
    std::unique_ptr<TVMemoText> memo;
    std::unique_ptr<QPlainTextEdit> plain;
    std::unique_ptr<QsciScintilla> scintilla;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(kFontSize);
    std::vector<std::string_view> views;
    QString joined;
    if (editorName == "memo") {
        views.assign(lines.begin(), lines.end());
        memo = std::make_unique<TVMemoText>(nullptr);
        memo->SetBounds(0, 0, kWidth, kHeight);
        memo->SetFontSize(kFontSize);
        memo->SetParserDll(QStringLiteral("txt.dll"));
        if (TVText::ParserHandle() == nullptr) {
            std::fprintf(stderr, "txt.dll was not found beside the program\n");
            return 1;
        }
        load = [&] { memo->FText->InsLines(0, 0, views); };
        clear = [&] { memo->FText->DeleteLines(0, 0, memo->FText->Count(0)); };
    } else if (editorName == "QPlainTextEdit" || editorName == "QScintilla") {
        joined = QString::fromStdString(BenchText::Joined(lines));
        lines.clear();
        lines.shrink_to_fit();
        if (editorName == "QPlainTextEdit") {
            plain = std::make_unique<QPlainTextEdit>();
            plain->setFont(font);
            plain->resize(kWidth, kHeight);
            load = [&] { plain->setPlainText(joined); };
            clear = [&] { plain->clear(); };
        } else {
            scintilla = std::make_unique<QsciScintilla>();
            scintilla->setFont(font);
            scintilla->setMarginWidth(1, 0);
            scintilla->SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
            scintilla->resize(kWidth, kHeight);
            load = [&] { scintilla->setText(joined); };
            clear = [&] { scintilla->clear(); };
        }
    } else {
        std::fprintf(stderr, "--load takes memo, QPlainTextEdit or QScintilla\n");
        return 2;
    }
    const std::size_t before = HeapInUse();
    const TSample first = Measure(load);
    const std::size_t heap = HeapInUse() - before;
    clear();
    const TSample again = Measure(load);
    std::printf("%s: %d lines loaded in %.3f s wall, %.3f s CPU; %.1f bytes per line; again %.3f s wall, %.3f s CPU\n",
        editorName.c_str(), kLines, first.Wall / 1000, first.CPU / 1000, double(heap) / kLines, again.Wall / 1000,
        again.CPU / 1000);
    return 0;
}

// Runs RunOneLoad in a fresh process of this program and reads its line.
std::optional<TLoadFigures> LoadInOwnProcess(const QString& editorName, bool afterPlainTextEdit)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--load"), editorName};
    if (afterPlainTextEdit)
        arguments.append(QStringLiteral("--after-QPlainTextEdit"));
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QByteArray output = process.readAllStandardOutput();
    const qsizetype figures = output.indexOf("loaded in ");
    TLoadFigures load;
    double cpu = 0;
    if (figures < 0
        || std::sscanf(output.constData() + figures, "loaded in %lf s wall, %lf s CPU; %lf bytes per line; again %lf s wall",
               &load.FirstSeconds, &cpu, &load.BytesPerLine, &load.AgainSeconds) != 4)
        return std::nullopt;
    return load;
}

// The median of each figure over `runs` loads of every editor, taken in turn.
std::optional<std::vector<TLoadFigures>> LoadsInOwnProcesses(const std::vector<QString>& editorNames, int runs)
{
    std::vector<std::vector<TLoadFigures>> all(editorNames.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t e = 0; e < editorNames.size(); ++e) {
            std::optional<TLoadFigures> load = LoadInOwnProcess(editorNames[e], false);
            const std::optional<TLoadFigures> afterPlainTextEdit = LoadInOwnProcess(editorNames[e], true);
            if (!load || !afterPlainTextEdit)
                return std::nullopt;
            load->AfterOtherSeconds = afterPlainTextEdit->FirstSeconds;
            all[e].push_back(*load);
        }
    }
    std::vector<TLoadFigures> medians;
    for (std::vector<TLoadFigures>& loads : all) {
        const auto median = [&loads](double TLoadFigures::*figure) {
            std::vector<double> values;
            for (const TLoadFigures& load : loads)
                values.push_back(load.*figure);
            std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
            return values[values.size() / 2];
        };
        medians.push_back({median(&TLoadFigures::FirstSeconds), median(&TLoadFigures::AgainSeconds),
            median(&TLoadFigures::AfterOtherSeconds), median(&TLoadFigures::BytesPerLine)});
    }
    return medians;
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
        return RunOneLoad(argv[2], argc > 3 && std::string(argv[3]) == "--after-QPlainTextEdit");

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
    Load(memo, lines);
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
    {
        QPlainTextEdit edit;
        edit.setFont(memo.StyleFont(0).ToQFont());
        edit.resize(kWidth, kHeight);
        edit.setPlainText(joined);
        edit.show();
        QApplication::processEvents();
        const TEditor plain{&edit, [&](int line) { edit.verticalScrollBar()->setValue(line - 1); }};
        for (const TPosition& at : positions)
            plainTimes.push_back(PaintTimes(plain, at, page));
    }

    std::vector<TTimes> scintillaTimes;
    {
        QsciScintilla editor;
        editor.setFont(memo.StyleFont(0).ToQFont());
        editor.setMarginWidth(1, 0);
        // Its fastest setting for repaints: the visible lines' layouts kept.
        editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        editor.resize(kWidth, kHeight);
        editor.setText(joined);
        editor.show();
        QApplication::processEvents();
        const TEditor scintilla{&editor, [&](int line) { editor.setFirstVisibleLine(line - 1); }};
        for (const TPosition& at : positions)
            scintillaTimes.push_back(PaintTimes(scintilla, at, page));
    }

    std::printf("%d lines, %d x %d pixels, font size %d: cells of %d x %d pixels, %d lines a page\n", kLines, kWidth,
        kHeight, kFontSize, memo.XStep(), memo.YStep(), page);
    constexpr int kLoadRuns = 3;
    const std::optional<std::vector<TLoadFigures>> loads = LoadsInOwnProcesses(
        {QStringLiteral("memo"), QStringLiteral("QPlainTextEdit"), QStringLiteral("QScintilla")}, kLoadRuns);
    if (!loads) {
        std::fprintf(stderr, "a load in a process of its own failed\n");
        return 1;
    }
    const TLoadFigures& memoLoad = (*loads)[0];
    const TLoadFigures& plainLoad = (*loads)[1];
    const TLoadFigures& scintillaLoad = (*loads)[2];
    std::printf("\nloading the text (the memo tokenises every line, the peers none): each editor in a process of its own,"
                " the median of %d runs taken in turn\n", kLoadRuns);
    std::printf("\n| %-44s | %9s | %14s | %10s | %14s | %10s |\n", "loading the text", "memo", "QPlainTextEdit",
        "QScintilla", "QPlainTextEdit", "QScintilla");
    std::printf("| %-44s | %9s | %14s | %10s | %14s | %10s |\n", "", "", "", "", "/ memo", "/ memo");
    std::printf("|----------------------------------------------|-----------|----------------|------------|"
                "----------------|------------|\n");
    const auto row = [&](const char* name, double TLoadFigures::*figure, const char* format) {
        const double own = memoLoad.*figure;
        std::printf(format, name, own, plainLoad.*figure, scintillaLoad.*figure, plainLoad.*figure / own,
            scintillaLoad.*figure / own);
    };
    const char* const seconds = "| %-44s | %9.3f | %14.3f | %10.3f | %14.2f | %10.2f |\n";
    row("seconds, into the fresh process", &TLoadFigures::FirstSeconds, seconds);
    row("seconds, again after clearing", &TLoadFigures::AgainSeconds, seconds);
    row("seconds, after a QPlainTextEdit of it closed", &TLoadFigures::AfterOtherSeconds, seconds);
    row("memory per line, bytes (heap growth)", &TLoadFigures::BytesPerLine,
        "| %-44s | %9.1f | %14.1f | %10.1f | %14.2f | %10.2f |\n");
    const double textPerLine = double(textBytes) / kLines;
    std::printf("| %-44s | %9.2f | %14.2f | %10.2f | %14s | %10s |\n", "memory, times the text",
        memoLoad.BytesPerLine / textPerLine, plainLoad.BytesPerLine / textPerLine,
        scintillaLoad.BytesPerLine / textPerLine, "", "");
    Table("Repainting the same page (median CPU time of 200 paints):", positions, memoTimes, plainTimes, scintillaTimes,
        &TTimes::Repaint);
    Table("Painting a new page each time, scrolled by a page between paints (median CPU time of 200):", positions, memoTimes,
        plainTimes, scintillaTimes, &TTimes::NewPage);
    std::printf("\nhorizontal strip: %.4f ms CPU a drag step over %d lines (a scan of every line's length: %.1f ms)\n",
        drag.CPU / kDragSteps, kLines, scan.CPU);
    return 0;
}
