#include "words/raw_buffer.h"

#include <cstdlib>
#include <new>

void* AllocateRaw(std::size_t bytes) {
    void* block = std::malloc(bytes);
    if (block == nullptr && bytes != 0) throw std::bad_alloc();
    return block;
}

void* ReallocateRaw(void* block, std::size_t bytes) {
    void* moved = std::realloc(block, bytes);
    if (moved == nullptr && bytes != 0) throw std::bad_alloc();
    return moved;
}

void FreeRaw(void* block) noexcept { std::free(block); }
