// Owns one Win32 handle and closes it when destroyed.
#pragma once

#include "platform/win32/win32.h"

namespace graywick {

class HandleClass {
public:
    HandleClass();
    ~HandleClass();
    HandleClass(const HandleClass&) = delete;
    HandleClass& operator=(const HandleClass&) = delete;

    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }

    // INVALID_HANDLE_VALUE means "no handle".
    HANDLE handle;
};

}  // namespace graywick
