// The Qt application behind TApplication: starting it (or saying in one line
// that there is no display), Qt's own texts in Japanese, and the end of the
// session. Private to platform/vcl.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

namespace vcl {

// Creates the Qt application. When no window system can be reached, says so
// in one line on standard error, with the way to run without a display, and
// ends the process with status 1. Qt's messages of a successful start are
// passed on unchanged.
std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv);

// Whether the window system of Qt's platform plugin `platformName` tells
// where windows stand: Wayland's does not (a window's position is its
// compositor's alone).
bool ReportsWindowPositions(const QString& platformName);

// Runs `endSession` once, on the user-interface thread, when SIGTERM, SIGHUP
// or SIGINT arrives or the session manager ends the session. A second
// request before the program has ended ends the process at once.
void WatchSessionEnd(QApplication& application, std::function<void()> endSession);
// Forgets a request already served, so that one process (a test) can run
// the program again.
void ForgetSessionEndRequest();

}  // namespace vcl
