#include <QApplication>
#include <gtest/gtest.h>

#include "GridTestForm.h"
#include "TClassRegistry.h"

// CTest runs these tests headless; run by hand without a display they go
// offscreen too.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    RegisterClasses<TGridTestForm, TTestControl, TRefusingControl, TPanel, TVButton, TVListBox, TVComboBox, TVEdit, TVMemoText, TTIPropertyGrid>();
    return RUN_ALL_TESTS();
}
