/*
 * Drives a TVComboBox with synchronous Qt key and mouse events and checks several things: what the
 * box paints, where it opens its drop-down TVListBox and with which settings, how a choice reaches
 * ItemIndex and OnSelect, and when lists are freed. The ComboBox fixture puts the box in a panel
 * on a shown, active window and counts OnSelect calls. Open clicks the box and returns the list it
 * dropped. After a list closes by itself, a Click or a MouseMove over the box must clear a pending
 * flag before the next Click opens again. Shows compares the box's picture with a reference box
 * set up the same way.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <climits>
#include <gtest/gtest.h>

#include "TCustomPanel.h"
#include "TForm.h"
#include "WidgetProbe.h"
#include "vcombobox.h"

namespace {

// Opaque white as QImage::pixel returns it. Configure draws the text in white on a navy box, so
// pixels of this value are taken to be text.
constexpr QRgb kWhite = 0xFFFFFFFF;

// The combo box with the handlers the class library calls within reach.
class ComboBoxProbe : public TVComboBox {
public:
    using TVComboBox::Click;
    using TVComboBox::MouseMove;
    using TVComboBox::TVComboBox;
};

// Item i has the text of i, so an item's index and its text agree. A count of 0 gives an empty
// list.
TStringList Digits(int count)
{
    TStringList items;
    for (int i = 0; i < count; ++i)
        items.Add(std::to_string(i));
    return items;
}

// Shared by the fixture's box and the reference in Shows, so their pictures can differ only by
// item and index. The 288 by 30 bounds feed the positions the tests derive.
void Configure(TVComboBox& combo)
{
    combo.SetBounds(10, 8, 288, 30);
    combo.SetColor(clNavy);
    combo.SetListColor(clNavy);
    combo.SetCursorColor(clSkyBlue);
    combo.SetScrollColor(clGreen);
    combo.SetScrollWidth(25);
    combo.SetSelectColor(clBlue);
    combo.SetListAlign(taRightJustify);
    combo.Font()->SetName("Verdana");
    combo.Font()->SetHeight(-16);
    combo.Font()->SetStyle(fsBold);
    combo.Font()->SetColor(clWhite);
}

// Sent with sendEvent, so the handler has run when this returns. No key release follows.
void SendKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Presses and double clicks report the button as held. A release reports the button with none
// held, and a move reports neither, matching the state after the event.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const Qt::MouseButtons held = press ? button : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The move first puts the pointer over the point, so the box sees it there before press and
// release.
void ClickOn(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseMove, at);
    SendMouse(widget, QEvent::MouseButtonPress, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

// A move with the left button held down, as a hand's does between press and
// release.
void DragTo(QWidget* widget, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Runs pending deleteLater deletions now, so a QPointer to a freed list reads null.
void FreeDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The combo box as the test window configures it: in a 48-pixel panel on
// the window, its list opening on the window itself.
class ComboBox : public testing::Test {
protected:
    // The window is shown and made active so that focus changes, such as the list taking focus
    // when it opens, take effect.
    void SetUp() override
    {
        window.resize(400, 400);
        panel.SetBounds(40, 0, 312, 48);
        combo.SetParent(&panel);
        Configure(combo);
        combo.SetItems(Digits(10));
        combo.SetItemIndex(0);
        // Counts choices. Each call also checks that the sender is the box.
        combo.SetOnSelect(TNotifyEvent([this](TObject* sender) {
            EXPECT_EQ(sender, &combo);
            ++selects;
        }));
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    // Click is the protected handler that ComboBoxProbe makes public. If no list shows, the
    // expectation fails but the pointer is still returned, so callers that use it check it again.
    TVListBox* Open()
    {
        combo.Click();
        TVListBox* list = combo.DropDownList();
        EXPECT_TRUE(list && list->isVisible());
        return list;
    }

    // Whether the box shows `text` exactly as a box holding only that item.
    bool Shows(const QString& text)
    {
        TForm other(nullptr);
        TVComboBox reference(&other);
        Configure(reference);
        TStringList items;
        // The reference box gets one item at index 0, or for "---" no items and index -1, so its
        // picture is the expected text or the dashes.
        if (text != "---")
            items.Add(text.toStdString());
        reference.SetItems(items);
        reference.SetItemIndex(text == "---" ? -1 : 0);
        reference.SetTextAlign(combo.TextAlign());
        return Snapshot(combo) == Snapshot(reference);
    }

    TForm window{nullptr};
    // Heap objects with the window as owner, held by reference because some tests delete them. The
    // box is created on the window and moved into the panel in SetUp.
    TPanel& panel = *new TPanel(&window);
    ComboBoxProbe& combo = *new ComboBoxProbe(&window);
    int selects = 0;
};

TEST_F(ComboBox, ShowsTheChosenItemOrDashesPlacedByTheAlignment)
{
    const QFontMetrics metrics(combo.Font()->ToQFont());
    struct Case {
        TAlignment align;
        int index;
        QString text;
    } cases[] = {
        {taCenter, -1, "---"},
        {taCenter, 0, "0"},
        {taCenter, 9, "9"},
        {taCenter, 10, "---"},
        {taCenter, -5, "---"},
        {taLeftJustify, 7, "7"},
        {taRightJustify, 10, "---"},
    };
    for (const Case& c : cases) {
        combo.SetTextAlign(c.align);
        combo.SetItemIndex(c.index);
        EXPECT_EQ(combo.ItemIndex(), c.index);
        const int tw = metrics.horizontalAdvance(c.text);
        // Text left edge: 5 pixels in from the left or right, or centred in the 288-pixel width.
        // For example, centred with tw = 10 gives x = 139.
        const int x = c.align == taLeftJustify ? 5 : c.align == taRightJustify ? 288 - tw - 5 : (288 - tw) / 2;
        const QImage image = Snapshot(combo);
        QRect text;
        // Bounding box of every white pixel, that is of the drawn text.
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px)
                if (image.pixel(px, py) == kWhite)
                    text |= QRect(px, py, 1, 1);
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.index));
        EXPECT_TRUE(Shows(c.text));
        EXPECT_GE(text.left(), x);
        EXPECT_LT(text.right(), x + tw);
        // Vertically the text must lie within one font line centred in the 30-pixel height.
        EXPECT_GE(text.top(), (30 - metrics.height()) / 2);
        EXPECT_LT(text.bottom(), (30 - metrics.height()) / 2 + metrics.height());
    }
}

TEST_F(ComboBox, OpensAFreshFocusedListDirectlyBelowItselfOnTheListParent)
{
    // Index 8 is the ninth of ten items. With five rows showing it lands on the last row, so
    // GetItemOfs is 4.
    combo.SetItemIndex(8);
    TVListBox* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Parent(), &window);
    // Row height is the font height plus LineHeightCorrect, which is 2 here.
    const int rowHeight = QFontMetrics(combo.Font()->ToQFont()).height() + 2;
    EXPECT_EQ(list->LineHeight(), rowHeight);
    // On the window, x is panel 40 plus box 10, and y is panel 0 plus box 8 plus box height 30, so
    // 38. The width is the box's 288 and the height five rows.
    EXPECT_EQ(list->geometry(), QRect(40 + 10, 0 + 8 + 30, 288, 5 * rowHeight));
    // The point (200, 45) lies inside the list, so the list must be the topmost child there.
    EXPECT_EQ(window.childAt(200, 45), list);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_TRUE(list->LostFocusHide);

    EXPECT_EQ(list->BorderColor(), clBlack);
    EXPECT_EQ(list->CursorColor(), clSkyBlue);
    EXPECT_EQ(list->SelectColor(), clBlue);
    EXPECT_EQ(list->Color(), clNavy);
    EXPECT_EQ(list->ScrollColor(), clGreen);
    EXPECT_EQ(list->ScrollWidth(), 25);
    EXPECT_TRUE(list->Font()->IsEqual(*combo.Font()));
    // An equal but separate font object.
    EXPECT_NE(list->Font(), combo.Font());
    EXPECT_EQ(list->TextAlign(), taRightJustify);
    EXPECT_EQ(list->TextOfs(), 5);
    EXPECT_EQ(list->LineHeightCorrect(), 2);
    EXPECT_EQ(list->Items(), combo.Items());
    EXPECT_EQ(list->ItemIndex(), 8);
    EXPECT_EQ(list->GetItemOfs(), 4); // the chosen item on the last row

    // What changes afterwards waits for the next opening.
    combo.SetListColor(clRed);
    // Changes made after opening leave the open list's colour and items as they were.
    combo.SetItems(Digits(2));
    EXPECT_EQ(list->Color(), clNavy);
    EXPECT_EQ(list->Items().Count(), 10);
}

TEST_F(ComboBox, ListsHaveTheirFullHeightWhateverTheItems)
{
    // With no items the list is still ListLinesCount rows tall, 7 here.
    combo.SetItems({});
    combo.SetListLinesCount(7);
    TVListBox* list = Open();
    EXPECT_EQ(list->Height(), 7 * list->LineHeight());
    EXPECT_EQ(list->Items().Count(), 0);
}

// Rows times row height beyond an int: the list is as tall as a control can
// be; fewer than no rows make it empty.
TEST_F(ComboBox, ListsOfMoreRowsThanFitAnIntAreAsTallAsAControlCanBe)
{
    // INT_MAX rows, or INT_MAX/4 rows with an INT_MAX row correction, overflow an int, so the
    // height is capped at TWinControl::MaxSize. Negative counts give 0.
    const struct {
        int lines;
        int lineHeightCorrect;
        int height;
    } cases[] = {
        {INT_MAX, 2, TWinControl::MaxSize},
        {INT_MAX / 4, INT_MAX, TWinControl::MaxSize},
        {INT_MIN, 2, 0},
        {-1, 2, 0},
    };
    for (const auto& c : cases) {
        combo.SetListLinesCount(c.lines);
        combo.SetLineHeightCorrect(c.lineHeightCorrect);
        TVListBox* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Height(), c.height) << c.lines;
        // Paints the list at its extreme height. Escape then closes it, and a list closed by
        // Escape leaves nothing pending, so the next case opens at once.
        list->repaint();
        SendKey(list, Qt::Key_Escape);
    }
}

TEST_F(ComboBox, AnIndexPastTheItemsShowsDashesAndSelectsNoRowInTheList)
{
    // An index past the ten items is kept as given, not clamped.
    combo.SetItemIndex(12);
    EXPECT_EQ(combo.ItemIndex(), 12);
    EXPECT_TRUE(Shows("---"));
    EXPECT_EQ(Open()->ItemIndex(), -1);
}

TEST_F(ComboBox, EnterTakesTheItemAndTheNextClickOnlyClearsThePendingFlag)
{
    TVListBox* list = Open();
    SendKey(list, Qt::Key_Down);
    SendKey(list, Qt::Key_Down);
    // Two Downs from row 0 reach row 2, and Return chooses it.
    SendKey(list, Qt::Key_Return);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->hasFocus()) << "the closed list would go on choosing";
    EXPECT_TRUE(Shows("2"));

    // The pointer rests on the box: the first click opens nothing.
    combo.Click();
    // The click only cleared the pending flag, so the closed list is still the box's DropDownList.
    EXPECT_EQ(combo.DropDownList(), list);
    EXPECT_FALSE(list->isVisible());
    // The next opening makes a new list with the current index selected.
    TVListBox* next = Open();
    EXPECT_NE(next, list);
    EXPECT_EQ(next->ItemIndex(), 2);

    // A move over the box catches up with a list that closed by itself.
    SendKey(next, Qt::Key_Return);
    combo.MouseMove({}, 5, 5);
    EXPECT_NE(Open(), next);
    // Both Return choices fired OnSelect.
    EXPECT_EQ(selects, 2);
}

TEST_F(ComboBox, ALeftClickOnARowTakesItsItem)
{
    TVListBox* list = Open();
    // Three rows down plus 3 pixels lies inside row 3.
    ClickOn(list, {40, 3 * list->LineHeight() + 3});
    EXPECT_EQ(combo.ItemIndex(), 3);
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(Shows("3"));
}

TEST_F(ComboBox, ChoosingNothingOrPastTheItemsShowsDashes)
{
    combo.SetItemIndex(-1);
    SendKey(Open(), Qt::Key_Return);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(Shows("---"));

    // Clears the flag left pending by the Return choice, so the next Click opens.
    combo.MouseMove({}, 5, 5);
    combo.SetItems(Digits(3));
    TVListBox* list = Open();
    // Row 4 is past the three items yet is still taken: the index becomes 4 and the box shows
    // dashes.
    ClickOn(list, {40, 4 * list->LineHeight() + 3});
    EXPECT_EQ(combo.ItemIndex(), 4);
    EXPECT_EQ(selects, 2);
    EXPECT_TRUE(Shows("---"));
}

TEST_F(ComboBox, EscapeOrAClickOnTheBoxClosesWithoutChoosing)
{
    combo.SetItemIndex(3);
    TVListBox* list = Open();
    SendKey(list, Qt::Key_Down);
    SendKey(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo.ItemIndex(), 3);

    list = Open(); // opens at once: nothing is pending
    SendKey(list, Qt::Key_Down);
    // A Click on the open box closes it. The Down moved only the list's cursor, not the box's
    // index.
    combo.Click();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo.ItemIndex(), 3);
    EXPECT_EQ(selects, 0);
    EXPECT_NE(Open(), list);
}

TEST_F(ComboBox, TheListClosesWhenItLosesTheFocusOrAPressLandsElsewhere)
{
    QLineEdit other(&window);
    other.setGeometry(10, 300, 100, 30);
    other.show();
    // A part of the window that takes no focus when pressed.
    QWidget background(&window);
    background.setGeometry(300, 300, 90, 90);
    background.setFocusPolicy(Qt::NoFocus);
    background.show();

    TVListBox* list = Open();
    // Focus moving to another widget hides the list.
    other.setFocus();
    EXPECT_FALSE(list->isVisible());
    // The list closed by itself, so this move clears the pending flag before the next Open.
    combo.MouseMove({}, 5, 5);

    list = Open();
    // A right press and release on the list neither chooses nor closes.
    SendMouse(list, QEvent::MouseButtonPress, {20, 5}, Qt::RightButton);
    SendMouse(list, QEvent::MouseButtonRelease, {20, 5}, Qt::RightButton);
    EXPECT_TRUE(list->isVisible());
    // A left press on the NoFocus background moves no focus, yet it must still hide the list and
    // take focus away from it.
    SendMouse(&background, QEvent::MouseButtonPress, {40, 40});
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->hasFocus());
    combo.MouseMove({}, 5, 5);

    list = Open();
    // A full click on the box itself closes the open list without choosing.
    ClickOn(&combo, {20, 5});
    EXPECT_FALSE(list->isVisible());
    EXPECT_NE(Open(), list);
    EXPECT_EQ(selects, 0);
}

// A hand's click on the box rarely holds still: the pointer may move a pixel
// between press and release.
TEST_F(ComboBox, APressOnTheOpenBoxThatMovesBeforeItsReleaseClosesTheList)
{
    // Releases at the press point, one pixel off in x or in y, and far away at (120, 20). Each
    // must close the list.
    const QPoint releases[] = {{20, 5}, {21, 5}, {20, 6}, {120, 20}};
    for (const QPoint release : releases) {
        // Each round opens the list with a full click, then checks that a second press, drag and
        // release closes it without making a new list.
        ClickOn(&combo, {20, 5});
        TVListBox* list = combo.DropDownList();
        ASSERT_TRUE(list && list->isVisible());

        SendMouse(&combo, QEvent::MouseButtonPress, {20, 5});
        DragTo(&combo, release);
        SendMouse(&combo, QEvent::MouseButtonRelease, release);
        SCOPED_TRACE(std::to_string(release.x()) + "," + std::to_string(release.y()));
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(combo.DropDownList(), list) << "a new list opened";
    }
}

// Quick clicks arrive as press, release, the second press as a double click,
// release, and again. Each is a click: the list is open after an odd number
// of them and closed after an even number, and none is lost.
TEST_F(ComboBox, QuickClicksOpenAndCloseTheListOnceEach)
{
    const QPoint at(20, 5);
    // Runs once from a closed box and once from an open one. Every even-numbered press arrives as
    // a double click.
    for (const bool startOpen : {false, true}) {
        if (startOpen)
            ClickOn(&combo, at);
        bool open = startOpen;
        for (int click = 1; click <= 5; ++click) {
            SendMouse(&combo, click % 2 == 0 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at);
            SendMouse(&combo, QEvent::MouseButtonRelease, at);
            open = !open;
            TVListBox* list = combo.DropDownList();
            SCOPED_TRACE("click " + std::to_string(click) + (startOpen ? " on the open box" : " on the closed box"));
            EXPECT_EQ(list && list->isVisible(), open);
        }
        // Closes a list left open, so the second run starts from a closed box.
        if (open)
            SendKey(combo.DropDownList(), Qt::Key_Escape);
    }
    EXPECT_EQ(selects, 0);
}

// A double click is one click and one double click for the handlers, as on
// every control.
TEST_F(ComboBox, ADoubleClickFiresOnClickOnce)
{
    int clicks = 0;
    int doubleClicks = 0;
    combo.SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    combo.SetOnDblClick(TNotifyEvent([&](TObject*) { ++doubleClicks; }));
    SendMouse(&combo, QEvent::MouseButtonPress, {20, 5});
    SendMouse(&combo, QEvent::MouseButtonRelease, {20, 5});
    SendMouse(&combo, QEvent::MouseButtonDblClick, {20, 5});
    SendMouse(&combo, QEvent::MouseButtonRelease, {20, 5});
    // The second press counts as a double click, not as a second OnClick.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
}

// The second press of a double click released off the box is no click, as
// a single press released there is none.
TEST_F(ComboBox, ASecondPressReleasedOffTheBoxLeavesTheListAsItIs)
{
    ClickOn(&combo, {20, 5});
    TVListBox* list = combo.DropDownList();
    SendMouse(&combo, QEvent::MouseButtonDblClick, {20, 5});
    // The double-click press lands on the box, but the release at y 60 falls below the 30-pixel
    // box.
    DragTo(&combo, {20, 60});
    SendMouse(&combo, QEvent::MouseButtonRelease, {20, 60});
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(combo.DropDownList(), list);
}

TEST_F(ComboBox, AnOnMouseUpHandlerMayFreeTheBoxAtTheSecondReleaseOfADoubleClick)
{
    // The QPointer reads null once the OnMouseUp handler deletes the box on the second release.
    const QPointer<TVComboBox> box(&combo);
    int releases = 0;
    combo.SetOnMouseUp(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) {
        if (++releases == 2)
            delete box.data();
    }));
    SendMouse(&combo, QEvent::MouseButtonPress, {20, 5});
    SendMouse(&combo, QEvent::MouseButtonRelease, {20, 5});
    SendMouse(&combo, QEvent::MouseButtonDblClick, {20, 5});
    SendMouse(&combo, QEvent::MouseButtonRelease, {20, 5});
    EXPECT_TRUE(box.isNull());
    FreeDeferred();
    // After deferred deletions, no list is left on the window.
    EXPECT_TRUE(window.findChildren<TVListBox*>().isEmpty());
}

TEST_F(ComboBox, ListsOfEarlierOpeningsAreFreed)
{
    // Only the latest opening's list may survive. Earlier ones are freed through deferred
    // deletion.
    QPointer<TVListBox> first = Open();
    SendKey(first, Qt::Key_Escape);
    QPointer<TVListBox> second = Open();
    SendKey(second, Qt::Key_Escape);
    Open();
    FreeDeferred();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(window.findChildren<TVListBox*>().size(), 1);
}

TEST_F(ComboBox, ReopeningFromTheListsOwnHandlerFreesItOnlyAfterwards)
{
    // The choice reopens the box while the list's key handler still runs.
    combo.SetOnSelect(TNotifyEvent([this](TObject*) {
        combo.Click(); // clears the pending flag
        combo.Click(); // opens the next list
    }));
    QPointer<TVListBox> first = Open();
    SendKey(first, Qt::Key_Return);
    // The first list still exists after its own key handler returns and is freed only by deferred
    // deletion.
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());
    EXPECT_NE(combo.DropDownList(), first);
    EXPECT_TRUE(combo.DropDownList()->isVisible());
    FreeDeferred();
    EXPECT_TRUE(first.isNull());
}

TEST_F(ComboBox, TheListIsPlacedBelowTheBoxHoweverDeepTheBoxLies)
{
    TPanel& outer = *new TPanel(&window);
    outer.SetBounds(30, 100, 350, 200);
    TPanel& inner = *new TPanel(&window);
    inner.SetParent(&outer);
    inner.SetBounds(20, 10, 320, 60);
    combo.SetParent(&inner);
    // Outer panel (30, 100), inner panel (20, 10), and box (10, 8) plus its height 30 put the
    // list's top-left at (60, 148) on the window.
    EXPECT_EQ(Open()->geometry().topLeft(), QPoint(30 + 20 + 10, 100 + 10 + 8 + 30));

    // On the box's own parent it is the box's own position.
    SendKey(combo.DropDownList(), Qt::Key_Escape);
    // With the inner panel as list parent, the list sits at the box's own position, (10, 38).
    combo.SetListParent(&inner);
    TVListBox* list = Open();
    EXPECT_EQ(list->Parent(), &inner);
    EXPECT_EQ(list->geometry().topLeft(), QPoint(10, 8 + 30));
}

TEST_F(ComboBox, ABoxDestroyedWithItsListOpenLeavesNothingBehind)
{
    QPointer<TVListBox> list = Open();
    // The box is deleted while its list is open. The list outlives it but is hidden.
    delete &combo;
    ASSERT_FALSE(list.isNull());
    EXPECT_FALSE(list->isVisible());
    // Its handlers no longer reach the box.
    SendKey(list, Qt::Key_Return);
    SendKey(list, Qt::Key_Escape);
    FreeDeferred();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(window.findChildren<TVListBox*>().isEmpty());
    EXPECT_EQ(selects, 0);
}

TEST_F(ComboBox, AListParentDestroyedFirstLeavesNothingDangling)
{
    auto* host = new TPanel(&window);
    host->SetBounds(0, 100, 400, 300);
    combo.SetListParent(host);
    QPointer<TVListBox> list = Open();
    EXPECT_EQ(list->Parent(), host);
    // Deleting the list parent frees the list, and the box clears both its ListParent and
    // DropDownList.
    delete host;
    EXPECT_TRUE(list.isNull());
    EXPECT_EQ(combo.ListParent(), nullptr);
    EXPECT_EQ(combo.DropDownList(), nullptr);

    combo.Click(); // the list was open: this click closes it
    combo.MouseMove({}, 5, 5);
    // A press while the freed list was being watched.
    SendMouse(&window, QEvent::MouseButtonPress, {380, 380});
    // With no list parent left, the list opens on the box's own parent.
    list = Open();
    EXPECT_EQ(list->Parent(), &panel);
    EXPECT_EQ(list->geometry().topLeft(), QPoint(10, 8 + 30));
}

TEST_F(ComboBox, SettersRepaintAsTheirPropertiesSay)
{
    PaintCounter paints(&combo);
    // Setting items or LineHeightCorrect paints nothing. Setting the index paints even when it is
    // unchanged. Setting the same border colour a second time paints nothing.
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetItems(Digits(4)); }), 0);
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetLineHeightCorrect(5); }), 0);
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetItemIndex(combo.ItemIndex()); }), 1);
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetBorderColor(clRed); }), 1);
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetBorderColor(clRed); }), 0);
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetTextAlign(taLeftJustify); }), 1);
    EXPECT_EQ(paints.PaintsAfter([&] { combo.SetSelectColor(clGreen); }), 1);
}

TEST(ComboBoxDefaults, ANewBoxSitsOnItsOwnerAndDropsItsListThere)
{
    TForm owner(nullptr);
    TVComboBox combo(&owner);
    // By default the owner is the parent and also the list parent.
    EXPECT_EQ(combo.Parent(), &owner);
    EXPECT_EQ(combo.ListParent(), &owner);
    EXPECT_EQ(QSize(combo.Width(), combo.Height()), QSize(200, 30));
    EXPECT_EQ(combo.BevelOuter(), bvSpace);
    EXPECT_EQ(combo.Color(), clDefault);
    EXPECT_EQ(combo.ListColor(), clDefault);
    EXPECT_EQ(combo.CursorColor(), clYellow);
    EXPECT_EQ(combo.ScrollColor(), clRed);
    EXPECT_EQ(combo.SelectColor(), clGreen);
    EXPECT_EQ(combo.ScrollWidth(), 10);
    EXPECT_EQ(combo.ListAlign(), taLeftJustify);
    EXPECT_EQ(combo.TextAlign(), taCenter);
    EXPECT_EQ(combo.ListLinesCount(), 5);
    EXPECT_EQ(combo.LineHeightCorrect(), 2);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.DropDownList(), nullptr);
    EXPECT_EQ(combo.Canvas().Font().Color(), clBlack);
}

} // namespace
