#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include "ClassLibTypes.h"
#include "TGraphicsColor.h"

// A font description. Sizes are kept in pixels: a negative Height is the
// character height (the em size), as form descriptions store it; Size is the
// same in points at 96 pixels per inch, so no measurement depends on the
// screen's resolution.
//
// A height beyond MaxHeight pixels either way, more than any screen shows,
// is taken as MaxHeight: Qt's font engines measure far larger fonts wrongly
// (negative heights, from about twice that). The property grids refuse such
// heights and the sizes that give them.
class TFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TFontCharSet CharSet READ CharSet WRITE SetCharSet)
    Q_CLASSINFO("Default CharSet", "DEFAULT_CHARSET")
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Default Color", "clWindowText")
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_CLASSINFO("Default Height", "0")
    Q_CLASSINFO("Range Height", "-8192..8192")
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_CLASSINFO("Default Name", "default")
    Q_PROPERTY(ClassLib::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_CLASSINFO("Default Pitch", "fpDefault")
    Q_PROPERTY(ClassLib::TFontQuality Quality READ Quality WRITE SetQuality)
    Q_CLASSINFO("Default Quality", "fqDefault")
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_CLASSINFO("Range Size", "-6144..6144")
    Q_PROPERTY(ClassLib::TFontStyles Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Default Style", "[]")

public:
    static constexpr int PixelsPerInch = 96;
    static constexpr int MaxHeight = 8192;
    // The name of the platform's default user-interface font.
    static inline const QString DefaultName = QStringLiteral("default");

    explicit TFont(QObject* parent = nullptr);

    TFontCharSet CharSet() const { return FCharSet; }
    void SetCharSet(TFontCharSet value);
    TGraphicsColor Color() const { return FColor; }
    void SetColor(TGraphicsColor value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    QString Name() const { return FName; }
    void SetName(const QString& value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality value);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);

    void Assign(const TFont& source);
    bool IsEqual(const TFont& other) const;

    // The Qt font to draw and measure with.
    QFont ToQFont() const;

    // The font as Qt's form tools state one (a .ui file's <font>, Designer's
    // font editor): the family unless it is the default, the size in points
    // unless it is the default, and the styles.
    QFont ToFormFont() const;
    // Takes what such a font states, the attributes it resolves (family,
    // size, styles), and keeps the rest: a .ui file that names a family does
    // not turn a button's white text black.
    void AssignFormFont(const QFont& font);

signals:
    void Changed();

private:
    void Change();

    TFontCharSet FCharSet = DEFAULT_CHARSET;
    TGraphicsColor FColor = clWindowText;
    int FHeight = 0; // 0: the platform's default size
    QString FName = DefaultName;
    TFontPitch FPitch = fpDefault;
    TFontQuality FQuality = fqDefault;
    TFontStyles FStyle;
};
