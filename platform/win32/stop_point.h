// A seam for crash tests of the whole program: named steps of a file
// operation at which the process can be made to die, as a crash, a kill or a
// power cut would end it, so a test can stop it exactly there, or which it
// notes down, so a test knows how far it got without watching the clock.
#pragma once

namespace win32seams {

// When the environment variable KESSAMIN_STOP_AT is `step`, or
// `step:<name>` and the last part of `fileName` (after its last '\') is
// <name>, the process ends at once by SIGKILL. Otherwise, and always when
// the variable is not set, it does nothing.
//
// When KESSAMIN_STEP_LOG names a file, each step reached is first appended
// to it as a line "<step>:<name>" (<name> as above).
void StopPoint(const char* step, const char* fileName);

}  // namespace win32seams
