// kessamin --phrase: phrases of the lists the window would read, printed
// with no window; every file stays as it was, byte for byte.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tests/support/command_line_run.h"
#include "platform/win32/layer.h"
#include "platform/win32/seams.h"
#include "resources/resources.h"
#include "tests/support/temp_tree.h"
#include "words/text_encoding.h"

namespace {

using win32seams::Call;

// Splits at each '\n' and leaves the line ends out. For "a\nb\n" start moves 0, 2, 4 and ends at
// the size, 4. In "a\nb" it stops at 2 of 3: the unfinished "b" is not returned and the check
// below fails. Empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every phrase ends with its line end";
    return lines;
}

// Every file and folder below `root` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        // Folders get an entry too, so a run that only made an empty folder would still change the
        // snapshot. The map sorts by path, so the order in which the directory is walked does not
        // matter.
        entries[path] = entry.is_regular_file() ? TempTree::ReadBytes(path) : "<folder>";
    }
    return entries;
}

// Writes the file, making the folders on the way.
void Put(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TempTree::WriteBytes(path, bytes);
}

// The lines a phrase may be: one word of each slot's words, joined by
// `separator`.
std::set<std::string> Joined(const std::vector<std::vector<std::string>>& slots,
                             const std::string& separator) {
    // The start is one empty line, not an empty set: with no line to extend, the loops below would
    // never add a word.
    std::set<std::string> lines{""};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        std::set<std::string> longer;
        // Each round extends every line so far by every word of the slot: {a, b}, {c}, {d, e}
        // gives 2, then 2, then 4 lines. A slot without words empties the result. Equal words in
        // two slots are not left out, so a caller whose slots share words would allow phrases such
        // as "a a".
        for (const std::string& line : lines)
            for (const std::string& word : slots[slot])
                longer.insert(slot == 0 ? word : line + separator + word);
        lines = std::move(longer);
    }
    return lines;
}

// The built-in words come in CP932 while phrases are printed in UTF-8 unless --raw is given, so
// they are converted before they can be compared. The result is dereferenced directly, which fits
// only words that do convert.
std::vector<std::string> BuiltInUtf8(int listBox) {
    std::vector<std::string> words;
    for (const std::string& word : BuiltInWords(listBox)) words.push_back(*Cp932ToUtf8(word));
    return words;
}

// Plain literals in these tests are CP932 bytes and u8 literals are UTF-8. The same wide space
// therefore needs both spellings, and a list written with a plain literal is a Shift-JIS list.
const std::string kSpace = Utf8(u8"　");     // U+3000 in UTF-8
const std::string kSpaceCp932 = "\x81\x40";  // and in CP932

// What is made to fail before the command runs. FirstOpenFails relies on the settings file being
// the first one opened; ReadsFail is meant to hit both word lists.
enum class Failure { None, ProgramFolderReadOnly, ReadsFail, FirstOpenFails };

// One run of the command and what it may print. Words are picked by chance, so a case gives the
// number of lines and the set each must come from; a set of one element fixes the output exactly.
// The members with defaults come last so that most cases can leave them out.
struct PhraseCase {
    const char* name;
    // Files by their place in the tree: "program/...", "store/...",
    // "settings/..." (the per-user store of lists and of the settings).
    std::vector<std::pair<std::string, std::string>> files;
    // Without the program's name in front, unlike the argument array handed to HandleCommandLine
    // in the last test.
    std::vector<const char*> arguments;
    std::size_t phrases;
    std::set<std::string> allowed;  // what each line may be
    Failure failure = Failure::None;
    std::string err = "";  // "<program>" stands for the program folder
};

