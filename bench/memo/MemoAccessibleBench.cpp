// Reading a memo's text the way a screen reader does around the caret, on
// 1,000,000 lines of mixed text (the line-store benchmark's sample text) in
// a 1200 × 900 memo, beside QPlainTextEdit's accessible text read the same
// way in the same run: the caret's offset, the line at it, and the lines
// before and after it. Measured at line 10, in the middle and at the last
// line, each after a typed character has moved the caret there (so the
// memo's count of line lengths follows an edit, as it does while a reader
// listens); for the memo, once more after code changed a line's length
// through the store directly, and the cost of counting every length afresh,
// as for another context.
// Times are medians of the process's CPU time. Runs headless.

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "VMemoLineOffsets.h"
#include "TextMaker.h"
#include "vmemotextunit.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kSamples = 200;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double MedianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2] * 1000.0;
}

// What a reader asks for at the caret: its offset and the lines at, before
// and after it.
void ReadAroundCaret(QAccessibleTextInterface* text)
{
    const int caret = text->cursorPosition();
    int start = 0, end = 0;
    const QString line = text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
    const QString before = text->textBeforeOffset(caret, QAccessible::LineBoundary, &start, &end);
    const QString after = text->textAfterOffset(caret, QAccessible::LineBoundary, &start, &end);
    if (line.isNull() && before.isNull() && after.isNull())
        std::printf(" ");
}

// Moves the caret with `move`, types a character there, then times reading
// around the caret.
double Measure(QWidget* widget, const std::function<void()>& move)
{
    std::vector<double> samples;
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    for (int sample = 0; sample < kSamples; ++sample) {
        move();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(widget, &press);
        const double start = CpuSeconds();
        ReadAroundCaret(text);
        samples.push_back(CpuSeconds() - start);
    }
    return MedianMs(samples);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A screen reader's bridge switches accessibility on; headless, there is
    // none, so it is switched on here.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);

    const std::vector<std::string> lines = BenchText::TTextMaker().Lines(kLines);
    TVMemoText memo(nullptr);
    memo.SetBounds(0, 0, 1200, 900);
    memo.FText->AddContext();
    std::vector<std::string_view> views(lines.begin(), lines.end());
    memo.FText->InsLines(0, 0, views);
    memo.show();
    QApplication::processEvents();

    QPlainTextEdit peer;
    peer.setLineWrapMode(QPlainTextEdit::NoWrap);
    peer.resize(1200, 900);
    peer.setPlainText(QString::fromStdString(BenchText::Joined(lines)));
    peer.show();
    QApplication::processEvents();

    std::printf("reading around the caret (median ms CPU): memo | QPlainTextEdit\n");
    for (const int line : {10, kLines / 2, kLines}) {
        const double ours = Measure(&memo, [&memo, line] {
            memo.FText->VCursor.Y = line;
            memo.FText->VCursor.X = 1;
        });
        const double theirs = Measure(&peer, [&peer, line] {
            QTextCursor cursor(peer.document()->findBlockByNumber(line - 1));
            peer.setTextCursor(cursor);
        });
        std::printf("line %7d: %.4f | %.4f\n", line, ours, theirs);
    }

    // A line in the middle made longer and shorter by code, through the store
    // and not the memo's keys, then read.
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&memo)->textInterface();
    std::vector<double> direct;
    for (int sample = 0; sample < kSamples; ++sample) {
        memo.FText->SetLine(0, kLines / 2, sample % 2 == 0 ? "changed by code" : "by code");
        const double start = CpuSeconds();
        ReadAroundCaret(text);
        direct.push_back(CpuSeconds() - start);
    }
    std::printf("after a line changed through the store: %.4f ms\n", MedianMs(direct));

    // Counting every line's length afresh, as when the memo shows another
    // context.
    std::vector<double> samples;
    for (int sample = 0; sample < 20; ++sample) {
        const double start = CpuSeconds();
        TVMemoLineOffsets offsets;
        offsets.Count(memo.FText->Lines(0));
        samples.push_back(CpuSeconds() - start);
    }
    std::printf("counting 1,000,000 line lengths afresh: %.2f ms\n", MedianMs(samples));
    return 0;
}
