// Replacing a whole file through a temporary copy: what is at the name
// decides whether it is replaced, leftovers of killed rewrites go, and a
// rewrite killed at any step leaves the old or the new file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <pwd.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "graywick/replace_file.h"
#include "platform/win32/layer.h"
#include "platform/win32/seams.h"
#include "tests/support/temp_tree.h"

namespace {

using graywick::ReplaceFileContent;

const std::string kOld = "old\r\nwords\r\n";
const std::string kNew = "new\r\n";

uid_t NobodyUid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : static_cast<uid_t>(65534);
}

bool Replaces(const std::string& path) {
    try {
        ReplaceFileContent(path.c_str(), kNew.data(), static_cast<std::uint32_t>(kNew.size()));
        return true;
    } catch (ErrorCodeNum code) {
        EXPECT_EQ(code, ErrWrite);
        return false;
    }
}

mode_t TypeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

class ReplaceFileTest : public ::testing::Test {
public:
    TempTree tree;
    std::string folder = tree.program + "/2buttons";
    std::string file = folder + "/data1.txt";
    std::string name = TempTree::Bs(file);
    // Elsewhere in the program folder: a link may lead there and be written.
    std::string elsewhere = tree.program + "/real.txt";
    std::string outside = tree.home + "/real.txt";

protected:
    void SetUp() override {
        TempTree::MakeDir(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
};

// What is found at the name of a list, and what a rewrite does with it.
struct AtTheName {
    const char* name;
    void (*plant)(ReplaceFileTest& t);
    bool replaced;     // the content behind the name becomes the new one
    mode_t typeAfter;  // what is at the name afterwards
};

void PrintTo(const AtTheName& c, std::ostream* out) { *out << c.name; }

const AtTheName kAtTheName[] = {
    {"PlainFile", [](ReplaceFileTest& t) { TempTree::WriteBytes(t.file, kOld); }, true, S_IFREG},
    {"NoFile", [](ReplaceFileTest&) {}, true, S_IFREG},
    {"OwnLink",
     [](ReplaceFileTest& t) {
         TempTree::WriteBytes(t.elsewhere, kOld);
         ASSERT_EQ(::symlink(t.elsewhere.c_str(), t.file.c_str()), 0);
     },
     true, S_IFLNK},
    {"OwnLinkOutOfTheProgramsPlaces",
     [](ReplaceFileTest& t) {
         TempTree::WriteBytes(t.outside, kOld);
         ASSERT_EQ(::symlink(t.outside.c_str(), t.file.c_str()), 0);
     },
     false, S_IFLNK},
    {"HardLink",
     [](ReplaceFileTest& t) {
         TempTree::WriteBytes(t.outside, kOld);
         ASSERT_EQ(::link(t.outside.c_str(), t.file.c_str()), 0);
     },
     false, S_IFREG},
    {"LinkOfAnotherUser",
     [](ReplaceFileTest& t) {
         TempTree::WriteBytes(t.elsewhere, kOld);
         ASSERT_EQ(::symlink(t.elsewhere.c_str(), t.file.c_str()), 0);
         ASSERT_EQ(::lchown(t.file.c_str(), NobodyUid(), static_cast<gid_t>(-1)), 0);
     },
     false, S_IFLNK},
    {"OwnLinkInAFolderEveryoneCanWrite",
     [](ReplaceFileTest& t) {
         TempTree::WriteBytes(t.elsewhere, kOld);
         ASSERT_EQ(::symlink(t.elsewhere.c_str(), t.file.c_str()), 0);
         ASSERT_EQ(::chmod(t.folder.c_str(), 01777), 0);
     },
     false, S_IFLNK},
    {"LinkThatLeadsNowhere",
     [](ReplaceFileTest& t) { ASSERT_EQ(::symlink(t.elsewhere.c_str(), t.file.c_str()), 0); },
     false, S_IFLNK},
    {"Fifo", [](ReplaceFileTest& t) { ASSERT_EQ(::mkfifo(t.file.c_str(), 0644), 0); }, false,
     S_IFIFO},
    {"Folder", [](ReplaceFileTest& t) { TempTree::MakeDir(t.file); }, false, S_IFDIR},
    {"ReadOnlyFile",
     [](ReplaceFileTest& t) {
         TempTree::WriteBytes(t.file, kOld);
         ASSERT_EQ(::chmod(t.file.c_str(), 0444), 0);
     },
     false, S_IFREG},
};

class AtTheNameTest : public ReplaceFileTest, public ::testing::WithParamInterface<AtTheName> {};

TEST_P(AtTheNameTest, DecidesWhetherTheFileIsReplaced) {
    const AtTheName& c = GetParam();
    c.plant(*this);
    if (HasFatalFailure()) return;
    struct stat before {};
    const bool existed = ::stat(file.c_str(), &before) == 0;

    ::alarm(10);  // a rewrite that waits on a FIFO ends the test run here
    EXPECT_EQ(Replaces(name), c.replaced);
    ::alarm(0);

    EXPECT_EQ(TypeOf(file), c.typeAfter);
    struct stat after {};
    if (c.typeAfter != S_IFDIR && c.typeAfter != S_IFIFO && ::stat(file.c_str(), &after) == 0) {
        EXPECT_EQ(TempTree::ReadBytes(file), c.replaced ? kNew : kOld);
        if (existed) {
            EXPECT_EQ(after.st_mode, before.st_mode) << "the permission bits stay";
        }
    }
    for (const std::string& target : {elsewhere, outside}) {
        if (!c.replaced && TempTree::Exists(target)) {
            EXPECT_EQ(TempTree::ReadBytes(target), kOld);
        }
    }
    // No temporary copy stays, neither beside the link nor beside its target.
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});
    for (const std::string& place : {tree.home, tree.program}) {
        for (const std::string& entry : TempTree::List(place))
            EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AtTheNameTest, ::testing::ValuesIn(kAtTheName),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(ReplaceFileTest, LeftoversOfKilledRewritesGoAtTheNextRewriteOfTheirFile) {
    TempTree::WriteBytes(file, kOld);
    const std::vector<std::string> ours = {"data1.txt.~0.tmp", "data1.txt.~99.tmp",
                                           "data1.txt.~0123456789abcdef.tmp"};
    const std::vector<std::string> notOurs = {
        "data1.txt.~100.tmp",               // never a name of ours
        "data1.txt.~0123456789ABCDEF.tmp",  // nor this
        "data1.txt.~notes.tmp",             // the user's
        "data1.txt.tmp",                    //
        "data2.txt.~0.tmp",                 // another list's: goes with that list
        "xdata1.txt.~0.tmp",                //
        "data1.txt.~1.tmp",                 // a link (below)
        "data1.txt.~2.tmp",                 // held by a running program (below)
    };
    for (const std::string& leftover : ours) TempTree::WriteBytes(folder + "/" + leftover, "stale");
    for (const std::string& other : notOurs) {
        if (other == "data1.txt.~1.tmp") {
            TempTree::WriteBytes(elsewhere, "kept");
            ASSERT_EQ(::symlink(elsewhere.c_str(), (folder + "/" + other).c_str()), 0);
        } else {
            TempTree::WriteBytes(folder + "/" + other, "kept");
        }
    }
    graywick::FileClassWin32 runningCopy;
    runningCopy.Open(TempTree::Bs(folder + "/data1.txt.~2.tmp").c_str(), graywick::ReadExisting);

    ASSERT_TRUE(Replaces(name));
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);
    std::vector<std::string> expected = notOurs;
    expected.push_back("data1.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TempTree::List(folder), expected);
    EXPECT_EQ(TempTree::ReadBytes(elsewhere), "kept");
}

// Asked to keep a file that already holds the new bytes: only the very same
// bytes keep it (its inode and time stay); anything else is replaced. Either
// way the leftovers of a killed rewrite go.
struct KeepCase {
    const char* name;
    std::string held;  // what the file holds before; "(none)": no file
    bool kept;
};

void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.name; }

// Longer than one piece of the comparison, so its later pieces count too.
const std::string kLong = std::string(200000, 'w') + "\r\n";

const KeepCase kKeepCases[] = {
    {"SameBytes", kLong, true},
    {"OneByteMore", kLong + "x", false},
    {"OneByteLess", kLong.substr(1), false},
    {"SameSizeLastByteDiffers", kLong.substr(0, kLong.size() - 1) + "\r", false},
    {"SameSizeFirstByteDiffers", "v" + kLong.substr(1), false},
    {"Empty", "", false},
    {"NoFile", "(none)", false},
};

class KeepSameTest : public ReplaceFileTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepSameTest, KeepsOnlyTheVeryBytes) {
    const KeepCase& c = GetParam();
    if (c.held != "(none)") TempTree::WriteBytes(file, c.held);
    TempTree::WriteBytes(folder + "/data1.txt.~0123456789abcdef.tmp", "stale");
    struct stat before {};
    ::stat(file.c_str(), &before);

