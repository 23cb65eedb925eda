// A scoped heap array, used as a zero-filled scratch buffer by the path
// functions.
#pragma once

#include <cstdint>

namespace graywick {

template <class T>
class ArrayClass {
public:
    ArrayClass() = default;
    ~ArrayClass() {
        delete[] data;
        size = 0;
    }
    ArrayClass(const ArrayClass&) = delete;
    ArrayClass& operator=(const ArrayClass&) = delete;

    // Replaces the array by `count` elements, all zero.
    void Allocate(std::uint32_t count) {
        T* fresh = new T[count]();
        delete[] data;
        data = fresh;
        size = count;
    }

    T* data = nullptr;
    std::uint32_t size = 0;
};

}  // namespace graywick
