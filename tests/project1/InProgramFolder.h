#pragma once

#include <filesystem>
#include <utility>

// Runs `create` with the program's folder as the working directory, as when
// the program starts there: the memo of the test window names its parser
// relative to it. QUILL_BIN_DIR is the program's folder.
template <typename Create>
void InProgramFolder(Create&& create)
{
    const std::filesystem::path testFolder = std::filesystem::current_path();
    std::filesystem::current_path(QUILL_BIN_DIR);
    std::forward<Create>(create)();
    std::filesystem::current_path(testFolder);
}
