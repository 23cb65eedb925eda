// A fresh folder tree for file tests, standing for the program folder, the
// user's home with its Desktop, and the temporary folder.
//
//   TempTree tree;                       // a member of a fixture, or a local
//   tree.WriteBytes(tree.program + "/setup.ini", "Speed=3\r\n");
//   open(tree.Bs(tree.program) + "\\setup.ini")   // backslash form for the program
//   EXPECT_EQ(tree.ReadBytes(tree.desktop + "/kessamin/x.txt"), "...");
//
// The constructor makes a new folder below the real temporary folder
// ($TMPDIR or /tmp) with these subfolders (all Linux paths, no trailing '/'):
//   program   program folder; the layer reports `programFile` as the
//             program file's full name (GetModuleFileNameA)
//   home      $HOME points here while the tree lives
//   desktop   home + "/Desktop", reported as the Desktop folder
//   temp      reported as the temporary folder (GetTempPathA)
// $XDG_DATA_HOME and $XDG_CACHE_HOME are unset while the tree lives, so the
// per-user store and the cache folder are those below `home`.
// The destructor resets every win32 seam (failures, counts, folders),
// restores $HOME and the XDG variables and removes the whole tree. Failures to set up throw
// std::runtime_error, which GoogleTest reports as a failed test.
// One tree at a time: the seams are global.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    std::string root;
    std::string program;
    std::string programFile;  // program + "/kessamin" (the file itself is not made)
    std::string home;
    std::string desktop;
    std::string temp;

    // '/' → '\': the form in which the program names files.
    static std::string Bs(const std::string& path);

    // Creates or replaces the file with exactly these bytes; throws on failure.
    static void WriteBytes(const std::string& path, const std::string& bytes);
    // The whole content of a file; throws when it cannot be read.
    static std::string ReadBytes(const std::string& path);
    // True when anything (file, folder, symlink) is there.
    static bool Exists(const std::string& path);
    // One folder level (mode 0777 less the umask); throws on failure.
    static void MakeDir(const std::string& path);
    // The names in a folder, sorted, without "." and "..".
    static std::vector<std::string> List(const std::string& folder);

private:
    std::optional<std::string> savedHome_;
    std::optional<std::string> savedDataHome_;
    std::optional<std::string> savedCacheHome_;
};
