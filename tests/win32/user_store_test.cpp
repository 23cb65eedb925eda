// The per-user store of a program folder this user cannot write. Tests run
// as root, which may write anywhere, so a planned failure of the write
// check stands for the unwritable folder here; tests/resolution runs the
// same as an ordinary user with real permissions.
#include "platform/win32/layer.h"
#include "platform/win32/seams.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using win32seams::Call;
using Names = std::vector<std::string>;

class UserStoreTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string program = TempTree::Bs(tree.program);
    std::string store = tree.home + "/.local/share/kessamin";
    std::string settingsStore = tree.home + "/.config/kessamin";
    // This program folder's own folder in each store (it is not installed).
    std::string own = "/folders/" + win32layer::OwnStoreFolderName(tree.program);
    std::string ownStore = store + own;
    std::string ownSettings = settingsStore + own;
    std::string wordsName = program + "\\2buttons\\data1.txt";

    void SetUp() override {
        TempTree::MakeDir(tree.program + "/2buttons");
        TempTree::WriteBytes(tree.program + "/2buttons/data1.txt", "installed\r\n");
    }
    static void ProgramFolderIsReadOnly() { win32seams::FailCall(Call::WriteAccess, EACCES, 0, 0); }

    static std::string ReadAll(const std::string& name) {
        HandleGuard file(OpenFile(name, GENERIC_READ, OPEN_EXISTING));
        if (!file.valid()) return "<cannot open>";
        std::string bytes(256, '\0');
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(file.get(), bytes.data(), 256, &got, nullptr));
        EXPECT_EQ(GetFileSize(file.get(), nullptr), got);
        bytes.resize(got);
        return bytes;
    }
    static bool Append(const std::string& name, const std::string& bytes, DWORD disposition) {
        HandleGuard file(OpenFile(name, kReadWrite, disposition));
        if (!file.valid()) return false;
        DWORD put = 0;
        return SetFilePointer(file.get(), 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
               WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put,
                         nullptr) != FALSE;
    }
};

TEST_F(UserStoreTest, WritableProgramFolderIsUsedDirectlyAndNoStoreIsMade) {
    const std::string words = program + "\\2buttons\\data1.txt";
    ASSERT_TRUE(Append(words, "added\r\n", OPEN_EXISTING));
    ASSERT_TRUE(CreateDirectoryA((program + "\\config").c_str(), nullptr));
    ASSERT_TRUE(Append(program + "\\config\\setup.ini", "PlayButton=2\r\n", OPEN_ALWAYS));
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\nadded\r\n");
    EXPECT_TRUE(TempTree::Exists(tree.program + "/config/setup.ini"));
    EXPECT_FALSE(TempTree::Exists(tree.home + "/.local"));
}

