/*
 * Handles the mouse on the profile graph: the cursor position in metres, the pressures shown in
 * the status bar, and the edits that place, erase and move break pressure boxes and valves. A
 * GraphEditor holds the chosen mode, the cursor last computed by graph_mouse_move and, during a
 * drag, the lifted box. graph_click, graph_press and graph_release all act at that stored cursor,
 * so a move must precede them. Boxes are the inner entries of seccionesx and seccionesz, and
 * inserting or removing a box also inserts or removes the predetermined row of the section
 * downstream.
 */
#include "tosquin/engine/graph_editor.h"

#include "common/numtext.h"
#include "tosquin/engine/design.h"
#include "tosquin/engine/graph.h"
#include "tosquin/engine/predetermined.h"

#include <cmath>
#include <filesystem>

namespace velmora::tosquin {
namespace {

using numtext::format_fixed;
using numtext::val;

// Adding 0.0 turns -0.0 into 0.0, so a value rounding to zero never prints as "-0".
std::string whole(double x) { return format_fixed(std::nearbyint(x) + 0.0, 0); }

int box_count(const Document& doc) {
    // The first and last entries are the line's ends, so 4 entries hold 2 boxes, at indices 1 and
    // 2.
    int n = std::min<int>(static_cast<int>(doc.seccionesx.size()), static_cast<int>(doc.seccionesz.size())) - 2;
    return std::max(0, n);
}

// Index (1 ... boxes) of the first box whose erase window holds the cursor;
// -1 when none.
int box_at(const Document& doc, double cx, double cz) {
    for (int i = 1; i <= box_count(doc); ++i) {
        double x = val(doc.seccionesx[static_cast<size_t>(i)]);
        double z = val(doc.seccionesz[static_cast<size_t>(i)]);
        // The window reaches 30 m on each side, 15 m below and just under 16 m above the box.
        if (x - 30 <= cx && cx <= x + 30 && z - 15 <= cz && cz < z + 16) return i;
    }
    return -1;
}

// Removes the first valve whose window (metres left, right, below, above
// the valve) holds the cursor. Returns whether one was removed.
bool erase_valve(std::vector<std::string>& xs, std::vector<std::string>& zs, int& count, double cx, double cz,
                 double left, double right, double below, double above) {
    // Only the first valve in the window is removed, and its count is decremented to stay in step
    // with the lists.
    for (size_t k = 0; k < xs.size() && k < zs.size(); ++k) {
        double x = val(xs[k]), z = val(zs[k]);
        if (x - left <= cx && cx <= x + right && z - below <= cz && cz < z + above) {
            xs.erase(xs.begin() + static_cast<long>(k));
            zs.erase(zs.begin() + static_cast<long>(k));
            --count;
            return true;
        }
    }
    return false;
}

// Inserts a box at the cursor before the end of the section that holds it,
// when it lies between the elevations of the section's ends. Returns the
// box's index in the section lists (the new section's number less one), or
// -1 when the box cannot go there.
int place_box(Document& doc, double cx, double cz) {
    // There is one section fewer than there are entries.
    const int sections = static_cast<int>(std::min(doc.seccionesx.size(), doc.seccionesz.size())) - 1;
    if (sections < 1) return -1;
    int k = sections - 1;
    // Takes the first section whose end lies beyond the cursor, or the last section when none
    // does.
    for (int j = 0; j < sections; ++j)
        if (val(doc.seccionesx[static_cast<size_t>(j + 1)]) > cx) {
            k = j;
            break;
        }
    const double z_start = val(doc.seccionesz[static_cast<size_t>(k)]);
    const double z_end = val(doc.seccionesz[static_cast<size_t>(k + 1)]);
    // The box must sit strictly below its section's start and above its end. For example, in a
    // section from 1000 down to 950, a cursor at 970 is accepted.
    if (!(z_start > cz && z_end < cz)) return -1;
    doc.seccionesx.insert(doc.seccionesx.begin() + k + 1, format_fixed(cx, 2));
    doc.seccionesz.insert(doc.seccionesz.begin() + k + 1, format_fixed(cz, 2));
    ++doc.nsecciones;
    return k + 1;
}

bool inside_predetermined_stretch(const Document& doc, double cx) {
    const Grid& g = doc.predeterminados;
    for (int r = 1; r < g.row_count(); ++r)
        if (!g(0, r).empty() && numtext::read_lenient(g(1, r)) < cx && cx < numtext::read_lenient(g(2, r)))
            return true;
    return false;
}

void finish_mode(Document& doc, GraphEditor& e) {
    // Any edit ends the tool, so each placement or erase needs the tool chosen again.
    doc.cambios = true;
    e.cursor = GraphCursor::Arrow;
    e.mode = EditMode::None;
}

}  // namespace

void set_edit_mode(GraphEditor& e, EditMode mode) {
    e.mode = mode;
    e.dragging = false;
    switch (mode) {
        case EditMode::None: e.cursor = GraphCursor::Arrow; break;
        case EditMode::SetBox: e.cursor = GraphCursor::SetBox; break;
        case EditMode::SetAirValve: e.cursor = GraphCursor::SetAirValve; break;
        case EditMode::SetWashoutValve: e.cursor = GraphCursor::SetWashoutValve; break;
        case EditMode::Erase: e.cursor = GraphCursor::Erase; break;
        case EditMode::MoveBox: e.cursor = GraphCursor::MoveBox; break;
    }
}

void graph_mouse_move(Document& doc, GraphEditor& e, double px) {
    const GraphState& g = doc.graph;
    if (!g.present || g.sx == 0) return;
    // Inverts the horizontal mapping of convertirxy, taking the 70-pixel margin off.
    double cx = (px - 70) / g.sx + g.xmin;
    double cz;
    // Outside the profile the cursor is held at the first or last station with that station's
    // elevation.
    if (cx <= g.xmin) {
        cx = g.xmin;
        cz = g.zfirst;
    } else if (cx >= g.xmax) {
        cx = g.xmax;
        cz = g.zlast;
    } else {
        cz = calculocota(doc, cx);
    }
    e.cursor_x = cx;
    e.cursor_z = cz;
    doc.status_panels[0] = "x:y=" + whole(cx) + ":" + whole(cz);

    const Grid& s = doc.StringGrid1;
    // Rows from 2 are read. A row whose distance reads as 0 is skipped, and because the loop never
    // breaks, the last row holding the cursor sets the text.
    for (int r = 2; r < s.row_count(); ++r) {
        const double from = numtext::read_lenient(s(0, r)), to = numtext::read_lenient(s(1, r));
        const double dist = numtext::read_lenient(s(2, r));
        if (!(from <= cx && cx < to) || dist == 0) continue;
        const double slope = numtext::read_lenient(s(6, r)) / dist;
        // This is the grade line at the cursor less the ground. A stretch from 0 to 100 with Hf 2
        // and "From HGL" 1000, at x 50 and ground 980, gives 1000 - 1 - 980 = 19.
        const double pressure = numtext::read_lenient(s(10, r)) - (cx - from) * slope - cz;
        doc.status_panels[2] =
            fill(vtr("Tosquin", "Dynamic pressure=%1 %2"), {whole(pressure), doc.ref.units.head_loss});
    }
    const int sections = static_cast<int>(std::min(doc.seccionesx.size(), doc.seccionesz.size())) - 1;
    for (int j = 0; j < sections; ++j) {
        const double start = val(doc.seccionesx[static_cast<size_t>(j)]);
        const double end = val(doc.seccionesx[static_cast<size_t>(j + 1)]);
        if (start <= cx && cx < end) {
            doc.status_panels[1] = fill(vtr("Tosquin", "Static pressure=%1 m"),
                                        {whole(val(doc.seccionesz[static_cast<size_t>(j)]) - cz)});
            break;
        }
    }
}

GraphEdit graph_click(Document& doc, GraphEditor& e, Messages& messages) {
    if (!doc.graph.present) return {};
    const double cx = e.cursor_x, cz = e.cursor_z;
    switch (e.mode) {
        case EditMode::None:
        case EditMode::MoveBox: return {};
        case EditMode::SetBox:
            // The SetBox mode is kept and the document is not marked changed, so the user can
            // click elsewhere.
            if (inside_predetermined_stretch(doc, cx)) {
                e.cursor = GraphCursor::Arrow;
                messages.notice(vtr("Tosquin", kBoxInsidePredetermined));
                return {};
            }
            // The mode ends even if the placement below fails.
            finish_mode(doc, e);
            if (int b = place_box(doc, cx, cz); b > 0) {
                // The section downstream of the new box starts without a
                // predetermined diameter.
                insert_predetermined_row(doc, b + 1);
                return {true, false};
            }
            return {};
        case EditMode::SetAirValve:
        case EditMode::SetWashoutValve: {
            const bool air = e.mode == EditMode::SetAirValve;
            finish_mode(doc, e);
            (air ? doc.xva : doc.xvl).push_back(format_fixed(cx, 2));
            (air ? doc.yva : doc.yvl).push_back(format_fixed(cz, 2));
            ++(air ? doc.nvalvulasaire : doc.nvalvulaslavado);
            return {true, false};
        }
        case EditMode::Erase: {
            // One click can remove a box and, at the same point, one valve of each kind.
            finish_mode(doc, e);
            GraphEdit edit;
            if (int i = box_at(doc, cx, cz); i > 0) {
                doc.seccionesx.erase(doc.seccionesx.begin() + i);
                doc.seccionesz.erase(doc.seccionesz.begin() + i);
                --doc.nsecciones;
                // The section downstream of the box merges into the one
                // upstream, which keeps its predetermined diameter.
                remove_predetermined_row(doc, i + 1);
                edit = {true, true};
            }
            // Windows in metres: air valves reach 10 left, 70 right, 15 below and 16 above;
            // washout valves reach 10, 100, 10 and 10.
            if (erase_valve(doc.xva, doc.yva, doc.nvalvulasaire, cx, cz, 10, 70, 15, 16)) edit.redraw = true;
            if (erase_valve(doc.xvl, doc.yvl, doc.nvalvulaslavado, cx, cz, 10, 100, 10, 10)) edit.redraw = true;
            return edit;
        }
    }
    return {};
}

void graph_press(Document& doc, GraphEditor& e) {
    if (!doc.graph.present || e.mode != EditMode::MoveBox) return;
    doc.cambios = true;
    // set_edit_mode clears dragging, so the drag flag and cursor are set after it.
    set_edit_mode(e, EditMode::None);
    e.cursor = GraphCursor::Dragging;
    e.dragging = true;
    e.iant = box_at(doc, e.cursor_x, e.cursor_z);
    // With no box at the cursor, dragging stays set with iant -1, and graph_release only resets
    // the editor.
    if (e.iant < 0) return;
    const auto i = static_cast<size_t>(e.iant);
    e.xant_text = doc.seccionesx[i];
    e.zant_text = doc.seccionesz[i];
    // The original texts are kept, so a box that cannot be placed returns unchanged.
    e.xant = val(e.xant_text);
    doc.seccionesx.erase(doc.seccionesx.begin() + e.iant);
    doc.seccionesz.erase(doc.seccionesz.begin() + e.iant);
    --doc.nsecciones;
    // The downstream section's predetermined row is removed and held until release.
    e.row_cells = remove_predetermined_row(doc, e.iant + 1);
}

GraphEdit graph_release(Document& doc, GraphEditor& e) {
    if (!e.dragging) return {};
    e.dragging = false;
    e.cursor = GraphCursor::Arrow;
    const int iant = e.iant;
    e.iant = -1;
    if (iant < 0) return {};
    std::vector<std::string> cells = std::move(e.row_cells);
    e.row_cells.clear();
    if (int b = place_box(doc, e.cursor_x, e.cursor_z); b > 0) {
        // The box's section row follows it; the section now starts elsewhere,
        // so its predetermined stretch has no end until the user gives one.
        if (cells.size() > 2) cells[2].clear();
        insert_predetermined_row(doc, b + 1, cells);
        return {true, true};
    }
    // The box goes back exactly where it was, with its section's row.
    doc.seccionesx.insert(doc.seccionesx.begin() + iant, e.xant_text);
    doc.seccionesz.insert(doc.seccionesz.begin() + iant, e.zant_text);
    ++doc.nsecciones;
    insert_predetermined_row(doc, iant + 1, cells);
    return {};
}

GraphEdit restart_design(Document& doc, Messages& messages) {
    if (!doc.graph.present) return {};
    if (messages.question(vtr("Tosquin", kRestartQuestion), "Warning") != Answer::Yes) return {};
    // Only the design file of a project that was opened or saved: a project
    // still named after its title must not delete another project's file.
    if (doc.has_file && !doc.archivoproyecto.empty()) {
        std::error_code ec;
        // The error_code overload keeps a missing or locked file from throwing.
        std::filesystem::remove(std::filesystem::path(doc.archivoproyecto).replace_extension(".des"), ec);
    }
    single_section(doc);
    doc.ntramosfijos = 0;
    // Rows from 1 are cleared, so the header rows stay.
    doc.predeterminados.clear_rows_from(1);
    doc.tramosfijos.clear_rows_from(1);
    doc.commands.open = false;
    return {true, true};
}

void redraw_graph(Document& doc, Messages& messages, Canvas& canvas, bool warn) {
    // The graph is emptied first; dibujargrafica then recomputes the scales in doc.graph before
    // calcular is given the canvas.
    clear_graph(doc);
    dibujargrafica(doc, canvas);
    calcular(doc, messages, &canvas, warn);
}

}  // namespace velmora::tosquin
