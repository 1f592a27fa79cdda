// The plug-in's property sheets as Designer's own form editor asks for them,
// run headless: Qt's properties kept, the class library's colours, fonts and
// string lists edited as Qt's types and written through the controls'
// setters, pictures edited as Designer edits a pixmap, and what a form file
// cannot hold left out.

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
#include <QDir>
#include <QExtensionManager>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QUndoStack>
#include <QWidget>
#include <QtDesigner/private/formwindowbase_p.h>
#include <QtDesigner/private/qdesigner_utils_p.h>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPicture.h"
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
        // The path is set before the form editor is created, so the editor's first settings reads
        // already go to the temporary directory. Settings stays allocated until TearDownTestSuite.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings->path());
        // Designer finds the plug-in where it would in an installed tree.
        QCoreApplication::addLibraryPath(QFileInfo(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR)).path());
        QDesignerComponents::initializeResources();
        // Resources are initialized before the editor is created, and plug-ins are initialized
        // only after the integration exists.
        Core = QDesignerComponents::createFormEditor(nullptr);
        // Form windows ask the integration what the editor offers.
        Integration = new QDesignerIntegration(Core, nullptr);
        QDesignerComponents::initializePlugins(Core);
        QPluginLoader loader(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR "/libquill_designer.so"));
        // Destroying this loader does not unload the plug-in, so Collection stays usable for the
        // whole suite. It is null if loading failed, which SetUp then reports.
        Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    }

    static void TearDownTestSuite()
    {
        // Teardown runs in reverse order of creation: Integration was built on Core, so it goes
        // first. Each pointer is nulled after deletion.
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
        // Each test gets new controls, one per plug-in entry, all children of FForm and destroyed
        // with it.
        for (QDesignerCustomWidgetInterface* entry : Collection->customWidgets())
            FControls.append(entry->createWidget(&FForm));
        // The plug-in offers seven controls. A different count stops the test before Control()
        // could return nullptr for a missing class.
        ASSERT_EQ(FControls.size(), 7);
    }

    QWidget* Control(const char* className) const
    {
        // Returns the first control whose class name matches exactly, or nullptr when none does.
        for (QWidget* control : FControls)
            if (qstrcmp(control->metaObject()->className(), className) == 0)
                return control;
        return nullptr;
    }

    QDesignerPropertySheetExtension* Sheet(QObject* object) const
    {
        // Designer's extension manager supplies the sheet; the result is null when no sheet is
        // registered for the object.
        return qt_extension<QDesignerPropertySheetExtension*>(Core->extensionManager(), object);
    }

    // A form opened in Designer as from a file in the directory: a button
    // that shows its picture and, to hold it against, a QLabel, whose pixmap
    // Designer handles itself.
    static std::unique_ptr<QDesignerFormWindowInterface> OpenForm(
        const QString& directory, const QString& buttonProperties = {}, const QString& labelProperties = {})
    {
        // The caller owns the window through the unique_ptr. It is created with no parent widget.
        std::unique_ptr<QDesignerFormWindowInterface> window(Core->formWindowManager()->createFormWindow(nullptr));
        // The file name places the form in directory, so a relative <pixmap>picture.xpm</pixmap>
        // resolves to directory + "/picture.xpm".
        window->setFileName(directory + QStringLiteral("/PictureForm.ui"));
        // ImageSource is set to vbPicture so the button draws its picture. %1 goes inside the
        // button element and %2 inside the label element. The two-argument arg replaces both
        // markers in one pass, so inserted text is not substituted again.
        window->setContents(QStringLiteral(
            "<ui version=\"4.0\"><class>Form</class><widget class=\"QWidget\" name=\"Form\">"
            "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>"
            "<widget class=\"TVButton\" name=\"button\">"
            "<property name=\"geometry\"><rect><x>10</x><y>10</y><width>150</width><height>40</height></rect></property>"
            "<property name=\"ImageSource\" stdset=\"0\"><enum>VButtonTypes::vbPicture</enum></property>%1</widget>"
            "<widget class=\"QLabel\" name=\"label\">"
            "<property name=\"geometry\"><rect><x>10</x><y>100</y><width>100</width><height>30</height></rect></property>"
            "%2</widget></widget><customwidgets><customwidget><class>TVButton</class><extends>QWidget</extends>"
            "<header>quill/vbutton/vbutton.h</header></customwidget></customwidgets></ui>")
                                 .arg(buttonProperties, labelProperties));
        return window;
    }

    // The four static pointers are shared by every test in the suite. FForm and FControls are per
    // test. FControls is declared after FForm, so the list of raw pointers is destroyed before the
    // widgets it points to.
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
    // Each component stays in 0..255 for the indices used. For example, index 2 gives (34, 198,
    // 45).
    return QColor(17 * index % 256, 200 - index, 31 + 7 * index);
}

