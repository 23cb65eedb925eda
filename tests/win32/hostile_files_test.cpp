// What CreateFileA and the name calls do with things at a name that are not
// the user's plain files: FIFOs, sockets, devices, symlinks someone else
// could have planted, files the user made read-only.
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Checks how the calls treat entries that aren't the user's plain files: opening one must not make
// the program wait, go through a link someone else could have planted, or change a read-only file.
// The fixture makes a folder for such entries and one ordinary target file; the tests put entries
// there, use them by name, and check the error as well as what is left on disk. Giving links and
// folders to another user takes privilege, so the rows that do so need a run as root. That user is
// nobody, or number 65534 if the system has no such entry.
uid_t NobodyUid() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : static_cast<uid_t>(65534);
}

// Ends the test process if a call blocks: a hang shows as a failed test,
// not as a stalled test run.
class AlarmGuard {
public:
    // Without a handler SIGALRM ends the process. A process has one alarm, so a second guard would
    // replace the first, and either destructor cancels it.
    explicit AlarmGuard(unsigned seconds) { ::alarm(seconds); }
    ~AlarmGuard() { ::alarm(0); }
};

class HostileFilesTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string folder = tree.program + "/lists";
    std::string target = tree.program + "/target.txt";

    void SetUp() override {
        TempTree::MakeDir(folder);
        // Set outright, because the umask could leave the folder writable for the group, and then
        // the user's own links in it would be refused.
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        TempTree::WriteBytes(target, "target\r\n");
    }

    std::string Link(const std::string& name, const std::string& to) {
        const std::string link = folder + "/" + name;
        if (::symlink(to.c_str(), link.c_str()) != 0) throw std::runtime_error("symlink");
        return link;
    }
};

TEST_F(HostileFilesTest, AnythingButARegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = folder + "/fifo.txt";
    // No one opens the other end, so a plain open for reading alone or writing alone would wait
    // here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string socketPath = folder + "/socket.txt";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Room must be left for a closing zero: copy adds none, and the one that ends the name comes
    // from the zeroed struct.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const AlarmGuard guard(10);
    for (const std::string& path : {fifo, socketPath, std::string("/dev/null")}) {
        for (DWORD access : {GENERIC_READ, GENERIC_WRITE, kReadWrite}) {
            for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS}) {
                HandleGuard handle(OpenFile(TempTree::Bs(path), access, disposition));
                EXPECT_FALSE(handle.valid()) << path << " " << access << " " << disposition;
                // A device outside the program's places is refused as such
                // for writing before it is even opened.
                const bool outside = path == "/dev/null" && access != GENERIC_READ;
                // /dev/null gives ENXIO for reading and EACCES for both kinds of writing access;
                // the FIFO and the socket give ENXIO throughout.
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(outside ? EACCES : ENXIO)) << path;
            }
        }
    }
    ::close(listening);
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "a refused open leaves the FIFO where it is";
}

// One answer to the question of who could have put a link at a name. A link is followed only if
// the user owns both it and its folder, and no one else can write to that folder.
struct LinkCase {
    const char* name;
    bool linkOfNobody;    // the link itself belongs to another user
    mode_t folderMode;    // of the folder the link lives in
    bool folderOfNobody;  // that folder belongs to another user
    bool followed;
};

void PrintTo(const LinkCase& linkCase, std::ostream* out) { *out << linkCase.name; }

// 0775 and 0777 fail on the write bits for group and others. The sticky bit in 01777 limits who
// may remove entries, not who may add them, so it does not help. 0755 passes unless the link or
// the folder belongs to another user.
const LinkCase kLinkCases[] = {
    {"OwnLinkInAPrivateFolder", false, 0700, false, true},
    {"OwnLinkInAFolderOthersCanRead", false, 0755, false, true},
    {"LinkOfAnotherUser", true, 0755, false, false},
    {"OwnLinkInAFolderEveryoneCanWrite", false, 0777, false, false},
    {"OwnLinkInASharedStickyFolder", false, 01777, false, false},
    {"OwnLinkInAFolderTheGroupCanWrite", false, 0775, false, false},
    {"OwnLinkInAFolderOfAnotherUser", false, 0755, true, false},
};

