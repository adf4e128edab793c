/*
 * Checks the texts and numbers the module gives for a printed log: sent and received columns,
 * contest name, score, and the footer of a page. Text buffers are filled with a pattern first, and
 * most tests compare them whole, so that cut, padded and stray bytes all show. The page counters
 * have their own cycle: AddPageQso raises them, and GetPageFooter prints them and sets them back
 * to zero. AddQso feeds the score and leaves those counters alone, while ResetScore clears both.
 * Reading a footer is therefore also what starts the next page in these tests.
 */
#include "tests/fakes/contest_fixture.h"
#include "tests/support/hresult.h"

#include <cstring>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Offsets of the name, the number and the multiplier number in the exchange under the default
// layout.
constexpr int kName = 14, kNumber = 29, kMultNumber = 11;
constexpr char kUntouched = '#';
constexpr std::size_t kSlack = 16;  // bytes past what the host gave, where nothing may land

// A text buffer filled with a pattern, so that every byte written shows.
template <std::size_t Size>
struct Buffer {
    Buffer() { std::memset(bytes, kUntouched, sizeof bytes); }
    // Takes the length from the array, so NULs inside the text do not end the copy.
    std::string All() const { return std::string(bytes, sizeof bytes); }
    // What the buffer must hold when `text` and its NUL were written at its start.
    static std::string With(const std::string& text) {
        // The text and its NUL must fit in Size, or the result grows longer than the buffer and
        // cannot match. For a ColumnBuffer of 31 bytes, "567  " gives 5 characters, a NUL and 25
        // '#'.
        std::string expected(Size, kUntouched);
        return expected.replace(0, text.size() + 1, text + '\0');
    }
    char bytes[Size];
};
using ColumnBuffer = Buffer<15 + kSlack>;

class LogSheet : public ContestFixture {
protected:
    // Points into the module itself, so there is nothing to release here.
    IContestReport* Report() { return &module->reportTearOff; }

    // Sent columns come from the station's own data, so the QSO may be null. The widest column is
    // 14 characters and a NUL, exactly the 15 bytes allowed.
    std::string Sent(std::int32_t column, QsoRecord* qso = nullptr) {
        ColumnBuffer text;
        EXPECT_HR(S_OK, Report()->FormatSentColumn(qso, column, text.bytes));
        EXPECT_EQ(text.All().substr(15), std::string(kSlack, kUntouched)) << "written past 15 bytes";
        return text.All();
    }
    // Has no check of its own past 15 bytes: the callers compare all 31 with ColumnBuffer::With,
    // which expects the pattern there.
    std::string Received(QsoRecord* qso, std::int32_t column) {
        ColumnBuffer text;
        EXPECT_HR(S_OK, Report()->FormatReceivedColumn(qso, column, text.bytes));
        return text.All();
    }

    // Puts one QSO on the page only; the score is not touched.
    void AddToPage(const char* multNumber, char status = kCountedStatus, int band = 1) {
        TestQso qso("ABC", band, status);
        qso.Put(kMultNumber, multNumber);
        EXPECT_HR(S_OK, module->AddPageQso(qso.record()));
    }

    // The footer line for the counters as they stand, in a 100-byte buffer; resets them.
    std::string Footer() {
        char text[100];
        std::memset(text, kUntouched, sizeof text);
        EXPECT_HR(S_OK, module->GetPageFooter(text, sizeof text));
        return text;  // NUL-terminated within the 100 bytes
    }
    // Spells out the whole footer: Line(3, 3, 2) is "Claimed QSOs: 3, points: 3, multipliers: 2
    // this page."
    static std::string Line(int qsos, int points, int mults) {
        return "Claimed QSOs: " + std::to_string(qsos) + ", points: " + std::to_string(points) +
               ", multipliers: " + std::to_string(mults) + " this page.";
    }
};

// Expected text of one column for both sides, padding included; empty for a column that does not
// exist.
struct ColumnCase {
    std::int32_t column;
    const char* sent;
    const char* received;
};