QWidget* Child(const QDesignerFormWindowInterface& window, const char* name)
{
    // Searches every descendant of the form's main container by object name, returning null if
    // there is none.
    return window.mainContainer()->findChild<QWidget*>(QLatin1String(name));
}

std::unique_ptr<QWidget> LoadedWithQUiLoader(const QString& form, const QString& directory = {})
{
    QUiLoader loader;
    // Only the build's plug-in directory is searched, so the controls come from the plug-in under
    // test.
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR));
    // Relative <pixmap> paths resolve against this directory. The default empty string gives
    // QDir(""), the current directory.
    loader.setWorkingDirectory(QDir(directory));
    QByteArray bytes = form.toUtf8();
    QBuffer buffer(&bytes);
    std::unique_ptr<QWidget> loaded(loader.load(&buffer));
    // EXPECT rather than ASSERT, because the function returns a value. Callers assert on the
    // result themselves.
    EXPECT_NE(loaded, nullptr) << loader.errorString().toStdString();
    return loaded;
}

using TPictureSource = qdesigner_internal::PropertySheetPixmapValue;

QImage Argb(const QImage& image)
{
    // QImage equality also compares formats, so both sides are brought to ARGB32 before any pixel
    // comparison.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage PictureOf(const QObject& control)
{
    // A control without a picture yields a null QImage, which the reset tests check for.
    auto* picture = control.property("Picture").value<TPicture*>();
    return picture ? Argb(picture->Image()) : QImage();
}

// Whether the picture's pixels appear, unscaled, somewhere in the shot.
bool Shows(const QImage& shot, const QImage& picture)
{
    // A brute-force search that compares the picture against every position where it fits whole.
    // It returns false when the picture is larger than the shot.
    const QImage screen = Argb(shot);
    const QImage wanted = Argb(picture);
    for (int y = 0; y + wanted.height() <= screen.height(); ++y)
        for (int x = 0; x + wanted.width() <= screen.width(); ++x)
            if (screen.copy(x, y, wanted.width(), wanted.height()) == wanted)
                return true;
    return false;
}

// The <pixmap> element, as written, that a saved form gives a property.
QString PixmapElement(const QString& form, const char* property)
{
    // Matches the property element with any attributes, then, after optional whitespace, captures
    // the whole <pixmap ...>text</pixmap>. captured(1) is an empty string when there is no match.
    const QRegularExpression element(
        QStringLiteral("<property name=\"%1\"[^>]*>\\s*(<pixmap[^>]*>[^<]*</pixmap>)").arg(QLatin1String(property)));
    return element.match(form).captured(1);
}

const QString TestDirectory = QStringLiteral(QUILL_SOURCE_DIR "/tests/designer");

// Each item becomes a UTF-8 std::string, the form TStringList is compared in.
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
        // These Qt properties must stay both indexed and visible next to the published ones.
        for (const char* qtProperty : {"objectName", "geometry", "enabled", "toolTip"}) {
            const int index = sheet->indexOf(QLatin1String(qtProperty));
            ASSERT_GE(index, 0) << qtProperty;
            EXPECT_TRUE(sheet->isVisible(index)) << qtProperty;
        }
        // The sheet reads geometry from the control itself.
        EXPECT_EQ(sheet->property(sheet->indexOf(QStringLiteral("geometry"))).toRect(), control->geometry());

        // Every published property must have a sheet index under its Name(). Its kind decides what
        // the sheet shows: colours as QColor, fonts as QFont, lists as QStringList, and pictures
        // as a pixmap source, empty on a new control and resettable.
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
            case TPropertyKind::Picture:
                EXPECT_EQ(value.metaType(), QMetaType::fromType<TPictureSource>());
                EXPECT_TRUE(value.value<TPictureSource>().path().isEmpty());
                EXPECT_TRUE(sheet->isVisible(index));
                EXPECT_TRUE(sheet->hasReset(index));
                break;
            case TPropertyKind::Integer:
            case TPropertyKind::Boolean:
            case TPropertyKind::String:
            case TPropertyKind::Enumeration:
            case TPropertyKind::Set:
                EXPECT_TRUE(sheet->isVisible(index));
                break;
            default:
                // Events are bound in code and references name other
                // objects.
                EXPECT_FALSE(sheet->isVisible(index)) << PropertyKindName(published.Kind);
            }
        }
    }
    // Other widgets keep Designer's own sheet.
    QWidget plain(&FForm);
    // A plain QWidget on the same form must get a different sheet that still lists geometry.
    QDesignerPropertySheetExtension* plainSheet = Sheet(&plain);
    ASSERT_NE(plainSheet, nullptr);
    EXPECT_NE(plainSheet, Sheet(FControls.front()));
    EXPECT_GE(plainSheet->indexOf(QStringLiteral("geometry")), 0);
}

