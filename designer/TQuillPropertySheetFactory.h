#pragma once

#include <QExtensionFactory>

// Gives Designer a TQuillPropertySheet for each control of one class.
class TQuillPropertySheetFactory : public QExtensionFactory {
    Q_OBJECT

public:
    TQuillPropertySheetFactory(const QMetaObject& controlClass, QExtensionManager* manager);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    const QMetaObject& FControlClass;
};
