/*
 * Checks how the property grid writes values into the test form's components. It covers typed
 * text, drop-down choices made in code or with the mouse, handler binding, read-only rows and
 * check boxes. A case names a row by its property path, with dots for nested objects and set
 * members, and gives a predicate on the control that must hold afterwards. Refused input must
 * leave both the stored value and the shown text unchanged and put a message on the grid, and that
 * message clears on the next edit or a move to another row. Some tests call the model's setData
 * directly to give values that no editor offers.
 */
#include "GridFixture.h"
#include "Translations.h"
#include "WidgetProbe.h"

namespace {

// One edit: the row path, the text given to the row, and a predicate on the control checked after
// the write.
struct TEditCase {
    const char* Path;
    const char* Input;
    // What the control holds afterwards.
    std::function<bool(const TTestControl&)> Holds;
};

TEST_F(GridTest, TypedValuesAreWrittenThroughTheirProperties)
{
    const TTestControl& control = *Form->Control1;
    // Cases run in order on the same control, so FrameColor ends at 0x123456 and Font.Height at
    // -20, which the checks after the loop rely on.
    const TEditCase cases[] = {
        {"Count", "42", [](auto& c) { return c.FCount == 42; }},
        {"Count", "-2147483648", [](auto& c) { return c.FCount == -2147483648LL; }},
        {"Small", "200", [](auto& c) { return c.FSmall == 200; }},
        {"Text", "two words", [](auto& c) { return c.FText == "two words"; }},
        {"Styles", "[fsItalic, fsUnderline]", [](auto& c) { return c.FStyles == (fsItalic | fsUnderline); }},
        {"FrameColor", "clRed", [](auto& c) { return c.FFrameColor == clRed; }},
        {"FrameColor", "0x123456", [](auto& c) { return c.FFrameColor == 0x123456; }},
        {"Font.Height", "-20", [](auto& c) { return c.Font()->Height() == -20; }},
        {"Font.Name", "Verdana", [](auto& c) { return c.Font()->Name() == "Verdana"; }},
        {"Positive", "5", [](auto& c) { return c.FPositive == 5; }},
        {"Left", "20", [](auto& c) { return c.Left() == 20; }},
    };
    for (const TEditCase& edit : cases) {
        // After each typed commit the editor must be closed and no message may be left on the
        // grid.
        Type(edit.Path, edit.Input);
        EXPECT_TRUE(edit.Holds(control)) << edit.Path << " = " << edit.Input;
        EXPECT_FALSE(EditorOpen(edit.Path)) << edit.Path;
        EXPECT_EQ(Grid->Message(), "") << edit.Path;
    }
    EXPECT_EQ(Shown("FrameColor"), "0x123456");
    EXPECT_EQ(Shown("Font.Height"), "-20");
}

TEST_F(GridTest, DropDownChoicesAreWrittenThroughTheirProperties)
{
    const TTestControl& control = *Form->Control1;
    // Order matters: Styles starts as fsBold, gains fsItalic, then loses fsBold, and Buddy is set
    // to Control1 and then cleared through the empty entry, which writes null.
    const TEditCase cases[] = {
        {"Flag", "True", [](auto& c) { return c.FFlag; }},
        {"TextAlign", "taCenter", [](auto& c) { return c.FTextAlign == taCenter; }},
        {"Align", "alBottom", [](auto& c) { return c.Align() == alBottom; }},
        {"Styles.fsItalic", "True", [](auto& c) { return c.FStyles == (fsBold | fsItalic); }},
        {"Styles.fsBold", "False", [](auto& c) { return c.FStyles == fsItalic; }},
        {"Font.Style.fsUnderline", "True", [](auto& c) { return c.Font()->Style() == fsUnderline; }},
        {"Font.CharSet", "RUSSIAN_CHARSET", [](auto& c) { return c.Font()->CharSet() == RUSSIAN_CHARSET; }},
        {"Buddy", "Control1", [&](auto& c) { return c.FBuddy == Form->Control1; }},
        {"Buddy", "", [](auto& c) { return c.FBuddy == nullptr; }},
        {"Host", "Panel1", [&](auto& c) { return c.FHost == Form->Panel1; }},
    };
    for (const TEditCase& edit : cases) {
        Choose(edit.Path, edit.Input);
        EXPECT_TRUE(edit.Holds(control)) << edit.Path << " = " << edit.Input;
        // The shown text must equal the chosen entry, including the empty text of a cleared
        // reference.
        EXPECT_EQ(Shown(edit.Path), edit.Input) << edit.Path;
        EXPECT_FALSE(EditorOpen(edit.Path)) << edit.Path;
    }
}

// Real clicks: on the row, on its arrow, on an item of the list.
TEST_F(GridTest, AChoiceClickedInTheListIsWritten)
{
    const TTestControl& control = *Form->Control1;
    const TEditCase cases[] = {
        {"Flag", "True", [](auto& c) { return c.FFlag; }},
        {"TextAlign", "taCenter", [](auto& c) { return c.FTextAlign == taCenter; }},
        {"Buddy", "Control1", [&](auto& c) { return c.FBuddy == Form->Control1; }},
        {"OnPing", "Pong", [&](auto& c) { return c.FOnPing && (c.FOnPing(Form->Control1), Form->Calls.contains("Pong Control1")); }},
        {"Styles.fsItalic", "True", [](auto& c) { return c.FStyles == (fsBold | fsItalic); }},
        {"FrameColor", "clRed", [](auto& c) { return c.FFrameColor == clRed; }},
    };
    // The OnPing case proves the binding by calling the handler with Control1 and finding "Pong
    // Control1" in the form's call log.
    for (const TEditCase& edit : cases) {
        SCOPED_TRACE(edit.Path);
        // Nested rows show only once their parent is expanded; the parent is the path's first
        // section, for example Styles for Styles.fsItalic.
        if (QString(edit.Path).contains(u'.'))
            View().expand(Row(QString(edit.Path).section(u'.', 0, 0)));
        QComboBox* box = OpenListWithMouse(edit.Path);
        ASSERT_NE(box, nullptr);
        ClickChoice(box, edit.Input);
        // The write may happen after the click returns, so the predicate is polled instead of
        // checked once.
        EXPECT_TRUE(WaitUntil([&] { return edit.Holds(control); })) << "the choice is not written";
        EXPECT_EQ(Shown(edit.Path), edit.Input);
        EXPECT_TRUE(WaitUntil([&] { return !EditorOpen(edit.Path); }));
        EXPECT_EQ(Grid->Message(), "");
    }
}

// The list closed without a choice, by Escape or a click beside it, leaves
// the value as it was.
TEST_F(GridTest, AListClosedWithoutAChoiceWritesNothing)
{
    QComboBox* box = OpenListWithMouse("TextAlign");
    ASSERT_NE(box, nullptr);
    // Down only moves the highlight in the list; Escape then closes it, and TextAlign stays
    // taLeftJustify.
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return !EditorOpen("TextAlign"); }));
    EXPECT_EQ(Form->Control1->FTextAlign, taLeftJustify);
}

