#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <QWidget>

#include "MemoModel.h"
#include "MemoProbe.h"

// Bytes that choose the steps of a script; zeros once they run out.
class TByteSource {
public:
    explicit TByteSource(std::span<const std::uint8_t> bytes) noexcept : FBytes(bytes) {}

    bool Empty() const noexcept { return FAt >= FBytes.size(); }
    std::uint8_t Byte() noexcept { return Empty() ? 0 : FBytes[FAt++]; }
    // A number from 0 to n - 1.
    int Below(int n) noexcept { return Byte() % n; }

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FAt = 0;
};

// A memo driven through the handlers the class library calls by a script of
// steps that bytes choose: keys with Shift and Ctrl, typed characters (ASCII,
// Cyrillic, control characters), pastes of any bytes with every kind of line
// break, mouse presses, drags and releases inside and outside the memo,
// wheel turns with steps of either sign, repaints at new sizes and switches
// to other contexts, one of which does not exist.
//
// Every step runs on a TMemoModel as well, which has lines, cursor,
// selection, insert mode and clipboard of its own. After each step the script
// checks that nothing escaped as an exception (the store raises one for
// every read out of range); that the cursor and the selection lie where they
// may: cursor and view from line and column 1, the selection from line 1 and
// in text order; that a copy of the selection is what a paint shows selected;
// that every line's StrLen is its character count and TextWidth the longest;
// and that the memo and the model hold the same lines with the same tokens,
// the same cursor record, insert mode and clipboard, and that a key was
// consumed and passed on as the model's.
class TMemoScript {
public:
    // The memo shows its text in the plug-in `plugin`.
    TMemoScript(QWidget& window, const std::string& plugin);
    ~TMemoScript();

    // Runs up to `maxSteps` steps, fewer when the bytes run out; gives a
    // description of the first check that failed, or nothing.
    std::string Run(TByteSource& bytes, int maxSteps);

private:
    void Step(TByteSource& bytes, std::string& description);
    // A key, and the character of a key the memo leaves unconsumed.
    void Key(std::uint16_t key, TShiftState shift, std::string& description);
    void Character(const std::string& character);
    void Mouse(TByteSource& bytes, std::string& description);
    void Paint(int width, int height);
    std::string Check();
    std::string CheckSelection();

    TMemoProbe* FMemo;
    TVText FReference;
    TMemoModel FModel{FReference};
    // OnKeyDown events since the last key.
    int FKeyEvents = 0;
    // What a key did differently from the model's.
    std::string FKeyProblem;
};
