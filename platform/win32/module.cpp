// GetModuleFileNameA: the real path of the running executable, in CP932.
#include "platform/win32/layer.h"
#include "platform/win32/names.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Empty with errno set when the link cannot be resolved.
std::string ProgramPath() {
    const std::string& overridden = win32layer::ProgramFileOverride();
    if (!overridden.empty()) return overridden;
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath("/proc/self/exe", nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size) {
    if (module != nullptr) {
        win32layer::FailWith(EINVAL);
        return 0;
    }
    const std::string path = ProgramPath();
    if (path.empty()) {
        win32layer::FailWithErrno();
        return 0;
    }
    // A program folder CP932 cannot name is no folder the program can use.
    const auto programName = win32layer::ProgramName(path);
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
