// libFuzzer target: every input is a script of memo steps (see TMemoScript),
// run against a fresh memo; a failed check aborts with its description.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
//       -DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON
//   cmake --build build-fuzz --target memo_fuzzer test_plugin_runs -j2
//   LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp build-fuzz/tests/memo_fuzzer \
//       -max_total_time=600 -max_len=4096 -len_control=0 CORPUS_DIR

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "MemoScript.h"

namespace {

QWidget* Window = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live until the process ends: libFuzzer leaves by exit(), and Qt
    // must not be taken down under a window that still exists.
    new QApplication(*argc, *argv);
    Window = new QWidget;
    Window->resize(400, 300);
    Window->show();
    QApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoScript script(*Window, QUILL_TEST_PLUGIN_DIR "/runs.dll");
    TByteSource bytes({data, size});
    const std::string problem = script.Run(bytes, 5000);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
