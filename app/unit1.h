// The main window: owns the word lists, the slot state, the shuffle pattern
// table and the settings model for the whole run. The other windows read and
// write these fields directly through Form1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/background_work.h"
#include "app/slot_random.h"
#include "platform/vcl/vcl.h"
#include "settings/settings_file.h"
#include "settings/settings_model.h"
#include "words/word_list_text.h"
#include "words/word_list.h"

namespace graywick {
class FileClassWin32;
}

class TForm1 : public vcl::TForm, public SettingsModel {
public:
    TForm1();
    ~TForm1() override;

    // Controls, by their designer names.
    vcl::TEdit Edit1{*this, "Edit1"};
    vcl::TEdit Edit2{*this, "Edit2"};
    vcl::TEdit Edit3{*this, "Edit3"};
    vcl::TCheckBox CheckBox1{*this, "CheckBox1"};
    vcl::TCheckBox CheckBox2{*this, "CheckBox2"};
    vcl::TCheckBox CheckBox3{*this, "CheckBox3"};
    vcl::TButton Button1{*this, "Button1"};
    vcl::TButton Button2{*this, "Button2"};
    vcl::TButton Button5{*this, "Button5"};
    // Hidden; they hold the built-in words of each mode and slot.
    vcl::TListBox ListBox1{*this, "ListBox1", vcl::TListBox::Hidden{}};
    vcl::TListBox ListBox2{*this, "ListBox2", vcl::TListBox::Hidden{}};
    vcl::TListBox ListBox3{*this, "ListBox3", vcl::TListBox::Hidden{}};
    vcl::TListBox ListBox4{*this, "ListBox4", vcl::TListBox::Hidden{}};
    vcl::TListBox ListBox5{*this, "ListBox5", vcl::TListBox::Hidden{}};
    vcl::TTimer Timer1{*this};
    // The window's context menu.
    vcl::TPopupMenu PopupMenu1{*this, "PopupMenu1"};
    vcl::TMenuItem CopyPhrase1{PopupMenu1, "CopyPhrase1"};

    // Run-time state.
    std::vector<WordList> wordLists;
    // What loading found out about each slot's word list file: how it is
    // encoded, and whether the start-up rewrite may write it anew.
    std::vector<WordFileRecord> wordFileRecords;
    bool stopped = false;
    std::vector<bool> slotLocks;
    std::string stopCaption = "Stop";
    std::string startCaption = "Start";
    std::string configCaption = "Config";
    std::vector<std::uint32_t> slotPositions;
    std::vector<std::vector<std::uint8_t>> shufflePatterns;
    bool editMode = false;
    SlotRandom random;

    // Start-up and close.
    void FormCreate();
    // The start-up steps between showing and removing the splash window:
    // seed, captions, layout, settings, word lists, shuffle table, timer.
    // Throws on failure (FormCreate shows the message and ends the program).
    // Virtual so that a test can make it fail.
    virtual void InitializeMainWindow();
    // The model, this window's position and SetRollNumber, for the settings
    // file.
    SettingsHost SettingsTarget();
    // Loads the settings of the last close, or applies the defaults; throws
    // ErrInitialize when neither works.
    void LoadSettingsOrDefaults();
    void FormClose(vcl::TCloseAction& action);
    // True once the model holds the settings of the last close or the
    // defaults, in full; until then a close writes no file.
    bool settingsLoaded = false;
    // The window was closed before that (the end of the session during the
    // start-up): the start-up steps that are left do not run.
    bool closedAtStartUp = false;
    // The settings file was there but could not be read at start: the close
    // leaves it as it is and keeps the settings at the fallback place.
    bool settingsFileUnread = false;
    void ArrangeControls();

