// Edit key-press benchmark: a key press with its repaint at the end of a
// 10,000-character text, in the edit (in editor mode, so the text scrolls to
// keep the cursor in view) and, in the same run, in QLineEdit. Each
// iteration types a character and takes it back with Backspace, each key
// followed by a synchronous repaint, so the text keeps its length; "per_key"
// is the time of one key with its repaint. Runs headless unless a display is
// given.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "vedit.h"

namespace {

constexpr int kCharacters = 10000;

// Words of prose with now and then a Cyrillic one, cut to exactly
// kCharacters characters.
QString LongText()
{
    const QString words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "single", "line",
        "edit", QString::fromUtf8("строка"), QString::fromUtf8("текст"), "cursor", "selection", "12345"};
    QString text;
    for (unsigned i = 0; text.size() < kCharacters; i = i * 1103515245u + 12345u)
        text += words[(i >> 16) % std::size(words)] + QLatin1Char(' ');
    text.truncate(kCharacters);
    return text;
}

void PressAndRelease(QWidget& target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

// Types "x" and Backspace at the end of the text, each with a repaint.
void TypeAndTakeBack(benchmark::State& state, QWidget& target)
{
    for (auto _ : state) {
        PressAndRelease(target, Qt::Key_X, "x");
        target.repaint();
        PressAndRelease(target, Qt::Key_Backspace, "\b");
        target.repaint();
    }
    state.counters["per_key"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A window that holds `control` at the edit's size, shown and focused.
struct TShownIn {
    explicit TShownIn(QWidget& control)
    {
        window.resize(300, 100);
        control.setParent(&window);
        control.setGeometry(10, 10, 170, 30);
        window.show();
        control.setFocus();
        QApplication::processEvents();
    }
    QWidget window;
};

void BM_VEdit(benchmark::State& state)
{
    auto* edit = new TVEdit(nullptr);
    TShownIn shown(*edit);
    edit->SetText(LongText());
    edit->SetEditorMode(true);
    PressAndRelease(*edit, Qt::Key_End, QString());
    if (edit->EditText().CursorX != edit->EditText().Length())
        state.SkipWithError("the cursor is not at the end");
    TypeAndTakeBack(state, *edit);
    if (edit->GetText() != LongText().trimmed())
        state.SkipWithError("the text changed");
}

void BM_QLineEdit(benchmark::State& state)
{
    auto* edit = new QLineEdit;
    TShownIn shown(*edit);
    // The edit's own font.
    edit->setFont(TVEdit(nullptr).Font()->ToQFont());
    edit->setText(LongText());
    edit->end(false);
    TypeAndTakeBack(state, *edit);
    if (edit->text() != LongText())
        state.SkipWithError("the text changed");
}

BENCHMARK(BM_VEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QLineEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
