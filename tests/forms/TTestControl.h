#pragma once

#include <QImage>
#include <stdexcept>

#include "TCustomPanel.h"
#include "TImageList.h"
#include "TPicture.h"
#include "TStringListMeta.h"

// A plain object that is no component, as a tree's node is.
struct TTestNode {
    int Level = 0;
};

// A control publishing one property of every kind, after the ones of the
// class library it takes up again, as the custom controls do.
class TTestControl : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Default Caption", "")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
    Q_PROPERTY(TUTF8KeyPressEvent OnUTF8KeyPress READ OnUTF8KeyPress WRITE SetOnUTF8KeyPress)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(int Count MEMBER FCount)
    Q_PROPERTY(quint8 Small MEMBER FSmall)
    Q_PROPERTY(bool Flag MEMBER FFlag)
    Q_PROPERTY(ClassLib::TAlignment TextAlign MEMBER FTextAlign)
    Q_PROPERTY(ClassLib::TFontStyles Styles MEMBER FStyles)
    Q_PROPERTY(TGraphicsColor FrameColor MEMBER FFrameColor)
    Q_PROPERTY(QString Text MEMBER FText)
    Q_PROPERTY(TStringList Items MEMBER FItems)
    Q_PROPERTY(TPicture* Picture READ Picture)
    Q_PROPERTY(QImage Glyph MEMBER FGlyph)
    Q_PROPERTY(TTestControl* Buddy MEMBER FBuddy)
    Q_PROPERTY(TImageList* Images MEMBER FImages)
    Q_PROPERTY(TWinControl* Host MEMBER FHost)
    Q_PROPERTY(TNotifyEvent OnPing MEMBER FOnPing)
    Q_PROPERTY(TTestNode* Selected MEMBER FSelected)
    Q_PROPERTY(double Ratio MEMBER FRatio)
    Q_PROPERTY(int Fixed READ Fixed)
    Q_PROPERTY(int Positive READ Positive WRITE SetPositive)

public:
    explicit TTestControl(TComponent* owner) : TCustomPanel(owner), FPicture(new TPicture(this)) {}

    TPicture* Picture() const { return FPicture; }
    int Fixed() const { return 7; }
    int Positive() const { return FPositive; }
    void SetPositive(int value)
    {
        if (value < 0)
            throw std::out_of_range("must not be negative");
        FPositive = value;
    }

    int FCount = 0;
    quint8 FSmall = 0;
    bool FFlag = false;
    ClassLib::TAlignment FTextAlign = taLeftJustify;
    ClassLib::TFontStyles FStyles;
    TGraphicsColor FFrameColor = clBlack;
    QString FText;
    TStringList FItems;
    QImage FGlyph;
    TTestControl* FBuddy = nullptr;
    TImageList* FImages = nullptr;
    TWinControl* FHost = nullptr;
    TNotifyEvent FOnPing;
    TTestNode* FSelected = nullptr;
    double FRatio = 0;
    int FPositive = 0;

private:
    TPicture* FPicture;
};

// Publishes the panel's Caption and Font again with storage of its own, as a
// control does that keeps its own caption or font.
class TRepublishingControl : public TPanel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ OwnCaption WRITE SetOwnCaption)
    Q_PROPERTY(TFont* Font READ OwnFont)

public:
    explicit TRepublishingControl(TComponent* owner) : TPanel(owner), FOwnFont(new TFont(this)) {}

    QString OwnCaption() const { return FOwnCaption; }
    void SetOwnCaption(const QString& value) { FOwnCaption = value; }
    TFont* OwnFont() const { return FOwnFont; }

private:
    QString FOwnCaption;
    TFont* FOwnFont;
};

// A class of ours whose name looks like one of Qt's.
class QTestPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(int Depth MEMBER FDepth)

public:
    explicit QTestPanel(TComponent* owner) : TCustomPanel(owner) {}

    int FDepth = 0;
};
