// Where the program writes the user's files: the candidate base folders in
// their order, the write probe, and that no probe file is ever left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ostream>
#include <filesystem>
#include <functional>

#include "graywick/file_class_win32.h"
#include "platform/win32/layer.h"
#include "platform/win32/seams.h"
#include "settings/folder_resolution.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_tree.h"

namespace {

// A path between brackets, so that an empty one still shows in a message.
std::string Bracketed(const std::string& path) { return std::string("[").append(path).append("]"); }

using win32seams::Call;
using win32seams::FailCall;

SettingsModel DefaultSettings(std::uint32_t slotCount) {
    // The lists run in parallel, with three slots at index 0 and two slots at index 1. DataFiles
    // holds only two names at index 1, so slot index 2 has no file in that mode.
    SettingsModel settings;
    settings.SlotCount = slotCount;
    settings.DataFolders = {"3buttons", "2buttons"};
    settings.DataFiles = {{"data1.txt", "data2.txt", "data3.txt"}, {"data1.txt", "data2.txt"}};
    settings.CollectFiles = {"collection.txt", "collection.txt"};
    return settings;
}

bool IsProbeName(const std::string& name) {
    // 17 is the length ProbeFileName gives: four digits for the year, two each for month, day,
    // hour, minute and second, and three for the milliseconds.
    if (name.size() != 17) {
        return false;
    }
    for (const char c : name) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Every probe file below `folder`, at any depth.
std::vector<std::string> ProbeFilesBelow(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ignored;
    // With an error code the iterator does not throw; a folder that does not exist gives the end
    // iterator at once and so an empty result.
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (IsProbeName(it->path().filename().string())) {
            found.push_back(it->path().string());
        }
    }
    return found;
}

class ResolutionTest : public ::testing::Test {
protected:
    TempTree tree;
    SettingsModel settings = DefaultSettings(2);
    // The drive-root candidate lies outside the tree: no test may reach it
    // with rights to make it.
    const bool driveRootFolderBefore = TempTree::Exists("/kessamin");

    void TearDown() override {
        // A folder that was there before the test is left alone. One made during the test is
        // removed before the failure is reported, so that the next test starts without it.
        if (!driveRootFolderBefore && TempTree::Exists("/kessamin")) {
            std::error_code ignored;
            std::filesystem::remove_all("/kessamin", ignored);
            ADD_FAILURE() << "the drive-root candidate was made";
        }
    }

