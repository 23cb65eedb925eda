#include "platform/win32/stop_point.h"
#include "platform/win32/sysutils.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

namespace win32seams {

namespace {

// The last part of a program file name, after its last '\'.
std::string_view LastPart(const char* fileName) {
    if (fileName == nullptr) return {};
    std::string_view name = fileName;
    const auto slash = sysutils::LastDelimiter(name, "\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return name;
}

void NoteStep(std::string_view step, std::string_view name) {
    const char* log = std::getenv("KESSAMIN_STEP_LOG");
    if (log == nullptr || *log == '\0') return;
    std::string line;
    line.append(step).append(":").append(name).append("\n");
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    // One write with O_APPEND: a reader never sees half a line.
    const ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

// Whether the variable `variable` names the step `step` of the file `fileName`.
bool Asked(const char* variable, std::string_view step, const char* fileName) {
    const char* asked = std::getenv(variable);
    if (asked == nullptr) return false;
    const std::string_view wanted = asked;
    if (wanted.substr(0, step.size()) != step) return false;
    const std::string_view rest = wanted.substr(step.size());
    if (rest.empty()) return true;
    return rest.front() == ':' && rest.substr(1) == LastPart(fileName);
}

}  // namespace

void StopPoint(const char* step, const char* fileName) {
    if (step == nullptr) return;
    const std::string_view stepName = step;
    NoteStep(stepName, LastPart(fileName));
    if (Asked("KESSAMIN_STOP_AT", stepName, fileName)) std::raise(SIGKILL);
    if (Asked("KESSAMIN_SIGNAL_AT", stepName, fileName)) std::raise(SIGTERM);
}

}  // namespace win32seams
