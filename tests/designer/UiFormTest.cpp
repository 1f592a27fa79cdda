// A form of Quill's controls, described in a .ui file, built by QUiLoader
// through the Designer plug-in and by the code uic generates from it.

#include <QFile>
#include <QUiLoader>
#include <gtest/gtest.h>

#include "ControlsFormExpectations.h"
#include "ui_ControlsForm.h"

TEST(UiForm, QUiLoaderBuildsEveryControlThroughThePlugin)
{
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR));
    for (const char* control : {"TVButton", "TVEdit", "TVMemoText", "TVMemoScrollBar", "TVListBox", "TVComboBox", "TVTree"})
        EXPECT_TRUE(loader.availableWidgets().contains(QString::fromLatin1(control))) << control;

    QFile file(QStringLiteral(QUILL_CONTROLS_FORM));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    ExpectControlsFormBuilt(*form);
}

TEST(UiForm, UicCodeBuildsEveryControl)
{
    QWidget form;
    Ui::ControlsForm ui;
    ui.setupUi(&form);
    ExpectControlsFormBuilt(form);
    // The generated members are of the controls' own classes.
    EXPECT_EQ(ui.button->TextOfs(), 7);
    EXPECT_EQ(ui.memo->FontSize(), 24);
    EXPECT_EQ(ui.strip->ScrollType(), scrHoriz);
    EXPECT_EQ(ui.tree->LevelOffset(), 33);
}
