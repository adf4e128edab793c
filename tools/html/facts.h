// The few figures a report opens with (station, score, claimed score, ...), each in a box of its
// own; a fact can be marked good or bad (a claim that agrees or does not).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace html {

enum class Tone { kPlain, kGood, kBad };

struct Fact {
    Fact(std::string label, std::string value, Tone tone = Tone::kPlain)
        : label(std::move(label)), value(std::move(value)), tone(tone) {}
    std::string label, value;
    Tone tone;
};

std::string FactsHtml(const std::vector<Fact>& facts);

}  // namespace html
