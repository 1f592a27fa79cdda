/*
 * Loads a parser plug-in into a counted object and looks its entry points up by name. The
 * version-3 pair is cleared unless ParseLineSpans and both members of the pair were all found.
 */
#include "VParserLib.h"

#include <new>

TVParserLib* TVParserLib::Load(std::string_view name) noexcept
{
    // The nothrow form is used because Load is noexcept; a failure comes back as nullptr.
    TVParserLib* lib = new (std::nothrow) TVParserLib;
    if (!lib)
        return nullptr;
    if (!lib->FLib.Load(name)) {
        delete lib;
        return nullptr;
    }
    // ParseLine is not checked, so a loaded object may have null entry points; callers test each
    // one before using it.
    lib->ParseLine = reinterpret_cast<TParseLine>(lib->FLib.Symbol("ParseLine"));
    lib->ParseLineSpans = reinterpret_cast<TParseLineSpans>(lib->FLib.Symbol("ParseLineSpans"));
    lib->ParseLineSpansFrom = reinterpret_cast<TParseLineSpansFrom>(lib->FLib.Symbol("ParseLineSpansFrom"));
    lib->ParseLineStableBefore =
        reinterpret_cast<TParseLineStableBefore>(lib->FLib.Symbol("ParseLineStableBefore"));
    // One is of no use without the other, and neither without ParseLineSpans.
    if (!lib->ParseLineSpans || !lib->ParseLineSpansFrom || !lib->ParseLineStableBefore) {
        lib->ParseLineSpansFrom = nullptr;
        lib->ParseLineStableBefore = nullptr;
    }
    lib->ParserConfig = reinterpret_cast<TParserConfig>(lib->FLib.Symbol("ParserConfig"));
    lib->ParserStatus = reinterpret_cast<TParserStatus>(lib->FLib.Symbol("ParserStatus"));
    lib->ParserStatusStr = reinterpret_cast<TParserStatusStr>(lib->FLib.Symbol("ParserStatusStr"));
    return lib;
}

void TVParserLib::Release() noexcept
{
    // The count starts at 1 for the caller of Load, so a single Release with no AddRef deletes the
    // object.
    if (--FRefCount == 0)
        delete this;
}
