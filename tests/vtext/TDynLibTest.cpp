/*
 * Tests the TDynLib wrapper: how it resolves a name into a path, that it loads a good plug-in and
 * finds its exported symbols, that it refuses bad or damaged files and leaves nothing loaded, and
 * that Unload releases the library. TScratchFolder gives each test an empty temporary folder that
 * is removed when the test ends. TLibraryBytes reads the built txt plug-in into memory and exposes
 * its ELF header and program headers for editing. WriteFile then saves the edited copy into the
 * scratch folder, where Load is expected to reject it.
 */
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "PluginTestSupport.h"
#include "TDynLib.h"

namespace fs = std::filesystem;

namespace {

// An empty scratch folder, removed afterwards.
class TScratchFolder {
public:
    // The folder name includes the process id, so two test processes running at once get separate
    // folders.
    TScratchFolder() : FPath(fs::temp_directory_path() / ("quill-dynlib-" + std::to_string(getpid())))
    {
        fs::create_directories(FPath);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    // The removal is recursive, so the files and folders a test creates inside go with it.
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
        // Nothing exists yet in the working directory, so resolution falls back to the program's
        // own folder, with the backslash turned into '/'.
        EXPECT_EQ(fs::path(TDynLib::ResolvePath("plugins\\recorder.dll")), programFolder / "plugins/recorder.dll");
        TDynLib lib;
        EXPECT_TRUE(lib.Load("plugins/recorder.dll"));

        fs::create_directory("plugins");
        // A file of the same name that is not a library now sits in the working directory; the
        // failing Load shows it is chosen ahead of the real plug-in beside the program.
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

using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// The built txt.dll as bytes, with its headers at hand for damaging a copy.
class TLibraryBytes {
public:
    TLibraryBytes()
    {
        std::ifstream file(TxtPlugin(), std::ios::binary);
        Bytes.assign(std::istreambuf_iterator<char>(file), {});
    }

    // This reads the start of Bytes in place, so Bytes must hold at least a whole ELF header.
    ElfHeader& Header() { return *reinterpret_cast<ElfHeader*>(Bytes.data()); }
    ProgramHeader& Segment(int index)
    {
        // Entry i lies at e_phoff + i * sizeof(ProgramHeader); on a 64-bit build with e_phoff 64
        // and 56-byte entries, entry 2 is at byte 176.
        return *reinterpret_cast<ProgramHeader*>(Bytes.data() + Header().e_phoff + index * sizeof(ProgramHeader));
    }
    ProgramHeader& LastLoadSegment()
    {
        // The file must have at least one PT_LOAD entry, because the result is dereferenced
        // unchecked.
        ProgramHeader* last = nullptr;
        for (int i = 0; i < Header().e_phnum; ++i)
            if (Segment(i).p_type == PT_LOAD)
                last = &Segment(i);
        return *last;
    }
    std::size_t ProgramHeadersEnd() { return Header().e_phoff + Header().e_phnum * sizeof(ProgramHeader); }
    std::size_t LoadSegmentsEnd() { return LastLoadSegment().p_offset + LastLoadSegment().p_filesz; }

    std::string Bytes;
};

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(TDynLib, TruncatedLibraryIsNotLoaded)
{
    TScratchFolder scratch;
    TLibraryBytes library;
    // The file must be longer than 4096 bytes, so that the 1000- and 4096-byte cuts still fall
    // short of its loadable data.
    ASSERT_GT(library.LoadSegmentsEnd(), 4096u);
    // Each cut ends inside a different structure: nothing at all, part of the ELF header, the
    // header alone, one byte short of the program headers, the start of the last loadable segment,
    // and one byte short of its end.
    const std::size_t lengths[] = {0, 63, sizeof(ElfHeader), library.ProgramHeadersEnd() - 1, 1000, 4096,
        library.LastLoadSegment().p_offset, library.LoadSegmentsEnd() - 1};
    for (const std::size_t length : lengths) {
        const fs::path path = scratch.Path() / ("cut-" + std::to_string(length) + ".dll");
        WriteFile(path, library.Bytes.substr(0, length));
        TDynLib lib;
        EXPECT_FALSE(lib.Load(path.string())) << "cut to " << length << " bytes";
    }

    // The check lets a whole library through, also one whose trailing
    // section table, which loading never reads, is missing.
    const fs::path whole = scratch.Path() / "whole.dll";
    WriteFile(whole, library.Bytes.substr(0, library.LoadSegmentsEnd()));
    TDynLib lib;
    EXPECT_TRUE(lib.Load(whole.string()));
    EXPECT_NE(lib.Symbol("ParseLine"), nullptr);
}

TEST(TDynLib, LibraryWithForeignOrOutOfFileHeadersIsNotLoaded)
{
    const std::pair<const char*, std::function<void(TLibraryBytes&)>> damages[] = {
        {"another machine", [](TLibraryBytes& l) {
             // The machine is switched to whichever of the two values differs from the current
             // one, so it never matches the build.
             l.Header().e_machine = l.Header().e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
         }},
        {"another class", [](TLibraryBytes& l) {
             l.Header().e_ident[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64;
         }},
        {"program headers past the end", [](TLibraryBytes& l) { l.Header().e_phoff = l.Bytes.size(); }},
        {"program headers of another size", [](TLibraryBytes& l) { l.Header().e_phentsize += 8; }},
        {"segment past the end", [](TLibraryBytes& l) {
             ProgramHeader& segment = l.LastLoadSegment();
             // The segment's file size now reaches one byte past the end of the file; raising
             // p_memsz keeps p_filesz <= p_memsz, so the overrun is the only fault.
             segment.p_filesz = l.Bytes.size() - segment.p_offset + 1;
             segment.p_memsz = std::max(segment.p_memsz, segment.p_filesz);
         }},
    };
    TScratchFolder scratch;
    int index = 0;
    for (const auto& [what, damage] : damages) {
        // A fresh copy for each case, so every file carries exactly one damage.
        TLibraryBytes library;
        damage(library);
        const fs::path path = scratch.Path() / ("damaged-" + std::to_string(index++) + ".dll");
        WriteFile(path, library.Bytes);
        TDynLib lib;
        EXPECT_FALSE(lib.Load(path.string())) << what;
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
