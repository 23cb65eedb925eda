/*
 * Sets up and takes down the surroundings of a main window test and builds the window on demand.
 * The constructor moves the process into a folder of its own, and the destructor moves it back.
 * StartForm builds on MakeForm, so a test calls one of the two. The free function and CrLfLines
 * help to check the files a run leaves behind.
 */
#include "tests/support/main_window_fixture.h"

#include "settings/settings_place.h"

#include <algorithm>

#include <unistd.h>

#include <climits>
#include <stdexcept>

MainWindowTest::MainWindowTest() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) throw std::runtime_error("getcwd");
    savedDirectory_ = cwd;
    // Started from some other directory: nothing may land there.
    TempTree::MakeDir(startDirectory());
    if (chdir(startDirectory().c_str()) != 0) throw std::runtime_error("chdir");
    vcl::Application->SetTitle("けさみん！");
}

MainWindowTest::~MainWindowTest() {
    // The window goes first, while `dialogs`, the tree and the test's directory are all still in
    // place.
    form.reset();
    if (chdir(savedDirectory_.c_str()) != 0) ADD_FAILURE() << "chdir back";
}

std::string MainWindowTest::startDirectory() const { return tree.root + "/started-from"; }

TForm1& MainWindowTest::MakeForm() {
    form = std::make_unique<TForm1>();
    // `form` keeps ownership; Form1 gets the bare pointer.
    Form1 = form.get();
    return *form;
}

TForm1& MainWindowTest::StartForm() {
    MakeForm().InitializeMainWindow();
    // As once the main window stands on screen: the checked lists are written.
    form->SaveAwaitedWordListFiles();
    return *form;
}

std::string MainWindowTest::InProgram(const std::string& relative) const {
    return tree.program + "/" + relative;
}

std::vector<std::string> MainWindowTest::CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        // "a\r\nb" gives "a" and "b<no CR LF>", so a missing last line end shows up in a
        // comparison. Empty input gives no lines.
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string FallbackSettingsFile() {
    std::string path = FallbackSettingsFilePath();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
