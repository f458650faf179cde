#include "budget/engine/report_export.h"

#include "budget/engine/catalogues.h"
#include "budget/engine/report.h"
#include "common/textfile.h"
#include "common/translate.h"
#include "common/workbook.h"

#include <string_view>

namespace velmora::budget {
namespace fs = std::filesystem;

std::vector<std::pair<std::string, const Grid*>> report_sheets(const Document& doc) {
    return {{"Components", &doc.SG11},         {"Main Pipeline", &doc.SG12}, {"Distribution Network", &doc.SG13},
            {"Budget", &doc.SG14},             {"Funding", &doc.SG15},       {"Bill per component", &doc.SG16},
            {"Bill of quantities", &doc.SG17}};
}

std::vector<fs::path> write_report_csv(const Document& doc, const fs::path& dir) {
    textfile::AtomicGroup group;
    std::vector<fs::path> files;
    for (const auto& [name, grid] : report_sheets(doc)) {
        files.push_back(dir / (name + ".csv"));
        group.add_lines(files.back(), table_file_lines(*grid));
    }
    group.commit();
    return files;
}

fs::path report_workbook_name(const Document& doc) {
    std::string name = "Budget Report - " + doc.project_file.stem().string() + " - " + doc.SG1(1, 0) + ".xlsx";
    // The community name is free text: a character that cannot stand in a
    // file name (a "/" would name a folder) becomes "-".
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < ' ')
            c = '-';
    return doc.projects_dir / name;
}

void write_report_workbook(const Document& doc, const fs::path& file) {
    Workbook book;
    for (const auto& [name, grid] : report_sheets(doc)) {
        Worksheet& sheet = book.add_sheet(name);
        sheet.put_grid(*grid);
        if (grid->row_count() > 0 && grid->col_count() > 0)
            sheet.border(CellRange{0, 0, grid->row_count() - 1, grid->col_count() - 1});
    }
    book.save(file);
}

bool export_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    // The tables must show the project as it stands, not an earlier report.
    if (doc.report_outdated) rebuild_report(doc);
    FileDialogRequest req;
    req.filter = vtr("Budget", kWorkbookFilter);
    req.initial_dir = doc.projects_dir;
    req.file_name = report_workbook_name(doc).filename().string();
    req.default_ext = "xlsx";
    // The question below is asked instead of the dialog's own.
    req.confirm_overwrite = false;
    auto choice = dialogs.save(req);
    if (!choice) return false;
    // ".xlsx" added to a bare name, ".xls" replaced by it; export_report asks
    // before an existing file is replaced.
    const auto file = workbook_file(choice->path, messages, false);
    return file && export_report(doc, *file, messages);
}

bool export_report(const Document& doc, const fs::path& file, Messages& messages) {
    std::error_code ec;
    if (fs::exists(file, ec) &&
        messages.confirm(fill(vtr("Budget", "File %1 already exists\rOk to overwrite ?"), {file.string()})) !=
            Answer::Ok)
        return false;
    write_report_workbook(doc, file);
    messages.notice(fill(vtr("Budget", "The report has been exported to Excel File %1"), {file.string()}));
    return true;
}

}  // namespace velmora::budget
