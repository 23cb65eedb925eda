// The edit mode, in which the slot edits take typed words, and the focus rule
// that keeps the slot edits from holding the focus outside it.
#include <string>

#include "app/unit1.h"
#include "words/shown_word.h"

namespace {

constexpr vcl::TColor kWritableEditColor = vcl::RGB(255, 255, 255);
constexpr vcl::TColor kReadOnlyEditColor = vcl::RGB(240, 240, 240);

}  // namespace

void TForm1::ToggleEditMode() {
    vcl::TEdit* const edits[] = {&Edit1, &Edit2, &Edit3};
    if (!editMode) {
        // Spinning slots stop where they stand: no duplicate check, and no
        // phrase to save.
        editMode = true;
        stopped = true;
        CheckBox1.SetEnabled(false);
        CheckBox2.SetEnabled(false);
        Button1.SetEnabled(false);
        Button2.SetEnabled(false);
        Button5.SetEnabled(false);
        for (vcl::TEdit* edit : edits) {
            edit->SetReadOnly(false);
            // A long word was shown cut: what the user edits and adds is the
            // whole word, so it stands whole while it can be edited.
            const std::string word = edit->Text();
            if (ShownWordLength(word) < word.size()) edit->SetText(word);
        }
        SetStartStopCaption(stopCaption);
        for (vcl::TEdit* edit : edits) {
            edit->SetColor(kWritableEditColor);
        }
        ShowSpinStateToScreenReaders();
    } else {
        editMode = false;
        CheckBox1.SetEnabled(true);
        CheckBox2.SetEnabled(true);
        Button1.SetEnabled(true);
        Button2.SetEnabled(true);
        Button5.SetEnabled(false);
        for (vcl::TEdit* edit : edits) {
            edit->SetReadOnly(true);
            // Shown again by its readable beginning.
            const std::string word = edit->Text();
            const std::size_t shown = ShownWordLength(word);
            if (shown < word.size()) edit->SetText(word, shown);
        }
        SetStartStopCaption(startCaption);
        for (vcl::TEdit* edit : edits) {
            edit->SetColor(kReadOnlyEditColor);
        }
    }
}

void TForm1::Edit1Enter() {
    if (!editMode) {
        Button1.SetFocus();
    }
}

void TForm1::Edit2Enter() {
    if (!editMode) {
        Button1.SetFocus();
    }
}

void TForm1::Edit3Enter() {
    if (!editMode) {
        Button1.SetFocus();
    }
}
