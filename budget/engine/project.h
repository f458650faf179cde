#pragma once
// The project tables, the Diameters rebuild, the change flags and the project
// file set (P.bfl with P.pid, .com, .dia, .con, .dis, .cco, .tra, .ind, .apo).
#include "budget/engine/document.h"
#include "common/ports.h"
#include "common/snapshot.h"
#include "common/translate.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::budget {

// English; the dialogs show it through vtr("Budget", ...) (the patterns stay).
inline constexpr const char* kProjectFilter = VT_NOOP("Budget", "Budget files (*.bfl)|*.bfl|All Files (*.*)|*.*");
// Extensions of the nine table files, in the order they are written and read.
inline const std::array<const char*, 9> kTableExtensions = {".pid", ".com", ".dia", ".con", ".dis",
                                                            ".cco", ".tra", ".ind", ".apo"};
std::array<Grid*, 9> project_tables(Document& doc);
// Labels of the indirect-cost rows (SG8 rows 1 to 9).
const std::vector<std::string>& indirect_cost_labels();

// Start and New: catalogues, component lists, project tables with their
// headers, pipe rows, community list, transport labels, tools and funding.
// Throws FileError when a catalogue file cannot be read.
void inicializardatos(Document& doc, Messages& messages);
// File, New.
void condicionesiniciales(Document& doc, Messages& messages);
// Rebuilds SG3 from the quantities of SG2.
void diametros(Document& doc);
// maxde/maxds from the quantities of SG2 without touching SG3.
void set_max_inlets_outlets(Document& doc);

// Reads the project's files. A project saved against another works list
// (components added, removed or moved since) is matched to the current one by
// component code and name, its Diameters rows following their components;
// components no longer listed are named in a warning. Returns true when the
// tables had to be matched (the opened project then differs from its files).
bool cargarproyecto(Document& doc, const std::filesystem::path& bfl, Messages& messages,
                    const FileSource& files = disk_files());
// The matching of cargarproyecto; false when the project lines up already.
bool match_components(Document& doc, Messages& messages);
void salvarproyecto(Document& doc, const std::filesystem::path& bfl);
// The ten files as salvarproyecto writes them for `bfl`.
textfile::AtomicGroup project_group(const Document& doc, const std::filesystem::path& bfl);
// The document as the bytes of its ten files (undo, redo, recovery).
Snapshot project_snapshot(const Document& doc);
// Puts a snapshot back as Open reads a project, keeping the project's file,
// the enabled commands and the saved flag; the report is out of date.
void restore_snapshot(Document& doc, const Snapshot& snapshot);
// Opens a recovery copy's snapshot as an unsaved document of `project`.
// Components no longer in the works list are named through `messages`.
void open_recovered(Document& doc, const Snapshot& snapshot, const std::filesystem::path& project,
                    Messages& messages);
// The .bfl name for a name chosen in the save dialog.
std::filesystem::path project_name_for(const std::filesystem::path& chosen);

inline constexpr const char* kModifiedQuestion =
    VT_NOOP("Budget", "The project has been modified. Would you like to save the changes?");

// Before closing, New and Open: an unsaved project asks whether to save it
// (Yes / No / Cancel). True when the command may go on; a save that is
// cancelled or fails stops it.
bool may_discard_project(Document& doc, FileDialogs& dialogs, Messages& messages);
// File, New: the guard, then condicionesiniciales. False when stopped.
bool new_command(Document& doc, FileDialogs& dialogs, Messages& messages);
// File, Open: the guard, the dialog and cargarproyecto. Returns true when a
// project was read. Save returns true when it wrote the project.
bool open_command(Document& doc, FileDialogs& dialogs, Messages& messages);
bool save_command(Document& doc, FileDialogs& dialogs);
// On closing: true when the window may close.
bool close_command(Document& doc, FileDialogs& dialogs, Messages& messages);

// A key released in a project table or field.
enum class ProjectTable { SG1, SG2, SG3, SG4, SG5, SG7, SG8, SG9 };
// `col` is the column edited (used by the indirect-cost rule of SG8).
void table_edited(Document& doc, ProjectTable table, int col = -1, int row = -1);
void others_field_edited(Document& doc);
void tools_field_edited(Document& doc);

}  // namespace velmora::budget
