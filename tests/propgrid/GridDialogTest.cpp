/*
 * Drives the property grid's dialogs (colour, font, string list and file picker) as a user would,
 * and checks two things: accepting writes the chosen value into the inspected component, and
 * rejecting leaves it as it was. The fixture reaches a dialog either by pressing Return twice on a
 * row or by clicking a button on the row's editor. It then finds the dialog through what the grid
 * reports as its current dialog. Answer accepts or rejects and processes events, so the grid's
 * reaction has run before any assertion. Files is a temporary directory holding the image files
 * that the picture tests select.
 */
#include <QColorDialog>
#include <QPlainTextEdit>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTemporaryDir>
#include <QToolButton>

#include "GridFixture.h"
#include "TStringListDialog.h"
#include "WidgetProbe.h"

namespace {

// Dialogs open without blocking: the test answers them as a user would.
class GridDialogTest : public GridTest {
protected:
    // Opens the row's dialog with the keyboard: Enter opens the editor,
    // Enter again the dialog.
    template <typename Dialog>
    Dialog* OpenDialog(const QString& path)
    {
        // Returns null without pressing any key when the row has no dialog editor, so the caller's
        // ASSERT_NE stops the test instead of sending Return to nothing.
        auto* editor = OpenEditor<TDialogEditor>(path);
        if (!editor)
            return nullptr;
        QTest::keyClick(editor, Qt::Key_Return);
        // The key press returns nothing, so the dialog is looked up afterwards through the grid
        // rather than taken from the key press.
        return Opened<Dialog>();
    }
    template <typename Dialog>
    Dialog* Opened()
    {
        // qobject_cast gives null when there is no current dialog or when it is of another type,
        // so a wrong dialog shows up here as null.
        auto* dialog = qobject_cast<Dialog*>(Grid->Dialogs()->Current());
        EXPECT_NE(dialog, nullptr);
        // The null guard keeps this check from dereferencing a null pointer after the previous
        // line has already recorded the failure; EXPECT rather than ASSERT lets the helper still
        // return.
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    // Clicks the editor's button that has `text`.
    static void ClickButton(QWidget* editor, const QString& text)
    {
        // Buttons are matched by exact text, such as the ellipsis that opens the colour dialog or
        // the cross that clears an image; the first match is clicked and the search stops.
        for (auto* button : editor->findChildren<QToolButton*>())
            if (button->text() == text)
                return QTest::mouseClick(button, Qt::LeftButton);
        // Reached only when no child tool button has that text; the test goes on, and later checks
        // on the dialog then fail.
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    static void Answer(QDialog* dialog, bool accept)
    {
        accept ? dialog->accept() : dialog->reject();
        // accept and reject only close the dialog and emit its signals; processing events lets
        // whatever the answer triggers in the grid run before the caller inspects the control.
        QApplication::processEvents();
    }

    // An image file, and a file that only pretends to be one.
    QString ImageFile() const
    {
        // Copied from the test resources on first use only; later calls in the same test reuse the
        // copy already in the temporary directory.
        const QString path = Files.filePath("glyph.png");
        if (!QFile::exists(path))
            QFile::copy(":/propgrid_test/glyph.png", path);
        return path;
    }
    QString BrokenImageFile() const
    {
        // Rewritten on every call with plain text under a png name, so loading it as an image
        // fails.
        const QString path = Files.filePath("broken.png");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no image");
        return path;
    }

    // Each test gets a fresh fixture, so each test gets its own directory, removed with its
    // contents when the fixture is destroyed.
    QTemporaryDir Files;
};

TEST_F(GridDialogTest, TheColourDialogWritesTheChosenColourAndCancelWritesNothing)
{
    TTestControl& control = *Form->Control1;
    auto* editor = OpenEditor<TColorEditor>("FrameColor");
    ASSERT_NE(editor, nullptr);
    ClickButton(editor, "…");
    auto* dialog = Opened<QColorDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor(), QColor(0, 0, 0x80)) << "starts at clNavy";
    // Clicking the button hands the row over to the dialog, so the inline editor is already closed
    // while the dialog is open.
    EXPECT_FALSE(EditorOpen("FrameColor"));
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    Answer(dialog, true);
    // Red 0x12, green 0x34, blue 0x56 are stored with red in the low byte and blue in the high
    // byte, which gives 0x563412.
    EXPECT_EQ(control.FFrameColor, 0x563412);
    EXPECT_EQ(Shown("FrameColor"), "0x563412");

    // A new editor is opened because the first one closed when its dialog opened.
    editor = OpenEditor<TColorEditor>("FrameColor");
    ASSERT_NE(editor, nullptr);
    ClickButton(editor, "…");
    dialog = Opened<QColorDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(Qt::red);
    // Red is chosen but rejected, so the property keeps the colour from the accepted dialog.
    Answer(dialog, false);
    EXPECT_EQ(control.FFrameColor, 0x563412);
}

TEST_F(GridDialogTest, TheFontDialogSetsTheFontsPropertiesAndCancelWritesNothing)
{
    TFont& font = *Form->Control1->Font();
    // The family the system actually draws, which may differ from the stored name; a different one
    // is chosen so that accepting the dialog is a real change.
    const QString drawn = QFontInfo(font.ToQFont()).family();
    const QStringList families = QFontDatabase::families();
    const auto other = std::find_if(families.begin(), families.end(), [&](const QString& each) { return each != drawn; });
    // Fails only when the machine offers a single font family.
    ASSERT_NE(other, families.end());
    const QString family = *other;
    auto* dialog = OpenDialog<QFontDialog>("Font");
    ASSERT_NE(dialog, nullptr);
    QFont chosen(family);
    chosen.setPointSize(24);
    chosen.setBold(true);
    chosen.setItalic(true);
    dialog->setCurrentFont(chosen);
    Answer(dialog, true);
    EXPECT_EQ(font.Name(), family);
    // 24 points × 96 / 72 = 32 pixels, stored negative as a character height: -32.
    EXPECT_EQ(font.Height(), -32) << "24 points at 96 pixels an inch";
    EXPECT_EQ(font.Style(), fsBold | fsItalic);
    EXPECT_EQ(Shown("Font.Height"), "-32");

    dialog = OpenDialog<QFontDialog>("Font");
    ASSERT_NE(dialog, nullptr);
    // An 8 point font without bold or italic is set and then rejected, so both height and style
    // must still be the values accepted before.
    dialog->setCurrentFont(QFont(family, 8));
    Answer(dialog, false);
    EXPECT_EQ(font.Height(), -32);
    EXPECT_EQ(font.Style(), fsBold | fsItalic);
}

// As the tree's font in the test window: a face the machine may draw with
// another, bold, in pixels.
TEST_F(GridDialogTest, TheFontDialogStartsFromTheFontAndOkWritesOnlyWhatChanged)
{
    TFont& font = *Form->Control1->Font();
    font.SetName("Verdana");
    font.SetHeight(-16);
    font.SetStyle(fsBold);
    // The stored name may not be installed; the dialog should start from the family actually
    // drawn, while the stored name must stay Verdana through every accepted change.
    const QString drawn = QFontInfo(font.ToQFont()).family();
    const auto expectFont = [&](const char* name, int height, TFontStyles style) {
        EXPECT_EQ(font.Name(), name);
        EXPECT_EQ(font.Height(), height);
        EXPECT_EQ(font.Style(), style);
    };

    auto* dialog = OpenDialog<QFontDialog>("Font");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentFont().family(), drawn);
    EXPECT_EQ(dialog->currentFont().pointSize(), 12) << "16 pixels at 96 pixels an inch";
    EXPECT_TRUE(dialog->currentFont().bold());
    EXPECT_FALSE(dialog->currentFont().italic());
    // Accepting without a change writes nothing, so the drawn family does not replace the stored
    // name.
    Answer(dialog, true);
    expectFont("Verdana", -16, fsBold);

