// The plug-in's property sheets as Designer's own form editor asks for them,
// run headless: Qt's properties kept, the class library's colours, fonts and
// string lists edited as Qt's types and written through the controls'
// setters, and what a form file cannot hold left out.

#include <QBuffer>
#include <QCoreApplication>
#include <QDesignerComponents>
#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QFileInfo>
#include <QFont>
#include <QPluginLoader>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPublishedProperties.h"
#include "TStringListMeta.h"

namespace {

// One form editor for the whole process, as in Designer: the plug-in's
// entries live as long as the process and set themselves up once, with the
// first editor that loads them.
class DesignerPropertySheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The form editor keeps its settings; here, not in the user's.
        Settings = new QTemporaryDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings->path());
        // Designer finds the plug-in where it would in an installed tree.
        QCoreApplication::addLibraryPath(QFileInfo(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR)).path());
        QDesignerComponents::initializeResources();
        Core = QDesignerComponents::createFormEditor(nullptr);
        // Form windows ask the integration what the editor offers.
        Integration = new QDesignerIntegration(Core, nullptr);
        QDesignerComponents::initializePlugins(Core);
        QPluginLoader loader(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR "/libquill_designer.so"));
        Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    }

    static void TearDownTestSuite()
    {
        delete Integration;
        Integration = nullptr;
        delete Core;
        Core = nullptr;
        delete Settings;
        Settings = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(Collection, nullptr);
        for (QDesignerCustomWidgetInterface* entry : Collection->customWidgets())
            FControls.append(entry->createWidget(&FForm));
        ASSERT_EQ(FControls.size(), 7);
    }

    QWidget* Control(const char* className) const
    {
        for (QWidget* control : FControls)
            if (qstrcmp(control->metaObject()->className(), className) == 0)
                return control;
        return nullptr;
    }

    QDesignerPropertySheetExtension* Sheet(QObject* object) const
    {
        return qt_extension<QDesignerPropertySheetExtension*>(Core->extensionManager(), object);
    }

    static inline QTemporaryDir* Settings = nullptr;
    static inline QDesignerFormEditorInterface* Core = nullptr;
    static inline QDesignerIntegration* Integration = nullptr;
    static inline QDesignerCustomWidgetCollectionInterface* Collection = nullptr;
    QWidget FForm;
    QList<QWidget*> FControls;
};

// A colour of its own for each property, so a write that lands on another
// property shows.
QColor ColourFor(int index)
{
    return QColor(17 * index % 256, 200 - index, 31 + 7 * index);
}

TStringList Converted(const QStringList& strings)
{
    TStringList list;
    for (const QString& item : strings)
        list.Add(item.toStdString());
    return list;
}

} // namespace

