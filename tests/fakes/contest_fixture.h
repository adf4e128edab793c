// A complete ContestModule, attached to a host whose score display records every call, with the
// score reset as Karvel does before a replay. Checks at the end that the display's references
// are back where they started.
#pragma once

#include "contest/contest_module.h"
#include "module/class_factory.h"
#include "tests/fakes/fake_karvcore.h"
#include "tests/fakes/recording_score_display.h"
#include "tests/fakes/test_qso.h"

#include <gtest/gtest.h>

class ContestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fake_karvcore::Reset();
        fake_karvcore::Get().scoreDisplay = &display;
        module = CreateContestObject(kContestClassIndex, nullptr, nullptr);
        ASSERT_NE(module, nullptr);
        module->AddRef();
        module->AttachHost(nullptr);
        module->ResetScore();
        display.TakeCalls();
    }
    void TearDown() override {
        if (module != nullptr) module->Release();
        EXPECT_EQ(display.references, 1u) << "score display references unbalanced";
        fake_karvcore::Reset();
    }

    std::int32_t Multipliers() {
        std::int32_t mults = -1, points = -1;
        module->GetTotals(&mults, &points);
        return mults;
    }
    std::int32_t Points() {
        std::int32_t mults = -1, points = -1;
        module->GetTotals(&mults, &points);
        return points;
    }

    RecordingScoreDisplay display;
    ContestModule* module = nullptr;
};
