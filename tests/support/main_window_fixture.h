// A main window on the offscreen platform over a fresh temporary tree that
// stands for the program folder (also the current directory), home, Desktop
// and temporary folder. A message box that a test does not expect fails it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_tree.h"

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // The window as constructed, before any start-up step; it is Form1.
    TForm1& MakeForm();
    // The window after the start-up steps behind the splash window (without
    // the splash window and the two-second pause), with the checked word
    // lists written as once the window stands on screen.
    TForm1& StartForm();

    // The current directory while the test runs: a folder of its own, not
    // the program folder.
    std::string startDirectory() const;
    // A path below the program folder, in Linux form.
    std::string InProgram(const std::string& relative) const;
    // The lines of a file written with CR LF endings (the line ends removed).
    static std::vector<std::string> CrLfLines(const std::string& bytes);

    TempTree tree;
    std::unique_ptr<TForm1> form;
    ScriptedDialogs dialogs;

private:
    std::string savedDirectory_;
};

// This program folder's settings file at the fallback place below the
// temporary folder, in Linux form (its folders are made on the way).
std::string FallbackSettingsFile();
