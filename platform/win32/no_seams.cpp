// The seams as the program a user installs has them: no planned failure, no
// folder stands in for the real one, and no step stops or signals the
// process. Test builds link seams.cpp and stop_point.cpp instead (the
// `win32_test_seams` objects), so nothing a test can steer is in the
// released program.
#include "platform/win32/layer.h"
#include "platform/win32/stop_point.h"

#include <string>

namespace win32layer {

bool Fails(win32seams::Call) { return false; }

namespace {
const std::string& NoOverride() {
    static const std::string none;
    return none;
}
}  // namespace

const std::string& ProgramFileOverride() { return NoOverride(); }
const std::string& DesktopFolderOverride() { return NoOverride(); }
const std::string& TempFolderOverride() { return NoOverride(); }
std::uint64_t AvailableMemoryOverride() { return 0; }

}  // namespace win32layer

namespace win32seams {

void StopPoint(const char*, const char*) {}

}  // namespace win32seams
