#pragma once

#include <cstdint>

// Where the navigation keys move the selection of a list shown in rows of
// equal height. Kept apart from the control so the rules read as a table.
namespace ListNavigation {

// The selected index after `key` (a virtual-key code) in a list of `count`
// items of which `page` rows fit; keys that do not navigate leave `index`.
// Page Up falls back to 0 and Page Down to the last item, also on an empty
// list (0 and -1).
int IndexAfterKey(std::uint16_t key, int index, int count, int page);

// Whether the list consumes `key`: Home, End and the arrows are its own,
// while Enter, Escape and the page keys go on to the default handling.
bool ConsumesKey(std::uint16_t key);

} // namespace ListNavigation
