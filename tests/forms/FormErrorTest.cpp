#include <gtest/gtest.h>

#include "EFormError.h"
#include "TTestForm.h"

namespace {

// One faulty description: a label for failure output, the text, the expected line and a fragment
// of the expected message.
struct TErrorCase {
    // Printed only when an expectation fails. It is never part of the expected message.
    const char* What;
    const char* Description;
    // The message starts with "test.form:<Line>: " and holds Message.
    int Line;
    // Matched as a substring, so the real message may carry more context around it, such as the
    // range a property takes.
    const char* Message;
};

// Descriptions are written as the body of the test form, from line 2 on.
const TErrorCase kErrorCases[] = {
    {"unknown class", "  object Thing: TNoSuchClass\n  end\n", 2, "unknown class 'TNoSuchClass'"},
    {"unknown property", "  Colour = clRed\n", 2, "unknown property 'Colour' of TestForm1 (TTestForm)"},
    {"unknown sub-property", "  Font.Colour = clRed\n", 2, "unknown property 'Font.Colour' of TestForm1 (TTestForm)"},
    {"sub-property of a plain value", "  Left.X = 1\n", 2, "property 'Left' of TestForm1 (TTestForm) has no sub-properties"},
    {"unknown component", "  object Control1: TTestControl\n    Buddy = Ghost\n  end\n", 3, "unknown component 'Ghost' for 'Buddy'"},
    {"component of the wrong class", "  object Control1: TTestControl\n    Buddy = Panel1\n  end\n  object Panel1: TPanel\n  end\n",
        3, "'Buddy' cannot refer to Panel1 (TPanel)"},
    {"component name in quotes", "  object Control1: TTestControl\n    Buddy = \"Control1\"\n  end\n", 3,
        "'Buddy' of Control1 (TTestControl) expects a component name"},
    {"unknown handler", "  OnCreate = FormDestroy\n", 2, "unknown handler 'FormDestroy' for 'OnCreate'"},
    {"handler with other parameters", "  OnCreate = TakesInt\n", 2,
        "handler 'TakesInt' of TTestForm has the wrong parameters for 'OnCreate'"},
    {"handler without the var parameter", "  OnKeyDown = TakesKeyByValue\n", 2,
        "handler 'TakesKeyByValue' of TTestForm has the wrong parameters for 'OnKeyDown'"},
    {"handler name in quotes", "  OnCreate = \"FormCreate\"\n", 2, "'OnCreate' of TestForm1 (TTestForm) expects a handler name"},
    {"malformed number", "  Left = 12x\n", 2, "malformed number '12x'"},
    {"lone minus", "  Left = -\n", 2, "malformed number '-'"},
    {"string for an integer", "  Left = \"12\"\n", 2, "'Left' of TestForm1 (TTestForm) expects an integer, not a string (\"12\")"},
    {"integer out of range", "  object Control1: TTestControl\n    Small = 256\n  end\n", 3, "256 is out of range for 'Small'"},
    {"negative into unsigned", "  object Control1: TTestControl\n    Small = -1\n  end\n", 3, "-1 is out of range for 'Small'"},
    {"unknown Boolean", "  object Control1: TTestControl\n    Flag = Yes\n  end\n", 3, "'Yes' is no value of 'Flag'"},
    {"unknown enumeration value", "  object Control1: TTestControl\n    Align = alMiddle\n  end\n", 3,
        "'alMiddle' is no value of 'Align'"},
    {"enumeration value in a set", "  object Control1: TTestControl\n    Anchors = akTop\n  end\n", 3,
        "'Anchors' of Control1 (TTestControl) expects a set [...], not a name (akTop)"},
    {"unknown set member", "  object Control1: TTestControl\n    Anchors = [akTop, akMiddle]\n  end\n", 3,
        "'akMiddle' is no value of 'Anchors'"},
    {"string in a set", "  Anchors = [\"akTop\"]\n", 2, "expected a set member, found '\"akTop\"'"},
    {"unclosed set", "  Anchors = [akTop\n", 3, "expected ']' after 'akTop', found 'end'"},
    {"unknown colour", "  Color = clPink\n", 2, "'clPink' is no value of 'Color'"},
    {"colour out of range", "  Color = 0x100000000\n", 2, "0x100000000 is out of range for 'Color'"},
    {"unterminated string", "  Caption = \"Window\n", 2, "unterminated string \"Window"},
    {"unknown escape", "  Caption = \"a\\qb\"\n", 2, "unknown escape '\\q' in a string"},
    {"unreadable image", "  object Control1: TTestControl\n    Glyph = image(\":/forms_test/none.png\")\n  end\n", 3,
        "cannot read image ':/forms_test/none.png' for 'Glyph'"},
    {"type no description can set", "  object Control1: TTestControl\n    Ratio = 1\n  end\n", 3,
        "'Ratio' of Control1 (TTestControl) has a type a description cannot set (double)"},
    {"plain object", "  object Control1: TTestControl\n    Selected = Control1\n  end\n", 3,
        "'Selected' of Control1 (TTestControl) refers to a TTestNode, which is no component: it is shown, not set"},
    {"read-only property", "  object Control1: TTestControl\n    Fixed = 1\n  end\n", 3,
        "property 'Fixed' of Control1 (TTestControl) is read-only"},
    {"setter refusing the value", "  object Control1: TTestControl\n    Positive = -1\n  end\n", 3,
        "cannot set 'Positive' of Control1 (TTestControl): must not be negative"},
    {"font as a whole", "  Font = 1\n", 2, "'Font' of TestForm1 (TTestForm) is set through its sub-properties"},
    {"missing '='", "  Left 1\n", 2, "expected '=' after 'Left', found '1'"},
    {"missing value", "  Left =\n", 2, "missing or malformed value for 'Left'"},
    {"two values", "  Left = 1 2\n", 2, "unexpected '2' before the end of the line"},
    {"stray character", "  Left = @\n", 2, "unexpected character '@'"},
    {"stray control character", "  Left = 1\x02\n", 2, "unexpected character U+0002"},
    {"control character in a string", "  Caption = \"a\x1b[2Jb\"\n", 2, "unexpected character U+001B in a string"},
    {"escaped control character", "  Caption = \"a\\\x7f\"\n", 2, "unexpected character U+007F in a string"},
    {"backslash ending the line", "  Caption = \"a\\\n", 2, "unterminated string \"a\\"},
    {"name outside ASCII", "  Заголовок = \"x\"\n", 2, "unexpected character 'З'"},
    {"duplicate name", "  object Control1: TTestControl\n  end\n  object Control1: TTestControl\n  end\n", 4,
        "duplicate component name 'Control1'"},
    {"field of another class", "  object Control1: TPanel\n  end\n", 2, "field 'Control1' of TTestForm cannot hold a TPanel"},
    {"control inside a non-control", "  object ImageList1: TImageList\n    object Control2: TTestControl\n    end\n  end\n", 3,
        "control 'Control2' is nested in ImageList1 (TImageList), which is not a control"},
    {"object without a class", "  object Control1\n  end\n", 2, "expected ':' after 'Control1', found 'end of line'"},
};

// Uses a new form on each call, so a read that stopped halfway cannot affect the next case. Only
// EFormError is caught, so any other exception fails the test.
std::string Message(const char* text)
{
    TTestForm form(nullptr);
    try {
        // "test.form" is the name every message prefix carries.
        form.ReadDescription(QString::fromUtf8(text), "test.form");
    } catch (const EFormError& error) {
        return error.what();
    }
    // "no error" can never start with "test.form:", so a faulty text that reads without throwing
    // fails the prefix check.
    return "no error";
}

TEST(FormError, EveryFaultStopsWithOneMessageNamingTheLineAndTheName)
{
    // EXPECT rather than ASSERT lets every case run and report, even after one fails.
    for (const TErrorCase& error : kErrorCases) {
        const std::string text = std::string("object TestForm1: TTestForm\n") + error.Description + "end\n";
        const std::string message = Message(text.c_str());
        const std::string prefix = "test.form:" + std::to_string(error.Line) + ": ";
        // If the message is shorter than the prefix, substr returns the whole message and the
        // comparison fails instead of reading past the end.
        EXPECT_EQ(message.substr(0, prefix.size()), prefix) << error.What << ": " << message;
        EXPECT_NE(message.find(error.Message), std::string::npos) << error.What << ": " << message;
    }
}

TEST(FormError, FaultsOfTheDescriptionAsAWhole)
{
    const TErrorCase cases[] = {
        {"other form class", "object Other1: TOtherForm\nend\n", 1, "the description is of class 'TOtherForm', the form is TTestForm"},
        {"no end", "object TestForm1: TTestForm\n  Left = 1\n", 1, "object 'TestForm1' has no 'end'"},
        {"text after the end", "object TestForm1: TTestForm\nend\nend\n", 3, "text after the end of object 'TestForm1': 'end'"},
        {"no object", "// nothing\n\nLeft = 1\n", 3, "expected 'object', found 'Left'"},
        {"empty", "", 1, "expected 'object', found 'end of text'"},
    };
    for (const TErrorCase& error : cases) {
        const std::string message = Message(error.Description);
        // Here the whole message must be equal, prefix and all, not just contain the fragment.
        EXPECT_EQ(message, "test.form:" + std::to_string(error.Line) + ": " + error.Message) << error.What;
    }
}

TEST(FormError, ValuesAtTheEdgesOfTheirRangeAreAccepted)
{
    TTestForm form(nullptr);
    // Each value sits at a bound that the error table refuses one step beyond it. Small is 0 where
    // -1 fails, Count is the lowest int, and FrameColor is 0xFFFFFFFF where 0x100000000 fails.
    // Items is an empty list and Text an empty string.
    form.ReadDescription("object TestForm1: TTestForm\n"
                         "  object Control1: TTestControl\n"
                         "    Small = 0\n"
                         "    Count = -2147483648\n"
                         "    FrameColor = 0xFFFFFFFF\n"
                         "    Items = ()\n"
                         "    Text = \"\"\n"
                         "  end\n"
                         "end",
        "test.form");
    EXPECT_EQ(form.Control1->FSmall, 0);
    EXPECT_EQ(form.Control1->FCount, std::numeric_limits<int>::min());
    // 0xFFFFFFFF sets all 32 bits, which a signed TGraphicsColor holds as -1.
    EXPECT_EQ(form.Control1->FFrameColor, TGraphicsColor(-1));
    EXPECT_EQ(form.Control1->FItems.Count(), 0);
}

// Panels nested `depth` levels below the form, each on the one before.
std::string NestedPanels(int depth)
{
    // For example, NestedPanels(2) gives the header, "object Panel1: TPanel", "object Panel2:
    // TPanel" and three "end" lines. Panel<depth> always opens on line depth + 1.
    std::string text = "object TestForm1: TTestForm\n";
    for (int level = 1; level <= depth; ++level)
        text += "object Panel" + std::to_string(level) + ": TPanel\n";
    // Starts at 0 so that depth + 1 ends are written, the last one closing the form.
    for (int level = 0; level <= depth; ++level)
        text += "end\n";
    return text;
}

// However deep a text nests, it is refused with one message before anything
// recursive runs out of stack.
TEST(FormError, ObjectsNestAtMostSixtyFourLevelsBelowTheForm)
{
    TTestForm form(nullptr);
    // Exactly 64 levels below the form must read without error.
    form.ReadDescription(QString::fromStdString(NestedPanels(64)), "test.form");
    ASSERT_NE(form.FindComponent(u"Panel64"), nullptr);
    // Each panel's parent is the panel one level up, so the nesting builds a chain rather than
    // siblings.
    EXPECT_EQ(form.FindComponent(u"Panel64")->parent(), form.FindComponent(u"Panel63"));

    EXPECT_EQ(Message(NestedPanels(65).c_str()), "test.form:66: object 'Panel65' is nested more than 64 levels deep");
    // 100000 levels give the same message as 65, so reading stops at the first object past the
    // limit and the later lines are never processed.
    EXPECT_EQ(Message(NestedPanels(100000).c_str()), "test.form:66: object 'Panel65' is nested more than 64 levels deep");
}

} // namespace