class LinkTest : public HostileFilesTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTest, IsFollowedOnlyWhenNoOneElseCanHavePlantedIt) {
    const LinkCase& c = GetParam();
    const std::string link = Link("data1.txt", target);
    if (c.linkOfNobody) {
        // lchown changes the link itself, where chown would change the target. The group value -1
        // leaves the group alone.
        ASSERT_EQ(::lchown(link.c_str(), NobodyUid(), static_cast<gid_t>(-1)), 0);
    }
    if (c.folderOfNobody) {
        ASSERT_EQ(::chown(folder.c_str(), NobodyUid(), static_cast<gid_t>(-1)), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);

    for (DWORD access : {GENERIC_READ, kReadWrite}) {
        for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS}) {
            HandleGuard handle(OpenFile(TempTree::Bs(link), access, disposition));
            EXPECT_EQ(handle.valid(), c.followed) << access << " " << disposition;
            if (!c.followed) {
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ELOOP));
                continue;
            }
            std::string bytes(16, '\0');
            DWORD got = 0;
            ASSERT_TRUE(ReadFile(handle.get(), bytes.data(), 16, &got, nullptr));
            EXPECT_EQ(bytes.substr(0, got), "target\r\n");
        }
    }
    // Making a file never goes through a link, trusted or not.
    HandleGuard made(OpenFile(TempTree::Bs(link), kReadWrite, CREATE_NEW));
    EXPECT_FALSE(made.valid());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));
    EXPECT_EQ(TempTree::ReadBytes(target), "target\r\n");
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTest, ::testing::ValuesIn(kLinkCases),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(HostileFilesTest, ALinkThatLeadsNowhereMakesNoFile) {
    const std::string missing = tree.program + "/missing.txt";
    const std::string link = Link("data1.txt", missing);
    for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS}) {
        // open(2) with O_CREAT alone would follow such a link and make the file it points to, so
        // OPEN_ALWAYS must not simply pass the name on.
        HandleGuard handle(OpenFile(TempTree::Bs(link), kReadWrite, disposition));
        EXPECT_FALSE(handle.valid()) << disposition;
    }
    EXPECT_FALSE(TempTree::Exists(missing));
    // Each link here shows as a reparse point. What it leads to adds the normal or the directory
    // flag, and a dead link adds nothing.
    EXPECT_EQ(GetFileAttributesA(TempTree::Bs(link).c_str()), FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA(TempTree::Bs(Link("words.txt", target)).c_str()),
              FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA(TempTree::Bs(Link("sub", tree.desktop)).c_str()),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA(TempTree::Bs(target).c_str()), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(HostileFilesTest, AReadOnlyFileIsReadButNeitherWrittenDeletedNorReplaced) {
    // Root ignores permission bits; the layer does not.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const std::string name = TempTree::Bs(target);
    for (DWORD access : {GENERIC_WRITE, kReadWrite}) {
        for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS}) {
            // CREATE_ALWAYS has to be refused before the file is cut, or the content compared
            // below would be lost.
            HandleGuard handle(OpenFile(name, access, disposition));
            EXPECT_FALSE(handle.valid()) << access << " " << disposition;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));
        }
    }
    {
        HandleGuard reader(OpenFile(name, GENERIC_READ, OPEN_EXISTING));
        EXPECT_TRUE(reader.valid());
    }
    // unlink(2) and rename(2) ask for write access to the folder, not to the file, so the layer
    // has to look at the file's own bit.
    EXPECT_FALSE(DeleteFileA(name.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));

    const std::string other = tree.program + "/other.txt";
    TempTree::WriteBytes(other, "other");
    EXPECT_FALSE(MoveFileExA(TempTree::Bs(other).c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));
    EXPECT_EQ(TempTree::ReadBytes(target), "target\r\n");
    EXPECT_EQ(TempTree::ReadBytes(other), "other");

    // Only the owner's write bit counts: a file the owner may write is not
    // read-only, however the others are set.
    ASSERT_EQ(::chmod(target.c_str(), 0200), 0);
    HandleGuard writer(OpenFile(name, GENERIC_WRITE, OPEN_EXISTING));
    EXPECT_TRUE(writer.valid());
}

