// The Designer plug-in as Designer loads it: a collection of the seven
// controls in the group "Quill", each creating its control on a form.

#include <QDesignerCustomWidgetCollectionInterface>
#include <QFileInfo>
#include <QPluginLoader>
#include <QSet>
#include <QWidget>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "TPublishedProperties.h"

namespace {

QString PluginFile()
{
    return QStringLiteral(QUILL_DESIGNER_PLUGIN_DIR "/libquill_designer.so");
}

// The class the widget box entry's XML places on a form.
QString ClassInDomXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"widget")
            return reader.attributes().value(QLatin1String("class")).toString();
    }
    return {};
}

} // namespace

TEST(DesignerPlugin, OffersTheSevenControlsInGroupQuill)
{
    QPluginLoader loader(PluginFile());
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    ASSERT_NE(collection, nullptr);

    const QSet<QString> expected{QStringLiteral("TVButton"), QStringLiteral("TVEdit"), QStringLiteral("TVMemoText"),
        QStringLiteral("TVMemoScrollBar"), QStringLiteral("TVListBox"), QStringLiteral("TVComboBox"), QStringLiteral("TVTree")};
    QSet<QString> offered;
    QWidget form;
    for (QDesignerCustomWidgetInterface* entry : collection->customWidgets()) {
        const QString name = entry->name();
        SCOPED_TRACE(name.toStdString());
        offered.insert(name);
        EXPECT_EQ(entry->group(), QStringLiteral("Quill"));
        EXPECT_FALSE(entry->isContainer());
        EXPECT_EQ(ClassInDomXml(entry->domXml()), name);
        // Generated code includes the installed header by this path.
        ASSERT_TRUE(entry->includeFile().startsWith(QStringLiteral("quill/")));
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(QUILL_SOURCE_DIR "/") + entry->includeFile().mid(6)));

        QWidget* control = entry->createWidget(&form);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(QString::fromLatin1(control->metaObject()->className()), name);
        EXPECT_EQ(control->parentWidget(), &form);
        // Designer's property editor lists designable, writable properties.
        for (const TPublishedProperty& property : TPublishedProperties::Of(*control->metaObject()).List()) {
            EXPECT_TRUE(property.Meta.isDesignable()) << property.Meta.name();
            EXPECT_TRUE(property.Meta.isWritable()) << property.Meta.name();
        }
    }
    EXPECT_EQ(offered, expected);
}
