/*
 * Checks which rows the grid lists and how it shows them: what the test window's description sets,
 * the defaults a new grid states, the order of published properties, the members of fonts,
 * pictures and sets, filtering by kind, colours for names and for default and changed values, a
 * translated header, and the four grids of the unit1 window. ShownRows turns top-level rows into
 * name and text pairs. ExpectRowsInOrder then checks that the expected rows appear with their
 * texts and in the given relative order, while allowing other rows between them.
 */
#include <QHeaderView>
#include <QSignalSpy>
#include <algorithm>
#include <vector>

#include "GridFixture.h"
#include "TPropertyCodec.h"
#include "Translations.h"
#include "unit1.h"

namespace {

// Collects column 0 texts of the parent's children in model order; an invalid parent yields the
// top-level rows.
QStringList ChildNames(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

// A row as the grid shows it: its name and the text of its value.
struct TShownRow {
    QString Name;
    QString Shown;
};

// Reads only top-level rows, so members of sets, fonts and pictures never appear here.
std::vector<TShownRow> ShownRows(const TPropertyGridModel& model)
{
    std::vector<TShownRow> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back({model.index(row, 0).data().toString(), model.index(row, 1).data().toString()});
    return rows;
}

// Checks that every expected row is shown with its value, and that the
// expected rows come in the order given.
void ExpectRowsInOrder(const std::vector<TShownRow>& shown, const std::vector<TShownRow>& expected)
{
    // from starts at the first row; each expected row must be found at or after the last one
    // found, else the distance is negative. With Left found at 2 and Count at 4, the order Left
    // then Count passes and Count then Left fails. find_if takes the first row of a name, and a
    // missing row fails without moving from.
    auto from = shown.begin();
    for (const TShownRow& row : expected) {
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const TShownRow& each) { return each.Name == row.Name; });
        if (found == shown.end()) {
            ADD_FAILURE() << "no row " << row.Name.toStdString();
            continue;
        }
        EXPECT_EQ(found->Shown.toStdString(), row.Shown.toStdString()) << row.Name.toStdString();
        EXPECT_GE(found - from, 0) << row.Name.toStdString() << " comes before the row expected ahead of it";
        from = found;
    }
}

TEST_F(GridTest, ADescriptionPlacesAndBindsItWithTheTestWindowsSettings)
{
    EXPECT_EQ(Grid->TIObject(), Form->Control1);
    EXPECT_EQ(Grid->Anchors(), akLeft | akBottom);
    EXPECT_EQ(QRect(Grid->Left(), Grid->Top(), Grid->Width(), Grid->Height()), QRect(400, 8, 480, 620));
    EXPECT_EQ(Grid->Filter(), AllPropertyKinds);
    EXPECT_FALSE(Grid->CheckboxForBoolean());
    EXPECT_EQ(Grid->Indent(), 16);
    // The view's indentation follows the grid's Indent.
    EXPECT_EQ(View().indentation(), 16);
    EXPECT_EQ(Grid->ValueFont()->Color(), clMaroon);
    EXPECT_EQ(Grid->NameFont()->Color(), clWindowText);
    EXPECT_EQ(Grid->DefaultValueFont()->Color(), clWindowText);
}

TEST(PropertyGrid, StatesTheDefaultsANewGridHas)
{
    TTIPropertyGrid grid(nullptr);
    int stated = 0;
    // Every published property that states a Default must read back on a new grid as exactly that
    // text.
    for (const TPublishedProperty& property : TPublishedProperties::Of(TTIPropertyGrid::staticMetaObject).List()) {
        if (!property.Default)
            continue;
        ++stated;
        EXPECT_EQ(TPropertyCodec::Text(property, property.Read(&grid)), *property.Default) << property.Name().toStdString();
    }
    // Guards against the loop passing with no stated defaults at all.
    EXPECT_GE(stated, 3);
    EXPECT_EQ(grid.ValueFont()->Color(), clMaroon);
    EXPECT_EQ(grid.Indent(), 16);
}