TEST_F(GridTest, DropDownsOfferWhatFitsAndNone)
{
    // Choices are read from the model for the value cell of the given path.
    const auto choices = [&](const char* path) { return Model().Choices(Value(path)); };
    EXPECT_EQ(choices("Flag"), (QStringList{"False", "True"}));
    EXPECT_EQ(choices("Anchors.akRight"), (QStringList{"False", "True"}));
    EXPECT_EQ(choices("TextAlign"), (QStringList{"taLeftJustify", "taRightJustify", "taCenter"}));
    // The empty entry comes first and stands for none; Buddy is offered only Control1 and
    // Control2.
    EXPECT_EQ(choices("Buddy"), (QStringList{"", "Control1", "Control2"}));
    const QStringList hosts = choices("Host");
    // Host's list starts with none and the form itself; the rest is checked by membership, so its
    // order does not matter.
    EXPECT_EQ(hosts.mid(0, 2), (QStringList{"", "GridForm1"}));
    for (const char* control : {"Button1", "List1", "Panel1", "Combo1", "Grid1"})
        EXPECT_TRUE(hosts.contains(control)) << control;
    EXPECT_EQ(choices("OnPing"), (QStringList{"", "Ping", "Pong"}));
}

TEST_F(GridTest, ChoosingAHandlerBindsItAsADescriptionWould)
{
    TTestControl& control = *Form->Control1;
    Choose("OnPing", "Pong");
    // Calling the handler directly on the control confirms that the choice bound a callable that
    // logs under the handler's name.
    control.FOnPing(&control);
    EXPECT_EQ(Form->Calls, QStringList{"Pong Control1"});

    // Choosing the empty entry unbinds the handler and leaves the row blank.
    Choose("OnPing", "");
    EXPECT_FALSE(control.FOnPing);
    EXPECT_EQ(Shown("OnPing"), "");
}

