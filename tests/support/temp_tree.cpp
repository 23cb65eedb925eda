/*
 * Builds a folder tree on disk and points the win32 seams and the process's environment at it,
 * then undoes both on destruction. The folders are made first, so a failure there throws before
 * any seam or variable has changed. The old variables are kept as optionals, which tell an unset
 * one from an empty one. The static file helpers hold no state and work on any Linux path.
 */
#include "tests/support/temp_tree.h"

#include "platform/win32/seams.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace {

[[noreturn]] void Throw(const std::string& what, const std::string& path) {
    throw std::runtime_error("TempTree: " + what + " " + path + ": " + std::strerror(errno));
}

// Remembers a variable and unsets it.
std::optional<std::string> TakeAway(const char* name) {
    std::optional<std::string> saved;
    // Copied into a string at once, because the pointer getenv returns may not outlive the
    // unsetenv below.
    if (const char* value = std::getenv(name)) saved = value;
    ::unsetenv(name);
    return saved;
}

void GiveBack(const char* name, const std::optional<std::string>& saved) {
    if (saved) {
        ::setenv(name, saved->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

std::string RealTempFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    // A relative or empty TMPDIR falls back to /tmp ("build/tmp" does too), so that no path of the
    // tree depends on the working directory.
    return tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
}

}  // namespace

TempTree::TempTree() {
    std::string pattern = RealTempFolder() + "/kessamin-test-XXXXXX";
    // mkdtemp writes the unique name over the six X's in place, so `pattern` holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) Throw("cannot make", pattern);
    root = pattern;
    program = root + "/program";
    programFile = program + "/kessamin";
    home = root + "/home";
    desktop = home + "/Desktop";
    temp = root + "/temp";
    // `home` must come before `desktop`, which lies in it: MakeDir makes one level only.
    for (const std::string* folder : {&program, &home, &desktop, &temp}) MakeDir(*folder);

    // Clears what an earlier test left in the seams; it must precede the setters, whose folders it
    // would wipe.
    win32seams::Reset();
    win32seams::SetProgramFile(programFile);
    win32seams::SetDesktopFolder(desktop);
    win32seams::SetTempFolder(temp);
    if (const char* savedHome = std::getenv("HOME")) savedHome_ = savedHome;
    ::setenv("HOME", home.c_str(), 1);
    savedDataHome_ = TakeAway("XDG_DATA_HOME");
    savedCacheHome_ = TakeAway("XDG_CACHE_HOME");
}

TempTree::~TempTree() {
    win32seams::Reset();
    GiveBack("HOME", savedHome_);
    GiveBack("XDG_DATA_HOME", savedDataHome_);
    GiveBack("XDG_CACHE_HOME", savedCacheHome_);
    namespace fs = std::filesystem;
    // The error_code overloads keep the clean-up from throwing, which in a destructor would end
    // the process.
    std::error_code ignored;
    // A test may have taken rights away from a folder; give them back so
    // the tree can go (root needs none, other users do).
    for (auto it = fs::recursive_directory_iterator(root, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The iterator yields a folder before it enters it, so the rights added here let the next
        // increment descend. is_directory follows links, hence the symlink test: without it a link
        // could change the rights of a folder outside the tree.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
}

std::string TempTree::Bs(const std::string& path) {
    std::string name = path;
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

void TempTree::WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, since buffered bytes may reach the disk only there and a full disk
    // shows up no earlier.
    if (!out) Throw("cannot write", path);
}

std::string TempTree::ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Throw("cannot read", path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempTree::Exists(const std::string& path) {
    struct stat anything {};
    // lstat does not follow links, so a symlink whose target is gone still counts as there.
    return ::lstat(path.c_str(), &anything) == 0;
}

void TempTree::MakeDir(const std::string& path) {
    // A folder that already exists is a failure too.
    if (::mkdir(path.c_str(), 0777) != 0) Throw("cannot make", path);
}

std::vector<std::string> TempTree::List(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) Throw("cannot list", folder);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order. The sort is by byte value, so "B.txt" comes before "a.txt".
    std::sort(names.begin(), names.end());
    return names;
}
