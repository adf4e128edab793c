/*
 * Feeds single QSOs to the contest module and checks what each leaves behind in three places: the
 * module's totals and multiplier table, the key and number fields of the QSO's exchange, and the
 * calls received by the score display. The display is a recorder that TakeCalls empties, so a test
 * takes the calls of its preparation first and then compares just those of the step it is about.
 * The score is multipliers times in-band points, and a multiplier is a key whose QSO count is
 * above zero. Adding writes the key into the exchange, and removing relies on the record still
 * holding it.
 */
#include "tests/fakes/contest_fixture.h"
#include "tests/support/hresult.h"

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Calls = std::vector<std::string>;
// Byte offsets into the exchange. The key field fills bytes 0 to 10 and the number bytes 11 to 13,
// each with room for a NUL, so a key written too long would spill into the number and then the
// name.
constexpr int kKey = 0, kMultNumber = 11, kName = 14;

using QsoScoring = ContestFixture;

TEST_F(QsoScoring, FirstQsoOfACallIsANumberedMultiplier) {
    TestQso qso("ABC", 2);
    EXPECT_HR(S_OK, module->AddQso(qso.record()));
    EXPECT_EQ(qso.Text(kKey), "ABC");
    EXPECT_EQ(qso.Text(kMultNumber), "1");
    EXPECT_EQ(module->multTotal, 1);
    EXPECT_EQ(module->bandPoints[2], 1);
    // The second value in the braces is the change in multipliers. The score is 1 multiplier times
    // 1 point.
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(2,2,{0,1})", "SetScore(1)"}));
}

TEST_F(QsoScoring, SecondQsoWithTheSameCallScoresOnlyItsPoint) {
    TestQso first("ABC", 2), second("ABC", 3);
    module->AddQso(first.record());
    display.TakeCalls();
    // A leftover number shows that AddQso clears the field when the QSO is no multiplier, rather
    // than just leaving it alone.
    second.Put(kMultNumber, "9");
    module->AddQso(second.record());
    EXPECT_EQ(module->multTable.qsoCounts[0], 2);
    EXPECT_EQ(second.Text(kMultNumber), "");
    // No multiplier was gained, yet the score rises to 1 multiplier times 2 points.
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(3,2,{0,0})", "SetScore(2)"}));
}

TEST_F(QsoScoring, QsoOffTheContestBandsCountsItsMultiplierButNotItsPoint) {
    TestQso qso("W1AW", 9);
    module->AddQso(qso.record());
    // Bands 0 to 5 have buckets of their own, and band 9 falls into the shared bucket 6, which
    // Points() leaves out. The score is therefore 1 times 0.
    EXPECT_EQ(module->bandPoints[6], 1);
    EXPECT_EQ(Multipliers(), 1);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(module->ComputeScore(), 0);
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(6,2,{0,1})", "SetScore(0)"}));
}

TEST_F(QsoScoring, QsoThatDoesNotCountOnlyLosesItsMultiplierNumber) {
    TestQso qso("ABC", 1, 'D');
    qso.Put(kMultNumber, "42");
    EXPECT_HR(S_OK, module->AddQso(qso.record()));
    EXPECT_EQ(qso.Text(kMultNumber), "");
    EXPECT_EQ(qso.Text(kKey), "") << "key field untouched";
    EXPECT_EQ(module->multTable.keyCount, 0);
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(display.TakeCalls().empty());
    // Removal must skip such a QSO just as adding did; otherwise the points would drop to -1 for a
    // point that was never given.
    EXPECT_HR(S_OK, module->RemoveQso(qso.record()));
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(display.TakeCalls().empty());
}

TEST_F(QsoScoring, MultiplierNumbersKeepTheirLastTwoDigits) {
    const std::vector<std::pair<int, std::string>> expected = {{1, "1"},    {7, "7"},    {42, "42"},  {99, "99"},
                                                               {100, "00"}, {123, "23"}, {1000, "00"}};
    // Each call is new, so the n-th QSO is multiplier n. The table holds 1000 keys, so the last
    // one still fits and gets its number.
    for (int n = 1; n <= 1000; ++n) {
        char call[8];
        std::snprintf(call, sizeof call, "C%04d", n);
        TestQso qso(call, 0);
        module->AddQso(qso.record());
        for (const auto& [number, text] : expected) {
            if (number == n) {
                EXPECT_EQ(qso.Text(kMultNumber), text) << "multiplier " << n;
            }
        }
    }
}

// The width includes the NUL, so a field of width w keeps the last w - 1 digits: 123 in width 3
// becomes "23", and width 1 leaves room for the NUL alone.
TEST_F(QsoScoring, WriteMultNumberHonoursTheFieldWidth) {
    struct Case {
        std::int32_t value;
        std::int16_t width;
        const char* text;
    } cases[] = {{7, 3, "7"}, {123, 3, "23"}, {123, 4, "123"}, {123, 2, "3"}, {5, 1, ""}};
    for (const auto& c : cases) {
        char field[8];
        // The filler makes a write at field[width], the first byte beyond the field, visible.
        std::memset(field, 'x', sizeof field);
        ContestModule::WriteMultNumber(c.value, field, c.width);
        EXPECT_STREQ(field, c.text) << c.value << " in width " << c.width;
        EXPECT_EQ(field[c.width], 'x') << "nothing written past the field";
    }
}

