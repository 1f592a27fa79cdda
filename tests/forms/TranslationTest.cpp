/*
 * Tests SetDefaultLang against the test program's catalogues, using a TTestForm read from its own
 * description. Each call returns the language it loaded, or an empty string when no catalogue was
 * found. Its fourth argument decides whether forms already open change their texts; without it
 * only forms read later, or a form told to Retranslate, pick up the new language.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "TTestForm.h"
#include "Translations.h"

namespace {

// The test program's catalogues, forms_tests.en.qm and forms_tests.ru.qm,
// sit in "languages" beside it. The "ru" one gives back the source texts.
class Translation : public testing::Test {
protected:
    // Reads the description under whatever catalogue is in use when the test starts.
    void SetUp() override { Form->ReadOwnDescription(); }
    // Goes back to "ru" after each test so the next one starts from the source texts.
    void TearDown() override { SetDefaultLang("ru"); }

    // A form read only after the language changed, to show what a newly opened form gets.
    static std::unique_ptr<TTestForm> NewForm()
    {
        auto form = std::make_unique<TTestForm>(nullptr);
        form->ReadOwnDescription();
        return form;
    }

    std::unique_ptr<TTestForm> Form = std::make_unique<TTestForm>(nullptr);
};

TEST_F(Translation, SwitchesTheOpenFormsBackAndForth)
{
    EXPECT_EQ(Form->Caption(), QStringLiteral("Проверка"));

    // true makes the open form take the new texts; processEvents then runs whatever was posted
    // before the captions are checked.
    EXPECT_EQ(SetDefaultLang("en", "", "", true), "en");
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Caption(), "Check");
    // The window title follows the translated Caption.
    EXPECT_EQ(Form->windowTitle(), "Check");
    EXPECT_EQ(Form->Control1->Hint(), "Hint");
    // Texts the catalogue does not hold stay as streamed.
    EXPECT_EQ(Form->Panel1->Caption(), "Panel1");

    EXPECT_EQ(SetDefaultLang("ru", "", "", true), "ru");
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Caption(), QStringLiteral("Проверка"));
    EXPECT_EQ(Form->Control1->Hint(), QStringLiteral("Подсказка"));

    EXPECT_EQ(SetDefaultLang("en", "", "", true), "en");
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Caption(), "Check");
}

TEST_F(Translation, MissingCatalogueChangesNothing)
{
    ASSERT_EQ(SetDefaultLang("en"), "en");
    // An unknown language, a missing folder and a missing file name each return "" and leave "en"
    // loaded.
    EXPECT_EQ(SetDefaultLang("de", "", "", true), "");
    EXPECT_EQ(SetDefaultLang("ru", "no-such-folder", "", true), "");
    EXPECT_EQ(SetDefaultLang("ru", "", "no_such_program", true), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Caption(), "Check");
    // The catalogue in place stays in use.
    EXPECT_EQ(NewForm()->Caption(), "Check");
}

TEST_F(Translation, RegionalLanguageFallsBackToItsLanguage)
{
    // "en_GB" has no catalogue of its own, so "en" is loaded and returned.
    EXPECT_EQ(SetDefaultLang("en_GB"), "en");
    EXPECT_EQ(Form->Caption(), "Check");
}

TEST_F(Translation, ExplicitFolderAndFileName)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/languages";
    EXPECT_EQ(SetDefaultLang("en", folder, "forms_tests", true), "en");
    EXPECT_EQ(Form->Caption(), "Check");
}

TEST_F(Translation, WithoutForceUpdateOnlyLaterTextsAreTranslated)
{
    // With false the open form keeps its streamed text until Retranslate is called.
    EXPECT_EQ(SetDefaultLang("en", "", "", false), "en");
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Caption(), QStringLiteral("Проверка"));
    EXPECT_EQ(NewForm()->Caption(), "Check");
    Form->Retranslate();
    EXPECT_EQ(Form->Caption(), "Check");
}

TEST_F(Translation, ProgramCataloguesTranslateTheTestWindowsCaption)
{
    const char* caption = "Тест Quill компонентов";
    // A relative folder and the program's own catalogue name "project1".
    ASSERT_EQ(SetDefaultLang("en", "../bin/languages", "project1"), "en");
    EXPECT_EQ(QCoreApplication::translate("TForm1", caption), "Test of Quill components");
    ASSERT_EQ(SetDefaultLang("ru", "../bin/languages", "project1"), "ru");
    // The "ru" catalogue gives back the source text unchanged.
    EXPECT_EQ(QCoreApplication::translate("TForm1", caption), QString::fromUtf8(caption));
}

} // namespace
