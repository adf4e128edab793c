// The fuzzer's bytes, taken from the front one value at a time. Past the end every value is 0,
// so that any input, even an empty one, decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return offset_ >= size_; }
    std::uint8_t Byte() { return Empty() ? 0 : data_[offset_++]; }
    // A value from 0 to bound - 1.
    int Below(int bound) { return Byte() % bound; }
    // Up to `count` bytes, fewer when the input runs out.
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        std::vector<std::uint8_t> taken;
        while (taken.size() < count && !Empty()) taken.push_back(data_[offset_++]);
        return taken;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};