    // What picking a face in the dialog's list of styles gives.
    const auto face = [&](const QFont& font, bool bold, bool italic) {
        // Looks through the drawn family's styles for one whose bold and italic flags match, built
        // at the current point size; underline is copied over because a style from the database
        // does not carry it.
        for (const QString& style : QFontDatabase::styles(drawn)) {
            QFont picked = QFontDatabase::font(drawn, style, font.pointSize());
            if (picked.bold() == bold && picked.italic() == italic) {
                picked.setUnderline(font.underline());
                return picked;
            }
        }
        ADD_FAILURE() << "no face of " << drawn.toStdString() << " in bold " << bold << " and italic " << italic;
        // Falls back to the unchanged font so that the loop can go on; the failure is already
        // recorded.
        return font;
    };
    // Each change is applied to the font the dialog opens with, so the steps build on one another:
    // at 15 points the height becomes 15 × 96 / 72 = 20 pixels, hence -20 from the second step on.
    const struct {
        std::function<QFont(QFont)> Change;
        int Height;
        TFontStyles Style;
    } changes[] = {
        {[&](QFont f) { return face(f, true, true); }, -16, fsBold | fsItalic},
        {[](QFont f) { f.setPointSize(15); return f; }, -20, fsBold | fsItalic},
        {[&](QFont f) { return face(f, false, true); }, -20, fsItalic},
        {[](QFont f) { f.setUnderline(true); return f; }, -20, fsItalic | fsUnderline},
    };
    for (const auto& change : changes) {
        dialog = OpenDialog<QFontDialog>("Font");
        ASSERT_NE(dialog, nullptr);
        // The dialog reopens on the stored font every time, so picking a face keeps the point
        // size, and Height stays at its earlier value.
        dialog->setCurrentFont(change.Change(dialog->currentFont()));
        Answer(dialog, true);
        expectFont("Verdana", change.Height, change.Style);
    }

