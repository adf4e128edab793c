// Chart.js, the library that draws a page's charts, carried inside the program: the build turns
// Debian's /usr/share/javascript/chart.js/chart.min.js into a source of this library, so a page
// holds the script itself and needs no file beside it, nor the program a file beside it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace html {

// Defined by the generated source: the file's bytes and a NUL, and their count without it.
extern const char kChartJsScript[];
extern const std::size_t kChartJsScriptSize;

inline std::string_view ChartJsScript() { return std::string_view(kChartJsScript, kChartJsScriptSize); }

// The comment a script opens with, "/*! ... */" (name, version, copyright, licence), as the script
// carries it; empty when it opens otherwise.
std::string_view LeadingLicenseComment(std::string_view script);

// Such a comment's lines of text without its marks ("/*!", " * ", "*/"), blank lines left out.
std::vector<std::string> LicenseCommentLines(std::string_view comment);

inline std::string_view ChartJsLicenseHeader() { return LeadingLicenseComment(ChartJsScript()); }

}  // namespace html
