/*
 * Maps the list's navigation keys onto a new selected index by a plain switch over the key code,
 * with no state; the list control's key handler calls both functions.
 */
#include "ListNavigation.h"

#include "VirtualKeys.h"

namespace ListNavigation {

int IndexAfterKey(std::uint16_t key, int index, int count, int page)
{
    switch (key) {
    case VK_PRIOR:
        // Page Up from index 3 with a page of 5 gives 0, not -2.
        return index > page && count > 0 ? index - page : 0;
    case VK_NEXT:
        // With index 8, page 5 and count 10, the target 13 lies past the end, so the result is 9.
        return index + page < count && count > 0 ? index + page : count - 1;
    case VK_END:
        return count - 1;
    case VK_HOME:
        return count > 0 ? 0 : -1;
    case VK_LEFT:
    case VK_UP:
        return index > 0 ? index - 1 : index;
    case VK_RIGHT:
    case VK_DOWN:
        return index < count - 1 ? index + 1 : index;
    default:
        return index;
    }
}

bool ConsumesKey(std::uint16_t key)
{
    switch (key) {
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

} // namespace ListNavigation