TEST_F(DesignerPropertySheet, HidesEventsAndReferences)
{
    // Each pair is a class and one of its events or references. These must stay indexed but not
    // visible.
    const std::pair<const char*, const char*> hidden[] = {{"TVButton", "OnClick"}, {"TVButton", "ImageList"},
        {"TVButton", "OnPaintAdd"}, {"TVComboBox", "ListParent"},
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
    // written counts across all controls, so every colour property on the form gets a colour of
    // its own.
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
            // The expected value packs the QColor as 0xBBGGRR. For example, ColourFor(2) = (34,
            // 198, 45) gives 0x2DC622.
            const TGraphicsColor expected(colour.red() | colour.green() << 8 | colour.blue() << 16);
            EXPECT_EQ(control->property(published.Meta.name()).value<TGraphicsColor>(), expected);
            // Reading back through the sheet must give the very QColor written.
            EXPECT_EQ(sheet->property(index).value<QColor>(), colour);
        }
        // Fails for any control with no colour property, since its loop never writes.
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
    // The assertions below assume a 14-point, non-bold starting font.
    ASSERT_EQ(font->Size(), 14);

    QFont edited = sheet->property(index).value<QFont>();
    EXPECT_EQ(edited.pointSize(), 14);
    EXPECT_FALSE(edited.bold());
    edited.setFamilies({QStringLiteral("DejaVu Sans")});
    edited.setPointSize(20);
    edited.setItalic(true);
    // Only the family, size and italic come from the QFont. Bold was false, so the style ends as
    // fsItalic alone, and the colour stays clWhite, which a QFont cannot hold.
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
        // An empty item and non-Latin text must survive the round trip in order, in both the
        // control and the sheet.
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
    // The controls start with no properties set, so every saved value comes from the edits below.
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
    // Edits go through the form window's cursor, as Designer's property editor makes them, rather
    // than straight to the sheet.
    window->cursor()->setWidgetProperty(button, QStringLiteral("MouseDownColor"), QColor(12, 34, 56));
    window->cursor()->setWidgetProperty(button, QStringLiteral("Font"), font);
    window->cursor()->setWidgetProperty(list, QStringLiteral("Items"), items);
    const QString saved = window->contents();
    // The saved XML must hold each value in Qt's own element for its type.
    for (const char* element : {"<color", "<font>", "<stringlist"})
        EXPECT_TRUE(saved.contains(QLatin1String(element))) << element << "\n" << saved.toStdString();

    // No working directory is needed, since no pixmap is involved.
    std::unique_ptr<QWidget> form = LoadedWithQUiLoader(saved);
    ASSERT_NE(form, nullptr);
    auto* loadedButton = form->findChild<QWidget*>(QStringLiteral("button"));
    auto* loadedList = form->findChild<QWidget*>(QStringLiteral("list"));
    ASSERT_NE(loadedButton, nullptr);
    ASSERT_NE(loadedList, nullptr);
    // QColor(12, 34, 56) packed as 0xBBGGRR: 56 = 0x38, 34 = 0x22, 12 = 0x0C, giving 0x38220C.
    EXPECT_EQ(loadedButton->property("MouseDownColor").value<TGraphicsColor>(), TGraphicsColor(0x38220C));
    const auto* loadedFont = loadedButton->property("Font").value<TFont*>();
    ASSERT_NE(loadedFont, nullptr);
    EXPECT_EQ(loadedFont->Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(loadedFont->Size(), 16);
    EXPECT_EQ(loadedFont->Style(), TFontStyles(fsUnderline));
    // The colour is absent from <font>, so the loaded button keeps its own white.
    EXPECT_EQ(loadedFont->Color(), clWhite);
    EXPECT_EQ(loadedList->property("Items").value<TStringList>(), Converted(items));
}

// Designer's pixmap editor hands the sheet where the picture was chosen from,
// a file or a resource. The button shows it at once, in the form and in its
// preview; the form file keeps it as Designer keeps a QLabel's pixmap, and a
// form loader reads it back.
TEST_F(DesignerPropertySheet, EditsThePictureAsDesignerEditsAPixmap)
{
    // Each source gets its own new form: first a file on disk, then the same picture through a
    // resource path.
    for (const QString& path : {TestDirectory + QStringLiteral("/picture.xpm"), QStringLiteral(":/controls-form/picture.xpm")}) {
        SCOPED_TRACE(path.toStdString());
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull());
        std::unique_ptr<QDesignerFormWindowInterface> window = OpenForm(TestDirectory);
        QWidget* button = Child(*window, "button");
        ASSERT_NE(button, nullptr);
        // Checked first, so a later Shows can only come from the edit.
        ASSERT_FALSE(Shows(button->grab().toImage(), picture));

        const QVariant chosen = QVariant::fromValue(TPictureSource(path));
        window->cursor()->setWidgetProperty(button, QStringLiteral("Picture"), chosen);
        // The label gets the same value, so its saved <pixmap> serves as the reference for the
        // button's.
        window->cursor()->setWidgetProperty(Child(*window, "label"), QStringLiteral("pixmap"), chosen);
        QDesignerPropertySheetExtension* sheet = Sheet(button);
        const int index = sheet->indexOf(QStringLiteral("Picture"));
        EXPECT_EQ(sheet->property(index).value<TPictureSource>(), TPictureSource(path));
        // A changed property is one the form file writes out.
        EXPECT_TRUE(sheet->isChanged(index));
        EXPECT_EQ(PictureOf(*button), Argb(picture));
        EXPECT_TRUE(Shows(button->grab().toImage(), picture));
        // The preview is made from the active form window, so this window must be made active
        // first.
        Core->formWindowManager()->setActiveFormWindow(window.get());
        const QImage preview = Core->formWindowManager()->createPreviewPixmap().toImage();
        // button->geometry() is in the form's coordinates, which the preview image shares.
        EXPECT_TRUE(Shows(preview.copy(button->geometry()), picture));

        const QString saved = window->contents();
        EXPECT_FALSE(PixmapElement(saved, "pixmap").isEmpty()) << saved.toStdString();
        // Element text and attributes must match the label's exactly.
        EXPECT_EQ(PixmapElement(saved, "Picture"), PixmapElement(saved, "pixmap"));
        // The working directory lets a relative file path in the saved form resolve.
        std::unique_ptr<QWidget> loaded = LoadedWithQUiLoader(saved, TestDirectory);
        ASSERT_NE(loaded, nullptr);
        const auto* loadedButton = loaded->findChild<QWidget*>(QStringLiteral("button"));
        ASSERT_NE(loadedButton, nullptr);
        EXPECT_EQ(PictureOf(*loadedButton), Argb(picture));
    }
}

