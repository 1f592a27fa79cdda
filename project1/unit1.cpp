#include "unit1.h"

#include <string>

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
    RegisterClasses<TVMemoText, TVMemoScrollBar>();
    RegisterClasses<TVEdit>();
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {}

void TForm1::FormCreate(TObject*)
{
    // Sample text for the memo: each of the digits 0 to 3 with four suffixes,
    // coloured by the memo's parser as the lines are stored.
    const char* const suffixes[] = {" : Русский012345", " : String012345", " : ~`!@#$%^&*()_+-=", " : {}[]|\\/.,<>?"};
    for (int i = 0; i <= 3; ++i)
        for (const char* suffix : suffixes)
            VMemoText1->FText->Add(0, std::to_string(i) + suffix);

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
