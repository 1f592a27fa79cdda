/*
 * Builds the window for the raising end-to-end test: a memo across the top and, below it, a button
 * whose click handler always throws a std::runtime_error.
 */
#include "TRaisingForm.h"

#include <stdexcept>

#include "vbutton.h"
#include "vmemotextunit.h"

TRaisingForm::TRaisingForm(TComponent* owner)
    : TForm(owner), FMemo(new TVMemoText(this)), FButton(new TVButton(this))
{
    SetCaption(QStringLiteral("Raising handler"));
    SetBounds(100, 100, 420, 300);
    FMemo->SetParent(this);
    FMemo->SetBounds(10, 10, 400, 200);
    FButton->SetBounds(10, 230, 200, 40);
    FButton->SetCaption(QStringLiteral("Raise"));
    FButton->SetOnClick(TNotifyEvent([](TObject*) { throw std::runtime_error("Ошибка: the click handler failed"); }));
}
