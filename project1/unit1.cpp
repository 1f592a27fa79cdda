#include "unit1.h"

#include <string>

#include "TClassRegistry.h"
#include "Translations.h"

TForm1* Form1 = nullptr;

void RegisterUnit1Classes()
{
    RegisterClasses<TForm1, TPanel, TLabel, TImageList, TTIPropertyGrid, TVButton, TVComboBox, TVListBox>();
    RegisterClasses<TVMemoText, TVMemoScrollBar>();
    RegisterClasses<TVEdit>();
    RegisterClasses<TVTree>();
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

    AddSampleTree();
    SetDefaultLang("en", "", "", true);
}

// Two roots with their children; the second holds a subtree of eleven
// leaves, one for each of the images 3 to 13.
void TForm1::AddSampleTree()
{
    const auto addParent = [this](TVTreeNode* up, const char* text) {
        TVTreeNode* node = vtree1->AddNode(up, text);
        node->ImgIndex = 0;
        node->ImgExpandIndex = 1;
        node->Expanded = true;
        return node;
    };
    const auto addLeaf = [this](TVTreeNode* up, const std::string& text, int image) {
        vtree1->AddNode(up, text)->ImgIndex = image;
    };

    TVTreeNode* root1 = addParent(nullptr, "root-1");
    addLeaf(root1, "item-1-1", 2);
    addLeaf(root1, "item-1-2", 3);
    TVTreeNode* root2 = addParent(nullptr, "root-2");
    addLeaf(root2, "item-2-1", 4);
    TVTreeNode* sub22 = addParent(root2, "sub-2-2");
    for (int i = 0; i <= 10; ++i)
        addLeaf(sub22, "item-2-2-" + std::to_string(i), i + 3);
    vtree1->Refresh();
}

void TForm1::FormKeyDown(TObject*, quint16&, TShiftState) {}

void TForm1::FormUTF8KeyPress(TObject*, TUTF8Char&) {}

void TForm1::vtree1Click(TObject*)
{
    ShowTreeEvent(QStringLiteral("click "));
}

void TForm1::vtree1RightClick(TObject*)
{
    ShowTreeEvent(QStringLiteral("rightClick "));
}

void TForm1::vtree1Select(TObject*)
{
    ShowTreeEvent(QStringLiteral("select "));
}

// Enter can report a click before any node is selected: the caption then
// shows the event alone.
void TForm1::ShowTreeEvent(const QString& event)
{
    const TVTreeNode* node = vtree1->SelectedNode();
    SetCaption(node ? event + QString::fromStdString(node->NodeText) : event);
}

void TForm1::VButton1Click(TObject*)
{
    VButtonBol = !VButtonBol;
    if (VButtonBol)
        SetDefaultLang("en", "", "", true);
    else
        SetDefaultLang("ru", "", "", true);
}
