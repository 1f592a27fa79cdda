#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>

// Where the build puts the plug-ins the tests load.
inline std::string TestPlugin(const std::string& name)
{
    return std::string(QUILL_TEST_PLUGIN_DIR) + "/" + name;
}

inline std::string TxtPlugin()
{
    return std::string(QUILL_BIN_DIR) + "/txt.dll";
}

inline std::string CLikePlugin()
{
    return std::string(QUILL_BIN_DIR) + "/Parsers/clike.dll";
}

// Whether the library file is mapped into the process right now.
inline bool IsLoaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Changes the working directory for the life of the object.
class TWorkingDirectory {
public:
    explicit TWorkingDirectory(const std::filesystem::path& path) : FPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    TWorkingDirectory(const TWorkingDirectory&) = delete;
    TWorkingDirectory& operator=(const TWorkingDirectory&) = delete;
    ~TWorkingDirectory() { std::filesystem::current_path(FPrevious); }

private:
    std::filesystem::path FPrevious;
};
