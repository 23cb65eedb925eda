// GetTempPathA: the user's private temporary folder.
#include "platform/win32/places.h"
#include "platform/win32/seams.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a usable home: the private folders of the session or below /tmp.
class TempFolderTest : public ::testing::Test {
protected:
    // The members below build on one another: shared needs tree, and own and tmpdir need shared.
    // Their order of declaration is the order in which they are initialised, so it must be kept.
    TempTree tree;
    std::string shared = tree.root + "/shared";  // stands for /tmp
    // For a user with the id 1000 this is "shared/kessamin-1000"; the id keeps users of one shared
    // folder apart.
    std::string own = shared + "/kessamin-" + std::to_string(::geteuid());
    ScopedEnv noHome{"HOME", nullptr};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnv tmpdir{"TMPDIR", shared.c_str()};

    void SetUp() override {
        win32seams::SetTempFolder("");
        TempTree::MakeDir(shared);
        // Set with chmod because the umask would take bits from a mode given when the folder is
        // made. The sticky bit keeps users from removing each other's entries.
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    }

    // The reported folder, or "" when refused.
    static std::string TempPath() {
        char buffer[520] = {};
        const DWORD length = GetTempPathA(sizeof buffer, buffer);
        // Also holds for a refusal: the length is then 0 and the zeroed buffer reads as "".
        EXPECT_EQ(length, std::string(buffer).size());
        return std::string(buffer, length);
    }
    // lstat does not follow a link, so a symlink at this path would show up as one and fail the
    // check for a folder.
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0);
        return st.st_mode;
    }
};

TEST_F(TempFolderTest, MakesAPrivateFolderOfItsOwnBelowTheSharedOne) {
    EXPECT_EQ(TempPath(), TempTree::Bs(own) + "\\");
    EXPECT_FALSE(win32places::TempFolderLasts()) << "emptied at restart";
    EXPECT_TRUE(S_ISDIR(ModeOf(own)));
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);
    // The first call made the folder, so this one finds it there and has to accept it.
    EXPECT_EQ(TempPath(), TempTree::Bs(own) + "\\") << "found again the next time";
}

TEST_F(TempFolderTest, RuntimeFolderIsUsedOnlyWhenPrivate) {
    const std::string run = tree.root + "/run";
    TempTree::MakeDir(run);
    const std::string link = tree.root + "/run-link";
    ASSERT_EQ(::symlink(run.c_str(), link.c_str()), 0);
    // Hides the value set by the fixture until the test ends.
    ScopedEnv runtimeSet("XDG_RUNTIME_DIR", run.c_str());

    ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
    EXPECT_EQ(TempPath(), TempTree::Bs(run) + "\\");
    // Has to be checked before the next step, which falls back to this folder and makes it.
    EXPECT_FALSE(TempTree::Exists(own));
    EXPECT_FALSE(win32places::TempFolderLasts()) << "emptied at logout";

    ASSERT_EQ(::chmod(run.c_str(), 0755), 0);
    EXPECT_EQ(TempPath(), TempTree::Bs(own) + "\\") << "readable by others";

    // Private again, so that the link is the only thing left to object to.
    ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
    ScopedEnv runtimeLink("XDG_RUNTIME_DIR", link.c_str());
    EXPECT_EQ(TempPath(), TempTree::Bs(own) + "\\") << "a symlink";
}

TEST_F(TempFolderTest, TmpdirThatIsNoFolderFromTheRootFallsBackAndNeverGivesTheSharedFolder) {
    // Run from the tree, so that "shared" names a folder relative to here.
    char startFolder[4096] = {};
    ASSERT_NE(::getcwd(startFolder, sizeof startFolder), nullptr);
    ASSERT_EQ(::chdir(tree.root.c_str()), 0);
    TempTree::WriteBytes(tree.root + "/plain", "");
    // This test leaves the tree: with no usable TMPDIR the folder is made below the real /tmp.
    const std::string real = "/tmp/kessamin-" + std::to_string(::geteuid());
    // Remembered so that the clean-up leaves a folder alone that was there before the test.
    const bool wasThere = TempTree::Exists(real);
    // A missing name, a plain file and a relative name. The last does exist from the current
    // folder, so it is turned down only for not starting at the root.
    for (const std::string& value :
         {tree.root + "/nothing", tree.root + "/plain", std::string("shared")}) {
        SCOPED_TRACE(value);
        ScopedEnv unusable("TMPDIR", value.c_str());
        const std::string path = TempPath();
        EXPECT_NE(path, "\\tmp\\");
        EXPECT_EQ(path, "\\tmp\\kessamin-" + std::to_string(::geteuid()) + "\\");
    }
    // rmdir removes only an empty folder, so files put there by something else would survive.
    if (!wasThere) ::rmdir(real.c_str());
    // The current folder belongs to the whole process; later tests would otherwise run from a tree
    // that is gone.
    ASSERT_EQ(::chdir(startFolder), 0);
}

