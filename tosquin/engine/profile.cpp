/*
 * Turns the station table, typed or pasted, into the project's profile and manages the project's
 * life cycle around it. Table edits only raise three flags through stations_edited. prepararperfil
 * then validates the table and copies it into the distance and elevation lists, refits boxes and
 * valves to the new ends and ground, and reads flow and residual pressure. show_main_pipeline
 * redraws and designs the line while `recalcular` is set. nuevoproyecto resets lists, tables and
 * flags, and leave_tab reports a missing name, flow or station count before preparing the profile.
 */
#include "tosquin/engine/profile.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "common/paste.h"
#include "tosquin/engine/design.h"
#include "tosquin/engine/graph.h"
#include "tosquin/engine/predetermined.h"
#include "tosquin/engine/reference_files.h"
#include "common/translate.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velmora::tosquin {
namespace {

bool stations_ok(const std::string& edit2) {
    // More than two: the count must be an integer of at least 3.
    return numtext::is_integer(edit2) && numtext::read_int_lenient(edit2) > 2;
}

void number_station_rows(Grid& g) {
    for (int r = 1; r < g.row_count(); ++r) g.set_cell(0, r, std::to_string(r));
}

// Boxes and valves stay where they were placed along the line; the section
// ends follow the new first and last station, boxes beyond them go, and
// every element sits on the ground of the new profile.
void fit_sections_to_profile(Document& doc) {
    using numtext::format_fixed;
    if (doc.seccionesx.size() < 2 || doc.seccionesz.size() != doc.seccionesx.size()) {
        single_section(doc);
        return;
    }
    // Only interior section ends are visited, from the back so an erase never shifts an index
    // still to be visited; with two ends the loop does not run. With ends 0 and 1000, a box at 300
    // stays and gets its new ground z, while one at 1200 is erased.
    for (size_t i = doc.seccionesx.size() - 2; i >= 1; --i) {
        const double x = numtext::val(doc.seccionesx[i]);
        if (doc.first_distance < x && x < doc.last_distance) {
            doc.seccionesz[i] = format_fixed(ground_elevation(doc, x), 2);
            continue;
        }
        doc.seccionesx.erase(doc.seccionesx.begin() + static_cast<std::ptrdiff_t>(i));
        doc.seccionesz.erase(doc.seccionesz.begin() + static_cast<std::ptrdiff_t>(i));
        --doc.nsecciones;
        // Section i+1 starts at this end. Its row is removed only after the lists and count
        // shrink, because the table is rebuilt from them.
        remove_predetermined_row(doc, static_cast<int>(i) + 1);
    }
    doc.seccionesx.front() = format_fixed(doc.first_distance, 2);
    doc.seccionesz.front() = format_fixed(doc.first_elevation, 2);
    doc.seccionesx.back() = format_fixed(doc.last_distance, 2);
    doc.seccionesz.back() = format_fixed(doc.last_elevation, 2);
    // Valves are not removed here, even outside the new ends; only their z follows the ground at
    // their distance.
    for (auto [xs, zs] : {std::pair{&doc.xva, &doc.yva}, std::pair{&doc.xvl, &doc.yvl}})
        for (size_t k = 0; k < xs->size() && k < zs->size(); ++k)
            (*zs)[k] = format_fixed(ground_elevation(doc, numtext::val((*xs)[k])), 2);
}

}  // namespace

std::string project_file_name(const std::string& name) {
    std::string out = without_lin_extension(name);
    // Control characters and characters reserved in file paths become '_', so "A/B.lin" gives
    // "A_B".
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '_';
    return out;
}

std::string without_lin_extension(const std::string& name) {
    // The extension is matched in any case, and a name of exactly four characters such as ".lin"
    // is kept whole.
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".lin") return name.substr(0, name.size() - 4);
    }
    return name;
}

void take_station_table(Document& doc) {
    const Grid& g = doc.SG2;
    // Every cell is checked before the lists are touched, so a bad cell throws and leaves the
    // previous profile in place.
    for (int r = 1; r < g.row_count(); ++r)
        for (int c : {1, 2})
            if (!numtext::is_number(g(c, r)))
                throw CommandError(fill(c == 1 ? vtr("Tosquin", "Station %1: the accumulated distance '%2' is not a "
                                                                "number. Correct the station table.")
                                               : vtr("Tosquin", "Station %1: the elevation '%2' is not a number. "
                                                                "Correct the station table."),
                                        {std::to_string(r), g(c, r)}));
    doc.listacam.clear();
    doc.listacota.clear();
    for (int r = 1; r < g.row_count(); ++r) {
        doc.listacam.push_back(g(1, r));
        doc.listacota.push_back(g(2, r));
    }
    doc.nestaciones = g.row_count() - 1;
    // The ends are updated before fit_sections_to_profile, which reads the first and last distance
    // and elevation.
    update_profile_ends(doc);
    compute_scales(doc, doc.graph);
    if (!doc.seccionesx.empty()) fit_sections_to_profile(doc);
    doc.stations_changed = false;
}

