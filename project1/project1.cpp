// The test bench: one window holding every control.

#include "TApplication.h"
#include "TClassRegistry.h"
#include "TCustomPanel.h"
#include "TImageList.h"
#include "TLabel.h"
#include "unit1.h"
#include "vbutton.h"

int main(int argc, char** argv)
{
    // Every class a form description may name.
    RegisterClasses<TForm1, TPanel, TLabel, TImageList, TVButton>();

    RequireDerivedFormResource = true;
    Application.Scaled = true;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Application.Run();
    return 0;
}
