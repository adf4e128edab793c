// A complete ContestModule that a test holds one reference on, released when the holder goes.
#pragma once

#include "contest/contest_module.h"
#include "module/class_factory.h"

#include <memory>

struct ReleaseModule {
    void operator()(ContestModule* module) const { module->Release(); }
};
using HeldModule = std::unique_ptr<ContestModule, ReleaseModule>;

// No destroy callback: the module's live count stays out of it.
inline HeldModule NewHeldModule() {
    ContestModule* module = CreateContestObject(kContestClassIndex, nullptr, nullptr);
    if (module != nullptr) module->AddRef();
    return HeldModule(module);
}
