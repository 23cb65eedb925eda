#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The texts are UTF-8 (u8 literals), whatever the execution character set
// of the program's own code: they go to a terminal, not into the windows.
std::string_view Utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

constexpr std::u8string_view kUsage =
    u8"Usage: kessamin [--help | --version]\n"
    u8"\n"
    u8"けさみん！ makes nonsense phrases out of word lists, like a slot machine.\n"
    u8"Started without arguments it opens its window; the keys, the files it\n"
    u8"keeps and the settings are described in kessamin(6).\n"
    u8"\n"
    u8"  --help     show this help and exit\n"
    u8"  --version  show the version and exit\n"
    u8"\n"
    u8"The options every Qt program takes (-style, -platform, -reverse,\n"
    u8"-qwindowtitle, ...) are passed to Qt.\n";

// The options Qt's application object takes itself (QGuiApplication and
// QApplication), without their leading dash: those that take a value (as
// the next argument or after '='), and those that stand alone.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
    "stylesheet", "qmljsdebugger", "name", "title", "visual", "im"};
constexpr std::array<std::string_view, 6> kQtFlags{
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How many arguments from `index` on are one of Qt's options (Qt takes
// "-style" and "--style" alike): 1 or 2, or 0 when the argument is not one.
int QtOptionLength(int argc, const char* const* argv, int index) {
    std::string_view argument = argv[index];
    if (argument.size() < 2 || argument[0] != '-') return 0;
    argument.remove_prefix(argument.substr(0, 2) == "--" ? 2 : 1);
    const auto equals = argument.find('=');
    if (equals != std::string_view::npos)
        return Holds(kQtOptionsWithValue, argument.substr(0, equals)) ? 1 : 0;
    if (Holds(kQtFlags, argument)) return 1;
    if (Holds(kQtOptionsWithValue, argument)) return index + 1 < argc ? 2 : 0;
    return 0;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    // Qt's own options are left for Qt; the rest are the program's.
    std::vector<std::string_view> own;
    for (int index = 1; index < argc;) {
        const int qtOption = QtOptionLength(argc, argv, index);
        if (qtOption > 0) {
            index += qtOption;
        } else {
            own.emplace_back(argv[index]);
            ++index;
        }
    }
    if (own.empty()) {
        return std::nullopt;
    }
    const std::string_view first = own.front();
    if (own.size() == 1 && first == "--help") {
        out << Utf8(kUsage);
        return out.flush() ? 0 : 1;
    }
    if (own.size() == 1 && first == "--version") {
        out << Utf8(u8"kessamin (けさみん！) ") << KESSAMIN_VERSION << '\n';
        return out.flush() ? 0 : 1;
    }
    const std::string_view unknown = first == "--help" || first == "--version" ? own[1] : first;
    err << "kessamin: unknown argument: " << unknown << "\n"
        << "Try 'kessamin --help'.\n";
    return 2;
}
