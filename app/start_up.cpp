// Start-up and close of the main window: the start-up sequence behind the
// splash window, and the save of the settings when the window closes.
#include <ctime>
#include <string>

#include "app/unit1.h"
#include "forms/unit2.h"
#include "forms/unit4.h"
#include "graywick/error_code.h"
#include "platform/win32/win32.h"
#include "settings/dialog_helpers.h"
#include "words/duplicates.h"

namespace {

constexpr const char* initializeFailedMessage =
    "データの初期化中にエラーが発生しました。\r\nエラーを修復できないので終了します。";

// About two seconds in which the windows stay alive and the slots already
// spin behind the splash window.
void KeepWindowsAliveForAWhile() {
    for (int round = 0; round < 200; ++round) {
        ProcessOneMessage();
        Sleep(10);
    }
}

void RemoveSplashWindow() {
    // Form2 is null when it could not be made.
    if (Form2 == nullptr) return;
    Form2->Hide();
    delete Form2;
    Form2 = nullptr;
}

}  // namespace

void TForm1::FormCreate() {
    try {
        Form2 = new TForm2();
        Form2->Show();
        // The splash stands painted before the long work begins.
        Form2->Update();
        InitializeMainWindow();
    } catch (...) {
        vcl::Application->MessageBox(initializeFailedMessage, vcl::Application->Title(),
                                     vcl::MB_OK);
        // The end request stays in force through the pause below: the
        // message loop returns at once and the main window is never used.
        vcl::Application->Terminate();
    }
    KeepWindowsAliveForAWhile();
    RemoveSplashWindow();
}

void TForm1::InitializeMainWindow() {
    random.Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    SetCaption("けさみん！");
    Edit1.SetText("");
    Edit2.SetText("");
    Edit3.SetText("");
    Button1.SetCaption(stopCaption);
    Button2.SetCaption(configCaption);
    Button5.SetCaption("Save");
    CheckBox1.SetCaption("Lock");
    CheckBox2.SetCaption("Lock");
    CheckBox3.SetCaption("Lock");
    ArrangeControls();

    wordLists.assign(3, WordList());
    wordFileRecords.assign(3, WordFileRecord());
    slotPositions.assign(3, 0);
    slotLocks.assign(3, false);
    DataFolders.assign(2, std::string());
    DataFiles.assign(2, std::vector<std::string>());
    DataFiles[0].resize(3);
    DataFiles[1].resize(2);
    CollectFiles.assign(2, std::string());
    shufflePatterns.assign(50, std::vector<std::uint8_t>());
    for (auto& row : shufflePatterns) row.resize(10);
    for (std::size_t slot = 0; slot < slotLocks.size(); ++slot) slotLocks[slot] = false;

    LoadSettingsOrDefaults();
    ArrangeControls();

    LoadWordLists();
    CheckDuplicateWords(wordLists, SlotCount);
    ShowWordOfOneWordLists();
    SaveWordListFilesOnceShown();
    FillShufflePatterns();

    for (vcl::TEdit* edit : {&Edit1, &Edit2, &Edit3}) {
        edit->SetReadOnly(true);
        edit->SetColor(vcl::RGB(240, 240, 240));
    }
    Timer1.SetEnabled(true);
    ShowSpinStateToScreenReaders();
}

void TForm1::FormClose(vcl::TCloseAction&) {
    // The editor goes with the program: entries it has not saved are kept
    // beside their file (never over it) for its next opening to offer.
    KeepUnsavedEditorEntries();
    // Lists the start-up left for the first paint, should the window close
    // before it; a failure there keeps the settings save below.
    try {
        SaveAwaitedWordListFiles();
    } catch (...) {
    }
    // The new settings replace the file through a temporary copy, so the old
    // file stays whole until the new one is complete.
    try {
        const std::string path = SettingsFilePath();
        SaveSettings(path.c_str(), SettingsTarget());
        RetireFallbackSettingsFile(SettingsTarget());
    } catch (...) {
        try {
            const std::string path = FallbackSettingsFilePath();
            SaveSettings(path.c_str(), SettingsTarget());
        } catch (...) {
            // Nowhere to keep the settings: the program ends without them,
            // and the next start runs on what it finds or on the defaults.
        }
    }
}

// The settings of the last close: the fallback place's file when a close
// had to leave them there (it is then the newer), else the normal one; the
// defaults when neither can be read.
void TForm1::LoadSettingsOrDefaults() {
    std::string path = SettingsFilePath();
    if (path.empty()) path = FallbackSettingsFilePath();
    const std::string fallback = ExistingFallbackSettingsFile();
    for (const std::string& candidate : {fallback, path}) {
        if (candidate.empty()) continue;
        try {
            LoadSettings(candidate.c_str(), SettingsTarget());
            return;
        } catch (...) {
        }
    }
    try {
        ApplyDefaultSettings(*this);
    } catch (...) {
        throw ErrInitialize;
    }
}
