/*
 * Drives the grid with real mouse and keyboard input on the fixture's shown form. It checks three
 * things: values a bound control changes by itself reach the grid, the grid's keys and clicks
 * open, commit and cancel editors and open and close members, and deleting the bound component,
 * the grid or the whole window mid-edit writes nothing and does not crash. Checks on the grid's
 * display poll with WaitUntil instead of reading once, so the grid's update can land during later
 * event processing.
 */
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <algorithm>
#include <string>

#include "GridFixture.h"

namespace {

// The list box's rows, as it measures them.
QPoint RowCentre(const TVListBox& list, int row)
{
    // Takes a point a third of the way across and half a line into the row, assuming row 0 starts
    // at y = 0: with LineHeight 20, row 1 gives y = 20 + 10 = 30.
    return QPoint(list.Width() / 3, row * list.LineHeight() + list.LineHeight() / 2);
}

TEST_F(GridTest, AValueTheControlChangesItselfAppearsWithoutTouchingTheGrid)
{
    // Rebinding replaces Control1 with the list; ItemIndex -1 means nothing is selected yet.
    TVListBox& list = *Form->List1;
    Grid->SetTIObject(&list);
    ASSERT_EQ(Shown("ItemIndex"), "-1");

    QTest::mouseMove(&list, RowCentre(list, 1));
    QTest::mouseClick(&list, Qt::LeftButton, {}, RowCentre(list, 1));
    ASSERT_EQ(list.ItemIndex(), 1);
    // Nothing in the test tells the grid about the click, so the value is polled until the grid
    // notices the control's own change.
    EXPECT_TRUE(WaitUntil([&] { return Shown("ItemIndex") == "1"; })) << Shown("ItemIndex").toStdString();

    // A burst of keys: the grid follows once it is over.
    for (int key = 0; key < 2; ++key)
        QTest::keyClick(&list, Qt::Key_Down);
    // Two Down presses from row 1 land on row 3.
    ASSERT_EQ(list.ItemIndex(), 3);
    EXPECT_TRUE(WaitUntil([&] { return Shown("ItemIndex") == "3"; })) << Shown("ItemIndex").toStdString();
    // Following the control must not pull focus into the grid's view.
    EXPECT_FALSE(View().hasFocus());
}

// The grid keeps the list it last read and reports a new one to its view,
// even one of the same length that differs only past what its row shows; a
// moved selection reports ItemIndex and leaves the list's row alone.
TEST_F(GridTest, ReplacedItemsAndAMovedSelectionBothReachTheGrid)
{
    TVListBox& list = *Form->List1;
    Grid->SetTIObject(&list);
    const auto editText = [&] { return Value("Items").data(Qt::EditRole).toString(); };
    // Records every dataChanged range the model emits, so later steps can ask which rows were
    // reported.
    QSignalSpy changes(&Model(), &QAbstractItemModel::dataChanged);
    // True when any recorded range covers the value column of the path's row: a range from row 2
    // column 0 to row 5 column 1 under the same parent covers row 4's value.
    const auto reported = [&](const QString& path) {
        const QModelIndex value = Value(path);
        return std::any_of(changes.begin(), changes.end(), [&](const QList<QVariant>& change) {
            const auto first = change[0].toModelIndex();
            const auto last = change[1].toModelIndex();
            return first.parent() == value.parent() && first.row() <= value.row() && value.row() <= last.row()
                && first.column() <= 1 && 1 <= last.column();
        });
    };

    TStringList items;
    // A hundred items make a list whose shown text stops before its end; replacing the last item
    // changes only the edit text, which the unchanged Shown check relies on.
    for (int item = 0; item < 100; ++item)
        items.Add("item " + std::to_string(item));
    list.SetItems(items);
    EXPECT_TRUE(WaitUntil([&] { return reported("Items"); }));
    EXPECT_TRUE(editText().endsWith("item 99\n")) << editText().toStdString();
    const QString shownItems = Shown("Items");

    // Cleared so only reports caused by the replacement count.
    changes.clear();
    items.Put(99, "the last item, replaced");
    // A list of the same length, differing only in its last item, must still be reported.
    list.SetItems(items);
    EXPECT_TRUE(WaitUntil([&] { return reported("Items"); }));
    EXPECT_TRUE(editText().endsWith("item 98\nthe last item, replaced\n")) << editText().toStdString();
    EXPECT_EQ(Shown("Items"), shownItems);
    const QString itemsText = editText();

    changes.clear();
    list.SetFocus();
    // From no selection, Down selects item 0; this must report ItemIndex alone and leave the Items
    // text exactly as it was.
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_EQ(list.ItemIndex(), 0);
    EXPECT_TRUE(WaitUntil([&] { return reported("ItemIndex"); }));
    EXPECT_EQ(Shown("ItemIndex"), "0");
    EXPECT_FALSE(reported("Items"));
    EXPECT_EQ(editText(), itemsText);
}

TEST_F(GridTest, TextTypedIntoAnEditAppearsAsItIsTyped)
{
    TVEdit& edit = *Form->Edit1;
    Grid->SetTIObject(&edit);
    ASSERT_EQ(Shown("Text"), "abc");
    // Clicks near the right edge; EditorMode turning True shows the edit has started editing.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.Width() - 4, edit.Height() / 2));
    EXPECT_TRUE(WaitUntil([&] { return Shown("EditorMode") == "True"; }));
    // End first, so the typed keys append to "abc".
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, "de");
    ASSERT_EQ(edit.GetText(), "abcde");
    // Polled because the grid must follow each keystroke without a commit.
    EXPECT_TRUE(WaitUntil([&] { return Shown("Text") == "abcde"; })) << Shown("Text").toStdString();
}

