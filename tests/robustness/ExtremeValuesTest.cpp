// Every integer property of every control of the test window, set to the
// extremes of its type one at a time and two at a time, with the control then
// painted and used: keys, clicks, a drag and wheel turns, through the same
// events Qt delivers. Nothing may overflow (the sanitizer build stops at the
// first signed overflow), throw, hang or allocate without bound.
//
// The properties come from the published-property registry and the controls
// from the window itself, so a property or a control added later is covered
// without a new test.

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "TApplication.h"
#include "TCustomPanel.h"
#include "TFont.h"
#include "TPublishedProperties.h"
#include "Watchdog.h"
#include "InProgramFolder.h"
#include "unit1.h"

namespace {

constexpr int kExtremes[] = {INT_MIN, -1, 0, 1, INT_MAX};
// Where two values meet, the overflows lie at the far ends.
constexpr int kPairedExtremes[] = {INT_MIN, INT_MAX};

Watchdog* TheWatchdog = nullptr;

// One integer property of a control or of a font it holds.
struct TIntegerProperty {
    QObject* Object;
    const TPublishedProperty* Property;
    std::string Path;

    int Read() const { return Property->Read(Object).toInt(); }
    void Write(int value) const { Property->Write(Object, value); }

    // Whether it meets other properties in the control's own drawing and
    // input: what the control's own classes declare, its size and its
    // font's height. The class library's others (position, tab order,
    // bevels, the client size and the font's size, which repeat the size and
    // the height) are tried one at a time.
    bool MeetsOthers() const
    {
        if (Path == "Width" || Path == "Height" || Path == "Font.Height")
            return true;
        const QMetaObject* declaring = Property->Meta.enclosingMetaObject();
        return declaring != &TWinControl::staticMetaObject && declaring != &TCustomPanel::staticMetaObject
            && declaring != &TFont::staticMetaObject;
    }
};

std::vector<TIntegerProperty> IntegerProperties(QObject* object, const std::string& prefix = {})
{
    std::vector<TIntegerProperty> found;
    for (const TPublishedProperty& property : TPublishedProperties::Of(*object->metaObject()).List()) {
        const std::string path = prefix + property.Name().toStdString();
        if (property.Kind == TPropertyKind::Integer && property.Meta.isWritable())
            found.push_back({object, &property, path});
        else if (property.Kind == TPropertyKind::Font)
            if (QObject* font = property.Read(object).value<QObject*>())
                for (const TIntegerProperty& inner : IntegerProperties(font, path + "."))
                    found.push_back(inner);
    }
    return found;
}

void Send(QWidget* widget, QEvent&& event)
{
    QCoreApplication::sendEvent(widget, &event);
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    Send(widget, QMouseEvent(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier));
}

void Wheel(QWidget* widget, int delta)
{
    const QPoint at(widget->width() / 2, widget->height() / 2);
    Send(widget, QWheelEvent(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false));
}

void Key(QWidget* widget, Qt::Key key, const QString& text = {})
{
    Send(widget, QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    Send(widget, QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// Paints the widget as the window would, asked for its top-left and its
// bottom-right corner: its arithmetic runs as for any paint, while what it
// draws elsewhere is left out, as far as it leaves out what is not shown.
void Paint(QWidget* widget)
{
    QImage image(64, 64, QImage::Format_RGB32);
    const QRect corner(0, 0, image.width(), image.height());
    widget->render(&image, QPoint(), QRegion(corner));
    const QPoint farCorner(std::max(widget->width() - corner.width(), 0), std::max(widget->height() - corner.height(), 0));
    widget->render(&image, QPoint(), QRegion(corner.translated(farCorner)));
}

// What a user does to a control: clicks on it, keys to whatever then has the
// focus (a combo box's list, say), a drag down its right edge and beyond,
// wheel turns both ways, with paints in between.
void Use(QWidget* control)
{
    Paint(control);
    const int right = std::max(control->width() - 2, 0);
    const int bottom = std::max(control->height() - 1, 0);
    for (const QPoint at : {QPoint(1, 1), QPoint(right / 2, bottom / 2), QPoint(right, bottom)}) {
        Mouse(control, QEvent::MouseMove, at, Qt::NoButton);
        Mouse(control, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(control, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageUp,
             Qt::Key_End, Qt::Key_Home, Qt::Key_Backspace, Qt::Key_Delete})
        Key(focused, key);
    Key(focused, Qt::Key_A, QStringLiteral("a"));
    Paint(control);
    if (focused != control)
        Paint(focused);

    for (QWidget* target : {control, focused}) {
        Mouse(target, QEvent::MouseMove, QPoint(right, 1), Qt::NoButton);
        Mouse(target, QEvent::MouseButtonPress, QPoint(right, 1), Qt::LeftButton);
        for (const int y : {bottom / 2, bottom, -bottom, 2 * bottom})
            Mouse(target, QEvent::MouseMove, QPoint(right, y), Qt::LeftButton);
        Mouse(target, QEvent::MouseButtonRelease, QPoint(right, 2 * bottom), Qt::NoButton);
        Wheel(target, -120);
        Wheel(target, -120);
        Paint(target);
        Wheel(target, 120);
        Paint(target);
    }
    Key(focused, Qt::Key_Return, QStringLiteral("\r"));
    Key(focused, Qt::Key_Escape, QStringLiteral("\x1b"));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string Describe(const TIntegerProperty& property, int value)
{
    return property.Path + " = " + std::to_string(value);
}

class ExtremeValues : public testing::Test {
public:
    explicit ExtremeValues(TWinControl* control) : FControl(control) {}

    void TestBody() override
    {
        const std::vector<TIntegerProperty> properties = IntegerProperties(FControl);
        ASSERT_FALSE(properties.empty());
        std::vector<const TIntegerProperty*> meeting;
        for (const TIntegerProperty& property : properties) {
            for (const int value : kExtremes)
                Try({{&property, value}});
            if (property.MeetsOthers())
                meeting.push_back(&property);
        }
        for (std::size_t first = 0; first < meeting.size(); ++first)
            for (std::size_t second = first + 1; second < meeting.size(); ++second)
                for (const int a : kPairedExtremes)
                    for (const int b : kPairedExtremes)
                        Try({{meeting[first], a}, {meeting[second], b}});
    }

private:
    struct TSetting {
        const TIntegerProperty* Property;
        int Value;
    };

    void Try(std::initializer_list<TSetting> settings)
    {
        std::string what = FControl->Name().toStdString() + ":";
        std::vector<int> saved;
        for (const TSetting& setting : settings) {
            what += " " + Describe(*setting.Property, setting.Value);
            saved.push_back(setting.Property->Read());
        }
        SCOPED_TRACE(what);
        TheWatchdog->Step(what);
        try {
            for (const TSetting& setting : settings)
                setting.Property->Write(setting.Value);
            Use(FControl);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "exception: " << error.what();
        }
        // Put back in reverse order: a later property (a font's Size) may
        // have changed an earlier one (its Height).
        auto value = saved.rbegin();
        for (auto setting = std::rbegin(settings); setting != std::rend(settings); ++setting, ++value)
            setting->Property->Write(*value);
    }

    TWinControl* FControl;
};

} // namespace

// The window is made once per process, in the program's folder so the memo
// finds its parser; each of its controls becomes a test of its own, so CTest
// runs them side by side.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);

    RegisterUnit1Classes();
    RequireDerivedFormResource = true;
    InProgramFolder([] { Application.CreateForm(Form1); });
    Form1->Show();
    QApplication::setActiveWindow(Form1);
    QApplication::processEvents();

    for (TWinControl* control : Form1->findChildren<TWinControl*>()) {
        if (control->Name().isEmpty())
            continue;
        testing::RegisterTest("ExtremeValues", control->Name().toStdString().c_str(), nullptr, nullptr, __FILE__,
            __LINE__, [control]() -> ExtremeValues* { return new ExtremeValues(control); });
    }

    // Generous for a sanitizer build under load, far below what a control
    // that allocates its whole area takes in a second.
    Watchdog watchdog(1LL << 30, std::chrono::seconds(120));
    TheWatchdog = &watchdog;
    return RUN_ALL_TESTS();
}