// Columns 0, 1 and 2 hold 13, 10 and 4 characters, each followed by a blank. Longer text is cut,
// so CHRISTOPHER loses its last letter, and shorter text is padded with blanks.
TEST_F(LogSheet, ColumnsAreFixedWidthTexts) {
    Report()->SetOwnCall("ABC");
    std::strcpy(module->operatorName, "CHRISTOPHER");
    std::strcpy(module->memberNumber, "567");
    TestQso qso("VE3ABCDEFGHIJ");      // 13 characters
    qso.Put(kName, "BARTHOLOMEWSON");  // 14
    qso.Put(kNumber, "ABCDEF");

    const ColumnCase cases[] = {
        {0, "ABC           ", "VE3ABCDEFGHIJ "},
        {1, "CHRISTOPHE ", "BARTHOLOME "},
        {2, "567  ", "ABCD "},
        {3, "", ""},
        {-1, "", ""},
        {0x10001, "CHRISTOPHE ", "BARTHOLOME "},  // only the low 16 bits are the column
        {0x10000, "ABC           ", "VE3ABCDEFGHIJ "},
        {0xFFFF, "", ""},  // -1 in 16 bits
        {0x7FFF0002, "567  ", "ABCD "},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column));
        EXPECT_EQ(Sent(c.column), ColumnBuffer::With(c.sent));
        EXPECT_EQ(Sent(c.column, qso.record()), ColumnBuffer::With(c.sent)) << "the QSO is not looked at";
        EXPECT_EQ(Received(qso.record(), c.column), ColumnBuffer::With(c.received));
    }
}

TEST_F(LogSheet, EmptySourcesGivePaddedColumns) {
    TestQso qso("");
    for (const ColumnCase& c : {ColumnCase{0, "              ", "              "},
                                ColumnCase{1, "           ", "           "}, ColumnCase{2, "     ", "     "}}) {
        SCOPED_TRACE("column " + std::to_string(c.column));
        EXPECT_EQ(Sent(c.column), ColumnBuffer::With(c.sent)) << "nothing set up yet";
        EXPECT_EQ(Received(qso.record(), c.column), ColumnBuffer::With(c.received));
    }
}

TEST_F(LogSheet, ReceivedColumnsFollowTheStoredLayout) {
    // Changed after the module was set up, so the columns must take the offsets from the layout
    // when they are asked for.
    module->layout.nameOffset = 20;
    module->layout.idSpcOffset = 2;
    TestQso qso("K1ABC");
    qso.Put(20, "ZED");
    qso.Put(2, "99");
    EXPECT_EQ(Received(qso.record(), 1), ColumnBuffer::With("ZED        "));
    EXPECT_EQ(Received(qso.record(), 2), ColumnBuffer::With("99   "));
}

// A stored layout may put a narrow field at the very end of the exchange, full of text with no NUL:
// a column shows the field's bytes and reads none past them.
TEST_F(LogSheet, ReceivedColumnsReadNoFurtherThanTheirFields) {
    struct Row {
        std::int16_t nameWidth, nameOffset, idSpcWidth, idSpcOffset;
        const char* name;
        const char* number;
    };
    // The exchange repeats the alphabet, so a letter tells its offset: byte 32 is G (32 - 26 = 6)
    // and byte 35, the last, is J. A 4-byte name at 32 reads GHIJ and is padded from there. The
    // 7-byte number at 14 still shows only four letters, the column's own limit.
    const Row rows[] = {
        {4, 32, 7, 14, "GHIJ       ", "OPQR "},
        {1, 35, 2, 34, "J          ", "IJ   "},
        {15, 14, 1, 35, "OPQRSTUVWX ", "J    "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.nameWidth) + " bytes at " + std::to_string(row.nameOffset));
        module->layout.nameWidth = row.nameWidth;
        module->layout.nameOffset = row.nameOffset;
        module->layout.idSpcWidth = row.idSpcWidth;
        module->layout.idSpcOffset = row.idSpcOffset;
        // Keeps the rows to layouts the module itself accepts.
        ASSERT_TRUE(module->layout.IsWithinLimits());
        TestQso qso("K1ABC");
        for (int i = 0; i < TestQso::kExchangeSize; ++i) qso.exchange()[i] = static_cast<char>('A' + i % 26);
        EXPECT_EQ(Received(qso.record(), 1), ColumnBuffer::With(row.name));
        EXPECT_EQ(Received(qso.record(), 2), ColumnBuffer::With(row.number));
    }
}

