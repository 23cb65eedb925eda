// Renders the three tabs of the settings window and the word list editor to
// PNG files, on a fresh temporary program folder:
//   forms_screenshots <folder>
// writes settings-general.png, settings-data.png, settings-version.png and
// editor.png there;
//   forms_screenshots <folder> dark
// writes main-window-dark.png, main-window-edit-dark.png (the edit mode) and
// settings-general-dark.png, the windows under a dark desktop palette. In an
// English locale (LANG=en_US.UTF-8) the windows are English and each file
// name ends in -en (main-window-en.png too). Run it with
// QT_QPA_PLATFORM=offscreen. Built
// without the CP932 execution character set, since it includes Qt: no
// literals here.
#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>

#include "app/unit1.h"
#include "forms/unit3.h"
#include "forms/unit4.h"
#include "resources/resources.h"
#include "tests/support/qt_access.h"
#include "tests/support/temp_tree.h"

namespace {

QWidget* TopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) return widget;
    }
    return nullptr;
}

bool SaveWindow(const char* windowName, const std::string& file) {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
    QWidget* window = TopLevel(windowName);
    if (window == nullptr || !window->grab().save(QString::fromStdString(file))) {
        std::fprintf(stderr, "cannot save %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool dark = argc == 3 && std::string(argv[2]) == "dark";
    if (argc != 2 && !dark) {
        std::fprintf(stderr, "usage: %s <folder> [dark]\n", argv[0]);
        return 2;
    }
    vcl::TApplication application(argc, argv);
    application.Initialize();
    vcl::InstallEnglishTexts(EnglishTexts().data, EnglishTexts().size);
    const bool english = vcl::WindowLanguage() == vcl::TLanguage::English;
    const std::string folder = std::string(argv[1]) + "/";
    // "settings-data.png" or "settings-data-en.png".
    auto file = [&](const std::string& name) {
        return folder + name + (english ? "-en" : "") + ".png";
    };
    bool saved = true;
    if (dark) {
        qt_access::UseDarkPalette();
        TempTree tree;
        auto main = std::make_unique<TForm1>();
        Form1 = main.get();
        Form1->InitializeMainWindow();
        Form1->Timer1.SetEnabled(false);
        auto settings = std::make_unique<TForm3>();
        Form3 = settings.get();
        Form3->FormCreate();
        Form1->Show();
        for (int tick = 0; tick < 7; ++tick) Form1->Timer1Timer();
        Form1->Button1Click();  // stopped on a phrase
        saved = SaveWindow("Form1", file("main-window-dark"));
        Form1->ToggleEditMode();
        saved = SaveWindow("Form1", file("main-window-edit-dark")) && saved;
        Form1->ToggleEditMode();
        Form1->Button2Click();
        saved = SaveWindow("Form3", file("settings-general-dark")) && saved;
        settings.reset();
        main.reset();
        return saved ? 0 : 1;
    }
    {
        TempTree tree;
        auto main = std::make_unique<TForm1>();
        Form1 = main.get();
        Form1->InitializeMainWindow();
        Form1->Timer1.SetEnabled(false);
        auto settings = std::make_unique<TForm3>();
        Form3 = settings.get();
        Form3->FormCreate();
        if (english) {
            Form1->Show();
            for (int tick = 0; tick < 7; ++tick) Form1->Timer1Timer();
            Form1->Button1Click();  // stopped on a phrase
            saved = SaveWindow("Form1", file("main-window")) && saved;
        }
        Form1->Button2Click();

        const char* tabs[] = {"settings-general", "settings-data", "settings-version"};
        for (int page = 0; page < 3; ++page) {
            Form3->PageControl1.SetActivePageIndex(page);
            saved = SaveWindow("Form3", file(tabs[page])) && saved;
        }

        Form3->PageControl1.SetActivePageIndex(1);
        Form3->OpenWordListEditor(1);
        Form4->ListBox1.SetItemIndex(2);
        Form4->ListBox1Click();
        Form4->SetModified(true);
        saved = SaveWindow("Form4", file("editor")) && saved;

        settings.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
    }
    return saved ? 0 : 1;
}