std::vector<PhraseCase> Cases() {
    const std::string ukiUtf8 = Utf8(u8"雪");
    const std::string soraUtf8 = Utf8(u8"空");
    return {
        {"two slots: equal words are moved apart",
         {{"program/2buttons/data1.txt", "あ\r\n"}, {"program/2buttons/data2.txt", "あ\r\nい\r\n"}},
         {"--phrase", "20"},
         20,
         {Utf8(u8"あ　い")}},
        {"three slots from the settings",
         {{"program/config/setup.ini", "PlayButton=3\r\n"},
          {"program/3buttons/data1.txt", "A\r\n"},
          {"program/3buttons/data2.txt", "A\r\nB\r\n"},
          {"program/3buttons/data3.txt", "C\r\nD\r\n"}},
         {"--phrase=5"},
         5,
         {Utf8(u8"A　B　C"), Utf8(u8"A　B　D")}},
        {"three slots: every word of a list can come",
         {{"program/config/setup.ini", "PlayButton=3\r\n"},
          {"program/3buttons/data1.txt", "a\r\nb\r\n"},
          {"program/3buttons/data2.txt", "c\r\n"},
          {"program/3buttons/data3.txt", "d\r\ne\r\n"}},
         {"--phrase", "3"},
         3,
         Joined({{"a", "b"}, {"c"}, {"d", "e"}}, kSpace)},
        {"folders and files named in the settings",
         {{"program/config/setup.ini", "DataFolder2Words=mine\r\nDataFile2Words2=words.txt\r\n"},
          {"program/mine/data1.txt", "x\r\n"},
          {"program/mine/words.txt", "y\r\n"},
          {"program/2buttons/data2.txt", "not this\r\n"}},
         {"--phrase"},
         1,
         {Utf8(u8"x　y")}},
        {"a duplicated word is one more word: no question, no rewrite",
         {{"program/2buttons/data1.txt", "A\r\nA\r\n  \r\n"},
          {"program/2buttons/data2.txt", "A\r\nB \r\nA\r\n"}},
         {"--phrase", "10"},
         10,
         {Utf8(u8"A　B")}},
        {"lists in the store, the settings too",
         {{"settings/setup.ini", "PlayButton=3\r\n"},
          {"program/config/setup.ini", "PlayButton=2\r\n"},
          {"store/3buttons/data1.txt", "S\r\n"},
          {"program/3buttons/data1.txt", "P\r\n"},
          {"program/3buttons/data2.txt", "Q\r\n"},
          {"program/3buttons/data3.txt", "R\r\n"}},
         {"--phrase", "3"},
         3,
         {Utf8(u8"S　Q　R")},
         Failure::ProgramFolderReadOnly},
        {"a UTF-8 list beside a Shift-JIS one, in UTF-8",
         {{"program/2buttons/data1.txt", ukiUtf8 + "\n"}, {"program/2buttons/data2.txt", "空\r\n"}},
         {"--phrase", "2"},
         2,
         {ukiUtf8 + kSpace + soraUtf8}},
        {"--raw: each list's own bytes",
         {{"program/2buttons/data1.txt", ukiUtf8 + "\n"}, {"program/2buttons/data2.txt", "空\r\n"}},
         {"--phrase", "2", "--raw"},
         2,
         {ukiUtf8 + kSpaceCp932 + "空"}},
        {"--raw: Shift-JIS lists",
         {{"program/2buttons/data1.txt", "青\r\n"}, {"program/2buttons/data2.txt", "空\r\n"}},
         {"--raw", "--phrase"},
         1,
         {"青" + kSpaceCp932 + "空"}},
        {"--raw: UTF-8 lists",
         {{"program/2buttons/data1.txt", ukiUtf8 + "\n"},
          {"program/2buttons/data2.txt", "\xEF\xBB\xBF" + soraUtf8 + "\r\n"}},
         {"--phrase", "--raw"},
         1,
         {ukiUtf8 + kSpace + soraUtf8}},
        {"bytes that would steer a terminal are shown as U+FFFD, --raw keeps them",
         {{"program/2buttons/data1.txt", "\x81\x1Bx\r\n"}, {"program/2buttons/data2.txt", "y\r\n"}},
         {"--phrase"},
         1,
         {Utf8(u8"\uFFFD\uFFFDx　y")}},
        {"--raw keeps them",
         {{"program/2buttons/data1.txt", "\x81\x1Bx\r\n"}, {"program/2buttons/data2.txt", "y\r\n"}},
         {"--phrase", "--raw"},
         1,
         {"\x81\x1Bx" + kSpaceCp932 + "y"}},
        {"missing and empty lists give the built-in words",
         {{"program/2buttons/data2.txt", ""}},
         {"--phrase", "30"},
         30,
         Joined({BuiltInUtf8(1), BuiltInUtf8(2)}, kSpace)},
        {"unreadable lists give the built-in words, with a note each",
         {{"program/2buttons/data1.txt", "x\r\n"}, {"program/2buttons/data2.txt", "y\r\n"}},
         {"--phrase", "3"},
         3,
         Joined({BuiltInUtf8(1), BuiltInUtf8(2)}, kSpace),
         Failure::ReadsFail,
         "kessamin: cannot read the word list <program>/2buttons/data1.txt; its slot takes "
         "the built-in words\n"
         "kessamin: cannot read the word list <program>/2buttons/data2.txt; its slot takes "
         "the built-in words\n"},
        {"an unreadable settings file: a note, and the defaults",
         {{"program/config/setup.ini", "PlayButton=3\r\n"},
          {"program/3buttons/data1.txt", "no\r\n"},
          {"program/2buttons/data1.txt", "x\r\n"},
          {"program/2buttons/data2.txt", "y\r\n"}},
         {"--phrase"},
         1,
         {Utf8(u8"x　y")},
         Failure::FirstOpenFails,
         "kessamin: cannot read the settings file <program>/config/setup.ini; the default "
         "settings apply\n"},
    };
}