TEST_F(QsoScoring, FullTableGivesAQuestionMarkAndStillCountsThePoint) {
    for (int n = 0; n < kMultCapacity; ++n) {
        char call[8];
        std::snprintf(call, sizeof call, "C%04d", n);
        TestQso qso(call, 0);
        module->AddQso(qso.record());
    }
    display.TakeCalls();
    // This call sorts after all the stored "C" calls, so its place would be just past the last
    // slot. A mistaken update would most likely hit the last key's count, which is checked at the
    // end.
    TestQso extra("ZZ9ZZ", 1);
    module->AddQso(extra.record());
    EXPECT_EQ(extra.Text(kKey), "?");
    EXPECT_EQ(extra.Text(kMultNumber), "");
    EXPECT_EQ(module->multTotal, kMultCapacity);
    EXPECT_EQ(module->bandPoints[1], 1);
    // 1000 multipliers times 1001 points, the extra QSO's point included.
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(1,2,{0,0})", "SetScore(1001000)"}));
    EXPECT_EQ(module->multTable.qsoCounts[kMultCapacity - 1], 1) << "the last key's count is untouched";
}

TEST_F(QsoScoring, RemovingTheLastQsoOfACallTakesItsMultiplierAway) {
    TestQso qso("ABC", 4);
    module->AddQso(qso.record());
    display.TakeCalls();
    const std::string before = qso.Bytes(0, TestQso::kExchangeSize);
    EXPECT_HR(S_OK, module->RemoveQso(qso.record()));
    EXPECT_EQ(module->multTable.qsoCounts[0], 0);
    EXPECT_EQ(module->multTotal, 0);
    EXPECT_EQ(module->multTable.keyCount, 1) << "the key stays";
    // The exchange keeps its key and its number "1" although the multiplier is gone.
    EXPECT_EQ(qso.Bytes(0, TestQso::kExchangeSize), before) << "exchange unchanged";
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(4,2,{0,-1})", "SetScore(0)"}));
}

TEST_F(QsoScoring, RemovingAQsoThatWasNeverAddedLeavesTheCountAtZero) {
    TestQso qso("ABC", 4);
    module->AddQso(qso.record());
    module->RemoveQso(qso.record());
    display.TakeCalls();
    // The count is already 0 here and must not go to -1, or the next AddQso would bring it to 0
    // and miss the multiplier.
    module->RemoveQso(qso.record());
    EXPECT_EQ(module->multTable.qsoCounts[0], 0);
    EXPECT_EQ(module->multTotal, 0);
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(4,2,{0,0})", "SetScore(0)"}));
    module->AddQso(qso.record());
    EXPECT_EQ(module->multTotal, 1) << "the next QSO is a multiplier again";
}