    // After the last change the font is italic and underlined but not bold, and the dialog must
    // open showing all three.
    dialog = OpenDialog<QFontDialog>("Font");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->currentFont().italic()) << "the dialog starts from a slanted face too";
    EXPECT_TRUE(dialog->currentFont().underline());
    EXPECT_FALSE(dialog->currentFont().bold());
}

// As in the test window: a row added to the list box through its grid.
TEST_F(GridDialogTest, TheStringListEditorAddsAnItemToTheListBox)
{
    TVListBox& list = *Form->List1;
    // The grid is switched from the default control to the list box, so its rows become the list
    // box's properties.
    Grid->SetTIObject(&list);
    auto* dialog = OpenDialog<TStringListDialog>("Items");
    ASSERT_NE(dialog, nullptr);
    // Every item ends with a newline, so moving to the end and typing adds a fifth line instead of
    // extending "three".
    EXPECT_EQ(dialog->Text(), "zero\none\ntwo\nthree\n");
    EXPECT_EQ(dialog->windowTitle(), "List1.Items");
    // Counting starts before the answer, so only paints after the write are counted.
    PaintCounter paints(&list);
    dialog->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog->Editor(), "four");
    Answer(dialog, true);
    ASSERT_EQ(list.Items().Count(), 5);
    EXPECT_EQ(list.Items()[4], "four");
    EXPECT_EQ(Shown("Items"), R"(("zero", "one", "two", "three", "four"))");
    EXPECT_TRUE(WaitUntil([&] { return paints.Count > 0; }));

    dialog = OpenDialog<TStringListDialog>("Items");
    ASSERT_NE(dialog, nullptr);
    // All text is replaced and then rejected, which must leave the five items untouched.
    dialog->SetText("gone");
    Answer(dialog, false);
    EXPECT_EQ(list.Items().Count(), 5);
}

