// Start-up and close of the main window: the start-up sequence behind the
// splash window, and the save of the settings when the window closes.
#include <ctime>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "forms/unit2.h"
#include "forms/unit4.h"
#include "graywick/error_code.h"
#include "platform/win32/stop_point.h"
#include "platform/win32/win32.h"
#include "settings/messages.h"
#include "settings/settings_place.h"

namespace {

constexpr const char* kInitializeFailedMessage =
    TR("データの初期化中にエラーが発生しました。\r\nエラーを修復できないので終了します。");
constexpr const char* kUnreadSettingsMessage =
    TR("設定ファイル setup.ini を読み込めませんでした。\r\n"
       "このファイルは書き換えず、終了時の設定は一時フォルダーに保存します。");

// About two seconds in which the windows stay alive and the slots already
// spin behind the splash window; over once the program is ending.
void KeepWindowsAliveForAWhile() {
    for (int round = 0; round < 200 && !vcl::Application->Terminated(); ++round) {
        vcl::Application->ProcessMessages();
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

// Each start-up step names itself to the test seam (which the installed
// program does not have), so a test can end or signal the program there.
void StartUpStep(const char* step) { win32seams::StopPoint(step, nullptr); }

void TForm1::FormCreate() {
    StartUpStep("start");
    try {
        Form2 = new TForm2();
        Form2->Show();
        // The splash stands painted before the long work begins. Painting it
        // runs the messages, so the end of the session may already be served
        // here; the program then ends without going on.
        Form2->Update();
        StartUpStep("splash-shown");
        if (!closedAtStartUp) InitializeMainWindow();
    } catch (...) {
        ShowMessage(kInitializeFailedMessage);
        // The end request stays in force through the pause below: the
        // message loop returns at once and the main window is never used.
        vcl::Application->Terminate();
    }
    if (!closedAtStartUp) KeepWindowsAliveForAWhile();
    RemoveSplashWindow();
    StartUpStep("splash-removed");
}

void TForm1::InitializeMainWindow() {
    random.Seed(static_cast<std::uint32_t>(std::time(nullptr)));
    SetCaption(TR("けさみん！"));
    Edit1.SetText("");
    Edit2.SetText("");
    Edit3.SetText("");
    SetStartStopCaption(stopCaption);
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
    StartUpStep("settings-loaded");
    ShowShortCutsOnControls();
    ArrangeControls();

    PrepareWordLists(WordListsMoment::StartUp);
    FillShufflePatterns();

    for (vcl::TEdit* edit : {&Edit1, &Edit2, &Edit3}) {
        edit->SetReadOnly(true);
        edit->SetColor(vcl::RGB(240, 240, 240));
    }
    Timer1.SetEnabled(true);
    ShowSpinStateToScreenReaders();
    StartUpStep("spinning");
}

void TForm1::FormClose(vcl::TCloseAction&) {
    // A close before the settings were loaded in full (the end of the
    // session while the splash is being painted) writes nothing: the model
    // holds no one's settings yet, and every file stays as it was.
    if (!settingsLoaded) {
        closedAtStartUp = true;
        return;
    }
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
    // file stays whole until the new one is complete; one that could not be
    // read at start is not replaced by what was not read from it.
    try {
        SaveSettingsAtClose(SettingsTarget(), settingsFileUnread);
    } catch (...) {
        // Nowhere to keep the settings: the program ends without them, and
        // the next start runs on what it finds or on the defaults.
    }
}

// The settings of the last close (settings_place.h), or the defaults when
// none can be read. A
// settings file that is there but cannot be read is never replaced at close:
// the close keeps its settings at the fallback place, and the user is told
// so now.
void TForm1::LoadSettingsOrDefaults() {
    const LastSettings last = ReadLastSettings(SettingsFilePath());
    settingsFileUnread = last.settingsFileUnread;
    const std::vector<char>& text = last.text;
    if (!text.empty()) {
        ApplySettingsText(text.data(), SettingsTarget());
    } else {
        try {
            ApplyDefaultSettings(*this);
        } catch (...) {
            throw ErrInitialize;
        }
    }
    settingsLoaded = true;
    if (settingsFileUnread) {
        ShowMessage(kUnreadSettingsMessage);
    }
}