TEST_F(UserStoreTest, WritesGoToTheStoreAndReadsSeeItsCopyFirst) {
    ProgramFolderIsReadOnly();
    const std::string words = program + "\\2buttons\\data1.txt";
    EXPECT_EQ(ReadAll(words), "installed\r\n");
    EXPECT_FALSE(TempTree::Exists(store)) << "reading makes no store";

    // Opened for writing: first copied, then written in the store.
    ASSERT_TRUE(Append(words, "added\r\n", OPEN_EXISTING)) << GetLastError();
    EXPECT_EQ(TempTree::ReadBytes(ownStore + "/2buttons/data1.txt"), "installed\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
    EXPECT_EQ(ReadAll(words), "installed\r\nadded\r\n");
    EXPECT_EQ(TempTree::List(ownStore + "/2buttons"), Names{"data1.txt"}) << "no copy left over";

    // Folders and new files below it, same relative names.
    const std::string config = program + "\\config";
    EXPECT_EQ(GetFileAttributesA(config.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(CreateDirectoryA(config.c_str(), nullptr)) << GetLastError();
    EXPECT_EQ(GetFileAttributesA(config.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    ASSERT_TRUE(Append(config + "\\setup.ini", "RollNumber=3\r\n", OPEN_ALWAYS));
    // The settings are kept where the system keeps settings.
    EXPECT_EQ(TempTree::ReadBytes(ownSettings + "/setup.ini"), "RollNumber=3\r\n");
    EXPECT_FALSE(TempTree::Exists(store + "/config"));
    EXPECT_EQ(TempTree::List(tree.program), (Names{"2buttons"}));

    // A folder the program folder has is there already.
    EXPECT_FALSE(CreateDirectoryA((program + "\\2buttons").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));

    // Replaced through a new file and a rename, as whole-file rewrites are.
    const std::string temporary = words + ".~0.tmp";
    ASSERT_TRUE(Append(temporary, "rewritten\r\n", CREATE_NEW)) << GetLastError();
    ASSERT_TRUE(MoveFileExA(temporary.c_str(), words.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        << GetLastError();
    EXPECT_EQ(ReadAll(words), "rewritten\r\n");
    EXPECT_EQ(TempTree::List(ownStore + "/2buttons"), Names{"data1.txt"});

    // Deleting removes the store's copy; the program folder's is all that is
    // left, and it cannot be deleted.
    ASSERT_TRUE(DeleteFileA(words.c_str())) << GetLastError();
    EXPECT_EQ(ReadAll(words), "installed\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
}

TEST_F(UserStoreTest, NewFileBesideOneTheProgramFolderHoldsIsRefused) {
    ProgramFolderIsReadOnly();
    EXPECT_FALSE(Append(program + "\\2buttons\\data1.txt", "x", CREATE_NEW));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
    const std::string other = program + "\\2buttons\\data2.txt";
    const std::string moved = program + "\\2buttons\\moved.txt";
    ASSERT_TRUE(Append(other, "two", CREATE_NEW));
    EXPECT_FALSE(MoveFileExA(other.c_str(), (program + "\\2buttons\\data1.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
    ASSERT_TRUE(MoveFileExA(other.c_str(), moved.c_str(), 0)) << GetLastError();
    EXPECT_EQ(TempTree::List(ownStore + "/2buttons"), Names{"moved.txt"});
}

TEST_F(UserStoreTest, XdgDataHomeChoosesTheStore) {
    const std::string dataHome = tree.root + "/data";
    ScopedEnv set("XDG_DATA_HOME", (dataHome + "/").c_str());
    ProgramFolderIsReadOnly();
    ASSERT_TRUE(Append(program + "\\collection.txt", "phrase\r\n", OPEN_ALWAYS));
    EXPECT_EQ(TempTree::ReadBytes(dataHome + "/kessamin" + own + "/collection.txt"), "phrase\r\n");
    struct stat folder {};
    ASSERT_EQ(::stat((dataHome + "/kessamin").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(UserStoreTest, FailedCopyLeavesBothCopiesAndFailsTheOpen) {
    ProgramFolderIsReadOnly();
    const std::string words = program + "\\2buttons\\data1.txt";
    for (const int err : {ENOSPC, EIO, EACCES}) {
        SCOPED_TRACE(err);
        win32seams::FailCall(Call::StoreCopy, err);
        EXPECT_FALSE(Append(words, "added\r\n", OPEN_EXISTING));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(err));
        EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
        EXPECT_TRUE(TempTree::List(ownStore + "/2buttons").empty());
    }
    // Once a copy goes through, the store's copy is the file.
    ASSERT_TRUE(Append(words, "added\r\n", OPEN_EXISTING));
    EXPECT_EQ(ReadAll(words), "installed\r\nadded\r\n");
}

// The store is refused as the private temporary folder is: reads still see
// the program folder's files, writes fail (and the folder resolution goes on
// to its next place); nothing is written where the bad store points.
TEST_F(UserStoreTest, UnsafeStoreIsRefused) {
    const std::string elsewhere = tree.root + "/elsewhere";
    TempTree::MakeDir(elsewhere);
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
    const std::string share = tree.home + "/.local/share";
    TempTree::MakeDir(tree.home + "/.local");
    TempTree::MakeDir(share);
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a symlink someone else could have planted",
         [&] {
             ::chmod(share.c_str(), 01777);
             ASSERT_EQ(::symlink(elsewhere.c_str(), store.c_str()), 0);
         }},
        {"a file", [&] { TempTree::WriteBytes(store, ""); }},
        {"writable by others",
         [&] {
             TempTree::MakeDir(store);
             ::chmod(store.c_str(), 0777);
         }},
        {"someone else's",
         [&] {
             TempTree::MakeDir(store);
             ::chmod(store.c_str(), 0700);
             ASSERT_EQ(::chown(store.c_str(), 65534, 65534), 0);
         }},
    };
    ProgramFolderIsReadOnly();
    const std::string words = program + "\\2buttons\\data1.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "someone else's" && ::geteuid() != 0) continue;
        c.make();
        EXPECT_FALSE(Append(words, "added\r\n", OPEN_EXISTING));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));
        EXPECT_EQ(ReadAll(words), "installed\r\n");
        EXPECT_EQ(GetFileAttributesA(words.c_str()), FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(TempTree::List(elsewhere).empty());
        EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
        ::unlink(store.c_str());
        ::chmod(share.c_str(), 0755);
        ::rmdir(store.c_str());
    }
}

// A search in a redirected folder sees the folder the files are written in,
// so the leftovers of a rewrite killed midway are found where they are.
TEST_F(UserStoreTest, SearchLooksInTheStoresFolder) {
    ProgramFolderIsReadOnly();
    const std::string leftover = program + "\\2buttons\\data1.txt.~0.tmp";
    ASSERT_TRUE(Append(leftover, "half", CREATE_NEW));
    WIN32_FIND_DATAA found{};
    const HANDLE search =
        FindFirstFileA((program + "\\2buttons\\data1.txt.~*.tmp").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << GetLastError();
    EXPECT_EQ(std::string(found.cFileName), "data1.txt.~0.tmp");
    EXPECT_FALSE(FindNextFileA(search, &found));
    FindClose(search);
    ASSERT_TRUE(DeleteFileA(leftover.c_str()));
    EXPECT_TRUE(TempTree::List(ownStore + "/2buttons").empty());
}

// Names outside the program folder, and ones that only pass through it, are
// never redirected.
TEST_F(UserStoreTest, OnlyNamesBelowTheProgramFolderAreRedirected) {
    ProgramFolderIsReadOnly();
    const std::string outside = TempTree::Bs(tree.temp) + "\\x.txt";
    ASSERT_TRUE(Append(outside, "x", OPEN_ALWAYS));
    EXPECT_TRUE(TempTree::Exists(tree.temp + "/x.txt"));
    const std::string out = program + "\\..\\temp\\y.txt";
    ASSERT_TRUE(Append(out, "y", OPEN_ALWAYS));
    EXPECT_TRUE(TempTree::Exists(tree.temp + "/y.txt"));
    EXPECT_FALSE(TempTree::Exists(store));
    // One that goes up and down again stays below it.
    ASSERT_TRUE(Append(program + "\\2buttons\\..\\c.txt", "c", OPEN_ALWAYS));
    EXPECT_EQ(TempTree::ReadBytes(ownStore + "/c.txt"), "c");
}

// A copy the store took while the folder could not be written stays the
// file when the folder can be written again: read from the store until the
// next write there takes it back, nothing lost.
TEST_F(UserStoreTest, AStoreCopyIsTheFileUntilAWriteTakesItBack) {
    ProgramFolderIsReadOnly();
    ASSERT_TRUE(Append(wordsName, "added\r\n", OPEN_EXISTING)) << GetLastError();
    win32seams::ClearFailures();  // the folder is writable again

    EXPECT_EQ(ReadAll(wordsName), "installed\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
    EXPECT_EQ(GetFileAttributesA(wordsName.c_str()), FILE_ATTRIBUTE_NORMAL);

    // A failed move back keeps both copies and fails the write.
    win32seams::FailCall(Call::StoreCopy, ENOSPC);
    EXPECT_FALSE(Append(wordsName, "more\r\n", OPEN_EXISTING));
    EXPECT_EQ(ReadAll(wordsName), "installed\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");

    ASSERT_TRUE(Append(wordsName, "more\r\n", OPEN_EXISTING)) << GetLastError();
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"),
              "installed\r\nadded\r\nmore\r\n");
    EXPECT_FALSE(TempTree::Exists(ownStore + "/2buttons/data1.txt"));
    EXPECT_EQ(TempTree::List(tree.program + "/2buttons"), Names{"data1.txt"});
    EXPECT_EQ(ReadAll(wordsName), "installed\r\nadded\r\nmore\r\n");
}

// The store is one per user; a copy another program folder put there (an
// installed one, say) is never taken for this folder's file.
TEST_F(UserStoreTest, AStoreCopyOfAnotherProgramFolderIsLeftAlone) {
    ProgramFolderIsReadOnly();
    ASSERT_TRUE(Append(wordsName, "added\r\n", OPEN_EXISTING));
    win32seams::ClearFailures();
    const std::string other = tree.root + "/other";
    TempTree::MakeDir(other);
    TempTree::MakeDir(other + "/2buttons");
    TempTree::WriteBytes(other + "/2buttons/data1.txt", "other\r\n");
    win32seams::SetProgramFile(other + "/kessamin");
    const std::string otherWords = TempTree::Bs(other) + "\\2buttons\\data1.txt";
    EXPECT_EQ(ReadAll(otherWords), "other\r\n");
    ASSERT_TRUE(Append(otherWords, "x\r\n", OPEN_EXISTING));
    EXPECT_EQ(TempTree::ReadBytes(ownStore + "/2buttons/data1.txt"), "installed\r\nadded\r\n");
}

// Copies on their way into the store that a killed run left go at the
// next write there, except one a running copy still holds and names that
// are not ours.
TEST_F(UserStoreTest, LeftoverCopiesIntoTheStoreGo) {
    TempTree::MakeDir(tree.home + "/.local");
    TempTree::MakeDir(tree.home + "/.local/share");
    TempTree::MakeDir(store);
    TempTree::MakeDir(store + "/folders");
    TempTree::MakeDir(ownStore);
    ASSERT_EQ(::chmod(store.c_str(), 0700), 0);
    TempTree::MakeDir(ownStore + "/2buttons");
    for (const char* name : {"data1.txt.~store0", "data1.txt.~store1", "data1.txt.~store17",
                             "data1.txt.~storex", "data2.txt.~store0"})
        TempTree::WriteBytes(ownStore + "/2buttons/" + name, "stale");
    const int held = ::open((ownStore + "/2buttons/data1.txt.~store1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ProgramFolderIsReadOnly();
    ASSERT_TRUE(Append(wordsName, "added\r\n", OPEN_EXISTING)) << GetLastError();
    ::close(held);
    EXPECT_EQ(TempTree::List(ownStore + "/2buttons"),
              (Names{"data1.txt", "data1.txt.~store1", "data1.txt.~storex", "data2.txt.~store0"}));
    EXPECT_EQ(TempTree::ReadBytes(ownStore + "/2buttons/data1.txt"), "installed\r\nadded\r\n");
}

// A symlink of the user's to a folder of theirs (the store moved to another
// disk) is as good as the folder.
TEST_F(UserStoreTest, AStoreLinkedToAFolderOfTheUsersIsUsed) {
    const std::string elsewhere = tree.root + "/elsewhere";
    TempTree::MakeDir(elsewhere);
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
    TempTree::MakeDir(tree.home + "/.local");
    TempTree::MakeDir(tree.home + "/.local/share");
    ASSERT_EQ(::chmod((tree.home + "/.local/share").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), store.c_str()), 0);
    ProgramFolderIsReadOnly();
    ASSERT_TRUE(Append(wordsName, "added\r\n", OPEN_EXISTING)) << GetLastError();
    EXPECT_EQ(TempTree::ReadBytes(elsewhere + own + "/2buttons/data1.txt"),
              "installed\r\nadded\r\n");
}

// Settings the store kept below its data folder move, once, to where the
// system keeps settings.
TEST_F(UserStoreTest, SettingsInTheOldStorePlaceAreMovedOnce) {
    TempTree::WriteBytes(tree.program + "/kessamin.installed", tree.program + "\n");
    TempTree::MakeDir(tree.home + "/.local");
    TempTree::MakeDir(tree.home + "/.local/share");
    TempTree::MakeDir(store);
    ASSERT_EQ(::chmod(store.c_str(), 0700), 0);
    TempTree::MakeDir(store + "/config");
    TempTree::WriteBytes(store + "/config/setup.ini", "RollNumber=5\r\n");
    ProgramFolderIsReadOnly();
    const std::string settings = program + "\\config\\setup.ini";
    EXPECT_EQ(ReadAll(settings), "RollNumber=5\r\n");
    EXPECT_EQ(TempTree::ReadBytes(settingsStore + "/setup.ini"), "RollNumber=5\r\n");
    EXPECT_FALSE(TempTree::Exists(store + "/config")) << "the emptied old folder goes";
    // One already in the new place is the newer one: the old one stays.
    TempTree::MakeDir(store + "/config");
    TempTree::WriteBytes(store + "/config/setup.ini", "RollNumber=1\r\n");
    EXPECT_EQ(ReadAll(settings), "RollNumber=5\r\n");
    EXPECT_EQ(TempTree::ReadBytes(store + "/config/setup.ini"), "RollNumber=1\r\n");
}

// An installed program writes nothing into its folder, root included; a
// copy of that folder elsewhere (marker and all) is no install.
TEST_F(UserStoreTest, AnInstalledProgramWritesOnlyIntoTheStore) {
    TempTree::WriteBytes(tree.program + "/kessamin.installed", tree.program + "/\n");
    ASSERT_TRUE(Append(wordsName, "added\r\n", OPEN_EXISTING)) << GetLastError();
    ASSERT_TRUE(CreateDirectoryA((program + "\\config").c_str(), nullptr)) << GetLastError();
    ASSERT_TRUE(Append(program + "\\config\\setup.ini", "RollNumber=3\r\n", CREATE_NEW));
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"), "installed\r\n");
    EXPECT_EQ(TempTree::ReadBytes(store + "/2buttons/data1.txt"), "installed\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(settingsStore + "/setup.ini"), "RollNumber=3\r\n");
    EXPECT_EQ(TempTree::List(tree.program), (Names{"2buttons", "kessamin.installed"}));

    const std::string copied = tree.root + "/copied";
    std::filesystem::copy(tree.program, copied, std::filesystem::copy_options::recursive);
    win32seams::SetProgramFile(copied + "/kessamin");
    ASSERT_TRUE(Append(TempTree::Bs(copied) + "\\2buttons\\data1.txt", "mine\r\n", OPEN_EXISTING));
    EXPECT_EQ(TempTree::ReadBytes(copied + "/2buttons/data1.txt"), "installed\r\nmine\r\n");
}

// Earlier versions kept the files of every program folder in the same
// places of the store, noting on each folder whose files it held last. A
// program folder other than the installed one takes the files noted as its
// own to its own places (so they stay its files, readable as before) and
// leaves the others where they are.
TEST_F(UserStoreTest, FilesEarlierVersionsSharedGoToTheFolderTheyBelongTo) {
    const auto plant = [](const std::string& file, const std::string& bytes,
                          const std::string& owner) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        TempTree::WriteBytes(file, bytes);
        const std::string folder = std::filesystem::path(file).parent_path();
        ASSERT_EQ(::setxattr(folder.c_str(), "user.kessamin.program-folder", owner.data(),
                             owner.size(), 0),
                  0);
    };
    for (const std::string& folder : {tree.home + "/.local", tree.home + "/.local/share", store,
                                      tree.home + "/.config", settingsStore})
        if (!TempTree::Exists(folder)) TempTree::MakeDir(folder);
    ::chmod(store.c_str(), 0700);
    ::chmod(settingsStore.c_str(), 0700);
    plant(store + "/2buttons/data1.txt", "mine\r\n", tree.program);
    plant(settingsStore + "/setup.ini", "RollNumber=4\r\n", tree.program);
    plant(store + "/3buttons/data1.txt", "theirs\r\n", tree.root + "/other");
    TempTree::MakeDir(tree.program + "/3buttons");
    TempTree::WriteBytes(tree.program + "/3buttons/data1.txt", "installed\r\n");
    ProgramFolderIsReadOnly();

    // Read where they lie, nothing moved by reading.
    EXPECT_EQ(ReadAll(wordsName), "mine\r\n");
    EXPECT_EQ(ReadAll(program + "\\config\\setup.ini"), "RollNumber=4\r\n");
    EXPECT_EQ(ReadAll(program + "\\3buttons\\data1.txt"), "installed\r\n");
    EXPECT_FALSE(TempTree::Exists(ownStore));
    // The first write takes them to the folder's own places.
    ASSERT_TRUE(Append(wordsName, "added\r\n", OPEN_EXISTING)) << GetLastError();
    ASSERT_TRUE(Append(program + "\\config\\setup.ini", "PlayButton=3\r\n", OPEN_EXISTING))
        << GetLastError();
    EXPECT_EQ(ReadAll(wordsName), "mine\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(ownStore + "/2buttons/data1.txt"), "mine\r\nadded\r\n");
    EXPECT_EQ(TempTree::ReadBytes(ownSettings + "/setup.ini"), "RollNumber=4\r\nPlayButton=3\r\n");
    EXPECT_FALSE(TempTree::Exists(store + "/2buttons/data1.txt"));
    EXPECT_FALSE(TempTree::Exists(settingsStore + "/setup.ini"));
    EXPECT_EQ(TempTree::ReadBytes(store + "/3buttons/data1.txt"), "theirs\r\n");

    // Writable again, the folder still reads its copy, until a write there.
    win32seams::ClearFailures();
    EXPECT_EQ(ReadAll(wordsName), "mine\r\nadded\r\n");
}

// Two program folders this user cannot write (two unpacked copies) keep
// their files apart: each reads back what it wrote.
TEST_F(UserStoreTest, TwoProgramFoldersNeverShareAFile) {
    const std::string other = tree.root + "/other";
    TempTree::MakeDir(other);
    TempTree::MakeDir(other + "/2buttons");
    TempTree::WriteBytes(other + "/2buttons/data1.txt", "installed\r\n");
    ProgramFolderIsReadOnly();
    const auto settingsOf = [](const std::string& folder) {
        return TempTree::Bs(folder) + "\\config\\setup.ini";
    };
    const auto wordsOf = [](const std::string& folder) {
        return TempTree::Bs(folder) + "\\2buttons\\data1.txt";
    };
    for (const std::string& folder : {tree.program, other, tree.program}) {
        win32seams::SetProgramFile(folder + "/kessamin");
        ASSERT_TRUE(CreateDirectoryA((TempTree::Bs(folder) + "\\config").c_str(), nullptr) ||
                    GetLastError() == EEXIST);
        ASSERT_TRUE(Append(settingsOf(folder), "Left=" + folder + "\r\n", OPEN_ALWAYS));
        ASSERT_TRUE(Append(wordsOf(folder), folder + "\r\n", OPEN_EXISTING));
    }
    win32seams::SetProgramFile(tree.programFile);
    EXPECT_EQ(ReadAll(settingsOf(tree.program)),
              "Left=" + tree.program + "\r\nLeft=" + tree.program + "\r\n");
    EXPECT_EQ(ReadAll(wordsOf(tree.program)),
              "installed\r\n" + tree.program + "\r\n" + tree.program + "\r\n");
    win32seams::SetProgramFile(other + "/kessamin");
    EXPECT_EQ(ReadAll(settingsOf(other)), "Left=" + other + "\r\n");
    EXPECT_EQ(ReadAll(wordsOf(other)), "installed\r\n" + other + "\r\n");
}

}  // namespace
