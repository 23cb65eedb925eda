// The command line: --help and --version print and end the program; any
// other argument is refused with status 2; no argument opens the windows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "tests/support/command_line_run.h"

namespace {

TEST(CommandLine, NoArgumentsOpensTheWindows) {
    const Outcome outcome = Invoke({});
    // An empty status differs from 0: the program goes on to its windows instead of ending, so
    // neither stream may have received anything.
    EXPECT_FALSE(outcome.status.has_value());
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, HelpNamesTheOptionsAndEnds) {
    const Outcome outcome = Invoke({"--help"});
    EXPECT_EQ(outcome.status, 0);
    // Searching backwards from position 0 can match only at the very start, so the usage line has
    // to come first.
    EXPECT_EQ(outcome.out.rfind("Usage: kessamin [--help | --version | --phrase [N] [--raw]]\n", 0),
              0u)
        << outcome.out;
    EXPECT_NE(outcome.out.find(Utf8(u8"けさみん！")), std::string::npos) << "the title is UTF-8";
    EXPECT_NE(outcome.out.find("--version     show the version and exit"), std::string::npos);
    EXPECT_NE(outcome.out.find("\n  kessamin --phrase 3\n"), std::string::npos) << "an example";
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, VersionComesFromTheBuild) {
    const Outcome outcome = Invoke({"--version"});
    EXPECT_EQ(outcome.status, 0);
    // The whole output is compared, so nothing may precede or follow this one line.
    EXPECT_EQ(outcome.out, Utf8(u8"kessamin (けさみん！) ") + KESSAMIN_TEST_VERSION + "\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, AnythingElseIsRefusedWithStatusTwo) {
    // `named` is the argument the message must quote, which is not always the first one given.
    struct Case {
        std::vector<const char*> arguments;
        const char* named;
    };
    // Names match whole and by case. "-style" takes "Fusion" as its value, so "file.txt" is the
    // one refused, while "-stylex" is refused itself. "-reverse" takes no value, so "-reverse=1"
    // is unknown. A valid "--help" or "--version" does not excuse what follows it.
    const Case cases[] = {
        {{"-h"}, "-h"},
        {{"--Help"}, "--Help"},
        {{"file.txt"}, "file.txt"},
        {{""}, ""},
        {{"-platform"}, "-platform"},
        {{"-style", "Fusion", "file.txt"}, "file.txt"},
        {{"-stylex", "Fusion"}, "-stylex"},
        {{"-reverse=1"}, "-reverse=1"},
        {{"-reverse", "--bogus"}, "--bogus"},
        {{"--help", "extra"}, "extra"},
        {{"--version", "--help"}, "--help"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Invoke(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.named;
        // For "--help extra" this means that the help must not be printed before the remaining
        // arguments have been checked.
        EXPECT_EQ(outcome.out, "") << c.named;
        EXPECT_EQ(outcome.err, std::string("kessamin: unknown argument: ") + c.named +
                                   "\nTry 'kessamin --help'.\n");
    }
}

// Qt's own options, as every Qt program takes them: with a value after a
// space or an '=', with one dash or two, or standing alone; they leave the
// program's own options as they are.
TEST(CommandLine, QtsOwnOptionsAreLeftForQt) {
    // No row may be empty, as front() labels the failures.
    const std::vector<std::vector<const char*>> opening = {
        {"-style", "Fusion"},
        {"--style", "Fusion"},
        {"-style=Fusion"},
        {"-platform", "offscreen"},
        {"-reverse"},
        {"--qwindowtitle", "x", "-qwindowgeometry", "300x200+10+10"},
        {"-platformtheme", "gtk3", "-stylesheet", "a.qss", "-widgetcount"},
    };
    for (const auto& arguments : opening) {
        const Outcome outcome = Invoke(arguments);
        EXPECT_FALSE(outcome.status.has_value()) << arguments.front();
        EXPECT_EQ(outcome.err, "") << arguments.front();
    }
    // The value "Fusion" has to be skipped together with its option, or it would be refused before
    // "--version" is reached.
    const Outcome version = Invoke({"-style", "Fusion", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, Utf8(u8"kessamin (けさみん！) ") + KESSAMIN_TEST_VERSION + "\n");
}

TEST(CommandLine, AFailedWriteEndsWithStatusOne) {
    std::ostringstream out, err;
    // Set beforehand, badbit makes each write to `out` fail, so the status must depend on the
    // stream's state.
    out.setstate(std::ios::badbit);
    // As in argv, the program's name comes first and is counted in the 2.
    const char* arguments[] = {"kessamin", "--version"};
    EXPECT_EQ(HandleCommandLine(2, arguments, out, err), 1);
}

}  // namespace
