#pragma once

#include <cstdint>
#include <string_view>

#include "TDynLib.h"
#include "VToken.h"

// One loaded parser plug-in with its entry points: the four every plug-in
// may export, ParseLineSpans, which a plug-in of version 2 may add, and the
// pair ParseLineSpansFrom and ParseLineStableBefore of version 3, kept only
// together and beside ParseLineSpans.
//
// The object is counted: the process's current parser holds one reference
// and every line whose tokens the plug-in made holds another, so the library
// stays loaded until its last token has been destroyed through its code.
// Everything runs on the GUI thread, so the count is a plain integer.
class TVParserLib {
public:
    TVParserLib(const TVParserLib&) = delete;
    TVParserLib& operator=(const TVParserLib&) = delete;

    // Loads `name` and looks up the entry points; nullptr when nothing could
    // be loaded. The caller holds the one reference of the new object.
    static TVParserLib* Load(std::string_view name) noexcept;

    void AddRef() noexcept { ++FRefCount; }
    // Drops a reference; the last one unloads the library.
    void Release() noexcept;

    void* Handle() const noexcept { return FLib.Handle(); }

    TParseLine ParseLine = nullptr;
    TParseLineSpans ParseLineSpans = nullptr;
    TParseLineSpansFrom ParseLineSpansFrom = nullptr;
    TParseLineStableBefore ParseLineStableBefore = nullptr;
    TParserConfig ParserConfig = nullptr;
    TParserStatus ParserStatus = nullptr;
    TParserStatusStr ParserStatusStr = nullptr;

private:
    TVParserLib() noexcept = default;
    ~TVParserLib() = default;

    TDynLib FLib;
    std::int32_t FRefCount = 1;
};
