/*
 * Takes blocks below 2 MiB from the C heap and larger ones from VirtualAlloc. No block records its
 * origin, so the byte count handed back must be the one it was allocated with.
 */
#include "words/raw_buffer.h"

#include <cstdlib>
#include <new>

#include "platform/win32/memory.h"

namespace {

// From this size on a block comes straight from the system.
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

}  // namespace

void* AllocateRaw(std::size_t bytes, bool zeroed) {
    if (bytes == 0) return nullptr;
    void* block = nullptr;
    if (bytes >= kLargeBlock) {
        // VirtualAlloc gives zeroed pages, so `zeroed` matters only for the heap.
        block = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    } else {
        block = zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    }
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* GrowRaw(void* block, std::size_t oldBytes, std::size_t keptBytes, std::size_t newBytes) {
    if (block == nullptr) return AllocateRaw(newBytes, false);
    if (newBytes == 0) {
        FreeRaw(block, oldBytes);
        return nullptr;
    }
    if (oldBytes < kLargeBlock && newBytes < kLargeBlock) {
        void* const moved = std::realloc(block, newBytes);
        if (moved == nullptr) throw std::bad_alloc();
        return moved;
    }
    // At least one of the sizes is large here, so realloc cannot serve. The old block is freed
    // only after the copy: when the allocation throws, the caller still owns it unchanged.
    void* const moved = AllocateRaw(newBytes, false);
    if (keptBytes > 0) std::memcpy(moved, block, keptBytes < newBytes ? keptBytes : newBytes);
    FreeRaw(block, oldBytes);
    return moved;
}

void FreeRaw(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes >= kLargeBlock) {
        VirtualFree(block, 0, MEM_RELEASE);
    } else {
        std::free(block);
    }
}
