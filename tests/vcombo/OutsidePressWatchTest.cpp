/*
 * Checks TOutsidePressWatch, which calls its callback for a mouse press that lands outside a shown
 * widget and outside the widget that opened it. The fixture puts an opener and a shown widget,
 * each with a child part, plus an unrelated widget on one window. Start names the shown widget and
 * its opener, and Stop ends the watch. Presses go straight to their target through sendEvent, so
 * the callback has run when Press returns.
 */
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "OutsidePressWatch.h"

namespace {

// A press at (5, 5) of the given type and button, with that button held.
void Press(QWidget* widget, QEvent::Type type = QEvent::MouseButtonPress, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at(5, 5);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Takes the presses it gets, as every control does; a plain widget leaves
// them to its parent.
class Control : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Accepting keeps the press on this widget. A plain QWidget would leave it to its parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// A drop-down and the box that opened it, side by side on a window.
class OutsidePressWatch : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        opener->setGeometry(10, 10, 100, 30);
        openerPart->setGeometry(2, 2, 20, 20);
        shown->setGeometry(10, 40, 100, 100);
        shownPart->setGeometry(5, 5, 50, 20);
        elsewhere->setGeometry(150, 10, 100, 100);
        window.show();
    }

    QWidget window;
    QWidget* opener = new Control(&window);
    QWidget* openerPart = new Control(opener);
    QWidget* shown = new Control(&window);
    QWidget* shownPart = new Control(shown);
    QWidget* elsewhere = new Control(&window);
    int reports = 0;
    // Each report increments the counter. The second argument is passed as null.
    TOutsidePressWatch watch{[this] { ++reports; }, nullptr};
};

TEST_F(OutsidePressWatch, ReportsOnlyPressesOutsideTheShownWidgetAndItsOpener)
{
    const struct {
        const char* what;
        QWidget* target;
        QEvent::Type type;
        Qt::MouseButton button;
        int reports;
    } cases[] = {
        {"on the shown widget", shown, QEvent::MouseButtonPress, Qt::LeftButton, 0},
        {"on a part of the shown widget", shownPart, QEvent::MouseButtonPress, Qt::LeftButton, 0},
        {"on the opener", opener, QEvent::MouseButtonPress, Qt::LeftButton, 0},
        {"double on the opener", opener, QEvent::MouseButtonDblClick, Qt::LeftButton, 0},
        {"on a part of the opener", openerPart, QEvent::MouseButtonPress, Qt::LeftButton, 0},
        {"elsewhere", elsewhere, QEvent::MouseButtonPress, Qt::LeftButton, 1},
        {"double elsewhere", elsewhere, QEvent::MouseButtonDblClick, Qt::LeftButton, 1},
        {"right elsewhere", elsewhere, QEvent::MouseButtonPress, Qt::RightButton, 1},
        {"on the window behind", &window, QEvent::MouseButtonPress, Qt::LeftButton, 1},
    };
    for (const auto& c : cases) {
        reports = 0;
        // Each case starts a fresh watch and stops it afterwards, so reports do not carry over.
        watch.Start(shown, opener);
        Press(c.target, c.type, c.button);
        EXPECT_EQ(reports, c.reports) << c.what;
        watch.Stop();
    }
}

TEST_F(OutsidePressWatch, ReportsOnceAndNotAfterTheShownWidgetHides)
{
    watch.Start(shown, opener);
    Press(elsewhere);
    Press(elsewhere);
    // After one report, a second press outside adds none.
    EXPECT_EQ(reports, 1);

    // Restarted, the watch reports nothing once the shown widget is hidden.
    watch.Start(shown, opener);
    shown->hide();
    Press(elsewhere);
    EXPECT_EQ(reports, 1);
}

} // namespace
