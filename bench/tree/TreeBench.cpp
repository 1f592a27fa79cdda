// Tree benchmark: 1,000 roots of 1,000 children each, all expanded (1,001,000
// nodes), in our tree and in QTreeWidget side by side, each configured like
// the test window's tree (312 x 313 pixels, bold 19-pixel font). Prints, for
// both, the time to build the nodes, to make them visible (our Refresh; the
// widget's expandAll and first layout), to paint with the view at the top,
// the middle and the end, and a key and a wheel step with its repaint, with
// the ratio of our time to the widget's, and the memory each takes per node;
// then the cost of the search that the tree's kept positions avoid.
// Runs headless; build in Release.

#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vtree.h"

namespace {

constexpr int kRoots = 1000;
constexpr int kChildren = 1000;
constexpr int kRepeats = 200;

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The median time of one run of `step`, after `prepare` (untimed) each time.
double MedianSeconds(const std::function<void()>& step, const std::function<void()>& prepare = [] {})
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        times.push_back(SecondsOf(step));
    }
    std::nth_element(times.begin(), times.begin() + kRepeats / 2, times.end());
    return times[kRepeats / 2];
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

void Send(QWidget* widget, QEvent&& event)
{
    QCoreApplication::sendEvent(widget, &event);
}

QKeyEvent KeyPress(int key)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier);
}

