/*
 * Edits to the pipe table and the checks run before a calculation. Data rows start at row 2, and a
 * row's pipe number is its row index minus 1. select_cell builds the selected row's drop-down
 * lists from the diameter catalogue. choose_item then writes the chosen item into the row, so it
 * depends on select_cell having run for that row. key_released carries ground levels across the
 * nodes that pipes share, and turns on contours once the table is complete. Row edits renumber the
 * rows below. DatosOK reports branching nodes and missing cells before calculating.
 */
#include "marulet/engine/pipe_table.h"

#include "common/numtext.h"
#include "common/paste.h"
#include "common/translate.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velmora::marulet {
namespace {

// Column 0 of every data row with a From node: its pipe number.
void renumber(Document& doc, int first_row) {
    // Rows with an empty From node keep whatever number text they already have.
    for (int r = std::max(2, first_row); r < doc.SG4.row_count(); ++r)
        if (!denudo(doc, r).empty()) doc.SG4.set_cell(kPipeNumber, r, std::to_string(r - 1));
}

// Any edit marks the project unsaved and enables "To Calculate".
void edited(Document& doc) {
    doc.calcular_enabled = true;
    doc.cambios = true;
}

bool is_data_row(const Document& doc, int row) { return row >= 2 && row < doc.SG4.row_count(); }

}  // namespace

// Catalogue rows whose material (column 1) equals the selected row's material supply three
// parallel lists: inch (column 2), mm (column 3) and internal (column 4), in catalogue order.
void select_cell(Document& doc, int col, int row) {
    doc.selected_col = col;
    doc.selected_row = row;
    doc.dplglist.clear();
    doc.dmmlist.clear();
    doc.dreallist.clear();
    const std::string& material = doc.SG4(kMaterial, row);
    for (int c = 1; c < doc.catalogue.row_count(); ++c) {
        if (doc.catalogue(1, c) != material) continue;
        doc.dplglist.push_back(doc.catalogue(2, c));
        doc.dmmlist.push_back(doc.catalogue(3, c));
        doc.dreallist.push_back(doc.catalogue(4, c));
    }
    // Only the material and the two nominal diameter columns get drop-downs. The internal diameter
    // list is kept only so choose_item can fill column 10.
    doc.SG4.set_editor(kMaterial, ColumnEditor{EditorKind::DropDown, doc.materiallist});
    doc.SG4.set_editor(kNominalInch, ColumnEditor{EditorKind::DropDown, doc.dplglist});
    doc.SG4.set_editor(kNominalMm, ColumnEditor{EditorKind::DropDown, doc.dmmlist});
}

// Writes a drop-down choice into the selected row. The index refers to the lists select_cell
// built, so it has to come from the same selection.
void choose_item(Document& doc, int col, int index) {
    const int row = doc.selected_row;
    if (!is_data_row(doc, row) || index < 0) return;
    const size_t i = static_cast<size_t>(index);
    if (col == kMaterial) {
        if (i >= doc.materiallist.size()) return;
        doc.SG4.set_cell(kMaterial, row, doc.materiallist[i]);
    } else if (col == kNominalInch || col == kNominalMm) {
        // The same index fills both nominal columns and the internal diameter, so the three always
        // come from one catalogue row. The lists are built together, so they have equal lengths.
        if (i >= doc.dplglist.size()) return;
        doc.SG4.set_cell(kNominalInch, row, doc.dplglist[i]);
        doc.SG4.set_cell(kNominalMm, row, doc.dmmlist[i]);
        doc.SG4.set_cell(kInternalInch, row, doc.dreallist[i]);
    } else {
        return;
    }
    edited(doc);
}

// Handles a finished keystroke in the selected cell. The project is marked edited even when the
// selection is not a data row.
void key_released(Document& doc) {
    const int c = doc.selected_col, r = doc.selected_row;
    edited(doc);
    if (!is_data_row(doc, r)) return;
    Grid& g = doc.SG4;
    const int rows = g.row_count();
    if (c == kFrom && !denudo(doc, r).empty()) g.set_cell(kPipeNumber, r, std::to_string(r - 1));
    // A ground level typed at a pipe's From is copied to the To end of every pipe that ends at the
    // same node.
    if (c == kGroundFrom) {
        for (int q = 2; q < rows; ++q)
            if (anudo(doc, q) == denudo(doc, r)) g.set_cell(kGroundTo, q, g(kGroundFrom, r));
    }
    // A ground level typed at a pipe's To is copied to the From end of every pipe that leaves that
    // node. Their results start level is also set to ground minus trench depth, growing the
    // results table when it is shorter.
    if (c == kGroundTo) {
        for (int q = 2; q < rows; ++q) {
            if (denudo(doc, q) != anudo(doc, r)) continue;
            g.set_cell(kGroundFrom, q, g(kGroundTo, r));
            if (doc.ZCSG5.row_count() <= q) doc.ZCSG5.set_row_count(q + 1);
            doc.ZCSG5.set_cell(kResStartLevel, q,
                               numtext::format_general(valor(g, kGroundTo, r) - doc.parameters.trench_depth));
        }
    }
    if (c == kGroundFrom || c == kGroundTo) rebuild_tramosz(doc);

    // Contours become available once every row has length and both ground levels, and every pipe
    // ending at an outlet (a To node no pipe leaves from) has a non-zero length. This only ever
    // sets the flag and never clears it.
    std::unordered_set<std::string> froms;
    for (int q = 2; q < rows; ++q) froms.insert(denudo(doc, q));
    bool complete = true;
    for (int q = 2; q < rows && complete; ++q) {
        for (int col : {kLength, kGroundFrom, kGroundTo}) complete = complete && !g(col, q).empty();
        bool outlet = !froms.count(anudo(doc, q));
        if (outlet && valor(g, kLength, q) == 0) complete = false;
    }
    if (complete) doc.contours_enabled = true;
}

