#include "platform/win32/memory.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <map>

#include "platform/win32/layer.h"

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The length of each block, which munmap needs and VirtualFree is not told.
std::map<void*, std::size_t>& BlockLengths() {
    static std::map<void*, std::size_t> lengths;
    return lengths;
}

}  // namespace

void* VirtualAlloc(void* address, std::size_t size, DWORD allocationType, DWORD protect) {
    if (address != nullptr || size == 0 || allocationType != (MEM_COMMIT | MEM_RESERVE) ||
        protect != PAGE_READWRITE) {
        win32layer::FailWith(EINVAL);
        return nullptr;
    }
    const std::size_t pageSize = 4096;
    const std::size_t length = (size + pageSize - 1) / pageSize * pageSize;
    if (length < size) {
        win32layer::FailWith(ENOMEM);
        return nullptr;
    }
    const bool large = length >= kLargePage;
    // A large block is cut out of a mapping one large page longer, so that
    // it begins on a large page boundary.
    const std::size_t mapped = large ? length + kLargePage : length;
    if (mapped < length) {
        win32layer::FailWith(ENOMEM);
        return nullptr;
    }
    void* const mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        win32layer::FailWithErrno();
        return nullptr;
    }
    auto* block = static_cast<char*>(mapping);
    if (large) {
        const auto at = reinterpret_cast<std::uintptr_t>(mapping);
        const std::size_t head = (kLargePage - at % kLargePage) % kLargePage;
        if (head > 0) munmap(mapping, head);
        block += head;
        const std::size_t tail = mapped - head - length;
        if (tail > 0) munmap(block + length, tail);
        madvise(block, length, MADV_HUGEPAGE);
    }
    try {
        BlockLengths()[block] = length;
    } catch (...) {
        munmap(block, length);
        win32layer::FailWith(ENOMEM);
        return nullptr;
    }
    return block;
}

BOOL VirtualFree(void* address, std::size_t size, DWORD freeType) {
    auto& lengths = BlockLengths();
    const auto found = lengths.find(address);
    if (size != 0 || freeType != MEM_RELEASE || found == lengths.end()) return win32layer::FailWith(EINVAL);
    munmap(address, found->second);
    lengths.erase(found);
    return TRUE;
}
