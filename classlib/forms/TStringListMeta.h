#pragma once

#include <QMetaType>

#include "TStringList.h"

// Lets components publish string lists (Items, Lines) as properties.
Q_DECLARE_METATYPE(TStringList)
