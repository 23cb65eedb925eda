// The Yes/No question, the message that names a file, and the processing
// of one pending window message.
#pragma once

#include <string>

// A warning dialog with Yes and No; true only when the user chose Yes (false
// also when the dialog cannot be shown).
bool AskYesNo(const std::string& message);
// The plain message: `text`, then the file `path` (program form) as the
// system writes it, in the user's own characters: the real folder names
// ("/home/josé/Desktop/collection0.txt"), not the short aliases the program
// knows them by. Where the system cannot tell that name, the program's form
// with '/' between folders. Throws what showing the box throws.
void ShowMessageNamingFile(const std::string& text, const std::string& path);
// Takes one pending message of the thread, if any, and dispatches it.
void ProcessOneMessage();
