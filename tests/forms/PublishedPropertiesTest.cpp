/*
 * Checks what TPublishedProperties::Of builds from a class's meta object: which names it lists and
 * in what order, the kind and translatable flag of each, the defaults stated beside declarations,
 * and reading and writing through an entry. Each test asks Of for a list and then probes it with
 * List or Find. A found entry's Read, Write, Kind, Translatable and Default are checked against
 * instances of the test controls and of the library's panel, label, font and image list.
 */
#include <gtest/gtest.h>

#include "TImageList.h"
#include "TLabel.h"
#include "TPropertyCodec.h"
#include "TPublishedProperties.h"
#include "TTestForm.h"

namespace {

// Keeps List's order, so that comparing two of these lists also compares the order of their names.
QStringList Names(const TPublishedProperties& properties)
{
    QStringList names;
    for (const TPublishedProperty& property : properties.List())
        names << property.Name();
    return names;
}

TEST(PublishedProperties, ListsOwnClassesOnlyBaseFirstInDeclarationOrder)
{
    const QStringList names = Names(TPublishedProperties::Of(TTestControl::staticMetaObject));
    // Properties that QObject and QWidget declare must not be listed, even though every control
    // inherits them.
    for (const char* qtProperty : {"objectName", "geometry", "enabled", "windowTitle"})
        EXPECT_FALSE(names.contains(QLatin1String(qtProperty))) << qtProperty;

    // What every control publishes comes first, then what the class itself
    // declares, the class library's properties it takes up again included;
    // the panel between them adds nothing.
    const QStringList expected{"Left", "Top", "Width", "Height", "Align", "Anchors", "Color", "Font", "Caption",
        "Hint", "ShowHint", "OnKeyDown", "OnUTF8KeyPress", "OnMouseDown", "Count", "Small", "Flag", "TextAlign",
        "Styles", "FrameColor", "Text", "Items", "Picture", "Glyph", "Buddy", "Images", "Host", "OnPing", "Selected",
        "Ratio", "Fixed", "Positive"};
    // Comparing whole lists checks both which names are present and their order, so a new property
    // on TTestControl or its ancestors must be added here in its place.
    EXPECT_EQ(names, expected);
}

TEST(PublishedProperties, ARepublishedNameIsListedOnceAtTheBasePositionAsTheMostDerived)
{
    const TPublishedProperties& properties = TPublishedProperties::Of(TRepublishingControl::staticMetaObject);
    const QStringList names = Names(properties);
    // Redeclaring Caption and Font neither adds a name nor moves one: the list equals the panel's.
    EXPECT_EQ(names, Names(TPublishedProperties::Of(TPanel::staticMetaObject)));

    TRepublishingControl control(nullptr);
    control.SetOwnCaption("own");
    for (const char* name : {"Caption", "Font"}) {
        const TPublishedProperty* found = properties.Find(name);
        ASSERT_NE(found, nullptr) << name;
        // Comparing addresses shows that Find returns the very entry List holds at the base's
        // position, not a second entry for the redeclaration.
        EXPECT_EQ(found, &properties.List()[names.indexOf(QLatin1String(name))]) << name;
        // The entry's QMetaProperty comes from the derived class, so reads go through OwnCaption
        // and OwnFont rather than the panel's storage.
        EXPECT_EQ(found->Meta.enclosingMetaObject(), &TRepublishingControl::staticMetaObject) << name;
    }
    // SetOwnCaption stored "own" only in the derived field, so this value proves which declaration
    // was read.
    EXPECT_EQ(properties.Find("Caption")->Read(&control).toString(), "own");
    EXPECT_EQ(properties.Find("Font")->Read(&control).value<QObject*>(), control.OwnFont());
    // Redeclaring keeps the kind and flags that belong to the name: Font stays Font and Caption
    // stays translatable.
    EXPECT_EQ(properties.Find("Font")->Kind, TPropertyKind::Font);
    EXPECT_TRUE(properties.Find("Caption")->Translatable);
}

// QTestPanel starts with Q like Qt's classes, yet its Depth is listed, because the choice goes by
// meta object.
TEST(PublishedProperties, AClassIsQtsByItsMetaObjectNotByItsName)
{
    const QStringList names = Names(TPublishedProperties::Of(QTestPanel::staticMetaObject));
    EXPECT_TRUE(names.contains("Left"));
    EXPECT_TRUE(names.contains("Depth"));
    EXPECT_FALSE(names.contains("objectName"));
}

// Each property is paired with the kind it must get. Small, a quint8, is still Integer; Ratio, a
// double, is Unsupported; Selected points to a plain struct and is Object; Buddy and Images point
// to components and are Component.
TEST(PublishedProperties, GivesEachPropertyItsKind)
{
    const TPublishedProperties& properties = TPublishedProperties::Of(TTestControl::staticMetaObject);
    const struct {
        const char* Name;
        TPropertyKind Kind;
    } cases[] = {
        {"Count", TPropertyKind::Integer},
        {"Small", TPropertyKind::Integer},
        {"Flag", TPropertyKind::Boolean},
        {"TextAlign", TPropertyKind::Enumeration},
        {"Align", TPropertyKind::Enumeration},
        {"Styles", TPropertyKind::Set},
        {"Anchors", TPropertyKind::Set},
        {"FrameColor", TPropertyKind::Colour},
        {"Color", TPropertyKind::Colour},
        {"Text", TPropertyKind::String},
        {"Items", TPropertyKind::StringList},
        {"Font", TPropertyKind::Font},
        {"Picture", TPropertyKind::Picture},
        {"Glyph", TPropertyKind::Image},
        {"Buddy", TPropertyKind::Component},
        {"Images", TPropertyKind::Component},
        {"OnPing", TPropertyKind::Event},
        {"OnKeyDown", TPropertyKind::Event},
        {"OnUTF8KeyPress", TPropertyKind::Event},
        {"OnMouseDown", TPropertyKind::Event},
        {"Selected", TPropertyKind::Object},
        {"Ratio", TPropertyKind::Unsupported},
    };
    for (const auto& expected : cases) {
        const TPublishedProperty* property = properties.Find(expected.Name);
        ASSERT_NE(property, nullptr) << expected.Name;
        // On failure the message names the kind that was actually found.
        EXPECT_EQ(property->Kind, expected.Kind) << expected.Name << " is " << PropertyKindName(property->Kind);
    }
    // Find gives null both for a name of Qt's own and for a name no class declares.
    EXPECT_EQ(properties.Find("objectName"), nullptr);
    EXPECT_EQ(properties.Find("NoSuchProperty"), nullptr);
}

// Every listed property is checked, so any name other than Caption or Hint that comes out
// translatable fails.
TEST(PublishedProperties, OnlyCaptionsAndHintsAreTranslatable)
{
    const TPublishedProperties& properties = TPublishedProperties::Of(TTestControl::staticMetaObject);
    for (const TPublishedProperty& property : properties.List())
        EXPECT_EQ(property.Translatable, property.Name() == "Caption" || property.Name() == "Hint") << property.Name().toStdString();
}

// TTestForm declares Control1 and ImageList1 with DESIGNABLE false; they must be absent while the
// form's OnCreate event and Caption are listed.
TEST(PublishedProperties, FormFieldsAreNotPublishedButItsEventsAre)
{
    const QStringList names = Names(TPublishedProperties::Of(TTestForm::staticMetaObject));
    EXPECT_FALSE(names.contains("Control1"));
    EXPECT_FALSE(names.contains("ImageList1"));
    EXPECT_TRUE(names.contains("OnCreate"));
    EXPECT_TRUE(names.contains("Caption"));
}

TEST(PublishedProperties, WritesThroughTheSetter)
{
    TTestControl control(nullptr);
    const TPublishedProperties& properties = TPublishedProperties::Of(TTestControl::staticMetaObject);

    // Write returns true when the value was taken; Width must then show up in the widget's own
    // width, 33.
    ASSERT_TRUE(properties.Find("Width")->Write(&control, 33));
    EXPECT_EQ(control.width(), 33);
    ASSERT_TRUE(properties.Find("Caption")->Write(&control, QStringLiteral("text")));
    EXPECT_EQ(control.Caption(), "text");
    // Count was never written, so reading it gives the member's initial 0.
    EXPECT_EQ(properties.Find("Count")->Read(&control).toInt(), 0);
}

// A stated default is what the grids compare values with, so it must be
// what a new instance holds, spelled as the codec spells it.
TEST(PublishedProperties, EveryStatedDefaultIsTheValueOfANewInstance)
{
    TPanel panel(nullptr);
    TLabel label(nullptr);
    TFont font;
    TImageList images;
    for (QObject* object : std::initializer_list<QObject*>{&panel, &label, &font, &images}) {
        int stated = 0;
        // Only properties with a stated default are checked; each current value is encoded by the
        // codec and must match the stated text exactly.
        for (const TPublishedProperty& property : TPublishedProperties::Of(*object->metaObject()).List()) {
            if (!property.Default)
                continue;
            ++stated;
            EXPECT_EQ(TPropertyCodec::Text(property, property.Read(object)), *property.Default)
                << object->metaObject()->className() << "." << property.Name().toStdString();
        }
        // Each of the four classes must state at least one default, or the loop above would pass
        // without checking anything.
        EXPECT_GT(stated, 0) << object->metaObject()->className();
    }
}

TEST(PublishedProperties, DefaultsBelongToTheDeclarationTheyStandBeside)
{
    const TPublishedProperties& inherited = TPublishedProperties::Of(TTestControl::staticMetaObject);
    // Anchors takes its default from TTestControl's "Default Anchors" class info, written as the
    // set text "[akTop, akLeft]".
    EXPECT_EQ(inherited.Find("Anchors")->Default, "[akTop, akLeft]");
    // An empty default is still a stated one, unlike a missing default, which tests false.
    EXPECT_EQ(inherited.Find("Caption")->Default, "");
    // The control's own properties and Qt's geometry state none.
    EXPECT_FALSE(inherited.Find("Count")->Default);
    // Left, from Qt's geometry, has no "Default Left" class info beside it.
    EXPECT_FALSE(inherited.Find("Left")->Default);
    // Declaring Caption again drops the default its ancestor stated.
    EXPECT_FALSE(TPublishedProperties::Of(TRepublishingControl::staticMetaObject).Find("Caption")->Default);

}

} // namespace
