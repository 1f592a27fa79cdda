#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "GridTestForm.h"
#include "TChoiceBox.h"
#include "TColorEditor.h"
#include "TDialogEditor.h"
#include "TPropertyDialogs.h"
#include "TPropertyGridModel.h"

// Processes events until `done` holds or two seconds pass; returns `done`.
inline bool WaitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return done();
}

// The test window as its description builds it, shown, with its grid bound
// to Control1. Rows are named by their path of names: "Font.Style.fsBold".
class GridTest : public testing::Test {
protected:
    void SetUp() override
    {
        Form->ReadOwnDescription();
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Grid = Form->Grid1;
        ASSERT_NE(Grid, nullptr);
    }

    TPropertyGridModel& Model() const { return *Grid->Model(); }
    QTreeView& View() const { return *Grid->View(); }

    // The row's name cell; invalid (and a failure) when there is none.
    QModelIndex Row(const QString& path) const
    {
        QModelIndex row;
        for (const QString& name : path.split(u'.')) {
            QModelIndex found;
            for (int index = 0; index < Model().rowCount(row); ++index)
                if (Model().index(index, 0, row).data().toString() == name)
                    found = Model().index(index, 0, row);
            if (!found.isValid()) {
                ADD_FAILURE() << "no row " << path.toStdString();
                return {};
            }
            row = found;
        }
        return row;
    }
    QModelIndex Value(const QString& path) const { return Row(path).siblingAtColumn(1); }
    QString Shown(const QString& path) const { return Value(path).data().toString(); }

    // Makes the row current, with its parents open, and presses `key` there.
    void PressOn(const QString& path, int key)
    {
        const QModelIndex row = Row(path);
        for (QModelIndex parent = row.parent(); parent.isValid(); parent = parent.parent())
            View().expand(parent);
        View().setCurrentIndex(row);
        QTest::keyClick(&View(), Qt::Key(key));
    }
    // The editor Enter opens on the row.
    template <typename Editor>
    Editor* OpenEditor(const QString& path)
    {
        PressOn(path, Qt::Key_Return);
        auto* editor = qobject_cast<Editor*>(View().indexWidget(Value(path)));
        EXPECT_NE(editor, nullptr) << "no editor of the expected kind on " << path.toStdString();
        return editor;
    }

    // Types `text` over the value and presses Enter.
    void Type(const QString& path, const QString& text)
    {
        QWidget* editor = nullptr;
        if (Model().Row(Value(path))->Kind() == TPropertyKind::Colour)
            editor = OpenEditor<TColorEditor>(path)->Names()->lineEdit();
        else
            editor = OpenEditor<QLineEdit>(path);
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Picks `choice` in the row's drop-down with the arrow keys and presses
    // Enter; an empty choice is none.
    void Choose(const QString& path, const QString& choice)
    {
        auto* box = OpenEditor<QComboBox>(path);
        ASSERT_NE(box, nullptr);
        const int target = box->findData(choice);
        ASSERT_GE(target, 0) << choice.toStdString() << " is not offered";
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Opens the row's drop-down as a person does: a click selects the row,
    // a second click opens its editor, one click on the arrow its list.
    QComboBox* OpenListWithMouse(const QString& path)
    {
        const QModelIndex value = Value(path);
        View().scrollTo(value);
        const QPoint cell = View().visualRect(value).center();
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell);
        QComboBox* box = nullptr;
        const auto editorsBox = [&] {
            QWidget* editor = View().indexWidget(value);
            auto* own = qobject_cast<QComboBox*>(editor);
            return own || !editor ? own : editor->findChild<QComboBox*>();
        };
        if (!WaitUntil([&] { return (box = editorsBox()) != nullptr; })) {
            ADD_FAILURE() << "no drop-down on " << path.toStdString();
            return nullptr;
        }
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        QTest::qWait(50);
        if (!box->view()->isVisible()) {
            ADD_FAILURE() << "one click on the arrow leaves the list of " << path.toStdString() << " closed";
            return nullptr;
        }
        return box;
    }
    // Clicks `choice` in the open list, once a person's click could reach it.
    static void ClickChoice(QComboBox* box, const QString& choice)
    {
        const int item = box->findData(choice) >= 0 ? box->findData(choice) : box->findText(choice);
        ASSERT_GE(item, 0) << choice.toStdString() << " is not offered";
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* list = box->view();
        const QPoint centre = list->visualRect(list->model()->index(item, 0)).center();
        QTest::mouseMove(list->viewport(), centre);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QApplication::processEvents();
    }

    bool EditorOpen(const QString& path) const { return View().indexWidget(Value(path)) != nullptr; }

    std::unique_ptr<TGridTestForm> Form = std::make_unique<TGridTestForm>(nullptr);
    TTIPropertyGrid* Grid = nullptr;
};