TEST_F(GridTest, ArrowsMoveBetweenRowsAndOpenAndCloseMembers)
{
    View().setFocus();
    View().setCurrentIndex(Row("Count"));
    // Count and Small are neighbours in row order.
    QTest::keyClick(&View(), Qt::Key_Down);
    EXPECT_EQ(View().currentIndex().siblingAtColumn(0), Row("Small"));
    QTest::keyClick(&View(), Qt::Key_Up);
    EXPECT_EQ(View().currentIndex().siblingAtColumn(0), Row("Count"));

    View().setCurrentIndex(Row("Font"));
    QTest::keyClick(&View(), Qt::Key_Right);
    EXPECT_TRUE(View().isExpanded(Row("Font")));
    // Right opened Font, so Down enters its first member; Left from a member returns to the
    // parent, and a second Left closes it.
    QTest::keyClick(&View(), Qt::Key_Down);
    EXPECT_EQ(View().currentIndex().siblingAtColumn(0), Row("Font.CharSet"));
    QTest::keyClick(&View(), Qt::Key_Left);
    EXPECT_EQ(View().currentIndex().siblingAtColumn(0), Row("Font"));
    QTest::keyClick(&View(), Qt::Key_Left);
    EXPECT_FALSE(View().isExpanded(Row("Font")));
}

TEST_F(GridTest, TheMouseOpensAndClosesMembers)
{
    const QModelIndex anchors = Row("Anchors");
    View().scrollTo(anchors);
    const QRect name = View().visualRect(anchors);
    // The branch sign sits in the indentation left of the name.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(name.left() - View().indentation() / 2, name.center().y()));
    EXPECT_TRUE(View().isExpanded(anchors));
    // A double click as the window system delivers it: a click, then the
    // second press as a double click.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, name.center());
    // The click followed by a double click closes the row the branch click opened.
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, name.center());
    EXPECT_FALSE(View().isExpanded(anchors));
}

