#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

#include "TChoiceBox.h"
#include "TColorEditor.h"
#include "TPropertyDialogs.h"
#include "TPropertyGridModel.h"
#include "TStringListDialog.h"
#include "InProgramFolder.h"
#include "unit1.h"

// Closing the test window while something in it is still open. Each test
// builds a window of its own as the program does, leaves something open,
// closes the window and frees it as the application does at the end; the
// sanitizer build finds what crashes or leaks there.
namespace {

class WindowClose : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterUnit1Classes(); }

    void SetUp() override
    {
        // The memo names its parser relative to the program's folder.
        InProgramFolder([this] {
            Form = std::make_unique<TForm1>(nullptr);
            Form->ReadOwnDescription();
            Form->DoCreate();
        });
        Form->Show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    void CloseAndFree()
    {
        Form->close();
        QApplication::processEvents();
        Form.reset();
        QApplication::processEvents();
    }

    // Opens the editor of the grid's top-level row `name` as Enter does;
    // returns it, or nullptr.
    static QWidget* EditRow(TTIPropertyGrid& grid, const QString& name)
    {
        const TPropertyGridModel& model = *grid.Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row, 0).data().toString() != name)
                continue;
            grid.View()->setFocus();
            grid.View()->setCurrentIndex(model.index(row, 0));
            QTest::keyClick(grid.View(), Qt::Key_Return);
            return grid.View()->indexWidget(model.index(row, 1));
        }
        return nullptr;
    }

    // Types a new number of list lines for the combo box into its grid and
    // watches the grids' writes from then on.
    void TypeIntoACell()
    {
        auto* line = qobject_cast<QLineEdit*>(EditRow(*Form->TIPropertyGrid2, QStringLiteral("ListLinesCount")));
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, "9");
        ASSERT_TRUE(line->hasFocus());
        WatchGridWrites();
    }

    // Counts every value the window's grids write or refuse from now on, up
    // to and while they are freed.
    void WatchGridWrites()
    {
        for (TTIPropertyGrid* grid :
            {Form->TIPropertyGrid1, Form->TIPropertyGrid2, Form->TIPropertyGrid3, Form->TIPropertyGrid4}) {
            QObject::connect(grid->Model(), &TPropertyGridModel::Written, [this] { ++GridWrites; });
            QObject::connect(grid->Model(), &TPropertyGridModel::Refused, [this] { ++GridWrites; });
        }
    }

    std::unique_ptr<TForm1> Form;
    int GridWrites = 0;
};

TEST_F(WindowClose, WithTheComboBoxsListOpen)
{
    TVComboBox& combo = *Form->vcombobox1;
    const QPointF at(combo.Width() / 2, combo.Height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, combo.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, combo.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(&combo, &press);
    QCoreApplication::sendEvent(&combo, &release);
    QApplication::processEvents();
    ASSERT_NE(combo.DropDownList(), nullptr);
    ASSERT_TRUE(combo.DropDownList()->isVisible());
    ASSERT_EQ(combo.DropDownList()->Parent(), Form.get());
    CloseAndFree();
}

// Values typed but not confirmed, in a cell and in the string-list editor:
// closing writes none of them and frees the editors with the window.
TEST_F(WindowClose, WithAGridCellBeingEdited)
{
    auto* colour = qobject_cast<TColorEditor*>(EditRow(*Form->TIPropertyGrid3, QStringLiteral("Color")));
    ASSERT_NE(colour, nullptr);
    QTest::keyClicks(colour->Names()->lineEdit(), "clRed");
    QWidget* items = EditRow(*Form->TIPropertyGrid4, QStringLiteral("Items"));
    ASSERT_NE(items, nullptr);
    QTest::keyClick(items, Qt::Key_Return);
    QApplication::processEvents();
    auto* list = qobject_cast<TStringListDialog*>(Form->TIPropertyGrid4->Dialogs()->Current());
    ASSERT_NE(list, nullptr) << "the string-list editor did not open";
    list->Editor()->appendPlainText(QStringLiteral("four"));
    WatchGridWrites();

    Form->close();
    QApplication::processEvents();
    EXPECT_EQ(Form->VMemoText1->Color(), clNavy);
    EXPECT_EQ(Form->vlistbox1->Items().Count(), 3);
    CloseAndFree();
    EXPECT_EQ(GridWrites, 0);
}

// A number typed into a cell, the focus still in it, when the window closes,
// or when the application frees it at the end without closing it first.
TEST_F(WindowClose, WithANumberTypedIntoACell)
{
    TypeIntoACell();
    CloseAndFree();
    EXPECT_EQ(GridWrites, 0);
}

TEST_F(WindowClose, FreedWithANumberTypedIntoACell)
{
    TypeIntoACell();
    Form.reset();
    QApplication::processEvents();
    EXPECT_EQ(GridWrites, 0);
}

// The list box goes while its grid edits one of its values; the grid then
// shows nothing and the window closes as usual.
TEST_F(WindowClose, WithAGridWhoseComponentWasDestroyed)
{
    TTIPropertyGrid& grid = *Form->TIPropertyGrid4;
    auto* line = qobject_cast<QLineEdit*>(EditRow(grid, QStringLiteral("ItemIndex")));
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "2");
    delete std::exchange(Form->vlistbox1, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(grid.TIObject(), nullptr);
    EXPECT_EQ(grid.Model()->rowCount(), 0);
    EXPECT_EQ(grid.View()->indexWidget(grid.Model()->index(0, 1)), nullptr);
    CloseAndFree();
}

} // namespace