TEST_F(TempFolderTest, PlantedSymlinkIsRefused) {
    const std::string elsewhere = tree.root + "/elsewhere";
    TempTree::MakeDir(elsewhere);
    // The target belongs to the user and is private, so a check that followed the link would find
    // nothing wrong.
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), own.c_str()), 0);
    // A refusal gives no folder at all; it does not fall back to the shared one.
    EXPECT_EQ(TempPath(), "");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));
    EXPECT_TRUE(TempTree::List(elsewhere).empty());
}

TEST_F(TempFolderTest, FolderOthersCanReachIsRefused) {
    TempTree::MakeDir(own);
    // Any single bit for group or others is enough: 0710 and 0701 give only the right to pass
    // through the folder, not to list it or write in it.
    for (const mode_t mode : {0770, 0707, 0710, 0701, 0777}) {
        ASSERT_EQ(::chmod(own.c_str(), mode), 0);
        EXPECT_EQ(TempPath(), "") << std::oct << mode;
    }
    // The same folder with its mode put right is accepted, so an earlier refusal is not
    // remembered.
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
    EXPECT_EQ(TempPath(), TempTree::Bs(own) + "\\");
}

TEST_F(TempFolderTest, FileInItsPlaceIsRefused) {
    TempTree::WriteBytes(own, "");
    EXPECT_EQ(TempPath(), "");
}

TEST_F(TempFolderTest, FolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
    TempTree::MakeDir(own);
    // The mode is in order, so only the owner can be the reason for the refusal. Root could use
    // the folder anyway, which means that a mere attempt to open it would not tell.
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
    ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
    EXPECT_EQ(TempPath(), "");
}

TEST_F(TempFolderTest, ShortBufferGetsTheSizeNeeded) {
    const std::string expected = TempTree::Bs(own) + "\\";
    // One byte short: it holds the text but not the NUL. For a text of 30 characters the call gets
    // 30 and answers 31; with 31 bytes it answers 30, the length without the NUL.
    std::string buffer(expected.size(), 'q');
    EXPECT_EQ(GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data()), expected.size() + 1);
    EXPECT_EQ(buffer, std::string(expected.size(), 'q')) << "left untouched";
    buffer.resize(expected.size() + 1);
    EXPECT_EQ(GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data()), expected.size());
    // The buffer is one longer than the text, so its NUL is compared as well.
    EXPECT_EQ(buffer, expected + '\0');
}

TEST_F(TempFolderTest, TestFolderStandsInForTheRealOne) {
    // Goes before TMPDIR, which still points to the shared folder; the check on own shows that
    // nothing was made there.
    win32seams::SetTempFolder(tree.temp);
    EXPECT_EQ(TempPath(), TempTree::Bs(tree.temp) + "\\");
    EXPECT_FALSE(TempTree::Exists(own));
    EXPECT_TRUE(win32places::TempFolderLasts()) << "it stands for the cache folder";
}

TEST_F(TempFolderTest, JapaneseFolderGetsItsBackslashAfterA5CByte) {
    win32seams::SetTempFolder(tree.root + Utf8(u8"/一時表"));
    // The text before the added backslash already ends in the byte 0x5C, from 表. A test of the
    // last byte alone would add nothing.
    EXPECT_EQ(TempPath(), TempTree::Bs(tree.root) + "\\一時表\\");
    // A name CP932 cannot hold comes up as its alias.
    win32seams::SetTempFolder(tree.root + Utf8(u8"/\U0001F600"));
    EXPECT_EQ(TempPath(), TempTree::Bs(tree.root) + "\\~1\\");
}

// With a home: the user's cache folder, which lasts across logins.
class CacheFolderTest : public TempFolderTest {
protected:
    std::string cache = tree.home + "/.cache";
    // The members of the base class are set up first, so this replaces the missing HOME from
    // noHome.
    ScopedEnv home{"HOME", tree.home.c_str()};
    std::string run = tree.root + "/run";

