#pragma once
// The three files of a project: ".lin" (profile), ".des" (boxes, valves and
// predetermined tables) and ".top" (survey book, UTF-16LE with a byte-order
// mark); opening and saving.
#include "tosquin/engine/document.h"

#include "common/canvas.h"
#include "common/ports.h"
#include "common/snapshot.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::tosquin {

inline constexpr const char* kProjectFilter =
    VT_NOOP("Tosquin", "Main pipeline files (*.lin)|*.lin|All Files (*.*)|*.*");

// A comma list of the design file: items with a comma or a double quote are
// quoted with inner quotes doubled; read back splitting on commas only.
std::string write_comma_list(const std::vector<std::string>& items);
std::vector<std::string> read_comma_list(const std::string& line);

// File contents as lines (UTF-8 in memory).
std::vector<std::string> lin_lines(const Document& doc);
std::vector<std::string> des_lines(const Document& doc);
std::vector<std::string> top_lines(const Grid& survey_book);

// Reads a project from its ".lin" path (with its ".des" and ".top" when they
// exist) into the document, as "Open" does before drawing and designing.
// Every file is checked before anything changes: a malformed file throws
// FileError naming it and leaves the document as it was. `files`: the disk,
// or a snapshot.
void abrir(Document& doc, const std::filesystem::path& lin, const FileSource& files = disk_files());

// "Open" after the dialog: `abrir`, then the graph drawn and designed.
void open_and_design(Document& doc, const std::filesystem::path& lin, Messages& messages, Canvas& canvas);

// "Open" with the dialog: unsaved changes are offered for saving first;
// nothing happens unless the chosen file exists and the first filter was in
// use. Returns whether a project was opened.
bool open_command(Document& doc, FileDialogs& dialogs, Messages& messages, Canvas& canvas);

// Writes the three files together (`guardararchivos`); on failure no file is
// replaced. Clears `cambios`.
void guardararchivos(Document& doc, const std::filesystem::path& lin);

// The three files as `guardararchivos` writes them for `lin`.
textfile::AtomicGroup project_group(const Document& doc, const std::filesystem::path& lin);
// The document as the bytes of its three files, as a save would write them
// now (undo, redo, recovery).
Snapshot project_snapshot(const Document& doc);
// Puts a snapshot back as "Open" reads, draws and designs a project, keeping
// the project's file and the enabled commands. The flow and residual
// pressure come back as they were typed. A state of a new project whose
// profile was never prepared gives back its fields and survey book.
void restore_snapshot(Document& doc, const Snapshot& snapshot, Messages& messages, Canvas& canvas);
// Opens a recovery copy's snapshot as an unsaved document of `project`
// (empty: a project never saved).
void open_recovered(Document& doc, const Snapshot& snapshot, const std::filesystem::path& project,
                    Messages& messages, Canvas& canvas);

// "Save As": proposes Edit1 + ".lin" in the projects folder. Returns whether
// it saved (false when the dialog was cancelled; a failed write throws).
bool save_as(Document& doc, FileDialogs& dialogs);
// The Save button: saves to `archivoproyecto`.
void save(Document& doc);
// Saves a project that has a file to it, and a project never saved through
// "Save As". Returns whether it saved.
bool save_project(Document& doc, FileDialogs& dialogs);

inline constexpr const char* kChangedQuestion =
    VT_NOOP("Tosquin", "The design/survey data has changed. Would you like to save the changes?");

// `preguntarguardar`: with unsaved changes, asks whether to save them (Yes,
// No, Cancel). Returns whether the command that asked may go on: nothing to
// save, "No", or "Yes" and the project was saved.
bool preguntarguardar(Document& doc, Messages& messages, FileDialogs& dialogs);

// "New" and "Exit from the current project": `preguntarguardar`, then reset
// with "Open" enabled. Returns false when the user kept the project.
bool new_project(Document& doc, Messages& messages, FileDialogs& dialogs);
bool exit_current_project(Document& doc, Messages& messages, FileDialogs& dialogs);
// Closing the window ("Exit" too): with unsaved changes asks "Would you like
// to save the changes?"; Yes saves as `save_project` does. Returns whether
// the window may close.
bool window_closing(Document& doc, Messages& messages, FileDialogs& dialogs);

}  // namespace velmora::tosquin