// Enter belongs to the text: Ctrl+Enter answers, Tab reaches the buttons.
TEST_F(GridDialogTest, TheStringListEditorIsAnsweredFromTheKeyboard)
{
    TVListBox& list = *Form->List1;
    Grid->SetTIObject(&list);
    // The dialog frees itself once answered.
    QPointer<TStringListDialog> dialog = OpenDialog<TStringListDialog>("Items");
    ASSERT_NE(dialog, nullptr);
    // The dialog is made the active window and the test waits for it before typing, so that Tab
    // moves focus inside it.
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->Editor()->setFocus();
    dialog->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog->Editor(), "four");
    // Tab leaves the editor instead of inserting a tab character, which the unchanged text on the
    // following line confirms.
    QTest::keyClick(dialog->Editor(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dialog->Editor());
    EXPECT_EQ(dialog->Text(), "zero\none\ntwo\nthree\nfour");
    dialog->Editor()->setFocus();
    // A plain Return inserts a newline, so "five" lands on a line of its own.
    QTest::keyClick(dialog->Editor(), Qt::Key_Return);
    QTest::keyClicks(dialog->Editor(), "five");
    // Ctrl+Return accepts the dialog; if it deletes itself the QPointer becomes null, which the
    // check below allows for.
    QTest::keyClick(dialog->Editor(), Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    // Six items: the four starting ones, then "four" and "five".
    ASSERT_EQ(list.Items().Count(), 6);
    EXPECT_EQ(list.Items()[5], "five");
}

TEST_F(GridDialogTest, PicturesAndImagesLoadAChosenFileOrAreCleared)
{
    TTestControl& control = *Form->Control1;
    // The same steps run for a picture property, its nested Image and a plain image property; the
    // lambda reads the matching member on every call.
    for (const char* path : {"Picture", "Picture.Image", "Glyph"}) {
        SCOPED_TRACE(path);
        const auto image = [&] { return QString(path) == "Glyph" ? control.FGlyph : control.Picture()->Image(); };

        auto* editor = OpenEditor<TDialogEditor>(path);
        ASSERT_NE(editor, nullptr);
        // The cross clears the image and closes the editor without opening a dialog.
        ClickButton(editor, "×");
        QApplication::processEvents();
        EXPECT_TRUE(image().isNull());
        EXPECT_FALSE(EditorOpen(path));

        auto* dialog = OpenDialog<QFileDialog>(path);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(ImageFile());
        Answer(dialog, true);
        // The size check relies on the resource image being 24 by 24 pixels.
        EXPECT_EQ(image().size(), QSize(24, 24));

        dialog = OpenDialog<QFileDialog>(path);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(BrokenImageFile());
        // A file that cannot be read keeps the previous image and leaves a message naming the row
        // path and the file's name.
        Answer(dialog, true);
        EXPECT_EQ(image().size(), QSize(24, 24));
        EXPECT_EQ(Grid->Message(), QStringLiteral("%1 takes an image file; broken.png cannot be read as one").arg(path));

        dialog = OpenDialog<QFileDialog>(path);
        ASSERT_NE(dialog, nullptr);
        // Rejecting keeps the image that was loaded before.
        Answer(dialog, false);
        EXPECT_EQ(image().size(), QSize(24, 24));
    }
    EXPECT_EQ(Shown("Glyph"), "(image 24x24)");
}

// An answer that comes after its row is gone is dropped.
TEST_F(GridDialogTest, ADialogClosesUnansweredWhenItsComponentGoes)
{
    auto* editor = OpenEditor<TColorEditor>("FrameColor");
    ASSERT_NE(editor, nullptr);
    ClickButton(editor, "…");
    QPointer<QColorDialog> dialog = Opened<QColorDialog>();
    ASSERT_NE(dialog, nullptr);
    // Switching the grid to another component must close the open colour dialog and clear the
    // grid's current dialog.
    Grid->SetTIObject(Form->Control2);
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    EXPECT_EQ(Grid->Dialogs()->Current(), nullptr);
    // If the dialog still exists, accepting it now must not write anything: Control2's colour has
    // to stay clBlack.
    if (dialog)
        Answer(dialog, true);
    EXPECT_EQ(Form->Control2->FFrameColor, clBlack);

    auto* fontDialog = OpenDialog<QFontDialog>("Font");
    ASSERT_NE(fontDialog, nullptr);
    // Control1's Buddy is cleared before Control2 is deleted, and std::exchange nulls the form's
    // member so the form no longer refers to the deleted control.
    Form->Control1->FBuddy = nullptr;
    delete std::exchange(Form->Control2, nullptr);
    // After the deletion the grid has neither a current dialog nor an inspected object.
    EXPECT_EQ(Grid->Dialogs()->Current(), nullptr);
    EXPECT_EQ(Grid->TIObject(), nullptr);
    // Pending events from the closed font dialog are processed while the test is still running.
    QApplication::processEvents();
}

} // namespace
