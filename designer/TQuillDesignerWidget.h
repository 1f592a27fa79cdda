#pragma once

#include <QDesignerCustomWidgetInterface>
#include <QDesignerFormEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QString>
#include <QWidget>

#include "TQuillPropertySheetFactory.h"

// One of Quill's controls in Designer's widget box: its class, the header a
// generated form includes and a new instance of the size it is drawn at.
template <typename TControl>
class TQuillDesignerWidget : public QDesignerCustomWidgetInterface {
public:
    TQuillDesignerWidget(QString includeFile, QString toolTip, QSize size)
        : FIncludeFile(std::move(includeFile)), FToolTip(std::move(toolTip)), FSize(size)
    {
    }

    QString name() const override { return QString::fromLatin1(TControl::staticMetaObject.className()); }
    QString group() const override { return QStringLiteral("Quill"); }
    QString toolTip() const override { return FToolTip; }
    QString whatsThis() const override { return FToolTip; }
    QString includeFile() const override { return FIncludeFile; }
    QIcon icon() const override { return {}; }
    bool isContainer() const override { return false; }

    // Designer's property editor edits what a control's property sheet gives:
    // ours shows the class library's colours, fonts and string lists as Qt's.
    void initialize(QDesignerFormEditorInterface* core) override
    {
        if (FInitialized)
            return;
        QExtensionManager* manager = core->extensionManager();
        manager->registerExtensions(new TQuillPropertySheetFactory(TControl::staticMetaObject, manager),
            Q_TYPEID(QDesignerPropertySheetExtension));
        FInitialized = true;
    }
    bool isInitialized() const override { return FInitialized; }

    QWidget* createWidget(QWidget* parent) override
    {
        // A control is owned by its owner and shown by its parent; on a form
        // the widget Designer places it on is both.
        auto* control = new TControl(parent);
        control->SetParent(parent);
        return control;
    }

    QString domXml() const override
    {
        return QStringLiteral(
            "<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
            "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect></property>"
            "</widget></ui>")
            .arg(name(), name().mid(1), QString::number(FSize.width()), QString::number(FSize.height()));
    }

private:
    QString FIncludeFile;
    QString FToolTip;
    QSize FSize;
    bool FInitialized = false;
};
