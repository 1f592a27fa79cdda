#pragma once

#include "TForm.h"

class TVButton;
class TVMemoText;

// The window of the program that tests exceptions escaping event handlers:
// a memo to type into and a button whose click handler raises.
class TRaisingForm : public TForm {
    Q_OBJECT
public:
    explicit TRaisingForm(TComponent* owner);

private:
    TVMemoText* FMemo;
    TVButton* FButton;
};
