/*
 * Checks the state a TTestForm has after reading its own description. The expected values are the
 * ones written in that description: values of every kind, names bound to the form's fields,
 * parents and ownership, references resolved whatever their order, and events bound to the form's
 * handlers. Two standalone tests read inline texts, one for a control that republishes Caption and
 * Font and one for tab order.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "TTestForm.h"

namespace {

class FormStream : public testing::Test {
protected:
    // Each test starts from the streamed form.
    void SetUp() override { Form->ReadOwnDescription(); }

    std::unique_ptr<TTestForm> Form = std::make_unique<TTestForm>(nullptr);
};

TEST_F(FormStream, SetsEveryKindOfValue)
{
    // Each expectation pins one kind of value: signed and small unsigned integers, Boolean,
    // enumeration, set, colour, escaped string, string list, image, nested font and anchors.
    const TTestControl& control = *Form->Control1;
    EXPECT_EQ(control.FCount, -19);
    EXPECT_EQ(control.FSmall, 255);
    EXPECT_TRUE(control.FFlag);
    EXPECT_EQ(control.FTextAlign, taCenter);
    EXPECT_EQ(control.FStyles, TFontStyles(fsBold | fsItalic));
    EXPECT_EQ(control.FFrameColor, clNavy);
    // Color is read through its getter, while FFrameColor is read from the field directly.
    EXPECT_EQ(control.Color(), TGraphicsColor(0x123456));
    // The quote, newline, tab and backslash escapes and the non-ASCII text must all survive
    // reading.
    EXPECT_EQ(control.FText, QStringLiteral("Line \"one\"\n\ttwo \\ три"));
    TStringList items;
    for (const char* item : {"0", "1", "два"})
        items.Add(item);
    EXPECT_EQ(control.FItems, items);
    EXPECT_EQ(control.Picture()->Width(), 24);
    EXPECT_EQ(control.FGlyph.size(), QSize(24, 24));
    // One pixel's colour shows that the image data was loaded, not just an image of the right
    // size.
    EXPECT_EQ(control.FGlyph.pixelColor(3, 3), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(control.Font()->Height(), -19);
    EXPECT_EQ(control.Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(control.Font()->Color(), clWhite);
    EXPECT_EQ(control.Font()->CharSet(), RUSSIAN_CHARSET);
    EXPECT_EQ(control.Anchors(), TAnchors(akTop | akLeft | akBottom));
    EXPECT_EQ(control.Hint(), QStringLiteral("Подсказка"));
    EXPECT_TRUE(control.ShowHint());
    EXPECT_EQ(control.geometry(), QRect(8, 4, 100, 50));
    EXPECT_EQ(Form->Control2->FStyles, TFontStyles());
    EXPECT_EQ(Form->ImageList1->Count(), 2);

    EXPECT_EQ(Form->Caption(), QStringLiteral("Проверка"));
    // Setting Caption is expected to set the widget's window title too.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Проверка"));
    EXPECT_EQ(Form->geometry(), QRect(10, 20, 320, 240));
}

TEST_F(FormStream, NamesComponentsAndBindsThemToTheFormsFields)
{
    EXPECT_EQ(Form->objectName(), "TestForm1");
    ASSERT_NE(Form->Control1, nullptr);
    ASSERT_NE(Form->Control2, nullptr);
    ASSERT_NE(Form->Panel1, nullptr);
    ASSERT_NE(Form->ImageList1, nullptr);
    EXPECT_EQ(Form->Control1->objectName(), "Control1");
    EXPECT_EQ(Form->Control2->objectName(), "Control2");
    EXPECT_EQ(Form->Panel1->Caption(), "Panel1");
    EXPECT_EQ(Form->Panel1->BevelOuter(), bvNone);
}

TEST_F(FormStream, NestingGivesTheParentAndTheFormFreesEverything)
{
    // Nesting in the description sets the parent widget. ImageList1 is no widget, so only its
    // QObject parent is checked.
    EXPECT_EQ(Form->Control1->parentWidget(), Form.get());
    EXPECT_EQ(Form->Panel1->parentWidget(), Form.get());
    EXPECT_EQ(Form->Control2->parentWidget(), Form->Panel1);
    // Aligned to the client area of its parent panel.
    EXPECT_EQ(Form->Control2->geometry(), Form->Panel1->rect());
    EXPECT_EQ(Form->ImageList1->parent(), Form.get());

    // QPointer turns null when its object is destroyed. The pointers are taken before reset, while
    // the objects still exist.
    const QPointer<QObject> components[] = {Form->Control1, Form->Control2, Form->Panel1, Form->ImageList1};
    // Destroying the form must delete every component it owns, which leaves each pointer null.
    Form.reset();
    for (const QPointer<QObject>& component : components)
        EXPECT_TRUE(component.isNull());
}

// References may name a component that is read later, so they can only be resolved once all
// objects exist.
TEST_F(FormStream, ResolvesReferencesWrittenBeforeOrAfterTheirComponent)
{
    EXPECT_EQ(Form->Control1->FBuddy, Form->Control2); // written before Control2 exists
    EXPECT_EQ(Form->Control1->FImages, Form->ImageList1);
    EXPECT_EQ(Form->Control2->FBuddy, Form->Control1);
    EXPECT_EQ(Form->Control2->FHost, Form.get()); // the form by its own name
}

TEST_F(FormStream, BindsEventsToTheFormsHandlers)
{
    // Each handler appends one line to Form->Calls, so the expected list also fixes the order of
    // the calls.
    Form->Control1->FOnPing(Form->Control1);
    quint16 key = 13;
    // The key is passed by reference, and FormKeyDown sets it to 0. The log records ssAlt as 2.
    Form->OnKeyDown()(Form.get(), key, ssAlt);
    TUTF8Char character = "q";
    // FormUTF8KeyPress replaces the character, which shows that var parameters are written back.
    Form->OnUTF8KeyPress()(Form.get(), character);
    // The FormCreate log shows that the handler sees the Caption and the Control1 field already
    // set when DoCreate fires OnCreate.
    Form->DoCreate();

    EXPECT_EQ(key, 0);
    EXPECT_EQ(character, "ы");
    EXPECT_EQ(Form->Calls, QStringList({"Ping Control1", "FormKeyDown TestForm1 13 2", "FormUTF8KeyPress TestForm1 q",
                               QStringLiteral("FormCreate TestForm1 caption=Проверка control1=Control1")}));
    // The bound event keeps the form as its target and FormCreate as its method.
    EXPECT_EQ(Form->OnCreate().Target(), Form.get());
    EXPECT_EQ(Form->OnCreate().Method().name(), "FormCreate");
}

TEST(FormStreamRepublished, WritesTheMostDerivedProperty)
{
    TTestForm form(nullptr);
    // TRepublishingControl declares its own Caption and Font. The description must write the most
    // derived ones and leave the base ones untouched.
    form.ReadDescription("object TestForm1: TTestForm\n"
                         "  object Own1: TRepublishingControl\n"
                         "    Caption = \"own\"\n"
                         "    Font.Height = -12\n"
                         "  end\n"
                         "end\n",
        "test.form");
    const auto* control = form.findChild<TRepublishingControl*>("Own1");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->OwnCaption(), "own");
    EXPECT_EQ(control->OwnFont()->Height(), -12);
    // The base Caption stays empty and the base font height stays 0.
    EXPECT_EQ(control->Caption(), "");
    EXPECT_EQ(control->Font()->Height(), 0);
}

// Tab positions count siblings that are read later, so they take effect
// once the whole description is read.
TEST(FormStreamTabOrder, PositionsApplyOnceEveryControlExists)
{
    TTestForm form(nullptr);
    // When A is read, it is the only child, so position 2 cannot take effect yet. The positions
    // are applied once C exists.
    form.ReadDescription(QStringLiteral(R"(object TestForm1: TTestForm
  object A: TPanel
    TabOrder = 2
  end
  object B: TPanel
    TabOrder = 1
  end
  object C: TPanel
    TabOrder = 0
  end
end
)"),
        QStringLiteral("taborder.form"));
    QStringList order;
    for (const QWidget* widget : form.TabList())
        order.append(widget->objectName());
    // C, B and A hold positions 0, 1 and 2.
    EXPECT_EQ(order, QStringList({"C", "B", "A"}));
}

} // namespace
