// How long each phase of a check took, for --timings.
#pragma once

#include <chrono>
#include <string>
#include <vector>

class PhaseTimes {
public:
    // The phase that ends now, and what it did.
    void Done(const char* phase, std::string detail = "");
    // A line per phase, then the total.
    std::string Text() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Phase {
        const char* name;
        double seconds;
        std::string detail;
    };
    Clock::time_point start_ = Clock::now(), last_ = start_;
    std::vector<Phase> phases_;
};

// "1.234 s".
std::string Seconds(double seconds);
