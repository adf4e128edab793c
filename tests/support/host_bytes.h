// Bytes of host memory as the host lays them out, so that a read or write one byte past them is
// caught: natively a heap block of exactly that size (AddressSanitizer), under Windows the bytes
// end where a page begins that may not be touched.
#pragma once

#include <cstddef>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

class HostBytes {
public:
    explicit HostBytes(std::size_t size) : size_(size) {
#ifdef _WIN32
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        const std::size_t page = info.dwPageSize;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD previous = 0;
        if (base_ != nullptr && VirtualProtect(base_ + page, page, PAGE_NOACCESS, &previous))
            data_ = base_ + page - size;
#else
        data_ = base_ = new char[size];
#endif
    }
    ~HostBytes() {
#ifdef _WIN32
        if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
#else
        delete[] base_;
#endif
    }
    HostBytes(const HostBytes&) = delete;
    HostBytes& operator=(const HostBytes&) = delete;

    // NULL when the guard page could not be set up.
    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    char* base_ = nullptr;
    char* data_ = nullptr;
};
