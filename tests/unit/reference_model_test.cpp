// Long random runs of AddQso, RemoveQso, CheckEntry and ResetScore against a model of the
// contest's rules written with standard containers. After every operation the module must agree
// with the model on the totals, the score, what the score display was told, the QSO's exchange
// bytes and the verdict; every so often on the whole multiplier table as well.
#include "resources/strings.h"
#include "tests/fakes/contest_fixture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The rules, kept the plain way: a sorted map from key to QSO count.
class ScoringModel {
public:
    // The field width includes the NUL, so width 6 keeps five characters; kMaxKeyLength caps wider
    // fields.
    explicit ScoringModel(const ExchangeLayout& layout)
        : layout_(layout), keyCapacity_(std::min<int>(layout.keyWidth - 1, kMaxKeyLength)) {}

    // What AddQso is expected to write into the exchange, and the multiplier change it should
    // report to the display.
    struct Added {
        std::string keyField;
        std::string multNumber;
        int delta = 0;
        bool tableFull = false;  // the call went into the key field, then "?" over it
    };

    void Reset() {
        counts.clear();
        multTotal = 0;
        for (auto& points : bandPoints) points = 0;
    }
    std::string KeyOf(const std::string& call) const { return call.substr(0, static_cast<std::size_t>(keyCapacity_)); }
    // All bands from bandCount up share one extra bucket: with four bands, 4 and 9 both land in
    // bucket 4.
    int BucketOf(int band) const { return band < layout_.bandCount ? band : layout_.bandCount; }

    Added Add(const std::string& call, int band) {
        Added added{KeyOf(call), "", 0};
        if (!added.keyField.empty()) {
            auto found = counts.find(added.keyField);
            // Only a key not yet in the table is refused when it is full. A known key goes on
            // being counted, and one whose count has dropped to 0 still occupies its place.
            if (found == counts.end() && counts.size() == kMultCapacity) {
                added.keyField = KeyOf("?");  // table full: no multiplier for this call
                added.tableFull = true;
            } else {
                if (found == counts.end()) found = counts.emplace(added.keyField, 0).first;
                // A key is a multiplier whenever its count leaves 0, not just the first time. The
                // number comes from the current total, so it can repeat: after A is 1 and B is 2,
                // removing A and adding it again gives A the number 2.
                if (found->second++ == 0) {
                    ++multTotal;
                    added.multNumber = LastDigits(multTotal, layout_.multNumWidth - 1);
                    added.delta = 1;
                }
            }
        }
        // The point is given in all cases, also for an empty call and for one that found the table
        // full.
        ++bandPoints[BucketOf(band)];
        return added;
    }

    // A count never falls below 0.
    int Remove(const std::string& keyField, int band) {
        int delta = 0;
        const auto found = counts.find(keyField);
        // The order of the tests matters: the count is lowered only after it is known to be above
        // 0. The entry stays in the map at 0, as the module keeps its key.
        if (found != counts.end() && found->second > 0 && --found->second == 0) {
            --multTotal;
            delta = -1;
        }
        // The point comes off even if the key is unknown or its count was already 0.
        --bandPoints[BucketOf(band)];
        return delta;
    }

    // CheckEntry with flags 1 on the call-sign column.
    int Verdict(const std::string& call) const {
        if (call.empty()) return 0;
        const auto found = counts.find(KeyOf(call));
        // A key kept with count 0 would be a multiplier again, so it gets the same verdict 1 as an
        // unknown one.
        return found == counts.end() || found->second == 0 ? 1 : 0;
    }

    std::int32_t InBandPoints() const {
        std::int32_t points = 0;
        // Stops before the extra bucket, so points from bands outside the contest never reach the
        // score.
        for (int bucket = 0; bucket < layout_.bandCount; ++bucket) points += bandPoints[bucket];
        return points;
    }
    std::int32_t Score() const { return multTotal * InBandPoints(); }

