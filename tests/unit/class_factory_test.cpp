// The module's exports and class factory: which requests make a factory or an object, what each
// allocates, and how the live and lock counts answer DllCanUnloadNow.
#include "module/class_factory.h"
#include "contest/contest_module.h"
#include "host/guids.h"
#include "module/exports.h"
#include "module/module_state.h"
#include "platform/object_allocation.h"
#include "tests/fakes/fake_karvcore.h"
#include "tests/support/counting_unknown.h"
#include "tests/support/hresult.h"
#include "tests/support/vtable_call.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Stands for an interface that nobody implements: DllGetClassObject, the factory and the contest
// object each have to refuse it.
const IID kUnlistedIid = {0x0F1E2D3C, 0x4B5A, 0x6978, {0x87, 0x96, 0xA5, 0xB4, 0xC3, 0xD2, 0xE1, 0xF0}};
const CLSID kOtherClass = {0xAB158DE1, 0x5568, 0x404E, {0xA8, 0xEA, 0xD8, 0xDE, 0x9A, 0x2F, 0xB4, 0x28}};

// An interface identifier and the name a failure shows for it.
struct NamedIid {
    const char* name;
    const IID* iid;
};

// Factory positions, called as the host does.
constexpr int kCreateInstance = 3;
// Slots count from 0 in the order of the interface: QueryInterface, AddRef, Release,
// CreateInstance, LockServer. The bare 0, 1 and 2 passed to CallSlot in the tests are the first
// three.
constexpr int kLockServer = 4;

// A global, because the callback takes no argument through which a test could hand it a counter.
int callbackRuns = 0;
void CountCallback() { ++callbackRuns; }

// Starts from an idle module, as a freshly loaded DLL is, and checks that each test leaves it so.
class ClassFactory : public ::testing::Test {
protected:
    // The counts are globals of the module, shared by all tests in the process. A fatal failure
    // here keeps the test body from running on counts that it would misread.
    void SetUp() override {
        ASSERT_EQ(liveObjectCount, 0) << "left by an earlier test";
        ASSERT_EQ(serverLockCount, 0) << "left by an earlier test";
        // -1 lets allocations through. The running allocation counter is not reset, so tests
        // compare it with a value taken beforehand and set failAt relative to it.
        allocationSeam.failAt = -1;
        callbackRuns = 0;
        fake_karvcore::Reset();
    }
    void TearDown() override {
        // Stays null in tests that never call GetFactory; those release what they made themselves.
        if (factory != nullptr) {
            // Slot 2 is Release. The answer 0 means that the test gave back all it took beyond the
            // one reference from GetFactory.
            EXPECT_EQ(CallSlot<ULONG>(factory, 2), 0u) << "factory references unbalanced";
        }
        allocationSeam.failAt = -1;
        // Not fatal, so that the reset of the fake below still runs after a failure.
        EXPECT_EQ(liveObjectCount, 0) << "an object was left alive";
        EXPECT_EQ(serverLockCount, 0);
        fake_karvcore::Reset();
    }

    // A factory for CLSID_TorvaneContest with the test's one reference.
    void GetFactory() {
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void and leaves its result in the member.
        void* made = nullptr;
        ASSERT_HR(S_OK, DllGetClassObject(CLSID_TorvaneContest, IID_IClassFactory, &made));
        ASSERT_NE(made, nullptr);
        factory = static_cast<IClassFactory*>(made);
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** ppv) {
        // A reference parameter travels as a pointer in the call through the table, hence the
        // address of iid.
        return CallSlot<HRESULT>(factory, kCreateInstance, outer, &iid, ppv);
    }

    IClassFactory* factory = nullptr;
};

// ---- DllGetClassObject ----

