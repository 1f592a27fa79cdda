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
// Whatever changed the lines (the memo's editing, or code in a handler
// changing lines anywhere), the store reports the run of lines changed and
// keeps the text they had, so the events describe that run and no more. A
// handler run inside another is described by the outer one. A move of the
// view's origin is announced through the memo's ViewScrolled.
class TVMemoChangeNotice {
public:
    explicit TVMemoChangeNotice(TVMemoText& memo);
    TVMemoChangeNotice(const TVMemoChangeNotice&) = delete;
    TVMemoChangeNotice& operator=(const TVMemoChangeNotice&) = delete;
    ~TVMemoChangeNotice();

private:
    void SendChanges();

    QPointer<TVMemoText> FMemo;
    TVMemoAccessible* FAccessible = nullptr;
    // The context whose replaced lines this notice keeps; -1 when it keeps none.
    std::int32_t FContext = -1;
    // The caret and the selection before.
    std::optional<TAccessibleTextState> FBefore;
    // The view's first column and line, while a tool listens.
    std::optional<std::pair<std::int32_t, std::int32_t>> FOrigin;
    int FExceptions;
};
