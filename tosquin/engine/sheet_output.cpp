#include "tosquin/engine/sheet_output.h"

#include "common/errors.h"
#include "common/textfile.h"
#include "tosquin/engine/design.h"
#include "tosquin/engine/graph_editor.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace fs = std::filesystem;

namespace velmora::tosquin {
namespace {

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// Writes the comma lines unless the file is one of the project's.
bool write_csv(const Document& doc, const fs::path& file, Messages& messages) {
    if (is_project_file(doc, file)) {
        messages.warning("Warning", vtr("Tosquin", kOverProjectFile));
        return false;
    }
    try {
        textfile::write_lines(file, sheet_lines(doc));
    } catch (const FileError& e) {
        messages.error(e.what());
        return false;
    }
    return true;
}

}  // namespace

TableDisplay sheet_display() {
    TableDisplay d;
    for (int c : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}) d.decimals[c] = 2;
    return d;
}

std::string sheet_file_name(const Document& doc) { return doc.archivoproyecto.stem().string() + " -SpreadSheet"; }

Workbook sheet_workbook(const Grid& grid, const std::string& sheet_name) {
    Workbook book;
    book.add_sheet(sheet_name).put_grid(grid);
    return book;
}

bool exportarexcel(const Grid& grid, const std::string& sheet_name, const fs::path& file) {
    try {
        sheet_workbook(grid, sheet_name).save(file);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

bool is_project_file(const fs::path& lin, const fs::path& file) {
    if (lin.empty()) return false;
    for (const char* ext : {".lin", ".des", ".top"})
        if (same_file(file, fs::path(lin).replace_extension(ext))) return true;
    return false;
}

bool is_project_file(const Document& doc, const fs::path& file) { return is_project_file(doc.archivoproyecto, file); }

bool export_sheet(Document& doc, FileDialogs& dialogs, Messages& messages) {
    FileDialogRequest request{vtr("Tosquin", kSaveSheetTitle), vtr("Tosquin", kSheetFilter), 1, doc.carpetaproyectos,
                              sheet_file_name(doc), "xlsx"};
    auto choice = dialogs.save(request);
    if (!choice) return false;
    if (choice->filter_index == 2) return write_csv(doc, choice->path, messages);
    if (is_project_file(doc, choice->path)) {
        messages.warning("Warning", vtr("Tosquin", kOverProjectFile));
        return false;
    }
    const auto file = workbook_file(choice->path, messages);
    if (!file) return false;
    if (!exportarexcel(doc.StringGrid1, "Spreadsheet", *file)) {
        messages.notice(vtr("Tosquin", kNotSaved));
        return false;
    }
    return true;
}

bool save_sheet_csv(Document& doc, FileDialogs& dialogs, Messages& messages) {
    FileDialogRequest request{vtr("Tosquin", kSaveSheetTitle), vtr("Tosquin", kCsvFilter), 1, doc.carpetaproyectos,
                              sheet_file_name(doc) + ".csv", "csv"};
    auto choice = dialogs.save(request);
    if (!choice) return false;
    return write_csv(doc, choice->path, messages);
}

namespace {
// The design run that draws the printed graph asks nothing: it repeats the
// run whose messages were already shown.
class QuietMessages : public Messages {
public:
    void notice(const std::string&) override {}
    void warning(const std::string&, const std::string&) override {}
    Answer question(const std::string&, const std::string&) override { return Answer::Yes; }
    Answer confirm(const std::string&, const std::string&) override { return Answer::Ok; }
    Answer ask_save(const std::string&, const std::string&) override { return Answer::No; }
    void error(const std::string&) override {}
};
}  // namespace

Printout sheet_printout(const Document& doc, const PrintRequest& request) {
    TitleBlock title;
    title.project = doc.archivoproyecto.empty() ? vtr("Tosquin", "Untitled") : doc.archivoproyecto.stem().string();
    title.program = "Tosquin";
    title.date = request.date.empty() ? print_date() : request.date;
    Printout printout(title);
    if (request.graph && doc.graph.present) {
        auto copy = std::make_shared<Document>(doc);
        printout.add_drawing(vtr("Tosquin", "Graph"), doc.graph.width, doc.graph.height, [copy](Canvas& c) {
            QuietMessages quiet;
            redraw_graph(*copy, quiet, c, false);
        });
    }
    const TableDisplay shown = sheet_display();
    if (request.sheet) {
        // The sheet keeps its header and section rows in English; the page
        // shows them in the user's language, as the screen does.
        PrintTable table = table_from_grid(doc.StringGrid1, vtr("Tosquin", "Spreadsheet"), 1, &shown);
        for (size_t r = 0; r < table.rows.size(); ++r)
            for (auto& cell : table.rows[r])
                cell = static_cast<int>(r) < table.header_rows ? shown_header(cell) : shown_sheet_label(cell);
        printout.add_table(std::move(table));
    }
    return printout;
}

}  // namespace velmora::tosquin
