#include "tools/check-logs/call_numbers.h"

#include <cstring>

namespace {

// A 64-bit finaliser: neighbouring values land far apart, so linear probing stays short.
std::uint64_t Scramble(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// FNV-1a, then scrambled: a call is a few bytes.
std::uint64_t HashOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return Scramble(hash);
}

}  // namespace

CallNumbers::CallNumbers(std::size_t expected) {
    // A power of two lets hash & mask_ stand for a modulo; 100 expected calls give 256 slots.
    std::size_t size = 16;
    while (size < 2 * expected) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
}

int CallNumbers::NumberOf(std::string_view call) {
    const std::uint64_t hash = HashOf(call);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (slot.number < 0) {
            slot.hash = hash;
            slot.number = static_cast<int>(calls_.size());
            slot.length = static_cast<std::uint8_t>(call.size() <= sizeof slot.text ? call.size() : 0xFF);
            if (slot.length != 0xFF) std::memcpy(slot.text, call.data(), call.size());
            calls_.push_back(call);
            // Grow replaces the slots, so slot must not be used after it; the number returned
            // comes from calls_ instead.
            if (2 * calls_.size() > slots_.size()) Grow();
            return static_cast<int>(calls_.size()) - 1;
        }
        if (slot.hash == hash && Holds(slot, call)) return slot.number;
    }
}

int CallNumbers::Find(std::string_view call) const {
    const std::uint64_t hash = HashOf(call);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.number < 0) return -1;
        if (slot.hash == hash && Holds(slot, call)) return slot.number;
    }
}

bool CallNumbers::Holds(const Slot& slot, std::string_view call) const {
    if (slot.length == 0xFF) return calls_[slot.number] == call;
    return slot.length == call.size() && std::memcmp(slot.text, call.data(), call.size()) == 0;
}

// The kept hashes place the slots again without reading any text. The calls are distinct, so the
// first free slot will do, and their numbers stay.
void CallNumbers::Grow() {
    std::vector<Slot> larger(slots_.size() * 2);
    mask_ = larger.size() - 1;
    for (const Slot& slot : slots_) {
        if (slot.number < 0) continue;
        std::size_t i = slot.hash & mask_;
        while (larger[i].number >= 0) i = (i + 1) & mask_;
        larger[i] = slot;
    }
    slots_.swap(larger);
}
