#include "application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <vector>

#include "accessibility.h"
#include "dialogs.h"
#include "peer.h"
#include "qt_application.h"

namespace vcl {

TApplication* Application = nullptr;

struct TApplication::Impl {
    std::unique_ptr<QApplication> qt;
    String title;
    bool terminated = false;
    TForm* mainForm = nullptr;
    std::vector<std::unique_ptr<TForm>> forms;  // in order of creation
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    impl_->qt = StartQtApplication(argc, argv);
    // The program ends when its main form closes, not when its last window
    // hides (the splash window is the only one for a while).
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibility();
    LoadJapaneseQtTexts(*impl_->qt);
    Application = this;
    // The end of the session closes the main form as the program's own Exit
    // does, so the settings are written.
    WatchSessionEnd(*impl_->qt, [this] {
        if (Terminated()) return;
        if (TForm* main = MainForm())
            main->Close();
        else
            Terminate();
    });
}

TApplication::~TApplication() {
    DestroyForms();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}
String TApplication::Title() const { return impl_->title; }
void TApplication::SetTitle(const String& title) { impl_->title = title; }
TForm* TApplication::MainForm() const { return impl_->mainForm; }

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (!form) return;
    if (!impl_->mainForm) impl_->mainForm = form.get();
    impl_->forms.push_back(std::move(form));
}

void TApplication::Forget(TForm* form) {
    if (impl_->mainForm == form) impl_->mainForm = nullptr;
    auto& forms = impl_->forms;
    const auto it = std::find_if(forms.begin(), forms.end(), [form](const auto& owned) { return owned.get() == form; });
    if (it == forms.end()) return;
    (void)it->release();  // it is being destroyed by whoever called delete
    forms.erase(it);
}

void TApplication::Run() {
    if (impl_->terminated) return;
    if (impl_->mainForm && !impl_->mainForm->Showing()) impl_->mainForm->Show();
    if (impl_->terminated) return;
    QApplication::exec();
}

void TApplication::Terminate() {
    // Qt's quit() is lost before exec() runs; the request is kept here so
    // that a later Run returns at once.
    impl_->terminated = true;
    QCoreApplication::exit(0);
}

bool TApplication::Terminated() const { return impl_->terminated; }

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ShowException(const String& message) {
        vcl::MessageBox(message, impl_->title, MB_OK | MB_ICONERROR);
}

void ShowEscapedException() {
    String message;
    try {
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown exception";
    }
    try {
        if (Application) Application->ShowException(message);
    } catch (...) {
        // The display itself failed: nothing more can be shown.
    }
}

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags) {
    return vcl::MessageBox(text, caption.empty() ? impl_->title : caption, flags);
}

void TApplication::DestroyForms() {
    while (!impl_->forms.empty()) {
        std::unique_ptr<TForm> last = std::move(impl_->forms.back());
        impl_->forms.pop_back();
        if (impl_->mainForm == last.get()) impl_->mainForm = nullptr;
        last.reset();
    }
}

void TApplication::ResetForNextRun() {
    DestroyForms();
    impl_->mainForm = nullptr;
    impl_->terminated = false;
    ForgetSessionEndRequest();
}

int ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

}  // namespace vcl