QWheelEvent WheelTowardUser(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    return QWheelEvent(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
}

struct Row {
    const char* what;
    double ours = 0;
    double theirs = 0;
    bool milliseconds = true;
};

void PrintTable(const std::vector<Row>& rows, double oursBytes, double theirsBytes)
{
    std::printf("%-44s %14s %14s %8s\n", "operation", "TVTree", "QTreeWidget", "ratio");
    for (const Row& row : rows) {
        const double scale = row.milliseconds ? 1e3 : 1.0;
        const char* unit = row.milliseconds ? "ms" : "s";
        std::printf("%-44s %11.3f %-2s %11.3f %-2s %8.2f\n", row.what, row.ours * scale, unit, row.theirs * scale, unit,
            row.ours / row.theirs);
    }
    std::printf("%-44s %11.0f B  %11.0f B  %8.2f\n", "heap per node", oursBytes, theirsBytes, oursBytes / theirsBytes);
}

TFont& WindowFont(TFont& font)
{
    font.SetHeight(-19);
    font.SetStyle(fsBold);
    font.SetColor(clWhite);
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::vector<Row> rows;

    // Ours.
    QWidget oursWindow;
    oursWindow.resize(400, 400);
    auto* tree = new TVTree(&oursWindow);
    tree->SetBounds(8, 8, 312, 313);
    WindowFont(*tree->Font());
    tree->SetColor(clNavy);
    tree->SetLineHeightCorrect(6);
    tree->SetLevelOffset(20);
    oursWindow.show();
    QApplication::processEvents();

    const std::size_t oursHeapBefore = HeapInUse();
    Row build{"build 1,001,000 nodes"};
    build.ours = SecondsOf([&] {
        for (int r = 0; r < kRoots; ++r) {
            TVTreeNode* root = tree->AddNode(nullptr, "root-" + std::to_string(r));
            root->Expanded = true;
            for (int c = 0; c < kChildren; ++c)
                tree->AddNode(root, "item-" + std::to_string(r) + "-" + std::to_string(c));
        }
    });
    Row refresh{"make all visible (Refresh / expandAll)"};
    refresh.ours = SecondsOf([&] {
        tree->Refresh();
        tree->repaint();
    });
    const double oursBytes = double(HeapInUse() - oursHeapBefore) / (kRoots * (kChildren + 1));
    const int count = tree->Model().Count();

    // Scrolls our tree so that the node at `position` is in view, the way a
    // user's selection does.
    const auto oursShow = [&](int position) {
        tree->SetSelectedNode(tree->Model().At(position));
        Send(tree, KeyPress(Qt::Key_F5));
        QApplication::processEvents();
    };
    const int positions[] = {0, count / 2, count - 1};
    const char* const where[] = {"paint, view at the top", "paint, view in the middle", "paint, view at the end"};
    Row paints[3];
    for (int i = 0; i < 3; ++i) {
        oursShow(positions[i]);
        paints[i] = Row{where[i], MedianSeconds([&] { tree->repaint(); })};
    }
    oursShow(count / 2);
    Row key{"Down key with its repaint, mid-list"};
    key.ours = MedianSeconds([&] {
        Send(tree, KeyPress(Qt::Key_Down));
        QApplication::processEvents();
    });
    Row wheel{"wheel step with its repaint, mid-list"};
    wheel.ours = MedianSeconds([&] {
        Send(tree, WheelTowardUser(tree));
        QApplication::processEvents();
    });
    // What the positions the tree keeps save: each paint and input step
    // would otherwise search the visible-node list for the top and the
    // selected node.
    const auto searchFor = [&](int position) {
        const auto& list = tree->Model().PaintArr();
        const TVTreeNode* node = list[std::size_t(position)];
        return MedianSeconds([&] {
            volatile auto found = std::find(list.begin(), list.end(), node);
            (void)found;
        });
    };
    const double searchMiddle = searchFor(count / 2);
    const double searchEnd = searchFor(count - 1);
    oursWindow.hide();

    // QTreeWidget.
    QWidget theirsWindow;
    theirsWindow.resize(400, 400);
    auto* view = new QTreeWidget(&theirsWindow);
    view->setGeometry(8, 8, 312, 313);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    TFont font;
    view->setFont(WindowFont(font).ToQFont());
    theirsWindow.show();
    QApplication::processEvents();

    const std::size_t theirsHeapBefore = HeapInUse();
    build.theirs = SecondsOf([&] {
        QList<QTreeWidgetItem*> roots;
        roots.reserve(kRoots);
        for (int r = 0; r < kRoots; ++r) {
            auto* root = new QTreeWidgetItem(QStringList(QStringLiteral("root-%1").arg(r)));
            QList<QTreeWidgetItem*> children;
            children.reserve(kChildren);
            for (int c = 0; c < kChildren; ++c)
                children.append(new QTreeWidgetItem(QStringList(QStringLiteral("item-%1-%2").arg(r).arg(c))));
            root->addChildren(children);
            roots.append(root);
        }
        view->addTopLevelItems(roots);
    });
    refresh.theirs = SecondsOf([&] {
        view->expandAll();
        view->viewport()->repaint();
    });
    const double theirsBytes = double(HeapInUse() - theirsHeapBefore) / (kRoots * (kChildren + 1));

    QTreeWidgetItem* const items[] = {view->topLevelItem(0), view->topLevelItem(kRoots / 2 - 1)->child(kChildren / 2),
        view->topLevelItem(kRoots - 1)->child(kChildren - 1)};
    const auto theirsShow = [&](QTreeWidgetItem* item) {
        view->setCurrentItem(item);
        view->scrollToItem(item);
        QApplication::processEvents();
    };
    for (int i = 0; i < 3; ++i) {
        theirsShow(items[i]);
        paints[i].theirs = MedianSeconds([&] { view->viewport()->repaint(); });
    }
    theirsShow(items[1]);
    view->setFocus();
    key.theirs = MedianSeconds([&] {
        Send(view, KeyPress(Qt::Key_Down));
        QApplication::processEvents();
    });
    wheel.theirs = MedianSeconds([&] {
        Send(view->viewport(), WheelTowardUser(view->viewport()));
        QApplication::processEvents();
    });
    build.milliseconds = refresh.milliseconds = false;
    rows = {build, refresh, paints[0], paints[1], paints[2], key, wheel};
    std::printf("Tree of %d nodes, all visible; medians of %d runs for the steps.\n", count, kRepeats);
    PrintTable(rows, oursBytes, theirsBytes);
    std::printf("\nOne search of the visible nodes, which the kept positions spare every paint and step:\n"
                "%.3f ms for a node in the middle, %.3f ms for the last\n",
        searchMiddle * 1e3, searchEnd * 1e3);
    return 0;
}
