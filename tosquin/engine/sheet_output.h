#pragma once
// The result sheet leaves the program: printed (graph on a landscape page,
// sheet on a portrait page), written as a workbook with one worksheet
// "Spreadsheet", or written as comma lines.
#include "tosquin/engine/document.h"

#include "common/canvas.h"
#include "common/printout.h"
#include "common/ports.h"
#include "common/workbook.h"
#include "common/translate.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::tosquin {

// The workbook first, comma-separated values second. Workbooks are written
// as .xlsx only: a name typed with ".xls" is saved as ".xlsx" (workbook_file).
// The dialogs show the title and the filters' descriptions in the user's
// language (vtr); the patterns stay as they are.
inline constexpr const char* kSaveSheetTitle = VT_NOOP("Tosquin", "Save Spreadsheet As");
inline constexpr const char* kSheetFilter =
    VT_NOOP("Tosquin", "Excel workbook (*.xlsx)|*.xlsx|Commas separated values (*.csv)|*.csv");
inline constexpr const char* kCsvFilter = VT_NOOP("Tosquin", "Commas separated values (*.csv)|*.csv");
inline constexpr const char* kNotSaved = VT_NOOP("Tosquin", "Not saved");
inline constexpr const char* kOverProjectFile =
    VT_NOOP("Tosquin", "The spreadsheet cannot be written over the project's own files. Choose another name.");

// How the result sheet shows its numbers, on screen and on paper: chainages,
// distances, inner diameters, head losses, velocities, elevations, grade
// line and pressures with 2 decimals; nominal diameter and pressure class as
// the catalogue names them; section rows as written.
TableDisplay sheet_display();

// The proposed name: the project file's name without its extension and
// " -SpreadSheet".
std::string sheet_file_name(const Document& doc);

// The sheet as a workbook: one worksheet named `sheet_name`, every cell from
// A1, numbers as numbers shown with the sheet's decimals, texts as texts.
Workbook sheet_workbook(const Grid& grid, const std::string& sheet_name);
// `exportarexcel`: writes that workbook; false when it could not be saved.
bool exportarexcel(const Grid& grid, const std::string& sheet_name, const std::filesystem::path& file);

// Whether `file` is one of the project's own files (".lin", ".des", ".top"),
// the project being the one of `lin` or the document's.
bool is_project_file(const std::filesystem::path& lin, const std::filesystem::path& file);
bool is_project_file(const Document& doc, const std::filesystem::path& file);

// "Excel" and "Export to Excel": the save dialog with the two filters;
// returns whether a file was written.
bool export_sheet(Document& doc, FileDialogs& dialogs, Messages& messages);
// "CSV": the save dialog for comma lines only.
bool save_sheet_csv(Document& doc, FileDialogs& dialogs, Messages& messages);

// What "Print" prints, as pages of the shared page model: the graph as on
// screen -- ground, axes, scales, flow, symbols, and the grade line and pipe
// labels of the design -- on one page, then the result sheet, continued over
// as many pages as its rows need with its header row repeated. The windowed
// print and the command line's --pdf build the same printout here.
//
// Unlike the earlier layout (the graph blown up by separate x and y factors
// and without its design, the sheet on one page in fixed printer pixels), the
// graph keeps its aspect ratio and every row of the sheet is printed.
struct PrintRequest {
    bool graph = true;
    bool sheet = true;
    std::string date;  // empty: today
};
// The graph is drawn from a copy of the document taken here, so printing
// never changes the design on screen.
Printout sheet_printout(const Document& doc, const PrintRequest& request);

}  // namespace velmora::tosquin
