#include "common/workbook.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/translate.h"

#include <xlsxwriter.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <tuple>

namespace velmora {
namespace {

std::pair<int, int> parse_cell(const std::string& a) {
    size_t i = 0;
    int col = 0;
    while (i < a.size() && std::isalpha(static_cast<unsigned char>(a[i]))) {
        col = col * 26 + (std::toupper(static_cast<unsigned char>(a[i])) - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == a.size()) throw std::invalid_argument("bad cell address: " + a);
    int row = 0;
    for (; i < a.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(a[i]))) throw std::invalid_argument("bad cell address: " + a);
        row = row * 10 + (a[i] - '0');
    }
    return {row - 1, col - 1};
}

bool inside(const CellRange& r, int row, int col) {
    return row >= r.first_row && row <= r.last_row && col >= r.first_col && col <= r.last_col;
}

}  // namespace

std::optional<std::filesystem::path> workbook_file(const std::filesystem::path& chosen, Messages& messages,
                                                   bool ask_before_replacing) {
    std::filesystem::path file = chosen;
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext.empty()) return file.replace_extension(".xlsx");
    if (ext != ".xls") return file;
    file.replace_extension(".xlsx");
    const std::string name = file.filename().string();
    std::error_code ec;
    if (ask_before_replacing && std::filesystem::exists(file, ec)) {
        if (messages.question(fill(vtr("Workbook", "\"%1\" already exists. The workbook is written in the Excel workbook "
                                                   "format (.xlsx), not as \"%2\". Do you want to replace \"%1\"?"),
                                   {name, chosen.filename().string()})) != Answer::Yes)
            return std::nullopt;
    } else {
        messages.notice(fill(vtr("Workbook", "The workbook is saved as \"%1\": workbooks are written in the Excel "
                                             "workbook format (.xlsx), not in the 97-2003 format (.xls)."),
                             {name}));
    }
    return file;
}

CellRange parse_range(const std::string& address) {
    size_t colon = address.find(':');
    auto [r1, c1] = parse_cell(address.substr(0, colon));
    if (colon == std::string::npos) return {r1, c1, r1, c1};
    auto [r2, c2] = parse_cell(address.substr(colon + 1));
    return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

void Worksheet::set_text(int row, int col, std::string text, bool bold) {
    cells_[{row, col}] = WorkbookCell{std::move(text), false, 0, bold, {}};
}

void Worksheet::set_number(int row, int col, double value, bool bold, std::string number_format) {
    cells_[{row, col}] = WorkbookCell{numtext::format_general(value), true, value, bold, std::move(number_format)};
}

void Worksheet::set_value(int row, int col, const std::string& text, bool bold) {
    if (auto shown = numtext::read_shown(text)) {
        cells_[{row, col}] = WorkbookCell{text, true, shown->value, bold, shown->pattern};
    } else {
        set_text(row, col, text, bold);
    }
}

void Worksheet::put_grid(const Grid& grid, int row0, int col0, bool skip_hidden, bool as_values) {
    for (int r = 0; r < grid.row_count(); ++r) {
        int out_col = col0;
        for (int c = 0; c < grid.col_count(); ++c) {
            if (skip_hidden && grid.is_hidden(c)) continue;
            const std::string& t = grid.cell(c, r);
            if (!t.empty()) {
                if (as_values) set_value(row0 + r, out_col, t);
                else set_text(row0 + r, out_col, t);
            }
            ++out_col;
        }
    }
}

bool Worksheet::merge(const CellRange& r) {
    if (r.first_row == r.last_row && r.first_col == r.last_col) return false;
    for (const auto& m : merges_)
        if (r.first_row <= m.last_row && m.first_row <= r.last_row && r.first_col <= m.last_col &&
            m.first_col <= r.last_col)
            return false;
    merges_.push_back(r);
    return true;
}

bool Worksheet::merge(const std::string& address) { return merge(parse_range(address)); }
void Worksheet::border(const std::string& address) { border(parse_range(address)); }

Worksheet& Workbook::add_sheet(const std::string& name) {
    sheets_.emplace_back(name);
    return sheets_.back();
}

void Workbook::save(const std::filesystem::path& file) const {
    static std::mt19937_64 rng{std::random_device{}()};
    std::filesystem::path tmp = file.string() + "." + std::to_string(rng() % 1000000000ULL) + ".tmp";
    lxw_workbook* wb = workbook_new(tmp.c_str());
    if (!wb) throw FileError(textfile::file_message(file, vtr("Files", "cannot be created")));

    // One format per (bold, bordered, number format) in use.
    std::map<std::tuple<bool, bool, std::string>, lxw_format*> formats;
    auto format_for = [&](bool bold, bool bordered, const std::string& number_format = {}) {
        lxw_format*& f = formats[{bold, bordered, number_format}];
        if (!f) {
            f = workbook_add_format(wb);
            if (bold) format_set_bold(f);
            if (bordered) format_set_border(f, LXW_BORDER_THIN);
            if (!number_format.empty()) format_set_num_format(f, number_format.c_str());
        }
        return f;
    };

    for (const auto& sheet : sheets_) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name().c_str());
        if (!ws) {
            workbook_close(wb);
            std::remove(tmp.c_str());
            throw FileError(textfile::file_message(file, fill(vtr("Files", "invalid sheet name \"%1\""), {sheet.name()})));
        }
        for (const auto& [col, w] : sheet.widths())
            worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), w, nullptr);
        auto bordered = [&](int r, int c) {
            for (const auto& b : sheet.borders())
                if (inside(b, r, c)) return true;
            return false;
        };
        auto write = [&](int r, int c, const WorkbookCell* cell) {
            lxw_format* f = format_for(cell && cell->bold, bordered(r, c), cell ? cell->number_format : std::string());
            auto row = static_cast<lxw_row_t>(r);
            auto col = static_cast<lxw_col_t>(c);
            if (!cell) worksheet_write_blank(ws, row, col, f);
            else if (cell->is_number) worksheet_write_number(ws, row, col, cell->number, f);
            else worksheet_write_string(ws, row, col, cell->text.c_str(), f);
        };
        for (const auto& [pos, cell] : sheet.cells()) write(pos.first, pos.second, &cell);
        // Bordered cells without content still get their border.
        for (const auto& b : sheet.borders())
            for (int r = b.first_row; r <= b.last_row; ++r)
                for (int c = b.first_col; c <= b.last_col; ++c)
                    if (!sheet.cells().count({r, c})) write(r, c, nullptr);
        for (const auto& m : sheet.merges()) {
            auto it = sheet.cells().find({m.first_row, m.first_col});
            const WorkbookCell* cell = it == sheet.cells().end() ? nullptr : &it->second;
            lxw_format* f = format_for(cell && cell->bold, bordered(m.first_row, m.first_col),
                                       cell ? cell->number_format : std::string());
            worksheet_merge_range(ws, static_cast<lxw_row_t>(m.first_row), static_cast<lxw_col_t>(m.first_col),
                                  static_cast<lxw_row_t>(m.last_row), static_cast<lxw_col_t>(m.last_col),
                                  cell ? cell->text.c_str() : "", f);
            if (cell && cell->is_number)
                worksheet_write_number(ws, static_cast<lxw_row_t>(m.first_row), static_cast<lxw_col_t>(m.first_col),
                                       cell->number, f);
        }
    }
    lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) {
        std::remove(tmp.c_str());
        throw FileError(textfile::file_message(file, lxw_strerror(err)));
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw FileError(textfile::file_message(file, vtr("Files", "cannot replace the file")));
    }
}

}  // namespace velmora