TEST_F(LogSheet, NameScoreAndColumnCounts) {
    Buffer<15 + kSlack> name;
    EXPECT_HR(S_OK, Report()->GetContestName(name.bytes));
    EXPECT_EQ(name.All(), decltype(name)::With("Dravik Torvane"));

    // The middle element is passed and its neighbours are watched, so a count written wider than
    // 16 bits is noticed.
    std::int16_t counts[3] = {-7, -7, -7};
    EXPECT_HR(S_OK, Report()->GetSentColumnCount(&counts[1]));
    EXPECT_EQ(counts[0], -7);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], -7) << "a 16-bit count";
    counts[1] = -7;
    EXPECT_HR(S_OK, Report()->GetReceivedColumnCount(&counts[1]));
    EXPECT_EQ(counts[0], -7);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[2], -7) << "a 16-bit count";

    std::int32_t score = -1;
    EXPECT_HR(S_OK, Report()->GetScore(&score));
    EXPECT_EQ(score, 0) << "right after ResetScore";
    // ABC, XYZ and DEF make three multipliers, as ABC on a second band adds only a point. DEF on
    // band 9 is a multiplier but earns no point, which leaves three points and a score of 9.
    TestQso first("ABC", 0), second("XYZ", 5), third("ABC", 3), offBand("DEF", 9);
    for (QsoRecord* qso : {first.record(), second.record(), third.record(), offBand.record()}) module->AddQso(qso);
    EXPECT_HR(S_OK, Report()->GetScore(&score));
    EXPECT_EQ(score, 3 * 3) << "three multipliers times three in-band points";
}

TEST_F(LogSheet, FooterReportsThePageThenStartsANewOne) {
    // Three QSOs of one point each, two of them with a multiplier number.
    AddToPage("1");
    AddToPage("2");
    AddToPage("");
    char text[100 + kSlack];
    std::memset(text, kUntouched, sizeof text);
    EXPECT_HR(S_OK, module->GetPageFooter(text, 100));
    std::string expected = Line(3, 3, 2);
    // Unlike the columns, the footer fills the rest of the given size with NULs; the 16 bytes
    // after it must stay untouched.
    expected.resize(100, '\0');  // NULs to the end of the given size
    expected += std::string(kSlack, kUntouched);
    EXPECT_EQ(std::string(text, sizeof text), expected);
    EXPECT_EQ(Footer(), Line(0, 0, 0));
}

TEST_F(LogSheet, OnlyADigitFirstInTheMultiplierFieldCountsAsAMultiplier) {
    struct Case {
        const char* field;
        int mults;
    };
    // '/' and ':' are the characters just before '0' and just after '9' in ASCII, so they catch a
    // range that is off by one. " 1" shows that a digit further on does not count.
    for (const Case& c : {Case{"1", 1}, Case{"00", 1}, Case{"9", 1}, Case{"0", 1}, Case{"", 0}, Case{" 1", 0},
                          Case{"/", 0}, Case{":", 0}, Case{"A", 0}}) {
        SCOPED_TRACE("multiplier field \"" + std::string(c.field) + "\"");
        AddToPage(c.field);
        // Reading the footer also clears the counters, so the next row starts from zero.
        EXPECT_EQ(Footer(), Line(1, 1, c.mults));
    }
}

