// Whether the end of the session has been asked for (SIGTERM, SIGHUP,
// SIGINT, the session manager's end): the one flag the request sets. The
// user-interface thread serves the request from its message loop; work of
// that thread that can run for seconds (a word list of millions of words
// read, split, checked for duplicates or written) looks at the flag between
// its pieces and gives up, so that the request is served at once.
#pragma once

namespace win32session {

// True once the end has been asked for, until forgotten.
bool EndAsked();
// Notes the request; safe inside a signal handler.
void AskEnd();
// Forgets a request already served, so that one process (a test) can run
// the program again.
void ForgetEnd();

}  // namespace win32session