    // Slot engine.
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void StepSlot(unsigned slot);
    // Puts `word` into the slot's edit: the edit shows what a person can
    // read of it and hands back the whole word.
    void ShowSlotWord(unsigned slot, std::string_view word);
    bool HasDuplicateWords();
    void ResolveDuplicates();
    void ShuffleWordList(WordList& list, const std::vector<std::vector<std::uint8_t>>& patterns);
    void FillShufflePatterns();
    void SetRollNumber(std::uint32_t rollNumber);
    void LoadWordLists();
    // The word lists of the slots in play made ready, at start-up and when
    // the settings window applies other files, folders or slot count: each
    // list loaded (LoadWordLists), its duplicated words asked about, the
    // word of a one-word list shown, and the files rewritten.
    enum class WordListsMoment {
        // Before the slots spin: the lists are checked in place, and their
        // files rewritten once the window first stands on screen.
        StartUp,
        // While the slots spin on behind the questions: the questions work
        // on a copy, which replaces the lists once all are answered, and the
        // files are rewritten at once.
        Running,
    };
    void PrepareWordLists(WordListsMoment moment);
    void PrepareSettingsWindow();

    // A slot whose list holds one word never spins; this shows that word
    // (after loading, and again after the duplicate check has thinned a list).
    void ShowWordOfOneWordLists();

    // Word list files of the slots.
    void LoadSlotWordList(int slot);
    // Writes back each slot's list whose file may be written anew and
    // stands as it was read. With LargeRewrites::Aside, a rewrite too large
    // to write between two steps of the spin is written on a thread of its
    // own (wordListWriting), and the lists must not change until it is
    // done.
    enum class LargeRewrites { InPlace, Aside };
    void SaveWordListFiles(LargeRewrites largeRewrites = LargeRewrites::InPlace);
    // The start-up steps leave the writing of the checked lists until the
    // main window first stands on screen: the lists are in memory, and a
    // start killed before then leaves every file as it was. Whatever
    // touches the files sooner (adding a word, the settings window, the
    // close, also at the end of the session) writes them first. A file
    // written by someone else since its words were read stays as it is.
    // After that paint, a large rewrite is written aside while the slots
    // spin (StartSavingAwaitedWordListFiles); whatever changes the lists or
    // touches the files waits for it first (SaveAwaitedWordListFiles, which
    // also writes what still awaits the paint).
    void SaveWordListFilesOnceShown();
    void StartSavingAwaitedWordListFiles();
    void SaveAwaitedWordListFiles();
    bool wordListFilesAwaitSaving = false;
    BackgroundWork wordListWriting;
    // Tells the work handed to the message loop whether this window still
    // stands.
    std::shared_ptr<bool> standing = std::make_shared<bool>(true);

    // Collection file and adding words.
    void Button5Click();
    // Appends the line to the collection file (or makes the file holding it)
    // and gives the file's path; empty after telling the user no collection
    // file could be made, throws when writing fails.
    std::string SaveCollectionLine(const std::string& line);
    void AddWordFromEdit(vcl::TEdit& edit);

    // Copying the phrase: the words that stand, as the collection line has
    // them, without its line end.
    std::string Phrase();
    // Puts the phrase on the clipboard while the slots stand still outside
    // the edit mode; a clipboard that cannot be reached leaves it at that.
    void CopyPhrase();
    bool CanCopyPhrase() const;
    void PopupMenu1Popup();
    void CopyPhrase1Click();

    // Screen readers: the names of the controls, and whether the slots
    // spin (their text changes are not sent while they do; when they stop,
    // the phrase becomes the window's description, which is read out).
    void NameControlsForScreenReaders();
    void ShowSpinStateToScreenReaders();
    // Start/Stop's caption ("Start" or "Stop" in either language), and its
    // name for screen readers in the language of the windows.
    void SetStartStopCaption(const std::string& caption);
    // Each button and lock box tells its shortcut key, as the settings
    // have it (a tooltip, and the key binding a screen reader reads).
    void ShowShortCutsOnControls();

    // Keyboard shortcuts and the edit mode.
    void FormKeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void ToggleEditMode();
    void Edit1Enter();
    void Edit2Enter();
    void Edit3Enter();
    void Edit1KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit2KeyDown(std::uint16_t& key, vcl::TShiftState shift);

    // The edit and lock box of a slot (0, 1, 2).
    vcl::TEdit& SlotEdit(unsigned slot);
    vcl::TCheckBox& SlotLockBox(unsigned slot);

private:
    void LockBoxClick(unsigned slot);
    void BindEvents();
};

extern TForm1* Form1;