    std::map<std::string, int> counts;
    std::int32_t multTotal = 0;
    std::int32_t bandPoints[kBucketCount] = {};

private:
    static std::string LastDigits(int value, int keep) {
        // With three digits kept, 1000 becomes "000"; shorter numbers are not padded.
        const std::string digits = std::to_string(value);
        return digits.size() > static_cast<std::size_t>(keep) ? digits.substr(digits.size() - keep) : digits;
    }

    const ExchangeLayout layout_;
    const int keyCapacity_;
};

// More distinct calls than the table holds, so that every run fills it: ordinary ones, calls of
// 11 to 13 characters that share their first ten with others, high-bit bytes, and the empty call.
Calls CallPool(std::mt19937& rng) {
    auto below = [&rng](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng); };
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    Calls pool = {""};
    // About twice the table's 1000 places. Random calls may repeat, which does no harm, as repeats
    // are wanted in a log anyway.
    while (pool.size() < 2000) {
        std::string call;
        for (int i = 0, n = 1 + below(2); i < n; ++i) call += letters[static_cast<std::size_t>(below(26))];
        call += static_cast<char>('0' + below(10));
        for (int i = 0, n = 1 + below(4); i < n; ++i) call += letters[static_cast<std::size_t>(below(26))];
        switch (below(10)) {
            case 0: call = (call + "/QRP/MM").substr(0, static_cast<std::size_t>(11 + below(3))); break;
            // Bytes 0x80 to 0xFF test the sort order: std::string compares them as unsigned, so
            // the module's table must put them after the ASCII characters too, whether or not char
            // is signed.
            case 1: call += static_cast<char>(0x80 + below(0x80)); break;
            // Starting many calls with A, AB or ABC makes keys that differ late or are prefixes of
            // one another. A call has at least three characters here, so substr(2) stays in range.
            case 2: call = letters.substr(0, 1 + static_cast<std::size_t>(below(3))) + call.substr(2); break;
            default: break;
        }
        pool.push_back(call);
    }
    // Calls of ten characters and longer ones that begin with them: all three share one key.
    for (std::size_t i = 1; i <= 60; ++i) {
        const std::string ten = (pool[i] + "ABCDEFGHIJ").substr(0, 10);
        for (const char* tail : {"", "1", "23Z"}) pool.push_back(ten + tail);
    }
    return pool;
}

// A QSO that can be removed later. The keyField is the text AddQso should have left, which is "?"
// if the table was full; no call in the pool gives that key, so removing such a QSO takes off just
// its point.
struct LoggedQso {
    std::unique_ptr<TestQso> qso;
    std::string keyField;
    int band;
};

class ReferenceModel : public ContestFixture {
protected:
    // Applies the same random operations to module and model and compares them after each step.
    // The seed fixes the sequence for a given standard library, so the seed and step in a failure
    // message are enough to repeat it.
    void Run(unsigned seed, const ExchangeLayout& layout, int operations) {
        module->layout = layout;
        // The reset comes after the layout change so that the run starts with nothing counted
        // under the old one. Its column title call is then discarded.
        module->ResetScore();
        display.TakeCalls();
        std::mt19937 rng(seed);
        auto below = [&rng](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng); };
        const Calls pool = CallPool(rng);
        ScoringModel model(layout);
        std::vector<LoggedQso> logged;
        int largestTable = 0;