void add_row(Document& doc) { doc.SG4.set_row_count(doc.SG4.row_count() + 1); }

void insert_row(Document& doc) {
    const int r = doc.selected_row;
    if (!is_data_row(doc, r)) return;
    doc.SG4.insert_row(r);
    // The inserted row is empty, so renumbering starts below it, where every row has moved down
    // one.
    renumber(doc, r + 1);
    doc.cambios = true;
    doc.calcular_enabled = true;
    doc.progress_counter = 0;
}

void delete_row(Document& doc) {
    const int r = doc.selected_row;
    if (!is_data_row(doc, r)) return;
    doc.SG4.delete_row(r);
    // The row that followed the deleted one now sits at r and needs its number again.
    renumber(doc, r);
    doc.cambios = true;
    doc.calcular_enabled = true;
    doc.progress_counter = 0;
}

// Cells past kMaxPipeRows are not held and are reported in a warning. The project is marked
// unsaved only if something was written, while calculating is enabled either way.
paste::Result paste(Document& doc, Messages& messages, const std::string& text, int left, int top) {
    const paste::Result result = paste::into_grid(doc.SG4, text, left, top, kMaxPipeRows);
    renumber(doc, 2);
    doc.calcular_enabled = true;
    doc.progress_counter = 0;
    if (result.wrote()) doc.cambios = true;
    const std::string lost = paste::not_held_message(result, kMaxPipeRows);
    if (!lost.empty()) messages.warning("Warning", lost);
    return result;
}

// Counts pipes up to the last row with any text in columns From to Internal. Column 0 is ignored
// because renumber writes it. Returns 0 when only header rows are filled.
int filled_rows(const Document& doc) {
    const Grid& g = doc.SG4;
    for (int r = g.row_count() - 1; r >= 2; --r)
        for (int c = kFrom; c < kPipeCols; ++c)
            if (!g(c, r).empty()) return r - 1;
    return 0;
}

// Both warnings can appear from one call. It returns true only when neither found anything.
bool DatosOK(Document& doc, Messages& messages) {
    const Grid& g = doc.SG4;
    const int rows = g.row_count();
    const int shown_diameter = doc.unidaddiametro == kInchSign ? kNominalInch : kNominalMm;
    std::unordered_map<std::string, int> from_count;
    std::unordered_set<std::string> to_nodes;
    for (int r = 2; r < rows; ++r) {
        // Counts how many pipes leave each node, empty names included.
        ++from_count[denudo(doc, r)];
        to_nodes.insert(anudo(doc, r));
    }
    std::vector<std::string> branching;
    std::vector<int> incomplete;
    for (int r = 2; r < rows; ++r) {
        bool empty = false;
        for (int c : {int{kFrom}, int{kTo}, int{kLength}, int{kGroundFrom}, int{kGroundTo}, int{kMaterial}, shown_diameter})
            empty = empty || g(c, r).empty();
        if (empty) incomplete.push_back(r - 1);
        const std::string& node = denudo(doc, r);
        // A node that pipes flow into and that more than one pipe leaves from counts as branching.
        // Head nodes with several outgoing pipes are allowed. Each node is listed once, in order
        // of first row.
        if (from_count[node] > 1 && to_nodes.count(node) &&
            std::find(branching.begin(), branching.end(), node) == branching.end())
            branching.push_back(node);
    }
    if (!branching.empty()) {
        std::string nodes;
        for (size_t i = 0; i < branching.size(); ++i) nodes += (i ? "," : "") + branching[i];
        messages.warning("Warning", fill(vtr("Marulet", "Nodes with one inlet and more than one oulet: %1"), {nodes}));
    }
    if (!incomplete.empty()) {
        std::string pipes;
        for (size_t i = 0; i < incomplete.size(); ++i) pipes += (i ? "," : "") + std::to_string(incomplete[i]);
        messages.warning("Warning", fill(vtr("Marulet", "Pipes with incomplete Data: %1"), {pipes}));
    }
    return branching.empty() && incomplete.empty();
}

// Rebuilds the elevation list of each drawn pipeline from the pipe table's ground levels. Later
// rows overwrite earlier ones for the same node, and within a row the To value is written after
// the From value.
void rebuild_tramosz(Document& doc) {
    std::unordered_map<std::string, std::string> elevation;
    for (int r = 2; r < doc.SG4.row_count(); ++r) {
        elevation[denudo(doc, r)] = doc.SG4(kGroundFrom, r);
        elevation[anudo(doc, r)] = doc.SG4(kGroundTo, r);
    }
    PlanLists& plan = doc.plan;
    plan.tramosz.resize(plan.tramosnudos.size());
    for (size_t t = 0; t < plan.tramosnudos.size(); ++t) {
        auto& z = plan.tramosz[t];
        z.assign(plan.tramosnudos[t].size(), "");
        std::string previous;
        for (size_t s = 0; s < plan.tramosnudos[t].size(); ++s) {
            auto it = elevation.find(plan.tramosnudos[t][s]);
            // A point whose name is not in the table takes the last elevation found before it on
            // the same pipeline, or "" if none was found yet. Nodes A, x, B give zA, zA, zB.
            if (it != elevation.end()) previous = it->second;
            z[s] = previous;
        }
    }
}

}  // namespace velmora::marulet
