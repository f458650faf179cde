#include "common/table_display.h"

#include "common/numtext.h"

namespace velmora {

std::string display_number(std::string_view stored, int decimals) {
    const auto shown = numtext::read_shown(stored);
    if (!shown) return std::string(stored);
    std::string text = numtext::format_fixed(shown->value, decimals);
    // A value that rounds to zero shows no sign ("-0.00" reads as an error).
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string TableDisplay::text(const Grid& grid, int col, int row) const {
    const std::string& stored = grid(col, row);
    if (row < grid.fixed_rows()) return stored;
    const auto it = decimals.find(col);
    return it == decimals.end() ? stored : display_number(stored, it->second);
}

}  // namespace velmora
