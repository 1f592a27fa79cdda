#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <random>

#include "EditProbe.h"
#include "SingleLineText.h"
#include "WidgetProbe.h"
#include "vedit.h"

namespace {

constexpr int kSteps = 3000;

bool IsWellFormedUTF8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = UTF8CharacterLength(text.substr(at));
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80)
            return false;
        at += length;
    }
    return true;
}

// The cursor on a character of the text (at 1 when the text is empty) and a
// selection inside it, from its start to its end.
testing::AssertionResult PositionsInsideTheText(const TVEditText& edit)
{
    const std::int32_t length = UTF8Length(edit.FText);
    const bool cursorInside = edit.CursorX >= 1 && edit.CursorX <= std::max(length, 1);
    const bool selectionInside = !edit.FSelection || (1 <= edit.SelStart && edit.SelStart <= edit.SelEnd && edit.SelEnd <= length);
    if (cursorInside && selectionInside && IsWellFormedUTF8(edit.FText))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(edit.FText) << " cursor " << edit.CursorX << " selection "
                                       << edit.FSelection << " " << edit.SelStart << ".." << edit.SelEnd;
}

// Random keys, characters, pastes, mouse actions, property changes and now
// and then a new text from outside, on an edit that paints every few steps.
class EditUnderRandomInput : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(260, 60);
        edit.SetBounds(10, 10, 170, 30);
        window.show();
        QApplication::processEvents();
    }

    template <typename T, std::size_t N>
    const T& Pick(const T (&choices)[N])
    {
        return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
    }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::string RandomText(int pieces)
    {
        static const char* const kPieces[] = {"a", "Z", " ", "  ", "word", "\xD0\x96\xD1\x8C", "\xE2\x82\xAC",
            "\xF0\x9F\x98\x80", "e\xCC\x81", "\r\n", "\n", "\r", "\t", "\x01", "W", "i", "0123456789"};
        std::string text;
        for (int i = 0; i < pieces; ++i)
            text += Pick(kPieces);
        return text;
    }

    void Mouse(QEvent::Type type, Qt::MouseButton button)
    {
        const QPointF at(Between(-20, edit.Width() + 20), Between(0, edit.Height() - 1));
        QMouseEvent event(type, at, edit.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(&edit, &event);
    }

    void Step()
    {
        static const char* const kKeys[] = {"<BS>", "<Del>", "<Home>", "<End>", "<Left>", "<Right>", "<S-Left>",
            "<S-Right>", "<S-Right>", "<Ins>", "<C-Ins>", "<S-Ins>", "<C-A>", "<C-C>", "<C-X>", "<C-V>", "<C-B>",
            "<Enter>", "<Esc>", "<Up>", "<PgDn>"};
        static const char* const kCharacters[] = {"a", "Q", " ", "\xD0\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "7"};
        const int action = Between(0, 99);
        if (action < 40) {
            SendKeys(edit, Pick(kKeys));
        } else if (action < 70) {
            SendKeys(edit, Pick(kCharacters));
        } else if (action < 78) {
            const std::string pasted = RandomText(Between(0, 6));
            const bool hadText = !edit.EditText().FText.empty();
            QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
            SendKeys(edit, Between(0, 1) ? "<C-V>" : "<S-Ins>");
            if (hadText) {
                EXPECT_NE(edit.EditText().FText.find(SingleLineText(pasted)), std::string::npos)
                    << "pasted " << testing::PrintToString(pasted) << " into " << testing::PrintToString(edit.EditText().FText);
            }
        } else if (action < 94) {
            const Qt::MouseButton button = Between(0, 3) ? Qt::LeftButton : Qt::RightButton;
            Mouse(QEvent::MouseButtonPress, button);
            for (int moves = Between(0, 3); moves > 0; --moves)
                Mouse(QEvent::MouseMove, button);
            Mouse(QEvent::MouseButtonRelease, button);
        } else if (action < 97) {
            edit.SetHAlign(TVLHAlign(Between(0, 2)));
            edit.SetOfsX(Between(-30, 30));
            edit.SetEditorMode(Between(0, 1));
        } else {
            edit.SetText(QString::fromStdString(Between(0, 4) ? RandomText(Between(0, 40)) : std::string()));
        }
    }

    std::mt19937 random{20240917};
    QWidget window;
    TVEdit& edit = *new TVEdit(&window);
};

TEST_F(EditUnderRandomInput, NeverLeavesAPositionOutsideTheText)
{
    for (int step = 0; step < kSteps; ++step) {
        Step();
        ASSERT_TRUE(PositionsInsideTheText(edit.EditText())) << "after step " << step;
        if (step % 8 == 0)
            Snapshot(edit);
        if (HasFailure())
            return;
    }
}

} // namespace
