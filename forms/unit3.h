// The settings window: spin speed, slot count, shortcut keys, the data folder
// and file names, and the word list editor of each file. Created once, hidden,
// as soon as the main window stands on screen; it edits copies of the main
// window's settings and hands them over on OK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/vcl.h"
#include "settings/settings_model.h"

class TForm3 : public vcl::TForm {
public:
    TForm3();
    ~TForm3() override;

    // Controls, by their designer names.
    vcl::TPageControl PageControl1{*this, "PageControl1"};

    // "全般": slot count, speed and shortcut keys.
    vcl::TTabSheet TabSheet1{PageControl1, "TabSheet1"};
    vcl::TGroupBox GroupBox1{TabSheet1, "GroupBox1"};
    vcl::TRadioButton RadioButton1{GroupBox1, "RadioButton1"};
    vcl::TRadioButton RadioButton2{GroupBox1, "RadioButton2"};
    vcl::TGroupBox GroupBox2{TabSheet1, "GroupBox2"};
    vcl::TRadioButton RadioButton6{GroupBox2, "RadioButton6"};
    vcl::TRadioButton RadioButton5{GroupBox2, "RadioButton5"};
    vcl::TRadioButton RadioButton4{GroupBox2, "RadioButton4"};
    vcl::TRadioButton RadioButton3{GroupBox2, "RadioButton3"};
    vcl::TRadioButton RadioButton7{GroupBox2, "RadioButton7"};
    vcl::TRadioButton RadioButton8{GroupBox2, "RadioButton8"};
    vcl::TGroupBox GroupBox3{TabSheet1, "GroupBox3"};
    vcl::TLabel Label7{GroupBox3, "Label7"};
    vcl::TEdit Edit6{GroupBox3, "Edit6"};
    vcl::TLabel Label8{GroupBox3, "Label8"};
    vcl::TEdit Edit7{GroupBox3, "Edit7"};
    vcl::TLabel Label9{GroupBox3, "Label9"};
    vcl::TEdit Edit8{GroupBox3, "Edit8"};
    vcl::TLabel Label10{GroupBox3, "Label10"};
    vcl::TEdit Edit9{GroupBox3, "Edit9"};
    vcl::TLabel Label11{GroupBox3, "Label11"};
    vcl::TEdit Edit10{GroupBox3, "Edit10"};
    vcl::TLabel Label12{GroupBox3, "Label12"};
    vcl::TEdit Edit11{GroupBox3, "Edit11"};
    vcl::TLabel Label13{GroupBox3, "Label13"};
    vcl::TEdit Edit12{GroupBox3, "Edit12"};
    vcl::TLabel Label14{GroupBox3, "Label14"};
    vcl::TEdit Edit13{GroupBox3, "Edit13"};
    vcl::TLabel Label15{GroupBox3, "Label15"};
    vcl::TEdit Edit14{GroupBox3, "Edit14"};
    vcl::TButton Button8{GroupBox3, "Button8"};
    // Shown while boxes are marked for a key that actions share.
    vcl::TLabel Label20{GroupBox3, "Label20"};

    // "データ": folder and file names of the shown slot mode.
    vcl::TTabSheet TabSheet2{PageControl1, "TabSheet2"};
    vcl::TLabel Label1{TabSheet2, "Label1"};
    vcl::TComboBox ComboBox1{TabSheet2, "ComboBox1"};
    vcl::TLabel Label2{TabSheet2, "Label2"};
    vcl::TEdit Edit1{TabSheet2, "Edit1"};
    vcl::TButton Button3{TabSheet2, "Button3"};
    vcl::TLabel Label3{TabSheet2, "Label3"};
    vcl::TEdit Edit2{TabSheet2, "Edit2"};
    vcl::TButton Button4{TabSheet2, "Button4"};
    vcl::TButton Button9{TabSheet2, "Button9"};
    vcl::TLabel Label4{TabSheet2, "Label4"};
    vcl::TEdit Edit3{TabSheet2, "Edit3"};
    vcl::TButton Button5{TabSheet2, "Button5"};
    vcl::TButton Button10{TabSheet2, "Button10"};
    vcl::TLabel Label5{TabSheet2, "Label5"};
    vcl::TEdit Edit4{TabSheet2, "Edit4"};
    vcl::TButton Button6{TabSheet2, "Button6"};
    vcl::TButton Button11{TabSheet2, "Button11"};
    vcl::TLabel Label6{TabSheet2, "Label6"};
    vcl::TEdit Edit5{TabSheet2, "Edit5"};
    vcl::TButton Button7{TabSheet2, "Button7"};
    vcl::TButton Button12{TabSheet2, "Button12"};

