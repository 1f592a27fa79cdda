// The test bench: one window holding every control.

#include "TApplication.h"
#include "unit1.h"

int main(int argc, char** argv)
{
    RegisterUnit1Classes();

    RequireDerivedFormResource = true;
    Application.Scaled = true;
    Application.Initialize(argc, argv);
    Application.CreateForm(Form1);
    Application.Run();
    return 0;
}
