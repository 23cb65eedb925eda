// Writes land only in the program's own places: the program folder, the
// per-user store, the `kessamin` folder on the Desktop, the temporary
// folder (and files made new on the Desktop itself). A name that leads
// elsewhere through a symlinked folder, a symlinked file or a hard link is
// read, never written.
#include "platform/win32/seams.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SetUp writes these bytes and the test compares them after each case. A write by WriteOpen that
// got through would leave "x\nctim\n", so even two bytes written in place show up.
const std::string kVictimBytes = "victim\n";

// Holds a reference, so the TempTree must outlive it. Paths are built with forward slashes, as the
// POSIX calls take them, and go through Bs only where a Win32 call gets them.
struct Places {
    const TempTree& tree;
    std::string Program(const std::string& relative) const { return tree.program + "/" + relative; }
    std::string Outside(const std::string& relative) const {
        return tree.root + "/outside/" + relative;
    }
    std::string Victim() const { return Outside("victim.txt"); }
    static std::string Bs(const std::string& path) { return TempTree::Bs(path); }
};

bool Link(const std::string& to, const std::string& at) {
    return ::symlink(to.c_str(), at.c_str()) == 0;
}

// Opens for writing with the disposition and writes one line.
bool WriteOpen(const std::string& path, DWORD disposition) {
    HandleGuard file(OpenFile(TempTree::Bs(path), GENERIC_READ | GENERIC_WRITE, disposition));
    // The test reads GetLastError after this returns, so nothing on the refused path may set
    // another error in between.
    if (!file.valid()) return false;
    DWORD put = 0;
    return WriteFile(file.get(), "x\n", 2, &put, nullptr) != FALSE;
}

bool Readable(const std::string& path) {
    HandleGuard file(OpenFile(TempTree::Bs(path), GENERIC_READ, OPEN_EXISTING));
    return file.valid();
}