// A form file's <pixmap> opens as the source Designer's editor shows, the
// button shows the picture, and saving keeps it as a QLabel's is kept.
TEST_F(DesignerPropertySheet, OpensAFormsPictureAndKeepsItOnSave)
{
    // Each pair is an element as written in a form file and the path the sheet must report for it.
    // With a resource attribute, the path is the ":/" text. A bare file name resolves against the
    // form's directory.
    const std::pair<QString, QString> pixmaps[] = {
        {QStringLiteral("<pixmap resource=\"ControlsForm.qrc\">:/controls-form/picture.xpm</pixmap>"),
            QStringLiteral(":/controls-form/picture.xpm")},
        {QStringLiteral("<pixmap>picture.xpm</pixmap>"), TestDirectory + QStringLiteral("/picture.xpm")},
    };
    for (const auto& [element, path] : pixmaps) {
        SCOPED_TRACE(element.toStdString());
        // The button's Picture and the label's pixmap get the same element.
        std::unique_ptr<QDesignerFormWindowInterface> window
            = OpenForm(TestDirectory, QStringLiteral("<property name=\"Picture\" stdset=\"0\">%1</property>").arg(element),
                QStringLiteral("<property name=\"pixmap\">%1</property>").arg(element));
        QWidget* button = Child(*window, "button");
        ASSERT_NE(button, nullptr);
        QDesignerPropertySheetExtension* sheet = Sheet(button);
        const int index = sheet->indexOf(QStringLiteral("Picture"));
        // Opening a form with a picture must already count as changed, so saving keeps it.
        EXPECT_EQ(sheet->property(index).value<TPictureSource>(), TPictureSource(path));
        EXPECT_TRUE(sheet->isChanged(index));
        const QImage picture(path);
        EXPECT_EQ(PictureOf(*button), Argb(picture));
        EXPECT_TRUE(Shows(button->grab().toImage(), picture));

        const QString saved = window->contents();
        EXPECT_FALSE(PixmapElement(saved, "Picture").isEmpty()) << saved.toStdString();
        EXPECT_EQ(PixmapElement(saved, "Picture"), PixmapElement(saved, "pixmap"));
    }
}

