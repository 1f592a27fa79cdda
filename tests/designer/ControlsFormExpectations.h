#pragma once

#include <QObject>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

// What ControlsForm.ui sets: each control's class and the values away from
// its defaults.
struct TFormExpectation {
    const char* Object;
    const char* ClassName;
    const char* Property;
    QVariant Value;
};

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
    };
}

// Checks every control of the form: its class, that it is shown on the form,
// and the values the form gave it (enumerations compared as numbers).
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
}
