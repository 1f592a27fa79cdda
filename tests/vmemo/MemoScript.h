#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <QWidget>

#include "MemoProbe.h"
#include "MemoReference.h"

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
// wheel turns, repaints at new sizes and switches to other contexts, one of
// which does not exist.
//
// Every text edit runs on a second store through TReferenceEditor as well.
// After each step the script checks that nothing escaped as an exception
// (the store raises one for every read out of range), that every line's
// StrLen is its character count and TextWidth the longest, that both stores
// hold the same lines with the same tokens, that the cursor and selection
// of every text edit are the reference's, and that the selection is in
// text order whenever the steps keep it so: the key rules keep it while the
// cursor stands on one of its ends, which a press without Shift, Enter and
// Ctrl+A leave it off.
class TMemoScript {
public:
    // The memo shows its text in the plug-in `plugin`.
    TMemoScript(QWidget& window, const std::string& plugin);
    ~TMemoScript();

    // Runs up to `maxSteps` steps, fewer when the bytes run out; gives a
    // description of the first check that failed, or nothing.
    std::string Run(TByteSource& bytes, int maxSteps);

private:
    // Runs one step; gives whether it was a text edit that the reference
    // followed.
    bool Step(TByteSource& bytes, std::string& description);
    bool Key(std::uint16_t key, TShiftState shift, std::string& description);
    void Character(const std::string& character);
    void Mouse(TByteSource& bytes, std::string& description);
    std::string Check(bool textEdit);

    TMemoProbe* FMemo;
    TVText FReference;
    TReferenceEditor FReferenceEditor{FReference};
    std::string FClipboardBefore;
    // What a copy in the current step must have put on the clipboard.
    std::optional<std::string> FExpectedClipboard;
    bool FMayBeReversed = false;
};
