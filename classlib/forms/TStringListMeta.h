#pragma once

#include <QMetaType>

#include "TStringList.h"

// Lets components publish string lists (Items, Lines) as properties, which
// convert with QStringList, as Qt's form tools hold them.
Q_DECLARE_METATYPE(TStringList)
