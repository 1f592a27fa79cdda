#include "TDynLib.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "LibraryFileCheck.h"

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

fs::path ProgramFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

// Where an installed Quill keeps its plug-ins: a folder beside this library.
fs::path InstalledPluginFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&InstalledPluginFolder), &info) || !info.dli_fname)
        return {};
    return fs::path(info.dli_fname).parent_path() / QUILL_PLUGIN_FOLDER;
}

} // namespace

std::string TDynLib::ResolvePath(std::string_view name)
{
    std::string written(name);
    std::replace(written.begin(), written.end(), '\\', '/');
    if (written.empty())
        return {};
    const fs::path path(written);
    if (path.is_absolute())
        return IsFile(path) ? written : std::string();
    // dlopen treats a name with a slash as a path, so "./" keeps the loader
    // from searching the system's library folders.
    if (IsFile(path))
        return (fs::path(".") / path).string();
    for (const fs::path& folder : {ProgramFolder(), InstalledPluginFolder()})
        if (const fs::path candidate = folder / path; !folder.empty() && IsFile(candidate))
            return candidate.string();
    return {};
}

bool TDynLib::Load(std::string_view name) noexcept
{
    Unload();
    try {
        const std::string path = ResolvePath(name);
        if (!path.empty() && IsLoadableLibraryFile(path))
            FHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    } catch (...) {
        // Resolving only fails when memory runs out; report it as "not loaded".
        FHandle = nullptr;
    }
    return FHandle != nullptr;
}

void TDynLib::Unload() noexcept
{
    if (FHandle)
        dlclose(FHandle);
    FHandle = nullptr;
}

void* TDynLib::Symbol(const char* name) const noexcept
{
    return FHandle ? dlsym(FHandle, name) : nullptr;
}