// Each search begins again at the start of the text, so `to` must not contain `from`, or the loop
// would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
        text.replace(at, from.size(), to);
    return text;
}

// Every case gets a tree of its own. The files are laid before a failure is armed, and the two
// snapshots enclose the run, so a list rewritten or a folder made by the command shows as a
// difference.
TEST(Phrase, TableOfCases) {
    for (const PhraseCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        // The store and the settings folder carry a name derived from the program folder, so these
        // paths can be built only once the tree exists.
        const std::map<std::string, std::string> bases = {
            {"program", tree.program},
            {"store", tree.home + "/.local/share/kessamin/folders/" +
                          win32layer::OwnStoreFolderName(tree.program)},
            {"settings", tree.home + "/.config/kessamin/folders/" +
                             win32layer::OwnStoreFolderName(tree.program)}};
        for (const auto& [place, bytes] : c.files) {
            // "program/2buttons/data1.txt" is cut at 7: "program" picks the base and
            // "/2buttons/data1.txt", slash included, is appended. An unknown first part makes at()
            // throw.
            const std::size_t slash = place.find('/');
            Put(bases.at(place.substr(0, slash)) + place.substr(slash), bytes);
        }
        if (c.failure == Failure::ProgramFolderReadOnly)
            win32seams::FailCall(Call::WriteAccess, EACCES, 0, 0);
        if (c.failure == Failure::ReadsFail) win32seams::FailCall(Call::Read, EIO, 0, 0);
        if (c.failure == Failure::FirstOpenFails) win32seams::FailCall(Call::Open, EIO);
        const auto before = Snapshot(tree.root);

        const Outcome outcome = Invoke(c.arguments);

        // Zero holds for the failure cases too: an unreadable list or settings file earns a note
        // on the error stream, and the phrases are still printed.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, ReplaceAll(c.err, "<program>", tree.program));
        const std::vector<std::string> lines = Lines(outcome.out);
        EXPECT_EQ(lines.size(), c.phrases);
        // Checks only that no line is outside the set; that every possible phrase turns up is left
        // to the next test.
        for (const std::string& line : lines) EXPECT_TRUE(c.allowed.contains(line)) << line;
        // No armed failure may be left over for the next case.
        win32seams::ClearFailures();
        EXPECT_EQ(Snapshot(tree.root), before) << "nothing is written";
    }
}

