#pragma once

#include <QDesignerPropertySheetExtension>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QtDesigner/private/qdesigner_utils_p.h>

class TPublishedProperties;
struct TPublishedProperty;

// What Designer's property editor shows of one of Quill's controls: the sheet
// Designer makes for any widget (Qt's properties such as objectName and
// geometry, what was changed, dynamic properties), with the class library's
// own types turned into Qt's where Designer has an editor for them (colours,
// fonts, string lists), and without what a form file cannot hold: events and
// references to other objects are bound in code. A picture is edited as
// Designer edits a QPixmap property: as the file or resource it was chosen
// from, which is what the form file keeps, while the control is shown the
// picture loaded from it.
class TQuillPropertySheet : public QObject, public QDesignerPropertySheetExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension)

public:
    TQuillPropertySheet(QDesignerPropertySheetExtension& designerSheet, QObject& control, QObject* parent);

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
    using TPictureSource = qdesigner_internal::PropertySheetPixmapValue;

    const TPublishedProperty* Published(int index) const;
    bool IsPicture(int index) const;
    void ShowPicture(int index, const TPictureSource& source);
    void ReloadPictures();
    QPixmap Loaded(const TPictureSource& source);

    QDesignerPropertySheetExtension& FDesignerSheet;
    QObject& FControl;
    const TPublishedProperties& FPublished;
    // Where each picture property's picture was chosen from; an empty path,
    // as Designer has it, is an empty picture.
    QHash<int, TPictureSource> FPictureSources;
};
