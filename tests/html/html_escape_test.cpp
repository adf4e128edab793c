/*
 * Runs tables of inputs through the four escaping functions, one for each place a text can stand
 * in a page: element text, attribute value, script source and JSON inside a script.
 */
#include "tools/html/html_escape.h"

#include <gtest/gtest.h>

namespace {
struct EscapeCase {
    const char* input;
    const char* text;
    const char* attribute;
};

// Every character with a meaning in markup, alone and among others; the rest untouched.
const EscapeCase kEscapeCases[] = {
    {"", "", ""},
    {"K9TOR", "K9TOR", "K9TOR"},
    {"a & b", "a &amp; b", "a &amp; b"},
    {"<script>", "&lt;script&gt;", "&lt;script&gt;"},
    {"\"quoted\"", "\"quoted\"", "&quot;quoted&quot;"},
    {"it's", "it's", "it&#39;s"},
    {"&amp;", "&amp;amp;", "&amp;amp;"},
    {"JOS\xc3\x89 <5>", "JOS\xc3\x89 &lt;5&gt;", "JOS\xc3\x89 &lt;5&gt;"},
};

// Quotes change only in attributes, where they could end the value. Escaping is not idempotent:
// "&amp;" becomes "&amp;amp;", so a text must pass through just once.
TEST(HtmlEscape, TextAndAttributes) {
    for (const EscapeCase& c : kEscapeCases) {
        EXPECT_EQ(html::EscapeText(c.input), c.text) << "input: " << c.input;
        EXPECT_EQ(html::EscapeAttribute(c.input), c.attribute) << "input: " << c.input;
    }
}

struct ScriptCase {
    const char* input;
    const char* script;
    const char* json;
};

// A script keeps its meaning and never holds "</"; JSON never holds < > &.
const ScriptCase kScriptCases[] = {
    {"var a = 1 < 2;", "var a = 1 < 2;", "var a = 1 \\u003c 2;"},
    {"\"</script>\"", "\"<\\/script>\"", "\"\\u003c/script\\u003e\""},
    {"\"</SCRIPT\"", "\"<\\/SCRIPT\"", "\"\\u003c/SCRIPT\""},
    {"\"<!--\"", "\"<!--\"", "\"\\u003c!--\""},
    {"\"a&b\"", "\"a&b\"", "\"a\\u0026b\""},
    {"<", "<", "\\u003c"},
    {"", "", ""},
};

TEST(HtmlEscape, ScriptAndJsonInsideScript) {
    for (const ScriptCase& c : kScriptCases) {
        EXPECT_EQ(html::EscapeScript(c.input), c.script) << "input: " << c.input;
        EXPECT_EQ(html::EscapeJsonForScript(c.input), c.json) << "input: " << c.input;
    }
}
}  // namespace