TEST_F(HostileFilesTest, FinalPathNameResolvesLinks) {
    const std::string link = Link("data1.txt", "../target.txt");
    HandleGuard handle(OpenFile(TempTree::Bs(link), GENERIC_READ, OPEN_EXISTING));
    ASSERT_TRUE(handle.valid());
    // Too small on purpose: the result is then the size needed with the closing zero, while a call
    // that fits returns the length without it.
    char small[4] = {};
    const DWORD needed =
        GetFinalPathNameByHandleA(handle.get(), small, sizeof small, FILE_NAME_NORMALIZED);
    char resolved[PATH_MAX];
    // The temporary folder may itself lie behind a link, so the expected name is resolved as well.
    ASSERT_NE(::realpath(target.c_str(), resolved), nullptr);
    const std::string expected = TempTree::Bs(resolved);
    EXPECT_EQ(needed, expected.size() + 1);
    std::string name(needed, '\0');
    EXPECT_EQ(GetFinalPathNameByHandleA(handle.get(), name.data(), needed, FILE_NAME_NORMALIZED),
              expected.size());
    EXPECT_EQ(name.c_str(), expected);

    EXPECT_EQ(
        GetFinalPathNameByHandleA(INVALID_HANDLE_VALUE, name.data(), needed, FILE_NAME_NORMALIZED),
        0u);
    // A file removed since it was opened has no name any more.
    ASSERT_EQ(::unlink(target.c_str()), 0);
    EXPECT_EQ(GetFinalPathNameByHandleA(handle.get(), name.data(), needed, FILE_NAME_NORMALIZED),
              0u);
}

TEST_F(HostileFilesTest, FindListsTheMatchingEntriesOfOneFolder) {
    // Against the pattern data1.txt.~*.tmp the first two match. data1.txt lacks the ending,
    // data2.txt.~0.tmp begins otherwise, and the leading dot keeps the last one out.
    for (const char* name : {"data1.txt.~0.tmp", "data1.txt.~ab.tmp", "data1.txt",
                             "data2.txt.~0.tmp", ".data1.txt.~1.tmp"}) {
        TempTree::WriteBytes(folder + "/" + name, "x");
    }
    TempTree::MakeDir(folder + "/data1.txt.~dir.tmp");
    Link("data1.txt.~link.tmp", target);

    WIN32_FIND_DATAA found{};
    const std::string pattern = TempTree::Bs(folder) + "\\data1.txt.~*.tmp";
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::map<std::string, DWORD> seen;
    do {
        seen[found.cFileName] = found.dwFileAttributes;
    } while (FindNextFileA(search, &found));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
    EXPECT_TRUE(FindClose(search));
    // The link shows only its own flag here, though its target is a plain file; GetFileAttributesA
    // adds the target's flag as well.
    EXPECT_EQ(seen, (std::map<std::string, DWORD>{
                        {"data1.txt.~0.tmp", FILE_ATTRIBUTE_NORMAL},
                        {"data1.txt.~ab.tmp", FILE_ATTRIBUTE_NORMAL},
                        {"data1.txt.~dir.tmp", FILE_ATTRIBUTE_DIRECTORY},
                        {"data1.txt.~link.tmp", FILE_ATTRIBUTE_REPARSE_POINT},
                    }));

    // Only '*' and '?' are wildcards.
    TempTree::WriteBytes(folder + "/data[1].txt.~0.tmp", "x");
    // As a shell pattern, [1] would match the digit 1 and find data1.txt.~0.tmp, which exists too.
    const std::string bracket = TempTree::Bs(folder) + "\\data[1].txt.~?.tmp";
    const HANDLE literal = FindFirstFileA(bracket.c_str(), &found);
    ASSERT_NE(literal, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(found.cFileName, "data[1].txt.~0.tmp");
    EXPECT_FALSE(FindNextFileA(literal, &found));
    FindClose(literal);

    const std::string none = TempTree::Bs(folder) + "\\nothing*";
    // No match at all is a failure of the first call, so there is no search to close.
    EXPECT_EQ(FindFirstFileA(none.c_str(), &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENOENT));
    const std::string noFolder = TempTree::Bs(folder) + "\\missing\\*";
    EXPECT_EQ(FindFirstFileA(noFolder.c_str(), &found), INVALID_HANDLE_VALUE);
}

}  // namespace
