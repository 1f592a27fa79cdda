#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "TPublishedProperties.h"

// One row of a property grid: a published property of an object (the bound
// component, or a font or picture it holds, whose rows belong to the font's
// or picture's row), or one member of a set, whose row belongs to the set's.
struct TPropertyRow {
    QPointer<QObject> Object;
    const TPublishedProperty* Property = nullptr;
    // A member row's bit in its set; 0 for a property row.
    int Member = 0;
    // Whether a member is in the set's stated default.
    std::optional<bool> MemberDefault;
    QString Name;
    // How messages name the property, from the component: "Font.Style".
    QString Path;
    TPropertyRow* Parent = nullptr;
    int Position = 0;
    std::vector<std::unique_ptr<TPropertyRow>> Children;

    // As last read: the value (a member's as a bool), its text as the codec
    // spells it, and whether it is the stated default. A string list can be
    // long: it is compared as a list, and its text is made only when asked
    // for (TPropertyGridModel::Text).
    QVariant Value;
    QString Text;
    bool IsDefault = false;

    bool IsMember() const { return Member != 0; }
    // What the row is edited as: a member is a Boolean.
    TPropertyKind Kind() const { return IsMember() ? TPropertyKind::Boolean : Property->Kind; }
};
