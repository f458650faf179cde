#include "marulet/engine/project_files.h"

#include "common/commatext.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/unsaved.h"
#include "marulet/engine/pipe_table.h"
#include "common/translate.h"
#include "terrain/plan_mechanics.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace velmora::marulet {
namespace {

fs::path with_ext(const fs::path& file, const char* ext) {
    fs::path p = file;
    p.replace_extension(ext);
    return p;
}

FileError malformed(const fs::path& file, const std::string& what) {
    return FileError(textfile::file_message(file, what));
}

// The .gsc groups, checked: five lines a pipeline, lists of one length,
// whole-number coordinates.
PlanLists read_drawing(const FileSource& files, const fs::path& file) {
    PlanLists plan;
    auto lines = files.lines(file);
    if (lines.size() % 5 != 0)
        throw malformed(file, fill(vtr("Marulet", "the drawing has %1 lines; every pipeline takes five lines"),
                                   {std::to_string(lines.size())}));
    for (size_t g = 0; g < lines.size(); g += 5) {
        std::vector<std::vector<std::string>> lists;
        for (size_t i = 0; i < 5; ++i) lists.push_back(commatext::read_line(lines[g + i]));
        for (size_t i = 1; i < 5; ++i)
            if (lists[i].size() != lists[0].size())
                throw malformed(file, fill(vtr("Marulet", "pipeline %1 (lines %2 to %3) has lists of different lengths"),
                                           {std::to_string(g / 5 + 1), std::to_string(g + 1), std::to_string(g + 5)}));
        for (size_t i = 0; i < 2; ++i)
            for (const auto& v : lists[i])
                if (!numtext::is_integer(v))
                    throw malformed(file, fill(vtr("Marulet", "line %1: the coordinate \"%2\" is not a whole number"),
                                               {std::to_string(g + i + 1), v}));
        plan.tramosx.push_back(std::move(lists[0]));
        plan.tramosy.push_back(std::move(lists[1]));
        plan.tramosz.push_back(std::move(lists[2]));
        plan.tramosnudos.push_back(std::move(lists[3]));
        plan.tramossentido.push_back(std::move(lists[4]));
    }
    return plan;
}

std::string format_parameter(double v) { return numtext::format_general(v); }

// The save question before the document is discarded: true when the command
// may go on (unchanged, "No", or "Yes" and the project was saved).
bool may_discard(Document& doc, Messages& messages, FileDialogs& dialogs, const fs::path& projects_dir) {
    return may_discard_changes(doc.cambios, messages,
                               [&] { return save_command(doc, messages, dialogs, projects_dir); });
}

}  // namespace

std::string project_filter() {
    return vtr("Marulet", "Main pipeline files (*.sew)") + "|*.sew|" + vtr("Marulet", "All Files (*.*)") + "|*.*";
}

textfile::AtomicGroup project_group(const Document& doc, const fs::path& filename) {
    const fs::path sew = with_ext(filename, ".sew");
    textfile::AtomicGroup group;
    group.add_lines(sew, {doc.project_name});
    std::vector<std::string> gst;
    for (int r = 2; r < doc.SG4.row_count(); ++r) gst.push_back(commatext::write_line(doc.SG4.row(r, 0, kPipeCols)));
    group.add_lines(with_ext(filename, ".gst"), gst);
    std::vector<std::string> gsc;
    const PlanLists& plan = doc.plan;
    for (size_t t = 0; t < plan.size(); ++t) {
        for (const auto* lists : {&plan.tramosx, &plan.tramosy, &plan.tramosz, &plan.tramosnudos, &plan.tramossentido})
            gsc.push_back(commatext::write_line(t < lists->size() ? (*lists)[t] : std::vector<std::string>{}));
    }
    group.add_lines(with_ext(filename, ".gsc"), gsc);
    const DesignParameters& p = doc.parameters;
    group.add_lines(with_ext(filename, ".par"),
                    {format_parameter(p.design_period), format_parameter(p.growth_rate),
                     format_parameter(p.daily_usage), format_parameter(p.contribution),
                     format_parameter(p.illegal_flow), format_parameter(p.manhole_infiltration),
                     format_parameter(p.min_slope), format_parameter(p.trench_depth),
                     format_parameter(p.min_tractive_force)});
    return group;
}

void salvar(Document& doc, const fs::path& filename) {
    rebuild_tramosz(doc);
    project_group(doc, filename).commit();
    doc.project_file = with_ext(filename, ".sew");
    doc.cambios = false;
}

Snapshot project_snapshot(const Document& doc) {
    // Save first takes the drawing's elevations from the pipe table.
    Document copy = doc;
    rebuild_tramosz(copy);
    return snapshot_of(project_group(copy, "project.sew"));
}

void restore_snapshot(Document& doc, const Snapshot& snapshot) {
    const fs::path file = doc.project_file;
    const bool shown = doc.mostrarresultados, changed = doc.cambios, contours = doc.contours_enabled,
               calculate = doc.calcular_enabled;
    const int counter = doc.progress_counter;
    open_project(doc, "project.sew", 1, SnapshotFiles(snapshot));
    doc.project_file = file;
    doc.mostrarresultados = shown;
    doc.cambios = changed;
    doc.contours_enabled = contours;
    doc.calcular_enabled = calculate || results_out_of_date(doc);
    doc.progress_counter = counter;
}

void scale_plan_to_step(Document& doc, int from, int to) {
    if (from == to || from <= 0 || to <= 0) return;
    const double factor = static_cast<double>(to) / from;
    terrain::scale_points(doc.plan.tramosx, factor);
    terrain::scale_points(doc.plan.tramosy, factor);
}

