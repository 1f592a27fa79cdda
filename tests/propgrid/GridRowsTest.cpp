#include <QHeaderView>
#include <QSignalSpy>

#include "GridFixture.h"
#include "TPropertyCodec.h"
#include "Translations.h"

namespace {

QStringList ChildNames(const QAbstractItemModel& model, const QModelIndex& parent)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row)
        names << model.index(row, 0, parent).data().toString();
    return names;
}

QStringList PublishedNames(const QMetaObject& metaObject)
{
    QStringList names;
    for (const TPublishedProperty& property : TPublishedProperties::Of(metaObject).List())
        names << property.Name();
    return names;
}

TEST_F(GridTest, ADescriptionPlacesAndBindsItWithTheTestWindowsSettings)
{
    EXPECT_EQ(Grid->TIObject(), Form->Control1);
    EXPECT_EQ(Grid->Anchors(), akLeft | akBottom);
    EXPECT_EQ(QRect(Grid->Left(), Grid->Top(), Grid->Width(), Grid->Height()), QRect(400, 8, 480, 620));
    EXPECT_EQ(Grid->Filter(), AllPropertyKinds);
    EXPECT_FALSE(Grid->CheckboxForBoolean());
    EXPECT_EQ(Grid->Indent(), 16);
    EXPECT_EQ(View().indentation(), 16);
    EXPECT_EQ(Grid->ValueFont()->Color(), clMaroon);
    EXPECT_EQ(Grid->NameFont()->Color(), clWindowText);
    EXPECT_EQ(Grid->DefaultValueFont()->Color(), clWindowText);
}

TEST(PropertyGrid, StatesTheDefaultsANewGridHas)
{
    TTIPropertyGrid grid(nullptr);
    int stated = 0;
    for (const TPublishedProperty& property : TPublishedProperties::Of(TTIPropertyGrid::staticMetaObject).List()) {
        if (!property.Default)
            continue;
        ++stated;
        EXPECT_EQ(TPropertyCodec::Text(property, property.Read(&grid)), *property.Default) << property.Name().toStdString();
    }
    EXPECT_GE(stated, 3);
    EXPECT_EQ(grid.ValueFont()->Color(), clMaroon);
    EXPECT_EQ(grid.Indent(), 16);
}

// The grid knows no control: whatever a class publishes is listed in its
// order with its current value, events included.
TEST_F(GridTest, ListsWhatAnyComponentPublishesInOrderWithItsValues)
{
    for (QObject* component : std::initializer_list<QObject*>{Form->Control1, Form->Button1, Form->List1, Form->Combo1,
             Form->Edit1, Form->Memo1, Form->Panel1, Form->Refusing1, Form.get()}) {
        SCOPED_TRACE(component->objectName().toStdString());
        Grid->SetTIObject(component);
        const TPublishedProperties& published = TPublishedProperties::Of(*component->metaObject());
        EXPECT_EQ(ChildNames(Model(), {}), PublishedNames(*component->metaObject()));
        for (int row = 0; row < Model().rowCount(); ++row) {
            const TPublishedProperty& property = published.List()[row];
            EXPECT_EQ(Model().index(row, 1).data(Qt::EditRole).toString(), TPropertyCodec::Text(property, property.Read(component)))
                << property.Name().toStdString();
        }
    }
    Grid->SetTIObject(Form->Control1);
    EXPECT_TRUE(Row("OnPing").isValid());
    EXPECT_EQ(Shown("OnPing"), "Ping");
    EXPECT_EQ(Shown("Items"), "(\"one\", \"two\")");
    EXPECT_EQ(Shown("Buddy"), "Control2");
}

TEST_F(GridTest, FontsPicturesAndSetsOpenIntoTheirMembers)
{
    EXPECT_EQ(ChildNames(Model(), Row("Font")), PublishedNames(TFont::staticMetaObject));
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
    EXPECT_FALSE(Model().hasChildren(Row("Count")));
}