// Each slot's words all come, and the phrases differ from one command to
// the next (the chance of a false failure: below one in a billion).
TEST(Phrase, EveryWordComesAndRunsDiffer) {
    TempTree tree;
    Put(tree.program + "/2buttons/data1.txt", "a\r\nb\r\nc\r\n");
    Put(tree.program + "/2buttons/data2.txt", "a\r\nb\r\nc\r\n");
    std::set<std::string> seen;
    for (const std::string& line : Lines(Invoke({"--phrase", "1000"}).out)) seen.insert(line);
    // Three words in each slot make 9 pairs, less the 3 equal ones: 6. Comparing whole sets checks
    // both sides at once, that no equal pair is printed and that none of the six is missing.
    std::set<std::string> apart;
    for (const char* first : {"a", "b", "c"})
        for (const char* second : {"a", "b", "c"})
            if (std::string(first) != second) apart.insert(first + kSpace + second);
    EXPECT_EQ(seen, apart);
    // Only six phrases are possible, so two single phrases would often agree; forty in a row
    // practically never do.
    EXPECT_NE(Invoke({"--phrase", "40"}).out, Invoke({"--phrase", "40"}).out);
}

// Refusal means status 2, nothing on the output, and an exact message. A number out of range and
// text that is no number get the same message, which repeats what was given.
TEST(Phrase, BadInputIsRefusedWithStatusTwo) {
    const std::string tryHelp = "Try 'kessamin --help'.\n";
    const auto count = [&](const char* given) {
        return std::string("kessamin: --phrase takes a number of phrases from 1 to 1000, not '") +
               given + "'\n" + tryHelp;
    };
    // "-1" is refused as a count, but "--bogus" after --phrase as an unknown argument. "+1" shows
    // that a sign is not accepted, and 99999999999 is more than 32 bits hold, so it must not wrap
    // into the range.
    const std::pair<std::vector<const char*>, std::string> cases[] = {
        {{"--phrase", "0"}, count("0")},
        {{"--phrase", "x"}, count("x")},
        {{"--phrase", "1001"}, count("1001")},
        {{"--phrase", "-1"}, count("-1")},
        {{"--phrase", "+1"}, count("+1")},
        {{"--phrase", "99999999999"}, count("99999999999")},
        {{"--phrase="}, count("")},
        {{"--raw"}, "kessamin: --raw goes with --phrase\n" + tryHelp},
        {{"--phrase", "--bogus"}, "kessamin: unknown argument: --bogus\n" + tryHelp},
        {{"--phrase", "2", "3"}, "kessamin: unknown argument: 3\n" + tryHelp},
        {{"--phrase", "--phrase"}, "kessamin: unknown argument: --phrase\n" + tryHelp},
        {{"--phrase", "--help"}, "kessamin: unknown argument: --help\n" + tryHelp},
    };
    TempTree tree;
    for (const auto& [arguments, err] : cases) {
        const Outcome outcome = Invoke(arguments);
        EXPECT_EQ(outcome.status, 2) << err;
        EXPECT_EQ(outcome.out, "") << err;
        EXPECT_EQ(outcome.err, err);
    }
    // 1001 is refused above, so this pins the upper limit from its other side. The tree has no
    // lists, and the built-in words serve.
    EXPECT_EQ(Lines(Invoke({"--phrase", "1000"}).out).size(), 1000u) << "the bound itself is taken";
}

TEST(Phrase, AFailedWriteEndsWithStatusOne) {
    TempTree tree;
    std::ostringstream out, err;
    // With badbit set beforehand every insertion fails, as on an output that cannot be written.
    // The command has to look at the stream's state to return 1 here.
    out.setstate(std::ios::badbit);
    const char* arguments[] = {"kessamin", "--phrase"};
    EXPECT_EQ(HandleCommandLine(2, arguments, out, err), 1);
}

}  // namespace
