#pragma once
// Clipboard text pasted into a table: the one routine every table of the suite
// uses. Lines end at CR LF, LF or CR (spreadsheets on Windows give CR LF, text
// on Linux gives LF); cells are separated by tabs. A line end at the very end
// of the text does not start another row.
//
// The table grows to hold the pasted block up to its limit; rows below the
// block keep their content; what the table cannot hold is counted so the
// command can report it, never dropped silently.
#include "common/grid.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::paste {

// The text as rows of cells.
std::vector<std::vector<std::string>> parse(std::string_view text);

struct Result {
    int first_row = -1;     // rows written: first_row..last_row; -1 when none
    int last_row = -1;
    int rows_not_held = 0;  // rows of the text beyond the table's row limit
    int cols_not_held = 0;  // cells beyond the table's last column, in the widest row
    bool wrote() const { return first_row >= 0; }
    bool complete() const { return rows_not_held == 0 && cols_not_held == 0; }
};

// Writes the block with its top-left cell at (left, top). The row count grows
// to hold the block, to at most max_rows rows in all (header rows included);
// it never shrinks. Columns are not added.
Result into_grid(Grid& grid, std::string_view text, int left, int top, int max_rows);

// What was not held, as the message to show ("" when everything was held):
// "3 rows of the pasted text were not pasted: the table holds at most 255 rows."
std::string not_held_message(const Result& result, int max_rows);

}  // namespace velmora::paste