TEST_F(GridTest, TheFilterListsOnlyTheKindsItAdmits)
{
    Grid->SetFilter(pkEvent);
    const QStringList events = ChildNames(Model(), {});
    EXPECT_TRUE(events.contains("OnPing"));
    EXPECT_TRUE(events.contains("OnClick"));
    for (int row = 0; row < Model().rowCount(); ++row)
        EXPECT_EQ(Model().Row(Model().index(row, 0))->Kind(), TPropertyKind::Event) << events[row].toStdString();

    Grid->SetFilter(pkFont | pkInteger);
    EXPECT_TRUE(ChildNames(Model(), {}).contains("Count"));
    EXPECT_EQ(ChildNames(Model(), Row("Font")), (QStringList{"Height", "Size"}));
}

QRgb Rgb(TGraphicsColor color)
{
    return ToQColor(color).rgb();
}

// Whether any pixel of `area` in `image` is exactly `color`: the full
// strokes of text are drawn in the text's colour.
bool HasPixel(const QImage& image, const QRect& area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color)
                return true;
    return false;
}

TEST_F(GridTest, NamesAndDefaultValuesShowInWindowTextOtherValuesInMaroon)
{
    const auto colourOf = [&](const char* path) { return Value(path).data(Qt::ForegroundRole).value<QColor>().rgb(); };
    const QRgb maroon = Rgb(clMaroon);
    const QRgb windowText = Rgb(clWindowText);
    ASSERT_NE(maroon, windowText);

    EXPECT_EQ(Row("Count").data(Qt::ForegroundRole).value<QColor>().rgb(), windowText);
    EXPECT_EQ(colourOf("Count"), maroon) << "a control's own property has no default";
    EXPECT_EQ(colourOf("Anchors"), windowText);
    EXPECT_EQ(colourOf("Anchors.akTop"), windowText);
    EXPECT_EQ(colourOf("Anchors.akBottom"), windowText);
    EXPECT_EQ(colourOf("Font.Style"), windowText);

    const QImage pixels = View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(HasPixel(pixels, View().visualRect(Value("Count")), maroon));
    EXPECT_FALSE(HasPixel(pixels, View().visualRect(Value("Count")), windowText));
    EXPECT_TRUE(HasPixel(pixels, View().visualRect(Row("Count")), windowText));
    EXPECT_TRUE(HasPixel(pixels, View().visualRect(Value("Anchors")), windowText));

    Choose("Anchors.akBottom", "True");
    ASSERT_EQ(Form->Control1->Anchors(), akTop | akLeft | akBottom);
    EXPECT_EQ(colourOf("Anchors"), maroon);
    EXPECT_EQ(colourOf("Anchors.akBottom"), maroon);
    EXPECT_EQ(colourOf("Anchors.akTop"), windowText);

    Grid->DefaultValueFont()->SetColor(clGreen);
    Grid->ValueFont()->SetStyle(fsItalic);
    EXPECT_EQ(colourOf("Anchors.akTop"), Rgb(clGreen));
    EXPECT_TRUE(Value("Count").data(Qt::FontRole).value<QFont>().italic());
}

TEST_F(GridTest, TheHeaderFollowsTheLanguage)
{
    const auto header = [&](int section) { return Model().headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(); };
    QSignalSpy announced(&Model(), &QAbstractItemModel::headerDataChanged);
    ASSERT_EQ(SetDefaultLang("ru", QUILL_LANGUAGES_DIR, "project1"), "ru");
    QApplication::processEvents();
    EXPECT_EQ(header(0), "Свойство");
    EXPECT_EQ(header(1), "Значение");
    EXPECT_FALSE(announced.isEmpty());
    ASSERT_EQ(SetDefaultLang("en", QUILL_LANGUAGES_DIR, "project1"), "en");
    QApplication::processEvents();
    EXPECT_EQ(header(0), "Property");
}

} // namespace
