#include <QTest>
#include <gtest/gtest.h>


#include "InProgramFolder.h"
#include "TApplication.h"
#include "WindowComponents.h"

// The test window on a screen of twice the usual resolution, started the way
// the program starts it: the application object, not the test, creates Qt's
// application, so whether forms are scaled to the screen is its decision.
namespace {

constexpr int kScale = 2;

int Argc = 0;
char** Argv = nullptr;

class ScaledWindow : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterUnit1Classes();
        RequireDerivedFormResource = true;
        Application.Scaled = true;
        Application.Initialize(Argc, Argv);
        InProgramFolder([] { Application.CreateForm(Form1); });
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
};

TEST_F(ScaledWindow, KeepsItsLayoutAtTwiceTheSize)
{
    ASSERT_EQ(Form1->devicePixelRatio(), kScale);
    EXPECT_EQ(Form1->size(), QSize(1622, 737));
    for (const ComponentRow& row : kComponents) {
        SCOPED_TRACE(row.name);
        const auto* control = qobject_cast<TWinControl*>(Form1->FindComponent(QString::fromLatin1(row.name)));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), Expected(row.designed, *control));
    }
    const QImage image = Form1->grab().toImage();
    EXPECT_EQ(image.size(), QSize(1622, 737) * kScale);
}

// Text drawn at the screen's resolution has edges finer than a window pixel:
// some 2 x 2 block of screen pixels mixes colours. Text drawn at window
// pixels and enlarged would fill every such block with one colour.
bool HasDetailFinerThanAWindowPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top() * kScale; y < (area.bottom() + 1) * kScale; y += kScale)
        for (int x = area.left() * kScale; x < (area.right() + 1) * kScale; x += kScale) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner
                || image.pixel(x + 1, y + 1) != corner)
                return true;
        }
    return false;
}

TEST_F(ScaledWindow, DrawsTextAtTheScreensResolution)
{
    const struct {
        TWinControl* control;
        QRect text;
    } controls[] = {
        // Inside the corners, whose shape follows window pixels.
        {Form1->VButton2, Form1->VButton2->rect().adjusted(20, 10, -20, -10)},
        {Form1->VEdit1, Form1->VEdit1->rect().adjusted(20, 4, -20, -4)},
        {Form1->vlistbox1, Form1->vlistbox1->rect().adjusted(20, 10, -20, -10)},
        {Form1->vtree1, Form1->vtree1->rect().adjusted(20, 10, -40, -10)},
        {Form1->VMemoText1, Form1->VMemoText1->rect().adjusted(20, 20, -20, -20)},
        {Form1->Label1, Form1->Label1->rect()},
    };
    for (const auto& row : controls) {
        SCOPED_TRACE(row.control->Name().toStdString());
        const QImage image = row.control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), row.control->size() * kScale);
        EXPECT_TRUE(HasDetailFinerThanAWindowPixel(image, row.text));
    }
}

} // namespace

// A screen of 192 dots per inch, twice the 96 the window was designed at;
// the scale comes from the screen alone.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILL_SCREEN_CONFIG);
    qunsetenv("QT_SCALE_FACTOR");
    testing::InitGoogleTest(&argc, argv);
    Argc = argc;
    Argv = argv;
    const int result = RUN_ALL_TESTS();
    Application.Finalize();
    return result;
}
