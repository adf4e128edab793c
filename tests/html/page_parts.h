// Reading a written page back in the tests: its chart configurations as JSON, counts and pieces
// of its markup.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace page_parts {

inline std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// The text between the first `open` from `from` on and the `close` after it; empty when missing.
inline std::string Between(const std::string& text, const std::string& open, const std::string& close,
                           std::size_t from = 0) {
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(close, start + open.size());
    if (end == std::string::npos) return {};
    return text.substr(start + open.size(), end - start - open.size());
}

// Every chart configuration of the page, in page order, parsed as the browser's JSON.parse would.
inline std::vector<nlohmann::json> ChartConfigs(const std::string& page) {
    std::vector<nlohmann::json> configs;
    const std::string open = "<script type=\"application/json\" id=\"";
    for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + open.size())) {
        const std::size_t start = page.find('>', at) + 1;
        configs.push_back(nlohmann::json::parse(page.substr(start, page.find("</script>", start) - start)));
    }
    return configs;
}

}  // namespace page_parts
