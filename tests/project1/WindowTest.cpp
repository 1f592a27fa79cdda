/*
 * Tests of the test window, created once for the whole suite through Application.CreateForm and
 * then shared by every test. They check the components' order, classes, parents, geometry, anchors
 * and configured properties, and the layout when the window grows and shrinks. They also check how
 * the grids bind to their controls, the painted shapes and colours, the language toggle, the
 * tree's events and the tab order. Because Form1 is shared and the tests run in declaration order,
 * any test that changes the window sets the changed value back before it ends. The tab-order test
 * must run last.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TApplication.h"
#include "TBitmap.h"
#include "TPropertyGridModel.h"
#include "WindowComponents.h"
#include "InProgramFolder.h"
#include "unit1.h"

namespace {

// The caption expected after the toggle's Russian step; kEnglishCaption is the one the window
// starts with and returns to.
const QString kRussianCaption = QString::fromUtf8("Тест Quill компонентов");
const QString kEnglishCaption = QStringLiteral("Test of Quill components");

// The test window as the program creates it, once for all tests.
class Window : public testing::Test {
protected:
    // Registering the unit's classes comes before creation so that the window's description can
    // create its components.
    static void SetUpTestSuite()
    {
        RegisterUnit1Classes();
        RequireDerivedFormResource = true;
        // Creation runs inside InProgramFolder because the memo names its parser relative to the
        // program's folder; the memo test checks ParserDll and ParserHandle.
        InProgramFolder([] { Application.CreateForm(Form1); });
        // Lets the events queued during creation run before the first test reads the window.
        QApplication::processEvents();
    }

    // Called after a language toggle so that whatever the toggle queued has run before the caption
    // is read.
    void Retranslated() { QApplication::processEvents(); }
};

// Joins the NodeText of each node with single spaces and no leading space; an empty list gives an
// empty string.
std::string TreeTexts(const TVTreeModel::TNodeList& nodes)
{
    std::string texts;
    for (const TVTreeNode* node : nodes)
        texts += (texts.empty() ? "" : " ") + node->NodeText;
    return texts;
}

// The window has not been shown here; 1622 x 737 is the designed client size, and VButtonBol
// starts false.
TEST_F(Window, StartsWithItsSizeAndTheEnglishCaption)
{
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Form1->ClientWidth(), 1622);
    EXPECT_EQ(Form1->ClientHeight(), 737);
    EXPECT_EQ(Form1->Caption(), kEnglishCaption);
    EXPECT_FALSE(Form1->VButtonBol);
}

// Which of a control's four corner pixels, or of the pixels `inset` from
// them, lie inside its shape, as built by a paint: top-left, top-right,
// bottom-left, bottom-right.
std::vector<bool> CornersInside(TWinControl& control, int inset = 0)
{
    // The shape is built by a paint, so grab() renders the control first; reading mask() before
    // any paint would not show the current corners.
    control.grab();
    const QRegion shape = control.mask();
    const int left = inset;
    const int top = inset;
    // Pixel columns run from 0 to Width - 1. The inset moves every corner diagonally inward by
    // that many pixels.
    const int right = control.Width() - 1 - inset;
    const int bottom = control.Height() - 1 - inset;
    return {shape.contains(QPoint(left, top)), shape.contains(QPoint(right, top)),
        shape.contains(QPoint(left, bottom)), shape.contains(QPoint(right, bottom))};
}

// Object names in the list's order, so comparisons check the order as well as the members.
QStringList Names(const QList<QObject*>& objects)
{
    QStringList names;
    for (const QObject* object : objects)
        names << object->objectName();
    return names;
}

// Every pair of the window's controls that share some pixels.
QStringList Overlaps()
{
    QStringList overlaps;
    // Only the form's direct children are compared, so the memo and strips that fill Panel2 do not
    // count. Each unordered pair is tested once (j > i), pairs with a hidden control are skipped,
    // and each overlap reads as "A and B".
    const QList<TWinControl*> controls = Form1->findChildren<TWinControl*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (controls[i]->isVisible() && controls[j]->isVisible()
                && controls[i]->geometry().intersects(controls[j]->geometry()))
                overlaps << controls[i]->Name() + " and " + controls[j]->Name();
    return overlaps;
}

TEST_F(Window, CreatesEveryComponentInOrderInItsPlace)
{
    QStringList order;
    for (const ComponentRow& row : kComponents)
        order << row.name;
    // ImageList1 has no geometry, so it is absent from the table; the window lists it after every
    // control.
    order << "ImageList1";
    EXPECT_EQ(Names(Form1->Components()), order);

    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.name);
        auto* control = qobject_cast<TWinControl*>(Form1->FindComponent(QString::fromLatin1(row.name)));
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), row.className);
        ASSERT_NE(control->Parent(), nullptr);
        EXPECT_EQ(control->Parent()->objectName(), row.parent);
        EXPECT_EQ(control->geometry(), Expected(row.designed, *control));
        EXPECT_EQ(control->Anchors(), row.anchors);
        EXPECT_EQ(control->Align(), row.align);
    }
    // The image list is owned by the form as a plain object and is not a widget.
    EXPECT_EQ(Form1->ImageList1->parent(), Form1);
    EXPECT_EQ(qobject_cast<QWidget*>(Form1->ImageList1), nullptr);
}

// The tab list counts from 0: vtree1 0, TIPropertyGrid1 1, TIPropertyGrid2 2, Panel1 3, VButton2
// 4, Panel2 5, so the panels keep their creation positions.
TEST_F(Window, TabsThroughItsControlsInTheOrderOfCreationWithThePanelsAtThreeAndFive)
{
    EXPECT_EQ(Names(QList<QObject*>(Form1->TabList().begin(), Form1->TabList().end())),
        QStringList({"vtree1", "TIPropertyGrid1", "TIPropertyGrid2", "Panel1", "VButton2", "Panel2", "VEdit1",
            "vlistbox1", "TIPropertyGrid3", "TIPropertyGrid4", "Label1"}));
    EXPECT_EQ(Form1->Panel1->TabOrder(), 3);
    EXPECT_EQ(Form1->Panel2->TabOrder(), 5);
    // Panel2 keeps a tab list of its own, holding its three children in creation order.
    EXPECT_EQ(Names(QList<QObject*>(Form1->Panel2->TabList().begin(), Form1->Panel2->TabList().end())),
        QStringList({"VMemoText1", "VMemoScrollBar1", "VMemoScrollBar2"}));
}

TEST_F(Window, LeavesNoControlOverlappingAnotherAtTheDesignedSize)
{
    // Beyond no overlaps, every direct child must lie wholly inside the form's rectangle at the
    // designed size.
    EXPECT_EQ(Overlaps(), QStringList());
    for (const TWinControl* control : Form1->findChildren<TWinControl*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(Form1->rect().contains(control->geometry())) << control->Name().toStdString();
}

// The anchored controls follow the bottom edge; shrinking back restores the
// designed places.
TEST_F(Window, AnchoredControlsFollowTheBottomEdge)
{
    // Shown and exposed so that resizes are laid out as for a window on screen; hidden again at
    // the end, as the suite found it.
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const QSize designed = Form1->size();
    // The first pass grows the window by kGrowth and the second returns it to the designed size.
    // The ASSERT on size stops the checks if the window did not take the size asked for.
    for (const bool grown : {true, false}) {
        Form1->resize(grown ? designed + kGrowth : designed);
        QApplication::processEvents();
        ASSERT_EQ(Form1->size(), grown ? designed + kGrowth : designed);
        for (const ComponentRow& row : kComponents) {
            SCOPED_TRACE(std::string(row.name) + (grown ? " grown" : " back"));
            const auto* control = qobject_cast<TWinControl*>(Form1->FindComponent(QString::fromLatin1(row.name)));
            // For example, TIPropertyGrid3, anchored left and bottom, moves from top 376 to 456 on
            // the grown pass and back to 376 on the second.
            EXPECT_EQ(control->geometry(), Expected(grown ? row.grown : row.designed, *control));
        }
        EXPECT_EQ(Overlaps(), QStringList());
    }
    Form1->Hide();
}

// Shrunk far below its controls and grown back, the window shows each in its
// designed place, the stretched ones at their designed sizes.
TEST_F(Window, EveryControlComesBackToItsPlaceAfterTheWindowWasTiny)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    const QSize designed = Form1->size();
    // 200 x 100 is far smaller than the bottom-anchored and stretched controls. A layout that
    // clamped their sizes while the window was tiny and grew from there would leave vtree1 shorter
    // than its designed 313 pixels after growing back.
    Form1->resize(200, 100);
    QApplication::processEvents();
    ASSERT_EQ(Form1->size(), QSize(200, 100));
    Form1->resize(designed);
    QApplication::processEvents();
    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.name);
        const auto* control = qobject_cast<TWinControl*>(Form1->FindComponent(QString::fromLatin1(row.name)));
        EXPECT_EQ(control->geometry(), Expected(row.designed, *control));
    }
    Form1->Hide();
}

// The value cell of the grid's top-level row `name`; invalid without one.
QModelIndex GridValue(const TTIPropertyGrid& grid, const QString& name)
{
    // Searches only the top-level rows, by the text in column 0, and returns column 1 of the first
    // match.
    const TPropertyGridModel& model = *grid.Model();
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == name)
            return model.index(row, 1);
    return {};
}

// Every grid lists its control's properties, events too, names in the window
// text colour and values in maroon.
TEST_F(Window, BindsEachGridToItsControlWithTheSameSettings)
{
    // Each grid with the component it should show, the name of one event row and the handler name
    // expected in it; an empty handler means the event has none assigned.
    const struct {
        TTIPropertyGrid* grid;
        TComponent* component;
        QString event;
        QString handler;
    } grids[] = {
        {Form1->TIPropertyGrid1, Form1->vtree1, QStringLiteral("OnClick"), QStringLiteral("vtree1Click")},
        {Form1->TIPropertyGrid2, Form1->vcombobox1, QStringLiteral("Onselect"), QString()},
        {Form1->TIPropertyGrid3, Form1->VMemoText1, QStringLiteral("OnClick"), QString()},
        {Form1->TIPropertyGrid4, Form1->vlistbox1, QStringLiteral("Onselect"), QString()},
    };
    for (const auto& row : grids) {
        ASSERT_NE(row.grid, nullptr);
        SCOPED_TRACE(row.grid->Name().toStdString());
        EXPECT_EQ(row.grid->TIObject(), row.component);
        // The filter includes events, which is why the event rows checked below exist.
        EXPECT_EQ(row.grid->Filter(), AllPropertyKinds);
        EXPECT_FALSE(row.grid->CheckboxForBoolean());
        EXPECT_EQ(row.grid->Indent(), 16);
        EXPECT_EQ(row.grid->ValueFont()->Color(), clMaroon);
        EXPECT_EQ(row.grid->NameFont()->Color(), clWindowText);
        EXPECT_EQ(row.grid->DefaultValueFont()->Color(), clWindowText);
        // Every bound component has AngleRoundX 20, read here as the displayed text of its value
        // cell.
        EXPECT_EQ(GridValue(*row.grid, QStringLiteral("AngleRoundX")).data().toString(), QStringLiteral("20"));
        ASSERT_TRUE(GridValue(*row.grid, row.event).isValid()) << "events are listed";
        EXPECT_EQ(GridValue(*row.grid, row.event).data().toString(), row.handler);
    }
}

// A grid writes through the published property: the tree's setter runs and
// the next paint rebuilds the shape with square corners.
TEST_F(Window, TheTreesGridSquaresItsCorners)
{
    // setData is the model's write path, the same one an edited cell's commit goes through.
    TPropertyGridModel& model = *Form1->TIPropertyGrid1->Model();
    const QModelIndex value = GridValue(*Form1->TIPropertyGrid1, QStringLiteral("AngleRoundX"));
    ASSERT_TRUE(value.isValid());
    TVTree& tree = *Form1->vtree1;
    // The outline of the mask's rounded rectangle keeps the left column and
    // the top row outside even with square corners: look one pixel in.
    ASSERT_EQ(CornersInside(tree, 1), std::vector<bool>({false, false, false, false}));
    // setData returns true only when the value was accepted and written to the tree.
    ASSERT_TRUE(model.setData(value, QStringLiteral("0"), Qt::EditRole));
    EXPECT_EQ(tree.AngleRoundX(), 0);
    // After the next paint, all four corners are inside the square shape.
    EXPECT_EQ(CornersInside(tree, 1), std::vector<bool>({true, true, true, true}));
    // Restores 20 for the tests after this one; HoldsTheTreeAndItsImagesAsConfigured expects
    // AngleRoundX 20.
    ASSERT_TRUE(model.setData(value, QStringLiteral("20"), Qt::EditRole));
}

TEST_F(Window, HoldsTheButtonAsConfigured)
{
    TVButton* button = Form1->VButton2;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), Form1);
    // Read through Left, Top, Width and Height rather than geometry(); both must agree with the
    // designed rectangle.
    EXPECT_EQ(QRect(button->Left(), button->Top(), button->Width(), button->Height()), QRect(768, 16, 204, 56));
    EXPECT_EQ(button->GetFCaption(), "VButton");
    EXPECT_EQ(button->TextAlign(), taCenter);
    EXPECT_EQ(button->TextOfs(), 16);
    EXPECT_EQ(button->TextVertAlign(), taVerticalCenter);
    EXPECT_EQ(button->Font()->Color(), clWhite);
    EXPECT_EQ(button->Font()->Height(), -19);
    EXPECT_EQ(button->Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(button->MouseLeaveColor(), clNavy);
    EXPECT_EQ(button->MouseEnterColor(), clBlue);
    EXPECT_EQ(button->MouseDownColor(), clBlack);
    EXPECT_EQ(button->AngleRoundX(), 20);
    EXPECT_TRUE(button->AngleRoundRightBottom());
    EXPECT_EQ(button->ImageSource(), vbPicture);
    EXPECT_EQ(button->Picture()->Width(), 24);
    EXPECT_EQ(button->Picture()->Height(), 24);
    EXPECT_EQ(button->ImgOfsX(), -32);
    EXPECT_EQ(button->ImgOfsY(), 0);
    EXPECT_FALSE(button->ImgAbsolutePos());
    EXPECT_EQ(button->ImageIndex(), -1);
}

TEST_F(Window, HoldsTheMemoAndItsStripsAsOneBoxRoundedOutside)
{
    TPanel* panel = Form1->Panel2;
    TVMemoText* memo = Form1->VMemoText1;
    TVMemoScrollBar* vertical = Form1->VMemoScrollBar1;
    TVMemoScrollBar* horizontal = Form1->VMemoScrollBar2;
    ASSERT_TRUE(panel && memo && vertical && horizontal);
    // The memo and its strips fill this 387 x 320 panel: the memo takes 363 x 296, and the strips
    // take the remaining 24 pixels on the right and at the bottom (363 + 24 = 387, 296 + 24 =
    // 320).
    EXPECT_EQ(panel->geometry(), QRect(13, 32, 387, 320));
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_EQ(panel->Caption(), "Panel2");

    EXPECT_EQ(memo->Parent(), panel);
    EXPECT_EQ(memo->geometry(), QRect(0, 0, 363, 296));
    EXPECT_EQ(memo->Align(), alClient);
    EXPECT_EQ(memo->LinesContext(), 0);
    EXPECT_EQ(memo->Color(), clNavy);
    EXPECT_TRUE(memo->ShowCursor());
    EXPECT_EQ(memo->CursorIColor(), clAqua);
    EXPECT_EQ(memo->CursorRColor(), clRed);
    EXPECT_EQ(memo->CursorFColor(), clBlack);
    EXPECT_EQ(memo->SelBColor(), clYellow);
    EXPECT_EQ(memo->SelFColor(), clBlack);
    EXPECT_EQ(memo->FontSize(), 18);
    EXPECT_EQ(memo->MouseWheelStep(), 2);
    EXPECT_EQ(memo->ParserDll(), "Parsers\\txt.dll");
    // The parser handle is static and non-null once the memo has loaded its parser during
    // creation.
    EXPECT_NE(TVText::ParserHandle(), nullptr);
    EXPECT_EQ(memo->AngleRoundX(), 20);
    EXPECT_EQ(memo->AngleRoundY(), 20);
    // Only the memo's top-left is rounded. Its top-right meets the vertical strip, its bottom-left
    // meets the horizontal strip and its bottom-right is inner, so the box reads as one shape.
    EXPECT_EQ(CornersInside(*memo), std::vector<bool>({false, true, true, true}));

    // The vertical strip rounds only its top-right corner; its bottom-right sits against the
    // horizontal strip that spans the full 387 width below it. The horizontal strip rounds both
    // its bottom corners. Together with the memo, these round the box's four outer corners.
    const struct {
        TVMemoScrollBar* bar;
        QRect bounds;
        TAlign align;
        TScrollType type;
        QString hint;
        std::vector<bool> corners;
    } strips[] = {
        {vertical, QRect(363, 0, 24, 296), alRight, scrVert, QStringLiteral("Vertical scrolling"),
            {true, false, true, true}},
        {horizontal, QRect(0, 296, 387, 24), alBottom, scrHoriz, QStringLiteral("Horizontal scrolling"),
            {true, true, false, false}},
    };
    for (const auto& strip : strips) {
        SCOPED_TRACE(strip.bar->Name().toStdString());
        EXPECT_EQ(strip.bar->Parent(), panel);
        EXPECT_EQ(strip.bar->geometry(), strip.bounds);
        EXPECT_EQ(strip.bar->Align(), strip.align);
        EXPECT_EQ(strip.bar->ScrollType(), strip.type);
        EXPECT_EQ(strip.bar->VMemoText(), memo);
        EXPECT_EQ(strip.bar->LinesContext(), 0);
        EXPECT_EQ(strip.bar->ScrollColor(), clGreen);
        EXPECT_EQ(strip.bar->Color(), clGreen);
        EXPECT_EQ(strip.bar->ScrollActColor(), clRed);
        EXPECT_TRUE(strip.bar->ShowHint());
        EXPECT_EQ(strip.bar->Hint(), strip.hint) << "the Russian hint in the English catalogue";
        // The Qt tooltip carries the same text as Hint.
        EXPECT_EQ(strip.bar->toolTip(), strip.hint);
        EXPECT_EQ(CornersInside(*strip.bar), strip.corners);
    }
}

TEST_F(Window, LabelsTheMemoInItsOwnFont)
{
    TLabel* label = Form1->Label1;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), Form1);
    EXPECT_EQ(label->Left(), 44);
    EXPECT_EQ(label->Top(), 5);
    EXPECT_EQ(label->Caption(), "VMemo");
    // ParentFont is false, so the label keeps its own bold font; Expected measures the label's
    // caption in that font too.
    EXPECT_FALSE(label->ParentFont());
    const TFont& font = *label->Font();
    EXPECT_EQ(font.CharSet(), RUSSIAN_CHARSET);
    EXPECT_EQ(font.Height(), -19);
    EXPECT_EQ(font.Pitch(), fpVariable);
    EXPECT_EQ(font.Quality(), fqDraft);
    EXPECT_EQ(font.Style(), TFontStyles(fsBold));
    EXPECT_EQ(font.Color(), clWindowText);
}

TEST_F(Window, StartsWithTheSixteenSampleLinesColouredFromTheFirst)
{
    TVText& text = *Form1->VMemoText1->FText;
    const char* const suffixes[] = {" : Русский012345", " : String012345", " : ~`!@#$%^&*()_+-=", " : {}[]|\\/.,<>?"};
    ASSERT_EQ(text.Count(0), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(text.LineStr(0, i), std::to_string(i / 4) + suffixes[i % 4]) << i;
        EXPECT_GT(text.LineToken(0, i)->Count(), 0) << "parsed when stored, line " << i;
    }
    EXPECT_EQ(text.VCursor.WY, 1);

    // The Russian word of every fourth line is in the colour of token type 8.
    TVMemoText& memo = *Form1->VMemoText1;
    // Converted to RGB32 so that pixel() values compare directly with the palette colour's rgb().
    const QImage image = memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb lime = ToQColor(TVMemoText::ColArr[8]).rgb();
    std::vector<bool> limeRows;
    for (int row = 0; row < memo.ClHeight(); ++row) {
        bool found = false;
        for (int y = row * memo.YStep(); y < (row + 1) * memo.YStep(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found = found || image.pixel(x, y) == lime;
        limeRows.push_back(found);
    }
    ASSERT_GE(limeRows.size(), 5u);
    EXPECT_EQ(std::vector<bool>(limeRows.begin(), limeRows.begin() + 5),
        std::vector<bool>({true, false, false, false, true}));
    // Two pixels in from the bottom-right corner, which the memo leaves square, the background
    // colour clNavy shows.
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), ToQColor(clNavy).rgb());
}

TEST_F(Window, HoldsTheEditAsConfigured)
{
    TVEdit* edit = Form1->VEdit1;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Parent(), Form1);
    EXPECT_EQ(QRect(edit->Left(), edit->Top(), edit->Width(), edit->Height()), QRect(768, 96, 204, 30));
    EXPECT_EQ(edit->ColorLeave(), clNavy);
    EXPECT_EQ(edit->ColorEnter(), clTeal);
    EXPECT_EQ(edit->ColorCursor(), clBlue);
    EXPECT_EQ(edit->ColorSelection(), clBlue);
    EXPECT_EQ(edit->ColorEditor(), clBlack);
    EXPECT_TRUE(edit->ColorHL());
    // The description's font is the edit's own text font.
    const TFont* font = edit->Font();
    EXPECT_EQ(font->CharSet(), RUSSIAN_CHARSET);
    EXPECT_EQ(font->Color(), clWhite);
    EXPECT_EQ(font->Height(), -19);
    EXPECT_EQ(font->Name(), "Verdana");
    EXPECT_EQ(font->Pitch(), fpVariable);
    EXPECT_EQ(font->Quality(), fqDraft);
    EXPECT_EQ(font->Style(), TFontStyles(fsBold));
    EXPECT_EQ(edit->GetText(), "Sample Text");
    EXPECT_EQ(edit->HAlign(), vlHCenter);
    EXPECT_EQ(edit->VAlign(), vlVCenter);
    EXPECT_EQ(edit->OfsX(), 0);
    EXPECT_EQ(edit->OfsY(), 0);
    EXPECT_TRUE(edit->ModeInsert());
    EXPECT_FALSE(edit->EditorMode());
    EXPECT_EQ(edit->AngleRoundX(), 20);
    EXPECT_EQ(edit->AngleRoundY(), 20);
    EXPECT_TRUE(edit->AngleRoundLeftTop() && edit->AngleRoundLeftBottom() && edit->AngleRoundRightTop()
        && edit->AngleRoundRightBottom());
}

TEST_F(Window, HoldsTheListBoxAsConfigured)
{
    TVListBox* list = Form1->vlistbox1;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Parent(), Form1);
    EXPECT_EQ(list->geometry(), QRect(408, 16, 344, 264));
    EXPECT_EQ(list->BorderColor(), clBlack);
    EXPECT_EQ(list->CursorColor(), clBlue);
    EXPECT_EQ(list->ScrollColor(), clRed);
    EXPECT_EQ(list->ScrollWidth(), 10);
    EXPECT_EQ(list->SelectColor(), clGreen);
    EXPECT_EQ(list->LineHeightCorrect(), 4);
    EXPECT_EQ(list->Color(), clNavy);
    EXPECT_EQ(list->TextOfs(), 5);
    EXPECT_EQ(list->TextAlign(), taLeftJustify);
    EXPECT_EQ(list->Text(), "vlistbox1");
    EXPECT_EQ(list->Font()->CharSet(), RUSSIAN_CHARSET);
    EXPECT_EQ(list->Font()->Color(), clWhite);
    EXPECT_EQ(list->Font()->Height(), -16);
    EXPECT_EQ(list->Font()->Name(), "Verdana");
    EXPECT_EQ(list->Font()->Pitch(), fpVariable);
    EXPECT_EQ(list->Font()->Quality(), fqDraft);
    EXPECT_EQ(list->Font()->Style(), TFontStyles(fsBold));
    // The whole list is compared, so both the order and the count of the three items matter;
    // ItemIndex -1 means nothing is selected.
    TStringList items;
    items.Add("TListBox");
    items.Add("Компонент для отражения списков");
    items.Add("с построчным выделением");
    EXPECT_EQ(list->Items(), items);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_FALSE(list->LostFocusHide);
    EXPECT_EQ(list->AngleRoundX(), 20);
    EXPECT_EQ(list->AngleRoundY(), 20);
    EXPECT_TRUE(list->AngleRoundLeftTop() && list->AngleRoundLeftBottom() && list->AngleRoundRightTop()
        && list->AngleRoundRightBottom());
}

TEST_F(Window, HoldsTheComboBoxInItsPanelAsConfigured)
{
    TPanel* panel = Form1->Panel1;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), Form1);
    EXPECT_EQ(panel->geometry(), QRect(1296, 0, 312, 48));
    EXPECT_EQ(panel->Caption(), "Panel1");

    TVComboBox* combo = Form1->vcombobox1;
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Parent(), panel);
    EXPECT_EQ(combo->geometry(), QRect(10, 8, 288, 30));
    EXPECT_EQ(combo->Anchors(), TAnchors(akTop | akRight));
    // The drop-down list is placed on the form rather than on the 48-pixel Panel1, so it can
    // extend below the panel.
    EXPECT_EQ(combo->ListParent(), Form1);
    EXPECT_EQ(combo->BorderColor(), clBlack);
    EXPECT_EQ(combo->CursorColor(), clSkyBlue);
    EXPECT_EQ(combo->ScrollColor(), clGreen);
    EXPECT_EQ(combo->ScrollWidth(), 25);
    EXPECT_EQ(combo->Color(), clNavy);
    EXPECT_EQ(combo->ListColor(), clNavy);
    EXPECT_EQ(combo->ListAlign(), taLeftJustify);
    EXPECT_EQ(combo->ListLinesCount(), 5);
    EXPECT_EQ(combo->TextAlign(), taCenter);
    EXPECT_EQ(combo->LineHeightCorrect(), 2);
    EXPECT_EQ(combo->SelectColor(), clBlue);
    EXPECT_EQ(combo->Font()->CharSet(), RUSSIAN_CHARSET);
    EXPECT_EQ(combo->Font()->Color(), clWhite);
    EXPECT_EQ(combo->Font()->Height(), -16);
    EXPECT_EQ(combo->Font()->Pitch(), fpVariable);
    EXPECT_EQ(combo->Font()->Quality(), fqDraft);
    EXPECT_EQ(combo->Font()->Style(), TFontStyles(fsBold));
    TStringList digits;
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
        digits.Add(digit);
    EXPECT_EQ(combo->Items(), digits);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->AngleRoundX(), 20);
    EXPECT_EQ(combo->AngleRoundY(), 20);
    EXPECT_TRUE(combo->AngleRoundLeftTop() && combo->AngleRoundLeftBottom() && combo->AngleRoundRightTop()
        && combo->AngleRoundRightBottom());
}

TEST_F(Window, TheComboBoxOpensItsListOnTheWindowBelowThePanel)
{
    TVComboBox* combo = Form1->vcombobox1;
    // The centre of the 288 x 30 combo box.
    const QPointF at(144, 15);
    QMouseEvent press(QEvent::MouseButtonPress, at, combo->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, combo->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(combo, &press);
    QCoreApplication::sendEvent(combo, &release);
    // The list must exist and be placed right after the click, without processing any events.
    TVListBox* list = combo->DropDownList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Parent(), Form1);
    // The list is in form coordinates: its left is the panel's 1296 plus the combo's 10, giving
    // 1306, and its top is the combo's bottom, 8 + 30 = 38. It is as wide as the combo, 288, and
    // ListLinesCount 5 lines tall.
    EXPECT_EQ(list->geometry(), QRect(1296 + 10, 8 + 30, 288, 5 * list->LineHeight()));
    EXPECT_GT(list->geometry().bottom(), Form1->Panel1->geometry().bottom());
    EXPECT_EQ(list->Items(), combo->Items());
    // Hidden so that later tests find the window without the open list.
    list->Hide();
}

TEST_F(Window, PressingTheButtonLeavesTheLanguageAlone)
{
    // A click inside VButton2. The toggle handler is VButton1Click, which the next test but one
    // calls directly; this click must change neither VButtonBol nor the caption.
    const QPointF at(20, 28);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form1->VButton2, &press);
    QCoreApplication::sendEvent(Form1->VButton2, &release);
    Retranslated();
    EXPECT_FALSE(Form1->VButtonBol);
    EXPECT_EQ(Form1->Caption(), kEnglishCaption);
}

// The window's key handlers leave every key as it is, so its default
// handling goes on: an unconsumed Tab moves the focus on to a control.
TEST_F(Window, KeysReachingTheWindowAreLeftUnchanged)
{
    Form1->setFocus();
    // The ASSERT makes sure the Tab starts from the form itself, not from a control that already
    // holds the focus.
    ASSERT_EQ(Form1->focusWidget(), Form1);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(Form1, &tab);
    // The unconsumed Tab moves the focus off the form and onto one of its controls.
    EXPECT_NE(Form1->focusWidget(), Form1);
    EXPECT_NE(qobject_cast<TWinControl*>(Form1->focusWidget()), nullptr);
}

TEST_F(Window, TheLanguageToggleAlternatesEnglishAndRussian)
{
    // Each call flips VButtonBol: false to true with the English caption, true to false with the
    // Russian one, then back to true with the English one.
    ASSERT_FALSE(Form1->VButtonBol);
    struct Step {
        bool toggle;
        QString caption;
    } steps[] = {{true, kEnglishCaption}, {false, kRussianCaption}, {true, kEnglishCaption}};
    for (const Step& step : steps) {
        Form1->VButton1Click(Form1);
        Retranslated();
        EXPECT_EQ(Form1->VButtonBol, step.toggle);
        EXPECT_EQ(Form1->Caption(), step.caption);
    }
}

TEST_F(Window, HoldsTheTreeAndItsImagesAsConfigured)
{
    TVTree* tree = Form1->vtree1;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Parent(), Form1);
    EXPECT_EQ(QRect(tree->Left(), tree->Top(), tree->Width(), tree->Height()), QRect(984, 8, 312, 313));
    EXPECT_EQ(tree->Anchors(), TAnchors(akTop | akLeft | akBottom));
    EXPECT_EQ(tree->BorderColor(), clBlack);
    EXPECT_EQ(tree->CursorColor(), clBlue);
    EXPECT_EQ(tree->ScrollColor(), clGreen);
    EXPECT_EQ(tree->ScrollWidth(), 25);
    EXPECT_EQ(tree->SelectColor(), clGreen);
    EXPECT_EQ(tree->Color(), clNavy);
    EXPECT_EQ(tree->Font()->CharSet(), RUSSIAN_CHARSET);
    EXPECT_EQ(tree->Font()->Color(), clWhite);
    EXPECT_EQ(tree->Font()->Height(), -19);
    EXPECT_EQ(tree->Font()->Pitch(), fpVariable);
    EXPECT_EQ(tree->Font()->Quality(), fqDraft);
    EXPECT_EQ(tree->Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(tree->ImageList(), Form1->ImageList1);
    EXPECT_EQ(tree->LineHeightCorrect(), 6);
    EXPECT_FALSE(tree->AutoRefresh());
    EXPECT_EQ(tree->LevelOffset(), 20);
    EXPECT_EQ(tree->XOffset(), 32);
    EXPECT_EQ(tree->ImgNegOffset(), 5);
    EXPECT_EQ(tree->AngleRoundX(), 20);
    EXPECT_EQ(tree->AngleRoundY(), 20);
    EXPECT_TRUE(tree->AngleRoundLeftTop() && tree->AngleRoundLeftBottom() && tree->AngleRoundRightTop()
        && tree->AngleRoundRightBottom());
    // Names the handler method only when it is bound to the window; any other target gives a fixed
    // text, so a mismatch fails with a readable message.
    const auto handler = [](const TNotifyEvent& event) {
        return event.Target() == Form1 ? event.Method().name().toStdString() : std::string("(not the window's)");
    };
    EXPECT_EQ(handler(tree->OnSelect()), "vtree1Select");
    EXPECT_EQ(handler(tree->OnClick()), "vtree1Click");
    EXPECT_EQ(handler(tree->OnRightClick()), "vtree1RightClick");

    // At least the fourteen images the sample tree uses, all different.
    TImageList* images = Form1->ImageList1;
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->Width(), 24);
    EXPECT_EQ(images->Height(), 24);
    // The fourteen images are 0 to 13, the highest index the sample tree uses. Each image is
    // compared with every earlier one, so any repeat is reported with its index.
    ASSERT_GE(images->Count(), 14);
    std::vector<QImage> pictures;
    for (int i = 0; i < images->Count(); ++i) {
        TBitmap bitmap;
        images->GetBitmap(i, bitmap);
        EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(24, 24));
        const QImage picture = bitmap.Image();
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << "image " << i << " repeats another";
        pictures.push_back(picture);
    }
}

TEST_F(Window, BuildsTheSampleTreeWithNothingSelected)
{
    const TVTreeModel& model = Form1->vtree1->Model();
    // PaintArr lists the nodes in paint order, each parent followed by its children: all 17 nodes,
    // because both roots and sub-2-2 are expanded.
    EXPECT_EQ(TreeTexts(model.PaintArr()),
        "root-1 item-1-1 item-1-2 root-2 item-2-1 sub-2-2 item-2-2-0 item-2-2-1 item-2-2-2 item-2-2-3 item-2-2-4 "
        "item-2-2-5 item-2-2-6 item-2-2-7 item-2-2-8 item-2-2-9 item-2-2-10");
    ASSERT_EQ(model.Count(), 17);
    EXPECT_EQ(model.FirstVisibleNode(), model.At(0));
    EXPECT_EQ(Form1->vtree1->SelectedNode(), nullptr);
    // TreeArr holds only the two root nodes.
    EXPECT_EQ(TreeTexts(Form1->vtree1->TreeArr()), "root-1 root-2");

    struct Node {
        int level, image, expandedImage;
        bool expanded;
    } nodes[] = {{0, 0, 1, true}, {1, 2, -1, false}, {1, 3, -1, false}, {0, 0, 1, true}, {1, 4, -1, false},
        {1, 0, 1, true}};
    for (int i = 0; i < 17; ++i) {
        // The first six nodes come from the table. Nodes 6 to 16 are the eleven item-2-2-k entries
        // at level 2, with image i - 3: node 6 gets image 3 and node 16 gets image 13.
        const Node expected = i < 6 ? nodes[i] : Node{2, i - 6 + 3, -1, false};
        const TVTreeNode* node = model.At(i);
        EXPECT_EQ(node->LevelNum, expected.level) << node->NodeText;
        EXPECT_EQ(node->ImgIndex, expected.image) << node->NodeText;
        EXPECT_EQ(node->ImgExpandIndex, expected.expandedImage) << node->NodeText;
        EXPECT_EQ(node->Expanded, expected.expanded) << node->NodeText;
    }
}

TEST_F(Window, TreeEventsEchoTheSelectedNodeInTheCaption)
{
    TVTree* tree = Form1->vtree1;
    TVTreeNode* item = tree->Model().At(1);
    // Selecting a node raises the select event, whose handler writes "select " and the node's text
    // into the caption.
    tree->SetSelectedNode(item);
    EXPECT_EQ(Form1->Caption(), "select item-1-1");
    Form1->vtree1Click(tree);
    EXPECT_EQ(Form1->Caption(), "click item-1-1");
    Form1->vtree1RightClick(tree);
    EXPECT_EQ(Form1->Caption(), "rightClick item-1-1");

    // Enter can report a click before anything is selected.
    tree->SetSelectedNode(nullptr);
    Form1->vtree1Click(tree);
    // With nothing selected, the click handler writes "click " followed by an empty name.
    EXPECT_EQ(Form1->Caption(), "click ");
    // Restores the caption the later tests expect.
    Form1->SetCaption(kEnglishCaption);
}

// The control that holds the keyboard focus: a grid for the view inside it.
QString FocusedControl()
{
    // The focus widget may be a part of a grid, such as its view or its find line, so this walks
    // up to the nearest TWinControl. It returns an empty name when nothing has focus.
    QWidget* widget = QApplication::focusWidget();
    while (widget && !qobject_cast<TWinControl*>(widget))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QString();
}

// The controls that `count` presses of Tab, or of Shift+Tab, visit in turn.
std::string Visits(Qt::Key key, qsizetype count)
{
    // Each press goes to whichever widget holds the focus at that moment; the names are joined
    // with single spaces.
    QStringList visited;
    for (qsizetype i = 0; i < count; ++i) {
        // Shift+Tab arrives as X delivers it: Backtab with Shift held.
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        visited << FocusedControl();
    }
    return visited.join(' ').toStdString();
}

// Tab and Shift+Tab go round the controls that take keys, in tab order; the
// button and the memo's strips take none, and hidden controls are passed by.
// Last of the suite: the controls Tab reaches see the key, and the tree
// selects a node on it.
TEST_F(Window, TabGoesRoundOnlyTheShownControlsThatTakeKeys)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // The window must be shown and active for the focus and the Tab keys to reach its controls.
    QApplication::setActiveWindow(Form1);
    Form1->VMemoText1->SetFocus();
    ASSERT_EQ(FocusedControl(), "VMemoText1");

    // A grid takes two stops: its find line, then its rows.
    EXPECT_EQ(Visits(Qt::Key_Tab, 13),
        "VEdit1 vlistbox1 TIPropertyGrid3 TIPropertyGrid3 TIPropertyGrid4 TIPropertyGrid4 vtree1 "
        "TIPropertyGrid1 TIPropertyGrid1 TIPropertyGrid2 TIPropertyGrid2 vcombobox1 VMemoText1");
    // Starting from the memo, which sits in Panel2 at tab position 5, Tab runs on through VEdit1
    // and the rest of the list, wraps round to vtree1 and goes through the grids and Panel1's
    // combo box. It passes VButton2 and comes back to the memo, making 13 stops. Shift+Tab visits
    // the same stops in reverse.
    EXPECT_EQ(Visits(Qt::Key_Backtab, 13),
        "vcombobox1 TIPropertyGrid2 TIPropertyGrid2 TIPropertyGrid1 TIPropertyGrid1 vtree1 "
        "TIPropertyGrid4 TIPropertyGrid4 TIPropertyGrid3 TIPropertyGrid3 vlistbox1 VEdit1 VMemoText1");

    // Hiding the list box removes one stop and hiding TIPropertyGrid1 removes its two, leaving 13
    // - 3 = 10.
    Form1->vlistbox1->Hide();
    Form1->TIPropertyGrid1->Hide();
    EXPECT_EQ(Visits(Qt::Key_Tab, 10), "VEdit1 TIPropertyGrid3 TIPropertyGrid3 TIPropertyGrid4 TIPropertyGrid4 "
                                       "vtree1 TIPropertyGrid2 TIPropertyGrid2 vcombobox1 VMemoText1");
    EXPECT_EQ(Visits(Qt::Key_Backtab, 10), "vcombobox1 TIPropertyGrid2 TIPropertyGrid2 vtree1 TIPropertyGrid4 "
                                           "TIPropertyGrid4 TIPropertyGrid3 TIPropertyGrid3 VEdit1 VMemoText1");
    // Shows both again and hides the window, as the suite found it.
    Form1->vlistbox1->Show();
    Form1->TIPropertyGrid1->Show();
    Form1->Hide();
}

} // namespace
