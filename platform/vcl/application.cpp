#include "application.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <vector>

#include "accessibility.h"
#include "dialogs.h"
#include "form_peer.h"
#include "peer.h"
#include "qt_application.h"
#include "translation_qt.h"

namespace vcl {

TApplication* Application = nullptr;

struct TApplication::Impl {
    std::unique_ptr<QApplication> qt;
    String title;
    bool terminated = false;
    TForm* mainForm = nullptr;
    std::vector<std::unique_ptr<TForm>> forms;  // in order of creation
    std::vector<std::function<void()>> afterFirstPaint;
    std::unique_ptr<QObject> firstPaintWatch;
    bool looping = false;          // inside Run's message loop
    bool mainFormPainted = false;  // since Run showed it
    bool workPosted = false;       // a call of the waiting work is queued
    // Tells a run's queued call from a later run's.
    unsigned runCount = 0;
};

namespace {

// Waits for the first paint of one window, then runs `painted` (inside that
// paint, which is on its way to the window system).
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> painted) : painted_(std::move(painted)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted_) {
            watched->removeEventFilter(this);
            const std::function<void()> painted = std::move(painted_);
            painted_ = nullptr;
            painted();
        }
        return false;
    }

private:
    std::function<void()> painted_;
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    impl_->qt = StartQtApplication(argc, argv);
    // The program ends when its main form closes, not when its last window
    // hides (the splash window is the only one for a while).
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibility();
    ChooseWindowLanguage(*impl_->qt);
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
    const auto it = std::find_if(forms.begin(), forms.end(),
                                 [form](const auto& owned) { return owned.get() == form; });
    if (it == forms.end()) return;
    (void)it->release();  // it is being destroyed by whoever called delete
    forms.erase(it);
}

void TApplication::WhenMainFormPainted(std::function<void()> work) {
    if (!work) return;
    impl_->afterFirstPaint.push_back(std::move(work));
    if (impl_->looping && impl_->mainFormPainted) PostWaitingWork();
}

void TApplication::Run() {
    if (!impl_->terminated && impl_->mainForm && !impl_->mainForm->Showing())
        impl_->mainForm->Show();
    if (!impl_->terminated) {
        impl_->looping = true;
        WatchMainFormFirstPaint();
        QApplication::exec();
    }
    ForgetWaitingWork();
}

void TApplication::ForgetWaitingWork() {
    impl_->firstPaintWatch.reset();
    impl_->afterFirstPaint.clear();
    impl_->looping = false;
    impl_->mainFormPainted = false;
    impl_->workPosted = false;
    ++impl_->runCount;
}

void TApplication::WatchMainFormFirstPaint() {
    if (impl_->mainForm == nullptr) return;
    FormPeer& peer = FormPeerOf(*impl_->mainForm);
    auto painted = [this] {
        impl_->mainFormPainted = true;
        PostWaitingWork();
    };
    if (peer.paintedSinceShown || peer.widget == nullptr) {
        painted();
    } else {
        impl_->firstPaintWatch = std::make_unique<FirstPaintWatch>(peer.widget, painted);
    }
}

// Hands the waiting work to the message loop: posted now, it runs once the
// paint under way, if any, has been handed on.
void TApplication::PostWaitingWork() {
    if (impl_->workPosted || impl_->afterFirstPaint.empty()) return;
    impl_->workPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, run = impl_->runCount] {
            if (run != impl_->runCount) return;
            impl_->workPosted = false;
            std::vector<std::function<void()>> work = std::move(impl_->afterFirstPaint);
            impl_->afterFirstPaint.clear();
            for (const auto& step : work) {
                if (impl_->terminated) return;
                try {
                    step();
                } catch (...) {
                    ShowEscapedException();
                }
            }
        },
        Qt::QueuedConnection);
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
    ForgetWaitingWork();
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