    ReplaceFileContent(name.c_str(), kLong.data(), static_cast<std::uint32_t>(kLong.size()),
                       graywick::SameContent::Keep);

    EXPECT_EQ(TempTree::ReadBytes(file), kLong);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
                  after.st_mtim.tv_sec == before.st_mtim.tv_sec,
              c.kept);
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepSameTest, ::testing::ValuesIn(kKeepCases),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

// In a program folder this user cannot write, a file that holds the new
// bytes already is not copied into the per-user store; one that differs is
// written there, as every write to such a folder is.
TEST_F(ReplaceFileTest, KeepingAFileOfAReadOnlyFolderCopiesNothingIntoTheStore) {
    const std::string store = tree.home + "/.local/share/kessamin/folders/" +
                              win32layer::OwnStoreFolderName(tree.program) + "/2buttons/data1.txt";
    TempTree::WriteBytes(file, kNew);
    win32seams::FailCall(win32seams::Call::WriteAccess, EACCES, 0, 0);
    ReplaceFileContent(name.c_str(), kNew.data(), static_cast<std::uint32_t>(kNew.size()),
                       graywick::SameContent::Keep);
    EXPECT_FALSE(TempTree::Exists(store));
    ReplaceFileContent(name.c_str(), kOld.data(), static_cast<std::uint32_t>(kOld.size()),
                       graywick::SameContent::Keep);
    win32seams::ClearFailures();
    EXPECT_EQ(TempTree::ReadBytes(store), kOld);
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);
}

