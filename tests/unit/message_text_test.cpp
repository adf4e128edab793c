// Names and values from strangers' files in our messages: a file name that would not read as one
// field is quoted with C escapes, and a log's value is cut.
#include "tools/host_side/message_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(QuotedFileName, PlainNamesAsTheyAreEveryOtherQuotedWithEscapes) {
    const struct {
        const char* what;
        std::string name, written;
    } cases[] = {
        {"plain", "K1A.log", "K1A.log"},
        {"punctuation", "k1a_(2)-final.log", "k1a_(2)-final.log"},
        {"a backslash alone needs no quotes", "a\\b.log", "a\\b.log"},
        {"empty", "", "\"\""},
        {"a space", "my log.log", "\"my log.log\""},
        {"a newline would forge a line", "a.log\nfake.log K1A bad-call", "\"a.log\\nfake.log K1A bad-call\""},
        {"a tab", "a\tb", "\"a\\tb\""},
        {"a carriage return", "a\rb", "\"a\\x0Db\""},
        {"a double quote", "say\"hi\".log", "\"say\\\"hi\\\".log\""},
        {"a backslash inside quotes", "a b\\c", "\"a b\\\\c\""},
        {"DEL and NUL",
         std::string("a\x7F"
                     "b\0c",
                     5),
         "\"a\\x7Fb\\x00c\""},
        {"valid UTF-8 letters stay readable", "J\xC3\xBCrgen.log", "\"J\xC3\xBCrgen.log\""},
        {"a letter of three bytes and one of four", "\xE2\x82\xAC\xF0\x9F\x93\xBB", "\"\xE2\x82\xAC\xF0\x9F\x93\xBB\""},
        {"a byte that is no UTF-8", "caf\xE9.log", "\"caf\\xE9.log\""},
        {"a character cut short", "a\xC3", "\"a\\xC3\""},
        {"a lead byte followed by ASCII", "\xE2\x82x", "\"\\xE2\\x82x\""},
        {"an overlong slash", "\xC0\xAF", "\"\\xC0\\xAF\""},
        {"an overlong of three bytes", "\xE0\x80\xAF", "\"\\xE0\\x80\\xAF\""},
        {"a surrogate", "\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},
        {"a C1 control character",
         "a\xC2\x85"
         "b",
         "\"a\\xC2\\x85b\""},
        {"U+00A0, the first letter after them",
         "a\xC2\xA0"
         "b",
         "\"a\xC2\xA0"
         "b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedFileName(c.name), c.written) << c.what;
}

// A name that ends in the first byte of a longer character, read from a buffer of exactly its
// size, as a listing hands it over: nothing is read past its end.
TEST(QuotedFileName, CutOffCharacterAtTheEndOfItsBuffer) {
    for (const std::string& name : {std::string("a\xC3"), std::string("ab\xE2\x82"), std::string("\xF0\x9F\x93")}) {
        const std::unique_ptr<char[]> exact(new char[name.size()]);
        std::memcpy(exact.get(), name.data(), name.size());
        const std::string written = QuotedFileName(std::string_view(exact.get(), name.size()));
        EXPECT_EQ(written.front(), '"');
        EXPECT_NE(written.find("\\x"), std::string::npos) << written;
    }
}

TEST(ShortField, CutToEightyCharactersWithDots) {
    const std::string eighty(80, 'A');
    const std::string euros = std::string(79, 'A') + "\xE2\x82\xAC" + "B";  // the euro sign spans 80 to 82
    const struct {
        const char* what;
        std::string value, shown;
    } cases[] = {
        {"empty", "", ""},
        {"short", "DRAVIK-SPRINT", "DRAVIK-SPRINT"},
        {"exactly eighty", eighty, eighty},
        {"eighty-one", eighty + "B", eighty + "..."},
        {"fifty megabytes", std::string(50 << 20, 'X'), std::string(80, 'X') + "..."},
        {"never inside a UTF-8 character", euros, std::string(79, 'A') + "..."},
        {"bytes that continue no character", std::string(100, '\x80'), "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortField(c.value), c.shown) << c.what;
}

}  // namespace
