/*
 * Makes a call usable as a Windows file name: K1ABC/P becomes K1ABC-P, and COM1, a reserved device
 * name, becomes _COM1.
 */
#include "tools/check-logs/report_file_stem.h"

#include "tools/host_side/ascii_text.h"

namespace {

bool IsDeviceName(std::string_view name) {
    name = name.substr(0, name.find('.'));  // NUL.txt is the device too
    std::string upper;
    for (const char c : name) upper += AsciiUpper(c);
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '0' && upper[3] <= '9';
}

}  // namespace

std::string ReportFileStem(std::string_view call) {
    std::string stem(call);
    for (char& c : stem)
        if (c == '/') c = '-';
    // The test sees the stem after the slashes are replaced: COM1/P is COM1-P by now and needs no
    // underscore.
    return IsDeviceName(stem) ? "_" + stem : stem;
}
