/*
 * Edits and checks the two tables that force a design: predetermined diameters and predetermined
 * sections. The diameters table is kept at one row per section by rebuilding its first two columns
 * from the section lists after each row insert or removal. In the sections table, the type and
 * pressure cells are completed from the catalogue while keys are typed. Checks return an empty
 * string to accept or a translated message. Edits set `cambios`, which after_predetermined_dialog
 * reads to decide whether to redraw and redesign.
 */
#include "tosquin/engine/predetermined.h"

#include "common/numtext.h"
#include "tosquin/engine/design.h"
#include "tosquin/engine/graph.h"

#include <algorithm>
#include <cctype>

namespace velmora::tosquin {
namespace {

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string incomplete_diameters(const Document& doc) {
    const Grid& g = doc.predeterminados;
    // Row 0 is the header. A row is complete when its "To" and at least one diameter column are
    // both filled or both empty.
    for (int r = 1; r < g.row_count(); ++r) {
        bool to = !g(2, r).empty(), diameter = !g(3, r).empty() || !g(4, r).empty();
        if (to != diameter) return vtr("Tosquin", kIncompleteData);
    }
    return {};
}

}  // namespace

DiameterLists diameter_lists(const ReferenceData& ref) {
    DiameterLists l;
    const Grid& c = ref.catalogo;
    for (int r = 1; r < c.row_count(); ++r) {
        // Repeated or empty ND texts are skipped, so dmm holds the mm text of each ND's first
        // catalogue row, index-aligned with dpul.
        if (c(2, r).empty() || std::find(l.dpul.begin(), l.dpul.end(), c(2, r)) != l.dpul.end()) continue;
        l.dpul.push_back(c(2, r));
        l.dmm.push_back(c(6, r));
    }
    return l;
}

void open_predetermined_diameters(Document& doc) {
    Grid& g = doc.predeterminados;
    g.set_row_count(doc.nsecciones + 1);
    // The loop runs one row past the sections. With nsecciones 2 and seccionesx {0, 500, 1200},
    // rows 1 and 2 get box numbers 0 and 1 and starts 0 and 500. Row 3 gets only the end 1200,
    // which the check reads as the last row's next "From".
    for (int j = 1; j <= doc.nsecciones + 1; ++j) {
        size_t k = static_cast<size_t>(j - 1);
        if (j <= doc.nsecciones) g.set_cell(0, j, std::to_string(j - 1));
        g.set_cell(1, j, k < doc.seccionesx.size() ? doc.seccionesx[k] : std::string());
    }
}

void insert_predetermined_row(Document& doc, int j, const std::vector<std::string>& cells) {
    Grid& g = doc.predeterminados;
    if (g.row_count() < j) g.set_row_count(j);
    g.insert_row(j);
    for (size_t c = 0; c < cells.size(); ++c) g.set_cell(static_cast<int>(c), j, cells[c]);
    // This renumbering overwrites columns 0 and 1 of `cells`, so the section lists and count must
    // already hold the new section.
    open_predetermined_diameters(doc);
}

std::vector<std::string> remove_predetermined_row(Document& doc, int j) {
    Grid& g = doc.predeterminados;
    std::vector<std::string> cells;
    if (j < 1 || j >= g.row_count()) return cells;
    // Every column is copied before the delete so the caller can put the row back with
    // insert_predetermined_row.
    for (int c = 0; c < g.col_count(); ++c) cells.push_back(g(c, j));
    g.delete_row(j);
    open_predetermined_diameters(doc);
    return cells;
}

void predetermined_key_released(Document& doc, int row) {
    doc.cambios = true;
    if (doc.predeterminados(2, row).empty()) {
        doc.predeterminados.set_cell(3, row, "");
        doc.predeterminados.set_cell(4, row, "");
    }
}

void pick_predetermined_diameter(Document& doc, const DiameterLists& lists, int col, int row, int index) {
    // A valid pick writes inch and mm from the same index, keeping them paired; an invalid one
    // changes nothing and leaves `cambios` alone.
    if (index < 0 || static_cast<size_t>(index) >= lists.dpul.size() || (col != 3 && col != 4)) return;
    doc.predeterminados.set_cell(3, row, lists.dpul[static_cast<size_t>(index)]);
    doc.predeterminados.set_cell(4, row, lists.dmm[static_cast<size_t>(index)]);
    doc.cambios = true;
}

std::string check_predetermined_diameters(const Document& doc) {
    if (auto m = incomplete_diameters(doc); !m.empty()) return m;
    const Grid& g = doc.predeterminados;
    const double last = doc.listacam.empty() ? 0 : numtext::val(doc.listacam.back());
    for (int r = 1; r < g.row_count(); ++r) {
        if (g(2, r).empty()) continue;
        double to = numtext::read_lenient(g(2, r));
        double next_from = numtext::read_lenient(g(1, r + 1));
        // With row 1 To 600 and row 2 From 500, 600 < 500 fails and the dialog stays open. With no
        // stations `last` is 0, so any non-negative To is refused.
        if (!(to < next_from) || !(to < last)) return vtr("Tosquin", kBeyondBox);
    }
    return {};
}

std::string close_predetermined_diameters(const Document& doc) { return incomplete_diameters(doc); }

std::string type_in_fixed_section(Document& doc, int col, int row, const std::string& prefix, char typed) {
    doc.cambios = true;
    Grid& g = doc.tramosfijos;
    const Grid& c = doc.ref.catalogo;
    auto find = [&](const std::string& p) {
        for (int r = 1; r < c.row_count(); ++r) {
            // Type matches catalogue column 1 ignoring case, and pressure matches column 3
            // exactly; the first matching catalogue row fills both cells.
            bool match = col == 2 ? starts_with(upper(c(1, r)), upper(p)) : starts_with(c(3, r), p);
            if (match) return r;
        }
        return -1;
    };
    auto write = [&](int r) {
        g.set_cell(2, row, c(1, r));
        g.set_cell(3, row, c(3, r));
    };
    std::string p = prefix + typed;
    if (int r = find(p); r >= 0) {
        write(r);
        return p;
    }
    // No match clears the cell. The type column restarts from nothing, while the pressure column
    // retries with the typed character alone: prefix "1" plus '0' fails on "10", then "0" is
    // tried.
    g.set_cell(col, row, "");
    if (col == 2) return {};
    p = std::string(1, typed);
    if (int r = find(p); r >= 0) {
        write(r);
        return p;
    }
    return {};
}

void delete_fixed_section(Document& doc, int row) {
    Grid& g = doc.tramosfijos;
    if (row < 1 || row >= g.row_count()) return;
    int rows = g.row_count();
    g.delete_row(row);
    g.set_row_count(rows);
    doc.cambios = true;
}

void insert_fixed_section(Document& doc, int row) {
    Grid& g = doc.tramosfijos;
    if (row < 1 || row >= g.row_count()) return;
    g.insert_row(row);
    doc.cambios = true;
}

void clear_fixed_sections(Document& doc) {
    doc.tramosfijos.clear_rows_from(1);
    doc.cambios = true;
}

std::string check_fixed_sections(const Document& doc) {
    const Grid& g = doc.tramosfijos;
    for (int r = 1; r < g.row_count(); ++r) {
        bool some_empty = false;
        double sum = 0;
        for (int c = 0; c < 4; ++c) {
            some_empty = some_empty || g(c, r).empty();
            sum += numtext::read_lenient(g(c, r));
        }
        // A row with an empty cell among the first four but a positive sum is incomplete; blank
        // rows pass.
        if (some_empty && sum > 0) return vtr("Tosquin", kIncompleteData);
    }
    return {};
}

std::string close_fixed_sections(const Document& doc) {
    const Grid& g = doc.tramosfijos;
    for (int r = 1; r < g.row_count(); ++r)
        if (g(2, r).empty() != g(3, r).empty()) return vtr("Tosquin", kIncompleteData);
    return {};
}

int count_fixed_sections(const Document& doc) {
    int n = 0;
    for (int r = 1; r < doc.tramosfijos.row_count(); ++r)
        if (!doc.tramosfijos(0, r).empty()) ++n;
    return n;
}

bool after_predetermined_dialog(Document& doc, Messages& messages, Canvas& canvas) {
    // Recounted even when nothing changed, before the early return.
    doc.ntramosfijos = count_fixed_sections(doc);
    if (!doc.cambios) return false;
    clear_graph(doc);
    dibujargrafica(doc, canvas);
    calcular(doc, messages, &canvas, true);
    return true;
}

}  // namespace velmora::tosquin
