/*
 * Keeps one process-wide flag, of a type that a signal handler may write.
 */
#include "platform/win32/session_end.h"

#include <csignal>

namespace win32session {

namespace {
volatile std::sig_atomic_t g_endAsked = 0;
}  // namespace

bool EndAsked() { return g_endAsked != 0; }
void AskEnd() { g_endAsked = 1; }
void ForgetEnd() { g_endAsked = 0; }

}  // namespace win32session
