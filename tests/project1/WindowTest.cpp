#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "TApplication.h"
#include "unit1.h"

namespace {

const QString kRussianCaption = QString::fromUtf8("Тест Quill компонентов");
const QString kEnglishCaption = QStringLiteral("Test of Quill components");

// The test window as the program creates it, once for all tests.
class Window : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterUnit1Classes();
        RequireDerivedFormResource = true;
        Application.CreateForm(Form1);
        QApplication::processEvents();
    }

    void Retranslated() { QApplication::processEvents(); }
};

TEST_F(Window, StartsWithItsSizeAndTheEnglishCaption)
{
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Form1->ClientWidth(), 1622);
    EXPECT_EQ(Form1->ClientHeight(), 737);
    EXPECT_EQ(Form1->Caption(), kEnglishCaption);
    EXPECT_FALSE(Form1->VButtonBol);
}

TEST_F(Window, HoldsTheButtonAsConfigured)
{
    TVButton* button = Form1->VButton2;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), Form1);
    EXPECT_EQ(QRect(button->Left(), button->Top(), button->Width(), button->Height()), QRect(768, 16, 204, 56));
    EXPECT_EQ(button->GetFCaption(), "VButton");
    EXPECT_EQ(button->TextAlign(), taCenter);
    EXPECT_EQ(button->TextOfs(), 16);
    EXPECT_EQ(button->TextVertAlign(), taVerticalCenter);
    EXPECT_EQ(button->Font()->Color(), clWhite);
    EXPECT_EQ(button->Font()->Height(), -19);
    EXPECT_EQ(button->Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(button->MouseLeaveColor(), clNavy);
    EXPECT_EQ(button->MouseEnterColor(), clBlue);
    EXPECT_EQ(button->MouseDownColor(), clBlack);
    EXPECT_EQ(button->AngleRoundX(), 20);
    EXPECT_TRUE(button->AngleRoundRightBottom());
    EXPECT_EQ(button->ImageSource(), vbPicture);
    EXPECT_EQ(button->Picture()->Width(), 24);
    EXPECT_EQ(button->Picture()->Height(), 24);
    EXPECT_EQ(button->ImgOfsX(), -32);
    EXPECT_EQ(button->ImgOfsY(), 0);
    EXPECT_FALSE(button->ImgAbsolutePos());
    EXPECT_EQ(button->ImageIndex(), -1);
}

TEST_F(Window, PressingTheButtonLeavesTheLanguageAlone)
{
    const QPointF at(20, 28);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form1->VButton2, &press);
    QCoreApplication::sendEvent(Form1->VButton2, &release);
    Retranslated();
    EXPECT_FALSE(Form1->VButtonBol);
    EXPECT_EQ(Form1->Caption(), kEnglishCaption);
}

// The window's key handlers leave every key as it is, so its default
// handling goes on: an unconsumed Tab moves the focus on to a control.
TEST_F(Window, KeysReachingTheWindowAreLeftUnchanged)
{
    Form1->setFocus();
    ASSERT_EQ(Form1->focusWidget(), Form1);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(Form1, &tab);
    EXPECT_NE(Form1->focusWidget(), Form1);
    EXPECT_NE(qobject_cast<TWinControl*>(Form1->focusWidget()), nullptr);
}

TEST_F(Window, TheLanguageToggleAlternatesEnglishAndRussian)
{
    ASSERT_FALSE(Form1->VButtonBol);
    struct Step {
        bool toggle;
        QString caption;
    } steps[] = {{true, kEnglishCaption}, {false, kRussianCaption}, {true, kEnglishCaption}};
    for (const Step& step : steps) {
        Form1->VButton1Click(Form1);
        Retranslated();
        EXPECT_EQ(Form1->VButtonBol, step.toggle);
        EXPECT_EQ(Form1->Caption(), step.caption);
    }
}

} // namespace
