// A seam for crash tests of the whole program: named steps of a file
// operation at which the process can be made to die, as a crash, a kill or a
// power cut would end it, so a test can stop it exactly there.
#pragma once

namespace win32seams {

// When the environment variable KESSAMIN_STOP_AT is `step`, or
// `step:<name>` and the last part of `fileName` (after its last '\') is
// <name>, the process ends at once by SIGKILL. Otherwise, and always when
// the variable is not set, it does nothing.
void StopPoint(const char* step, const char* fileName);

}  // namespace win32seams
