// The word list editor: one word file of the current slot mode, or its
// collection file, as a list of entries that can be added, changed, deleted
// and saved. Made anew for each opening from the settings window and freed
// when it closes; at most one exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/vcl.h"
#include "words/word_list_text.h"

class TForm4 : public vcl::TForm {
public:
    TForm4();
    ~TForm4() override;

    vcl::TListBox ListBox1{*this, "ListBox1"};
    vcl::TEdit Edit1{*this, "Edit1"};
    vcl::TButton Button1{*this, "Button1"};
    vcl::TButton Button2{*this, "Button2"};
    vcl::TButton Button3{*this, "Button3"};
    vcl::TButton Button4{*this, "Button4"};

    // 1 to 3: the word file of that slot; 4: the collection file; 0 until set.
    std::uint8_t fileKind = 0;
    bool modified = false;
    std::string filePath;
    bool closing = false;
    // How the file is written, how it stood when it was read (a save first
    // sees that no one else has written it since), and the lines of the file
    // that are no entries (a character CP932 cannot hold, an empty line of
    // the collection): saving writes them back at their places.
    WordFileRecord fileRecord;
    std::vector<LeftOutLine> leftOutLines;

    void FormCreate();
    void FormResize();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ListBox1Click();
    void ListBox1KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void FormKeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void FormCloseQuery(bool& canClose);
    void FormClose(vcl::TCloseAction& action);

    void LayoutEditor();
    // Reads the file of fileKind into the list; on any failure closes the
    // window and throws ErrRead.
    void LoadEntries();
    void SetModified(bool flag);
    void AddEntry();
    void ChangeEntry();
    void DeleteEntry();
    // Shows which typed character CP932 cannot hold, if any: true when
    // Edit1's text is refused for it.
    bool RefuseForeignCharacter();
    // Writes the list to the file; false when the save failed or did not
    // happen (the failure, or that someone else wrote the file since it was
    // read, has been shown). An empty list is not saved and counts as no
    // failure.
    bool SaveEntries();

    // Where entries not saved when the program ended are kept: beside the
    // file, for the next opening of the editor on it to offer.
    std::string RecoveryCopyPath() const;
    // Writes the unsaved entries into the recovery copy, never over the file;
    // nothing when there are none. Throws nothing.
    void KeepUnsavedEntries();

private:
    // Reads the file at filePath into `entries` and `leftOut`, by the rules
    // of fileKind: a word file by the word list rules, the collection with
    // each line's bytes as they are. Throws ErrRead.
    WordFileRecord ReadEntryFile(WordList& entries, std::vector<LeftOutLine>& leftOut) const;
    void ShowEntries(const WordList& entries);
    // The file changed since it was read: asks whether to read it again (the
    // entries are dropped) or to keep editing (a later save writes them).
    void AnswerFileChangedElsewhere(const WordFileStamp& now);
    // Offers the entries a recovery copy keeps, when there is one.
    void OfferRecoveryCopy();
    void RemoveRecoveryCopy() const;
};

extern TForm4* Form4;

// The program ends (its main window closes, by the user, a signal or the end
// of the session) with the editor open: its unsaved entries go to the
// recovery copy beside its file.
void KeepUnsavedEditorEntries();