// The controls' setters run as for a write from code, with their repaint.
TEST_F(GridTest, AControlsSetterRunsWithItsRepaint)
{
    TVButton& button = *Form->Button1;
    Grid->SetTIObject(&button);
    // The test waits until the button has a mask before looking at its corner.
    ASSERT_TRUE(WaitUntil([&] { return !button.mask().isEmpty(); }));
    // Just inside the outline, which the mask leaves out.
    const QPoint corner(1, 1);
    EXPECT_FALSE(button.mask().contains(corner)) << "rounded at first";

    PaintCounter paints(&button);
    // With AngleRoundX at 0, the repaint that follows makes the mask square, so the corner point
    // falls inside it.
    Type("AngleRoundX", "0");
    EXPECT_EQ(button.AngleRoundX(), 0);
    EXPECT_TRUE(WaitUntil([&] { return paints.Count > 0; }));
    EXPECT_TRUE(button.mask().contains(corner)) << "square after the repaint";

    // The count is taken before the second write, so only a further paint satisfies the wait.
    const int before = paints.Count;
    Type("TextOfs", "30");
    EXPECT_EQ(button.TextOfs(), 30);
    EXPECT_TRUE(WaitUntil([&] { return paints.Count > before; }));
}

// A refused edit: component name, row path, typed text, and the phrases the message must contain.
struct TRefusal {
    const char* Component;
    const char* Path;
    const char* Input;
    // Words the message must hold.
    QStringList Says;
};

