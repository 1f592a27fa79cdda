/*
 * Checks that a form read from its own description reports the components it owns and the
 * published methods it offers. Each test gets a fresh TTestForm from the fixture, which reads the
 * description before the test body runs. The helpers turn the returned lists into strings, so one
 * expectation compares a whole list, both its order and its content. Components are expected in
 * tree order, filtered through the meta-object by class and limited to objects the form owns.
 * Handler lists keep only the methods whose parameters fit the given event type.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TTestForm.h"

namespace {

class FormComponents : public testing::Test {
protected:
    // SetUp runs after the member initializer below, so the form exists before its description is
    // read, and every test starts from the streamed state.
    void SetUp() override { Form->ReadOwnDescription(); }

    std::unique_ptr<TTestForm> Form = std::make_unique<TTestForm>(nullptr);
};

// Writes each object as "Name:Class", for example "Panel1:TPanel", so a wrong class fails the
// comparison as surely as a wrong order.
QStringList NamesAndClasses(const QList<QObject*>& components)
{
    QStringList names;
    for (const QObject* component : components)
        names << component->objectName() + u':' + QString::fromLatin1(component->metaObject()->className());
    return names;
}

// Keeps only the method names and drops the signatures, so the comparison covers membership and
// order.
QStringList Names(const QList<QMetaMethod>& methods)
{
    QStringList names;
    for (const QMetaMethod& method : methods)
        names << QString::fromLatin1(method.name());
    return names;
}

TEST_F(FormComponents, ListsTheComponentsItOwnsInTheOrderOfItsTree)
{
    // Owned by the form and shown on its panel: listed after the panel's own child.
    auto* extra = new TPanel(Form.get());
    extra->setObjectName("Extra");
    extra->SetParent(Form->Panel1);
    // Shown on the form but owned by none: not the form's component.
    auto* stray = new TPanel(nullptr);
    stray->setObjectName("Stray");
    stray->SetParent(Form.get());

    // Expected depth-first order: Control1 and Panel1 at the form's level, then Panel1's children
    // Control2 and Extra, then ImageList1. Stray is missing because the form does not own it, even
    // though it is shown on the form.
    EXPECT_EQ(NamesAndClasses(Form->Components()),
        QStringList({"Control1:TTestControl", "Panel1:TPanel", "Control2:TTestControl", "Extra:TPanel", "ImageList1:TImageList"}));
    // The TWinControl filter drops only ImageList1, and the TTestControl filter also drops both
    // panels, so the filter follows inheritance rather than exact class.
    EXPECT_EQ(NamesAndClasses(Form->Components(TWinControl::staticMetaObject)),
        QStringList({"Control1:TTestControl", "Panel1:TPanel", "Control2:TTestControl", "Extra:TPanel"}));
    EXPECT_EQ(NamesAndClasses(Form->Components(TTestControl::staticMetaObject)), QStringList({"Control1:TTestControl", "Control2:TTestControl"}));

    EXPECT_EQ(Form->FindComponent(u"Control2"), Form->Control2);
    EXPECT_EQ(Form->FindComponent(u"Extra"), extra);
    // FindComponent searches only owned components. The unowned Stray, the form's own name and the
    // empty name all give null.
    EXPECT_EQ(Form->FindComponent(u"Stray"), nullptr);
    EXPECT_EQ(Form->FindComponent(u"TestForm1"), nullptr);
    EXPECT_EQ(Form->FindComponent(u""), nullptr);
}

TEST_F(FormComponents, ListsItsOwnPublishedMethodsAndTheHandlersThatFitAnEvent)
{
    // The full list also holds TakesInt and TakesKeyByValue, which fit no event. Handlers filters
    // this list and keeps its order.
    EXPECT_EQ(Names(Form->PublishedMethods()),
        QStringList({"FormCreate", "Ping", "FormKeyDown", "FormUTF8KeyPress", "TakesInt", "TakesKeyByValue"}));
    EXPECT_EQ(Names(Form->Handlers(QMetaType::fromType<TNotifyEvent>())), QStringList({"FormCreate", "Ping"}));
    EXPECT_EQ(Names(Form->Handlers(QMetaType::fromType<TKeyEvent>())), QStringList({"FormKeyDown"}));
    EXPECT_EQ(Names(Form->Handlers(QMetaType::fromType<TUTF8KeyPressEvent>())), QStringList({"FormUTF8KeyPress"}));
    // No method fits TMouseEvent, and int is no event type. Both give an empty list rather than an
    // error.
    EXPECT_EQ(Names(Form->Handlers(QMetaType::fromType<TMouseEvent>())), QStringList());
    EXPECT_EQ(Names(Form->Handlers(QMetaType::fromType<int>())), QStringList());
}

} // namespace
