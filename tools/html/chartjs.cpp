/*
 * Cuts the licence comment from the head of a script and splits it into lines; the comment is a
 * view into the script, the lines are copies.
 */
#include "tools/html/chartjs.h"

namespace html {

std::string_view LeadingLicenseComment(std::string_view script) {
    if (script.substr(0, 3) != "/*!") return {};
    const std::size_t end = script.find("*/", 3);
    return end == std::string_view::npos ? std::string_view() : script.substr(0, end + 2);
}

std::vector<std::string> LicenseCommentLines(std::string_view comment) {
    std::vector<std::string> lines;
    // The two marks alone take five characters, so the subtraction below cannot wrap round.
    if (comment.size() < 5) return lines;
    comment = comment.substr(3, comment.size() - 5);  // within "/*!" and "*/"
    while (!comment.empty()) {
        const std::size_t end = comment.find('\n');
        // On the last line end is npos, and substr then takes all that is left.
        std::string_view line = comment.substr(0, end);
        comment = end == std::string_view::npos ? std::string_view() : comment.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '*')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

}  // namespace html
