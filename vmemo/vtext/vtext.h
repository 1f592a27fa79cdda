#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TList.h"
#include "VLineLengths.h"
#include "VTextChanges.h"
#include "vline.h"

// The cursor, scroll position and selection of a memo; one per store, shared
// by all its contexts. Columns and lines are 1-based. The store never moves
// or checks it.
struct TVCursor {
    std::int32_t X = 1;
    std::int32_t Y = 1;
    std::int32_t OldX = 0;  // where the last mouse press put the cursor
    std::int32_t OldY = 0;
    std::int32_t WX = 1;    // first visible column
    std::int32_t WY = 1;    // first visible line
    std::int32_t SelXStart = 5;
    std::int32_t SelXEnd = 12;  // inclusive
    std::int32_t SelYStart = 3;
    std::int32_t SelYEnd = 5;
    bool SelPres = false;   // only then is the range above shown or acted on

    bool operator==(const TVCursor&) const = default;
};

// The line store behind a memo: numbered, independent line sets (contexts),
// each a list of TVLine, every line split into tokens by the process's parser
// plug-in when it is stored.
//
// Context and line numbers are 0-based. Every operation that names a context
// creates the missing contexts up to it first, reads included; a negative
// context number raises EListError. Line numbers outside the list raise
// EListError where a list would ("List index (n) out of bounds"), and the
// store is then left unchanged.
//
// The parser plug-in is process-wide: the latest LoadParserDLL through any
// store applies to every store, and destroying any store unloads it. Lines
// keep their tokens until they are replaced, and a plug-in stays loaded until
// the last token it made has been destroyed.
class TVText {
public:
    // Loads the default plug-in "txt.dll".
    TVText();
    TVText(const TVText&) = delete;
    TVText& operator=(const TVText&) = delete;
    ~TVText();

    const std::string& CharSet() const noexcept { return FCharSet; }
    // Stores a differing value in Unicode upper case.
    void SetCharSet(std::string_view AValue);

    // Appends an empty context; gives the number of contexts afterwards.
    std::int32_t AddContext();
    std::int32_t ContextCount() const noexcept { return std::int32_t(LineContext.size()); }

    std::int32_t Count(std::int32_t ContextNum);
    // The longest line of the context, in characters; kept up to date as lines
    // change, so it costs no scan.
    std::int32_t TextWidth(std::int32_t ContextNum);
    // The context's list of TVLine objects itself, to read: lines change only
    // through the store, which keeps their lengths counted.
    const TList& Lines(std::int32_t ContextNum);
    // The line's tokens as TVToken objects; nullptr when LineNum is not below
    // Count. Lines keep their tokens packed, so for most lines the list is
    // made on this call; it stays valid until the line changes or until
    // LineToken has made lists for kMadeTokenLists other lines. To read a
    // line's tokens without objects, use TVLine::VisitTokens.
    TList* LineToken(std::int32_t ContextNum, std::int32_t LineNum);
    static constexpr std::size_t kMadeTokenLists = 1024;
    std::string LineStr(std::int32_t ContextNum, std::int32_t LineNum);
    std::int32_t LineLen(std::int32_t ContextNum, std::int32_t LineNum);

    // Parses a new line, then appends it; gives its index.
    std::int32_t Add(std::int32_t ContextNum, std::string_view Str);
    // Replaces and re-parses a line; a LineNum at or past Count does nothing.
    void SetLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str);
    // Parses a new line, then inserts it before LineNum (Count appends).
    void InsLine(std::int32_t ContextNum, std::int32_t LineNum, std::string_view Str);
    // A LineNum at or past Count does nothing.
    void DeleteLine(std::int32_t ContextNum, std::int32_t LineNum);

    // The same lines as InsLine of each text in turn at LineNum, LineNum + 1
    // and so on, each parsed once, but the lines after them move only once:
    // a large paste costs no more per line than one at the end. A LineNum
    // outside 0 to Count raises EListError before any line is made. With a
    // plug-in that offers ParseLineSpans, many lines are tokenised on every
    // core; the tokens are the same as one line after another.
    //
    // Loading a text is InsLines at Count.
    void InsLines(std::int32_t ContextNum, std::int32_t LineNum, std::span<const std::string_view> Strs);
    // The same as DeleteLine(LineNum) repeated LineCount times, with one move
    // of the lines after them.
    void DeleteLines(std::int32_t ContextNum, std::int32_t LineNum, std::int32_t LineCount);

    // The context's lines changed since the last call (see TVLinesChanged),
    // for the one reader that keeps figures about them, the memo's
    // accessible text.
    TVLinesChanged TakeChanges(std::int32_t ContextNum);
    // From now until TakeReplaced, the context keeps the text its changed
    // lines had, for a screen reader to be told what a handler removed.
    void KeepReplaced(std::int32_t ContextNum);
    bool KeepsReplaced(std::int32_t ContextNum);
    TVReplacedLines::TTaken TakeReplaced(std::int32_t ContextNum);

    // Makes `DllName` the process's parser plug-in; an empty or unloadable
    // name leaves the process without one.
    void LoadParserDLL(std::string_view DllName);
    // The current plug-in's library handle, nullptr while there is none.
    static void* ParserHandle() noexcept;

    TVCursor VCursor;
    // -1 until a load through this store calls the plug-in's ParserStatus,
    // and after a load through it that found no library; a library without
    // ParserStatus leaves it as it was.
    std::int32_t ParserStatusInt = -1;

private:
    struct TVContext {
        TList Lines;
        TVLineLengths Lengths;
        TVTextChanges Changes;
    };

    TVContext& Context(std::int32_t ContextNum);
    static TVLine& LineAt(const TList& lines, std::int32_t LineNum);
    // Lets go of the line: forgets its made token list, then frees it.
    void DropLine(TVLine* line) noexcept;
    void ForgetMadeTokens(TVLine* line) noexcept;
    // The lines of Strs, parsed, into `places`; `lengths` gets how many have
    // each length. On failure nothing made is kept.
    static void MakeLines(std::span<const std::string_view> Strs, std::span<void*> places,
                          std::map<std::int32_t, std::int32_t>& lengths);

    std::string FCharSet;
    std::deque<TVContext> LineContext;  // a deque, because TList cannot move
    std::deque<TVLine*> FMadeTokens;  // lines holding a list made by LineToken, oldest first
};
