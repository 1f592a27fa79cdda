#pragma once

#include <string>

// Whether the file at `path` is a shared library of this process's kind whose
// loadable parts all lie inside the file: its ELF header is whole, its class,
// byte order and machine are this process's, and its program header table
// and every segment's file range end within the file.
//
// The system loader maps a library's segments straight from the file, so a
// truncated one is not refused but dies with SIGBUS on the first touch of a
// page past the end. Checking first turns such a file into one that merely
// cannot be loaded.
bool IsLoadableLibraryFile(const std::string& path) noexcept;
