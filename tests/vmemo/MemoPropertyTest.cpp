#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "MemoScript.h"
#include "PluginTestSupport.h"

namespace {

// Scripts of random steps against the memo and the line-by-line reference;
// see TMemoScript. QUILL_MEMO_SCRIPTS runs more of them on demand.
TEST(MemoProperty, RandomEditingKeepsTheStoreWholeAndMatchesTheLineByLineSteps)
{
    constexpr int kSteps = 400;
    const char* asked = std::getenv("QUILL_MEMO_SCRIPTS");
    const int scripts = asked ? std::atoi(asked) : 12;
    QWidget window;
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    for (int seed = 1; seed <= scripts; ++seed) {
        std::mt19937 random{std::uint32_t(seed)};
        std::vector<std::uint8_t> bytes(kSteps * 12);
        for (std::uint8_t& byte : bytes)
            byte = std::uint8_t(random());
        TMemoScript script(window, TestPlugin("runs.dll"));
        TByteSource source(bytes);
        const std::string problem = script.Run(source, kSteps);
        ASSERT_EQ(problem, "") << "script " << seed;
    }
}

} // namespace
