// Copying the phrase the slots stand on to the clipboard, from the context
// menu or with Ctrl+C.
#include "app/unit1.h"

#include "words/collection_line.h"

std::string TForm1::Phrase() {
    return BuildPhrase(wordLists, {Edit1.Text(), Edit2.Text(), Edit3.Text()});
}

bool TForm1::CanCopyPhrase() const { return stopped && !editMode; }

void TForm1::CopyPhrase() {
    if (!CanCopyPhrase()) return;
    try {
        // False when there is no clipboard to reach: nothing to tell.
        (void)vcl::Clipboard().SetAsText(Phrase());
    } catch (...) {
    }
}

void TForm1::PopupMenu1Popup() { CopyPhrase1.SetEnabled(CanCopyPhrase()); }

void TForm1::CopyPhrase1Click() { CopyPhrase(); }
