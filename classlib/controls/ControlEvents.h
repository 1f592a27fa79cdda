#pragma once

#include <cstdint>

#include "ClassLibTypes.h"
#include "TEvents.h"

// The events that every windowed control publishes.
using TMouseEvent = TMethodEvent<TObject*, ClassLib::TMouseButton, ClassLib::TShiftState, int, int>;
Q_DECLARE_METATYPE(TMouseEvent)
using TMouseMoveEvent = TMethodEvent<TObject*, ClassLib::TShiftState, int, int>;
Q_DECLARE_METATYPE(TMouseMoveEvent)
// Key: the virtual-key code; a handler consumes the key by setting it to 0.
using TKeyEvent = TMethodEvent<TObject*, std::uint16_t&, ClassLib::TShiftState>;
Q_DECLARE_METATYPE(TKeyEvent)
// UTF8Key: the character typed, as UTF-8.
using TUTF8KeyPressEvent = TMethodEvent<TObject*, TUTF8Char&>;
Q_DECLARE_METATYPE(TUTF8KeyPressEvent)

// Messages a control sees in WndProc.
enum TLMessageId : std::uint32_t { LM_SETFOCUS = 0x0007, LM_KILLFOCUS = 0x0008 };

struct TLMessage {
    std::uint32_t Msg = 0;
    std::intptr_t Result = 0;
};
