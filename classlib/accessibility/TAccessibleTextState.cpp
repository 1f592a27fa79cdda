/*
 * Turns two snapshots of a control's text, cursor and selection into accessibility events. It
 * sends one insert, remove or update for the text between the common prefix and suffix, then a
 * cursor event if the cursor moved, and a selection event if a selection changed.
 */
#include "TAccessibleTextState.h"

#include <QAccessible>
#include <algorithm>
#include <string_view>

#include "AccessibleString.h"
#include "UTF8.h"

namespace {

bool ContinuationAt(std::string_view text, std::size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

void SendTextChange(QObject* control, const TAccessibleTextState& before, const TAccessibleTextState& after)
{
    const std::string_view old = before.Text;
    const std::string_view now = after.Text;
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(old.size(), now.size());
    while (prefix < shorter && old[prefix] == now[prefix])
        ++prefix;
    // Both sides cut on a character's first byte.
    while (prefix > 0 && (ContinuationAt(old, prefix) || ContinuationAt(now, prefix)))
        --prefix;
    // The suffix takes only what the prefix leaves of the shorter text, so the two never overlap:
    // "cat" to "cart" gives prefix 2, suffix 1 and an insert of "r".
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    // Suffix bytes match in both texts, so testing the old one is enough to find a cut inside a
    // character.
    while (suffix > 0 && ContinuationAt(old, old.size() - suffix))
        --suffix;
    if (prefix == old.size() && prefix == now.size())
        return;
    const int position = before.TextStart + UTF8Length(old.substr(0, prefix));
    const QString removed = AccessibleString(old.substr(prefix, old.size() - suffix - prefix));
    const QString inserted = AccessibleString(now.substr(prefix, now.size() - suffix - prefix));
    // "é" and "è" share their first byte; the prefix is cut back to 0, so one update replaces one
    // character with the other.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(control, position, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(control, position, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(control, position, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void SendTextChanges(QObject* control, const TAccessibleTextState& before, const TAccessibleTextState& after)
{
    SendTextChange(control, before, after);
    if (after.Cursor != before.Cursor) {
        QAccessibleTextCursorEvent event(control, after.Cursor);
        QAccessible::updateAccessibility(&event);
    }
    // A selection that stays empty sends no selection event, even when its bounds move with the
    // cursor.
    const bool selected = before.SelectionStart < before.SelectionEnd || after.SelectionStart < after.SelectionEnd;
    if (selected && (after.SelectionStart != before.SelectionStart || after.SelectionEnd != before.SelectionEnd)) {
        QAccessibleTextSelectionEvent event(control, after.SelectionStart, after.SelectionEnd);
        event.setCursorPosition(after.Cursor);
        QAccessible::updateAccessibility(&event);
    }
}
