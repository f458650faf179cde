/*
 * Reads and writes a project as four companion files that share one base name: .bra with the name
 * and three values, .ghd with the input table ZCSG4, .crp with the box lists, and .ghc with the
 * plan pipelines, four lines each. It also runs the New, Open, Save and close commands over them.
 * read_project parses and checks everything into ProjectFiles before apply_project changes the
 * Document, and after_open then rebuilds the network list and flows from the table. Save goes
 * through project_group, and the same group built under a fixed name gives the snapshots that
 * restore_snapshot and open_recovered read back through read_project.
 */
#include "kelvaro/engine/project_files.h"

#include "common/commatext.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/unsaved.h"
#include "kelvaro/engine/topology.h"
#include "terrain/plan_mechanics.h"
#include "common/translate.h"

#include <algorithm>

namespace velmora::kelvaro {
namespace fs = std::filesystem;
namespace nt = velmora::numtext;

// The filter is description and pattern pairs separated by "|". Open treats filter index 1, the
// .bra pair, as a request to read the .bra values too.
std::string project_filter() {
    return vtr("Kelvaro", "Main pipeline files (*.bra)") + "|*.bra|" + vtr("Kelvaro", "All Files (*.*)") + "|*.*";
}

namespace {

// Whatever extension the path has is replaced, so choosing x.ghd or x.bra leads to the same four
// files.
fs::path with_extension(const fs::path& chosen, const char* ext) {
    fs::path p = chosen;
    p.replace_extension(ext);
    return p;
}

TextList read_text_file(const FileSource& files, const fs::path& file) {
    const std::string bytes = files.bytes(file);
    // Any control byte other than CR, LF and tab rejects the file. Bytes from 0x20 up, including
    // non-ASCII ones, pass on to decode_text.
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t')
            throw FileError(textfile::file_message(file, vtr("Kelvaro", "is not a text file")));
    return textfile::split_lines(textfile::decode_text(bytes));
}

TextList read_items(const std::string& line) { return commatext::read_line(line); }

}  // namespace

ProjectFiles read_project(const fs::path& chosen, bool read_values, const FileSource& files) {
    ProjectFiles out;
    std::error_code ec;
    // With read_values false the .bra is not read, so the document's name and values stay as they
    // were.
    if (read_values) {
        const fs::path bra = with_extension(chosen, ".bra");
        TextList lines = read_text_file(files, bra);
        // Lines past the fourth are ignored.
        if (lines.size() < 4)
            throw FileError(textfile::file_message(
                bra, fill(vtr("Kelvaro", "has %1 lines; 4 are needed"), {std::to_string(lines.size())})));
        out.has_values = true;
        out.name = lines[0];
        out.min_pressure = lines[1];
        out.unit_flow = lines[2];
        out.consumosel = nt::is_integer(lines[3]) ? static_cast<int>(std::clamp<long long>(
                                                        nt::read_int_lenient(lines[3]), -1'000'000, 1'000'000))
                                                  : 0;
    }
    const fs::path ghd = with_extension(chosen, ".ghd");
    TextList rows = read_text_file(files, ghd);
    for (size_t i = 0; i < rows.size(); ++i) {
        TextList items = read_items(rows[i]);
        // A blank line is an empty row; a row cut short is a damaged file.
        if (!items.empty() && items.size() < 8)
            throw FileError(textfile::file_message(
                ghd, fill(vtr("Kelvaro", "line %1 has %2 values; 8 are needed"),
                          {std::to_string(i + 1), std::to_string(items.size())})));
        // Rows are padded or cut to exactly eight cells: a blank line becomes eight empty cells,
        // and cells past the eighth are dropped.
        items.resize(8);
        out.rows.push_back(std::move(items));
    }
    const fs::path crp = with_extension(chosen, ".crp");
    // The .crp and .ghc are optional. When they are absent, boxes and plan stay empty and
    // apply_project leaves the document's lists cleared.
    if (files.exists(crp)) {
        TextList lines = read_text_file(files, crp);
        if (lines.size() < 4)
            throw FileError(textfile::file_message(
                crp, fill(vtr("Kelvaro", "has %1 lines; 4 are needed"), {std::to_string(lines.size())})));
        for (size_t i = 0; i < 4; ++i) out.boxes.push_back(read_items(lines[i]));
        for (size_t i = 1; i < 4; ++i)
            if (out.boxes[i].size() != out.boxes[0].size())
                throw FileError(textfile::file_message(
                    crp, fill(vtr("Kelvaro", "line %1 has %2 values; line 1 has %3"),
                              {std::to_string(i + 1), std::to_string(out.boxes[i].size()),
                               std::to_string(out.boxes[0].size())})));
    }
    const fs::path ghc = with_extension(chosen, ".ghc");
    if (files.exists(ghc)) {
        TextList lines = read_text_file(files, ghc);
        if (lines.size() % 4 != 0)
            throw FileError(textfile::file_message(
                ghc, fill(vtr("Kelvaro", "has %1 lines; four lines a pipeline are needed"),
                          {std::to_string(lines.size())})));
        for (size_t i = 0; i < lines.size(); ++i) {
            out.plan.push_back(read_items(lines[i]));
            // first is the opening line of the four-line group that holds line i (e.g. i = 6 gives
            // 4), so each pipeline's x, y, z and node lists must share one length.
            const size_t first = i - i % 4;
            if (out.plan[i].size() != out.plan[first].size())
                throw FileError(textfile::file_message(
                    ghc, fill(vtr("Kelvaro", "line %1 has %2 values; line %3 has %4"),
                              {std::to_string(i + 1), std::to_string(out.plan[i].size()),
                               std::to_string(first + 1), std::to_string(out.plan[first].size())})));
        }
    }
    return out;
}

void apply_project(Document& doc, ProjectFiles files) {
    if (files.has_values) {
        // mostrarcalculos is switched off only when the .bra values were read.
        doc.mostrarcalculos = false;
        doc.Edit1 = files.name;
        doc.Edit2 = files.min_pressure;
        doc.Edit3 = files.unit_flow;
        doc.consumosel = files.consumosel;
    }
    Grid& g = doc.ZCSG4;
    // Rows above kFirstPipeRow are kept, and the table is sized to exactly the file's rows. Each
    // row is cleared before it is filled, so cells the file does not supply keep no old text.
    g.set_row_count(kFirstPipeRow + static_cast<int>(files.rows.size()));
    for (size_t i = 0; i < files.rows.size(); ++i) {
        const int r = kFirstPipeRow + static_cast<int>(i);
        g.clear_row(r);
        g.set_row(r, files.rows[i]);
    }
    // This is computed only after the table is filled, because it reads the new rows.
    doc.numnudos = highest_node_number(doc, true);
    doc.bpbx.clear();
    doc.bpby.clear();
    doc.bpbnudos.clear();
    doc.bpblibre.clear();
    // Boxes are taken only as a full set of four; otherwise the document keeps the emptied lists.
    if (files.boxes.size() == 4) {
        doc.bpbx = std::move(files.boxes[0]);
        doc.bpby = std::move(files.boxes[1]);
        doc.bpbnudos = std::move(files.boxes[2]);
        doc.bpblibre = std::move(files.boxes[3]);
    }
    doc.tramosx.clear();
    doc.tramosy.clear();
    doc.tramosz.clear();
    doc.tramosnudos.clear();
    // The test i + 3 < size guards against a short last group; read_project already requires a
    // multiple of four lines.
    for (size_t i = 0; i + 3 < files.plan.size(); i += 4) {
        doc.tramosx.push_back(std::move(files.plan[i]));
        doc.tramosy.push_back(std::move(files.plan[i + 1]));
        doc.tramosz.push_back(std::move(files.plan[i + 2]));
        doc.tramosnudos.push_back(std::move(files.plan[i + 3]));
    }
    // A freshly applied project counts as saved, shows the first tab and has its commands enabled.
    // restore_snapshot puts back the values it keeps.
    doc.cambios = false;
    doc.current_tab = 0;
    permitir(doc, true);
    doc.delete_sections_enabled = true;
    doc.calculate_enabled = true;
}

void after_open(Document& doc) {
    const Grid& g = doc.ZCSG4;
    // Each distinct network of the table whose value reads above zero is appended to redlista
    // without clearing it, so callers reset the list first when only the table's networks should
    // remain.
    for (int r = kFirstPipeRow; r < g.row_count(); ++r) {
        const std::string& net = g(col::kNetwork, r);
        if (nt::read_lenient(net) > 0 && std::find(doc.redlista.begin(), doc.redlista.end(), net) == doc.redlista.end())
            doc.redlista.push_back(net);
    }
    // Branches are defined for the first listed network only, and flows are defined even when no
    // network was found.
    if (!doc.redlista.empty()) DefinirRamales(doc, doc.redlista.front());
    DefinirQRed(doc);
}

TextList bra_lines(const Document& doc) {
    // consumosel is written as integer text, which read_project reads back through its is_integer
    // test.
    return {doc.Edit1, doc.Edit2, doc.Edit3, std::to_string(doc.consumosel)};
}

TextList ghd_lines(const Document& doc) {
    TextList lines;
    // These are the rows apply_project fills, from kFirstPipeRow to the end of the table.
    for (int r = kFirstPipeRow; r < doc.ZCSG4.row_count(); ++r)
        lines.push_back(commatext::write_line(doc.ZCSG4.row(r, 0, 8)));
    return lines;
}

TextList crp_lines(const Document& doc) {
    // Four lines are written even when the lists are empty. read_project rejects lists of unequal
    // length, so the four box lists must stay the same length for the file to reopen.
    return {commatext::write_line(doc.bpbx), commatext::write_line(doc.bpby), commatext::write_line(doc.bpbnudos),
            commatext::write_line(doc.bpblibre)};
}

TextList ghc_lines(const Document& doc) {
    TextList lines;
    for (size_t k = 0; k < doc.tramosx.size(); ++k) {
        lines.push_back(commatext::write_line(doc.tramosx[k]));
        // A pipeline missing its y, z or node list gets an empty line so the four-line grouping
        // holds; read_project checks each group's lines against the count of its x line.
        lines.push_back(commatext::write_line(k < doc.tramosy.size() ? doc.tramosy[k] : TextList{}));
        lines.push_back(commatext::write_line(k < doc.tramosz.size() ? doc.tramosz[k] : TextList{}));
        lines.push_back(commatext::write_line(k < doc.tramosnudos.size() ? doc.tramosnudos[k] : TextList{}));
    }
    return lines;
}

// Each name comes from replacing the extension of chosen, so any extension on the save path yields
// the same four files.
textfile::AtomicGroup project_group(const Document& doc, const fs::path& chosen) {
    textfile::AtomicGroup group;
    group.add_lines(with_extension(chosen, ".bra"), bra_lines(doc));
    group.add_lines(with_extension(chosen, ".ghd"), ghd_lines(doc));
    group.add_lines(with_extension(chosen, ".crp"), crp_lines(doc));
    group.add_lines(with_extension(chosen, ".ghc"), ghc_lines(doc));
    return group;
}

void write_project(const Document& doc, const fs::path& chosen) { project_group(doc, chosen).commit(); }

// The fixed name only supplies the base for the four extensions, and restore_snapshot and
// open_recovered read back with that same name.
Snapshot project_snapshot(const Document& doc) { return snapshot_of(project_group(doc, "project.bra")); }

void restore_snapshot(Document& doc, const Snapshot& snapshot) {
    ProjectFiles files = read_project("project.bra", true, SnapshotFiles(snapshot));
    // apply_project resets these flags and the tab, so they are saved here and restored
    // afterwards; an undo or redo then changes only the data.
    const bool mostrar = doc.mostrarcalculos, changed = doc.cambios;
    const bool plan_tools = doc.plan_tools_enabled, delete_sections = doc.delete_sections_enabled,
               calculate = doc.calculate_enabled;
    const int tab = doc.current_tab;
    apply_project(doc, std::move(files));
    doc.mostrarcalculos = mostrar;
    doc.cambios = changed;
    permitir(doc, plan_tools);
    doc.delete_sections_enabled = delete_sections;
    doc.calculate_enabled = calculate;
    doc.current_tab = tab;
    // The networks and their flows follow the table, as after Open.
    doc.redlista = {"1"};
    after_open(doc);
    note_edit(doc);
}

void scale_plan_to_step(Document& doc, int from, int to) {
    // Equal steps need no change. A zero from would divide by zero and a non-positive to would
    // give a useless factor. For example, from 2 to 3 multiplies every plan and box coordinate by
    // 1.5.
    if (from == to || from <= 0 || to <= 0) return;
    const double factor = static_cast<double>(to) / from;
    terrain::scale_points(doc.tramosx, factor);
    terrain::scale_points(doc.tramosy, factor);
    for (TextList* boxes : {&doc.bpbx, &doc.bpby})
        for (std::string& p : *boxes) p = nt::format_general(nt::read_strict(p) * factor);
}

void open_recovered(Document& doc, const Snapshot& snapshot, const fs::path& project) {
    // Unlike restore_snapshot, this clears the results and marks the document unsaved, so the
    // recovered data reaches disk only through a later save.
    apply_project(doc, read_project("project.bra", true, SnapshotFiles(snapshot)));
    clear_results(doc);
    doc.redlista = {"1"};
    after_open(doc);
    doc.project_file = project;
    // With no project file, last_file is empty; otherwise it names the project's .ghd.
    doc.last_file = project.empty() ? fs::path() : with_extension(project, ".ghd");
    doc.cambios = true;
}

bool open_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    // Unsaved changes are settled first, and a declined or failed save stops the command before
    // the dialog opens.
    if (!may_discard_changes(doc.cambios, messages, [&] { return save_command(doc, dialogs, messages); }))
        return false;
    FileDialogRequest request;
    request.filter = project_filter();
    request.initial_dir = doc.carpetaproyectos;
    request.default_ext = "bra";
    auto choice = dialogs.open(request);
    std::error_code ec;
    bool opened = false;
    try {
        // read_project finishes before apply_project runs, so a FileError while reading leaves the
        // document unchanged and opened false. The .bra values are read only when the .bra filter
        // was chosen.
        if (choice && fs::exists(choice->path, ec)) {
            apply_project(doc, read_project(choice->path, choice->filter_index == 1));
            opened = true;
            doc.project_file = with_extension(choice->path, ".bra");
            // The results of the previous project do not belong to this one.
            clear_results(doc);
            // The companion files are read in turn; the last one present is
            // the last file read.
            doc.last_file = with_extension(choice->path, ".ghd");
            for (const char* ext : {".crp", ".ghc"})
                if (fs::exists(with_extension(choice->path, ext), ec)) doc.last_file = with_extension(choice->path, ext);
        }
        // This also runs when the dialog is cancelled or the path does not exist, recomputing the
        // networks and flows of the current table.
        after_open(doc);
    } catch (const FileError& e) {
        messages.error(e.what());
    } catch (const ConversionError& e) {
        messages.error(e.what());
    }
    // opened is set right after apply_project, so Open returns true even when after_open then
    // raises an error that is reported.
    return opened;
}