    // The rest is given without a leading separator. Unlike the Desktop and temporary paths below,
    // there is no kessamin folder in between.
    std::string ProgramPath(const std::string& rest) const {
        return TempTree::Bs(tree.program + "/" + rest);
    }
    std::string DesktopPath(const std::string& rest) const {
        return TempTree::Bs(tree.desktop + "/kessamin/" + rest);
    }
    std::string TempPath(const std::string& rest) const {
        return TempTree::Bs(tree.temp + "/kessamin/" + rest);
    }
};

TEST(ProbeFileNameTest, SeventeenZeroPaddedDigits) {
    // The third field of SYSTEMTIME is the day of the week, which does not go into the name: the 2
    // is skipped and the day is the 5 after it. The 45 milliseconds are padded to 045.
    const SYSTEMTIME time{2024, 3, 2, 5, 7, 8, 9, 45};
    EXPECT_EQ(ProbeFileName(time), "20240305070809045");
    const SYSTEMTIME late{1999, 12, 5, 31, 23, 59, 59, 999};
    EXPECT_EQ(ProbeFileName(late), "19991231235959999");
}

TEST_F(ResolutionTest, WritableProgramFolderServesAndNothingElseIsMade) {
    // Slots count from 0, so slot 1 means data2.txt.
    EXPECT_EQ(ResolveDataPath(settings, 1, false), ProgramPath("2buttons\\data2.txt"));
    EXPECT_TRUE(TempTree::Exists(tree.program + "/2buttons"));
    EXPECT_FALSE(TempTree::Exists(tree.desktop + "/kessamin"));
    EXPECT_FALSE(TempTree::Exists(tree.temp + "/kessamin"));
    // The data folder is made and stays, but neither the probe nor the target file itself is left
    // in it.
    EXPECT_TRUE(TempTree::List(tree.program + "/2buttons").empty());
}

TEST_F(ResolutionTest, ModeSelectsFolderAndFileNames) {
    settings = DefaultSettings(3);
    settings.CollectFiles = {"phrases3.txt", "phrases2.txt"};
    // A collection path depends on the mode alone: three slots take index 0 of both lists, which
    // gives 3buttons and phrases3.txt.
    EXPECT_EQ(ResolveDataPath(settings, 0, true), ProgramPath("3buttons\\phrases3.txt"));
    EXPECT_EQ(ResolveDataPath(settings, 2, false), ProgramPath("3buttons\\data3.txt"));
    // Changing the count is enough to switch both the folder and the file name.
    settings.SlotCount = 2;
    EXPECT_EQ(ResolveDataPath(settings, 1, true), ProgramPath("2buttons\\phrases2.txt"));
}

TEST_F(ResolutionTest, SlotWithoutFileInTheModeGivesNoPath) {
    EXPECT_EQ(ResolveDataPath(settings, 2, false), "");
    EXPECT_EQ(ResolveDataPath(settings, -1, false), "");
    // The slot is turned down before any folder is made, hence no empty 2buttons here or on the
    // Desktop.
    EXPECT_TRUE(TempTree::List(tree.program).empty());
    EXPECT_TRUE(TempTree::List(tree.desktop).empty());
}

TEST_F(ResolutionTest, ExistingFileIsKeptAsItIs) {
    TempTree::MakeDir(tree.program + "/2buttons");
    TempTree::WriteBytes(tree.program + "/2buttons/collection.txt", "a\r\n");
    EXPECT_EQ(ResolveDataPath(settings, 0, true), ProgramPath("2buttons\\collection.txt"));
    // Testing whether an existing file can be written must neither truncate nor extend it.
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/collection.txt"), "a\r\n");
}

// Each way the program folder can fail sends the file to the Desktop's own
// folder, and leaves neither a probe file nor a changed target behind.
struct ProgramFolderFailure {
    const char* name;
    Call call;
    int err;
    // Handed to FailCall as its third argument: 1 for ProbeNotDeleted, 0 for the other cases.
    unsigned skip;
    // When true, the data folder and an old collection file are planted first, and the file must
    // come through unchanged.
    bool targetExists;
};

// Test names and messages show the case by its name.
void PrintTo(const ProgramFolderFailure& c, std::ostream* os) { *os << c.name; }

class ProgramFolderFailureTest : public ResolutionTest,
                                 public ::testing::WithParamInterface<ProgramFolderFailure> {};

TEST_P(ProgramFolderFailureTest, FallsBackToTheDesktop) {
    const ProgramFolderFailure& failure = GetParam();
    if (failure.targetExists) {
        TempTree::MakeDir(tree.program + "/2buttons");
        TempTree::WriteBytes(tree.program + "/2buttons/collection.txt", "old\r\n");
    }
    // Set just before the call under test. The program folder is the first candidate, so the
    // single failure hits it and the Desktop then works normally. A last argument of 0, as used
    // further below, would refuse the Desktop too.
    FailCall(failure.call, failure.err, failure.skip, 1);

    EXPECT_EQ(ResolveDataPath(settings, 0, true), DesktopPath("2buttons\\collection.txt"));
    EXPECT_TRUE(TempTree::Exists(tree.desktop + "/kessamin/2buttons"));
    // The search ends at the first folder that serves, so the temporary folder is not touched.
    EXPECT_FALSE(TempTree::Exists(tree.temp + "/kessamin"));
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
    if (failure.targetExists) {
        EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/collection.txt"), "old\r\n");
    }
}

// Each case breaks one step: opening the existing target, making the data folder, or creating,
// writing or deleting the probe. DataFolderNotMade needs targetExists to be false, since planting
// the file would already make the folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderFailureTest,
    ::testing::Values(ProgramFolderFailure{"ReadOnlyTarget", Call::Open, EACCES, 0, true},
                      ProgramFolderFailure{"DataFolderNotMade", Call::MakeFolder, EACCES, 0, false},
                      ProgramFolderFailure{"ProbeNotCreated", Call::Open, EACCES, 0, false},
                      ProgramFolderFailure{"ProbeNotWrittenDiskFull", Call::Write, ENOSPC, 0,
                                           false},
                      ProgramFolderFailure{"ProbeNotWrittenIoError", Call::Write, EIO, 0, true},
                      ProgramFolderFailure{"ProbeNotDeleted", Call::Delete, EIO, 1, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ResolutionTest, TargetHeldByAnotherOpenerFallsBack) {
    TempTree::MakeDir(tree.program + "/2buttons");
    TempTree::WriteBytes(tree.program + "/2buttons/data1.txt", "a\r\n");
    graywick::FileClassWin32 holder;
    // Holding the file open for writing is enough to make the program folder fail, although its
    // permissions are fine.
    holder.Open(ProgramPath("2buttons\\data1.txt").c_str(), graywick::ReadWriteExisting);

    EXPECT_EQ(ResolveDataPath(settings, 0, false), DesktopPath("2buttons\\data1.txt"));
    holder.Close();
    // Nothing is remembered: once the file is free the program folder serves again.
    EXPECT_EQ(ResolveDataPath(settings, 0, false), ProgramPath("2buttons\\data1.txt"));
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
}

TEST_F(ResolutionTest, ProbeTellsUsableFromUnusable) {
    TempTree::MakeDir(tree.program + "/2buttons");
    const std::string target = ProgramPath("2buttons\\data1.txt");
    EXPECT_TRUE(ProbeWritable(target));
    // The answer is about a file that need not exist yet, and asking must not create it.
    EXPECT_FALSE(TempTree::Exists(tree.program + "/2buttons/data1.txt"));
    // The probe does not make missing folders; a target in one simply counts as unusable.
    EXPECT_FALSE(ProbeWritable(ProgramPath("missing\\data1.txt")));
    FailCall(Call::Write, ENOSPC);
    EXPECT_FALSE(ProbeWritable(target));
    // The failed write still leaves the folder empty, so the half-made probe was removed.
    EXPECT_TRUE(TempTree::List(tree.program + "/2buttons").empty());
}

TEST_F(ResolutionTest, EmptyBaseNeverNamesAFolderBelowTheCurrentDirectory) {
    const std::string cwd = tree.root + "/cwd";
    TempTree::MakeDir(cwd);
    // The current directory belongs to the whole process, so it is put back before the checks.
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    // Joined to an empty base, the path would start with 2buttons and be relative, and the folder
    // would be made in the current directory.
    const std::string path = BuildDataPath(settings, "", 0, true);
    std::filesystem::current_path(saved);
    EXPECT_EQ(path, "");
    EXPECT_TRUE(TempTree::List(cwd).empty());
}

// Permission cases, run as an ordinary user in a child process.
class PermissionTest : public ResolutionTest {
protected:
    void SetUp() override {
        if (TempTree::Exists("/kessamin")) {
            GTEST_SKIP() << "/kessamin exists; the drive-root candidate would be used";
        }
        for (const std::string* folder :
             {&tree.root, &tree.program, &tree.home, &tree.desktop, &tree.temp}) {
            // The child runs as a different user and must be able to reach and write these
            // folders. The tests take rights away afterwards, one folder at a time.
            OpenFolderToEveryone(*folder);
        }
    }

    // This program folder's own folder in the user's store.
    std::string OwnStore() const {
        // The last part is derived from the program folder, so two program folders do not share
        // their files.
        return tree.home + "/.local/share/kessamin/folders/" +
               win32layer::OwnStoreFolderName(tree.program);
    }

    // Resolves in the child with `cwd` as its current directory.
    std::optional<std::string> ResolveAsOtherUser(signed char slot, bool collection,
                                                  const std::string& cwd) {
        const SettingsModel copy = settings;
        return RunAsOtherUser([&copy, slot, collection, cwd] {
            // Runs in the child, so the parent's current directory stays as it is. An empty cwd
            // means no change.
            if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) {
                throw std::runtime_error("chdir");
            }
            // An empty path comes back as [], which differs from the empty optional of a run
            // without a result.
            return Bracketed(ResolveDataPath(copy, slot, collection));
        });
    }
};

// A program folder the user cannot write keeps serving: the files below it
// live in the user's store, under the same names.
TEST_F(PermissionTest, ReadOnlyProgramFolderServesThroughTheStore) {
    MakeFolderReadOnly(tree.program);
    // The path still names the program folder; only the place where the files really lie differs,
    // as the next two checks show.
    EXPECT_EQ(ResolveAsOtherUser(1, false, ""), Bracketed(ProgramPath("2buttons\\data2.txt")));
    EXPECT_TRUE(TempTree::Exists(OwnStore() + "/2buttons"));
    EXPECT_TRUE(TempTree::List(tree.program).empty());
    EXPECT_FALSE(TempTree::Exists(tree.desktop + "/kessamin"));
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
}

TEST_F(PermissionTest, ReadOnlyFolderBelowAWritableProgramFolderServesThroughTheStore) {
    TempTree::MakeDir(tree.program + "/2buttons");
    TempTree::WriteBytes(tree.program + "/2buttons/data1.txt", "installed\r\n");
    MakeFolderReadOnly(tree.program + "/2buttons");
    const auto result = RunAsOtherUser([this] {
        const std::string path = ResolveDataPath(settings, 0, false);
        graywick::FileClassWin32 file;
        file.Open(path.c_str(), graywick::ReadWriteExisting);
        file.Seek(graywick::FromEnd, 0);
        // The 7 is the length of the text with its line end. The seek before it makes this an
        // append.
        file.Write("added\r\n", 7);
        return Bracketed(path);
    });
    EXPECT_EQ(result, Bracketed(ProgramPath("2buttons\\data1.txt")));
    // The installed line comes first, so the text was added to a copy of the installed file and
    // not to a new one.
    EXPECT_EQ(TempTree::ReadBytes(OwnStore() + "/2buttons/data1.txt"), "installed\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
}

// A store the user does not own outright is not used: the Desktop serves,
// and nothing is written where the store points.
TEST_F(PermissionTest, StoreNotTheUsersOwnGoesToTheDesktop) {
    MakeFolderReadOnly(tree.program);
    const std::string share = tree.home + "/.local/share";
    const std::string store = share + "/kessamin";
    const std::string theirs = tree.root + "/theirs";
    TempTree::MakeDir(theirs);
    // Open to everyone, so that it stays empty because the store is refused and not because the
    // user lacks the rights.
    OpenFolderToEveryone(theirs);
    TempTree::MakeDir(tree.home + "/.local");
    TempTree::MakeDir(share);
    // The folders above the store are usable, which leaves the store itself as the only reason to
    // turn to the Desktop.
    OpenFolderToEveryone(tree.home + "/.local");
    OpenFolderToEveryone(share);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"someone else's folder", [&] { TempTree::MakeDir(store); }},
        {"a symlink", [&] { ASSERT_EQ(::symlink(theirs.c_str(), store.c_str()), 0); }},
        {"a file", [&] { TempTree::WriteBytes(store, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(ResolveAsOtherUser(1, false, ""), Bracketed(DesktopPath("2buttons\\data2.txt")));
        EXPECT_TRUE(TempTree::List(theirs).empty());
        EXPECT_TRUE(TempTree::List(tree.program).empty());
        std::error_code ignored;
        // For the symlink case this removes the link and not its target. The Desktop folder goes
        // as well, so that each case has to make it anew.
        std::filesystem::remove_all(store, ignored);
        std::filesystem::remove_all(tree.desktop + "/kessamin", ignored);
    }
}

TEST_F(PermissionTest, ReadOnlyCollectionFileInWritableFolderGoesToTheDesktop) {
    TempTree::MakeDir(tree.program + "/2buttons");
    OpenFolderToEveryone(tree.program + "/2buttons");
    TempTree::WriteBytes(tree.program + "/2buttons/collection.txt", "old\r\n");
    MakeFileReadOnly(tree.program + "/2buttons/collection.txt");
    // Here the folder is writable and only the file is not, so the store does not step in as it
    // does for a read-only folder.
    EXPECT_EQ(ResolveAsOtherUser(0, true, ""), Bracketed(DesktopPath("2buttons\\collection.txt")));
    EXPECT_FALSE(TempTree::Exists(tree.home + "/.local")) << "a read-only file is left alone";
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
}

TEST_F(PermissionTest, UnreportedDesktopSkipsToTheTemporaryFolder) {
    MakeFolderReadOnly(tree.program);
    // With no Desktop reported and no HOME to derive one or the store from, the temporary folder
    // is the next candidate.
    win32seams::SetDesktopFolder("");
    ::unsetenv("HOME");  // the tree puts it back
    const std::string cwd = tree.root + "/cwd";
    TempTree::MakeDir(cwd);
    // Writable on purpose: if an empty base were taken as a relative path, the files would land
    // here and be seen.
    OpenFolderToEveryone(cwd);

    EXPECT_EQ(ResolveAsOtherUser(0, false, cwd), Bracketed(TempPath("2buttons\\data1.txt")));
    EXPECT_TRUE(TempTree::List(cwd).empty());
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
}

TEST_F(PermissionTest, NoUsableFolderGivesEmptyAndKeepsTheFoldersMade) {
    // Every folder takes its data folder but no file opens; the drive root
    // is not writable for the user.
    const SettingsModel copy = settings;
    const auto result = RunAsOtherUser([&copy] {
        // The last 0 sets no limit, so every open fails in every candidate. The setting lives in
        // the child and ends with it.
        FailCall(Call::Open, EACCES, 0, 0);
        return Bracketed(ResolveDataPath(copy, 0, true));
    });
    EXPECT_EQ(result, "[]");
    EXPECT_FALSE(TempTree::Exists("/kessamin"));
    // Making folders is a different call and still works, so each candidate tried leaves its empty
    // data folder behind.
    EXPECT_TRUE(TempTree::Exists(tree.program + "/2buttons"));
    EXPECT_TRUE(TempTree::Exists(tree.desktop + "/kessamin/2buttons"));
    EXPECT_TRUE(TempTree::Exists(tree.temp + "/kessamin/2buttons"));
    EXPECT_TRUE(ProbeFilesBelow(tree.root).empty());
}

}  // namespace
