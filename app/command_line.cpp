/*
 * Decides, before any window exists, whether the program answers on the terminal or goes on to
 * start. HandleCommandLine walks the arguments once: what QtOptionLength recognises is stepped
 * over, and the rest is collected as the program's own. With none of its own it returns nothing
 * and main goes on; otherwise it returns an exit status, and a request for phrases is parsed and
 * checked here before PrintPhrases runs. argv is only read, so the application object made later
 * still gets every Qt option.
 */
#include "app/command_line.h"

#include "app/phrase_command.h"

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
    u8"Usage: kessamin [--help | --version | --phrase [N] [--raw]]\n"
    u8"\n"
    u8"けさみん！ makes nonsense phrases out of word lists, like a slot machine.\n"
    u8"Started without arguments it opens its window; the keys, the files it\n"
    u8"keeps and the settings are described in kessamin(6).\n"
    u8"\n"
    u8"  --help        show this help and exit\n"
    u8"  --version     show the version and exit\n"
    u8"  --phrase [N]  print N phrases (1 to 1000, 1 when N is left out), one a\n"
    u8"                line, and exit: each is what a stop of the slots could\n"
    u8"                show, from the word lists and settings the window uses.\n"
    u8"                No window, no display; nothing is written.\n"
    u8"  --raw         with --phrase: the words as their lists store them\n"
    u8"                (Shift-JIS or UTF-8), not converted to UTF-8\n"
    u8"\n"
    u8"Examples:\n"
    u8"  kessamin --phrase 3\n"
    u8"  kessamin --phrase 2>/dev/null     # in ~/.profile: a phrase at every login\n"
    u8"\n"
    u8"The options every Qt program takes (-style, -platform, -reverse,\n"
    u8"-qwindowtitle, ...) are passed to Qt.\n";

// The options Qt's application object takes itself (QGuiApplication and
// QApplication), without their leading dash: those that take a value (as
// the next argument or after '='), and those that stand alone.
constexpr std::array<std::string_view, 17> kQtOptionsWithValue{"platform",
                                                               "platformpluginpath",
                                                               "platformtheme",
                                                               "plugin",
                                                               "qwindowgeometry",
                                                               "qwindowicon",
                                                               "qwindowtitle",
                                                               "session",
                                                               "display",
                                                               "geometry",
                                                               "style",
                                                               "stylesheet",
                                                               "qmljsdebugger",
                                                               "name",
                                                               "title",
                                                               "visual",
                                                               "im"};
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "nograb",
                                                   "dograb",  "sync",        "testability"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// How many arguments from `index` on are one of Qt's options (Qt takes
// "-style" and "--style" alike): 1 or 2, or 0 when the argument is not one.
int QtOptionLength(int argc, const char* const* argv, int index) {
    std::string_view argument = argv[index];
    // An empty argument or a lone "-" is no option; testing the size first also keeps argument[0]
    // from being read in an empty view.
    if (argument.size() < 2 || argument[0] != '-') return 0;
    argument.remove_prefix(argument.substr(0, 2) == "--" ? 2 : 1);
    const auto equals = argument.find('=');
    // A value after '=' sits in the same argument, so "-style=Fusion" counts as 1. A flag takes no
    // value: "-reverse=1" gives 0.
    if (equals != std::string_view::npos)
        return Holds(kQtOptionsWithValue, argument.substr(0, equals)) ? 1 : 0;
    if (Holds(kQtFlags, argument)) return 1;
    // The next argument is taken as the value whatever it looks like, so "-style --help" counts as
    // 2 and shows no help. As the last argument "-style" has no value left, gives 0, and ends up
    // reported as unknown.
    if (Holds(kQtOptionsWithValue, argument)) return index + 1 < argc ? 2 : 0;
    return 0;
}

// "--phrase [N] [--raw]", in any order, with N also as --phrase=N.
struct PhraseArguments {
    bool phrase = false;
    bool raw = false;
    // A view into argv; without a value when no number was given, which is not the same as an
    // empty one.
    std::optional<std::string_view> count;  // as given
    std::optional<std::string_view> unknown;
};

// Takes each option once: a second "--raw" or "--phrase" fails its test, falls to the last branch
// and becomes the unknown argument, which ends the loop.
PhraseArguments ParsePhraseArguments(const std::vector<std::string_view>& own) {
    PhraseArguments parsed;
    for (std::size_t index = 0; index < own.size() && !parsed.unknown; ++index) {
        const std::string_view argument = own[index];
        if (argument == "--raw" && !parsed.raw) {
            parsed.raw = true;
        } else if (argument == "--phrase" && !parsed.phrase) {
            // Only a leading "--" marks an option here, so in "--phrase -5" the "-5" becomes the
            // count, and PhraseCount refuses it later.
            parsed.phrase = true;
            // The next argument is the count unless it is an option.
            if (index + 1 < own.size() && !own[index + 1].starts_with("--"))
                parsed.count = own[++index];
        } else if (argument.starts_with("--phrase=") && !parsed.phrase) {
            parsed.phrase = true;
            // "--phrase=" leaves an empty count, which is refused, while a bare "--phrase" means
            // one phrase.
            parsed.count = argument.substr(std::string_view("--phrase=").size());
        } else {
            parsed.unknown = argument;
        }
    }
    return parsed;
}

// The count of phrases: decimal digits alone, 1 to kMostPhrases.
std::optional<unsigned> PhraseCount(std::string_view text) {
    // Four digits at most keep the sum below 10000, so it cannot overflow; "0005" still passes as
    // 5.
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned count = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        count = count * 10 + static_cast<unsigned>(digit - '0');
    }
    if (count < 1 || count > kMostPhrases) return std::nullopt;
    return count;
}

constexpr std::string_view kTryHelp = "Try 'kessamin --help'.\n";

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    // Qt's own options are left for Qt; the rest are the program's.
    std::vector<std::string_view> own;
    // The step is 1 or 2, so the loop header has none: for "-style Fusion --raw" index goes 1, 3,
    // 4 and own holds "--raw" alone.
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
        // Flushing here brings out a failed write, such as to a full disk, while the exit status
        // can still tell of it.
        return out.flush() ? 0 : 1;
    }
    if (own.size() == 1 && first == "--version") {
        out << Utf8(u8"kessamin (けさみん！) ") << KESSAMIN_VERSION << '\n';
        return out.flush() ? 0 : 1;
    }
    if (first != "--help" && first != "--version") {
        const PhraseArguments phrase = ParsePhraseArguments(own);
        if (phrase.unknown) {
            err << "kessamin: unknown argument: " << *phrase.unknown << "\n" << kTryHelp;
            return 2;
        }
        // own is not empty and nothing in it was unknown, so "--raw" alone is what remains.
        if (!phrase.phrase) {
            err << "kessamin: --raw goes with --phrase\n" << kTryHelp;
            return 2;
        }
        // The default "1" always passes, so when PhraseCount refuses, phrase.count holds a value
        // and the message below can name it.
        const std::optional<unsigned> count = PhraseCount(phrase.count.value_or("1"));
        if (!count) {
            err << "kessamin: --phrase takes a number of phrases from 1 to " << kMostPhrases
                << ", not '" << *phrase.count << "'\n"
                << kTryHelp;
            return 2;
        }
        return PrintPhrases(*count, phrase.raw, out, err);
    }
    // Reached only when "--help" or "--version" comes first with more behind it, so own[1] exists.
    err << "kessamin: unknown argument: " << own[1] << "\n" << kTryHelp;
    return 2;
}
