// The log classes. Nothing opens a log; the one global log object is built
// during static initialisation and destroyed at exit.
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

namespace graywick {

class LogClass {
public:
    LogClass();
    ~LogClass();
    LogClass(const LogClass&) = delete;
    LogClass& operator=(const LogClass&) = delete;

    // Throws ErrClose when a held handle cannot be closed; the handle field
    // is left as it was.
    void Close();

    HANDLE handle;
    std::uint32_t reserved;  // unused
};

class KesmLogClass : public LogClass {};

}  // namespace graywick

extern graywick::KesmLogClass KesmLog;
