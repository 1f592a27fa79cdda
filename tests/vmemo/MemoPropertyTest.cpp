#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "MemoScript.h"
#include "PluginTestSupport.h"

// Scripts of random steps against the memo and its model; see TMemoScript.
// Each seed makes one script of kSteps steps. CI runs seeds 1 to
// kScriptsInCI; QUILL_MEMO_SCRIPTS=n runs seeds 1 to n instead, for longer
// runs on demand.

namespace {

constexpr int kSteps = 400;
constexpr int kScriptsInCI = 1000;

// Seeds whose scripts once found a fault, run whatever range a run takes:
// 1, deleting a selection when the cursor stood in its end column on another
// line; 26, a negative wheel step taking the view above line 1; 72, a
// selection left ending before it starts; 2438, the same, found by an
// earlier form of the script.
constexpr std::uint32_t kFoundFaults[] = {1, 26, 72, 2438};

class MemoProperty : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        window.show();
        QApplication::processEvents();
    }

    std::string RunScript(std::uint32_t seed)
    {
        std::mt19937 random{seed};
        std::vector<std::uint8_t> bytes(kSteps * 12);
        for (std::uint8_t& byte : bytes)
            byte = std::uint8_t(random());
        TMemoScript script(window, TestPlugin("runs.dll"));
        TByteSource source(bytes);
        return script.Run(source, kSteps);
    }

    QWidget window;
};

TEST_F(MemoProperty, ScriptsThatOnceFoundAFaultPass)
{
    for (const std::uint32_t seed : kFoundFaults)
        EXPECT_EQ(RunScript(seed), "") << "script " << seed;
}

TEST_F(MemoProperty, RandomScriptsKeepTheSelectionInOrderAndTheMemoAsItsModel)
{
    const char* asked = std::getenv("QUILL_MEMO_SCRIPTS");
    const int scripts = asked ? std::atoi(asked) : kScriptsInCI;
    for (int seed = 1; seed <= scripts && !HasFailure(); ++seed)
        EXPECT_EQ(RunScript(std::uint32_t(seed)), "") << "script " << seed;
}

} // namespace