TEST_F(GridTest, RefusedInputWritesNothingAndSaysWhy)
{
    // The cases cover text that is not a number, values past a range, unknown names, a member of
    // another set type, and a setter's own refusal, whose reason follows "stays as it was";
    // 16777215 is 2^24 − 1.
    const TRefusal refusals[] = {
        {"Control1", "Count", "abc", {"Count takes a whole number from -2147483648 to 2147483647"}},
        {"Control1", "Count", "99999999999", {"Count takes a whole number from -2147483648 to 2147483647"}},
        {"Control1", "Count", "2147483648", {"Count takes a whole number from -2147483648 to 2147483647"}},
        {"Control1", "Small", "256", {"Small takes a whole number from 0 to 255"}},
        {"Control1", "FrameColor", "clNoSuch", {"FrameColor takes a colour name such as clRed, or a number such as 0x0000FF"}},
        {"Control1", "Styles", "[fsBold, akTop]", {"Styles takes some of fsBold, fsItalic, fsUnderline, fsStrikeOut in brackets, such as [fsBold]"}},
        {"Control1", "Positive", "-1", {"Positive stays as it was: must not be negative"}},
        // Sizes and positions beyond what a widget can have, however far.
        {"Control1", "Width", "16777216", {"Width takes a whole number from 0 to 16777215"}},
        {"Control1", "Height", "-1", {"Height takes a whole number from 0 to 16777215"}},
        {"GridForm1", "ClientWidth", "2147483647", {"ClientWidth takes a whole number from 0 to 16777215"}},
        {"Control1", "Width", "99999999999", {"Width takes a whole number from 0 to 16777215"}},
        {"Control1", "Left", "-16777216", {"Left takes a whole number from -16777215 to 16777215"}},
        {"Control1", "Width", "wide", {"Width takes a whole number from 0 to 16777215"}},
        {"Refusing1", "Limit", "500", {"Limit stays as it was: Limit takes at most 100"}},
        {"Refusing1", "Word", "two words", {"Word stays as it was: a word has no spaces"}},
    };
    for (const TRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Path);
        // The form is matched by its own object name; every other name is looked up among its
        // components.
        QObject* component = refusal.Component == Form->objectName() ? Form.get()
                                                                       : Form->FindComponent(QString::fromLatin1(refusal.Component));
        Grid->SetTIObject(component);
        const TPublishedProperty& property = *TPublishedProperties::Of(*component->metaObject()).Find(refusal.Path);
        // The text before the edit, rendered by the same codec, is compared afterwards with both
        // the stored value and the row's display.
        const QString before = TPropertyCodec::Text(property, property.Read(component));

        Type(refusal.Path, refusal.Input);
        EXPECT_EQ(TPropertyCodec::Text(property, property.Read(component)), before);
        EXPECT_EQ(Shown(refusal.Path), before);
        for (const QString& words : refusal.Says)
            EXPECT_TRUE(Grid->Message().contains(words)) << Grid->Message().toStdString() << " lacks " << words.toStdString();
    }
    // 100 is Limit's highest accepted value; writing it succeeds and clears the previous message.
    Type("Limit", "100");
    EXPECT_EQ(Form->Refusing1->Limit(), 100);
    EXPECT_EQ(Grid->Message(), "");

    // A font's sizes too, beyond what its engine measures.
    Grid->SetTIObject(Form->Control1);
    const int height = Form->Control1->Font()->Height();
    // -8193 is one past the end of Height's range of -8192 to 8192.
    Type("Font.Height", "-8193");
    EXPECT_TRUE(Grid->Message().contains("Font.Height takes a whole number from -8192 to 8192")) << Grid->Message().toStdString();
    Type("Font.Size", "0x7FFFFFFF");
    // Size's range of ±6144 is Height's ±8192 scaled by 72 / 96.
    EXPECT_TRUE(Grid->Message().contains("Font.Size takes a whole number from -6144 to 6144")) << Grid->Message().toStdString();
    // Neither refusal changed the font's height.
    EXPECT_EQ(Form->Control1->Font()->Height(), height);

    // The ends of a range are taken.
    Type("Width", "16777215");
    // Both ends of a range are accepted: 16777215 for Width and -8192 for Font.Height.
    EXPECT_EQ(Form->Control1->Width(), 16777215);
    Type("Font.Height", "-8192");
    EXPECT_EQ(Form->Control1->Font()->Height(), -8192);
    EXPECT_EQ(Grid->Message(), "");
}

// Values no editor gives, as a caller may: what they take is listed.
TEST_F(GridTest, ARefusedValueFromACallerSaysWhatIsTaken)
{
    const struct {
        const char* Path;
        const char* Input;
        const char* Says;
    } refusals[] = {
        {"Flag", "Maybe", "Flag takes True or False"},
        {"Styles.fsBold", "Maybe", "Styles.fsBold takes True or False"},
        {"TextAlign", "taNowhere", "TextAlign takes one of taLeftJustify, taRightJustify, taCenter"},
        {"Buddy", "Nobody", "Buddy takes one of (none), Control1, Control2"},
        {"OnPing", "Nothing", "OnPing takes one of the handlers (none), Ping, Pong"},
        {"Count", "", "Count takes a whole number from -2147483648 to 2147483647"},
    };
    for (const auto& refusal : refusals) {
        // setData returns false for these values and sets a message listing what the row takes, in
        // which (none) names the empty choice.
        EXPECT_FALSE(Model().setData(Value(refusal.Path), refusal.Input, Qt::EditRole)) << refusal.Path;
        EXPECT_EQ(Grid->Message(), refusal.Says);
    }
    // The refused calls leave TextAlign at taLeftJustify and Buddy at its starting Control2.
    EXPECT_EQ(Form->Control1->FTextAlign, taLeftJustify);
    EXPECT_EQ(Form->Control1->FBuddy, Form->Control2);
}

