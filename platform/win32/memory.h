// Large blocks of memory straight from the system, as VirtualAlloc and
// VirtualFree give them: fresh pages, all zero, none touched until used;
// and how much memory there is, as GlobalMemoryStatusEx tells it.
// Blocks of 2 MB or more are placed on 2 MB boundaries and asked to sit on
// large pages, so their first touch costs one fault per 2 MB instead of one
// per 4 KB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32/win32.h"

constexpr DWORD MEM_COMMIT = 0x1000;
constexpr DWORD MEM_RESERVE = 0x2000;
constexpr DWORD MEM_RELEASE = 0x8000;
constexpr DWORD PAGE_READWRITE = 0x04;

// Only MEM_COMMIT | MEM_RESERVE with PAGE_READWRITE at an address of the
// system's choice (null) is offered. Null when there is no memory.
void* VirtualAlloc(void* address, std::size_t size, DWORD allocationType, DWORD protect);
// Releases a whole block of VirtualAlloc (size 0, MEM_RELEASE).
BOOL VirtualFree(void* address, std::size_t size, DWORD freeType);

using DWORDLONG = std::uint64_t;

// The memory figures of GlobalMemoryStatusEx, in bytes. Physical memory is
// what the system has in RAM (`MemTotal`) and could give without swapping
// (`MemAvailable` of /proc/meminfo); the page file adds swap to both.
struct MEMORYSTATUSEX {
    DWORD dwLength = sizeof(MEMORYSTATUSEX);
    DWORD dwMemoryLoad = 0;  // percent of physical memory in use
    DWORDLONG ullTotalPhys = 0;
    DWORDLONG ullAvailPhys = 0;
    DWORDLONG ullTotalPageFile = 0;
    DWORDLONG ullAvailPageFile = 0;
    DWORDLONG ullTotalVirtual = 0;
    DWORDLONG ullAvailVirtual = 0;
    DWORDLONG ullAvailExtendedVirtual = 0;
};

// Fills `status` (whose dwLength must be its size); FALSE when the figures
// cannot be told.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
