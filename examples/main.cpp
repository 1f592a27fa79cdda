// A plain Qt program with Quill's controls: a memo with its two scroll
// strips, a tree, and a property grid that lists the tree's properties and
// changes them while the program runs.
//
//   quill_window [--grab FILE]
//
// With --grab it saves an image of its window once it has painted, prints
// where each control lies in that image and ends.

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <string>

#include <quill/classlib/propgrid/TTIPropertyGrid.h>
#include <quill/vmemo/vmemotextunit.h>
#include <quill/vmemoscrollbar/vmemoscrollbarunit.h>
#include <quill/vtree/vtree.h>

namespace {

TVMemoScrollBar* StripFor(TVMemoText* memo, TScrollType direction, QWidget* parent)
{
    auto* strip = new TVMemoScrollBar(parent);
    strip->SetVMemoText(memo);
    // Published without a setter: written straight to its field.
    strip->setProperty("ScrollType", QVariant::fromValue(direction));
    if (direction == scrVert)
        strip->setFixedWidth(24);
    else
        strip->setFixedHeight(24);
    strip->SetScrollColor(clGreen);
    strip->SetScrollActColor(clRed);
    return strip;
}

struct TMemoBox {
    QWidget* Box;
    TVMemoText* Memo;
    TVMemoScrollBar* VerticalStrip;
    TVMemoScrollBar* HorizontalStrip;
};

TMemoBox MemoWithStrips(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* memo = new TVMemoText(box);
    memo->SetColor(clNavy);
    memo->SetFontSize(18);
    // Found beside the program, or in the plug-in folder of the installed Quill.
    memo->SetParserDll(QStringLiteral("Parsers\\txt.dll"));
    for (int i = 0; i <= 3; ++i)
        memo->FText->Add(0, std::to_string(i) + " : String012345 ~`!@#$%^&*()_+-=");

    const TMemoBox parts{box, memo, StripFor(memo, scrVert, box), StripFor(memo, scrHoriz, box)};
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(memo, 0, 0);
    layout->addWidget(parts.VerticalStrip, 0, 1);
    layout->addWidget(parts.HorizontalStrip, 1, 0);
    return parts;
}

TVTree* SampleTree(QWidget* parent)
{
    auto* tree = new TVTree(parent);
    tree->SetColor(clNavy);
    tree->Font()->SetColor(clWhite);
    tree->SetScrollColor(clGreen);
    tree->SetSelectColor(clGreen);
    for (const char* rootText : {"root-1", "root-2"}) {
        TVTreeNode* root = tree->AddNode(nullptr, rootText);
        root->Expanded = true;
        for (const char* leaf : {"item-1", "item-2", "item-3"})
            tree->AddNode(root, leaf);
    }
    tree->Refresh();
    return tree;
}

void PrintPlace(const char* name, const QWidget* control, const QWidget* window)
{
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    std::printf("%s %d %d %d %d\n", name, place.x(), place.y(), place.width(), place.height());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quill in a plain Qt program"));
    auto* central = new QWidget(&window);
    auto* layout = new QHBoxLayout(central);
    const TMemoBox memo = MemoWithStrips(central);
    layout->addWidget(memo.Box, 3);
    TVTree* tree = SampleTree(central);
    layout->addWidget(tree, 2);
    auto* grid = new TTIPropertyGrid(central);
    grid->SetTIObject(tree);
    layout->addWidget(grid, 2);
    window.setCentralWidget(central);
    window.resize(1000, 400);
    window.show();

    if (!TVText::ParserHandle())
        std::fprintf(stderr, "quill_window: no parser plug-in found for Parsers\\txt.dll; the memo's text stays plain\n");

    const QStringList arguments = application.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--grab")); at >= 0 && at + 1 < arguments.size()) {
        QTimer::singleShot(0, &window, [&] {
            if (!window.grab().save(arguments[at + 1]))
                QApplication::exit(1);
            PrintPlace("memo", memo.Memo, &window);
            PrintPlace("vertical-strip", memo.VerticalStrip, &window);
            PrintPlace("horizontal-strip", memo.HorizontalStrip, &window);
            PrintPlace("tree", tree, &window);
            PrintPlace("grid", grid, &window);
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
