/*
 * Defines the global log, which starts with no handle; until one is assigned, Close skips
 * CloseHandle and cannot throw.
 */
#include "log_class.h"

#include "close_in_destructor.h"
#include "error_code.h"

graywick::KesmLogClass KesmLog;

namespace graywick {

LogClass::LogClass() : handle(INVALID_HANDLE_VALUE), reserved(0) {}

LogClass::~LogClass() {
    CloseInDestructor([this] { Close(); });
}

void LogClass::Close() {
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) {
        throw ErrClose;
    }
}

}  // namespace graywick
