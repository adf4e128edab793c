// regsvr32 against the real torvane.dll and the KARVCORE stand-in: the module hands its
// registration to the host library, which leaves a class that COM can create and a line in the
// list of installed contests, and takes both away again. A failing host library is not reported.
#include "tests/wine/support/karvcore_call_log.h"
#include "tests/wine/support/process.h"
#include "tests/wine/support/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kClsidText = "{AB158DE1-5568-404E-A8EA-D8DE9A2FB427}";
const std::string kClassKey = "CLSID\\" + kClsidText;
const std::string kServerKey = kClassKey + "\\InprocServer32";
const std::string kContestKey = "Software\\Karvel\\Contests\\" + kClsidText;

struct KeyPlace {
    HKEY root;
    std::string path;
};
// Children before parents, the order they can be deleted in.
const KeyPlace kWrittenKeys[] = {
    {HKEY_CLASSES_ROOT, kServerKey}, {HKEY_CLASSES_ROOT, kClassKey}, {HKEY_LOCAL_MACHINE, kContestKey}};

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        char path[MAX_PATH] = "";
        ASSERT_NE(GetFullPathNameA("torvane.dll", MAX_PATH, path, nullptr), 0u);
        ASSERT_NE(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << path;
        dllPath = path;
        RemoveRegistration();
    }
    void TearDown() override {
        SetEnvironmentVariableA("KARVCORE_FAIL", nullptr);
        RemoveRegistration();
    }

    // A clean prefix whatever an earlier run left.
    static void RemoveRegistration() {
        for (const KeyPlace& key : kWrittenKeys) RegDeleteKeyA(key.root, key.path.c_str());
    }

    DWORD Regsvr32(const char* flags) const {
        return RunProgram(std::string("regsvr32.exe ") + flags + " \"" + dllPath + "\"");
    }

    static void ExpectNoRegistration() {
        for (const KeyPlace& key : kWrittenKeys) {
            EXPECT_EQ(OpenRegistryKey(key.root, key.path), ERROR_FILE_NOT_FOUND) << key.path;
        }
    }

    std::string RegisterCall() const {
        return "RegisterContestModule module=" + dllPath + " clsid=" + kClsidText + " name=113";
    }
    static std::string UnregisterCall() { return "UnregisterContestModule clsid=" + kClsidText; }

    KarvcoreCallLog calls{"registration_test_calls.txt"};
    std::string dllPath;
};

TEST_F(RegistrationTest, RegisterHandsTheModuleToTheHostLibrary) {
    ASSERT_EQ(Regsvr32("/s"), 0u);
    EXPECT_EQ(calls.Calls(), std::vector<std::string>{RegisterCall()});

    struct Expected {
        HKEY root;
        std::string key;
        const char* value;  // NULL: the default value
        std::string text;
    };
    const Expected rows[] = {
        {HKEY_CLASSES_ROOT, kClassKey, nullptr, "Dravik Torvane"},
        {HKEY_CLASSES_ROOT, kServerKey, nullptr, dllPath},
        {HKEY_CLASSES_ROOT, kServerKey, "ThreadingModel", "Apartment"},
        // The machine-wide class root, the only one that Wine's COM reads.
        {HKEY_LOCAL_MACHINE, "Software\\Classes\\" + kServerKey, nullptr, dllPath},
        {HKEY_LOCAL_MACHINE, kContestKey, "Name", "Dravik Torvane"},
        {HKEY_LOCAL_MACHINE, kContestKey, "Module", dllPath},
    };
    for (const Expected& row : rows) {
        std::string text;
        EXPECT_EQ(ReadRegistryText(row.root, row.key, row.value, &text), ERROR_SUCCESS)
            << row.key << " " << (row.value ? row.value : "(default)");
        EXPECT_EQ(text, row.text) << row.key << " " << (row.value ? row.value : "(default)");
    }
}

TEST_F(RegistrationTest, UnregisterRemovesWhatRegisterWrote) {
    ASSERT_EQ(Regsvr32("/s"), 0u);
    ASSERT_EQ(OpenRegistryKey(HKEY_CLASSES_ROOT, kServerKey), ERROR_SUCCESS);

    EXPECT_EQ(Regsvr32("/s /u"), 0u);
    EXPECT_EQ(calls.Calls(), (std::vector<std::string>{RegisterCall(), UnregisterCall()}));
    ExpectNoRegistration();
    // Only the module's own entries go: the list of contests stays for the others.
    EXPECT_EQ(OpenRegistryKey(HKEY_LOCAL_MACHINE, "Software\\Karvel\\Contests"), ERROR_SUCCESS);
}

TEST_F(RegistrationTest, FailureInsideTheHostLibraryIsNotReported) {
    SetEnvironmentVariableA("KARVCORE_FAIL", "1");
    EXPECT_EQ(Regsvr32("/s"), 0u);
    ExpectNoRegistration();

    SetEnvironmentVariableA("KARVCORE_FAIL", nullptr);
    ASSERT_EQ(Regsvr32("/s"), 0u);
    SetEnvironmentVariableA("KARVCORE_FAIL", "1");
    EXPECT_EQ(Regsvr32("/s /u"), 0u);
    EXPECT_EQ(OpenRegistryKey(HKEY_CLASSES_ROOT, kServerKey), ERROR_SUCCESS) << "the failing library removed the class";

    // Every call reached the library, the failing ones too.
    EXPECT_EQ(calls.Calls(), (std::vector<std::string>{RegisterCall(), RegisterCall(), UnregisterCall()}));
}

}  // namespace
