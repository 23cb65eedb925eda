// The program: the application object, the main window, and the message loop
// until the main window closes.
#include <exception>
#include <iostream>

#include "app/command_line.h"

#include "app/unit1.h"
#include "forms/unit3.h"
#include "platform/vcl/vcl.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window or display is needed.
    if (const auto status = HandleCommandLine(argc, argv, std::cout, std::cerr)) {
        return *status;
    }
    // Before the application: a Qt that cannot start says so in the
    // language of the windows.
    vcl::InstallEnglishTexts(EnglishTexts().data, EnglishTexts().size);
    vcl::TApplication application(argc, argv);
    try {
        application.Initialize();
        application.SetTitle(TR("けさみん！"));
        application.CreateForm(Form1);
        // The settings window stays hidden until it is opened, so it is made
        // right after the main window first stands on screen (or at its
        // first opening, should that come sooner).
        application.WhenMainFormPainted([&application] {
            try {
                CreateSettingsWindow();
            } catch (const std::exception& error) {
                // As a failure while the windows are made at start.
                application.ShowException(error.what());
                application.Terminate();
            }
        });
        application.Run();
    } catch (const std::exception& error) {
        application.ShowException(error.what());
        application.Terminate();
    }
    return 0;
}
