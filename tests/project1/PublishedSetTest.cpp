#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "TPublishedProperties.h"
#include "unit1.h"

namespace {

// What each control publishes, in published order, as its description
// lists it: what every control publishes, then the class's own list. The
// window's e2e test finds grid rows by these names, so both read the one
// file. Two places keep what the class library here offers: the memo's
// character event is OnUTF8KeyPress, the library's only one, which passes
// the typed character as UTF-8; the edit's description gives no place to
// Align, Anchors and the shape properties, which stand where the other
// controls have them.
QJsonObject ExpectedSets()
{
    QFile file(QStringLiteral(QUILL_PUBLISHED_SETS));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList Strings(const QJsonValue& list)
{
    QStringList strings;
    for (const QJsonValue& value : list.toArray())
        strings << value.toString();
    return strings;
}

const QMetaObject* ControlClass(const QString& name)
{
    for (const QMetaObject* control : {&TVButton::staticMetaObject, &TVEdit::staticMetaObject,
             &TVMemoText::staticMetaObject, &TVMemoScrollBar::staticMetaObject, &TVListBox::staticMetaObject,
             &TVComboBox::staticMetaObject, &TVTree::staticMetaObject})
        if (name == QLatin1String(control->className()))
            return control;
    return nullptr;
}

// Every row a grid shows for a control is one its description lists, in
// its order, and one a grid can write: nothing of the panel beneath (bevels,
// border, caption) that a control painting itself never shows.
TEST(PublishedSet, EveryControlPublishesWhatItsDescriptionLists)
{
    const QJsonObject sets = ExpectedSets();
    ASSERT_FALSE(sets.isEmpty()) << "cannot read " << QUILL_PUBLISHED_SETS;
    const QStringList common = Strings(sets.value(QStringLiteral("every control")));
    ASSERT_FALSE(common.isEmpty());

    int controls = 0;
    for (auto set = sets.constBegin(); set != sets.constEnd(); ++set) {
        if (set.key() == QLatin1String("every control"))
            continue;
        SCOPED_TRACE(set.key().toStdString());
        const QMetaObject* control = ControlClass(set.key());
        ASSERT_NE(control, nullptr);
        ++controls;

        QStringList published;
        for (const TPublishedProperty& property : TPublishedProperties::Of(*control).List()) {
            published << property.Name();
            EXPECT_TRUE(property.Meta.isWritable()) << property.Name().toStdString();
        }
        const QString expected = (common + Strings(set.value())).join(QStringLiteral(", "));
        EXPECT_EQ(published.join(QStringLiteral(", ")).toStdString(), expected.toStdString());
    }
    EXPECT_EQ(controls, 7);
}

} // namespace
