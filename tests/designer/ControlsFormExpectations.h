#pragma once

#include <QObject>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPicture.h"
#include "TStringListMeta.h"

// What ControlsForm.ui sets: each control's class and the values away from
// its defaults.
struct TFormExpectation {
    const char* Object;
    const char* ClassName;
    const char* Property;
    QVariant Value;
};

inline QVariant Colour(std::int32_t bgr)
{
    return QVariant::fromValue(TGraphicsColor(bgr));
}

inline QVariant Items(std::initializer_list<const char*> items)
{
    TStringList list;
    for (const char* item : items)
        list.Add(item);
    return QVariant::fromValue(list);
}

inline QList<TFormExpectation> ControlsFormExpectations()
{
    return {
        {"button", "TVButton", "Caption", QStringLiteral("Press me")},
        {"button", "TVButton", "TextOfs", 7},
        {"button", "TVButton", "TextAlign", 0},
        {"edit", "TVEdit", "Text", QStringLiteral("typed")},
        {"edit", "TVEdit", "EditorMode", true},
        {"edit", "TVEdit", "OfsX", 9},
        {"memo", "TVMemoText", "FontSize", 24},
        {"memo", "TVMemoText", "MouseWheelStep", 5},
        {"memo", "TVMemoText", "ShowCursor", false},
        {"strip", "TVMemoScrollBar", "ScrollType", 0},
        {"strip", "TVMemoScrollBar", "Hint", QStringLiteral("Drag to scroll")},
        {"list", "TVListBox", "TextOfs", 11},
        {"list", "TVListBox", "ScrollWidth", 30},
        {"combo", "TVComboBox", "ListLinesCount", 5},
        {"combo", "TVComboBox", "ListAlign", 1},
        {"tree", "TVTree", "LevelOffset", 33},
        {"tree", "TVTree", "AutoRefresh", true},
        // <color> gives red, green and blue; the colours keep them as 0xBBGGRR.
        {"button", "TVButton", "MouseEnterColor", Colour(0x563412)},
        {"edit", "TVEdit", "ColorCursor", Colour(0x0080FF)},
        {"memo", "TVMemoText", "SelBColor", Colour(0x800000)},
        {"strip", "TVMemoScrollBar", "ScrollColor", Colour(0x140AC8)},
        {"list", "TVListBox", "BorderColor", Colour(0x030201)},
        {"combo", "TVComboBox", "ListColor", Colour(0xFFFAF0)},
        {"tree", "TVTree", "CursorColor", Colour(0x1EC80A)},
        {"list", "TVListBox", "Items", Items({"one", "два", "", "four"})},
        {"combo", "TVComboBox", "Items", Items({"red", "green"})},
    };
}

// A control's font after the form: what its <font> states, and the rest as
// the control had it (the button's text stays white, the edit's bold).
struct TFontExpectation {
    const char* Object;
    QString Name;
    int Size;
    TFontStyles Style;
    TGraphicsColor Color;
};

inline QList<TFontExpectation> ControlsFormFonts()
{
    return {
        {"button", QStringLiteral("DejaVu Sans"), 18, fsBold, clWhite},
        {"edit", QStringLiteral("Courier New"), 14, TFontStyles(fsBold) | fsItalic, clWindowText},
    };
}

// Checks every control of the form: its class, that it is shown on the form,
// and the values the form gave it (enumerations compared as numbers), fonts
// and the button's picture among them.
inline void ExpectControlsFormBuilt(const QWidget& form)
{
    for (const TFormExpectation& expected : ControlsFormExpectations()) {
        SCOPED_TRACE(std::string(expected.Object) + "." + expected.Property);
        auto* control = form.findChild<QWidget*>(QString::fromLatin1(expected.Object));
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), expected.ClassName);
        EXPECT_TRUE(form.isAncestorOf(control));
        QVariant value = control->property(expected.Property);
        if (value.metaType().flags().testFlag(QMetaType::IsEnumeration))
            value = value.toInt();
        EXPECT_EQ(value, expected.Value);
    }
    for (const TFontExpectation& expected : ControlsFormFonts()) {
        SCOPED_TRACE(std::string(expected.Object) + ".Font");
        auto* control = form.findChild<QWidget*>(QString::fromLatin1(expected.Object));
        ASSERT_NE(control, nullptr);
        const auto* font = control->property("Font").value<TFont*>();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Name(), expected.Name);
        EXPECT_EQ(font->Size(), expected.Size);
        EXPECT_EQ(font->Style(), expected.Style);
        EXPECT_EQ(font->Color(), expected.Color);
    }
    // The picture, a 4 by 2 pixmap from the form's resources: red red blue
    // blue over blue blue red red.
    auto* button = form.findChild<QWidget*>(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    auto* picture = button->property("Picture").value<TPicture*>();
    ASSERT_NE(picture, nullptr);
    const QImage image = picture->Image();
    ASSERT_EQ(image.size(), QSize(4, 2));
    for (const auto& [x, y, colour] : {std::tuple{0, 0, Qt::red}, {3, 0, Qt::blue}, {0, 1, Qt::blue}, {3, 1, Qt::red}})
        EXPECT_EQ(image.pixelColor(x, y), QColor(colour)) << x << "," << y;
}
