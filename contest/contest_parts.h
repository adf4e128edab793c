// The parts of a ContestModule that live in the folders above contest/: its persistence object
// (station/) and its multiplier display link (display/). Each reads the object's fields, so the
// object and its parts depend on each other; contest/ knows the parts by these declarations only,
// and each function is defined beside its part.
#pragma once

#include "platform/com.h"

#include <cstdint>

class ContestPersistence;
class MultDisplaySource;

// The persistence object's IPersistStorage, no reference added.
IPersistStorage* PersistenceInterface(ContestPersistence* persistence);
// Deletes a persistence object that its ContestModule owns.
void DeletePersistence(ContestPersistence* persistence);

// After a key's count passed between 0 and 1: the display shows item `index` again.
void NotifyDisplaySource(MultDisplaySource* source, std::int32_t index);
// The ContestModule is going: the source forgets it and its window, and the module's reference
// on the source is released.
void DetachDisplaySource(MultDisplaySource* source);
