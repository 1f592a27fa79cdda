#include <gtest/gtest.h>

#include <QTimer>

#include "TApplication.h"
#include "TTestForm.h"

namespace {

// Ends the event loop after `milliseconds` should the code under test never
// end it; `expired` tells whether it had to.
class TLoopGuard {
public:
    explicit TLoopGuard(int milliseconds)
    {
        QTimer::singleShot(milliseconds, &FContext, [this] {
            Expired = true;
            QCoreApplication::quit();
        });
    }
    bool Expired = false;

private:
    QObject FContext;
};

TEST(Application, CreateFormStreamsThenRunsOnCreateAndTheFirstFormIsMain)
{
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    Application.CreateForm(first);
    Application.CreateForm(second);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Calls, QStringList({QStringLiteral("FormCreate TestForm1 caption=Проверка control1=Control1")}));
    EXPECT_EQ(second->Calls.size(), 1);
    EXPECT_EQ(Application.MainForm(), first);
    EXPECT_FALSE(first->isVisible());

    const QPointer<TTestForm> guards[] = {first, second};
    Application.Finalize();
    for (const QPointer<TTestForm>& form : guards)
        EXPECT_TRUE(form.isNull());
}

TEST(Application, FormWithoutDescriptionIsAllowedUnlessRequired)
{
    TBareForm* form = nullptr;
    Application.CreateForm(form);
    EXPECT_NE(form, nullptr);
    Application.Finalize();

    RequireDerivedFormResource = true;
    EXPECT_EXIT(Application.CreateForm(form), testing::ExitedWithCode(1), "(^|\n)TBareForm has no form description\n$");
    RequireDerivedFormResource = false;
}

TEST(Application, DescriptionFaultEndsTheProgramWithOneMessage)
{
    TBrokenForm* form = nullptr;
    EXPECT_EXIT(Application.CreateForm(form), testing::ExitedWithCode(1),
        "(^|\n):/forms_test/BrokenForm.form:3: unknown class 'TNoSuchClass'\n$");
}

TEST(Application, RunShowsTheMainFormAndReturnsWhenItCloses)
{
    TTestForm* form = nullptr;
    Application.CreateForm(form);
    const QPointer<TTestForm> guard(form);
    bool shown = false;
    QTimer::singleShot(0, form, [&] {
        shown = form->isVisible();
        form->close();
    });
    TLoopGuard loopGuard(10000);
    Application.Run();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(loopGuard.Expired);
    EXPECT_TRUE(guard.isNull());
}

TEST(Application, RunEndsAfterTheFirstPaintWhenAskedTo)
{
    qputenv("QUILL_QUIT_AFTER_FIRST_PAINT", "1");
    TTestForm* form = nullptr;
    Application.CreateForm(form);
    TLoopGuard loopGuard(10000);
    Application.Run();
    qunsetenv("QUILL_QUIT_AFTER_FIRST_PAINT");

    EXPECT_FALSE(loopGuard.Expired);
}

} // namespace