    // "バージョン情報".
    vcl::TTabSheet TabSheet3{PageControl1, "TabSheet3"};
    vcl::TImage Image1{TabSheet3, "Image1"};
    vcl::TLabel Label16{TabSheet3, "Label16"};
    vcl::TLabel Label17{TabSheet3, "Label17"};
    vcl::TLabel Label18{TabSheet3, "Label18"};
    // The program's version, from the build.
    vcl::TLabel Label19{TabSheet3, "Label19"};

    vcl::TButton Button1{*this, "Button1"};
    vcl::TButton Button2{*this, "Button2"};

    // Working copies; index 0 of the per-mode lists is the three-slot mode.
    std::uint32_t editedSlotCount = 2;
    std::uint32_t editedRollNumber = 2;
    std::vector<std::string> editedDataFolders;
    std::vector<std::vector<std::string>> editedDataFiles;
    std::vector<std::string> editedCollectFiles;
    // As loaded into the window or last applied by OK.
    std::vector<std::string> appliedDataFolders;
    std::vector<std::vector<std::string>> appliedDataFiles;
    std::vector<std::string> appliedCollectFiles;
    std::uint32_t appliedSlotCount = 2;
    std::array<ShortCutRecord, ShortCutActionCount> editedShortCuts{};

    // The shortcut capture under way, shared by the nine boxes.
    ModifierCode captureModify = NoModifier;
    std::uint16_t captureKey = 0;

    // Window events.
    void FormCreate();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Edit2Exit();
    void Edit3Exit();
    void Edit4Exit();
    void Edit5Exit();
    void TabSheet3MouseMove();
    void Label16Click();
    void Label17Click();
    void Label16MouseMove();
    void Label17MouseMove();

    // Shortcut boxes.
    void Edit6KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit7KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit8KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit9KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit10KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit11KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit12KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit13KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit14KeyDown(std::uint16_t& key, vcl::TShiftState shift);
    void Edit6KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit7KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit8KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit9KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit10KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit11KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit12KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit13KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void Edit14KeyUp(std::uint16_t& key, vcl::TShiftState shift);
    void BeginShortCutCapture(vcl::TEdit& box, std::uint16_t key, vcl::TShiftState shift);
    void EndShortCutCapture(vcl::TEdit& box, std::uint16_t releasedKey, unsigned index);
    // Drops a capture under way when the focus leaves its box.
    void CancelShortCutCapture();

    // The speed choice of a RollNumber (below kSpinSpeeds.size()).
    vcl::TRadioButton& SpeedButton(std::uint32_t rollNumber);

    // The box that shows the shortcut of an action.
    vcl::TEdit& ShortCutBox(ShortCutAction action);
    // Shows the nine records of editedShortCuts in their boxes, and marks
    // the boxes whose key another action has too.
    void ShowEditedShortCuts();
    // The actions of editedShortCuts that have one key (two or more each),
    // in action order.
    std::vector<std::vector<ShortCutAction>> ActionsSharingAKey() const;
    // When actions share a key, asks (naming them) whether to keep it so;
    // false, with the focus on a box of theirs, when the user will not.
    bool KeepSharedKeysAsked();

    void CompleteFileName(vcl::TEdit& box);
    // The data tab's names follow the rules the start reads them by: below
    // the program folder (no leading separator, no drive, no ".." part) and
    // only characters CP932 holds. The first box that breaks them is named
    // in a message and takes the focus; true then, and OK applies nothing.
    bool RefuseNameThatBreaksTheRules();
    // Opens the word list editor on a file of the main window's current
    // mode: 1 to 3 the word file of that slot, 4 the collection file.
    void OpenWordListEditor(std::uint8_t kind);
    // Enables the "編集" buttons of the files the current mode has.
    void EnableEditorButtons();

    // The mode index (0 three slots, 1 two) whose names the data tab shows
    // and edits; set by ComboBox1Change.
    unsigned dataTabMode = 1;

private:
    void DesignControls();
    void DesignGeneralTab();
    void DesignDataTab();
    void DesignVersionTab();
    // An action as a message names it: its box's label, quoted.
    std::string ShortCutActionName(ShortCutAction action) const;
    std::string ShortCutActionNames(const std::vector<ShortCutAction>& actions) const;
    // Names each row's buttons after the row's label, for screen readers.
    void NameDataRowButtons();
    void ConnectEvents();
    bool WordFilesOrFoldersChanged() const;
};

extern TForm3* Form3;

// Makes the settings window (hidden) into Form3 unless it stands made.
void CreateSettingsWindow();
