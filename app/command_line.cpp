#include "app/command_line.h"

#include <string_view>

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
    u8"  --version  show the version and exit\n";

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    if (argc < 2) {
        return std::nullopt;
    }
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        out << Utf8(kUsage);
        return out.flush() ? 0 : 1;
    }
    if (argc == 2 && first == "--version") {
        out << Utf8(u8"kessamin (けさみん！) ") << KESSAMIN_VERSION << '\n';
        return out.flush() ? 0 : 1;
    }
    const std::string_view unknown = first == "--help" || first == "--version" ? argv[2] : first;
    err << "kessamin: unknown argument: " << unknown << "\n"
        << "Try 'kessamin --help'.\n";
    return 2;
}
