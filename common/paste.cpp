#include "common/paste.h"
#include "common/translate.h"

#include <algorithm>

namespace velmora::paste {

std::vector<std::vector<std::string>> parse(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> cells;
    std::string cell;
    bool line_open = false;  // something since the last line end
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            cells.push_back(std::move(cell));
            rows.push_back(std::move(cells));
            cells = {};
            cell.clear();
            line_open = false;
        } else if (c == '\t') {
            cells.push_back(std::move(cell));
            cell.clear();
            line_open = true;
        } else {
            cell.push_back(c);
            line_open = true;
        }
    }
    if (line_open) {
        cells.push_back(std::move(cell));
        rows.push_back(std::move(cells));
    }
    return rows;
}

Result into_grid(Grid& grid, std::string_view text, int left, int top, int max_rows) {
    Result result;
    const auto rows = parse(text);
    if (rows.empty() || left < 0 || top < 0) return result;
    const int limit = std::max(max_rows, grid.row_count());
    for (size_t k = 0; k < rows.size(); ++k) {
        const int row = top + static_cast<int>(k);
        if (row >= limit) {
            result.rows_not_held = static_cast<int>(rows.size() - k);
            break;
        }
        if (row >= grid.row_count()) grid.set_row_count(row + 1);
        const auto& cells = rows[k];
        for (size_t c = 0; c < cells.size(); ++c) {
            const int col = left + static_cast<int>(c);
            if (col >= grid.col_count()) {
                result.cols_not_held = std::max(result.cols_not_held, static_cast<int>(cells.size() - c));
                break;
            }
            grid.set_cell(col, row, cells[c]);
        }
        if (result.first_row < 0) result.first_row = row;
        result.last_row = row;
    }
    return result;
}

std::string not_held_message(const Result& result, int max_rows) {
    std::string text;
    if (result.rows_not_held > 0) {
        text =
            fill(result.rows_not_held == 1
                     ? vtr("Messages", "%1 row of the pasted text was not pasted: the table holds at most %2 rows.")
                     : vtr("Messages", "%1 rows of the pasted text were not pasted: the table holds at most %2 rows."),
                 {std::to_string(result.rows_not_held), std::to_string(max_rows)});
    }
    if (result.cols_not_held > 0) {
        if (!text.empty()) text += "\n";
        text +=
            fill(result.cols_not_held == 1 ? vtr("Messages",
                                                 "%1 column of the pasted text lies beyond the table's last column and "
                                                 "were not pasted.")
                                           : vtr("Messages",
                                                 "%1 columns of the pasted text lie beyond the table's last column and "
                                                 "were not pasted."),
                 {std::to_string(result.cols_not_held)});
    }
    return text;
}

}  // namespace velmora::paste