TEST_F(ClassFactory, RequestsThatMakeNoFactoryAllocateNothing) {
    // The other class gives E_FAIL even for IUnknown and IClassFactory, so a wrong class takes
    // precedence over a wrong interface. For our class it is the interface that fails, with
    // E_NOINTERFACE.
    const struct {
        const char* what;
        const CLSID* clsid;
        const IID* iid;
        HRESULT expected;
    } rows[] = {
        {"other class, IUnknown", &kOtherClass, &IID_IUnknown, E_FAIL},
        {"other class, IClassFactory", &kOtherClass, &IID_IClassFactory, E_FAIL},
        {"other class, IContest", &kOtherClass, &IID_IContest, E_FAIL},
        {"other class, unlisted", &kOtherClass, &kUnlistedIid, E_FAIL},
        {"our class, IPersistStorage", &CLSID_TorvaneContest, &IID_IPersistStorage, E_NOINTERFACE},
        {"our class, IContest", &CLSID_TorvaneContest, &IID_IContest, E_NOINTERFACE},
        {"our class, unlisted", &CLSID_TorvaneContest, &kUnlistedIid, E_NOINTERFACE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const long allocations = allocationSeam.allocations;
        // Starts as a non-null value, its own address, so that the null check below proves that
        // the call cleared it.
        void* ppv = &ppv;
        EXPECT_HR(row.expected, DllGetClassObject(*row.clsid, *row.iid, &ppv));
        EXPECT_EQ(ppv, nullptr);
        EXPECT_EQ(allocationSeam.allocations, allocations);
    }
}

TEST_F(ClassFactory, ClassObjectIsAnsweredForIUnknownAndIClassFactoryWithCountOne) {
    const NamedIid asked[] = {{"IUnknown", &IID_IUnknown}, {"IClassFactory", &IID_IClassFactory}};
    for (const NamedIid& row : asked) {
        SCOPED_TRACE(row.name);
        const long allocations = allocationSeam.allocations;
        void* ppv = nullptr;
        ASSERT_HR(S_OK, DllGetClassObject(CLSID_TorvaneContest, *row.iid, &ppv));
        ASSERT_NE(ppv, nullptr);
        // A void pointer has to go back to the interface type it was handed out as before the cast
        // down to the class; going straight to the class would skip any pointer adjustment.
        auto* made = static_cast<ContestClassFactory*>(static_cast<IClassFactory*>(ppv));
        EXPECT_EQ(made->referenceCount, 1);
        EXPECT_EQ(made->classIndex, kContestClassIndex);
        EXPECT_EQ(allocationSeam.allocations, allocations + 1);
        EXPECT_EQ(CallSlot<ULONG>(ppv, 1), 2u);
        EXPECT_EQ(CallSlot<ULONG>(ppv, 2), 1u);
        // The last reference is gone here, so neither ppv nor made may be used afterwards.
        EXPECT_EQ(CallSlot<ULONG>(ppv, 2), 0u);
    }
}

TEST_F(ClassFactory, FactoryThatCannotBeAllocatedGivesOutOfMemory) {
    // Allocations are numbered from 0 by the running counter, so its present value is the number
    // of the next one: the factory itself.
    allocationSeam.failAt = allocationSeam.allocations;
    void* ppv = &ppv;
    EXPECT_HR(E_OUTOFMEMORY, DllGetClassObject(CLSID_TorvaneContest, IID_IClassFactory, &ppv));
    EXPECT_EQ(ppv, nullptr);
}

TEST_F(ClassFactory, EveryCallMakesANewFactory) {
    GetFactory();
    void* second = nullptr;
    ASSERT_HR(S_OK, DllGetClassObject(CLSID_TorvaneContest, IID_IUnknown, &second));
    // Both factories are still alive at this point, so different addresses really mean two objects
    // and not one address used again.
    EXPECT_NE(second, static_cast<void*>(factory));
    EXPECT_EQ(CallSlot<ULONG>(second, 2), 0u);
}

TEST_F(ClassFactory, FactoryQueryInterface) {
    GetFactory();
    const NamedIid answered[] = {{"IUnknown", &IID_IUnknown}, {"IClassFactory", &IID_IClassFactory}};
    for (const NamedIid& row : answered) {
        SCOPED_TRACE(row.name);
        void* ppv = nullptr;
        EXPECT_HR(S_OK, CallSlot<HRESULT>(factory, 0, row.iid, &ppv));
        EXPECT_EQ(ppv, static_cast<void*>(factory));
        // Release returns what is left: 1 after the query means that the count had been 2.
        EXPECT_EQ(CallSlot<ULONG>(factory, 2), 1u) << "the query added one reference";
    }
    const NamedIid refused[] = {{"IPersist", &IID_IPersist}, {"IContest", &IID_IContest}, {"unlisted", &kUnlistedIid}};
    for (const NamedIid& row : refused) {
        SCOPED_TRACE(row.name);
        void* ppv = &ppv;
        EXPECT_HR(E_NOINTERFACE, CallSlot<HRESULT>(factory, 0, row.iid, &ppv));
        EXPECT_EQ(ppv, nullptr);
        // There is no direct look at the count, so AddRef is used as a probe: the answer 2 shows
        // that the refused query left it at 1. The next line takes the probe back.
        EXPECT_EQ(CallSlot<ULONG>(factory, 1), 2u);
        EXPECT_EQ(CallSlot<ULONG>(factory, 2), 1u);
    }
}

// ---- CreateInstance ----

TEST_F(ClassFactory, CreatedObjectLivesByTheReferenceHandedOutAndKeepsTheDllLoaded) {
    GetFactory();
    const NamedIid answered[] = {{"IContest", &IID_IContest},
                                 {"IUnknown", &IID_IUnknown},
                                 {"IPersistStorage", &IID_IPersistStorage},
                                 {"IContestForms", &IID_IContestForms},
                                 {"IContestReport", &IID_IContestReport},
                                 {"IContestTotals", &IID_IContestTotals}};
    for (const auto& row : answered) {
        SCOPED_TRACE(row.name);
        const long allocations = allocationSeam.allocations;
        void* ppv = nullptr;
        ASSERT_HR(S_OK, CreateInstance(nullptr, *row.iid, &ppv));
        ASSERT_NE(ppv, nullptr);
        EXPECT_EQ(allocationSeam.allocations, allocations + 2) << "the object and its persistence";
        EXPECT_EQ(liveObjectCount, 1);
        EXPECT_HR(S_FALSE, DllCanUnloadNow());

        // The pointer in ppv may belong to any of the six interfaces, so it cannot be cast to the
        // class directly. Asking for IContest gives a pointer whose type is known, at the price of
        // a second reference.
        void* contest = nullptr;
        ASSERT_HR(S_OK, CallSlot<HRESULT>(ppv, 0, &IID_IContest, &contest));
        EXPECT_EQ(static_cast<ContestModule*>(static_cast<IContest*>(contest))->referenceCount, 2)
            << "one reference from CreateInstance, one from this query";
        EXPECT_EQ(CallSlot<ULONG>(contest, 2), 1u);

        // Gives back the reference from CreateInstance, the last one, which destroys the object
        // and lets the DLL unload again.
        EXPECT_EQ(CallSlot<ULONG>(ppv, 2), 0u);
        EXPECT_EQ(liveObjectCount, 0);
        EXPECT_HR(S_OK, DllCanUnloadNow());
    }
}

TEST_F(ClassFactory, LiveCountFollowsEveryObject) {
    GetFactory();
    void* objects[3] = {};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("creating object " + std::to_string(i));
        ASSERT_HR(S_OK, CreateInstance(nullptr, IID_IContest, &objects[i]));
        EXPECT_EQ(liveObjectCount, i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("releasing object " + std::to_string(i));
        EXPECT_HR(S_FALSE, DllCanUnloadNow());
        CallSlot<ULONG>(objects[i], 2);
        // With i from 0 to 2 the count goes 2, 1, 0. The check before each release sees at least
        // one object, so it must still answer S_FALSE.
        EXPECT_EQ(liveObjectCount, 2 - i);
    }
    EXPECT_HR(S_OK, DllCanUnloadNow());
}

// The object is built before its interface is asked for, so a refusal has to destroy it again and
// bring the live count back to 0. IClassFactory is refused here because the factory answers it,
// not the contest object.
TEST_F(ClassFactory, IdentifierOutsideTheMapDestroysTheNewObjectAgain) {
    GetFactory();
    const NamedIid refused[] = {
        {"IPersist", &IID_IPersist}, {"IClassFactory", &IID_IClassFactory}, {"unlisted", &kUnlistedIid}};
    for (const NamedIid& row : refused) {
        SCOPED_TRACE(row.name);
        void* ppv = &ppv;
        EXPECT_HR(E_NOINTERFACE, CreateInstance(nullptr, *row.iid, &ppv));
        EXPECT_EQ(ppv, nullptr);
        EXPECT_EQ(liveObjectCount, 0);
        EXPECT_HR(S_OK, DllCanUnloadNow());
    }
}

TEST_F(ClassFactory, AggregationIsRefusedAndCreatesNothing) {
    GetFactory();
    // With an outer object the interface decides the error: anything but IUnknown gives
    // E_NOINTERFACE, and only IUnknown gets as far as CLASS_E_NOAGGREGATION.
    const struct {
        const char* name;
        const IID* iid;
        HRESULT expected;
    } rows[] = {{"IContest", &IID_IContest, E_NOINTERFACE},
                {"IPersistStorage", &IID_IPersistStorage, E_NOINTERFACE},
                {"IUnknown", &IID_IUnknown, CLASS_E_NOAGGREGATION}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CountingUnknown<> outer;
        const long allocations = allocationSeam.allocations;
        void* ppv = &ppv;
        EXPECT_HR(row.expected, CreateInstance(&outer, *row.iid, &ppv));
        EXPECT_EQ(ppv, nullptr);
        EXPECT_EQ(allocationSeam.allocations, allocations) << "nothing is created";
        EXPECT_EQ(liveObjectCount, 0);
        EXPECT_EQ(outer.references, 1u) << "the outer object is left alone";
    }
}

// The k-th allocation of a creation fails: 0 is the contest object, 1 its persistence.
struct FailedAllocation {
    const char* what;
    // Added to the running counter to give failAt: with the counter at 7, nth 1 lets allocation 7
    // through and fails allocation 8.
    long nth;
};
const FailedAllocation kFailedAllocations[] = {{"contest object", 0}, {"persistence object", 1}};

TEST_F(ClassFactory, CreateContestObjectThatCannotAllocateLeavesNothingAndRunsNoCallback) {
    for (const FailedAllocation& row : kFailedAllocations) {
        SCOPED_TRACE(row.what);
        const long allocations = allocationSeam.allocations;
        allocationSeam.failAt = allocations + row.nth;
        EXPECT_EQ(CreateContestObject(kContestClassIndex, nullptr, CountCallback), nullptr);
        // A failed allocation is not counted. In the second row the contest object adds one and
        // its persistence nothing, so the counter has moved by nth.
        EXPECT_EQ(allocationSeam.allocations, allocations + row.nth);
        // In the second row the contest object already existed when the persistence failed;
        // cleaning it up must not count as the destruction of a finished object.
        EXPECT_EQ(callbackRuns, 0);
    }
}

TEST_F(ClassFactory, CreateInstanceThatCannotAllocateGivesOutOfMemoryWithCountsUnchanged) {
    GetFactory();
    for (const FailedAllocation& row : kFailedAllocations) {
        SCOPED_TRACE(row.what);
        // Set after GetFactory and anew for each row, so that the failure hits the creation and
        // not the factory.
        allocationSeam.failAt = allocationSeam.allocations + row.nth;
        void* ppv = &ppv;
        EXPECT_HR(E_OUTOFMEMORY, CreateInstance(nullptr, IID_IContest, &ppv));
        EXPECT_EQ(ppv, nullptr);
        EXPECT_EQ(liveObjectCount, 0);
        EXPECT_HR(S_OK, DllCanUnloadNow());
    }
    // The test leaves failAt as the last row set it, and the failed allocation was not counted, so
    // this creation passes only if a number fails once and not again.
    void* ppv = nullptr;
    EXPECT_HR(S_OK, CreateInstance(nullptr, IID_IContest, &ppv)) << "the next creation succeeds";
    EXPECT_EQ(CallSlot<ULONG>(ppv, 2), 0u);
}

TEST_F(ClassFactory, CreateContestObjectForAnotherClassIndexMakesNothing) {
    // An index other than the contest's is refused before anything is allocated, and with no
    // object made there is nothing for the callback to follow.
    for (const std::int32_t classIndex : {2, 0, -1}) {
        SCOPED_TRACE("class index " + std::to_string(classIndex));
        const long allocations = allocationSeam.allocations;
        EXPECT_EQ(CreateContestObject(classIndex, nullptr, CountCallback), nullptr);
        EXPECT_EQ(allocationSeam.allocations, allocations);
    }
    EXPECT_EQ(callbackRuns, 0);
}

TEST_F(ClassFactory, CreateContestObjectInstallsTheCallbackForItsDestruction) {
    const long allocations = allocationSeam.allocations;
    ContestModule* module = CreateContestObject(kContestClassIndex, nullptr, CountCallback);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(allocationSeam.allocations, allocations + 2);
    EXPECT_EQ(module->referenceCount, 0);
    EXPECT_NE(module->persistence, nullptr);
    EXPECT_EQ(liveObjectCount, 0) << "only CreateInstance counts objects";
    // The object starts with a count of 0, so the caller must take a reference before Release can
    // bring it back to 0. That Release destroys the object and runs the callback once; module is
    // dangling after it.
    module->AddRef();
    EXPECT_EQ(callbackRuns, 0);
    module->Release();
    EXPECT_EQ(callbackRuns, 1);
}

// ---- Unloading ----

TEST_F(ClassFactory, FreshModuleCanUnloadEvenWhileAFactoryIsHeld) {
    EXPECT_HR(S_OK, DllCanUnloadNow());
    GetFactory();
    // A held factory does not count as a live object. A host that wants the DLL kept while it
    // holds only a factory has to call LockServer.
    EXPECT_HR(S_OK, DllCanUnloadNow());
}

TEST_F(ClassFactory, LockServerHoldsTheDllUntilEveryLockIsUndone) {
    GetFactory();
    EXPECT_HR(S_OK, CallSlot<HRESULT>(factory, kLockServer, BOOL{1}));
    EXPECT_HR(S_FALSE, DllCanUnloadNow());
    // The flag's value is not added: 7 counts as one lock, so the count goes 1, 2, 1, 0 through
    // the test and only the last unlock permits unloading.
    EXPECT_HR(S_OK, CallSlot<HRESULT>(factory, kLockServer, BOOL{7})) << "any non-zero flag locks";
    EXPECT_EQ(serverLockCount, 2);
    EXPECT_HR(S_OK, CallSlot<HRESULT>(factory, kLockServer, BOOL{0}));
    EXPECT_HR(S_FALSE, DllCanUnloadNow());
    EXPECT_HR(S_OK, CallSlot<HRESULT>(factory, kLockServer, BOOL{0}));
    EXPECT_HR(S_OK, DllCanUnloadNow());
}

// ---- Registration ----

TEST_F(ClassFactory, RegistrationIsHandedToTheHostLibraryAndAlwaysSucceeds) {
    for (const HRESULT hostResult : {S_OK, E_FAIL, E_OUTOFMEMORY}) {
        SCOPED_TRACE(testing::Message() << "host library returns " << Hr{hostResult});
        // Clears the calls recorded for the row before, and must come ahead of setting the result,
        // which it would otherwise wipe.
        fake_karvcore::Reset();
        fake_karvcore::Get().result = hostResult;
        // S_OK comes back even when the host library reports E_FAIL or E_OUTOFMEMORY; its result
        // is not passed on.
        EXPECT_HR(S_OK, DllRegisterServer());
        EXPECT_HR(S_OK, DllUnregisterServer());
        EXPECT_EQ(fake_karvcore::Get().calls, (Calls{"RegisterContestModule(CLSID_TorvaneContest,113)",
                                                     "UnregisterContestModule(CLSID_TorvaneContest)"}));
    }
}

}  // namespace
