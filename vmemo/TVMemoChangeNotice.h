#pragma once

#include <QPointer>
#include <cstdint>
#include <optional>
#include <utility>

#include "TAccessibleTextState.h"

class TVMemoAccessible;
class TVMemoText;

// Made at the start of a memo handler that may change its text, cursor or
// selection, and ended with it: while assistive technology listens, sends
// the events for what the handler changed (text inserted, removed or
// replaced, caret moved, selection changed). While none listens it costs a
// flag test.
//
// The memo edits only lines around its cursor and its selection: the lines
// from the one above the first of them to the one below the last (joining
// lines reaches that far), and the lines it adds there. Those lines are
// compared before and after; the rest of the text only moves. A move of the
// view's origin is announced through the memo's ViewScrolled.
class TVMemoChangeNotice {
public:
    explicit TVMemoChangeNotice(TVMemoText& memo);
    TVMemoChangeNotice(const TVMemoChangeNotice&) = delete;
    TVMemoChangeNotice& operator=(const TVMemoChangeNotice&) = delete;
    ~TVMemoChangeNotice();

private:
    QPointer<TVMemoText> FMemo;
    TVMemoAccessible* FAccessible = nullptr;
    std::int32_t FFirst = 0;
    std::int32_t FLines = 0;
    std::int32_t FCount = 0;
    std::optional<TAccessibleTextState> FBefore;
    // The view's first column and line, while a tool listens.
    std::optional<std::pair<std::int32_t, std::int32_t>> FOrigin;
    int FExceptions;
};
