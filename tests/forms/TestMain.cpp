#include <gtest/gtest.h>

#include "TApplication.h"
#include "TClassRegistry.h"
#include "TGuardedApplication.h"
#include "TTestControl.h"

// CTest runs these tests headless; run by hand without a display they go
// offscreen too.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Death tests start the binary afresh rather than fork a process with Qt's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TGuardedApplication application(argc, argv);
    Application.Initialize(argc, argv);
    RegisterClasses<TTestControl, TRepublishingControl, TPanel, TImageList>();
    return RUN_ALL_TESTS();
}
