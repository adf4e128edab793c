// The host's dupe rule, as Karvel keeps it while a log is entered: a QSO with a call already
// worked on the same band earlier in the log is a dupe. The call is the whole call sign; the
// caller gives every QSO on no contest band the same band index, so they count as one band.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class DupeSheet {
public:
    // Enters a QSO. Returns the line of the first QSO with `call` on `band`, or 0 when this is it.
    int Enter(std::string_view call, int band, int line);

private:
    std::unordered_map<std::string, int> firstLine_;  // the call, then the band as one byte -> line
};