    void SetUp() override {
        // Makes the shared folder, which the fallback tests still need.
        TempFolderTest::SetUp();
        TempTree::MakeDir(run);
        ASSERT_EQ(::chmod(run.c_str(), 0700), 0);
    }
};

TEST_F(CacheFolderTest, CacheOfTheHomeComesFirstAndIsMadePrivateWhenSomethingGoesIn) {
    // A good runtime folder is on offer too, so the result shows which of the two is preferred.
    ScopedEnv runtimeSet("XDG_RUNTIME_DIR", run.c_str());
    EXPECT_EQ(TempPath(), TempTree::Bs(cache) + "\\");
    EXPECT_TRUE(win32places::TempFolderLasts()) << "not made yet, and still the one that lasts";
    EXPECT_FALSE(TempTree::Exists(cache)) << "no empty folder is made";
    EXPECT_FALSE(TempTree::Exists(own));
    // Makes two levels: the missing cache folder, with mode 0700, and then "kessamin" in it.
    // Elsewhere a missing parent makes the creation fail, as CreateDirMakesOneLevel expects of
    // sysutils::CreateDir.
    ASSERT_TRUE(CreateDirectoryA((TempTree::Bs(cache) + "\\kessamin").c_str(), nullptr));
    EXPECT_EQ(ModeOf(cache) & 0777, 0700u);
    EXPECT_TRUE(TempTree::Exists(cache + "/kessamin"));
    // Takes away only the subfolder; the cache itself is needed for the next step.
    std::filesystem::remove_all(cache + "/kessamin");

    // One the user made with the usual umask serves as it is.
    ASSERT_EQ(::chmod(cache.c_str(), 0755), 0);
    EXPECT_EQ(TempPath(), TempTree::Bs(cache) + "\\");
    // Others may read this folder but not write in it, and its mode is left as it was. The runtime
    // folder is held to a stricter rule: 0755 is refused there.
    EXPECT_EQ(ModeOf(cache) & 0777, 0755u);
}

TEST_F(CacheFolderTest, XdgCacheHomeFromTheRootIsUsedAndARelativeOneIsNot) {
    const std::string chosen = tree.root + "/chosen-cache";
    {
        // The slash at the end must not lead to two backslashes in the result.
        ScopedEnv cacheHome("XDG_CACHE_HOME", (chosen + "/").c_str());
        EXPECT_EQ(TempPath(), TempTree::Bs(chosen) + "\\");
    }
    // Skipped as if it were not set, so the cache below HOME is used again.
    ScopedEnv relative("XDG_CACHE_HOME", "chosen-cache");
    EXPECT_EQ(TempPath(), TempTree::Bs(cache) + "\\");
}

TEST_F(CacheFolderTest, UnsafeCacheFallsBackToThePrivateFolders) {
    const std::string elsewhere = tree.root + "/elsewhere";
    TempTree::MakeDir(elsewhere);
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
    // Each make puts one unsuitable thing at the path of the cache. An ASSERT inside it ends only
    // that function, not the test.
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"someone else's symlink",
         [&] {
             ASSERT_EQ(::symlink(elsewhere.c_str(), cache.c_str()), 0);
             if (::geteuid() == 0) {
                 // lchown changes the owner of the link itself; chown would follow it and change
                 // the target.
                 ASSERT_EQ(::lchown(cache.c_str(), 65534, 65534), 0);
             }
         }},
        {"a file", [&] { TempTree::WriteBytes(cache, ""); }},
        {"writable by a group with others in it",
         [&] {
             TempTree::MakeDir(cache);
             ::chmod(cache.c_str(), 0770);
             if (::geteuid() == 0) {
                 // A user id of -1 leaves the owner as it is, so only the group changes.
                 ASSERT_EQ(::chown(cache.c_str(), static_cast<uid_t>(-1), 65534), 0);
             }
         }},
        {"writable by others",
         [&] {
             // The sticky bit is set as on the shared folder, yet a cache that others can write in
             // is still refused.
             TempTree::MakeDir(cache);
             ::chmod(cache.c_str(), 01777);
         }},
        {"someone else's",
         [&] {
             TempTree::MakeDir(cache);
             ::chmod(cache.c_str(), 0700);
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(cache.c_str(), 65534, 65534), 0);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Matches both cases whose text starts this way. Only root can give a file away; without
        // that the cache would stay the user's own and would rightly be used.
        if (std::string(c.what).find("someone else's") == 0 && ::geteuid() != 0) continue;
        c.make();
        {
            // With the runtime variable set, its folder is next in line; once this block ends, the
            // folder below the shared one is.
            ScopedEnv runtimeSet("XDG_RUNTIME_DIR", run.c_str());
            EXPECT_EQ(TempPath(), TempTree::Bs(run) + "\\");
            EXPECT_FALSE(win32places::TempFolderLasts());
        }
        EXPECT_EQ(TempPath(), TempTree::Bs(own) + "\\") << "never the shared folder itself";
        EXPECT_FALSE(win32places::TempFolderLasts());
        EXPECT_TRUE(TempTree::List(elsewhere).empty());
        // Clears the path for the next case. A symlink is removed itself and not followed, so its
        // target stays.
        std::filesystem::remove_all(cache);
    }
}

