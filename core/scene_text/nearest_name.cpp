#include "core/scene_text/nearest_name.h"

#include <algorithm>
#include <vector>

#include "core/scene/letter_case.h"

int EditDistance(std::string_view a, std::string_view b) {
    // One row of the distance table at a time: row[j] is the distance from the first i
    // letters of a to the first j letters of b.
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            int above = row[j];
            int substitute = diagonal + (LowerLetter(a[i - 1]) == LowerLetter(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string_view NearestName(std::string_view word, std::span<const std::string_view> names) {
    std::string_view best = names.front();
    int bestDistance = EditDistance(word, best);
    for (std::string_view name : names.subspan(1)) {
        int distance = EditDistance(word, name);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}
