/*
 * Checks how the module stores the station's own call and how it judges the operator's name and
 * number before a contest. The tests write the module's fields directly or call SetOwnCall, then
 * go through the report interface or RunSetup and look at the result and the raw bytes. Outside
 * Windows, message boxes are recorded in a list shared by the whole process, so tests reset it
 * before reading it.
 */
#include "tests/fakes/contest_fixture.h"
#include "tests/support/hresult.h"

#include <cstring>
#include <string>

using namespace std::string_literals;

namespace {

class OperatorSetup : public ContestFixture {
protected:
    IContestReport* Report() { return &module->reportTearOff; }
    // Takes the whole array and not just the text up to the NUL, so remains of an earlier call
    // would show.
    std::string OwnCallBytes() const { return std::string(module->ownCall, sizeof module->ownCall); }
    // strcpy checks no size: the name may have at most 15 characters and the number 4, each
    // leaving room for its NUL.
    void SetFields(const char* name, const char* number) {
        std::strcpy(module->operatorName, name);
        std::strcpy(module->memberNumber, number);
    }
};

TEST_F(OperatorSetup, OwnCallIsEmptyUntilSet) { EXPECT_EQ(OwnCallBytes(), std::string(20, '\0')); }

TEST_F(OperatorSetup, SetOwnCallFillsNineteenBytesAndKeepsTheLastNul) {
    struct Case {
        const char* call;
        std::string stored;
    };
    // Each expected value is 20 bytes, such as 3 letters and 17 NULs for ABC. The s suffix keeps
    // the written NUL as part of the string.
    for (const Case& c :
         {Case{"ABC", "ABC" + std::string(17, '\0')},
          Case{"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRS\0"s},                               // 25 characters
          Case{"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS\0"s},                                     // exactly 19
          Case{"", std::string(20, '\0')}, Case{"dl1abc/p", "dl1abc/p" + std::string(12, '\0')}}) {  // stored unchanged
        SCOPED_TRACE(c.call);
        // The last byte is left alone, since SetOwnCall writes only the first 19 and relies on the
        // NUL already there. Any x that survives means the rest was not padded.
        std::memset(module->ownCall, 'x', sizeof module->ownCall - 1);  // a longer call held before
        EXPECT_HR(S_OK, Report()->SetOwnCall(c.call));
        EXPECT_EQ(OwnCallBytes(), c.stored);
    }
}

// Without a window to own it no warning is shown; natively the boxes shown are recorded.
TEST_F(OperatorSetup, ValidateWithoutWindowOnlyAnswers) {
    struct Case {
        const char* name;
        const char* number;
        HRESULT result;
    };
    // A single space counts as filled in, as nothing is trimmed. S_FALSE is a success code to
    // SUCCEEDED, so a caller has to compare the result itself.
    for (const Case& c : {Case{"SAM", "567", S_OK}, Case{" ", " ", S_OK}, Case{"SAM", "", S_FALSE},
                          Case{"", "567", S_FALSE}, Case{"", "", S_FALSE}}) {
        SCOPED_TRACE("name \"" + std::string(c.name) + "\", number \"" + c.number + "\"");
        SetFields(c.name, c.number);
#ifndef _WIN32
        native_user::Reset();
#endif
        EXPECT_HR(c.result, Report()->ValidateSetup(nullptr));
#ifndef _WIN32
        EXPECT_TRUE(native_user::MessageBoxes().empty());
#endif
    }
}

#ifndef _WIN32
// Gives the tests an owner window and an empty list of boxes, cleared again afterwards so that
// nothing recorded here reaches a later test.
class OperatorSetupWarning : public OperatorSetup {
protected:
    void SetUp() override {
        OperatorSetup::SetUp();
        native_user::Reset();
    }
    void TearDown() override {
        native_user::Reset();
        OperatorSetup::TearDown();
    }
    // An invented handle that belongs to no window; the tests only pass it on and compare it with
    // the recorded owner.
    HWND const owner = reinterpret_cast<HWND>(0x1234);
};

TEST_F(OperatorSetupWarning, CompleteSetupShowsNothing) {
    SetFields("SAM", "567");
    EXPECT_HR(S_OK, Report()->ValidateSetup(owner));
    EXPECT_TRUE(native_user::MessageBoxes().empty());
}

TEST_F(OperatorSetupWarning, MissingNumberWarnsTheOwnerOnce) {
    SetFields("SAM", "");
    EXPECT_HR(S_FALSE, Report()->ValidateSetup(owner));
    ASSERT_EQ(native_user::MessageBoxes().size(), 1u);
    const native_user::MessageBoxCall& box = native_user::MessageBoxes()[0];
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.caption, "Karvel");
    EXPECT_EQ(box.text, "Please fill in your name and number or QTH");
    EXPECT_EQ(box.type, MB_OK) << "a single OK button, no icon";
}

// Without a window system the dialog cannot be shown: RunSetup still answers S_OK, and the
// fields stay as they were.
TEST_F(OperatorSetupWarning, SetupThatCannotBeShownChangesNothing) {
    SetFields("SAM", "567");
    EXPECT_HR(S_OK, module->RunSetup(0, owner, 0, 0));
    // Compares all 16 bytes, the 3 letters and 13 NULs, so a change behind the text would be seen
    // too.
    EXPECT_EQ(std::string(module->operatorName, 16), "SAM" + std::string(13, '\0'));
    EXPECT_EQ(std::string(module->memberNumber, 5), "567\0\0"s);
    EXPECT_TRUE(native_user::MessageBoxes().empty());
}
#endif

}  // namespace