TEST_F(DesignerPropertySheet, KeepsQtsPropertiesAndOffersWhatAFormFileHolds)
{
    for (QWidget* control : FControls) {
        SCOPED_TRACE(control->metaObject()->className());
        QDesignerPropertySheetExtension* sheet = Sheet(control);
        ASSERT_NE(sheet, nullptr);
        for (const char* qtProperty : {"objectName", "geometry", "enabled", "toolTip"}) {
            const int index = sheet->indexOf(QLatin1String(qtProperty));
            ASSERT_GE(index, 0) << qtProperty;
            EXPECT_TRUE(sheet->isVisible(index)) << qtProperty;
        }
        EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("geometry"))).toRect(), control->geometry());

        for (const TPublishedProperty& published : TPublishedProperties::Of(*control->metaObject()).List()) {
            SCOPED_TRACE(published.Meta.name());
            const int index = sheet->indexOf(published.Name());
            ASSERT_GE(index, 0);
            const QVariant value = sheet->property(index);
            switch (published.Kind) {
            case TPropertyKind::Colour:
                EXPECT_EQ(value.metaType(), QMetaType::fromType<QColor>());
                EXPECT_TRUE(sheet->isVisible(index));
                break;
            case TPropertyKind::Font:
                EXPECT_EQ(value.metaType(), QMetaType::fromType<QFont>());
                EXPECT_TRUE(sheet->isVisible(index));
                break;
            case TPropertyKind::StringList:
                EXPECT_EQ(value.metaType(), QMetaType::fromType<QStringList>());
                EXPECT_TRUE(sheet->isVisible(index));
                break;
            case TPropertyKind::Integer:
            case TPropertyKind::Boolean:
            case TPropertyKind::String:
            case TPropertyKind::Enumeration:
            case TPropertyKind::Set:
                EXPECT_TRUE(sheet->isVisible(index));
                break;
            default:
                // Events are bound in code, references name other objects and
                // a picture would need Designer's own resources.
                EXPECT_FALSE(sheet->isVisible(index)) << PropertyKindName(published.Kind);
            }
        }
    }
    // Other widgets keep Designer's own sheet.
    QWidget plain(&FForm);
    QDesignerPropertySheetExtension* plainSheet = Sheet(&plain);
    ASSERT_NE(plainSheet, nullptr);
    EXPECT_NE(plainSheet, Sheet(FControls.front()));
    EXPECT_GE(plainSheet->indexOf(QStringLiteral("geometry")), 0);
}

TEST_F(DesignerPropertySheet, HidesEventsAndReferences)
{
    const std::pair<const char*, const char*> hidden[] = {{"TVButton", "OnClick"}, {"TVButton", "ImageList"},
        {"TVButton", "Picture"}, {"TVButton", "OnPaintAdd"}, {"TVComboBox", "ListParent"},
        {"TVMemoScrollBar", "VMemoText"}, {"TVTree", "SelectedNode"}, {"TVEdit", "OnTextChangeProc"}};
    for (const auto& [className, property] : hidden) {
        SCOPED_TRACE(std::string(className) + "." + property);
        QDesignerPropertySheetExtension* sheet = Sheet(Control(className));
        ASSERT_NE(sheet, nullptr);
        const int index = sheet->indexOf(QLatin1String(property));
        ASSERT_GE(index, 0);
        EXPECT_FALSE(sheet->isVisible(index));
    }
}

TEST_F(DesignerPropertySheet, WritesColoursThroughTheControlsSetters)
{
    int written = 0;
    for (QWidget* control : FControls) {
        SCOPED_TRACE(control->metaObject()->className());
        QDesignerPropertySheetExtension* sheet = Sheet(control);
        const int before = written;
        for (const TPublishedProperty& published : TPublishedProperties::Of(*control->metaObject()).List()) {
            if (published.Kind != TPropertyKind::Colour)
                continue;
            SCOPED_TRACE(published.Meta.name());
            const int index = sheet->indexOf(published.Name());
            const QColor colour = ColourFor(written++);
            sheet->setProperty(index, colour);
            const TGraphicsColor expected(colour.red() | colour.green() << 8 | colour.blue() << 16);
            EXPECT_EQ(control->property(published.Meta.name()).value<TGraphicsColor>(), expected);
            EXPECT_EQ(sheet->property(index).value<QColor>(), colour);
        }
        EXPECT_GT(written, before) << "every control has colours";
    }
}

TEST_F(DesignerPropertySheet, EditsAFontAndKeepsWhatAQFontCannotState)
{
    QWidget* button = Control("TVButton");
    QDesignerPropertySheetExtension* sheet = Sheet(button);
    const int index = sheet->indexOf(QStringLiteral("Font"));
    auto* font = button->property("Font").value<TFont*>();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->Size(), 14);

    QFont edited = sheet->property(index).value<QFont>();
    EXPECT_EQ(edited.pointSize(), 14);
    EXPECT_FALSE(edited.bold());
    edited.setFamilies({QStringLiteral("DejaVu Sans")});
    edited.setPointSize(20);
    edited.setItalic(true);
    sheet->setProperty(index, edited);

    EXPECT_EQ(font->Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font->Size(), 20);
    EXPECT_EQ(font->Style(), TFontStyles(fsItalic));
    EXPECT_EQ(font->Color(), clWhite);
    const QFont shown = sheet->property(index).value<QFont>();
    EXPECT_EQ(shown.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(shown.pointSize(), 20);
    EXPECT_TRUE(shown.italic());
}

