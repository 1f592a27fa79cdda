#include "unit1.h"

#include "TClassRegistry.h"
#include "TCustomPanel.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTIPropertyGrid.h"
#include "Translations.h"

TForm1* Form1 = nullptr;

void RegisterUnit1Classes()
{
    RegisterClasses<TForm1, TPanel, TLabel, TImageList, TTIPropertyGrid, TVButton, TVComboBox, TVListBox>();
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {}

void TForm1::FormCreate(TObject*)
{
    SetDefaultLang("en", "", "", true);
}

void TForm1::FormKeyDown(TObject*, quint16&, TShiftState) {}

void TForm1::FormUTF8KeyPress(TObject*, TUTF8Char&) {}

void TForm1::VButton1Click(TObject*)
{
    VButtonBol = !VButtonBol;
    if (VButtonBol)
        SetDefaultLang("en", "", "", true);
    else
        SetDefaultLang("ru", "", "", true);
}
