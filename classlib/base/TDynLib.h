#pragma once

#include <string>
#include <string_view>

// A dynamic library loaded at run time by name.
//
// Names are written the way the program's descriptions store them, so a
// backslash counts as a directory separator ("Parsers\txt.dll" works on every
// system). A relative name is looked for in the working directory first, then
// in the program's own folder, then in the plug-in folder of an installed
// Quill (<prefix>/lib/quill, beside this library); the system's search path is
// never used, so a plug-in cannot be picked up from an unexpected place.
// Symbols stay private to the library (RTLD_LOCAL), so two plug-ins may export
// the same names.
class TDynLib {
public:
    TDynLib() noexcept = default;
    TDynLib(const TDynLib&) = delete;
    TDynLib& operator=(const TDynLib&) = delete;
    ~TDynLib() { Unload(); }

    // Unloads any library held, then loads `name`; false when nothing could be
    // loaded (empty name, missing file, not a library, a library of another
    // machine or one cut short).
    bool Load(std::string_view name) noexcept;
    void Unload() noexcept;

    bool Loaded() const noexcept { return FHandle != nullptr; }
    void* Handle() const noexcept { return FHandle; }

    // The address of an exported symbol, or nullptr when the library does not
    // export it (or nothing is loaded).
    void* Symbol(const char* name) const noexcept;

    // The file that Load would open for `name`, or an empty string when there
    // is none.
    static std::string ResolvePath(std::string_view name);

private:
    void* FHandle = nullptr;
};