        for (int step = 0; step < operations; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            // Of 1000 draws, 1 resets, 559 add, 30 add a QSO that does not count, 240 remove, 10
            // remove a stray and 160 check an entry. While nothing is logged, the removal draws go
            // to the stray branch.
            const int choice = below(1000);
            const std::string& call = pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))];
            const int band = below(10);
            if (choice < 1) {
                module->ResetScore();
                // The logged QSOs are kept on purpose of the comparison: later steps remove some
                // that the module has forgotten, whose keys may be missing from the table or
                // counted anew.
                model.Reset();
                ASSERT_EQ(display.TakeCalls(), (Calls{"SetColumnTitle(1,Mul)"}));
            } else if (choice < 560) {
                // An ASSERT inside a helper returns from that helper only. This wrapper ends the
                // run at the first disagreement, before later steps add failures that merely
                // follow from it.
                ASSERT_NO_FATAL_FAILURE(Add(model, logged, call, band));
            } else if (choice < 590) {
                ASSERT_NO_FATAL_FAILURE(AddNotCounted(call, band));
            } else if (choice < 830 && !logged.empty()) {
                const std::size_t pick = static_cast<std::size_t>(below(static_cast<int>(logged.size())));
                // Moving the chosen one to the end lets it be dropped without shifting the others.
                // It is popped only after Remove, which still refers to it.
                std::swap(logged[pick], logged.back());
                ASSERT_NO_FATAL_FAILURE(Remove(model, logged.back()));
                logged.pop_back();
            } else if (choice < 840) {
                // Never added: takes its point off and must not take a count below 0.
                LoggedQso stray{std::make_unique<TestQso>(call.c_str(), band), model.KeyOf(call), band};
                // The key is placed where AddQso would have written it, as the model removes by
                // that text.
                stray.qso->Put(layout.keyOffset, stray.keyField.c_str());
                ASSERT_NO_FATAL_FAILURE(Remove(model, stray));
            } else {
                ASSERT_NO_FATAL_FAILURE(Check(model, call));
            }
            ASSERT_NO_FATAL_FAILURE(ExpectTotals(model));
            // The peak is recorded because a reset may empty the table again before the run ends.
            largestTable = std::max(largestTable, module->multTable.keyCount);
            if (step % 97 == 0) {
                ASSERT_NO_FATAL_FAILURE(ExpectTable(model));
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectTable(model));
        EXPECT_EQ(largestTable, kMultCapacity) << "the run never filled the table";
    }

    void Add(ScoringModel& model, std::vector<LoggedQso>& logged, const std::string& call, int band) {
        auto qso = std::make_unique<TestQso>(call.c_str(), band);
        const ScoringModel::Added expected = model.Add(call, band);
        module->AddQso(qso->record());
        // Exactly two calls are allowed, and in this order: first the band row, then the new
        // score.
        ASSERT_EQ(display.TakeCalls(), (Calls{BandRow(model.BucketOf(band), expected.delta),
                                              "SetScore(" + std::to_string(model.Score()) + ")"}));
        // The key field and the number hold their texts; every other byte is as it was.
        std::string image(TestQso::kExchangeSize, '\0');
        const auto keyAt = static_cast<std::size_t>(module->layout.keyOffset);
        // For a full table the key is laid down first and "?" with its NUL over it, so ABCDE ends
        // as "?", NUL, C, D, E. The tail of the call remains in the field.
        if (expected.tableFull) image.replace(keyAt, model.KeyOf(call).size(), model.KeyOf(call));
        // The replaced length equals the new one, so the image keeps its size and the other
        // offsets stay valid.
        image.replace(keyAt, expected.keyField.size() + 1, expected.keyField + '\0');
        image.replace(static_cast<std::size_t>(module->layout.multNumOffset), expected.multNumber.size(),
                      expected.multNumber);
        ASSERT_EQ(qso->Bytes(0, TestQso::kExchangeSize), image) << "call " << call;
        logged.push_back({std::move(qso), expected.keyField, band});
    }

    // The model is not told of this QSO, so the totals check after the step proves that the module
    // ignored it both ways.
    void AddNotCounted(const std::string& call, int band) {
        TestQso qso(call.c_str(), band, 'D');
        qso.Put(module->layout.multNumOffset, "7");
        module->AddQso(qso.record());
        ASSERT_EQ(qso.Text(module->layout.multNumOffset), "");
        ASSERT_EQ(qso.Text(module->layout.keyOffset), "");
        module->RemoveQso(qso.record());
        ASSERT_TRUE(display.TakeCalls().empty());
    }

    void Remove(ScoringModel& model, const LoggedQso& entry) {
        // A copy taken beforehand, since RemoveQso gets the record itself.
        const std::string before = entry.qso->Bytes(0, TestQso::kExchangeSize);
        const int delta = model.Remove(entry.keyField, entry.band);
        module->RemoveQso(entry.qso->record());
        ASSERT_EQ(display.TakeCalls(), (Calls{BandRow(model.BucketOf(entry.band), delta),
                                              "SetScore(" + std::to_string(model.Score()) + ")"}));
        ASSERT_EQ(entry.qso->Bytes(0, TestQso::kExchangeSize), before) << "RemoveQso wrote to the exchange";
    }

    void Check(const ScoringModel& model, const std::string& call) {
        TestQso entered(call.c_str(), 0);
        // Neither starting value is a possible answer here, so a verdict or message that was not
        // written can be told from one that was.
        std::int32_t verdict = -2;
        char message[kCheckMessageSize] = "untouched";
        const std::int32_t keysBefore = module->multTable.keyCount;
        module->CheckEntry(entered.record(), kCallSignColumnOffset, &verdict, 1, message);
        const int expected = model.Verdict(call);
        ASSERT_EQ(verdict, expected) << "call " << call;
        ASSERT_STREQ(message, expected == 1 ? TEXT_NEW_MULTIPLIER : "untouched");
        // Checking may look a key up but must not insert it; the key is still written into the
        // entered record's own field.
        ASSERT_EQ(module->multTable.keyCount, keysBefore);
        ASSERT_EQ(entered.Text(module->layout.keyOffset), model.KeyOf(call));
    }

    void ExpectTotals(const ScoringModel& model) {
        // Impossible or unlikely starting values show up if a getter leaves its output alone.
        std::int32_t mults = -1, points = -1, score = -1;
        module->GetTotals(&mults, &points);
        module->GetScore(&score);
        ASSERT_EQ(mults, model.multTotal);
        ASSERT_EQ(points, model.InBandPoints());
        ASSERT_EQ(score, model.Score());
        ASSERT_EQ(module->multTotal, model.multTotal);
    }

    void ExpectTable(const ScoringModel& model) {
        const MultTable& table = module->multTable;
        ASSERT_EQ(table.keyCount, static_cast<std::int32_t>(model.counts.size()));
        int i = 0;
        // The map runs through its keys in ascending order, so comparing slot by slot also proves
        // that the module's table is sorted and without duplicates.
        for (const auto& [key, count] : model.counts) {
            ASSERT_EQ(std::string(table.keys[i]), key) << "slot " << i;
            ASSERT_EQ(table.qsoCounts[i], count) << "slot " << i << " key " << key;
            ++i;
        }
        // The count just past the last key must stay 0, so that a key inserted there does not
        // start with a leftover. With a full table this reads index kMultCapacity.
        ASSERT_EQ(table.qsoCounts[table.keyCount], 0);
    }

    static std::string BandRow(int bucket, int delta) {
        return "AddToBandRow(" + std::to_string(bucket) + ",2,{0," + std::to_string(delta) + "})";
    }
};

TEST_F(ReferenceModel, DefaultLayoutAgreesOverLongRandomRuns) {
    for (const unsigned seed : {11u, 12u, 13u}) ASSERT_NO_FATAL_FAILURE(Run(seed, ExchangeLayout{}, 30000));
}

// A stored layout that moves every field and keeps five characters of a key, four bands and
// three digits of a number.
TEST_F(ReferenceModel, RearrangedLayoutAgreesOverALongRandomRun) {
    // The fields follow one another without gaps: number 0 to 3, name 4 to 18, idSpc 19 to 29, key
    // 30 to 35. A write one byte too long therefore lands in a neighbour or past the key, where
    // the exchange comparison can notice it.
    ExchangeLayout layout;
    layout.bandCount = 4;
    layout.keyWidth = 6;
    layout.keyOffset = 30;
    layout.multNumWidth = 4;
    layout.multNumOffset = 0;
    layout.nameWidth = 15;
    layout.nameOffset = 4;
    layout.idSpcWidth = 11;
    layout.idSpcOffset = 19;
    ASSERT_TRUE(layout.IsWithinLimits());
    ASSERT_NO_FATAL_FAILURE(Run(14, layout, 30000));
}

}  // namespace
