// Planned failures, call counts and folder overrides for tests.
#include "platform/win32/layer.h"
#include "platform/win32/seams.h"

#include <array>
#include <cerrno>

namespace {

// Relies on StoreCopy being the last enumerator. One added after it must be named here instead, or
// its index would run past both arrays.
constexpr std::size_t kCallCount = static_cast<std::size_t>(win32seams::Call::StoreCopy) + 1;

// A plan for one kind of call; Fails counts skip and times down in place.
struct PlannedFailure {
    bool active = false;
    int err = 0;
    unsigned skip = 0;
    unsigned times = 0;  // 0: without end
};

struct SeamState {
    std::array<PlannedFailure, kCallCount> failures{};
    std::array<unsigned, kCallCount> counts{};
    std::string programFile;
    std::string desktopFolder;
    std::string tempFolder;
    std::uint64_t availableMemory = 0;
};

SeamState& State() {
    static SeamState state;
    return state;
}

std::size_t IndexOf(win32seams::Call call) { return static_cast<std::size_t>(call); }

}  // namespace

namespace win32seams {

// Replaces any plan still pending for the same call and leaves its count alone.
void FailCall(Call call, int err, unsigned skip, unsigned times) {
    PlannedFailure& planned = State().failures[IndexOf(call)];
    planned.active = true;
    planned.err = err;
    planned.skip = skip;
    planned.times = times;
}

unsigned CallCount(Call call) { return State().counts[IndexOf(call)]; }

void SetProgramFile(const std::string& path) { State().programFile = path; }
void SetDesktopFolder(const std::string& path) { State().desktopFolder = path; }
void SetTempFolder(const std::string& path) { State().tempFolder = path; }
void SetAvailableMemory(std::uint64_t bytes) { State().availableMemory = bytes; }

void Reset() { State() = SeamState{}; }

void ClearFailures() {
    State().failures = {};
    State().counts = {};
}

}  // namespace win32seams

namespace win32layer {

bool Fails(win32seams::Call call) {
    SeamState& state = State();
    // Counted before the plan is looked at, so passed, skipped and failed calls all show in
    // CallCount.
    ++state.counts[IndexOf(call)];
    PlannedFailure& planned = state.failures[IndexOf(call)];
    if (!planned.active) return false;
    if (planned.skip > 0) {
        --planned.skip;
        return false;
    }
    // Copied first, because the next line may wipe the plan.
    const int err = planned.err;
    // With skip 1 and times 2, the first call passes, the second and third fail, and the plan is
    // cleared as times reaches 0. A plan that starts with times 0 is never counted down and stays
    // until cleared or replaced.
    if (planned.times > 0 && --planned.times == 0) planned = PlannedFailure{};
    FailWith(err);
    return true;
}

const std::string& ProgramFileOverride() { return State().programFile; }
const std::string& DesktopFolderOverride() { return State().desktopFolder; }
const std::string& TempFolderOverride() { return State().tempFolder; }
std::uint64_t AvailableMemoryOverride() { return State().availableMemory; }

}  // namespace win32layer
