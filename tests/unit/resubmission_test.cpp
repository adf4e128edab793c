// A station's resubmitted logs: of the admitted logs from one call the last modified is checked
// (equal times: the file name last in byte order), each other one superseded by it.
#include "tools/check-logs/resubmission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one file should come to; checkedFile names the log that replaces it and is empty unless the
// outcome is kSuperseded.
struct Outcome {
    Resubmission outcome;
    std::string checkedFile;
};

// Files and outcomes pair up by index, so a new row needs one outcome for each file.
struct ResubmissionCase {
    const char* what;
    std::vector<SubmittedFile> files;
    std::vector<Outcome> outcomes;  // in file order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResubmissionCase; a failed row is then named by its description.
void PrintTo(const ResubmissionCase& c, std::ostream* out) { *out << c.what; }

class ResubmissionTest : public ::testing::TestWithParam<ResubmissionCase> {};

TEST_P(ResubmissionTest, Row) {
    const ResubmissionCase& c = GetParam();
    const std::vector<ResubmissionOutcome> outcomes = ResolveResubmissions(c.files);
    // Stops the row on a size mismatch, since the loop uses one index for the files and both
    // outcome lists.
    ASSERT_EQ(outcomes.size(), c.outcomes.size());
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE(c.files[i].fileName);
        EXPECT_EQ(outcomes[i].outcome, c.outcomes[i].outcome);
        EXPECT_EQ(outcomes[i].checkedFile, c.outcomes[i].checkedFile);
    }
}

constexpr auto kChecked = Resubmission::kChecked;
constexpr auto kSuperseded = Resubmission::kSuperseded;
constexpr auto kNotCandidate = Resubmission::kNotCandidate;

// A file is given as name, call, modification time and whether it is admitted. With times 10, 30
// and 20 for one call, b.log at 30 is checked and the other two name it. On a tie at 7, 'b' (0x62)
// beats 'a' (0x61) and 'B' (0x42); the byte 0xC3 beats 'z' (0x7A) only if bytes compare as
// unsigned.
const ResubmissionCase kResubmissionCases[] = {
    {"one log a call", {{"a.log", "K1A", 5, true}, {"b.log", "K2B", 1, true}}, {{kChecked, ""}, {kChecked, ""}}},
    {"the last modified is checked, wherever it stands",
     {{"a.log", "K1A", 10, true}, {"b.log", "K1A", 30, true}, {"c.log", "K1A", 20, true}},
     {{kSuperseded, "b.log"}, {kChecked, ""}, {kSuperseded, "b.log"}}},
    {"calls compared in upper case",
     {{"first.log", "K1A", 1, true}, {"second.log", "k1a", 3, true}, {"third.log", "K1a", 2, true}},
     {{kSuperseded, "second.log"}, {kChecked, ""}, {kSuperseded, "second.log"}}},
    {"equal times: the name last in byte order",
     {{"K1A-b.log", "K1A", 7, true}, {"K1A-B.log", "K1A", 7, true}, {"K1A-a.log", "K1A", 7, true}},
     {{kChecked, ""}, {kSuperseded, "K1A-b.log"}, {kSuperseded, "K1A-b.log"}}},
    {"equal times: bytes past ASCII order after every ASCII one",
     {{"\xC3\xA9t\xC3\xA9.log", "K1A", 7, true}, {"zz.log", "K1A", 7, true}},
     {{kChecked, ""}, {kSuperseded, "\xC3\xA9t\xC3\xA9.log"}}},
    {"a later log of another contest is no candidate",
     {{"old.log", "K1A", 1, true}, {"sprint.log", "K1A", 9, false}},
     {{kChecked, ""}, {kNotCandidate, ""}}},
    {"times before the epoch",
     {{"a.log", "K1A", -20, true}, {"b.log", "K1A", -30, true}},
     {{kChecked, ""}, {kSuperseded, "a.log"}}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ResubmissionTest, ::testing::ValuesIn(kResubmissionCases));

}  // namespace
