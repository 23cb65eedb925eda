#include "platform/win32/stop_point.h"
#include "platform/win32/sysutils.h"

#include <csignal>
#include <cstdlib>
#include <string_view>

namespace win32seams {

void StopPoint(const char* step, const char* fileName) {
    const char* asked = std::getenv("KESSAMIN_STOP_AT");
    if (asked == nullptr || step == nullptr) return;
    const std::string_view wanted = asked;
    const std::string_view stepName = step;
    if (wanted.substr(0, stepName.size()) != stepName) return;
    const std::string_view rest = wanted.substr(stepName.size());
    if (!rest.empty()) {
        if (rest.front() != ':' || fileName == nullptr) return;
        std::string_view name = fileName;
        const auto slash = sysutils::LastDelimiter(name, "\\");
        if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
        if (rest.substr(1) != name) return;
    }
    std::raise(SIGKILL);
}

}  // namespace win32seams
