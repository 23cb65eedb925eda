// Starting Qt: a missing display is one line on standard error and exit
// status 1, not Qt's abort with a core dump. A Wayland session without Qt's
// Wayland plugin is served through its X server (XWayland) when it has one.
#include <unistd.h>

#include <QDir>
#include <QLibraryInfo>

#include <cstdlib>
#include <string>
#include <vector>

#include "qt_application.h"
#include "translation.h"
#include "translation_qt.h"

namespace vcl {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Qt's messages while it connects to the window system, held back until it
// is known whether it could.
std::vector<HeldMessage>* g_heldMessages = nullptr;
std::string g_command;
// A Wayland session (WAYLAND_DISPLAY set) without Qt's Wayland plugin and
// without an X server beside it.
bool g_waylandWithoutPlugin = false;

bool WaylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

void WriteToStandardError(const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Qt ends with a fatal message when no platform plugin could start (no
// display, or one that cannot be reached); the messages that led there are
// replaced by one line that says what to do.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (g_waylandWithoutPlugin) {
            // The window system is there: what is missing is said in the
            // language of the windows.
            const QString message =
                Translated(
                    QString::fromUtf8(TR(
                        "%1: ウィンドウを開けません。Wayland のセッションですが、Qt の Wayland "
                        "プラグインがありません。パッケージ qt6-wayland をインストールしてください"
                        "（apt install qt6-wayland）。")))
                    .arg(QString::fromStdString(BaseName(g_command)));
            WriteToStandardError(message.toStdString() + "\n");
            ::_exit(1);
        }
        WriteToStandardError(BaseName(g_command) +
                             ": cannot open a window: no display could be reached; "
                             "to run without a display, start it as: xvfb-run -a " +
                             g_command + "\n");
        ::_exit(1);
    }
    if (g_heldMessages != nullptr)
        g_heldMessages->push_back({type, context.category ? context.category : "", text});
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether the user named Qt's platform: QT_QPA_PLATFORM, or -platform
// (--platform) among the arguments.
bool PlatformChosen(int argc, char** argv) {
    if (IsSet("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] != nullptr ? argv[i] : "";
        if (argument == "-platform" || argument == "--platform") return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<QApplication> StartQtApplication(int& argc, char** argv) {
    g_command = argc > 0 && argv[0] != nullptr ? argv[0] : "kessamin";
    ChooseLanguageOfTheEnvironment();
    const bool waylandWithoutPlugin = IsSet("WAYLAND_DISPLAY") && !WaylandPluginInstalled();
    // Without the plugin, Qt would end on a Wayland session even where
    // XWayland stands beside it: the program runs there, as X11 programs do.
    const bool throughXWayland =
        waylandWithoutPlugin && IsSet("DISPLAY") && !PlatformChosen(argc, argv);
    g_waylandWithoutPlugin = waylandWithoutPlugin && !IsSet("DISPLAY");
    if (throughXWayland) qputenv("QT_QPA_PLATFORM", "xcb");
    std::vector<HeldMessage> held;
    g_heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldWhileStarting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    if (throughXWayland) qunsetenv("QT_QPA_PLATFORM");
    // The window system finds the program's desktop entry, with its name
    // and icon, through this name (a Wayland window's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral(KESSAMIN_APP_ID));
    g_heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous(message.type, context, message.text);
    }
    return application;
}

}  // namespace vcl