// What an ordinary home has: ~/.cache moved to another disk and linked,
// or group-writable under a umask of 002 with the user's own group.
TEST_F(CacheFolderTest, TheUsersOwnLinkOrPrivateGroupIsTrusted) {
    const std::string elsewhere = tree.root + "/elsewhere";
    TempTree::MakeDir(elsewhere);
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0700), 0);
    // With this mode other users cannot put a link of their own into the home.
    ASSERT_EQ(::chmod(tree.home.c_str(), 0755), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), cache.c_str()), 0);
    // The name handed up is that of the link, not of its target.
    EXPECT_EQ(TempPath(), TempTree::Bs(cache) + "\\");
    EXPECT_TRUE(win32places::TempFolderLasts());
    // Removes the link so that a real folder can take its place below.
    ASSERT_EQ(::unlink(cache.c_str()), 0);

    // The group of the user's files, when no one else is in it.
    const gid_t ownGroup = ::getegid();
    bool others = false;
    ::setpwent();
    // A user belongs to a group either through the group id in the passwd entry or through the
    // member list of the group. This loop covers the first way, gr_mem below the second.
    while (const passwd* entry = ::getpwent())
        if (entry->pw_gid == ownGroup && entry->pw_uid != ::geteuid()) others = true;
    ::endpwent();
    const struct group* found = ::getgrgid(ownGroup);
    // A group without an entry also leads to the skip, as its members cannot be known. The checks
    // of the link above have run by then.
    if (others || found == nullptr || (found->gr_mem != nullptr && found->gr_mem[0] != nullptr))
        GTEST_SKIP() << "the user's group has other members here";
    TempTree::MakeDir(cache);
    // The write bit for the group is accepted here because nobody else is in it, unlike the case
    // with others in the group above.
    ASSERT_EQ(::chmod(cache.c_str(), 0775), 0);
    EXPECT_EQ(TempPath(), TempTree::Bs(cache) + "\\");
}

TEST_F(CacheFolderTest, HomeCp932CannotSpellIsHandedUpUnderAnAliasThatReachesIt) {
    const std::string josesHome = tree.root + Utf8(u8"/jos\u00e9");
    TempTree::MakeDir(josesHome);
    ScopedEnv homeSet("HOME", josesHome.c_str());
    const std::string path = TempPath();
    // The é is dropped and a number added, so "josé" becomes "jos~1"; ".cache" needs no alias.
    EXPECT_EQ(path, TempTree::Bs(tree.root) + "\\jos~1\\.cache\\");

    // The program builds its names on the alias; they land in the real folder.
    const std::string folder = path + "kessamin";
    // The cache folder is not there yet, so this call makes it as well, reaching it through the
    // alias.
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << GetLastError();
    HandleGuard file(OpenFile(folder + "\\setup.ini", kReadWrite, CREATE_NEW));
    ASSERT_TRUE(file.valid()) << GetLastError();
    EXPECT_TRUE(TempTree::Exists(josesHome + "/.cache/kessamin/setup.ini"));
    // Shown to the user by its real name.
    EXPECT_EQ(win32places::SystemNameShown(folder + "\\setup.ini"),
              josesHome + "/.cache/kessamin/setup.ini");
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    // A second alias such as "jos~2" would make names kept from the first call differ from new
    // ones.
    EXPECT_EQ(TempPath(), path) << "the same alias the next time";
}

}  // namespace
