#pragma once
// Project files: the project name (.sew), the pipe table (.gst), the plan
// drawing (.gsc) and the design parameters in effect (.par), and the commands
// "New", "Open", "Save", "Save as" and the question on closing.
#include "common/ports.h"
#include "common/snapshot.h"
#include "marulet/engine/document.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::marulet {

inline constexpr const char* kProjectFilter = "Main pipeline files (*.sew)|*.sew|All Files (*.*)|*.*";
// The same filter with its descriptions in the user's language (the patterns
// never change), as the Open and Save as dialogs show it.
std::string project_filter();

// `salvar`: writes the four files for the folder and base name of filename,
// all or none; the current project file becomes filename with ".sew".
void salvar(Document& doc, const std::filesystem::path& filename);

// Opens the project of `file` (only its folder and base name matter) as
// "Open" does with the given filter index (1: project files, 2: all files).
// Everything is read and checked first: a missing or malformed file throws
// FileError naming it and leaves the document unchanged.
// `files`: the disk, or a snapshot.
void open_project(Document& doc, const std::filesystem::path& file, int filter_index,
                  const FileSource& files = disk_files());

// The four files as `salvar` writes them for `filename` (the drawing's
// elevations as the pipe table gives them).
textfile::AtomicGroup project_group(const Document& doc, const std::filesystem::path& filename);
// The document as the bytes of its four files (undo, redo, recovery).
Snapshot project_snapshot(const Document& doc);
// Puts a snapshot back as Open reads a project, keeping the project's file,
// the results (out of date when the data differ from what they were
// computed from), the enabled commands and the unsaved-changes flag.
void restore_snapshot(Document& doc, const Snapshot& snapshot);
// The plan keeps its coordinates in pixels of the zoom step shown: a state
// recorded at step `from` is scaled to step `to` as zooming scales it.
void scale_plan_to_step(Document& doc, int from, int to);
// Opens a recovery copy's snapshot as an unsaved document of `project`.
void open_recovered(Document& doc, const Snapshot& snapshot, const std::filesystem::path& project);

// The commands with their dialogs and messages. Return true when done; a
// save that was done clears `cambios`.
//
// "Open", "New" and closing first ask "Would you like to save the changes?"
// when there are unsaved changes (Yes / No / Cancel): they go on after "No",
// or after "Yes" only when the save succeeded; a project with no name, a
// cancelled save dialog, a failed write or "Cancel" leave everything as it was
// and return false.
bool open_command(Document& doc, Messages& messages, FileDialogs& dialogs, const std::filesystem::path& projects_dir);
bool save_command(Document& doc, Messages& messages, FileDialogs& dialogs, const std::filesystem::path& projects_dir);
bool save_as_command(Document& doc, Messages& messages, FileDialogs& dialogs, const std::filesystem::path& projects_dir);
// Empties the drawing, the pipe table and the results table; the project gets
// no file until it is saved.
bool new_command(Document& doc, Messages& messages, FileDialogs& dialogs, const std::filesystem::path& projects_dir);
// Closing the main window: true when it may close.
bool close_command(Document& doc, Messages& messages, FileDialogs& dialogs, const std::filesystem::path& projects_dir);

// The comma-text export: "Data", the pipe table as shown, "Spreadsheet", the
// results table.
std::vector<std::string> text_export_lines(const Document& doc);
void write_text_export(const Document& doc, const std::filesystem::path& file);

}  // namespace velmora::marulet
