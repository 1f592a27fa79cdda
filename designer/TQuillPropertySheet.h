#pragma once

#include <QDesignerPropertySheetExtension>
#include <QObject>

class TPublishedProperties;
struct TPublishedProperty;

// What Designer's property editor shows of one of Quill's controls: the sheet
// Designer makes for any widget (Qt's properties such as objectName and
// geometry, what was changed, dynamic properties), with the class library's
// own types turned into Qt's where Designer has an editor for them (colours,
// fonts, string lists), and without what a form file cannot hold: events and
// references to other objects are bound in code, and a picture would need
// Designer's own resource handling.
class TQuillPropertySheet : public QObject, public QDesignerPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)

public:
    TQuillPropertySheet(QDesignerPropertySheetExtension& designerSheet, const QObject& control, QObject* parent);

    int count() const override;
    int indexOf(const QString& name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString& group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant& value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

private:
    const TPublishedProperty* Published(int index) const;

    QDesignerPropertySheetExtension& FDesignerSheet;
    const TPublishedProperties& FPublished;
};
