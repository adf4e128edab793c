// Every object that the module allocates goes through NewObject: no exception crosses an
// interface, and tests can count allocations or make a chosen one fail.
#pragma once

#include <new>
#include <utility>

struct AllocationSeam {
    long allocations = 0;  // successful allocations so far
    long failAt = -1;      // the allocation with this number (counting from 0) fails; -1: none
};

inline AllocationSeam allocationSeam;

template <class T, class... Args>
T* NewObject(Args&&... args) {
    if (allocationSeam.failAt == allocationSeam.allocations) {
        allocationSeam.failAt = -1;
        return nullptr;
    }
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object != nullptr) ++allocationSeam.allocations;
    return object;
}
