// List-box benchmark: a list box and a QListWidget of the same size and
// font, each holding 1,000,000 items, timed side by side in one run: a
// repaint at the top, in the middle and at the end of the list, a Down key
// and a wheel turn each followed by their repaint, and filling the list from
// a 1,000,000-line list. Prints the median of each operation for both and
// the ratio of ours to QListWidget's (below 1: ours is faster).
//
// Runs headless (offscreen) unless a display is set; measure in a build with
// optimisation.

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "VirtualKeys.h"
#include "vlistbox.h"

namespace {

constexpr int kItems = 1000000;
constexpr int kWidth = 344;
constexpr int kHeight = 264;

double Seconds(const std::function<void()>& operation)
{
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of `runs` timings, each after `prepare` (untimed).
double Median(int runs, const std::function<void()>& operation, const std::function<void()>& prepare = [] {})
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        times.push_back(Seconds(operation));
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

void Send(QWidget& widget, QEvent&& event)
{
    QCoreApplication::sendEvent(&widget, &event);
}

void KeyDown(QWidget& widget)
{
    Send(widget, QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

void WheelDown(QWidget& widget)
{
    const QPointF at(kWidth / 2.0, kHeight / 2.0);
    Send(widget, QWheelEvent(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false));
}

// The list box as the test window configures its own.
void Configure(TVListBox& list)
{
    list.SetBounds(0, 0, kWidth, kHeight);
    list.SetColor(clNavy);
    list.SetCursorColor(clBlue);
    list.Font()->SetName("Verdana");
    list.Font()->SetHeight(-16);
    list.Font()->SetStyle(fsBold);
    list.Font()->SetColor(clWhite);
}

void Row(const char* operation, double ours, double theirs)
{
    std::printf("| %-34s | %10.3f | %11.3f | %6.2f |\n", operation, ours * 1e3, theirs * 1e3, ours / theirs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    TStringList items;
    QStringList qtItems;
    for (int i = 0; i < kItems; ++i) {
        std::string item = "Item " + std::to_string(i) + (i % 10 == 0 ? " — строка списка" : " of the list");
        qtItems.append(QString::fromStdString(item));
        items.Add(std::move(item));
    }

    QWidget oursWindow;
    QWidget theirsWindow;
    auto& ours = *new TVListBox(&oursWindow);
    Configure(ours);
    auto& theirs = *new QListWidget(&theirsWindow);
    theirs.setGeometry(0, 0, kWidth, kHeight);
    theirs.setFont(ours.Font()->ToQFont());
    theirs.setUniformItemSizes(true);
    oursWindow.resize(kWidth, kHeight);
    theirsWindow.resize(kWidth, kHeight);
    oursWindow.show();
    theirsWindow.show();
    QApplication::processEvents();

    const double fillOurs = Median(3, [&] { ours.SetItems(items); }, [&] { ours.SetItems(TStringList()); });
    const double fillTheirs = Median(3, [&] { theirs.addItems(qtItems); }, [&] { theirs.clear(); });
    QApplication::processEvents();

    struct Place {
        const char* name;
        int top;
    } places[] = {{"repaint at the top", 0}, {"repaint in the middle", kItems / 2}, {"repaint at the end", kItems - 1}};
    std::printf("%d items, a list of %d x %d pixels; median milliseconds\n\n", kItems, kWidth, kHeight);
    std::printf("| %-34s | %10s | %11s | %6s |\n", "operation", "ours, ms", "QListWidget", "ratio");
    std::printf("|------------------------------------|------------|-------------|--------|\n");
    for (const Place& place : places) {
        ours.SetItemIndex(place.top);
        theirs.setCurrentRow(place.top);
        theirs.scrollToItem(theirs.item(place.top));
        Row(place.name, Median(200, [&] { ours.repaint(); }), Median(200, [&] { theirs.repaint(); }));
    }

    ours.SetItemIndex(kItems / 2);
    theirs.setCurrentRow(kItems / 2);
    Row("Down key and repaint", Median(500, [&] {
        KeyDown(ours);
        ours.repaint();
    }),
        Median(500, [&] {
            KeyDown(theirs);
            theirs.repaint();
        }));
    Row("wheel turn and repaint", Median(500, [&] {
        WheelDown(ours);
        ours.repaint();
    }),
        Median(500, [&] {
            WheelDown(theirs);
            theirs.repaint();
        }));
    Row("fill from 1,000,000 lines", fillOurs, fillTheirs);
    return 0;
}