TEST_F(LogSheet, PageCountsOnlyCountedQsosWhateverTheirBand) {
    AddToPage("1", 'D');
    AddToPage("2", 'X');
    EXPECT_EQ(Footer(), Line(0, 0, 0)) << "a QSO that does not count changes nothing";
    AddToPage("", kCountedStatus, 9);
    EXPECT_EQ(Footer(), Line(1, 1, 0)) << "a QSO on no contest band still counts on the page";
}

TEST_F(LogSheet, PageCountsAreApartFromTheScore) {
    AddToPage("1");
    std::int32_t score = -1;
    Report()->GetScore(&score);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(Multipliers(), 0);
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(display.TakeCalls().empty());
    TestQso logged("ABC", 1);
    module->AddQso(logged.record());
    EXPECT_EQ(Footer(), Line(1, 1, 1)) << "AddQso leaves the page counters alone";
    // The footer just read has emptied the page, so a QSO is added again to give ResetScore
    // something to clear.
    AddToPage("1");
    module->ResetScore();
    EXPECT_EQ(Footer(), Line(0, 0, 0)) << "ResetScore clears them";
}

TEST_F(LogSheet, ShortFooterBufferIsCutAndEndsWithNul) {
    struct Case {
        std::uint32_t size;
        std::string written;  // the first `size` bytes after the call
    };
    const std::string line = Line(3, 3, 2);
    // The line is 53 characters long. Size 54 holds it with its NUL, 53 loses the final full stop,
    // 1 leaves only the NUL and 0 writes nothing.
    for (const Case& c : {Case{20, line.substr(0, 19) + '\0'}, Case{1, "\0"s}, Case{0, ""},
                          Case{static_cast<std::uint32_t>(line.size() + 1), line + '\0'},
                          Case{static_cast<std::uint32_t>(line.size()), line.substr(0, line.size() - 1) + '\0'}}) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        AddToPage("1");
        AddToPage("2");
        AddToPage("");
        char text[100];
        std::memset(text, kUntouched, sizeof text);
        EXPECT_HR(S_OK, module->GetPageFooter(text, c.size));
        std::string expected = c.written + std::string(sizeof text - c.written.size(), kUntouched);
        EXPECT_EQ(std::string(text, sizeof text), expected);
        EXPECT_EQ(Footer(), Line(0, 0, 0)) << "the counters are reset whatever the size";
    }
}

#ifndef _WIN32
TEST_F(LogSheet, MissingFooterStringWritesNothingButStillResets) {
    AddToPage("1");
    native_user::HideString(8);
    char text[100];
    std::memset(text, kUntouched, sizeof text);
    EXPECT_HR(S_OK, module->GetPageFooter(text, sizeof text));
    // The string must be back before Footer() is called, which needs it to show that the counters
    // were cleared.
    native_user::Reset();
    EXPECT_EQ(std::string(text, sizeof text), std::string(sizeof text, kUntouched));
    EXPECT_EQ(Footer(), Line(0, 0, 0));
}
#endif

TEST_F(LogSheet, FormsProduceNothing) {
    TestQso qso("ABC", 1);
    module->AddQso(qso.record());
    AddToPage("1");
    // Drops what AddQso sent, so that any call found later comes from the forms.
    display.TakeCalls();
    IContestForms* forms = &module->formsTearOff;
    // A byte copy of the whole module, taken once it holds a score and a page, so that a form
    // which cleared either would show.
    std::vector<unsigned char> before(sizeof *module);
    std::memcpy(before.data(), static_cast<void*>(module), sizeof *module);
    EXPECT_HR(S_OK, forms->ProduceTextForm(0x1234, 0x5678));
    EXPECT_HR(S_OK, forms->ProduceRtfForm(0, 0));
    EXPECT_EQ(std::memcmp(before.data(), static_cast<void*>(module), sizeof *module), 0) << "the object changed";
    EXPECT_TRUE(display.TakeCalls().empty());
    // Comes after the comparison of bytes, because reading the footer resets the counters and so
    // changes the module.
    EXPECT_EQ(Footer(), Line(1, 1, 1));
}

}  // namespace