TEST_F(GridTest, EnterAndF2EditEnterCommitsEscapeCancels)
{
    TTestControl& control = *Form->Control1;
    // F2 and Return both open the editor on the current text; Escape must leave both the control
    // and the shown value at -19.
    for (int key : {Qt::Key_F2, Qt::Key_Return}) {
        PressOn("Count", key);
        auto* line = qobject_cast<QLineEdit*>(View().indexWidget(Value("Count")));
        ASSERT_NE(line, nullptr) << key;
        EXPECT_EQ(line->text(), "-19");
        QTest::keyClicks(line, "7");
        QTest::keyClick(line, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(EditorOpen("Count"));
        EXPECT_EQ(control.FCount, -19);
        EXPECT_EQ(Shown("Count"), "-19");
    }

    auto* line = OpenEditor<QLineEdit>("Count");
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "8");
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    // FCount becoming 8, not -198, shows the typed key replaced the opened text.
    EXPECT_EQ(control.FCount, 8);
    EXPECT_FALSE(EditorOpen("Count"));

    // Typing on a row starts its editor with what is typed.
    View().setCurrentIndex(Row("Count"));
    // A plain key on the current row opens its editor holding just that key.
    QTest::keyClicks(&View(), "5");
    line = qobject_cast<QLineEdit*>(View().indexWidget(Value("Count")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "5");
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(control.FCount, 5);

    // A colour's editor takes Enter and Escape too.
    auto* colour = OpenEditor<TColorEditor>("FrameColor");
    ASSERT_NE(colour, nullptr);
    QTest::keyClicks(colour->Names()->lineEdit(), "x");
    QTest::keyClick(colour->Names()->lineEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(EditorOpen("FrameColor"));
    EXPECT_EQ(control.FFrameColor, clNavy);
    // Cancelling the colour leaves clNavy and no message from the grid.
    EXPECT_EQ(Grid->Message(), "");
}

// An editor open or a value half typed when the component, the grid or the
// whole window goes: nothing is written, nothing crashes or leaks.
TEST_F(GridTest, TheBoundComponentGoesWhileAValueIsEdited)
{
    auto* line = OpenEditor<QLineEdit>("Count");
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "123");
    // Control2's FBuddy is nulled before Control1 is deleted; std::exchange also nulls the form's
    // pointer to it.
    Form->Control2->FBuddy = nullptr;
    delete std::exchange(Form->Control1, nullptr);
    QApplication::processEvents();
    // The grid drops the deleted component and empties its rows.
    EXPECT_EQ(Grid->TIObject(), nullptr);
    EXPECT_EQ(Model().rowCount(), 0);

    Grid->SetTIObject(Form->Control2);
    // Control2's Count of 0 shows the half-typed 123 reached no component.
    EXPECT_EQ(Shown("Count"), "0");
}

TEST_F(GridTest, TheGridGoesWhileAValueIsEdited)
{
    auto* line = OpenEditor<QLineEdit>("Count");
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "123");
    delete std::exchange(Form->Grid1, nullptr);
    QApplication::processEvents();
    // Deleting the grid mid-edit leaves the control's value untouched.
    EXPECT_EQ(Form->Control1->FCount, -19);
    // The control goes on without it.
    QTest::keyClick(Form->Control1, Qt::Key_A);
    Form->Control1->repaint();
}

TEST_F(GridTest, TheWindowClosesWithAnEditorOpen)
{
    auto* line = OpenEditor<QLineEdit>("Count");
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "123");
    // Closing and then destroying the form with an editor open; the test passes when neither step
    // crashes.
    Form->close();
    QApplication::processEvents();
    Form.reset();
    QApplication::processEvents();
}

TEST_F(GridTest, TheWindowClosesWithADropDownOpen)
{
    auto* box = OpenEditor<QComboBox>("TextAlign");
    ASSERT_NE(box, nullptr);
    // The drop-down's list is open when the form is destroyed.
    box->showPopup();
    QApplication::processEvents();
    Form.reset();
    QApplication::processEvents();
}

} // namespace