struct WriteCase {
    const char* name;
    // Returns void because ASSERT_TRUE and ASSERT_EQ need that; a failed one leaves only this
    // function, and the test body has to look for it.
    std::function<void(const Places&)> plant;
    // The write; true when the call succeeded.
    std::function<bool(const Places&)> write;
    // False asks for more than a failed call: the error code must be EACCES, so a write that fails
    // because a file is missing doesn't pass.
    bool allowed;
    // Read through the same name afterwards, when set: it still reads.
    std::function<std::string(const Places&)> stillReadable;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

const WriteCase kCases[] = {
    // Another user made the program folder's `2buttons` a link to a victim's folder.
    {"FolderLinkedOutMakesNoNewFile",
     [](const Places& p) { ASSERT_TRUE(Link(p.Outside(""), p.Program("2buttons"))); },
     [](const Places& p) { return WriteOpen(p.Program("2buttons/setup.ini"), OPEN_ALWAYS); }, false,
     [](const Places& p) { return p.Program("2buttons/victim.txt"); }},
    {"FolderLinkedOutWritesNoFileThere",
     [](const Places& p) { ASSERT_TRUE(Link(p.Outside(""), p.Program("2buttons"))); },
     [](const Places& p) { return WriteOpen(p.Program("2buttons/victim.txt"), OPEN_EXISTING); },
     false, nullptr},
    {"FolderLinkedOutTakesNoRename",
     [](const Places& p) {
         ASSERT_TRUE(Link(p.Outside(""), p.Program("2buttons")));
         // The source lies in the program folder itself, so the refusal can come only from where
         // the new name leads.
         TempTree::WriteBytes(p.Program("new.txt"), "new\n");
     },
     [](const Places& p) {
         // With MOVEFILE_REPLACE_EXISTING, the victim already being there is no reason to fail,
         // which leaves the place as the cause.
         return MoveFileExA(p.Bs(p.Program("new.txt")).c_str(),
                            p.Bs(p.Program("2buttons/victim.txt")).c_str(),
                            MOVEFILE_REPLACE_EXISTING) != FALSE;
     },
     false, nullptr},
    {"FolderLinkedOutTakesNoFolder",
     [](const Places& p) { ASSERT_TRUE(Link(p.Outside(""), p.Program("2buttons"))); },
     [](const Places& p) {
         return CreateDirectoryA(p.Bs(p.Program("2buttons/made")).c_str(), nullptr) != FALSE;
     },
     false, nullptr},
    {"FolderLinkedOutLosesNoFile",
     [](const Places& p) { ASSERT_TRUE(Link(p.Outside(""), p.Program("2buttons"))); },
     [](const Places& p) {
         return DeleteFileA(p.Bs(p.Program("2buttons/victim.txt")).c_str()) != FALSE;
     },
     false, nullptr},
    // The user's own link from a word list to a file of theirs elsewhere.
    {"FileLinkedOutIsNotWritten",
     [](const Places& p) { ASSERT_TRUE(Link(p.Victim(), p.Program("data1.txt"))); },
     [](const Places& p) { return WriteOpen(p.Program("data1.txt"), OPEN_EXISTING); }, false,
     [](const Places& p) { return p.Program("data1.txt"); }},
    {"FileLinkedOutIsNotTruncated",
     [](const Places& p) { ASSERT_TRUE(Link(p.Victim(), p.Program("data1.txt"))); },
     [](const Places& p) { return WriteOpen(p.Program("data1.txt"), CREATE_ALWAYS); }, false,
     nullptr},
    {"HardLinkIsNotWrittenInPlace",
     [](const Places& p) {
         // A hard link has no target to follow: data1.txt is the victim's own data under a second
         // name, inside the program folder by its path. A check of resolved paths alone would let
         // this write through.
         ASSERT_EQ(::link(p.Victim().c_str(), p.Program("data1.txt").c_str()), 0);
     },
     [](const Places& p) { return WriteOpen(p.Program("data1.txt"), OPEN_ALWAYS); }, false,
     [](const Places& p) { return p.Program("data1.txt"); }},
    {"UpAndOutOfTheProgramFolder", [](const Places&) {},
     [](const Places& p) { return WriteOpen(p.Program("../outside/victim.txt"), OPEN_EXISTING); },
     false, nullptr},
    {"AFileOnTheDesktopIsNotRewritten",
     [](const Places& p) { TempTree::WriteBytes(p.tree.desktop + "/notes.txt", "notes\n"); },
     [](const Places& p) { return WriteOpen(p.tree.desktop + "/notes.txt", OPEN_EXISTING); }, false,
     nullptr},

    // The program's own places, reached directly or through links inside them.
    {"ProgramFolder", [](const Places&) {},
     [](const Places& p) { return WriteOpen(p.Program("data1.txt"), OPEN_ALWAYS); }, true, nullptr},
    {"FolderLinkedInsideTheProgramFolder",
     [](const Places& p) {
         TempTree::MakeDir(p.Program("real"));
         // The resolved folder is what counts: this link has the same name as in the refused
         // cases, but leads to `real` in the program folder.
         ASSERT_TRUE(Link(p.Program("real"), p.Program("2buttons")));
     },
     [](const Places& p) { return WriteOpen(p.Program("2buttons/data1.txt"), OPEN_ALWAYS); }, true,
     nullptr},
    {"FileLinkedInsideTheProgramFolder",
     [](const Places& p) {
         TempTree::WriteBytes(p.Program("real.txt"), "real\n");
         ASSERT_TRUE(Link(p.Program("real.txt"), p.Program("data1.txt")));
     },
     [](const Places& p) { return WriteOpen(p.Program("data1.txt"), OPEN_EXISTING); }, true,
     nullptr},
    {"DesktopOwnFolder", [](const Places& p) { TempTree::MakeDir(p.tree.desktop + "/kessamin"); },
     [](const Places& p) { return WriteOpen(p.tree.desktop + "/kessamin/data1.txt", OPEN_ALWAYS); },
     true, nullptr},
    {"DesktopOwnFolderMadeItself", [](const Places&) {},
     [](const Places& p) {
         return CreateDirectoryA(p.Bs(p.tree.desktop + "/kessamin").c_str(), nullptr) != FALSE;
     },
     true, nullptr},
    {"ANewFileOnTheDesktop", [](const Places&) {},
     [](const Places& p) { return WriteOpen(p.tree.desktop + "/collection0.txt", CREATE_NEW); },
     true, nullptr},
    {"TemporaryFolder", [](const Places&) {},
     [](const Places& p) { return WriteOpen(p.tree.temp + "/x.txt", OPEN_ALWAYS); }, true, nullptr},
    {"TemporaryFolderReachedThroughALink",
     [](const Places& p) {
         ASSERT_TRUE(Link(p.tree.temp, p.tree.home + "/cache"));
         // The setting names the link and not the real folder, so the check has to see `cache` and
         // tree.temp as one place.
         win32seams::SetTempFolder(p.tree.home + "/cache");
     },
     [](const Places& p) { return WriteOpen(p.tree.home + "/cache/x.txt", OPEN_ALWAYS); }, true,
     nullptr},
};

class WritePlacesTest : public ::testing::TestWithParam<WriteCase> {
protected:
    TempTree tree;
    // Declared after `tree`, since members are built in this order and Places binds a reference to
    // it.
    Places places{tree};

    void SetUp() override {
        TempTree::MakeDir(tree.root + "/outside");
        // The victim must stand before a case plants its links: link() needs an existing file, and
        // OPEN_EXISTING would otherwise fail for want of one.
        TempTree::WriteBytes(places.Victim(), kVictimBytes);
    }
};

TEST_P(WritePlacesTest, WritesOnlyInTheProgramsOwnPlaces) {
    const WriteCase& c = GetParam();
    c.plant(places);
    // A link that could not be planted would leave a plain path, and the write would then test
    // something else.
    if (HasFatalFailure()) return;
    const bool wrote = c.write(places);
    EXPECT_EQ(wrote, c.allowed);
    if (!c.allowed) {
        // The Win32 layer used here reports this refusal by its errno number. It is read before
        // the file checks below, which may set the error anew.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EACCES));
    }
    // Outside, nothing changed, nothing new.
    EXPECT_EQ(TempTree::ReadBytes(places.Victim()), kVictimBytes);
    // The listing catches what the byte comparison cannot: a new setup.ini or the folder `made`
    // beside an untouched victim.
    EXPECT_EQ(TempTree::List(tree.root + "/outside"), std::vector<std::string>{"victim.txt"});
    if (c.stillReadable) {
        EXPECT_TRUE(Readable(c.stillReadable(places)));
    }
}

// gtest builds the test names from these, so each case name must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WritePlacesTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
