#include "tools/check-logs/places.h"

#include <algorithm>
#include <cstddef>

namespace {

// Ranks `members` (indexes into entries) by score into the place field `place`: each member's place
// is 1 + the number of members scoring higher.
void Rank(const std::vector<PlacedEntry>& entries, std::vector<std::size_t> members, std::vector<Places>& places,
          int Places::*place) {
    std::stable_sort(members.begin(), members.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].score > entries[b].score; });
    for (std::size_t rank = 0; rank < members.size(); ++rank) {
        const bool tied = rank > 0 && entries[members[rank]].score == entries[members[rank - 1]].score;
        places[members[rank]].*place = tied ? places[members[rank - 1]].*place : static_cast<int>(rank) + 1;
    }
}

}  // namespace

std::vector<Places> PlacesOf(const std::vector<PlacedEntry>& entries) {
    std::vector<Places> places(entries.size());
    std::vector<std::size_t> ranked;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].category.IsCheckLog()) ranked.push_back(i);
    Rank(entries, ranked, places, &Places::overall);
    // In category order, each category's entries then lie together, still in input order.
    std::stable_sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) {
        return PublishedBefore(entries[a].category, entries[b].category);
    });
    for (std::size_t begin = 0, end = 0; begin < ranked.size(); begin = end) {
        end = begin + 1;
        while (end < ranked.size() && entries[ranked[end]].category == entries[ranked[begin]].category) ++end;
        Rank(entries, std::vector<std::size_t>(ranked.begin() + begin, ranked.begin() + end), places,
             &Places::inCategory);
    }
    return places;
}