TEST_F(ReplaceFileTest, AFailedReadWhileComparingReplacesTheFile) {
    TempTree::WriteBytes(file, kNew);
    win32seams::FailCall(win32seams::Call::Read, EIO);
    ReplaceFileContent(name.c_str(), kNew.data(), static_cast<std::uint32_t>(kNew.size()),
                       graywick::SameContent::Keep);
    EXPECT_EQ(win32seams::CallCount(win32seams::Call::Rename), 1u);
    win32seams::ClearFailures();
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});
}

TEST_F(ReplaceFileTest, NoNumberOfLeftoversStopsTheRewrites) {
    // Earlier copies of the program gave up when their 100 numbered names
    // were all taken.
    TempTree::WriteBytes(file, kOld);
    for (int n = 0; n < 100; ++n) {
        TempTree::WriteBytes(folder + "/data1.txt.~" + std::to_string(n) + ".tmp", "stale");
    }
    ASSERT_TRUE(Replaces(name));
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});
}

// Runs a rewrite in a child that is killed at the named step; true when it
// was killed there.
bool KilledAt(const std::string& step, const std::string& path) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setenv("KESSAMIN_STOP_AT", step.c_str(), 1);
        try {
            ReplaceFileContent(path.c_str(), kNew.data(), static_cast<std::uint32_t>(kNew.size()));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(ReplaceFileTest, AKilledRewriteLeavesTheOldOrTheNewFile) {
    struct Step {
        const char* name;
        bool newAfterwards;
    };
    const Step steps[] = {
        {"copy-made", false}, {"copy-written", false}, {"copy-flushed", false}, {"replaced", true}};
    // A step asked for another file does not stop this one.
    TempTree::WriteBytes(file, kOld);
    EXPECT_FALSE(KilledAt("copy-made:data2.txt", name));
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);

    const std::regex leftover(R"(data1\.txt\.~[0-9a-f]{16}\.tmp)");
    std::vector<std::string> leftovers;
    for (const Step& step : steps) {
        TempTree::WriteBytes(file, kOld);
        ASSERT_TRUE(KilledAt(std::string(step.name) + ":data1.txt", name)) << step.name;
        EXPECT_EQ(TempTree::ReadBytes(file), step.newAfterwards ? kNew : kOld) << step.name;
        for (const std::string& entry : TempTree::List(folder)) {
            if (entry == "data1.txt") continue;
            EXPECT_TRUE(std::regex_match(entry, leftover)) << entry;
            leftovers.push_back(entry);
        }
    }
    // Each killed run left its copy under a name of its own.
    std::sort(leftovers.begin(), leftovers.end());
    EXPECT_EQ(std::unique(leftovers.begin(), leftovers.end()), leftovers.end());
    EXPECT_EQ(leftovers.size(), 3u) << "the kill after the move leaves no copy";

    // The next rewrite takes the leftovers away.
    ASSERT_TRUE(Replaces(name));
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});
}

