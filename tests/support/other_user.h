// Runs a piece of a test in a child process under an ordinary user, so that
// file permissions apply (root ignores them). As root the child becomes the
// user "nobody"; otherwise it keeps the current user.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The text `body` returned in the child, or nothing when the child could not
// be started, could not drop its rights or did not end normally.
std::optional<std::string> RunAsOtherUser(const std::function<std::string()>& body);

// Lets every user enter and write the folder (a test tree is private to
// root at first).
void OpenFolderToEveryone(const std::string& folder);
// Takes the write right away from everyone; the folder can still be entered.
void MakeFolderReadOnly(const std::string& folder);
void MakeFileReadOnly(const std::string& file);
