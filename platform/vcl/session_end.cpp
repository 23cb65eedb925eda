// The end of the session: SIGTERM, SIGHUP and SIGINT (a logout, a closed
// terminal, Ctrl+C) and the session manager's end of the session close the
// program the way its own Exit does. The signal handler only writes a byte
// into a pipe; the user-interface thread reads it through a socket notifier
// and ends the session there. A second request while the first is being
// served ends the process at once.
#include <fcntl.h>
#include <unistd.h>

#include <QEvent>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <functional>
#include <utility>

#include "../win32/session_end.h"
#include "qt_application.h"

namespace vcl {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};

extern "C" void OnEndSignal(int signalNumber) {
    if (win32session::EndAsked()) {
        // The first request is being served and another comes: end now, as
        // the signal's own action does.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    win32session::AskEnd();
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    (void)!::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

// Serves a request once, on the user-interface thread.
class SessionEndWatcher : public QObject {
public:
    SessionEndWatcher(QApplication& application, std::function<void()> endSession)
        : QObject(&application), endSession_(std::move(endSession)),
          notifier_(g_pipe[0], QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { OnSignal(); });
        // The session manager's "die" reaches the application as a quit
        // event.
        application.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::Quit) return false;
        win32session::AskEnd();
        Serve();
        return true;
    }

    void Forget() {
        served_ = false;
        win32session::ForgetEnd();
    }

private:
    void OnSignal() {
        char bytes[16];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        Serve();
    }

    void Serve() {
        if (served_) return;
        served_ = true;
        if (endSession_) endSession_();
    }

    std::function<void()> endSession_;
    QSocketNotifier notifier_;
    bool served_ = false;
};

SessionEndWatcher* g_watcher = nullptr;

}  // namespace

void WatchSessionEnd(QApplication& application, std::function<void()> endSession) {
    if (g_watcher != nullptr) return;
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_watcher = new SessionEndWatcher(application, std::move(endSession));
    QObject::connect(g_watcher, &QObject::destroyed, [] { g_watcher = nullptr; });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes of the program's files go on.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kEndSignals) sigaction(signalNumber, &action, nullptr);
}

void ForgetSessionEndRequest() {
    if (g_watcher != nullptr) g_watcher->Forget();
}

}  // namespace vcl
