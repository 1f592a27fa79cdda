// Memo editing benchmark: the edits a user makes in a large file, on
// 1,000,000 lines of mixed text (the line-store benchmark's sample text,
// coloured by "txt.dll") in a 1200 × 900 memo with size-18 fonts, and the
// same edits in QPlainTextEdit (without line wrapping, as the memo) and
// QScintilla on the same text in the same run:
//
//   - one typed character with its repaint, at line 10, in the middle and at
//     the last line, and at the end of a 200,000-character line with the
//     view scrolled there (medians); and an accented capital that reaches
//     above its row at line 10;
//   - one character typed 100,000 columns beyond a line's end;
//   - Ctrl+A then Ctrl+C of the whole text;
//   - a paste of 100,000 lines at line 500,000;
//   - deleting a selection of 500,000 lines (Shift+Down from column 1);
//   - appending 1,000 lines one by one at the end (Ctrl+V of a line, then
//     Enter), with a repaint every 10 lines.
//
// Every edit is the editor's own key handling of real key events, followed
// by the repaint it asked for, except where QPlainTextEdit cannot place its
// cursor beyond a line's end: there it inserts the spaces and the character
// in one edit. Times are the process's CPU time, which other processes on
// the machine disturb far less than the wall-clock time. Build in Release
// and run from the build's bin folder, where "txt.dll" lies beside the
// program. Runs headless. With --memo-only it measures the memo alone, in
// a fraction of the time.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <Qsci/qsciscintilla.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TextMaker.h"
#include "UTF8.h"
#include "vmemotextunit.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr int kFontSize = 18;
constexpr int kTyped = 200;
constexpr int kLongLine = 200000;
constexpr int kPaddedColumn = 100000;
constexpr int kPastedLines = 100000;
constexpr int kPasteAt = 500000;
constexpr int kDeletedLines = 500000;
constexpr int kDeleteFrom = 250001;
constexpr int kAppended = 1000;

// CPU time of the whole process, all threads, in milliseconds.
double CPUMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Measure(const std::function<void()>& work)
{
    const double start = CPUMilliseconds();
    work();
    return CPUMilliseconds() - start;
}

