/*
 * Exercises the property grid's editing aids on the fixture's control. It covers resetting a row
 * to its class default with Delete or the context menu, finding a row by typing part of its name,
 * and stepping an integer with arrows and the wheel while its editor is open. It also checks
 * tooltips that show long strings and lists in full. Each test drives the grid through real key,
 * mouse and wheel events, then checks both the grid's rows and the live control's fields.
 */
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include "GridFixture.h"
#include "TPropertyFindLine.h"

namespace {

TEST_F(GridTest, DeleteSetsAValueBackToTheDefaultItsClassStates)
{
    // A reference to the live control, so each check reads what the grid actually wrote rather
    // than what it shows.
    const TTestControl& control = *Form->Control1;
    Choose("Align", "alBottom");
    Choose("Anchors.akRight", "True");
    Type("Font.Height", "-20");
    ASSERT_EQ(control.Align(), alBottom);

    // With the view focused and no editor open, Delete reaches the grid's reset rather than an
    // editor's text.
    View().setFocus();
    for (const char* path : {"Align", "Anchors.akRight", "Font.Height"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Model().CanReset(Value(path)));
        PressOn(path, Qt::Key_Delete);
        // CanReset turning false shows the row now equals its stated default, and no editor was
        // opened by the key.
        EXPECT_FALSE(Model().CanReset(Value(path))) << "now the default";
        EXPECT_FALSE(EditorOpen(path));
    }
    // The class defaults: alNone, akTop|akLeft, and a font height of 0.
    EXPECT_EQ(control.Align(), alNone);
    EXPECT_EQ(control.Anchors(), akTop | akLeft);
    EXPECT_EQ(control.Font()->Height(), 0);

    // No stated default, a value at its default, a read-only value: nothing.
    for (const char* path : {"Count", "Align", "Fixed", "Font"}) {
        EXPECT_FALSE(Model().CanReset(Value(path))) << path;
        PressOn(path, Qt::Key_Delete);
    }
    // -19 is the value Count started with, so pressing Delete on a row without a stated default
    // changed nothing and reported no message.
    EXPECT_EQ(control.FCount, -19);
    EXPECT_EQ(Grid->Message(), "");

    // In an editor, Delete deletes text.
    auto* line = OpenEditor<QLineEdit>("Font.Name");
    ASSERT_NE(line, nullptr);
    // With the cursor at 0, Delete removes the first character, leaving "efault", so the key
    // edited text instead of resetting the row.
    line->setCursorPosition(0);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(line->text(), "efault");
}

TEST_F(GridTest, TheContextMenuResetsTheRowItOpensOn)
{
    Choose("TextAlign", "taCenter");
    Choose("Align", "alTop");
    // The pointer hovers the Align row first, as it would before a real right click.
    QTest::mouseMove(View().viewport(), View().visualRect(Row("Align")).center());
    // What the window system makes of a right click.
    const QPoint at = View().visualRect(Row("Align")).center();
    // A Mouse-reason context menu event at the row's centre, with its global position mapped from
    // the viewport.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, View().viewport()->mapToGlobal(at));
    QApplication::sendEvent(View().viewport(), &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The menu holds exactly one action, the reset.
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* reset = menu->actions().first();
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_EQ(reset->text(), "Reset to default");
    // The current row moves before the choice: the menu keeps its own.
    View().setCurrentIndex(Row("TextAlign"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(reset).center());
    // The reset may land through the event loop after the click, so the check waits rather than
    // reading at once.
    EXPECT_TRUE(WaitUntil([&] { return Form->Control1->Align() == alNone; }));
    EXPECT_EQ(Form->Control1->FTextAlign, taCenter) << "only the row the menu opened on";
}

TEST_F(GridTest, TypingANameFindsItsRow)
{
    // Typed text is matched against row paths: "fsIta" finds a nested row, "rame" matches inside a
    // name, and "color" lands on Color rather than FrameColor.
    TPropertyFindLine& find = *Grid->FindLine();
    // Column 0 is compared because the current index may sit on the value column of the same row.
    const auto current = [&] { return View().currentIndex().siblingAtColumn(0); };
    const struct {
        const char* Typed;
        const char* Found;
    } finds[] = {
        {"textal", "TextAlign"},
        {"Height", "Height"},
        {"fsIta", "Font.Style.fsItalic"},
        {"color", "Color"},
        {"rame", "FrameColor"},
    };
    for (const auto& each : finds) {
        find.setFocus();
        // Cleared before each search, so each typed string is matched on its own.
        find.clear();
        QTest::keyClicks(&find, each.Typed);
        EXPECT_EQ(current(), Row(each.Found)) << each.Typed << " finds " << current().data().toString().toStdString();
    }
    // Finding Font.Style.fsItalic expanded both of its parents, and the last row found lies within
    // the viewport.
    EXPECT_TRUE(View().isExpanded(Row("Font.Style")));
    EXPECT_TRUE(View().isExpanded(Row("Font")));
    EXPECT_TRUE(View().viewport()->rect().intersects(View().visualRect(current())));

    // What no name holds leaves the row where it was.
    QTest::keyClicks(&find, "zzz");
    // The text is now "ramezzz", which matches nothing, so the current row stays on FrameColor.
    EXPECT_EQ(current(), Row("FrameColor"));
    // Return hands the focus to the view, and Ctrl+F on the view brings it back to the find line.
    QTest::keyClick(&find, Qt::Key_Return);
    EXPECT_TRUE(View().hasFocus());
    QTest::keyClick(&View(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find.hasFocus());
}

// Each notch is QWheelEvent::DefaultDeltasPerStep (120) of vertical angle delta, so 3 sends 360
// and -1 sends -120.
void Wheel(QWidget* widget, int notches)
{
    const QPointF at(widget->rect().center());
    QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, {},
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// Each step is written as it is made, within what the property takes.
TEST_F(GridTest, ArrowsAndTheWheelStepAnIntegerWhileItIsEdited)
{
    const TTestControl& control = *Form->Control1;
    auto* line = OpenEditor<QLineEdit>("Count");
    ASSERT_NE(line, nullptr);
    // Count starts at -19: Up gives -18, three wheel notches give -15, PageDown steps 10 to -25,
    // and one notch back gives -26, each written while the editor stays open.
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(control.FCount, -18);
    EXPECT_EQ(line->text(), "-18");
    Wheel(line, 3);
    EXPECT_EQ(control.FCount, -15);
    QTest::keyClick(line, Qt::Key_PageDown);
    EXPECT_EQ(control.FCount, -25);
    Wheel(line, -1);
    EXPECT_EQ(control.FCount, -26);
    EXPECT_TRUE(EditorOpen("Count"));
    EXPECT_EQ(Shown("Count"), "-26");
    // The editor closes only after the events posted by Return are handled, and the value stays as
    // stepped.
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(EditorOpen("Count"));
    EXPECT_EQ(control.FCount, -26);

    // Each case starts two steps short of a bound and presses twice: Small stops at 255 or 0,
    // Width at 16777215, and Count at the int limits, with no error message.
    const struct {
        const char* Path;
        const char* Start;
        int Key;
        std::function<bool(const TTestControl&)> Holds;
    } ends[] = {
        {"Small", "250", Qt::Key_PageUp, [](auto& c) { return c.FSmall == 255; }},
        {"Small", "5", Qt::Key_PageDown, [](auto& c) { return c.FSmall == 0; }},
        {"Width", "16777210", Qt::Key_PageUp, [](auto& c) { return c.Width() == 16777215; }},
        {"Count", "2147483647", Qt::Key_Up, [](auto& c) { return c.FCount == 2147483647; }},
        {"Count", "-2147483648", Qt::Key_Down, [](auto& c) { return c.FCount == -2147483648LL; }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.Path);
        Type(end.Path, end.Start);
        line = OpenEditor<QLineEdit>(end.Path);
        ASSERT_NE(line, nullptr);
        QTest::keyClick(line, Qt::Key(end.Key));
        QTest::keyClick(line, Qt::Key(end.Key));
        EXPECT_TRUE(end.Holds(control));
        EXPECT_EQ(Grid->Message(), "");
        // Escape closes the editor; the value stepped into the control stays.
        QTest::keyClick(line, Qt::Key_Escape);
    }

    // Text that is no number is left to the person.
    line = OpenEditor<QLineEdit>("Count");
    ASSERT_NE(line, nullptr);
    // Up on text that is no number leaves the text alone and writes nothing, so Count keeps the
    // -2147483648 of the last case.
    line->setText("abc");
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->text(), "abc");
    EXPECT_EQ(control.FCount, -2147483648LL);
}

TEST_F(GridTest, ALongStringOrListShowsInFullInItsTooltip)
{
    TTestControl& control = *Form->Control1;
    // 300 characters plus markup characters; the tooltip is HTML, so converting it back to plain
    // text must give the string exactly, < and & included.
    control.FText = QString(300, u'x') + QStringLiteral(" <end> & more");
    control.FItems.Clear();
    // 150 items: the tooltip lists items 0 to 99, one per line, then "… and 50 more".
    for (int item = 0; item < 150; ++item)
        control.FItems.Add("item " + std::to_string(item));
    Grid->RefreshValues();

    const QString text = QTextDocumentFragment::fromHtml(Value("Text").data(Qt::ToolTipRole).toString()).toPlainText();
    EXPECT_EQ(text, control.FText);
    const QString items = QTextDocumentFragment::fromHtml(Value("Items").data(Qt::ToolTipRole).toString()).toPlainText();
    EXPECT_TRUE(items.startsWith("item 0\nitem 1\n")) << items.left(40).toStdString();
    EXPECT_TRUE(items.contains("\nitem 99\n"));
    EXPECT_FALSE(items.contains("item 100"));
    EXPECT_TRUE(items.endsWith("… and 50 more"));
    // The row's own text is cut well short of the 300 characters the tooltip shows.
    EXPECT_LT(Shown("Items").size(), 300) << "the row itself stays short";
}

} // namespace