void stations_edited(Document& doc) {
    doc.cambios = true;
    // `cambios` marks unsaved work, `stations_changed` makes prepararperfil take the table again,
    // and `recalcular` makes show_main_pipeline redraw.
    doc.stations_changed = true;
    doc.recalcular = true;
}

void nuevoproyecto(Document& doc) {
    doc.nsecciones = 1;
    doc.nvalvulasaire = 0;
    doc.nvalvulaslavado = 0;
    // The previous project's boxes, valves and file must not carry over into
    // the new one (its first save would overwrite the previous project).
    doc.seccionesx.clear();
    doc.seccionesz.clear();
    doc.xva.clear();
    doc.yva.clear();
    doc.xvl.clear();
    doc.yvl.clear();
    doc.listacam.clear();
    doc.listacota.clear();
    doc.archivoproyecto.clear();
    doc.has_file = false;
    clear_graph(doc);

    doc.StringGrid1.clear_rows_from(1);
    doc.SG2.clear_rows_from(1);
    // The survey book belongs to the project too: it must not be saved into
    // the next project's survey file.
    doc.SG3.clear_rows_from(2);
    layout_survey_book(doc);
    doc.maximo = 0;
    doc.predeterminados.clear_rows_from(1);
    doc.tramosfijos.clear_rows_from(1);
    doc.Edit1.clear();
    doc.Edit2.clear();
    doc.Edit3.clear();

    // Commands are reset to their defaults and `open` is set; prepararperfil clears it again once
    // a profile is taken.
    doc.commands = CommandState{};
    doc.commands.open = true;

    // Units are read only once the data folder is known.
    if (!doc.carpetadatos.empty()) read_units(doc);
    write_sheet_headers(doc);
    write_predetermined_headers(doc);

    doc.SG2.set_size(3, 2500);
    write_station_headers(doc);
    doc.SG2.set_cell(0, 1, "1");
    // Edit2 "1" matches the one numbered row and fails stations_ok until more stations are
    // counted.
    doc.Edit2 = "1";
    doc.nestaciones = 1;

    doc.cambios = false;
    doc.recalcular = false;
    doc.stations_changed = false;
    doc.ntramosfijos = 0;
    // `disenado` 0 makes the next prepararperfil take the table whatever `stations_changed` holds.
    doc.disenado = 0;
    doc.status_panels = {};
}

bool leave_tab(Document& doc, Messages& messages) {
    const bool name = !doc.Edit1.empty(), flow = !doc.Edit3.empty(), count = stations_ok(doc.Edit2);
    // `regresar` is cleared only when all three fields pass; otherwise it keeps its earlier value,
    // and only 0 goes on to prepararperfil.
    if (name && flow && count) doc.regresar = 0;
    const std::string suffix = count ? "" : " " + vtr("Tosquin", "The number of stations should be greater than two");
    if (!name && !flow)
        messages.notice(vtr("Tosquin", "Enter the project name and the flow.") + suffix);
    else if (!name)
        messages.notice(vtr("Tosquin", "Enter the project name.") + suffix);
    else if (!flow)
        messages.notice(vtr("Tosquin", "Enter the flow.") + suffix);
    if (doc.regresar != 0) {
        // Refused for the station count alone: say so.
        if (!count) messages.notice(vtr("Tosquin", "Number of stations should be greater than two"));
        return false;
    }
    return prepararperfil(doc, messages);
}

bool prepararperfil(Document& doc, Messages& messages) {
    // A prepared profile is taken again only when its table was edited.
    if (doc.disenado != 0 && !doc.stations_changed) return true;
    const int prepared = doc.disenado;
    // -1 while preparing; on success it stays -1, which the test above reads as prepared. refuse
    // restores the earlier value and sets `regresar` to -1.
    doc.disenado = -1;
    doc.regresar = 0;
    auto refuse = [&] {
        // The profile is prepared again on the next attempt.
        doc.regresar = -1;
        doc.disenado = prepared;
        return false;
    };
    if (!stations_ok(doc.Edit2)) {
        messages.notice(vtr("Tosquin", "Number of stations should be greater than two"));
        return refuse();
    }
    try {
        take_station_table(doc);
    } catch (const CommandError& e) {
        messages.notice(e.what());
        return refuse();
    }

    doc.titulo = doc.Edit1;
    // A project without a file yet is named after its title, in the projects
    // folder (not wherever the program happens to run).
    if (!doc.has_file) doc.archivoproyecto = doc.carpetaproyectos / (project_file_name(doc.titulo) + ".lin");
    // The name stays as typed, dots included; only a file's extension typed
    // with it is dropped.
    doc.Edit1 = without_lin_extension(doc.titulo);

    try {
        // A flow or pressure error refuses after the station table was already taken into the
        // lists.
        doc.caudal = numtext::read_strict(doc.Edit3);
        doc.presionresidual = numtext::read_strict(doc.Edit4);
    } catch (const ConversionError& e) {
        messages.error(e.what());
        return refuse();
    }
    if (doc.seccionesx.empty()) single_section(doc);
    doc.commands.open = false;
    return true;
}