TEST_F(DesignerPropertySheet, EditsItemsAsAStringList)
{
    for (const char* className : {"TVListBox", "TVComboBox"}) {
        SCOPED_TRACE(className);
        QWidget* control = Control(className);
        QDesignerPropertySheetExtension* sheet = Sheet(control);
        const int index = sheet->indexOf(QStringLiteral("Items"));
        const QStringList items{QStringLiteral("first"), QString(), QStringLiteral("δεύτερο")};
        sheet->setProperty(index, items);
        const auto list = control->property("Items").value<TStringList>();
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list[0], "first");
        EXPECT_EQ(list[1], "");
        EXPECT_EQ(list[2], "δεύτερο");
        EXPECT_EQ(sheet->property(index).toStringList(), items);
    }
}

// What Designer saves of an edited control is a form file that QUiLoader
// builds again with the edited values.
TEST_F(DesignerPropertySheet, SavesEditedValuesThatAFormLoaderReads)
{
    std::unique_ptr<QDesignerFormWindowInterface> window(Core->formWindowManager()->createFormWindow(nullptr));
    ASSERT_NE(window, nullptr);
    window->setContents(QStringLiteral(
        "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
        "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>"
        "<widget class=\"TVButton\" name=\"button\"/><widget class=\"TVListBox\" name=\"list\"/></widget>"
        "<customwidgets><customwidget><class>TVButton</class><extends>QWidget</extends>"
        "<header>quill/vbutton/vbutton.h</header></customwidget><customwidget><class>TVListBox</class>"
        "<extends>QWidget</extends><header>quill/vlistbox/vlistbox.h</header></customwidget></customwidgets></ui>"));
    auto* button = window->mainContainer()->findChild<QWidget*>(QStringLiteral("button"));
    auto* list = window->mainContainer()->findChild<QWidget*>(QStringLiteral("list"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_STREQ(button->metaObject()->className(), "TVButton");

    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    font.setPointSize(16);
    font.setUnderline(true);
    const QStringList items{QStringLiteral("north"), QStringLiteral("süd")};
    window->cursor()->setWidgetProperty(button, QStringLiteral("MouseDownColor"), QColor(12, 34, 56));
    window->cursor()->setWidgetProperty(button, QStringLiteral("Font"), font);
    window->cursor()->setWidgetProperty(list, QStringLiteral("Items"), items);
    const QString saved = window->contents();
    for (const char* element : {"<color", "<font>", "<stringlist"})
        EXPECT_TRUE(saved.contains(QLatin1String(element))) << element << "\n" << saved.toStdString();

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR));
    QByteArray bytes = saved.toUtf8();
    QBuffer buffer(&bytes);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    auto* loadedButton = form->findChild<QWidget*>(QStringLiteral("button"));
    auto* loadedList = form->findChild<QWidget*>(QStringLiteral("list"));
    ASSERT_NE(loadedButton, nullptr);
    ASSERT_NE(loadedList, nullptr);
    EXPECT_EQ(loadedButton->property("MouseDownColor").value<TGraphicsColor>(), TGraphicsColor(0x38220C));
    const auto* loadedFont = loadedButton->property("Font").value<TFont*>();
    ASSERT_NE(loadedFont, nullptr);
    EXPECT_EQ(loadedFont->Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(loadedFont->Size(), 16);
    EXPECT_EQ(loadedFont->Style(), TFontStyles(fsUnderline));
    EXPECT_EQ(loadedFont->Color(), clWhite);
    EXPECT_EQ(loadedList->property("Items").value<TStringList>(), Converted(items));
}