// Reset (the property editor's red arrow) empties the picture and leaves it
// out of the form file; undoing it brings the picture back.
TEST_F(DesignerPropertySheet, ResetEmptiesThePictureAndUndoBringsItBack)
{
    const QString path = TestDirectory + QStringLiteral("/picture.xpm");
    std::unique_ptr<QDesignerFormWindowInterface> window
        = OpenForm(TestDirectory, QStringLiteral("<property name=\"Picture\" stdset=\"0\"><pixmap>picture.xpm</pixmap></property>"));
    QWidget* button = Child(*window, "button");
    ASSERT_NE(button, nullptr);
    QDesignerPropertySheetExtension* sheet = Sheet(button);
    const int index = sheet->indexOf(QStringLiteral("Picture"));
    const QImage picture(path);
    // Precondition: the picture is on screen before the reset.
    ASSERT_TRUE(Shows(button->grab().toImage(), picture));

    // Resetting through the cursor puts the reset on the form's command history, which the undo
    // below relies on.
    window->cursor()->resetWidgetProperty(button, QStringLiteral("Picture"));
    EXPECT_TRUE(sheet->property(index).value<TPictureSource>().path().isEmpty());
    // Not changed means not written, which the contents check below confirms.
    EXPECT_FALSE(sheet->isChanged(index));
    EXPECT_TRUE(PictureOf(*button).isNull());
    EXPECT_FALSE(Shows(button->grab().toImage(), picture));
    EXPECT_FALSE(window->contents().contains(QLatin1String("name=\"Picture\"")));

    // Undo restores the path, the changed flag and the drawn picture.
    window->commandHistory()->undo();
    EXPECT_EQ(sheet->property(index).value<TPictureSource>(), TPictureSource(path));
    EXPECT_TRUE(sheet->isChanged(index));
    EXPECT_TRUE(Shows(button->grab().toImage(), picture));

    // The sheet resets a picture itself, with no default of Designer's.
    EXPECT_TRUE(sheet->reset(index));
    // A direct reset bypasses the command history and still empties both the source and the
    // control's picture.
    EXPECT_TRUE(sheet->property(index).value<TPictureSource>().path().isEmpty());
    EXPECT_TRUE(PictureOf(*button).isNull());
}

// When the form's resources are loaded again (edited in Designer's resource
// editor, say), the picture is read again, as a QLabel's pixmap is.
TEST_F(DesignerPropertySheet, ReadsThePictureAgainWhenTheFormsResourcesReload)
{
    // The directory is removed when it goes out of scope. It is declared before window, so the
    // form is destroyed first.
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("picture.png"));
    const QImage before(QStringLiteral(":/controls-form/picture.xpm"));
    // The picture is copied as a PNG into a directory of its own, so the file can be overwritten
    // below.
    ASSERT_TRUE(before.save(path));
    const QString element = QStringLiteral("<pixmap>picture.png</pixmap>");
    std::unique_ptr<QDesignerFormWindowInterface> window
        = OpenForm(directory.path(), QStringLiteral("<property name=\"Picture\" stdset=\"0\">%1</property>").arg(element),
            QStringLiteral("<property name=\"pixmap\">%1</property>").arg(element));
    QWidget* button = Child(*window, "button");
    auto* label = qobject_cast<QLabel*>(Child(*window, "label"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(Shows(button->grab().toImage(), before));

    QImage after(3, 3, QImage::Format_ARGB32);
    after.fill(Qt::green);
    after.setPixel(1, 1, qRgb(255, 255, 0));
    // The same path now holds different pixels: a 3 by 3 green image with a yellow centre.
    ASSERT_TRUE(after.save(path));
    auto* form = qobject_cast<qdesigner_internal::FormWindowBase*>(window.get());
    ASSERT_NE(form, nullptr);
    // Re-activating the form's own resource set is what makes the form read its pixmaps again. The
    // file was just overwritten, so showing after proves a fresh read.
    form->resourceSetActivated(form->resourceSet(), true);
    // The label shows that Designer itself read the new file, which is the baseline the button is
    // held to.
    ASSERT_EQ(Argb(label->pixmap().toImage()), after);
    EXPECT_EQ(PictureOf(*button), after);
    EXPECT_TRUE(Shows(button->grab().toImage(), after));
}
