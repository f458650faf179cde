#pragma once
// "Export to EXCEL": the pipe table and the results table written as a
// two-sheet workbook ("Data", "Spreadsheet") with the header merges and
// borders, or as one comma-separated text file.
#include "common/ports.h"
#include "common/workbook.h"
#include "marulet/engine/document.h"

#include <filesystem>

namespace velmora::marulet {

// The workbook first, comma-separated values second. Workbooks are written
// as .xlsx only: there is no 97-2003 (.xls) entry, and a name typed with
// ".xls" is saved as ".xlsx" (workbook_file).
inline constexpr const char* kExportFilter = "Excel workbook (*.xlsx)|*.xlsx|Commas separated values (*.csv)|*.csv";
// The same filter with its descriptions in the user's language.
std::string export_filter();

// The workbook of the two tables as shown (hidden columns left out).
Workbook results_workbook(const Document& doc);
// Writes it; false when the file could not be saved.
bool write_workbook(const Document& doc, const std::filesystem::path& file);

// The command: the save dialog (filter index and default extension from the
// last choice, proposed name "<project> -SpreadSheet"), then the text file for
// the second filter or the workbook for the first; "not saved" when the
// workbook could not be written. Returns true when a file was written.
bool export_command(Document& doc, Messages& messages, FileDialogs& dialogs,
                    const std::filesystem::path& projects_dir);

}  // namespace velmora::marulet
