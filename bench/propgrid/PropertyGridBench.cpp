// Property-grid benchmark: what a grid bound to a control costs the control
// while it is used. A shown list box takes Down keys, each followed by its
// repaint and by the events then pending (where a bound grid notes that its
// values may have changed), first alone, then with a grid bound to it on a
// window of its own. Prints the median and the mean of a key press in both
// cases (the mean carries the grid's reading of the values, once per burst
// of keys), and what one such reading costs: every value read again, and
// with it the changed rows repainted. Once for a list of 1,000 items and once
// for 1,000,000: reading Items shares the list rather than copying it, so a
// key costs the same with either; replacing the items, which the grid then
// compares item by item, is timed too.
//
// Runs headless (offscreen) unless a display is set; measure in a build with
// optimisation.

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "TTIPropertyGrid.h"
#include "vlistbox.h"

namespace {

constexpr int kKeys = 2000;

struct Timings {
    double Median;
    double Mean;
};

Timings Measure(int runs, const std::function<void()>& operation)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        operation();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / runs;
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return {times[std::size_t(runs / 2)], mean};
}

// A Down key as the user presses it: the key, the repaint, what follows.
void PressDown(TVListBox& list)
{
    if (list.ItemIndex() >= list.Items().Count() - 1)
        list.SetItemIndex(0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &press);
    list.repaint();
    QCoreApplication::processEvents();
}

void Row(int items, const char* what, const Timings& timings)
{
    std::printf("| %9d | %-44s | %9.3f | %9.3f |\n", items, what, timings.Median * 1e3, timings.Mean * 1e3);
}

void Run(int items)
{
    TStringList lines;
    for (int i = 0; i < items; ++i)
        lines.Add("Item " + std::to_string(i));
    QWidget window;
    window.resize(344, 264);
    auto& list = *new TVListBox(&window);
    list.SetBounds(0, 0, 344, 264);
    list.Font()->SetHeight(-16);
    list.SetItems(lines);
    list.SetItemIndex(0);
    window.show();
    QApplication::processEvents();

    Row(items, "Down key, repaint, events: no grid", Measure(kKeys, [&] { PressDown(list); }));
    TTIPropertyGrid grid(nullptr);
    grid.SetBounds(0, 0, 307, 401);
    grid.show();
    grid.SetTIObject(&list);
    QApplication::processEvents();
    Row(items, "Down key, repaint, events: a grid bound", Measure(kKeys, [&] { PressDown(list); }));
    Row(items, "the grid reads every value", Measure(200, [&] { grid.RefreshValues(); }));
    Row(items, "a key, the grid reads, repaints what changed", Measure(200, [&] {
        PressDown(list);
        grid.RefreshValues();
        QCoreApplication::processEvents();
    }));
    int replaced = 0;
    Row(items, "last item replaced, the grid reads, repaints", Measure(20, [&] {
        TStringList changed = list.Items();
        changed.Put(changed.Count() - 1, "Replaced " + std::to_string(++replaced));
        list.SetItems(changed);
        grid.RefreshValues();
        QCoreApplication::processEvents();
    }));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("%d Down keys in a list box; milliseconds\n\n", kKeys);
    std::printf("| %9s | %-44s | %9s | %9s |\n", "items", "operation", "median", "mean");
    std::printf("|-----------|----------------------------------------------|-----------|-----------|\n");
    for (int items : {1000, 1000000})
        Run(items);
    return 0;
}