// A message is about the value last given on its row: it stays while the
// person looks elsewhere, and goes with the next edit or another row.
TEST_F(GridTest, AMessageGoesWithTheNextEditOrAnotherRow)
{
    Type("Count", "abc");
    ASSERT_NE(Grid->Message(), "");
    Form->Edit1->setFocus();
    QApplication::processEvents();
    // Neither moving the focus to another control nor refreshing the model clears the message.
    EXPECT_NE(Grid->Message(), "") << "another control took the focus";
    Model().Refresh();
    EXPECT_NE(Grid->Message(), "");

    // Down moves the current row away from Count, and that clears the message.
    QTest::keyClick(&View(), Qt::Key_Down);
    EXPECT_EQ(Grid->Message(), "") << "another row";

    Type("Count", "abc");
    ASSERT_NE(Grid->Message(), "");
    // Opening Count's editor clears the message before anything is typed; Escape then closes the
    // editor without a write.
    ASSERT_NE(OpenEditor<QLineEdit>("Count"), nullptr);
    EXPECT_EQ(Grid->Message(), "") << "the next edit";
    QTest::keyClick(View().indexWidget(Value("Count")), Qt::Key_Escape);

    Type("Count", "abc");
    ASSERT_NE(Grid->Message(), "");
    // Setting the current index from code counts as a change of row too.
    View().setCurrentIndex(Value("Text"));
    EXPECT_EQ(Grid->Message(), "") << "another row by the mouse or a find";
}

TEST_F(GridTest, MessagesAreInTheGridsLanguage)
{
    // Switching to Russian must succeed, and events are processed before anything is typed.
    ASSERT_EQ(SetDefaultLang("ru", QUILL_LANGUAGES_DIR, "project1"), "ru");
    QApplication::processEvents();
    Type("Width", "16777216");
    EXPECT_EQ(Grid->Message(), QString::fromUtf8("Width принимает целое число от 0 до 16777215"));
    EXPECT_FALSE(Model().setData(Value("Buddy"), "Nobody", Qt::EditRole));
    EXPECT_EQ(Grid->Message(), QString::fromUtf8("Buddy принимает одно из значений: (нет), Control1, Control2"));
    Type("Positive", "-1");
    // Only the grid's own words are translated; the setter's reason stays as the control gave it.
    EXPECT_EQ(Grid->Message(), QString::fromUtf8("Positive не изменено: must not be negative"));
    // English is restored so that later tests see English messages.
    ASSERT_EQ(SetDefaultLang("en", QUILL_LANGUAGES_DIR, "project1"), "en");
    QApplication::processEvents();
}

TEST_F(GridTest, AReadOnlyPropertyHasNoEditor)
{
    // Fixed, Selected and Ratio are read-only, and the name cell of Count is not editable either.
    EXPECT_FALSE(Model().flags(Value("Fixed")).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(Model().flags(Value("Selected")).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(Model().flags(Value("Ratio")).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(Model().flags(Row("Count")).testFlag(Qt::ItemIsEditable));
    // Return on a read-only row opens no editor, and the row still shows 7.
    PressOn("Fixed", Qt::Key_Return);
    EXPECT_FALSE(EditorOpen("Fixed"));
    EXPECT_EQ(Shown("Fixed"), "7");
}

TEST_F(GridTest, BooleansAsCheckBoxesToggleWithTheKeyboard)
{
    Grid->SetCheckboxForBoolean(true);
    // With check boxes on, a Boolean row reports its value through CheckStateRole.
    EXPECT_EQ(Value("Flag").data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    // Space toggles the value directly, leaving no editor open.
    PressOn("Flag", Qt::Key_Space);
    EXPECT_TRUE(Form->Control1->FFlag);
    EXPECT_EQ(Value("Flag").data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // A set member row toggles only its own bit: akRight joins akTop and akLeft, which are already
    // set.
    PressOn("Anchors.akRight", Qt::Key_Space);
    EXPECT_EQ(Form->Control1->Anchors(), akTop | akLeft | akRight);
    EXPECT_FALSE(EditorOpen("Flag"));
}

} // namespace