// The grid knows no control: whatever a class publishes is listed, what it
// declares itself after what it inherits and in its own order, each with the
// value its description gave it, events, references and plain objects too.
TEST_F(GridTest, ListsWhatAnyComponentPublishesInOrderWithItsValues)
{
    // The glyph is loaded from the test resources so its expected text uses the image's real size.
    const QImage glyph(QStringLiteral(":/propgrid_test/glyph.png"));
    ASSERT_FALSE(glyph.isNull());
    const std::vector<TShownRow> declared = {
        {"Count", "-19"},
        {"Small", "0"},
        {"Flag", "False"},
        {"TextAlign", "taLeftJustify"},
        {"Styles", "[fsBold]"},
        {"FrameColor", "clNavy"},
        {"Text", "text"},
        {"Items", R"(("one", "two"))"},
        {"Picture", "(TPicture)"},
        {"Glyph", QStringLiteral("(image %1x%2)").arg(glyph.width()).arg(glyph.height())},
        {"Buddy", "Control2"},
        {"Images", ""},
        {"Host", ""},
        {"OnPing", "Ping"},
        {"Selected", "(none)"},
        {"Ratio", "0"},
        {"Fixed", "7"},
        {"Positive", "0"},
    };
    const std::vector<TShownRow> shown = ShownRows(Model());
    ASSERT_GE(shown.size(), declared.size());
    // The declared rows must be the last ones, in their own order, so they are checked against a
    // tail slice of the same length.
    ExpectRowsInOrder(std::vector<TShownRow>(shown.end() - qsizetype(declared.size()), shown.end()), declared);
    // Inherited rows such as Left come before the control's own Count.
    ExpectRowsInOrder(shown, {{"Left", "8"}, {"Top", "8"}, {"Width", "120"}, {"Height", "60"}, {"Count", "-19"}});

    // Binding the form itself lists its own published properties too.
    Grid->SetTIObject(Form.get());
    ExpectRowsInOrder(ShownRows(Model()), {{"ClientWidth", "900"}, {"ClientHeight", "640"}, {"Caption", "Grid"}});
}

