// A seam for tests of the whole program (built into test builds only; the
// program a user installs has a StopPoint that does nothing): named steps
// of the start-up and of a file operation at which the process can be made
// to die, as a crash, a kill or a power cut would end it, or be sent the
// end of the session, as a logout or Ctrl+C would, so a test can act
// exactly there; or which it notes down, so a test knows how far it got
// without watching the clock.
#pragma once

namespace win32seams {

// A step is named by `step`, or by `step:<name>` where <name> is the last
// part of `fileName` (after its last '\'; empty for a step without a file).
//
// When the environment variable KESSAMIN_STEP_LOG names a file, each step
// reached is first appended to it as a line "<step>:<name>".
// When KESSAMIN_STOP_AT names this step, the process ends at once by
// SIGKILL. When KESSAMIN_SIGNAL_AT names it, the process sends itself
// SIGTERM (its handler, if any, serves it as the end of the session) and
// goes on. Without these variables it does nothing.
void StopPoint(const char* step, const char* fileName);

}  // namespace win32seams
