#pragma once

#include <QWidget>

class TChoiceBox;

// Edits a colour: its name or hex value, typed or picked from the named
// colours, each shown with a swatch, and a button for the colour dialog.
class TColorEditor : public QWidget {
    Q_OBJECT

public:
    explicit TColorEditor(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    TChoiceBox* Names() const { return FNames; }

signals:
    // The list of names closed, or Enter was pressed.
    void Chosen();
    void Cancelled();
    void DialogRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TChoiceBox* FNames;
};
