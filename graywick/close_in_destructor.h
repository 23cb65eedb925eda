// How the file classes' destructors close what they hold: a close that
// throws is tried once more, and nothing leaves the destructor.
#pragma once

namespace graywick {

template <class Close>
void CloseInDestructor(Close close) noexcept {
    try {
        close();
    } catch (...) {
        try {
            close();
        } catch (...) {
        }
    }
}

}  // namespace graywick
