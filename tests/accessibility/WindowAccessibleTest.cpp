#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PrintQString.h"
#include "TPropertyFindLine.h"
#include "unit1.h"

// The test window walked as a screen reader walks it: from the window's
// interface down through the children each interface gives, the property
// grids' rows found by what they are named and what they hold.

namespace {

// Every interface below `root`, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit)
{
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface* child = root->child(index);
        if (!child)
            continue;
        visit(child);
        Walk(child, visit);
    }
}

// The interface below the window that describes `object`.
QAccessibleInterface* Reach(QWidget* window, const QObject* object)
{
    QAccessibleInterface* found = nullptr;
    Walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface* each) {
        if (!found && each->object() == object)
            found = each;
    });
    return found;
}

// What a grid's rows say for the property `name`: the value cell of the row
// whose name cell is named so, both found among the view's children; a null
// string when there is no such row.
QString ValueNamed(QAccessibleInterface* view, const QString& name)
{
    int row = -1;
    for (int index = 0; index < view->childCount() && row < 0; ++index) {
        QAccessibleInterface* cell = view->child(index);
        QAccessibleTableCellInterface* place = cell ? cell->tableCellInterface() : nullptr;
        if (place && place->columnIndex() == 0 && cell->text(QAccessible::Name) == name)
            row = place->rowIndex();
    }
    for (int index = 0; index < view->childCount() && row >= 0; ++index) {
        QAccessibleInterface* cell = view->child(index);
        QAccessibleTableCellInterface* place = cell ? cell->tableCellInterface() : nullptr;
        if (place && place->rowIndex() == row && place->columnIndex() == 1)
            return cell->text(QAccessible::Name);
    }
    return QString();
}

class WindowAccessible : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterUnit1Classes(); }

    void SetUp() override
    {
        Form = std::make_unique<TForm1>(nullptr);
        Form->ReadOwnDescription();
        Form->DoCreate();
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    std::unique_ptr<TForm1> Form;
};

} // namespace

TEST_F(WindowAccessible, GridsAreNamedByTheirComponentAndHoldItsValuesRowByRow)
{
    struct TCase {
        TTIPropertyGrid* Grid;
        QString Name;
        QString Property;
        QString Value;
    };
    const TCase cases[] = {
        {Form->TIPropertyGrid1, QStringLiteral("Properties of vtree1"), QStringLiteral("Left"),
            QString::number(Form->vtree1->x())},
        {Form->TIPropertyGrid1, QStringLiteral("Properties of vtree1"), QStringLiteral("LevelOffset"),
            QString::number(Form->vtree1->LevelOffset())},
        {Form->TIPropertyGrid2, QStringLiteral("Properties of vcombobox1"), QStringLiteral("ItemIndex"),
            QString::number(Form->vcombobox1->ItemIndex())},
        {Form->TIPropertyGrid3, QStringLiteral("Properties of VMemoText1"), QStringLiteral("ParserDll"),
            QStringLiteral("Parsers\\txt.dll")},
        {Form->TIPropertyGrid4, QStringLiteral("Properties of vlistbox1"), QStringLiteral("Width"),
            QString::number(Form->vlistbox1->width())},
    };
    for (const TCase& c : cases) {
        QAccessibleInterface* view = Reach(Form.get(), c.Grid->View());
        ASSERT_NE(view, nullptr) << c.Name.toStdString();
        EXPECT_EQ(view->role(), QAccessible::Tree);
        EXPECT_EQ(view->text(QAccessible::Name), c.Name);
        EXPECT_EQ(ValueNamed(view, c.Property), c.Value) << c.Name.toStdString() << ", " << c.Property.toStdString();
    }
}

TEST_F(WindowAccessible, FindLineAndItsClearButtonAreNamed)
{
    TPropertyFindLine* line = Form->TIPropertyGrid4->FindLine();
    QAccessibleInterface* find = Reach(Form.get(), line);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->role(), QAccessible::EditableText);
    EXPECT_EQ(find->text(QAccessible::Name), QStringLiteral("Find a property"));

    // The button that clears the line shows once there is text to clear.
    QTest::keyClicks(line, "Wid");
    QAccessibleInterface* clear = nullptr;
    Walk(find, [&](QAccessibleInterface* each) {
        if (each->role() == QAccessible::Button && !each->state().invisible)
            clear = each;
    });
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(QAccessible::Name), QStringLiteral("Clear"));
}

TEST_F(WindowAccessible, WindowIsAWindowNamedByItsCaption)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_FALSE(Form->Caption().isEmpty());
    EXPECT_EQ(window->text(QAccessible::Name), Form->Caption());
}

TEST_F(WindowAccessible, LabelIsStaticTextNamedByItsCaption)
{
    QAccessibleInterface* label = Reach(Form.get(), Form->Label1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("VMemo"));
}