TEST_F(GridTest, FontsPicturesAndSetsOpenIntoTheirMembers)
{
    EXPECT_EQ(ChildNames(Model(), Row("Font")),
        (QStringList{"CharSet", "Color", "Height", "Name", "Pitch", "Quality", "Size", "Style"}));
    EXPECT_EQ(ChildNames(Model(), Row("Picture")), QStringList{"Image"});
    EXPECT_EQ(ChildNames(Model(), Row("Anchors")), (QStringList{"akTop", "akLeft", "akRight", "akBottom"}));
    EXPECT_EQ(ChildNames(Model(), Row("Font.Style")), (QStringList{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
    const struct {
        const char* Path;
        const char* Shown;
    } members[] = {
        {"Styles.fsBold", "True"},
        {"Styles.fsItalic", "False"},
        {"Anchors.akTop", "True"},
        {"Anchors.akBottom", "False"},
        {"Font.Style.fsBold", "False"},
    };
    for (const auto& member : members)
        EXPECT_EQ(Shown(member.Path), member.Shown) << member.Path;
    // A plain integer has no members.
    EXPECT_FALSE(Model().hasChildren(Row("Count")));
}

TEST_F(GridTest, TheFilterListsOnlyTheKindsItAdmits)
{
    Grid->SetFilter(pkEvent);
    const QStringList events = ChildNames(Model(), {});
    EXPECT_TRUE(events.contains("OnPing"));
    EXPECT_TRUE(events.contains("OnKeyDown"));
    // Every row left by the event filter must be of Event kind; names were collected once, in the
    // same row order.
    for (int row = 0; row < Model().rowCount(); ++row)
        EXPECT_EQ(Model().Row(Model().index(row, 0))->Kind(), TPropertyKind::Event) << events[row].toStdString();

    // A combined mask keeps Font only for its integer members Height and Size.
    Grid->SetFilter(pkFont | pkInteger);
    EXPECT_TRUE(ChildNames(Model(), {}).contains("Count"));
    EXPECT_EQ(ChildNames(Model(), Row("Font")), (QStringList{"Height", "Size"}));
}

QRgb Rgb(TGraphicsColor color)
{
    // Converts through ToQColor so expected pixels and role colours compare as QRgb.
    return ToQColor(color).rgb();
}

// Whether any pixel of `area` in `image` is exactly `color`: the full
// strokes of text are drawn in the text's colour.
bool HasPixel(const QImage& image, const QRect& area, QRgb color)
{
    // QRect's right and bottom are inclusive, so the loops use <=: a 3-pixel-wide area from x = 10
    // checks x = 10, 11 and 12.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

TEST_F(GridTest, NamesAndDefaultValuesShowInWindowTextOtherValuesInMaroon)
{
    // Reads the foreground colour the model gives the value cell.
    const auto colourOf = [&](const char* path) { return Value(path).data(Qt::ForegroundRole).value<QColor>().rgb(); };
    const QRgb maroon = Rgb(clMaroon);
    const QRgb windowText = Rgb(clWindowText);
    ASSERT_NE(maroon, windowText);

    // Name cells are in window text even when the value is maroon.
    EXPECT_EQ(Row("Count").data(Qt::ForegroundRole).value<QColor>().rgb(), windowText);
    EXPECT_EQ(colourOf("Count"), maroon) << "a control's own property has no default";
    EXPECT_EQ(colourOf("Anchors"), windowText);
    EXPECT_EQ(colourOf("Anchors.akTop"), windowText);
    EXPECT_EQ(colourOf("Anchors.akBottom"), windowText);
    EXPECT_EQ(colourOf("Font.Style"), windowText);

    // Converted to RGB32 so pixel() yields opaque values comparable with QColor::rgb().
    const QImage pixels = View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(HasPixel(pixels, View().visualRect(Value("Count")), maroon));
    // The Count value cell must hold maroon text and no window-text pixels.
    EXPECT_FALSE(HasPixel(pixels, View().visualRect(Value("Count")), windowText));
    EXPECT_TRUE(HasPixel(pixels, View().visualRect(Row("Count")), windowText));
    EXPECT_TRUE(HasPixel(pixels, View().visualRect(Value("Anchors")), windowText));

    // Setting akBottom changes Anchors from its default, so Anchors and akBottom turn maroon while
    // the unchanged akTop stays in window text.
    Choose("Anchors.akBottom", "True");
    ASSERT_EQ(Form->Control1->Anchors(), akTop | akLeft | akBottom);
    EXPECT_EQ(colourOf("Anchors"), maroon);
    EXPECT_EQ(colourOf("Anchors.akBottom"), maroon);
    EXPECT_EQ(colourOf("Anchors.akTop"), windowText);

    // DefaultValueFont's colour reaches default-valued rows, and ValueFont's style reaches the
    // FontRole of other values.
    Grid->DefaultValueFont()->SetColor(clGreen);
    Grid->ValueFont()->SetStyle(fsItalic);
    EXPECT_EQ(colourOf("Anchors.akTop"), Rgb(clGreen));
    EXPECT_TRUE(Value("Count").data(Qt::FontRole).value<QFont>().italic());
}

TEST_F(GridTest, TheHeaderFollowsTheLanguage)
{
    const auto header = [&](int section) { return Model().headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(); };
    // Records headerDataChanged, which must be emitted when the language changes.
    QSignalSpy announced(&Model(), &QAbstractItemModel::headerDataChanged);
    ASSERT_EQ(SetDefaultLang("ru", QUILL_LANGUAGES_DIR, "project1"), "ru");
    QApplication::processEvents();
    EXPECT_EQ(header(0), "Свойство");
    EXPECT_EQ(header(1), "Значение");
    EXPECT_FALSE(announced.isEmpty());
    // Switching back to English keeps later tests on English headers.
    ASSERT_EQ(SetDefaultLang("en", QUILL_LANGUAGES_DIR, "project1"), "en");
    QApplication::processEvents();
    EXPECT_EQ(header(0), "Property");
}

std::vector<TShownRow> Corners(const char* leftTop, const char* leftBottom, const char* rightTop, const char* rightBottom)
{
    // The two radii are 20 on every grid; only the four corner flags differ.
    return {{"AngleRoundX", "20"}, {"AngleRoundY", "20"}, {"AngleRoundLeftTop", leftTop}, {"AngleRoundLeftBottom", leftBottom},
        {"AngleRoundRightTop", rightTop}, {"AngleRoundRightBottom", rightBottom}};
}

// The test window's four grids as its description binds them. Each shows its
// control's own properties in the order the control publishes them and the
// class library's (Align, Anchors, Color, Font, the corners, the library's
// events) wherever the library lists them, each with the value the window's
// description gives it.
TEST(TestWindowGrids, ShowEachControlAsTheWindowsDescriptionSetsIt)
{
    // Registers the unit's classes before the window reads its description.
    RegisterUnit1Classes();
    TForm1 window(nullptr);
    window.ReadOwnDescription();
    const struct {
        TTIPropertyGrid* Grid;
        TComponent* Control;
        std::vector<TShownRow> Own;
        std::vector<TShownRow> Library;
    } grids[] = {
        {window.TIPropertyGrid1, window.vtree1,
            {{"BorderColor", "clBlack"}, {"CursorColor", "clBlue"}, {"ScrollColor", "clGreen"}, {"ScrollWidth", "25"},
                {"SelectColor", "clGreen"}, {"ImageList", "ImageList1"}, {"LineHeightCorrect", "6"}, {"AutoRefresh", "False"},
                {"LevelOffset", "20"}, {"XOffset", "32"}, {"ImgNegOffset", "5"}, {"SelectedNode", "(none)"},
                {"OnSelect", "vtree1Select"}, {"OnRightClick", "vtree1RightClick"}},
            {{"Align", "alNone"}, {"Anchors", "[akTop, akLeft, akBottom]"}, {"Color", "clNavy"}, {"Font", "default, 14, bold"},
                {"OnClick", "vtree1Click"}}},
        {window.TIPropertyGrid2, window.vcombobox1,
            {{"ListParent", "Form1"}, {"BorderColor", "clBlack"}, {"CursorColor", "clSkyBlue"}, {"ScrollColor", "clGreen"},
                {"ScrollWidth", "25"}, {"ListColor", "clNavy"}, {"ListAlign", "taLeftJustify"}, {"ListLinesCount", "5"},
                {"TextAlign", "taCenter"}, {"Items", R"(("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"))"},
                {"LineHeightCorrect", "2"}, {"ItemIndex", "0"}, {"SelectColor", "clBlue"}, {"Onselect", ""}},
            {{"Align", "alNone"}, {"Anchors", "[akTop, akRight]"}, {"Color", "clNavy"}, {"Font", "default, 12, bold"}}},
        {window.TIPropertyGrid3, window.VMemoText1,
            {{"LinesContext", "0"}, {"ShowCursor", "True"}, {"CursorIColor", "clAqua"}, {"CursorRColor", "clRed"},
                {"CursorFColor", "clBlack"}, {"SelBColor", "clYellow"}, {"SelFColor", "clBlack"}, {"FontSize", "18"},
                {"MouseWheelStep", "2"}, {"ParserDll", "Parsers\\txt.dll"}},
            {{"Align", "alClient"}, {"Color", "clNavy"}, {"OnKeyDown", ""}, {"OnClick", ""}, {"OnMouseDown", ""},
                {"OnMouseUp", ""}, {"OnMouseMove", ""}}},
        {window.TIPropertyGrid4, window.vlistbox1,
            {{"BorderColor", "clBlack"}, {"CursorColor", "clBlue"}, {"ScrollColor", "clRed"}, {"ScrollWidth", "10"},
                {"SelectColor", "clGreen"}, {"LineHeightCorrect", "4"}, {"Text", "vlistbox1"}, {"TextOfs", "5"},
                {"TextAlign", "taLeftJustify"},
                {"Items", QString::fromUtf8(R"(("TListBox", "Компонент для отражения списков", "с построчным выделением"))")},
                {"ItemIndex", "-1"}, {"Onselect", ""}, {"OnHide", ""}},
            {{"Align", "alNone"}, {"Anchors", "[akTop, akLeft]"}, {"Color", "clNavy"}, {"Font", "Verdana, 12, bold"}}},
    };
    // One corner list per grid, in the same order as grids; only the third grid has corners turned
    // off.
    const std::vector<TShownRow> corners[] = {
        Corners("True", "True", "True", "True"),
        Corners("True", "True", "True", "True"),
        Corners("True", "False", "False", "False"),
        Corners("True", "True", "True", "True"),
    };
    for (std::size_t index = 0; index < std::size(grids); ++index) {
        const auto& grid = grids[index];
        ASSERT_NE(grid.Grid, nullptr);
        SCOPED_TRACE(grid.Grid->Name().toStdString());
        ASSERT_EQ(grid.Grid->TIObject(), grid.Control);
        const std::vector<TShownRow> shown = ShownRows(*grid.Grid->Model());
        ExpectRowsInOrder(shown, grid.Own);
        ExpectRowsInOrder(shown, corners[index]);
        // Library rows are checked one at a time, so only presence and value count, not order.
        for (const TShownRow& row : grid.Library)
            ExpectRowsInOrder(shown, {row});
    }
}

// A font reads as a person names it, in the grid's language, and follows its
// changes; the tree's selected node reads as its text.
TEST(TestWindowGrids, ShowAFontByItsSummaryAndANodeByItsText)
{
    RegisterUnit1Classes();
    TForm1 window(nullptr);
    window.ReadOwnDescription();
    TPropertyGridModel& model = *window.TIPropertyGrid1->Model();
    // Searches top-level rows and returns "no row" when the name is absent, which fails any
    // comparison.
    const auto shown = [&](const char* name) {
        for (const TShownRow& row : ShownRows(model))
            if (row.Name == name)
                return row.Shown;
        return QStringLiteral("no row");
    };
    TFont& font = *window.vtree1->Font();
    font.SetName("Verdana");
    font.SetSize(12);
    font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
    // Values changed on the font directly show only after RefreshValues.
    window.TIPropertyGrid1->RefreshValues();
    EXPECT_EQ(shown("Font"), "Verdana, 12, bold, italic, underline, strikeout");
    // With height 0 and no style, only the name remains.
    font.SetHeight(0);
    font.SetStyle({});
    window.TIPropertyGrid1->RefreshValues();
    EXPECT_EQ(shown("Font"), "Verdana");
    font.SetStyle(fsBold);
    // The bold style must appear in the grid's current language; English is restored afterwards.
    ASSERT_EQ(SetDefaultLang("ru", QUILL_LANGUAGES_DIR, "project1"), "ru");
    QApplication::processEvents();
    EXPECT_EQ(shown("Font"), QString::fromUtf8("Verdana, жирный"));
    ASSERT_EQ(SetDefaultLang("en", QUILL_LANGUAGES_DIR, "project1"), "en");
    QApplication::processEvents();

    EXPECT_EQ(shown("SelectedNode"), "(none)");
    // A selected node shows its text, and clearing the selection brings back (none).
    TVTreeNode* node = window.vtree1->AddNode(nullptr, "Узел 7");
    window.vtree1->SetSelectedNode(node);
    window.TIPropertyGrid1->RefreshValues();
    EXPECT_EQ(shown("SelectedNode"), QString::fromUtf8("Узел 7"));
    window.vtree1->SetSelectedNode(nullptr);
    window.TIPropertyGrid1->RefreshValues();
    EXPECT_EQ(shown("SelectedNode"), "(none)");
}

} // namespace
