// Every distinct call in the logs that take part gets a small number once, 0, 1, 2, ..., so that
// what the cross-check knows of a call is an array element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Open addressing; a call that fits is kept in its slot, so that a look-up touches one slot and not
// the log's text as well. The calls' text must outlive the numbers.
class CallNumbers {
public:
    explicit CallNumbers(std::size_t expected);

    // The call's number: the one it got before, else the next.
    int NumberOf(std::string_view call);
    // The call's number, or -1 when it has none; from any number of threads while none numbers.
    int Find(std::string_view call) const;
    int Count() const { return static_cast<int>(calls_.size()); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        int number = -1;          // -1: empty
        std::uint8_t length = 0;  // of the call kept in text; 0xFF: too long, see calls_
        char text[19] = {};
    };

    bool Holds(const Slot& slot, std::string_view call) const;
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::string_view> calls_;
};
