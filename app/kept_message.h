// The message that tells the user a phrase or a word was kept.
#pragma once

#include <string>

// Shows `message` (what was kept). When the file `path` it went to lies in a
// folder the system empties at logout or restart, the message also says so
// and names the file as the system writes it, so the user can move it to
// safety: "登録完了。" alone would promise a phrase that is gone tomorrow.
void ShowKeptMessage(const std::string& message, const std::string& path);
