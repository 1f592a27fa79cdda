#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "TVEditText.h"
#include "UTF8.h"

// The stored text with the cursor's cell in [ ] and the selection in { }:
// "a{b[c]}d" is "abcd" with the cursor on "c" and "b" to "c" selected. A
// cursor outside the text shows as its position in brackets after it, a
// selection end outside it as an unmatched brace.
inline std::string Render(const TVEditText& edit)
{
    std::string shown;
    const std::int32_t length = UTF8Length(edit.FText);
    for (std::int32_t index = 1; index <= length; ++index) {
        if (edit.FSelection && index == edit.SelStart)
            shown += '{';
        if (index == edit.CursorX)
            shown += '[';
        shown += UTF8Copy(edit.FText, index, 1);
        if (index == edit.CursorX)
            shown += ']';
        if (edit.FSelection && index == edit.SelEnd)
            shown += '}';
    }
    // An empty text has no cell for the cursor, which then stays at 1.
    if (edit.CursorX < 1 || edit.CursorX > std::max(length, 1))
        shown += "[" + std::to_string(edit.CursorX) + "]";
    return shown;
}

// Presses and releases keys on `target` as the keyboard would: "<Name>" is a
// key, with "C-" for Ctrl and "S-" for Shift in front of the name ("<C-S-Ins>");
// "<C-A>" is Ctrl with a letter; any other character types itself.
inline void SendKeys(QWidget& target, std::string_view sequence)
{
    struct Named {
        std::string_view Name;
        int Key;
        const char* Text;
    };
    static const Named kNamed[] = {
        {"BS", Qt::Key_Backspace, "\b"}, {"Del", Qt::Key_Delete, "\x7f"}, {"Ins", Qt::Key_Insert, ""},
        {"Home", Qt::Key_Home, ""}, {"End", Qt::Key_End, ""}, {"Left", Qt::Key_Left, ""},
        {"Right", Qt::Key_Right, ""}, {"Up", Qt::Key_Up, ""}, {"Down", Qt::Key_Down, ""},
        {"PgUp", Qt::Key_PageUp, ""}, {"PgDn", Qt::Key_PageDown, ""}, {"Enter", Qt::Key_Return, "\r"},
        {"Esc", Qt::Key_Escape, "\x1b"}, {"Tab", Qt::Key_Tab, "\t"}, {"F1", Qt::Key_F1, ""},
    };
    const auto send = [&target](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&target, &release);
    };

    for (std::size_t at = 0; at < sequence.size();) {
        if (sequence[at] != '<') {
            const std::size_t length = UTF8CharacterLength(sequence.substr(at));
            const std::string_view character = sequence.substr(at, length);
            at += length;
            const unsigned char first = static_cast<unsigned char>(character[0]);
            const int key = first < 0x80 ? std::toupper(first) : int(Qt::Key_unknown);
            const Qt::KeyboardModifiers modifiers = std::isupper(first) ? Qt::ShiftModifier : Qt::NoModifier;
            send(key, modifiers, QString::fromUtf8(character.data(), qsizetype(character.size())));
            continue;
        }
        const std::size_t close = sequence.find('>', at);
        std::string_view name = sequence.substr(at + 1, close - at - 1);
        at = close + 1;
        Qt::KeyboardModifiers modifiers;
        for (;;) {
            if (name.starts_with("C-"))
                modifiers |= Qt::ControlModifier;
            else if (name.starts_with("S-"))
                modifiers |= Qt::ShiftModifier;
            else
                break;
            name.remove_prefix(2);
        }
        if (name.size() == 1 && std::isupper(static_cast<unsigned char>(name[0]))) {
            // Ctrl with a letter types the letter's control character.
            send(Qt::Key_A + (name[0] - 'A'), modifiers, QString(QChar(name[0] - 'A' + 1)));
            continue;
        }
        const Named* named = std::find_if(std::begin(kNamed), std::end(kNamed), [&](const Named& n) { return n.Name == name; });
        if (named == std::end(kNamed))
            throw std::invalid_argument("unknown key <" + std::string(name) + ">");
        send(named->Key, modifiers, QString::fromLatin1(named->Text));
    }
}
