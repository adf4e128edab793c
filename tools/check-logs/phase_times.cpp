/*
 * Times phases back to back: each Done charges the time since the previous one, or since
 * construction, to the phase it names. The phases therefore add up to the total, and time after
 * the last Done appears in neither.
 */
#include "tools/check-logs/phase_times.h"

#include <cstdio>
#include <utility>

void PhaseTimes::Done(const char* phase, std::string detail) {
    const Clock::time_point now = Clock::now();
    // Only the pointer to the name is kept, so the name must outlive this object.
    phases_.push_back({phase, std::chrono::duration<double>(now - last_).count(), std::move(detail)});
    last_ = now;
}

std::string PhaseTimes::Text() const {
    std::string text = "check-logs timings:\n";
    char line[240];
    for (const Phase& phase : phases_) {
        std::snprintf(line, sizeof line, "  %-25s %7.3f s  %s\n", phase.name, phase.seconds, phase.detail.c_str());
        text += line;
    }
    std::snprintf(line, sizeof line, "  %-25s %7.3f s\n", "total",
                  std::chrono::duration<double>(last_ - start_).count());
    return text + line;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}