// A file made new: written whole under a temporary name, then named. A
// failure at any step, or a kill, leaves no file and no part of one.
bool Makes(const std::string& path) {
    return graywick::MakeFileWhole(path.c_str(), kNew.data(),
                                   static_cast<std::uint32_t>(kNew.size()));
}

TEST_F(ReplaceFileTest, ANewFileIsMadeWholeOrNotAtAll) {
    ASSERT_TRUE(Makes(name));
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});

    // A file that is there is never touched.
    TempTree::WriteBytes(file, kOld);
    EXPECT_FALSE(Makes(name));
    EXPECT_EQ(TempTree::ReadBytes(file), kOld);
    ASSERT_EQ(::unlink(file.c_str()), 0);

    using win32seams::Call;
    const struct {
        Call call;
        int err;
        ErrorCodeNum thrown;  // ErrOpen: nothing was written at all
    } failures[] = {{Call::Write, ENOSPC, ErrWrite},
                    {Call::Write, EIO, ErrWrite},
                    {Call::Flush, EIO, ErrWrite},
                    {Call::Rename, ENOSPC, ErrWrite},
                    {Call::Open, EACCES, ErrOpen}};
    for (const auto& failure : failures) {
        win32seams::FailCall(failure.call, failure.err);
        bool threw = false;
        try {
            Makes(name);
        } catch (ErrorCodeNum code) {
            threw = code == failure.thrown;
        }
        EXPECT_TRUE(threw) << static_cast<int>(failure.call);
        EXPECT_TRUE(TempTree::List(folder).empty()) << static_cast<int>(failure.call);
        win32seams::ClearFailures();
    }
}

bool KilledMaking(const std::string& step, const std::string& path) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setenv("KESSAMIN_STOP_AT", step.c_str(), 1);
        try {
            Makes(path);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(ReplaceFileTest, AKilledMakeLeavesNoFileOrTheWholeOne) {
    for (const char* step : {"copy-made", "copy-written", "copy-flushed"}) {
        ASSERT_TRUE(KilledMaking(std::string(step) + ":data1.txt", name)) << step;
        EXPECT_FALSE(TempTree::Exists(file)) << step;
    }
    ASSERT_TRUE(KilledMaking("made:data1.txt", name));
    EXPECT_EQ(TempTree::ReadBytes(file), kNew);
    ASSERT_EQ(::unlink(file.c_str()), 0);
    // The next making takes the killed runs' copies away.
    ASSERT_TRUE(Makes(name));
    EXPECT_EQ(TempTree::List(folder), std::vector<std::string>{"data1.txt"});
}

}  // namespace
