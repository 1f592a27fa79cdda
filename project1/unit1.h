#pragma once

#include "TCustomPanel.h"
#include "TForm.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTIPropertyGrid.h"
#include "vbutton.h"
#include "vcombobox.h"
#include "vedit.h"
#include "vlistbox.h"
#include "vmemoscrollbarunit.h"
#include "vmemotextunit.h"
#include "vtree.h"

// The test window: one of each control, to look at, use and tune.
class TForm1 : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", ":/unit1/unit1.form")
    Q_PROPERTY(TImageList* ImageList1 MEMBER ImageList1 DESIGNABLE false)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1 DESIGNABLE false)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1 DESIGNABLE false)
    Q_PROPERTY(TPanel* Panel2 MEMBER Panel2 DESIGNABLE false)
    Q_PROPERTY(TTIPropertyGrid* TIPropertyGrid1 MEMBER TIPropertyGrid1 DESIGNABLE false)
    Q_PROPERTY(TTIPropertyGrid* TIPropertyGrid2 MEMBER TIPropertyGrid2 DESIGNABLE false)
    Q_PROPERTY(TTIPropertyGrid* TIPropertyGrid3 MEMBER TIPropertyGrid3 DESIGNABLE false)
    Q_PROPERTY(TTIPropertyGrid* TIPropertyGrid4 MEMBER TIPropertyGrid4 DESIGNABLE false)
    Q_PROPERTY(TVButton* VButton2 MEMBER VButton2 DESIGNABLE false)
    Q_PROPERTY(TVComboBox* vcombobox1 MEMBER vcombobox1 DESIGNABLE false)
    Q_PROPERTY(TVEdit* VEdit1 MEMBER VEdit1 DESIGNABLE false)
    Q_PROPERTY(TVListBox* vlistbox1 MEMBER vlistbox1 DESIGNABLE false)
    Q_PROPERTY(TVMemoScrollBar* VMemoScrollBar1 MEMBER VMemoScrollBar1 DESIGNABLE false)
    Q_PROPERTY(TVMemoScrollBar* VMemoScrollBar2 MEMBER VMemoScrollBar2 DESIGNABLE false)
    Q_PROPERTY(TVMemoText* VMemoText1 MEMBER VMemoText1 DESIGNABLE false)
    Q_PROPERTY(TVTree* vtree1 MEMBER vtree1 DESIGNABLE false)

public:
    explicit TForm1(TComponent* owner);

    TImageList* ImageList1 = nullptr;
    TLabel* Label1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TTIPropertyGrid* TIPropertyGrid1 = nullptr;
    TTIPropertyGrid* TIPropertyGrid2 = nullptr;
    TTIPropertyGrid* TIPropertyGrid3 = nullptr;
    TTIPropertyGrid* TIPropertyGrid4 = nullptr;
    TVButton* VButton2 = nullptr;
    TVComboBox* vcombobox1 = nullptr;
    TVEdit* VEdit1 = nullptr;
    TVListBox* vlistbox1 = nullptr;
    TVMemoScrollBar* VMemoScrollBar1 = nullptr;
    TVMemoScrollBar* VMemoScrollBar2 = nullptr;
    TVMemoText* VMemoText1 = nullptr;
    TVTree* vtree1 = nullptr;
    // State of the language toggle.
    bool VButtonBol = false;

    Q_INVOKABLE void FormCreate(TObject* Sender);
    // Keys that reach the window itself are left to the default handling.
    Q_INVOKABLE void FormKeyDown(TObject* Sender, quint16& Key, ClassLib::TShiftState Shift);
    Q_INVOKABLE void FormUTF8KeyPress(TObject* Sender, TUTF8Char& UTF8Key);
    // Switches the interface language between English and Russian; the shipped
    // window binds it to nothing, a description or code may.
    Q_INVOKABLE void VButton1Click(TObject* Sender);
    // Tree events write the event and the selected node into the caption.
    Q_INVOKABLE void vtree1Click(TObject* Sender);
    Q_INVOKABLE void vtree1RightClick(TObject* Sender);
    Q_INVOKABLE void vtree1Select(TObject* Sender);

private:
    void AddSampleTree();
    void ShowTreeEvent(const QString& event);
};

extern TForm1* Form1;

// Registers every class the window's description may name.
void RegisterUnit1Classes();
