// The Yes/No question and the processing of one pending window message.
#pragma once

#include <string>

// A warning dialog with Yes and No; true only when the user chose Yes (false
// also when the dialog cannot be shown).
bool AskYesNo(const std::string& message);
// Takes one pending message of the thread, if any, and dispatches it.
void ProcessOneMessage();
