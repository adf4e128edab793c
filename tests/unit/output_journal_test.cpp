// The journal of an output set, as the next run reads it: every temporary and step back as it was
// recorded, whatever the paths hold; a switch counts only once it is recorded whole; a name found
// taken is never ours to remove; and a file that is not a journal of ours is told apart.
#include "tools/host_side/output_journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Holds what could break a line-based record with separated fields: the escape sign, the
// separator, a line end and bytes outside ASCII.
const std::string kOdd = "C:\\logs\\100% a|b\nc\\\xCE\xA9results";  // %, |, a line end, UTF-8

TEST(OutputJournal, ReadsBackWhatItRecorded) {
    // One step of each kind: a folder step uses all three paths, a file step has no aside, and a
    // removal names only its target.
    const std::vector<SwitchStep> steps = {
        {SwitchStep::Kind::kReplaceFolder, kOdd + "\\ubn.~1", kOdd + "\\ubn", kOdd + "\\ubn.~2"},
        {SwitchStep::Kind::kReplaceFile, kOdd + "\\results.csv.~3", kOdd + "\\results.csv", ""},
        {SwitchStep::Kind::kRemove, "", kOdd + "\\results.html", ""},
    };
    const std::string text = JournalHeader() + JournalTemporary(kOdd + "\\ubn.~1", true) +
                             JournalTemporary(kOdd + "\\results.csv.~3", false) + JournalSwitch(steps);
    JournalRecord record;
    ASSERT_TRUE(ParseJournal(text, record));
    EXPECT_TRUE(record.switching);
    EXPECT_EQ(record.temporaryFolders, std::vector<std::string>{kOdd + "\\ubn.~1"});
    EXPECT_EQ(record.temporaryFiles, std::vector<std::string>{kOdd + "\\results.csv.~3"});
    ASSERT_EQ(record.steps.size(), 3u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record.steps[i].kind, steps[i].kind);
        EXPECT_EQ(record.steps[i].staged, steps[i].staged);
        EXPECT_EQ(record.steps[i].target, steps[i].target);
        EXPECT_EQ(record.steps[i].aside, steps[i].aside);
    }
    // The header, two temporaries, three steps and the end line make 7. The line ends inside kOdd
    // would raise the count if they were written as they are.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << "a line end in a path starts no record of its own";
}

TEST(OutputJournal, SwitchCountsOnlyWhenRecordedWhole) {
    const std::vector<SwitchStep> steps = {{SwitchStep::Kind::kReplaceFile, "a.~1", "a", ""},
                                           {SwitchStep::Kind::kReplaceFile, "b.~2", "b", ""}};
    const std::string whole = JournalHeader() + JournalTemporary("a.~1", false) + JournalSwitch(steps);
    struct Cut {
        const char* what;
        // Cutting 1 byte leaves the end line without its line end, 16 takes that line away, and 21
        // reaches five bytes further, into the second step.
        std::size_t dropped;  // bytes cut off the end
        bool switching;
    } cuts[] = {{"whole", 0, true},
                {"its last line end", 1, false},
                {"the end line", 16, false},
                {"a step and the end", 21, false}};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        JournalRecord record;
        ASSERT_TRUE(ParseJournal(whole.substr(0, whole.size() - cut.dropped), record));
        EXPECT_EQ(record.switching, cut.switching);
        // The steps are all or nothing: even with both step lines intact, none is reported while
        // the end line is incomplete.
        EXPECT_EQ(record.steps.size(), cut.switching ? 2u : 0u);
        // The temporary was recorded before the switch, so it must survive each cut; the next run
        // still has to know about it.
        EXPECT_EQ(record.temporaryFiles, std::vector<std::string>{"a.~1"});
    }
}

TEST(OutputJournal, CutOffInItsFirstLineRecordsNothing) {
    // An empty file, a few bytes, and a header lacking just its line end. Each parses as a journal
    // with nothing in it and not as a foreign file, since a run can stop while writing the header.
    for (std::size_t length : {std::size_t{0}, std::size_t{7}, JournalHeader().size() - 1}) {
        SCOPED_TRACE(length);
        JournalRecord record;
        ASSERT_TRUE(ParseJournal(JournalHeader().substr(0, length), record));
        EXPECT_TRUE(record.temporaryFiles.empty() && record.temporaryFolders.empty() && !record.switching);
    }
}

TEST(OutputJournal, NameTakenMeanwhileIsNotOurs) {
    JournalRecord record;
    // The drop cancels the earlier record of x.~1, so only the second name, x.~2, is left as a
    // temporary of the run.
    ASSERT_TRUE(ParseJournal(
        JournalHeader() + JournalTemporary("x.~1", false) + JournalDropped("x.~1") + JournalTemporary("x.~2", false),
        record));
    EXPECT_EQ(record.temporaryFiles, std::vector<std::string>{"x.~2"});
}

TEST(OutputJournal, TellsAnotherFileApart) {
    for (const std::string& text :
         {std::string("torvane input"), std::string("torvane output journal 2\n"), JournalHeader() + "rm|C:\\logs\n",
          JournalHeader() + "file|\n", JournalHeader() + "file|a%4\n", JournalHeader() + "step|folder|a|b\n",
          JournalHeader() + "step|file|a\n", JournalHeader() + "step|remove|a|b\n"}) {
        SCOPED_TRACE(text);
        JournalRecord record;
        EXPECT_FALSE(ParseJournal(text, record));
    }
}

TEST(OutputJournal, ConcernsItsTargetsAndWhatLiesBesideThem) {
    JournalRecord record;
    ASSERT_TRUE(
        ParseJournal(JournalHeader() + JournalTemporary("C:\\out\\sheet.txt.~1", false) +
                         JournalSwitch({{SwitchStep::Kind::kReplaceFile, "C:\\out\\r.json.~2", "C:\\out\\r.json", ""}}),
                     record));
    EXPECT_TRUE(JournalConcerns(record, "C:\\out\\r.json"));
    // Paths are compared without regard to case.
    EXPECT_TRUE(JournalConcerns(record, "c:\\OUT\\R.JSON"));
    // This target appears in no step; it is matched through its temporary, sheet.txt.~1, which is
    // the target's name with .~1 added.
    EXPECT_TRUE(JournalConcerns(record, "C:\\out\\sheet.txt"));
    // The beginning of a recorded name is not enough: r.js is a prefix of r.json, and sheet one of
    // sheet.txt.~1, but neither is followed by the temporary's ending.
    EXPECT_FALSE(JournalConcerns(record, "C:\\out\\r.js"));
    EXPECT_FALSE(JournalConcerns(record, "C:\\out\\sheet"));
    EXPECT_FALSE(JournalConcerns(record, "C:\\other\\r.json"));
}

}  // namespace
