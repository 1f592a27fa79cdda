#pragma once

#include <QAccessibleWidget>

class TVButton;

// A button as assistive technology sees it: a push button named by its
// caption, whose press action does what a click does.
class TVButtonAccessible : public QAccessibleWidget {
public:
    explicit TVButtonAccessible(TVButton* button);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TVButton* Button() const;
};
