#pragma once

#include <QMetaType>

#include "TStringList.h"

// Lets components publish string lists (Items, Lines) as properties.
Q_DECLARE_METATYPE(TStringList)

// Registers, once, the conversions between string lists and QStringList, as
// Qt's form tools (QUiLoader, uic's code, Designer) hold them.
bool RegisterStringListConversions();

// Every library that publishes a string list includes this header: the
// reference makes it load the conversions with it, even when linked only as
// far as needed and nothing else of this library is used.
inline const bool StringListConversionsRegistered = RegisterStringListConversions();
