/*
 * Tests TApplication. CreateForm streams a form's description, runs its FormCreate and makes the
 * first form the main one, and Finalize destroys the forms. Run shows the main form and returns
 * when it closes, or after the first paint when the environment asks for that. A faulty
 * description ends the program with exit code 1 and one message. Exceptions escaping key handlers,
 * timers and paints are written to standard error and shown in a message box once the handler has
 * returned. A box is shown only while none is up.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "TApplication.h"
#include "TTestForm.h"

namespace {

// Ends the event loop after `milliseconds` should the code under test never
// end it; `expired` tells whether it had to.
class TLoopGuard {
public:
    // The timer's context is a member, so if the guard is destroyed first the timer never fires
    // against it.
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
    // The single recorded call already sees the streamed caption and control name, so FormCreate
    // ran after streaming.
    EXPECT_EQ(first->Calls, QStringList({QStringLiteral("FormCreate TestForm1 caption=Проверка control1=Control1")}));
    EXPECT_EQ(second->Calls.size(), 1);
    EXPECT_EQ(Application.MainForm(), first);
    EXPECT_FALSE(first->isVisible());

    // QPointer goes null when Finalize deletes each form.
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

    // The flag is set before the death test's child runs and is reset afterwards for the parent's
    // later tests. The regex demands the message as the final line, once.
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
    // The zero-delay timer fires only once Run's loop is going. It records visibility and closes
    // the form; the null guard afterwards shows closing destroyed it.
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
    // Set before Run reads it and unset after, so later tests run their loops normally.
    qputenv("QUILL_QUIT_AFTER_FIRST_PAINT", "1");
    TTestForm* form = nullptr;
    Application.CreateForm(form);
    TLoopGuard loopGuard(10000);
    Application.Run();
    qunsetenv("QUILL_QUIT_AFTER_FIRST_PAINT");

    EXPECT_FALSE(loopGuard.Expired);
}

// Closes each exception box as a user would, with Enter, once it is up, and
// keeps what it said. `WhileUp` runs while a box is up.
class TBoxWatcher : public QObject {
public:
    // An application-wide filter sees the events of every object, including message boxes the
    // application creates itself.
    TBoxWatcher() { qApp->installEventFilter(this); }
    ~TBoxWatcher() override { qApp->removeEventFilter(this); }

    QStringList Texts;
    std::function<void()> WhileUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            Texts << box->text();
            // Pressing Enter is posted for later, so it reaches the box after it is up. The box as
            // context means nothing runs if the box is already gone.
            QTimer::singleShot(0, box, [this, box] {
                if (WhileUp)
                    WhileUp();
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &enter);
            });
        }
        // The event is never consumed, so the box still gets it.
        return false;
    }
};

// A panel whose painting raises while `Raise` holds a message.
class TRaisingPanel : public TCustomPanel {
public:
    using TCustomPanel::TCustomPanel;
    QString Raise;
    int Paints = 0;

protected:
    // The throw comes after the base painting, so a paint that raises has already begun drawing on
    // the canvas.
    void Paint() override
    {
        ++Paints;
        TCustomPanel::Paint();
        if (!Raise.isEmpty())
            throw std::runtime_error(Raise.toStdString());
    }
};

void SendKey(QWidget& widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

// Lets the event loop show what was queued.
void RunQueued()
{
    QCoreApplication::processEvents();
    // A second pass handles what the first one posted.
    QCoreApplication::processEvents();
}

// The lines of the captured standard error that are exactly `line`.
int LinesEqualTo(const std::string& captured, const QString& line)
{
    // Counting only exact lines means one written report counts once.
    return int(QString::fromStdString(captured).split(u'\n').count(line));
}

TEST(ApplicationException, IsShownAndWrittenAndTheProgramGoesOn)
{
    const QString message = QStringLiteral("Значение «x» вне диапазона");
    TPanel panel(nullptr);
    int keys = 0;
    // Only the first key raises. The second key proves the handler stayed installed and the
    // program went on.
    panel.SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) {
        if (++keys == 1)
            throw std::runtime_error(message.toStdString());
    }));
    TBoxWatcher boxes;

    testing::internal::CaptureStderr();
    SendKey(panel, Qt::Key_A);
    // No box appears while SendKey is still delivering; it shows only from the event loop.
    EXPECT_TRUE(boxes.Texts.isEmpty()) << "no box inside the handler";
    RunQueued();
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(boxes.Texts, QStringList{message});
    EXPECT_EQ(LinesEqualTo(written, message), 1) << written;
    SendKey(panel, Qt::Key_B);
    EXPECT_EQ(keys, 2);
}

TEST(ApplicationException, OfAnUnknownTypeIsReportedToo)
{
    TPanel panel(nullptr);
    // A non-standard exception type is reported with the fixed text "Unknown exception".
    panel.SetOnKeyDown(TKeyEvent([](TObject*, std::uint16_t&, TShiftState) { throw 42; }));
    TBoxWatcher boxes;

    testing::internal::CaptureStderr();
    SendKey(panel, Qt::Key_A);
    RunQueued();
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Unknown exception")});
    EXPECT_EQ(LinesEqualTo(written, QStringLiteral("Unknown exception")), 1) << written;
}

TEST(ApplicationException, OfAnyOtherReceiverIsCaughtWhereQtDeliversIt)
{
    TBoxWatcher boxes;
    testing::internal::CaptureStderr();
    // The throwing receiver is a plain timer functor, not a control.
    QTimer::singleShot(0, [] { throw std::runtime_error("timer failed"); });
    RunQueued();
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("timer failed")});
    EXPECT_EQ(LinesEqualTo(written, QStringLiteral("timer failed")), 1) << written;
}

TEST(ApplicationException, RaisedWhileTheBoxIsUpIsOnlyWritten)
{
    TPanel panel(nullptr);
    QString next = QStringLiteral("first");
    panel.SetOnKeyDown(TKeyEvent([&](TObject*, std::uint16_t&, TShiftState) {
        throw std::runtime_error(next.toStdString());
    }));
    TBoxWatcher boxes;
    // While the first box is up, the handler raises again with "second". That report is written
    // but never shown.
    boxes.WhileUp = [&] {
        next = QStringLiteral("second");
        SendKey(panel, Qt::Key_A);
        RunQueued();
    };

    testing::internal::CaptureStderr();
    SendKey(panel, Qt::Key_A);
    RunQueued();
    // An extra pass gives a late box a chance to appear.
    RunQueued();
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("first")}) << "not shown later either";
    EXPECT_EQ(LinesEqualTo(written, QStringLiteral("first")), 1) << written;
    EXPECT_EQ(LinesEqualTo(written, QStringLiteral("second")), 1) << written;
}

TEST(ApplicationException, RaisedByEveryPaintShowsOneBoxUntilTheUserActs)
{
    TForm window(nullptr);
    window.resize(200, 100);
    auto* panel = new TRaisingPanel(&window);
    panel->SetParent(&window);
    panel->SetBounds(0, 0, 200, 100);
    // Shown and painted before Raise is set, so the panel's first paints succeed.
    window.show();
    RunQueued();
    TBoxWatcher boxes;
    panel->Raise = QStringLiteral("paint failed");

    testing::internal::CaptureStderr();
    const int paintsBefore = panel->Paints;
    // All three repaints raise, but the first box stays the only one until a user event arrives.
    for (int i = 0; i < 3; ++i) {
        panel->repaint();
        RunQueued();
    }
    EXPECT_EQ(boxes.Texts.size(), 1);
    EXPECT_FALSE(panel->Canvas().Drawing()) << "the canvas let go of the painter of the paint that raised";

    // The key press counts as the user acting, so the next failing paint shows a second box.
    SendKey(*panel, Qt::Key_A);
    panel->repaint();
    RunQueued();
    const std::string written = testing::internal::GetCapturedStderr();

    EXPECT_EQ(boxes.Texts, QStringList({QStringLiteral("paint failed"), QStringLiteral("paint failed")}));
    // Every paint that raised is written, whether or not it got a box.
    EXPECT_EQ(LinesEqualTo(written, QStringLiteral("paint failed")), panel->Paints - paintsBefore) << written;
}

} // namespace
