#pragma once
// How a table of results shows its numbers, on screen and on paper: each
// column's decimals, and the cells flagged for attention (shown in red, such
// as a residual pressure below the minimum). The grid keeps every text as it
// was computed -- exports and project files write it unchanged; only what is
// shown is rounded. The windows' table views and the printed tables read the
// same TableDisplay, so the paper shows what the screen shows.
#include "common/grid.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

struct TableDisplay {
    // Grid column -> decimals for its numeric cells below the header rows.
    std::map<int, int> decimals;
    // (col, row) of the flagged cells.
    std::set<std::pair<int, int>> flagged;

    // The text shown for a cell: numbers of a listed column with that many
    // decimals, everything else (headers, words, other columns) as stored.
    std::string text(const Grid& grid, int col, int row) const;
    bool is_flagged(int col, int row) const { return flagged.count({col, row}) > 0; }
};

// A stored number written with `decimals` decimals and no thousands
// separators ("12.7399999999998" -> "12.74", "2,857.99" -> "2857.99"); a
// text that is no number comes back unchanged.
std::string display_number(std::string_view stored, int decimals);

}  // namespace velmora
