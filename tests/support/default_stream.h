// The stream "Torvane" that Save writes for a new object, byte for byte: the nine layout words
// low byte first (6 bands; key 11 bytes at 0, multiplier number 3 at 11, name 15 at 14, ID/SPC 7
// at 29), then the operator's name in 16 bytes and the number in 5, all NUL. These bytes are
// written here only: the unit and Wine tests include them, and tests/wine/read_docfile.py reads
// them from this file, so keep the array's 0x.. form.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

constexpr std::size_t kStreamLayoutBytes = 18, kStreamNameBytes = 16, kStreamNumberBytes = 5;
constexpr std::size_t kStreamBytes = kStreamLayoutBytes + kStreamNameBytes + kStreamNumberBytes;

inline constexpr unsigned char kDefaultStream[kStreamBytes] = {
    0x06, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x03, 0x00, 0x0B, 0x00, 0x0F, 0x00, 0x0E,
    0x00, 0x07, 0x00, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// The default stream with `name` and `number` at the start of their fields. A text as long as
// its field or longer fills it, with no NUL, and nothing runs into the next field.
inline std::vector<unsigned char> DefaultStreamWith(const char* name, const char* number) {
    std::vector<unsigned char> bytes(std::begin(kDefaultStream), std::end(kDefaultStream));
    std::memcpy(bytes.data() + kStreamLayoutBytes, name, std::min(std::strlen(name), kStreamNameBytes));
    std::memcpy(bytes.data() + kStreamLayoutBytes + kStreamNameBytes, number,
                std::min(std::strlen(number), kStreamNumberBytes));
    return bytes;
}
