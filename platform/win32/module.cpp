// GetModuleFileNameA: the real path of the running executable, in CP932.
#include "platform/win32/layer.h"
#include "platform/win32/names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace win32layer {

std::string ProgramSystemPath() {
    const std::string& overridden = ProgramFileOverride();
    if (!overridden.empty()) return overridden;
    // The running file does not move: asked once.
    static const std::string real = [] {
        const std::unique_ptr<char, decltype(&std::free)> resolved(
            ::realpath("/proc/self/exe", nullptr), &std::free);
        return resolved ? std::string(resolved.get()) : std::string();
    }();
    if (real.empty()) errno = ENOENT;
    return real;
}

}  // namespace win32layer

DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size) {
    if (module != nullptr) {
        win32layer::FailWith(EINVAL);
        return 0;
    }
    const std::string path = win32layer::ProgramSystemPath();
    if (path.empty()) {
        win32layer::FailWithErrno();
        return 0;
    }
    // A folder CP932 cannot name is handed up under its alias.
    const auto programName = win32layer::HandUpName(path);
    if (!programName) {
        win32layer::FailWithErrno();
        return 0;
    }
    if (fileName == nullptr || size == 0) {
        win32layer::FailWith(ERANGE);
        return 0;
    }
    const std::string& name = *programName;
    if (name.size() >= size) {
        // Cut to fit, still NUL-terminated; the full size tells the caller.
        std::memcpy(fileName, name.data(), size - 1);
        fileName[size - 1] = '\0';
        win32layer::FailWith(ERANGE);
        return size;
    }
    std::memcpy(fileName, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}
