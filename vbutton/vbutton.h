/*
 * Declares a self-painting button built on TVShapedPanel, with each setting published as a Qt
 * property so it can be read and written by name. The getters return the F-prefixed fields
 * directly. The setters, Paint and the mouse overrides are only declared here. A measured caption
 * size and two flags, PMouseDown and FMouseEnter, are the state kept between calls. Where the
 * image comes from is picked by ImageSource: ImageList with ImageIndex, Picture, or nothing.
 */
#pragma once

#include <QString>

#include "TImageList.h"
#include "TPicture.h"
#include "TVShapedPanel.h"

class TCanvas;

namespace VButtonTypes {
// Q_NAMESPACE gives the namespace its own meta-object, which the Q_ENUM_NS below requires in the
// same namespace.
Q_NAMESPACE
// Where the button's image comes from.
enum TVButtonImgSource { vbImageNone = 0, vbImageList = 1, vbPicture = 2 };
// Registers the enum's value names, so the ImageSource property can be stored and read back as
// vbImageNone, vbImageList or vbPicture rather than as a bare number.
Q_ENUM_NS(TVButtonImgSource)
} // namespace VButtonTypes
using namespace VButtonTypes;

// Run at the end of every paint so the owner can draw more: the canvas, the
// caption's measured size and the image's position (the caption's when there
// is no image).
using TVButtonAddPaint = TMethodEvent<TObject*, TCanvas*, int, int, int, int>;
// Lets the handler type be carried in a QVariant, which reads and writes of the OnPaintAdd
// property go through.
Q_DECLARE_METATYPE(TVButtonAddPaint)

// A push button drawn entirely by itself: a background that follows the
// mouse (away, over, pressed), a placed caption, an optional image from an
// image list or a picture, and a hook to draw more.
class TVButton : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(ClassLib::TAlignment TextAlign READ TextAlign WRITE SetTextAlign)
    Q_PROPERTY(int TextOfs READ TextOfs WRITE SetTextOfs)
    Q_PROPERTY(ClassLib::TVerticalAlignment TextVertAlign READ TextVertAlign WRITE SetTextVertAlign)
    Q_PROPERTY(int TextVertOfs READ TextVertOfs WRITE SetTextVertOfs)
    Q_PROPERTY(QString Caption READ GetFCaption WRITE SetCaption)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TGraphicsColor MouseLeaveColor READ MouseLeaveColor WRITE SetMouseLeaveColor)
    Q_PROPERTY(TGraphicsColor MouseEnterColor READ MouseEnterColor WRITE SetMouseEnterColor)
    Q_PROPERTY(TGraphicsColor MouseDownColor READ MouseDownColor WRITE SetMouseDownColor)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)
    Q_PROPERTY(TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(bool ImgAbsolutePos READ ImgAbsolutePos WRITE SetImgAbsolutePos)
    Q_PROPERTY(int ImgOfsX READ ImgOfsX WRITE SetImgOfsX)
    Q_PROPERTY(int ImgOfsY READ ImgOfsY WRITE SetImgOfsY)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(VButtonTypes::TVButtonImgSource ImageSource READ ImageSource WRITE SetImageSource)
    Q_PROPERTY(TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
    Q_PROPERTY(TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(TVButtonAddPaint OnPaintAdd READ OnPaintAdd WRITE SetOnPaintAdd)

public:
    // explicit keeps a bare owner pointer from converting to a button by accident.
    explicit TVButton(TComponent* owner);

    ClassLib::TAlignment TextAlign() const { return FTextAlign; }
    void SetTextAlign(ClassLib::TAlignment value);
    int TextOfs() const { return FTextOfs; }
    void SetTextOfs(int value);
    ClassLib::TVerticalAlignment TextVertAlign() const { return FTextVertAlign; }
    void SetTextVertAlign(ClassLib::TVerticalAlignment value);
    int TextVertOfs() const { return FTextVertOfs; }
    void SetTextVertOfs(int value);
    // Unlike the other getters, this one is named GetFCaption; the Caption property reads through
    // it and gets a copy of FCaption.
    QString GetFCaption() const { return FCaption; }
    // Overrides the base setter, so a caption set through a TVShapedPanel pointer reaches this
    // class's setter.
    void SetCaption(const QString& value) override;

    TGraphicsColor MouseLeaveColor() const { return FMouseLeaveColor; }
    void SetMouseLeaveColor(TGraphicsColor value);
    TGraphicsColor MouseEnterColor() const { return FMouseEnterColor; }
    void SetMouseEnterColor(TGraphicsColor value);
    TGraphicsColor MouseDownColor() const { return FMouseDownColor; }
    void SetMouseDownColor(TGraphicsColor value);

    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* value);
    bool ImgAbsolutePos() const { return FImgAbsolutePos; }
    void SetImgAbsolutePos(bool value);
    int ImgOfsX() const { return FImgOfsX; }
    void SetImgOfsX(int value);
    int ImgOfsY() const { return FImgOfsY; }
    void SetImgOfsY(int value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value);
    TVButtonImgSource ImageSource() const { return FImageSource; }
    void SetImageSource(TVButtonImgSource value);

    // Returns the handler by value; a copy kept by a caller does not follow a later SetOnPaintAdd.
    TVButtonAddPaint OnPaintAdd() const { return FOnPaintAdd; }
    void SetOnPaintAdd(const TVButtonAddPaint& value);

    // The caption's size as measured by the last paint.
    int CaptionWidth() const { return FCaptionWidth; }
    int CaptionHeight() const { return FCaptionHeight; }

protected:
    void Paint() override;
    void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    // Both helpers are const, so they only read the button's fields.
    TGraphicsColor BackgroundColor() const;
    TPoint CaptionPosition() const;
    // Loads the image to draw into `image`; false when there is none.
    bool LoadImage(TBitmap& image);

    // -1 by default, so no usable index into an image list is stored until SetImageIndex is
    // called.
    int FImageIndex = -1;
    // QPointer turns null when the image list is destroyed, so ImageList() then returns null
    // instead of a dangling pointer; the list is not owned here.
    QPointer<TImageList> FImageList;
    // Defaults to vbImageNone, so a new button names no image source even after ImageList or
    // Picture is set.
    TVButtonImgSource FImageSource = vbImageNone;
    bool FImgAbsolutePos = false;
    // Both image offsets start at 5 pixels.
    int FImgOfsX = 5;
    int FImgOfsY = 5;
    TPicture* FPicture;
    // A new button shows "VButton" until SetCaption is called.
    QString FCaption = QStringLiteral("VButton");
    // Both stay zero until a paint measures the caption.
    int FCaptionHeight = 0;
    int FCaptionWidth = 0;
    TVButtonAddPaint FOnPaintAdd;
    bool PMouseDown = false;
    // Default colours: black when pressed, blue when hovered, navy otherwise.
    TGraphicsColor FMouseDownColor = clBlack;
    TGraphicsColor FMouseEnterColor = clBlue;
    TGraphicsColor FMouseLeaveColor = clNavy;
    // By default the caption is centred both ways, with zero offsets.
    ClassLib::TAlignment FTextAlign = taCenter;
    int FTextOfs = 0;
    ClassLib::TVerticalAlignment FTextVertAlign = taVerticalCenter;
    int FTextVertOfs = 0;
    bool FMouseEnter = false;
};
