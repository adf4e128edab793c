/*
 * Compares the embedded Chart.js with the file at TORVANE_CHARTJS_PATH, then checks how its
 * licence is read. LeadingLicenseComment cuts the opening comment off a script, and
 * LicenseCommentLines turns such a comment into bare lines of text. The real script is tried as
 * well as small made-up ones for the edge cases.
 */
#include "tools/html/chartjs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {
// The library carries Debian's file byte for byte, with a NUL after it for C's sake.
TEST(ChartJs, EmbeddedScriptIsTheInstalledFile) {
    // Binary mode keeps the line ends as stored; a text mode that translates them would change the
    // size and the bytes compared below.
    std::ifstream file(TORVANE_CHARTJS_PATH, std::ios::binary);
    ASSERT_TRUE(file) << "cannot read " << TORVANE_CHARTJS_PATH;
    const std::string installed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(installed.size(), 1000u);
    EXPECT_EQ(html::ChartJsScript().size(), installed.size());
    // A plain truth check, because EXPECT_EQ would print both whole scripts when they differ.
    EXPECT_TRUE(html::ChartJsScript() == installed) << "the embedded script differs from " << TORVANE_CHARTJS_PATH;
    EXPECT_EQ(html::kChartJsScript[html::kChartJsScriptSize], '\0');
}

TEST(ChartJs, InstalledFileOpensWithItsLicence) {
    const std::vector<std::string> lines = html::LicenseCommentLines(html::ChartJsLicenseHeader());
    ASSERT_FALSE(lines.empty()) << "the script opens with no /*! comment";
    // rfind with position 0 can match only at the start, so this asks whether the first line
    // begins with the text.
    EXPECT_EQ(lines.front().rfind("Chart.js v", 0), 0u) << lines.front();
    bool licensed = false;
    for (const std::string& line : lines) licensed = licensed || line.find("License") != std::string::npos;
    EXPECT_TRUE(licensed);
}

TEST(ChartJs, LeadingLicenseComment) {
    const struct {
        const char* script;
        const char* comment;
    } cases[] = {
        {"/*!\n * Lib v1\n */\n!function(){}", "/*!\n * Lib v1\n */"},
        {"/*! one line */ var a;", "/*! one line */"},
        {"/* not a licence */ var a;", ""},
        {"var a; /*! late */", ""},
        {"/*! never closed", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(html::LeadingLicenseComment(c.script), c.comment) << c.script;
}

TEST(ChartJs, LicenseCommentLines) {
    const struct {
        const char* comment;
        std::vector<std::string> lines;
    } cases[] = {
        {"/*!\n * Chart.js v3.9.1\n * https://www.chartjs.org\n *\n * Released under the MIT License\n */",
         {"Chart.js v3.9.1", "https://www.chartjs.org", "Released under the MIT License"}},
        {"/*! one line */", {"one line"}},
        {"/*!\r\n * crlf\r\n */", {"crlf"}},
        {"/*!*/", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(html::LicenseCommentLines(c.comment), c.lines) << c.comment;
}
}  // namespace
