#include "LibraryFileCheck.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace {

using ElfHeader = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

std::optional<ElfHeader> ReadHeader(std::ifstream& file)
{
    ElfHeader header;
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header))
        return std::nullopt;
    return header;
}

// The identity of this process's own executable: a library of another class,
// byte order or machine cannot be part of it.
struct TElfIdentity {
    unsigned char Class;
    unsigned char Data;
    ElfW(Half) Machine;

    explicit TElfIdentity(const ElfHeader& header)
        : Class(header.e_ident[EI_CLASS]), Data(header.e_ident[EI_DATA]), Machine(header.e_machine)
    {
    }
    bool operator==(const TElfIdentity&) const = default;
};

// Without a readable executable, the loader's own checks of class and
// machine decide.
const std::optional<TElfIdentity>& ProcessIdentity()
{
    static const std::optional<TElfIdentity> identity = []() -> std::optional<TElfIdentity> {
        std::ifstream self("/proc/self/exe", std::ios::binary);
        const std::optional<ElfHeader> header = ReadHeader(self);
        if (!header)
            return std::nullopt;
        return TElfIdentity(*header);
    }();
    return identity;
}

// Whether [offset, offset + size) lies inside a file of `fileSize` bytes,
// without overflowing on hostile values.
bool InsideFile(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize)
{
    return offset <= fileSize && size <= fileSize - offset;
}

bool CheckLibraryFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(file.tellg());
    file.seekg(0);
    const std::optional<ElfHeader> header = ReadHeader(file);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0)
        return false;
    if (ProcessIdentity() && TElfIdentity(*header) != *ProcessIdentity())
        return false;
    if (header->e_phentsize != sizeof(ProgramHeader))
        return false;

    const std::uint64_t tableSize = std::uint64_t(header->e_phnum) * sizeof(ProgramHeader);
    if (!InsideFile(header->e_phoff, tableSize, fileSize))
        return false;
    std::vector<ProgramHeader> programHeaders(header->e_phnum);
    file.seekg(static_cast<std::streamoff>(header->e_phoff));
    if (!file.read(reinterpret_cast<char*>(programHeaders.data()), static_cast<std::streamsize>(tableSize)))
        return false;
    for (const ProgramHeader& segment : programHeaders)
        if (!InsideFile(segment.p_offset, segment.p_filesz, fileSize))
            return false;
    return true;
}

} // namespace

bool IsLoadableLibraryFile(const std::string& path) noexcept
{
    try {
        return CheckLibraryFile(path);
    } catch (...) {
        // Only allocating the table can throw; a file that cannot be checked
        // is not loaded.
        return false;
    }
}