bool save_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    // Without a name nothing is written, and false tells may_discard_changes that the save did not
    // happen.
    if (doc.Edit1.empty()) {
        messages.warning("Warning", vtr("Kelvaro", "Enter the project name"));
        return false;
    }
    FileDialogRequest request;
    request.filter = project_filter();
    request.initial_dir = doc.carpetaproyectos;
    request.default_ext = "bra";
    auto choice = dialogs.save(request);
    if (!choice) return false;
    try {
        // On a write failure the error is shown, and cambios, project_file and last_file keep
        // their old values.
        write_project(doc, choice->path);
    } catch (const FileError& e) {
        messages.error(e.what());
        return false;
    }
    doc.cambios = false;
    doc.project_file = with_extension(choice->path, ".bra");
    // last_file names the .ghc, the last of the four files added to the group.
    doc.last_file = with_extension(choice->path, ".ghc");
    return true;
}

bool new_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    if (!may_discard_changes(doc.cambios, messages, [&] { return save_command(doc, dialogs, messages); }))
        return false;
    // Rows from 2 (from 1 in ZCSG3) are emptied. Edit1 and the other value fields keep their text.
    doc.ZCSG2.clear_rows_from(2);
    doc.ZCSG3.clear_rows_from(1);
    doc.ZCSG4.clear_rows_from(2);
    clear_results(doc);
    doc.bpbx.clear();
    doc.bpby.clear();
    doc.bpbnudos.clear();
    doc.bpblibre.clear();
    doc.tramosx.clear();
    doc.tramosy.clear();
    doc.tramosz.clear();
    doc.tramosnudos.clear();
    doc.project_file.clear();
    // cambios is cleared so the emptied document is not offered for saving.
    doc.cambios = false;
    return true;
}

bool close_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    return may_discard_changes(doc.cambios, messages, [&] { return save_command(doc, dialogs, messages); });
}

}  // namespace velmora::kelvaro
