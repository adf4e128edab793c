// torvane.dll as an in-process COM server: its class object, the unloading rule, and creation
// through the real COM runtime after registration. Everything goes through the DLL's exports
// or through COM, as the host reaches it.
#include "host/contest_interfaces.h"
#include "host/guids.h"
#include "tests/support/hresult.h"
#include "tests/wine/support/registry.h"
#include "tests/wine/support/torvane_dll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands in an output before a call, so a call that leaves it alone is seen.
void* const kUntouched = reinterpret_cast<void*>(0x1);

class ComServerTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the bodies may call the exports
    // without checking again.
    void SetUp() override {
        ASSERT_TRUE(dll.Loaded()) << "torvane.dll or one of its four exports not found";
        // Each test reads its own objects and locks off this answer, which works only if the
        // module starts with none.
        ASSERT_HR(S_OK, dll.canUnloadNow()) << "a fresh module holds objects or locks";
    }

    TorvaneDll dll;
};

TEST_F(ComServerTest, GetClassObjectServesOnlyTheContestClassAsAFactory) {
    // A changed copy of the real identifier; one flipped bit in the last byte must be enough to
    // make it unknown.
    CLSID nearlyOurs = CLSID_TorvaneContest;
    nearlyOurs.Data4[7] ^= 1;  // identifiers are compared over all 16 bytes
    struct Row {
        const char* name;
        const CLSID& clsid;
        const IID& iid;
        HRESULT expected;
    };
    // The class is judged before the interface: an unknown class gives E_FAIL even with an
    // interface the factory lacks too. For the right class, IContest and IPersistStorage are
    // refused because they belong to the contest object and not to its factory.
    const Row rows[] = {
        {"unknown class, IClassFactory", IID_IContest, IID_IClassFactory, E_FAIL},
        {"unknown class, IUnknown", GUID_NULL, IID_IUnknown, E_FAIL},
        {"last byte differs", nearlyOurs, IID_IClassFactory, E_FAIL},
        {"unknown class, unknown interface", GUID_NULL, IID_IPersistStorage, E_FAIL},
        {"IPersistStorage", CLSID_TorvaneContest, IID_IPersistStorage, E_NOINTERFACE},
        {"IContest", CLSID_TorvaneContest, IID_IContest, E_NOINTERFACE},
        {"IUnknown", CLSID_TorvaneContest, IID_IUnknown, S_OK},
        {"IClassFactory", CLSID_TorvaneContest, IID_IClassFactory, S_OK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        void* out = kUntouched;
        EXPECT_HR(row.expected, dll.getClassObject(row.clsid, row.iid, &out));
        if (row.expected != S_OK) {
            // The output held kUntouched before the call, so NULL here means the call cleared it.
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ASSERT_NE(out, nullptr);
        // A factory does not keep the module loaded.
        EXPECT_HR(S_OK, dll.canUnloadNow());
        // The pointer came as void, but any COM interface pointer can be used as IUnknown to
        // release it.
        EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u) << "a new factory holds one reference";
    }
}

TEST_F(ComServerTest, CanUnloadNowWaitsForTheLastReleaseOfAnObject) {
    IClassFactory* factory = dll.Factory();
    ASSERT_NE(factory, nullptr);
    void* contest = kUntouched;
    ASSERT_HR(S_OK, factory->CreateInstance(nullptr, IID_IContest, &contest));
    ASSERT_NE(contest, nullptr);
    // The factory goes first, so from here on only the contest object can keep the module loaded.
    EXPECT_EQ(factory->Release(), 0u);
    EXPECT_HR(S_FALSE, dll.canUnloadNow());

    // A second interface of the same object: the object lives until both are released.
    void* persistence = kUntouched;
    ASSERT_HR(S_OK, static_cast<IContest*>(contest)->QueryInterface(IID_IPersistStorage, &persistence));
    // Release returns the references left. The 1 is the one taken through IPersistStorage, which
    // shows that both interfaces share one count.
    EXPECT_EQ(static_cast<IContest*>(contest)->Release(), 1u);
    EXPECT_HR(S_FALSE, dll.canUnloadNow());
    // The last reference destroys the object, and only then may the module be unloaded.
    EXPECT_EQ(static_cast<IPersistStorage*>(persistence)->Release(), 0u);
    EXPECT_HR(S_OK, dll.canUnloadNow());
}

TEST_F(ComServerTest, CreateInstanceRefusalsLeaveNothingAlive) {
    IClassFactory* factory = dll.Factory();
    ASSERT_NE(factory, nullptr);
    struct Row {
        const char* name;
        IUnknown* outer;
        const IID& iid;
    };
    // In the last row the factory serves merely as some non-null outer object. COM lets an
    // aggregated object be asked only for IUnknown at creation, so IContest is refused.
    const Row rows[] = {
        {"interface not in the map", nullptr, IID_IPersist},
        {"class factory is not the object's", nullptr, IID_IClassFactory},
        {"aggregation asked for IContest", factory, IID_IContest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        void* out = kUntouched;
        EXPECT_HR(E_NOINTERFACE, factory->CreateInstance(row.outer, row.iid, &out));
        EXPECT_EQ(out, nullptr);
        // Checked after each row, so an object left over by a refusal is pinned on the row that
        // caused it.
        EXPECT_HR(S_OK, dll.canUnloadNow()) << "a refused object is still counted";
    }
    // Zero also shows that the factory, passed as the outer object above, was not kept by the
    // refused call.
    EXPECT_EQ(factory->Release(), 0u);
}

TEST_F(ComServerTest, LockServerKeepsTheModuleUntilBalanced) {
    IClassFactory* factory = dll.Factory();
    ASSERT_NE(factory, nullptr);
    // Locks are counted, not switched: after two locks, one unlock must still leave the module in
    // use.
    EXPECT_HR(S_OK, factory->LockServer(TRUE));
    EXPECT_HR(S_OK, factory->LockServer(TRUE));
    EXPECT_HR(S_FALSE, dll.canUnloadNow());
    EXPECT_HR(S_OK, factory->LockServer(FALSE));
    EXPECT_HR(S_FALSE, dll.canUnloadNow()) << "one lock is still held";
    EXPECT_HR(S_OK, factory->LockServer(FALSE));
    // The factory is still held here, so this answer depends on the locks alone.
    EXPECT_HR(S_OK, dll.canUnloadNow());
    EXPECT_EQ(factory->Release(), 0u);
}

// The way Karvel creates the object: registration through the host library, then COM.
class RegisteredComServerTest : public ComServerTest {
protected:
    void SetUp() override {
        // The base class checks the DLL first, since registering goes through its exports.
        ComServerTest::SetUp();
        ASSERT_HR(S_OK, dll.registerServer());
        std::string server;
        // COM will load whatever path is registered, so it is read back and compared with the DLL
        // this test holds. With another path the object would come from a different module, and
        // canUnloadNow here would say nothing about it.
        ASSERT_EQ(ReadRegistryText(HKEY_CLASSES_ROOT, "CLSID\\{AB158DE1-5568-404E-A8EA-D8DE9A2FB427}\\InprocServer32",
                                   nullptr, &server),
                  ERROR_SUCCESS);
        ASSERT_EQ(server, dll.Path());
        ASSERT_HR(S_OK, CoInitialize(nullptr));
    }
    // Undoes SetUp in reverse: COM is closed first, then the registration is taken out so that it
    // does not outlast the test.
    void TearDown() override {
        CoUninitialize();
        EXPECT_HR(S_OK, dll.unregisterServer());
    }
};

TEST_F(RegisteredComServerTest, CoCreateInstanceGivesAnObjectWithAllFiveInterfaces) {
    IContest* contest = nullptr;
    ASSERT_HR(S_OK, CoCreateInstance(CLSID_TorvaneContest, nullptr, CLSCTX_INPROC_SERVER, IID_IContest,
                                     reinterpret_cast<void**>(&contest)));
    ASSERT_NE(contest, nullptr);
    // COM loaded the module that this test holds, not a second copy.
    EXPECT_HR(S_FALSE, dll.canUnloadNow());

    // COM requires that asking any interface of an object for IUnknown gives the same pointer.
    // This one is kept as the value the five interfaces are compared with.
    IUnknown* identity = nullptr;
    ASSERT_HR(S_OK, contest->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)));
    struct Row {
        const char* name;
        const IID& iid;
    };
    const Row rows[] = {{"IContest", IID_IContest},
                        {"IContestForms", IID_IContestForms},
                        {"IContestReport", IID_IContestReport},
                        {"IContestTotals", IID_IContestTotals},
                        {"IPersistStorage", IID_IPersistStorage}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IUnknown* part = nullptr;
        ASSERT_HR(S_OK, contest->QueryInterface(row.iid, reinterpret_cast<void**>(&part)));
        ASSERT_NE(part, nullptr);
        IUnknown* partIdentity = nullptr;
        EXPECT_HR(S_OK, part->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&partIdentity)));
        EXPECT_EQ(partIdentity, identity) << "every interface leads back to one object";
        // A failed query above does not stop the loop, so the pointer may still be NULL here.
        if (partIdentity != nullptr) partIdentity->Release();
        part->Release();
    }
    identity->Release();

    // The object works and finds the module's own string table (the page footer text).
    char footer[100] = "";
    // A new object has no QSOs, so every count in the footer is 0.
    EXPECT_HR(S_OK, contest->GetPageFooter(footer, sizeof footer));
    EXPECT_STREQ(footer, "Claimed QSOs: 0, points: 0, multipliers: 0 this page.");

    // Reaches 0 only if each reference taken above, identity, part and partIdentity, was given
    // back.
    EXPECT_EQ(contest->Release(), 0u);
    EXPECT_HR(S_OK, dll.canUnloadNow());
}

}  // namespace
