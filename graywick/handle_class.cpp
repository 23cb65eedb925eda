/*
 * Starts with no handle; on destruction, closes whatever the public field holds by then, unless
 * that is INVALID_HANDLE_VALUE.
 */
#include "handle_class.h"

#include "close_in_destructor.h"

namespace graywick {

HandleClass::HandleClass() : handle(INVALID_HANDLE_VALUE) {}

HandleClass::~HandleClass() {
    CloseInDestructor([this] {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
        handle = INVALID_HANDLE_VALUE;
    });
}

}  // namespace graywick
