#include "tools/host_side/dupe_sheet.h"

int DupeSheet::Enter(std::string_view call, int band, int line) {
    std::string key(call);
    key += static_cast<char>(band);  // a band index is one byte; calls hold no control bytes
    const auto [entry, first] = firstLine_.try_emplace(std::move(key), line);  // no node made for a dupe
    return first ? 0 : entry->second;
}
