// libFuzzer target: every input is a form description, streamed into a form
// of the test bench's controls; it must load or be refused with one message
// naming a line of it. A broken rule aborts with its description.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
//       -DQUILL_SANITIZE=ON -DQUILL_FUZZ=ON
//   cmake --build build-fuzz --target form_fuzzer -j2
//   mkdir -p build-fuzz/form-corpus
//   cp project1/unit1.form tests/forms/data/*.form tests/propgrid/data/*.form build-fuzz/form-corpus
//   LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp build-fuzz/tests/form_fuzzer \
//       -max_total_time=1800 -max_len=4096 -timeout=20 -dict=tests/forms/fuzz/form.dict \
//       build-fuzz/form-corpus tests/forms/fuzz/corpus
//
// New inputs go to the first directory. An input that breaks a rule is kept
// in tests/forms/fuzz/corpus, its first line saying what must become of it,
// so that form_replay_tests runs it in CI.

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "FormFuzzTarget.h"

namespace {

// Qt's warnings about odd values (a negative size, an unknown font) are
// expected here by the thousand; only a fatal message counts.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    // Lives until the process ends: libFuzzer leaves by exit().
    new QApplication(*argc, *argv);
    RegisterFormFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TFormLoad load = LoadFormDescription(QByteArrayView(data, qsizetype(size)));
    if (!load.Problem.empty()) {
        std::fprintf(stderr, "%s\n", load.Problem.c_str());
        std::abort();
    }
    return 0;
}
