// A main window started on a fresh temporary tree (defaults, built-in word
// lists written to the program folder), with the settings window created
// after it as the program does. The spin timer is stopped so that the slots
// stand still while a test looks at them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/unit1.h"
#include "forms/unit3.h"
#include "forms/unit4.h"
#include "tests/support/qt_access.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_tree.h"

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vcl::Application->SetTitle("けさみん！");
        main_ = std::make_unique<TForm1>();
        Form1 = main_.get();
        Form1->InitializeMainWindow();
        Form1->SaveAwaitedWordListFiles();  // as once it stands on screen
        Form1->Timer1.SetEnabled(false);
        settings_ = std::make_unique<TForm3>();
        Form3 = settings_.get();
        Form3->FormCreate();
    }

    void TearDown() override {
        settings_.reset();
        DeleteClosedWindows();
        main_.reset();
    }

    // Frees the windows whose close asked for it.
    static void DeleteClosedWindows() { qt_access::DeleteClosedWindows(); }

    // A plain message with the application title and an OK button.
    void ExpectMessage(const std::string& text) {
        dialogs.Expect(vcl::DialogRequest{"けさみん！", text, false, 0}, vcl::IDOK);
    }
    // A Yes/No question, or with `cancel` a Yes/No/Cancel one.
    void ExpectQuestion(const std::string& caption, const std::string& text, int answer,
                        unsigned icon = 0, bool cancel = false) {
        vcl::DialogRequest question{caption, text, true, icon};
        question.cancel = cancel;
        dialogs.Expect(question, answer);
    }

    // The settings window as the Config button opens it.
    void OpenSettings() { Form1->Button2Click(); }
    // No settings window yet, as between the start and the main window's
    // first paint.
    void DropSettingsWindow() { settings_.reset(); }

    // The program folder's file below the two-slot word folder.
    std::string WordFile(const std::string& name) const {
        return tree.program + "/2buttons/" + name;
    }

    TempTree tree;
    ScriptedDialogs dialogs;

private:
    std::unique_ptr<TForm1> main_;
    std::unique_ptr<TForm3> settings_;
};
