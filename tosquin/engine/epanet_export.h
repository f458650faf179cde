#pragma once
// "Export to EPANET (*.inp)": the designed main pipeline as an EPANET input
// file, so that the design can be checked in the simulator.
//
// IDs: one pipe per stretch of the result sheet, "P1", "P2" ... in sheet
// order; a junction at every stretch end named by the stretch's "To"
// chainage as the sheet writes it ("467.19"); the source is a reservoir named
// by its chainage ("0.00"); a break pressure box is the junction of its
// chainage (where the upstream section ends and the line's flow leaves) plus
// a reservoir "BPB-<chainage>" at its ground elevation feeding the next
// section. Map coordinates are chainage and elevation, so EPANET's map shows
// the profile.
#include "common/ports.h"
#include "tosquin/engine/document.h"

#include "common/translate.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::tosquin {

inline constexpr const char* kEpanetFilter = VT_NOOP("Tosquin", "EPANET input file (*.inp)|*.inp");

// The file's lines. Throws CommandError (the message for the user) when the
// sheet holds no completed design or the data changed after it.
std::vector<std::string> epanet_lines(const Document& doc);
// The same, written atomically; FileError when the file cannot be written.
void write_epanet(const Document& doc, const std::filesystem::path& file);

// The menu command: refuses with a message before asking for a file; then the
// save dialog (proposed name: the project's) and the file. Returns true when a
// file was written.
bool export_epanet_command(Document& doc, FileDialogs& dialogs, Messages& messages);

}  // namespace velmora::tosquin
