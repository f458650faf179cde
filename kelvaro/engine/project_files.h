#pragma once
// The four files of a project (.bra values, .ghd input table, .crp boxes,
// .ghc plan pipelines), "New", Open and Save.
#include "common/ports.h"
#include "common/snapshot.h"
#include "kelvaro/engine/document.h"

#include <filesystem>

namespace velmora::kelvaro {

// The Open and Save dialogs' filter, its descriptions in the user's language:
// "Main pipeline files (*.bra)|*.bra|All Files (*.*)|*.*".
std::string project_filter();

// Everything the four files hold, read and checked before the document changes.
struct ProjectFiles {
    bool has_values = false;  // the .bra was read (first filter)
    std::string name, min_pressure, unit_flow;
    int consumosel = 0;
    TextLists rows;            // .ghd, eight cells a row
    TextLists boxes;           // .crp: bpbx, bpby, bpbnudos, bpblibre (empty when absent)
    TextLists plan;            // .ghc: x, y, z, nodes per pipeline in turn
};

// Reads the project of `chosen` (any extension: the base name is used) from
// `files` (the disk, or a snapshot). A missing .ghd, a short .bra, a .ghd row
// of fewer than eight cells, unequal box or plan lists, or a file that is not
// text throw FileError naming the file.
ProjectFiles read_project(const std::filesystem::path& chosen, bool read_values,
                          const FileSource& files = disk_files());
// Puts the files into the document (Open steps 1.1 to 1.6).
void apply_project(Document& doc, ProjectFiles files);
// Open step 2: networks of column 7 into redlista, DefinirRamales, DefinirQRed.
void after_open(Document& doc);

// The four files' lines.
TextList bra_lines(const Document& doc);
TextList ghd_lines(const Document& doc);
TextList crp_lines(const Document& doc);
TextList ghc_lines(const Document& doc);
// The four files as Save writes them for `chosen`.
textfile::AtomicGroup project_group(const Document& doc, const std::filesystem::path& chosen);
// Writes the four files side by side (all or none).
void write_project(const Document& doc, const std::filesystem::path& chosen);

// The document as the bytes of its four files (undo, redo, recovery).
Snapshot project_snapshot(const Document& doc);
// Puts a snapshot back as Open reads a project, keeping what Open would
// reset and no edit changes: the results (which then show as out of date
// when the data differ from what they were computed from), the tab shown,
// the enabled commands and the unsaved-changes flag. Throws FileError when
// the snapshot cannot be read.
void restore_snapshot(Document& doc, const Snapshot& snapshot);
// The plan keeps its coordinates in pixels of the zoom step shown: a state
// recorded at step `from` is scaled to step `to` as zooming scales it.
void scale_plan_to_step(Document& doc, int from, int to);
// Opens a recovery copy's snapshot as an unsaved document of `project` (the
// project's file, empty when it had none).
void open_recovered(Document& doc, const Snapshot& snapshot, const std::filesystem::path& project);

// Commands. Open and Save show their dialog; Open reports a failure through
// `messages` and leaves the document as it was.
//
// Open, New and closing the window would discard unsaved changes: with
// `cambios` set they first ask "Would you like to save the changes?"
// (Yes / No / Cancel). "Yes" goes on only when the save succeeded (a project
// without a name, a cancelled save dialog or a failed write stop the
// command); "No" discards; "Cancel" or closing the question stops.
//
// Open returns true when a project was read (its results tables start
// empty); Save true when the four files were written; New true when the
// tables were emptied; close true when the window may close.
bool open_command(Document& doc, FileDialogs& dialogs, Messages& messages);
bool save_command(Document& doc, FileDialogs& dialogs, Messages& messages);
bool new_command(Document& doc, FileDialogs& dialogs, Messages& messages);
bool close_command(Document& doc, FileDialogs& dialogs, Messages& messages);

}  // namespace velmora::kelvaro
