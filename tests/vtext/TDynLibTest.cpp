#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PluginTestSupport.h"
#include "TDynLib.h"

namespace fs = std::filesystem;

namespace {

// An empty scratch folder, removed afterwards.
class TScratchFolder {
public:
    TScratchFolder() : FPath(fs::temp_directory_path() / ("quill-dynlib-" + std::to_string(getpid())))
    {
        fs::create_directories(FPath);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    ~TScratchFolder() { fs::remove_all(FPath); }
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

TEST(TDynLib, BackslashIsADirectorySeparator)
{
    TWorkingDirectory binFolder(QUILL_BIN_DIR);
    TDynLib lib;
    ASSERT_TRUE(lib.Load("Parsers\\txt.dll"));
    EXPECT_NE(lib.Symbol("ParseLine"), nullptr);
    EXPECT_EQ(lib.Symbol("NoSuchFunction"), nullptr);
}

TEST(TDynLib, RelativeNameIsSoughtInTheWorkingDirectoryThenBesideTheProgram)
{
    TScratchFolder scratch;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    {
        TWorkingDirectory inScratch(scratch.Path());
        EXPECT_EQ(fs::path(TDynLib::ResolvePath("plugins\\recorder.dll")), programFolder / "plugins/recorder.dll");
        TDynLib lib;
        EXPECT_TRUE(lib.Load("plugins/recorder.dll"));

        fs::create_directory("plugins");
        std::ofstream("plugins/recorder.dll") << "shadow";
        EXPECT_EQ(TDynLib::ResolvePath("plugins\\recorder.dll"), "./plugins/recorder.dll");
        EXPECT_FALSE(lib.Load("plugins/recorder.dll")) << "the working directory's file comes first";
    }
}

TEST(TDynLib, FailuresLoadNothing)
{
    for (const std::string& name : {std::string(), TestPlugin("missing.dll"), TestPlugin("notalib.dll"),
                                   std::string("libc.so.6"), std::string("plugins")}) {
        TDynLib lib;
        EXPECT_FALSE(lib.Load(name)) << name;
        EXPECT_FALSE(lib.Loaded());
        EXPECT_EQ(lib.Symbol("ParseLine"), nullptr);
    }
}

TEST(TDynLib, UnloadReleasesTheLibrary)
{
    const std::string path = TestPlugin("onlyparse.dll");
    TDynLib lib;
    ASSERT_TRUE(lib.Load(path));
    EXPECT_TRUE(IsLoaded(path));
    lib.Unload();
    EXPECT_FALSE(lib.Loaded());
    EXPECT_FALSE(IsLoaded(path));
}

} // namespace
