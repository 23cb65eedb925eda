/*
 * Maps anonymous pages for each block and unmaps them on release, and separately reports how much
 * memory the system has. Allocation and release share one table from block address to length: a
 * block is entered once its pages are mapped and trimmed, and release accepts only addresses found
 * there. The memory figures don't use the table. They come from /proc/meminfo, or from sysinfo
 * when any needed line is missing, and the load and page file figures are then derived from them.
 */
#include "platform/win32/memory.h"

#include <sys/mman.h>
#include <sys/sysinfo.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
    // Rounds up to whole pages: 1 becomes 4096 and 4097 becomes 8192. A size within 4095 of the
    // type's maximum wraps in the addition and comes out smaller than it went in, which the next
    // check catches.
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
    void* const mapping =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        win32layer::FailWithErrno();
        return nullptr;
    }
    auto* block = static_cast<char*>(mapping);
    if (large) {
        const auto at = reinterpret_cast<std::uintptr_t>(mapping);
        // With a mapping at 5 MB and a length of 2 MB, 4 MB are mapped, head is 1 MB, the block
        // starts at 6 MB and the tail is 1 MB. The outer remainder turns a head of 2 MB into 0
        // when the mapping is already aligned.
        const std::size_t head = (kLargePage - at % kLargePage) % kLargePage;
        if (head > 0) munmap(mapping, head);
        block += head;
        const std::size_t tail = mapped - head - length;
        if (tail > 0) munmap(block + length, tail);
        // Only a hint, so its result is ignored: the block works on ordinary pages too.
        madvise(block, length, MADV_HUGEPAGE);
    }
    try {
        // Adding the entry can throw. The block is then unmapped, since without its length
        // VirtualFree could not release it.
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
    // The address must be the exact start of a live block; null or a pointer into the middle is
    // not found.
    if (size != 0 || freeType != MEM_RELEASE || found == lengths.end())
        return win32layer::FailWith(EINVAL);
    munmap(address, found->second);
    lengths.erase(found);
    return TRUE;
}

namespace {

// The figures of /proc/meminfo named in `keys`, in bytes; false when one
// of them is missing.
bool ReadMemInfo(const char* const (&keys)[4], std::uint64_t (&values)[4]) {
    std::FILE* const info = std::fopen("/proc/meminfo", "re");
    if (info == nullptr) return false;
    bool found[4] = {};
    char line[256];
    while (std::fgets(line, sizeof line, info) != nullptr) {
        for (int i = 0; i < 4; ++i) {
            const std::size_t length = std::strlen(keys[i]);
            unsigned long long kib = 0;
            // The keys end in a colon, so a longer name with the same beginning doesn't match.
            if (std::strncmp(line, keys[i], length) == 0 &&
                std::sscanf(line + length, " %llu", &kib) == 1) {
                // Values found before a failure stay written; the caller's fallback overwrites all
                // four.
                values[i] = static_cast<std::uint64_t>(kib) * 1024;
                found[i] = true;
            }
        }
    }
    std::fclose(info);
    return found[0] && found[1] && found[2] && found[3];
}

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
    if (status == nullptr || status->dwLength != sizeof(MEMORYSTATUSEX)) {
        return win32layer::FailWith(EINVAL);
    }
    static const char* const kKeys[4] = {"MemTotal:", "MemAvailable:", "SwapTotal:", "SwapFree:"};
    std::uint64_t values[4] = {};
    if (!ReadMemInfo(kKeys, values)) {
        // Without /proc: what sysinfo calls free and buffers.
        struct sysinfo info {};
        if (::sysinfo(&info) != 0) return win32layer::FailWithErrno();
        // sysinfo counts in units of mem_unit bytes; a zero unit is taken as single bytes.
        const std::uint64_t unit = info.mem_unit != 0 ? info.mem_unit : 1;
        values[0] = info.totalram * unit;
        values[1] = (info.freeram + info.bufferram) * unit;
        values[2] = info.totalswap * unit;
        values[3] = info.freeswap * unit;
    }
    // Zero means no override. Applied before the derived figures, so load and page file follow it.
    if (const std::uint64_t stoodIn = win32layer::AvailableMemoryOverride()) values[1] = stoodIn;
    status->ullTotalPhys = values[0];
    status->ullAvailPhys = values[1];
    status->ullTotalPageFile = values[0] + values[2];
    status->ullAvailPageFile = values[1] + values[3];
    // With 16 GB in total and 4 GB available, the load is 12 * 100 / 16 = 75. The guards avoid
    // dividing by zero and an unsigned wrap when an override exceeds the total.
    status->dwMemoryLoad = values[0] == 0 || values[1] >= values[0]
                               ? 0
                               : static_cast<DWORD>((values[0] - values[1]) * 100 / values[0]);
    // A 64-bit process's room for addresses: 128 TiB.
    status->ullTotalVirtual = std::uint64_t{1} << 47;
    status->ullAvailVirtual = status->ullTotalVirtual;
    status->ullAvailExtendedVirtual = 0;
    return TRUE;
}
