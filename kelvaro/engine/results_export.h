#pragma once
// Export of the result tables: comma-separated text and a two-sheet workbook.
#include "common/ports.h"
#include "kelvaro/engine/document.h"

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::kelvaro {

// "Pipelines design", every ZCSG5 row from row 0 as comma text, "Nodes
// hydraulic conditions", every ZCSG6 row.
TextList results_csv_lines(const Document& doc);
void write_results_csv(const Document& doc, const std::filesystem::path& file);
// Sheets "Spreadsheet" (ZCSG5) and "Nodes conditions" (ZCSG6), with borders.
void write_results_workbook(const Document& doc, const std::filesystem::path& file);

// The export dialog's filter, its descriptions in the user's language: workbook
// "(*.xlsx)" first, comma-separated "(*.csv)" second.
std::string export_filter();

// "Export to EXCEL": the save dialog (proposed name "<last file> -SpreadSheet",
// the filter chosen last time), then the workbook with its message or the
// comma-separated file, which becomes the last file. Returns true when a file
// was written.
bool export_command(Document& doc, FileDialogs& dialogs, Messages& messages);

// The export dialog and write shared by the Spreadsheet and the Least Cost
// tabs: proposed name "<last file><name_suffix>", the filter chosen last time
// remembered, the workbook (written as .xlsx, see workbook_file) followed by
// "The file has been saved", or the
// comma-separated file (which becomes the last file when csv_becomes_last_file).
using ExportWriter = std::function<void(const std::filesystem::path&)>;
bool export_tables_command(Document& doc, FileDialogs& dialogs, Messages& messages, const std::string& name_suffix,
                           const ExportWriter& workbook, const ExportWriter& csv, bool csv_becomes_last_file);

}  // namespace velmora::kelvaro
