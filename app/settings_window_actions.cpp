// Opening the settings window from the main window: the window is refilled
// from the main window's settings each time and shown without being modal,
// so the slots keep spinning behind it.
#include "app/unit1.h"
#include "forms/key_names.h"
#include "forms/unit3.h"

void TForm1::Button2Click() {
    SaveAwaitedWordListFiles();
    CreateSettingsWindow();
    PrepareSettingsWindow();
    Form3->Show();
}

void TForm1::PrepareSettingsWindow() {
    TForm3& settings = *Form3;
    settings.editedDataFolders = DataFolders;
    settings.appliedDataFolders = DataFolders;
    settings.editedDataFiles = DataFiles;
    settings.appliedDataFiles = DataFiles;
    settings.editedCollectFiles = CollectFiles;
    settings.appliedCollectFiles = CollectFiles;
    settings.editedSlotCount = SlotCount;
    // OK rebuilds the word lists when the slot count chosen differs from
    // this one, the count in force.
    settings.appliedSlotCount = SlotCount;
    settings.editedRollNumber = RollNumber;

    if (SlotCount == 3) {
        settings.RadioButton2.SetChecked(true);
    } else {
        settings.RadioButton1.SetChecked(true);
    }
    if (RollNumber < kSpinSpeeds.size()) settings.SpeedButton(RollNumber).SetChecked(true);

    // Lays out the data tab and fills its boxes from the copies above.
    settings.ComboBox1Change();

    settings.editedShortCuts = ShortCuts;
    settings.ShowEditedShortCuts();
}