double Median(std::vector<double> samples)
{
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// A key pressed and released on the widget, as the window system delivers it.
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// The repaints the edit asked for.
void Repaint()
{
    QApplication::processEvents();
}

// One editor under test: its widget, and how to place its cursor, select
// and read it back, by lines and columns counted from 1.
struct TEditor {
    const char* Name;
    QWidget* Widget;
    std::function<void(int line, int column)> PlaceCursor;  // and scroll to it
    std::function<void(int line)> PlaceAtLineEnd;
    std::function<void(int fromLine, int toLine)> SelectLines;  // Shift+Down from column 1 of fromLine
    std::function<int()> LineCount;
    std::function<int(int line)> LineLength;
    std::function<void(int line, const QString& text)> ReplaceLine;
    // A character typed `column` columns in, beyond the line's end.
    std::function<void(int line, int column)> TypeBeyondEnd;
};

struct TResults {
    double TypeAt10 = 0, TypeInMiddle = 0, TypeAtLast = 0, TypeInLongLine = 0, TypeBeyondEnd = 0, TypeTallAt10 = 0;
    double SelectAllAndCopy = 0, Paste = 0, Delete = 0, AppendPerLine = 0;
};

double TypeAt(const TEditor& editor, int line, bool atEnd, const QString& typed = QStringLiteral("x"))
{
    if (atEnd)
        editor.PlaceAtLineEnd(line);
    else
        editor.PlaceCursor(line, 1);
    Repaint();
    const int before = editor.LineLength(line);
    std::vector<double> samples;
    for (int i = 0; i < kTyped; ++i)
        samples.push_back(Measure([&] {
            Key(editor.Widget, Qt::Key_X, Qt::NoModifier, typed);
            Repaint();
        }));
    if (editor.LineLength(line) != before + kTyped)
        Fail(std::string(editor.Name) + ": the typed characters are not in line " + std::to_string(line));
    return Median(samples);
}

TResults Run(const TEditor& editor, const QString& longLine, const QString& pastedLines, const QString& appendedLine)
{
    TResults result;
    editor.Widget->resize(kWidth, kHeight);
    editor.Widget->show();
    editor.Widget->setFocus();
    Repaint();

    result.TypeAt10 = TypeAt(editor, 10, false);
    result.TypeTallAt10 = TypeAt(editor, 10, false, QStringLiteral("\u1EAA"));
    result.TypeInMiddle = TypeAt(editor, kLines / 2, false);
    result.TypeAtLast = TypeAt(editor, kLines, false);

    editor.ReplaceLine(kLines / 2 + 1, longLine);
    result.TypeInLongLine = TypeAt(editor, kLines / 2 + 1, true);

    std::vector<double> samples;
    for (int line = 20; line < 25; ++line) {
        editor.PlaceAtLineEnd(line);
        Repaint();
        samples.push_back(Measure([&] {
            editor.TypeBeyondEnd(line, kPaddedColumn);
            Repaint();
        }));
        if (editor.LineLength(line) != kPaddedColumn)
            Fail(std::string(editor.Name) + ": line " + std::to_string(line) + " holds "
                + std::to_string(editor.LineLength(line)) + " characters after typing beyond its end");
    }
    result.TypeBeyondEnd = Median(samples);

    samples.clear();
    for (int i = 0; i < 3; ++i) {
        QApplication::clipboard()->clear();
        samples.push_back(Measure([&] {
            Key(editor.Widget, Qt::Key_A, Qt::ControlModifier);
            Repaint();
            Key(editor.Widget, Qt::Key_C, Qt::ControlModifier);
            Repaint();
        }));
        if (QApplication::clipboard()->text().size() < kLines * 20)
            Fail(std::string(editor.Name) + ": the whole text is not on the clipboard");
        editor.PlaceCursor(1, 1);
    }
    result.SelectAllAndCopy = Median(samples);

    QApplication::clipboard()->setText(pastedLines);
    editor.PlaceCursor(kPasteAt, 1);
    Repaint();
    const int linesBeforePaste = editor.LineCount();
    result.Paste = Measure([&] {
        Key(editor.Widget, Qt::Key_V, Qt::ControlModifier);
        Repaint();
    });
    if (editor.LineCount() != linesBeforePaste + kPastedLines - 1)
        Fail(std::string(editor.Name) + ": the paste left " + std::to_string(editor.LineCount()) + " lines");

    editor.SelectLines(kDeleteFrom, kDeleteFrom + kDeletedLines);
    Repaint();
    const int linesBeforeDelete = editor.LineCount();
    result.Delete = Measure([&] {
        Key(editor.Widget, Qt::Key_Delete);
        Repaint();
    });
    if (editor.LineCount() > linesBeforeDelete - kDeletedLines + 1)
        Fail(std::string(editor.Name) + ": the deletion left " + std::to_string(editor.LineCount()) + " lines");

    QApplication::clipboard()->setText(appendedLine);
    editor.PlaceAtLineEnd(editor.LineCount());
    Repaint();
    const int linesBeforeAppend = editor.LineCount();
    result.AppendPerLine = Measure([&] {
        for (int i = 1; i <= kAppended; ++i) {
            Key(editor.Widget, Qt::Key_V, Qt::ControlModifier);
            Key(editor.Widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            if (i % 10 == 0)
                Repaint();
        }
    }) / kAppended;
    if (editor.LineCount() < linesBeforeAppend + kAppended)
        Fail(std::string(editor.Name) + ": the appended lines are missing");
    editor.Widget->hide();
    return result;
}

TEditor MemoEditor(TVMemoText& memo)
{
    TVCursor& c = memo.FText->VCursor;
    const auto place = [&memo, &c](int line, int column) {
        c.SelPres = false;
        c.X = column;
        c.Y = line;
        memo.WinPos();
        memo.Invalidate();
    };
    const auto length = [&memo](int line) { return memo.FText->LineLen(0, line - 1); };
    return {"memo", &memo, place, [=](int line) { place(line, length(line) + 1); },
        [&memo, &c](int from, int to) {
            // As Shift+Down from column 1 leaves it: the cursor on the end.
            c.X = c.SelXStart = c.SelXEnd = 1;
            c.SelYStart = from;
            c.Y = c.SelYEnd = to;
            c.SelPres = true;
            memo.WinPos();
            memo.Invalidate();
        },
        [&memo] { return memo.FText->Count(0); }, length,
        [&memo](int line, const QString& text) { memo.FText->SetLine(0, line - 1, text.toStdString()); },
        [&memo, place](int line, int column) {
            place(line, column);
            Key(&memo, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        }};
}

TEditor PlainEditor(QPlainTextEdit& edit)
{
    const auto block = [&edit](int line) { return edit.document()->findBlockByNumber(line - 1); };
    const auto place = [&edit, block](int line, int column) {
        QTextCursor cursor(block(line));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column - 1);
        edit.setTextCursor(cursor);
        edit.ensureCursorVisible();
    };
    return {"QPlainTextEdit", &edit, place,
        [&edit, block](int line) {
            QTextCursor cursor(block(line));
            cursor.movePosition(QTextCursor::EndOfBlock);
            edit.setTextCursor(cursor);
            edit.ensureCursorVisible();
        },
        [&edit, block](int from, int to) {
            QTextCursor cursor(block(from));
            cursor.setPosition(block(to).position(), QTextCursor::KeepAnchor);
            edit.setTextCursor(cursor);
            edit.ensureCursorVisible();
        },
        [&edit] { return edit.document()->blockCount(); }, [block](int line) { return int(block(line).length()) - 1; },
        [block](int line, const QString& text) {
            QTextCursor cursor(block(line));
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.insertText(text);
        },
        // It has no cells beyond a line's end: the spaces and the character
        // go in as one edit at the end.
        [&edit, block](int line, int column) {
            QTextCursor cursor(block(line));
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(QString(column - 1 - (block(line).length() - 1), u' ') + u'x');
            edit.setTextCursor(cursor);
        }};
}

TEditor ScintillaEditor(QsciScintilla& editor)
{
    // Positions are bytes of UTF-8; the lines measured are ASCII where it
    // matters, and the characters are counted from the text otherwise.
    const auto lineEnd = [&editor](int line) {
        return editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line - 1);
    };
    const auto place = [&editor](int line, int column) {
        editor.setCursorPosition(line - 1, column - 1);
        editor.ensureCursorVisible();
    };
    const auto length = [&editor](int line) {
        QString text = editor.text(line - 1);
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        return int(text.toStdU32String().size());
    };
    return {"QScintilla", &editor, place,
        [&editor, lineEnd](int line) {
            editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, lineEnd(line));
        },
        [&editor](int from, int to) {
            editor.setSelection(from - 1, 0, to - 1, 0);
            editor.ensureCursorVisible();
        },
        [&editor] { return int(editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)); }, length,
        [&editor, lineEnd](int line, const QString& text) {
            const QByteArray bytes = text.toUtf8();
            editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line - 1), lineEnd(line));
            editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, bytes.size(), bytes.constData());
        },
        // Its caret may stand in virtual space beyond a line's end, and
        // typing there fills the gap with spaces.
        [&editor, lineEnd, length](int line, int column) {
            const long virtualSpace = column - 1 - length(line);
            editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, lineEnd(line));
            editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
            editor.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
            Key(&editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        }};
}

