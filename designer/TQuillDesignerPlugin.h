#pragma once

#include <QDesignerCustomWidgetCollectionInterface>
#include <QList>
#include <QObject>
#include <memory>
#include <vector>

// Quill's seven controls for Qt Designer, in the widget box's group "Quill".
// Their published properties are Qt properties, so Designer's property editor
// lists them and writes them through the controls' setters.
class TQuillDesignerPlugin : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TQuillDesignerPlugin(QObject* parent = nullptr);
    ~TQuillDesignerPlugin() override;

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    std::vector<std::unique_ptr<QDesignerCustomWidgetInterface>> FWidgets;
};