void open_recovered(Document& doc, const Snapshot& snapshot, const fs::path& project) {
    open_project(doc, "project.sew", 1, SnapshotFiles(snapshot));
    for (int r = 2; r < doc.ZCSG5.row_count(); ++r) doc.ZCSG5.clear_row(r);
    doc.print_enabled = false;
    doc.calculated_inputs.clear();
    doc.project_file = project;
    doc.cambios = true;
}

void open_project(Document& doc, const fs::path& file, int filter_index, const FileSource& files) {
    // Read and check everything before the document changes.
    std::string name = doc.project_name;
    if (filter_index == 1) {
        const fs::path sew = with_ext(file, ".sew");
        auto lines = files.lines(sew);
        name = lines.empty() ? "" : lines[0];
    }
    const fs::path gst = with_ext(file, ".gst");
    auto lines = files.lines(gst);
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t fields = commatext::read_line(lines[i]).size();
        if (fields > static_cast<size_t>(kPipeCols))
            throw malformed(gst, fill(vtr("Marulet", "line %1 has %2 fields; a pipe has at most %3"),
                                      {std::to_string(i + 1), std::to_string(fields), std::to_string(kPipeCols)}));
    }
    const fs::path gsc = with_ext(file, ".gsc");
    PlanLists plan;
    if (files.exists(gsc)) plan = read_drawing(files, gsc);

    if (filter_index == 1) {
        doc.mostrarresultados = false;
        doc.project_name = name;
    }
    doc.project_file = file;
    doc.SG4.set_row_count(static_cast<int>(lines.size()) + 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        int row = static_cast<int>(i) + 2;
        doc.SG4.clear_row(row);
        doc.SG4.set_row(row, commatext::read_line(lines[i]));
    }
    int highest = 0;
    for (int r = 2; r < doc.SG4.row_count(); ++r) {
        const std::string& to = anudo(doc, r);
        if (numtext::is_integer(to)) highest = static_cast<int>(std::max<long long>(highest, numtext::read_int_strict(to)));
    }
    doc.numnudos = highest;
    doc.plan = std::move(plan);
    doc.cambios = false;
    doc.contours_enabled = true;
    doc.calcular_enabled = true;
    doc.progress_counter = 0;
}

bool open_command(Document& doc, Messages& messages, FileDialogs& dialogs, const fs::path& projects_dir) {
    if (!may_discard(doc, messages, dialogs, projects_dir)) return false;
    FileDialogRequest request{vtr("Marulet", "Open"), project_filter(), 1, projects_dir, "", "sew"};
    auto choice = dialogs.open(request);
    if (!choice || !fs::exists(choice->path)) return false;
    try {
        open_project(doc, choice->path, choice->filter_index);
    } catch (const FileError& e) {
        messages.error(e.what());
        return false;
    }
    return true;
}

bool save_command(Document& doc, Messages& messages, FileDialogs& dialogs, const fs::path& projects_dir) {
    if (doc.project_name.empty()) {
        messages.notice(vtr("Marulet", "Enter the project name"));
        return false;
    }
    // A project never saved has no file yet: ask for one as "Save as" does.
    if (doc.project_file.empty()) return save_as_command(doc, messages, dialogs, projects_dir);
    try {
        salvar(doc, doc.project_file);
    } catch (const FileError& e) {
        messages.error(e.what());
        return false;
    }
    return true;
}

bool save_as_command(Document& doc, Messages& messages, FileDialogs& dialogs, const fs::path& projects_dir) {
    if (doc.project_name.empty()) {
        messages.notice(vtr("Marulet", "Enter the project name"));
        return false;
    }
    FileDialogRequest request{vtr("Marulet", "Save as"), project_filter(), 1, projects_dir,
                              doc.project_file.stem().string(), "sew"};
    auto choice = dialogs.save(request);
    if (!choice) return false;
    try {
        salvar(doc, choice->path);
    } catch (const FileError& e) {
        messages.error(e.what());
        return false;
    }
    return true;
}

bool new_command(Document& doc, Messages& messages, FileDialogs& dialogs, const fs::path& projects_dir) {
    if (!may_discard(doc, messages, dialogs, projects_dir)) return false;
    doc.plan = PlanLists{};
    for (int r = 2; r < doc.SG4.row_count(); ++r) doc.SG4.clear_row(r);
    for (int r = 2; r < doc.ZCSG5.row_count(); ++r) doc.ZCSG5.clear_row(r);
    // The new project has no file yet: the next "Save" asks for one instead
    // of writing over the previous project's files.
    doc.project_file.clear();
    doc.cambios = false;
    // Nothing is calculated: the results tabs and printing wait for the next
    // calculation.
    doc.mostrarresultados = false;
    doc.print_enabled = false;
    doc.calculated_inputs.clear();
    return true;
}

bool close_command(Document& doc, Messages& messages, FileDialogs& dialogs, const fs::path& projects_dir) {
    return may_discard(doc, messages, dialogs, projects_dir);
}

std::vector<std::string> text_export_lines(const Document& doc) {
    std::vector<std::string> lines{"Data"};
    auto shown = [](const Grid& g, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < g.col_count(); ++c)
            if (!g.is_hidden(c)) cells.push_back(g(c, row));
        return commatext::write_line(cells);
    };
    for (int r = 0; r < doc.SG4.row_count(); ++r) lines.push_back(shown(doc.SG4, r));
    lines.push_back("Spreadsheet");
    for (int r = 0; r < doc.ZCSG5.row_count(); ++r) lines.push_back(shown(doc.ZCSG5, r));
    return lines;
}

void write_text_export(const Document& doc, const fs::path& file) {
    textfile::write_lines(file, text_export_lines(doc));
}

}  // namespace velmora::marulet