void Row(const char* what, double memo, double plain, double scintilla)
{
    std::printf("| %-52s | %9.3f | %14.3f | %10.3f | %14.1f | %10.1f |\n", what, memo, plain, scintilla, plain / memo,
        scintilla / memo);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    BenchText::TTextMaker maker;
    std::vector<std::string> lines = maker.Lines(kLines);
    std::string longLine;
    while (UTF8Length(longLine) < kLongLine)
        longLine += maker.Line() + ' ';
    longLine = UTF8Copy(longLine, 1, kLongLine);
    QString pasted;
    for (int i = 0; i < kPastedLines; ++i) {
        pasted += QString::fromStdString(maker.Line());
        if (i + 1 < kPastedLines)
            pasted += u'\n';
    }
    const QString appended = QString::fromStdString(maker.Line());
    const QString longText = QString::fromStdString(longLine);

    TResults memoResults;
    {
        TVMemoText memo(nullptr);
        memo.SetColor(clNavy);
        memo.SetFontSize(kFontSize);
        memo.SetParserDll(QStringLiteral("txt.dll"));
        if (TVText::ParserHandle() == nullptr)
            Fail("txt.dll was not found beside the program");
        for (const std::string& line : lines)
            memo.FText->Add(0, line);
        memoResults = Run(MemoEditor(memo), longText, pasted, appended);
    }

    if (argc > 1 && std::string(argv[1]) == "--memo-only") {
        const std::pair<const char*, double> rows[] = {{"line 10", memoResults.TypeAt10},
            {"line 10, tall capital", memoResults.TypeTallAt10},
            {"line 500,000", memoResults.TypeInMiddle}, {"last line", memoResults.TypeAtLast},
            {"200,000-character line", memoResults.TypeInLongLine}, {"beyond the end", memoResults.TypeBeyondEnd},
            {"Ctrl+A, Ctrl+C", memoResults.SelectAllAndCopy}, {"paste", memoResults.Paste},
            {"delete", memoResults.Delete}, {"append, per line", memoResults.AppendPerLine}};
        for (const auto& [what, ms] : rows)
            std::printf("%-24s %9.3f ms\n", what, ms);
        return 0;
    }

    const QString joined = QString::fromStdString(BenchText::Joined(lines));
    lines.clear();
    lines.shrink_to_fit();
    QFont font(QStringLiteral("Courier new"));
    font.setBold(true);
    font.setPointSize(kFontSize);

    TResults plainResults;
    {
        QPlainTextEdit edit;
        edit.setFont(font);
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.setPlainText(joined);
        plainResults = Run(PlainEditor(edit), longText, pasted, appended);
    }

    TResults scintillaResults;
    {
        QsciScintilla editor;
        editor.setFont(font);
        editor.setMarginWidth(1, 0);
        editor.SendScintilla(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        editor.SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS, QsciScintillaBase::SCVS_USERACCESSIBLE);
        editor.setText(joined);
        scintillaResults = Run(ScintillaEditor(editor), longText, pasted, appended);
    }

    std::printf("%d lines, %d x %d pixels, font size %d; CPU time in ms (medians of %d for one character)\n\n", kLines,
        kWidth, kHeight, kFontSize, kTyped);
    std::printf("| %-52s | %9s | %14s | %10s | %14s | %10s |\n", "edit", "memo", "QPlainTextEdit", "QScintilla",
        "QPlainTextEdit", "QScintilla");
    std::printf("| %-52s | %9s | %14s | %10s | %14s | %10s |\n", "", "ms", "ms", "ms", "/ memo", "/ memo");
    std::printf("|------------------------------------------------------|-----------|----------------|------------|"
                "----------------|------------|\n");
    const auto row = [&](const char* what, double TResults::*field) {
        Row(what, memoResults.*field, plainResults.*field, scintillaResults.*field);
    };
    row("one character at line 10, with the repaint", &TResults::TypeAt10);
    row("one accented capital (U+1EAA) at line 10", &TResults::TypeTallAt10);
    row("one character at line 500,000", &TResults::TypeInMiddle);
    row("one character at the last line", &TResults::TypeAtLast);
    row("one character at the end of a 200,000-character line", &TResults::TypeInLongLine);
    row("one character 100,000 columns beyond a line's end", &TResults::TypeBeyondEnd);
    row("Ctrl+A, Ctrl+C of the whole text", &TResults::SelectAllAndCopy);
    row("paste of 100,000 lines at line 500,000", &TResults::Paste);
    row("Delete of a 500,000-line selection", &TResults::Delete);
    row("appending a line at the end (per line, of 1,000)", &TResults::AppendPerLine);
    return 0;
}
