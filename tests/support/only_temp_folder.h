// The temporary folder as a user meets it when the cache folder cannot be
// trusted: the session's runtime folder, emptied at logout, here named with
// a character CP932 lacks ("pré"), so the program knows it by an alias.
// Every other place is out of reach: the program folder's file is held by
// another, there is no Desktop, and no folder can be made (so none appears
// at the root); the runtime folder holds the program's folders already.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "graywick/file_class_win32.h"
#include "platform/win32/seams.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

class OnlyTheTemporaryFolder {
public:
    // `heldFile`: the file below the program folder (Linux form) that
    // another program holds; `dataFolder` the mode's data folder name.
    OnlyTheTemporaryFolder(const TempTree& tree, const std::string& heldFile,
                           const std::string& dataFolder, bool cacheTrusted)
        : cacheFolder_(tree.root + "/cache"), runtimeFolder_(tree.root + Utf8(u8"/pr\u00e9-run")),
          cache_("XDG_CACHE_HOME", cacheFolder_.c_str()),
          runtime_("XDG_RUNTIME_DIR", runtimeFolder_.c_str()) {
        // Writable by everyone: refused as the temporary folder.
        TempTree::MakeDir(cacheFolder_);
        ::chmod(cacheFolder_.c_str(), cacheTrusted ? 0700 : 0777);
        TempTree::MakeDir(runtimeFolder_);
        ::chmod(runtimeFolder_.c_str(), 0700);
        const std::string kept = cacheTrusted ? cacheFolder_ : runtimeFolder_;
        TempTree::MakeDir(kept + "/kessamin");
        TempTree::MakeDir(kept + "/kessamin/" + dataFolder);
        keptFolder = kept + "/kessamin/" + dataFolder;

        win32seams::SetTempFolder("");
        win32seams::SetDesktopFolder("");
        ::unsetenv("HOME");  // the tree puts it back
        if (!TempTree::Exists(heldFile)) TempTree::WriteBytes(heldFile, "");
        holder_.Open(TempTree::Bs(heldFile).c_str(), graywick::ReadWriteExisting);
        win32seams::FailCall(win32seams::Call::MakeFolder, EACCES, 0, 0);
    }
    ~OnlyTheTemporaryFolder() { win32seams::ClearFailures(); }
    OnlyTheTemporaryFolder(const OnlyTheTemporaryFolder&) = delete;
    OnlyTheTemporaryFolder& operator=(const OnlyTheTemporaryFolder&) = delete;

    // Where the file goes: the runtime folder's (or, trusted, the cache
    // folder's) data folder, as the system names it.
    std::string keptFolder;

private:
    std::string cacheFolder_;
    std::string runtimeFolder_;
    ScopedEnv cache_;
    ScopedEnv runtime_;
    graywick::FileClassWin32 holder_;
};

// What the message adds when the file lies in a folder that does not last.
inline constexpr const char* kPassingFolderNote =
    "ただし、ログアウトや再起動で空になるフォルダにしか保存できませんでした：\r\n";