// The key field as the QSO arrives, and its 11 bytes after AddQso: the call and one NUL unless the
// field holds exactly the call as a string already; bytes after the NUL are left alone.
TEST_F(QsoScoring, KeyFieldIsRewrittenUnlessItHoldsTheCall) {
    struct Row {
        const char* what;
        const char* call;
        // These are std::string with the s suffix because the NULs inside the field and the bytes
        // after them matter; a plain literal would end at the first NUL.
        std::string before, after;
    };
    const Row rows[] = {
        {"empty", "ABCD", std::string(11, '\0'), "ABCD\0\0\0\0\0\0\0"s},
        {"holding the call", "ABCD", "ABCD\0QQQQQQ"s, "ABCD\0QQQQQQ"s},
        {"same length, another first character", "ABCD", "XBCD\0QQQQQQ"s, "ABCD\0QQQQQQ"s},
        {"same length, another last character", "ABCD", "ABCX\0QQQQQQ"s, "ABCD\0QQQQQQ"s},
        {"a prefix of the call", "ABCD", "ABC\0QQQQQQQ"s, "ABCD\0QQQQQQ"s},
        {"the call a prefix of it", "ABCD", "ABCDE\0QQQQQ"s, "ABCD\0\0QQQQQ"s},
        {"longer text", "ABCD", "ABCDEFGHIJ\0"s, "ABCD\0FGHIJ\0"s},
        {"no NUL within the field", "ABCD", "QQQQQQQQQQQ", "ABCD\0QQQQQQ"s},
        {"no NUL, the call's ten characters first", "ABCDEFGHIJ", "ABCDEFGHIJQ", "ABCDEFGHIJ\0"s},
        {"long call, its first ten characters held", "ABCDEFGHIJKL", "ABCDEFGHIJ\0"s, "ABCDEFGHIJ\0"s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs an empty table, as it expects number "1" and its key in slot 0.
        module->ResetScore();
        TestQso qso(row.call, 0);
        // All 11 bytes are copied, including those after a NUL, and no terminator is added for the
        // rows that have none.
        std::memcpy(qso.exchange(), row.before.data(), 11);
        module->AddQso(qso.record());
        EXPECT_EQ(qso.Bytes(0, 11), row.after);
        EXPECT_EQ(qso.Text(kMultNumber), "1");
        ASSERT_EQ(module->multTable.keyCount, 1);
        EXPECT_STREQ(module->multTable.keys[0], std::string(row.call).substr(0, 10).c_str());
    }
}

TEST_F(QsoScoring, EmptyCallSignScoresAPointAndNoMultiplier) {
    TestQso qso("", 0);
    // The old text must be erased, or the record would carry a key that belongs to another call.
    qso.Put(kKey, "OLD");
    module->AddQso(qso.record());
    EXPECT_EQ(qso.Text(kKey), "");
    EXPECT_EQ(module->multTable.keyCount, 0);
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(display.TakeCalls(), (Calls{"AddToBandRow(0,2,{0,0})", "SetScore(0)"}));
}

TEST_F(QsoScoring, LongCallSignsAreKeyedByTheirFirstTenCharacters) {
    TestQso qso("VE3ABCDEFGHIJ", 0);  // 13 characters, the longest the call field holds
    qso.Put(kName, "NAME");
    module->AddQso(qso.record());
    EXPECT_EQ(qso.Text(kKey), "VE3ABCDEFG");
    EXPECT_EQ(qso.Text(kMultNumber), "1") << "the key did not run into the number";
    EXPECT_EQ(qso.Text(kName), "NAME");
    TestQso again("VE3ABCDEFGHIJ", 1);
    module->AddQso(again.record());
    EXPECT_EQ(module->multTotal, 1);
    EXPECT_EQ(module->multTable.qsoCounts[0], 2);
    // The count goes from 2 to 1 and then to 0, which works only if both records lead to the same
    // shortened key.
    module->RemoveQso(again.record());
    module->RemoveQso(qso.record());
    EXPECT_EQ(module->multTotal, 0);
}

TEST_F(QsoScoring, ResetClearsTheScoreAndSendsOnlyTheColumnTitle) {
    TestQso qso("ABC", 0);
    module->AddQso(qso.record());
    module->AddPageQso(qso.record());
    display.TakeCalls();
    EXPECT_HR(S_OK, module->ResetScore());
    EXPECT_EQ(display.TakeCalls(), (Calls{"SetColumnTitle(1,Mul)"}));
    EXPECT_EQ(module->multTable.keyCount, 0);
    EXPECT_EQ(Multipliers(), 0);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(module->pageQsos, 0);
    // The same record is added again with its old key and number still in the exchange, and
    // neither may influence the new numbering.
    module->AddQso(qso.record());
    EXPECT_EQ(qso.Text(kMultNumber), "1") << "numbered afresh";
}

TEST_F(QsoScoring, ScoreIsMultipliersTimesInBandPoints) {
    const struct {
        const char* call;
        // Four different calls give 4 multipliers, D4 among them although its only QSO is on band
        // 7. That QSO is the one of six without an in-band point, so the score is 4 times 5.
        int band;
    } log[] = {{"A1", 0}, {"B2", 1}, {"A1", 2}, {"C3", 5}, {"D4", 7}, {"B2", 3}};
    for (const auto& entry : log) {
        TestQso qso(entry.call, entry.band);
        module->AddQso(qso.record());
    }
    EXPECT_EQ(Multipliers(), 4);
    EXPECT_EQ(Points(), 5);
    EXPECT_EQ(module->ComputeScore(), 20);
}

TEST_F(QsoScoring, QsoPointsIsOneForEveryQso) {
    TestQso counted("ABC", 0), notCounted("ABC", 9, 'X');
    std::int32_t points = 0;
    EXPECT_HR(S_OK, module->GetQsoPoints(counted.record(), &points));
    EXPECT_EQ(points, 1);
    // Cleared so that the 1 from the first call cannot pass for the second answer.
    points = 0;
    module->GetQsoPoints(notCounted.record(), &points);
    EXPECT_EQ(points, 1);
}

TEST_F(QsoScoring, WithoutAScoreDisplayScoringGoesOnSilently) {
    // The display must be gone before AttachHost runs, because that call is what makes the module
    // look it up again.
    fake_karvcore::Get().scoreDisplay = nullptr;
    module->AttachHost(nullptr);
    EXPECT_EQ(module->scoreDisplay, nullptr);
    display.TakeCalls();
    TestQso qso("ABC", 0);
    module->AddQso(qso.record());
    module->ResetScore();
    EXPECT_TRUE(display.TakeCalls().empty());
}

}  // namespace
