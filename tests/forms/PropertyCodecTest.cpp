/*
 * Tests TPropertyCodec, which turns published property values into text and back, as a property
 * grid editing Control1 would. The fixture reads the form. Target walks a dotted path to the
 * object and property, Shown formats the value, and Type parses text and writes it with a path for
 * error messages. The tests cover display of every kind of value, typing and reading back, images,
 * setters, refusals that leave the value unchanged, a codec with no form, the choices offered, and
 * which properties text can set.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EPropertyError.h"
#include "TPropertyCodec.h"
#include "TTestForm.h"

namespace {

// Control1 of the streamed test form, its properties named by their paths
// ("Count", "Font.Color") as a grid's rows name them.
class PropertyCodec : public testing::Test {
protected:
    // The object that owns the last segment of a path, paired with that segment's property.
    struct TTarget {
        QObject* Object;
        const TPublishedProperty* Property;
    };

    void SetUp() override { Form->ReadOwnDescription(); }

    // For "Font.Color", the walk starts at Control1 and finds Font. The next segment reads Font's
    // value as a QObject* and looks up Color in that object's meta-object.
    TTarget Target(const char* path) const
    {
        QObject* object = Form->Control1;
        const TPublishedProperty* property = nullptr;
        for (const QByteArray& name : QByteArray(path).split('.')) {
            if (property)
                object = property->Read(object).value<QObject*>();
            property = TPublishedProperties::Of(*object->metaObject()).Find(name);
        }
        EXPECT_NE(property, nullptr) << path;
        return {object, property};
    }

    QString Shown(const char* path) const
    {
        const TTarget target = Target(path);
        // Text is static, so formatting needs no form.
        return TPropertyCodec::Text(*target.Property, target.Property->Read(target.Object));
    }

    void Type(const char* path, const QString& text) const
    {
        const TTarget target = Target(path);
        // The path gives messages their "'Count' of Control1 (TTestControl)" context.
        Codec.SetText(target.Object, *target.Property, text, {Form->Control1, QString::fromLatin1(path)});
    }

    std::unique_ptr<TTestForm> Form = std::make_unique<TTestForm>(nullptr);
    // Members initialize in declaration order, so Form exists before the codec gets it. The codec
    // uses the form to find components and handlers by name.
    TPropertyCodec Codec{Form.get()};
};

TEST_F(PropertyCodec, ShowsEveryKindOfValue)
{
    TTestControl& control = *Form->Control1;
    TTestNode node;
    // Writes the fields directly, bypassing the setters, so only formatting is under test.
    control.FCount = -19;
    control.FFlag = true;
    control.FTextAlign = taRightJustify;
    control.FStyles = fsItalic | fsBold;
    control.FFrameColor = 0x123456;
    control.SetColor(clNavy);
    control.FItems.Clear();
    control.FItems.Add("a");
    // Each item is followed by a newline, so the list "a" and "" shows as "a\n\n".
    control.FItems.Add("");
    control.FSelected = &node;
    const struct {
        const char* Path;
        const char* Shown;
    } cases[] = {
        {"Count", "-19"},
        {"Flag", "True"},
        {"TextAlign", "taRightJustify"},
        {"Styles", "[fsBold, fsItalic]"},
        {"FrameColor", "0x123456"},
        {"Color", "clNavy"},
        {"Font.Color", "clWhite"},
        {"Font.CharSet", "RUSSIAN_CHARSET"},
        {"Text", "Line \"one\"\n\ttwo \\ три"},
        {"Items", "a\n\n"},
        {"Glyph", "(image 24x24)"},
        {"Font", "(TFont)"},
        {"Picture", "(TPicture)"},
        {"Buddy", "Control2"},
        {"OnPing", "Ping"},
        {"Selected", "(TTestNode)"},
        {"Ratio", "0"},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(Shown(expected.Path), QString::fromUtf8(expected.Shown)) << expected.Path;

    control.FSelected = nullptr;
    control.FBuddy = nullptr;
    control.FOnPing = TNotifyEvent();
    control.FGlyph = QImage();
    control.FStyles = {};
    // With the high bit set, the colour still shows as unsigned hex, not as a negative number.
    control.FFrameColor = std::int32_t(0x80000001);
    // An empty reference or handler shows as empty text, a null object or image as "(none)", and
    // an empty set as "[]".
    for (const auto& [path, shown] : {std::pair{"Selected", "(none)"}, {"Buddy", ""}, {"OnPing", ""}, {"Glyph", "(none)"},
             {"Styles", "[]"}, {"FrameColor", "0x80000001"}})
        EXPECT_EQ(Shown(path), QString::fromUtf8(shown)) << path;
}

TEST_F(PropertyCodec, WhatIsTypedIsShownAndReadsBackTheSame)
{
    const struct {
        const char* Path;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {"Count", "12", "12"},
        {"Count", " 0x10 ", "16"},
        {"Count", "-2147483648", "-2147483648"},
        {"Small", "255", "255"},
        {"Flag", "False", "False"},
        {"Flag", "True", "True"},
        {"TextAlign", "taCenter", "taCenter"},
        {"Styles", "[fsItalic, fsBold]", "[fsBold, fsItalic]"},
        {"Styles", "[]", "[]"},
        {"Anchors", "[akTop, akLeft]", "[akTop, akLeft]"},
        {"FrameColor", "clNavy", "clNavy"},
        {"FrameColor", "0x800000", "clNavy"},
        {"FrameColor", "8388608", "clNavy"},
        {"FrameColor", "0x00A0B0", "0x00A0B0"},
        {"FrameColor", "clHighlight", "clHighlight"},
        {"Text", " spaces, \"quotes\", [brackets] ", " spaces, \"quotes\", [brackets] "},
        {"Text", "", ""},
        {"Caption", "Заголовок", "Заголовок"},
        {"Items", "0\r\nдва\n", "0\nдва\n"},
        {"Items", "", ""},
        {"Font.Color", "clRed", "clRed"},
        {"Font.Style", "[fsUnderline]", "[fsUnderline]"},
        {"Font.Name", "Verdana", "Verdana"},
        {"Font.Pitch", "fpFixed", "fpFixed"},
        {"Buddy", "Control2", "Control2"},
        {"Buddy", "", ""},
        {"Images", "ImageList1", "ImageList1"},
        {"Host", "TestForm1", "TestForm1"},
        {"Host", "Panel1", "Panel1"},
        {"OnPing", "FormCreate", "FormCreate"},
        {"OnPing", "", ""},
        {"OnKeyDown", "FormKeyDown", "FormKeyDown"},
    };
    // Each step types a text, checks what is shown, then types the shown text back and expects the
    // same display. For example, "0x800000" shows as "clNavy", and typing "clNavy" shows "clNavy"
    // again. " 0x10 " is trimmed and read as hex, giving 16. CRLF in Items becomes "\n".
    for (const auto& step : cases) {
        SCOPED_TRACE(std::string(step.Path) + " = " + step.Typed);
        ASSERT_NO_THROW(Type(step.Path, QString::fromUtf8(step.Typed)));
        const QString shown = Shown(step.Path);
        EXPECT_EQ(shown, QString::fromUtf8(step.Shown));
        ASSERT_NO_THROW(Type(step.Path, shown));
        EXPECT_EQ(Shown(step.Path), shown);
    }
}

TEST_F(PropertyCodec, ImagesAreTypedAsPathsAndShownBySize)
{
    for (const char* path : {"Glyph", "Picture.Image"}) {
        // An image is typed as a resource path. For Picture.Image, Target first reads the Picture
        // object.
        Type(path, ":/forms_test/glyph.png");
        EXPECT_EQ(Shown(path), "(image 24x24)") << path;
    }
    // Empty text clears the image.
    Type("Glyph", "");
    EXPECT_TRUE(Form->Control1->FGlyph.isNull());
}

TEST_F(PropertyCodec, TypedValuesReachTheirFieldsThroughTheSetters)
{
    // The values are set through the codec and then checked in the fields, so each write must go
    // through the property's setter. Width 77 reaches the widget width.
    Type("FrameColor", "0x800000");
    Type("Styles", "[fsBold, fsItalic]");
    Type("Buddy", "Control1");
    Type("OnPing", "Ping");
    Type("Font.Height", "-12");
    Type("Width", "77");

    TTestControl& control = *Form->Control1;
    EXPECT_EQ(control.FFrameColor, clNavy);
    EXPECT_EQ(control.FStyles, TFontStyles(fsBold | fsItalic));
    EXPECT_EQ(control.FBuddy, &control);
    EXPECT_EQ(control.Font()->Height(), -12);
    EXPECT_EQ(control.width(), 77);
    control.FOnPing(&control);
    EXPECT_EQ(Form->Calls, QStringList({"Ping Control1"}));
}

TEST_F(PropertyCodec, RefusesWithAMessageAndWritesNothing)
{
    const struct {
        const char* Path;
        const char* Typed;
        const char* Message;
    } cases[] = {
        {"Count", "12x", "'Count' of Control1 (TTestControl): malformed number '12x'"},
        {"Count", "", "'Count' of Control1 (TTestControl): missing or malformed value"},
        {"Count", "1 2", "unexpected '2' after the value"},
        {"Count", "\"12\"", "'Count' of Control1 (TTestControl) expects an integer, not a string (\"12\")"},
        {"Count", "2147483648", "2147483648 is out of range for 'Count' of Control1 (TTestControl), which takes -2147483648 to 2147483647"},
        {"Small", "-1", "-1 is out of range for 'Small' of Control1 (TTestControl), which takes 0 to 255"},
        {"Flag", "true", "'true' is no value of 'Flag' of Control1 (TTestControl)"},
        {"TextAlign", "center", "'center' is no value of 'TextAlign'"},
        {"Styles", "fsBold", "expects a set [...], not a name (fsBold)"},
        {"Styles", "[fsBold, fsHuge]", "'fsHuge' is no value of 'Styles'"},
        {"FrameColor", "clPink", "'clPink' is no value of 'FrameColor'"},
        {"FrameColor", "0x100000000", "0x100000000 is out of range for 'FrameColor'"},
        {"Glyph", ":/forms_test/none.png", "cannot read image ':/forms_test/none.png' for 'Glyph'"},
        {"Buddy", "Ghost", "unknown component 'Ghost' for 'Buddy' of Control1 (TTestControl)"},
        {"Buddy", "Panel1", "'Buddy' cannot refer to Panel1 (TPanel): it takes a TTestControl*"},
        {"Buddy", "TestForm1", "'Buddy' cannot refer to TestForm1 (TTestForm)"},
        {"OnPing", "FormDestroy", "unknown handler 'FormDestroy' for 'OnPing' of Control1 (TTestControl): TTestForm has no such published method"},
        // Qt's slots handle no events.
        {"OnPing", "deleteLater", "unknown handler 'deleteLater'"},
        {"OnPing", "TakesInt", "handler 'TakesInt' of TTestForm has the wrong parameters for 'OnPing'"},
        {"Fixed", "1", "property 'Fixed' of Control1 (TTestControl) is read-only"},
        {"Positive", "-1", "cannot set 'Positive' of Control1 (TTestControl): must not be negative"},
        {"Font", "(TFont)", "'Font' of Control1 (TTestControl) is set through its sub-properties, such as Font.CharSet"},
        {"Selected", "(none)", "'Selected' of Control1 (TTestControl) refers to a TTestNode, which is no component: it is shown, not set"},
        {"Ratio", "0.5", "'Ratio' of Control1 (TTestControl) has a type a description cannot set (double)"},
    };
    for (const auto& refusal : cases) {
        // The display before and after a refusal must match, so nothing may be written. If no
        // exception is thrown, "no refusal" contains no expected fragment, and the check fails.
        const QString before = Shown(refusal.Path);
        std::string message = "no refusal";
        try {
            Type(refusal.Path, QString::fromUtf8(refusal.Typed));
        } catch (const EPropertyError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(refusal.Message), std::string::npos) << refusal.Path << " = " << refusal.Typed << ": " << message;
        EXPECT_EQ(Shown(refusal.Path), before) << refusal.Path << " = " << refusal.Typed;
    }
}

TEST_F(PropertyCodec, ComponentsAndHandlersNeedAFormToBeFoundIn)
{
    const TTarget buddy = Target("Buddy");
    const TTarget onPing = Target("OnPing");
    // A codec with no form cannot find components or handlers by name, so those throw. An empty
    // reference still reads as null, and plain integers still parse.
    const TPropertyCodec formless;
    const TPropertyPath path{Form->Control1, "Buddy"};
    EXPECT_THROW(formless.FromText(*buddy.Property, "Control2", path), EPropertyError);
    EXPECT_THROW(formless.FromText(*onPing.Property, "Ping", path), EPropertyError);
    EXPECT_EQ(formless.FromText(*buddy.Property, "", path).value<QObject*>(), nullptr);
    EXPECT_EQ(formless.FromText(*Target("Count").Property, "5", path).toInt(), 5);
}

TEST_F(PropertyCodec, OffersTheChoicesThatFit)
{
    const struct {
        const char* Path;
        QStringList Choices;
    } cases[] = {
        {"Flag", {"False", "True"}},
        {"TextAlign", {"taLeftJustify", "taRightJustify", "taCenter"}},
        {"Styles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}},
        // Components of the class the reference takes, not the panel or the form.
        {"Buddy", {"Control1", "Control2"}},
        {"Images", {"ImageList1"}},
        // The form first when it fits, then its components in the order of its tree.
        {"Host", {"TestForm1", "Control1", "Panel1", "Control2"}},
        // Handlers with the event's parameters.
        {"OnPing", {"FormCreate", "Ping"}},
        {"OnKeyDown", {"FormKeyDown"}},
        {"Count", {}},
        {"Text", {}},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(Codec.Choices(*Target(expected.Path).Property), expected.Choices) << expected.Path;

    // The colour list is long, so only membership is checked, for a named colour and a system
    // colour.
    const QStringList colours = Codec.Choices(*Target("FrameColor").Property);
    EXPECT_TRUE(colours.contains("clNavy"));
    EXPECT_TRUE(colours.contains("clWindowText"));

}

TEST_F(PropertyCodec, OnlyValuesTextCanSetAreSettable)
{
    // Every kind that text can set, including references, handlers and a sub-property.
    for (const char* path : {"Count", "Flag", "TextAlign", "Styles", "FrameColor", "Text", "Items", "Glyph", "Buddy", "OnPing", "Font.Color"})
        EXPECT_TRUE(TPropertyCodec::IsSettable(*Target(path).Property)) << path;
    // Object-valued Font and Picture are set through their sub-properties. Selected is a plain
    // object, Ratio has a type text cannot set, and Fixed is read-only.
    for (const char* path : {"Font", "Picture", "Selected", "Ratio", "Fixed"})
        EXPECT_FALSE(TPropertyCodec::IsSettable(*Target(path).Property)) << path;
}

} // namespace
