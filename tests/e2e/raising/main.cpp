// A window whose button's click handler raises, for the end-to-end test of
// exceptions that escape event handlers.

#include "TApplication.h"
#include "TRaisingForm.h"

int main(int argc, char** argv)
{
    TRaisingForm* form = nullptr;
    Application.Initialize(argc, argv);
    Application.CreateForm(form);
    Application.Run();
    return 0;
}
