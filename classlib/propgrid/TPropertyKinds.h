/*
 * Gives each TPropertyKind its own bit, so a grid's filter can hold any mix of kinds.
 * AllPropertyKinds sets every bit from 0 up to pkUnsupported's, which covers the other members
 * only while their bits lie below it. Admits tests the one bit for a kind.
 */
#pragma once

#include <QFlags>
#include <QObject>

#include "TPublishedProperties.h"

namespace PropGridTypes {
Q_NAMESPACE

// The kinds of property a grid lists: one member per TPropertyKind.
enum TPropertyKindMember {
    pkInteger = 1 << int(TPropertyKind::Integer),
    pkBoolean = 1 << int(TPropertyKind::Boolean),
    pkEnumeration = 1 << int(TPropertyKind::Enumeration),
    pkSet = 1 << int(TPropertyKind::Set),
    pkColour = 1 << int(TPropertyKind::Colour),
    pkString = 1 << int(TPropertyKind::String),
    pkFont = 1 << int(TPropertyKind::Font),
    pkStringList = 1 << int(TPropertyKind::StringList),
    pkPicture = 1 << int(TPropertyKind::Picture),
    pkImage = 1 << int(TPropertyKind::Image),
    pkComponent = 1 << int(TPropertyKind::Component),
    pkEvent = 1 << int(TPropertyKind::Event),
    pkObject = 1 << int(TPropertyKind::Object),
    // Keep this the highest bit: AllPropertyKinds is (pkUnsupported << 1) - 1, every lower bit
    // set.
    pkUnsupported = 1 << int(TPropertyKind::Unsupported),
};
Q_DECLARE_FLAGS(TPropertyKinds, TPropertyKindMember)
Q_FLAG_NS(TPropertyKinds)

constexpr TPropertyKinds AllPropertyKinds = TPropertyKinds::fromInt((pkUnsupported << 1) - 1);

// Shifts the same way as the enum, so Set passes only a filter that holds pkSet.
constexpr bool Admits(TPropertyKinds filter, TPropertyKind kind)
{
    return filter.testFlag(TPropertyKindMember(1 << int(kind)));
}

} // namespace PropGridTypes

Q_DECLARE_OPERATORS_FOR_FLAGS(PropGridTypes::TPropertyKinds)

using namespace PropGridTypes;