bool show_main_pipeline(Document& doc, Messages& messages, Canvas& canvas) {
    if (!doc.recalcular) return false;
    try {
        doc.nestaciones = static_cast<int>(numtext::read_int_strict(doc.Edit2));
        doc.caudal = numtext::read_strict(doc.Edit3);
        doc.presionresidual = numtext::read_strict(doc.Edit4);
    } catch (const ConversionError& e) {
        // `recalcular` stays set after a bad number, so the next call tries again.
        messages.error(e.what());
        return false;
    }
    clear_graph(doc);
    dibujargrafica(doc, canvas);
    calcular(doc, messages, &canvas, true);
    doc.recalcular = false;
    return true;
}

void show_data_tab(Document& doc) { layout_survey_book(doc); }

void trim_station_table(Document& doc) {
    Grid& g = doc.SG2;
    for (int r = 1; r < g.row_count(); ++r)
        if (g(1, r).empty() && g(2, r).empty()) {
            g.set_row_count(r);
            return;
        }
}

void station_key_released(Document& doc, Key key, int col, int row) {
    switch (key) {
        case Key::Digit:
        case Key::Dot:
        case Key::Backspace:
            trim_station_table(doc);
            stations_edited(doc);
            break;
        case Key::Arrow: break;
        case Key::Other:
            // Any other key empties the cell, so only digits and dots are kept in the table.
            doc.SG2.set_cell(col, row, "");
            stations_edited(doc);
            break;
    }
}

// The station count follows the table, as "Add" shows it.
void insert_station(Document& doc, int row) {
    if (row < 1 || row >= doc.SG2.row_count()) return;
    doc.SG2.insert_row(row);
    number_station_rows(doc.SG2);
    // Row 0 is the header, so the count is the row count less one.
    doc.Edit2 = std::to_string(doc.SG2.row_count() - 1);
    stations_edited(doc);
}

void delete_station(Document& doc, int row) {
    if (row < 1 || row >= doc.SG2.row_count()) return;
    doc.SG2.delete_row(row);
    number_station_rows(doc.SG2);
    doc.Edit2 = std::to_string(doc.SG2.row_count() - 1);
    stations_edited(doc);
}

void add_station(Document& doc) {
    int r = doc.SG2.row_count();
    doc.SG2.set_row_count(r + 1);
    doc.SG2.set_cell(0, r, std::to_string(r));
    doc.Edit2 = std::to_string(r);
    stations_edited(doc);
}

void set_input_mode(Document& doc, InputMode mode) {
    doc.input_mode = mode;
    // Only a `maximo` above 2 resizes the table.
    if (mode == InputMode::ProfileData && doc.maximo > 2) doc.SG2.set_row_count(doc.maximo);
}

void paste_profile(Document& doc, Messages& messages, const std::string& text, int col, int row) {
    Grid& g = doc.SG2;
    const paste::Result pasted =
        paste::into_grid(g, text, std::max(col, 0), std::max(row, g.fixed_rows()), kStationTableRows);
    if (pasted.wrote()) {
        // Empty rows after the last station (a new table has 2500) are no
        // stations; rows below the pasted block that hold one stay.
        int rows = g.row_count();
        while (rows - 1 > pasted.last_row && g(1, rows - 1).empty() && g(2, rows - 1).empty()) --rows;
        g.set_row_count(rows);
        number_station_rows(g);
        // Only the pasted rows are checked, each against its neighbours.
        bool bad = false;
        for (int r = pasted.first_row; r <= pasted.last_row; ++r)
            if (!numtext::is_number(g(1, r)) || !numtext::is_number(g(2, r))) bad = true;
        // Capped so row i+1 always exists, and the pair just before the block is included. A pair
        // is flagged when its distance or elevation repeats, and Cancel stops the remaining
        // warnings.
        const int last_pair = std::min(pasted.last_row, g.row_count() - 2);
        for (int i = std::max(1, pasted.first_row - 1); i <= last_pair; ++i) {
            if (g(1, i) != g(1, i + 1) && g(2, i) != g(2, i + 1)) continue;
            Answer a = messages.confirm(fill(vtr("Tosquin", "review the values for accumulated distance or elevation "
                                                            "for %1and %2, are the same"),
                                             {std::to_string(i), std::to_string(i + 1)}),
                                        "Warning");
            if (a == Answer::Cancel) break;
        }
        if (bad)
            messages.notice(vtr("Tosquin", "Review the separators or the characters! you should use only numbers "
                                           "and \".\" decimal separator. Do not use thousands separator"));
        doc.nestaciones = g.row_count() - 1;
        doc.Edit2 = std::to_string(doc.nestaciones);
        stations_edited(doc);
    }
    // Reported even when nothing was written.
    if (!pasted.complete()) messages.notice(paste::not_held_message(pasted, kStationTableRows));
}

}  // namespace velmora::tosquin
