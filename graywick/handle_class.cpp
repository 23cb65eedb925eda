#include "handle_class.h"

namespace graywick {

HandleClass::HandleClass() : handle(INVALID_HANDLE_VALUE) {}

HandleClass::~HandleClass() {
    // Closing raises nothing here, but a second attempt is made if it should,
    // and nothing leaves a destructor.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (handle != INVALID_HANDLE_VALUE) {
                CloseHandle(handle);
            }
            handle = INVALID_HANDLE_VALUE;
            return;
        } catch (...) {
        }
    }
}

}  // namespace graywick
