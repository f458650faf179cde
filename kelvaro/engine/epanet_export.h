#pragma once
// "Export to EPANET (*.inp)": the designed network as an EPANET input file, so
// that the design can be checked in the simulator.
//
// IDs: a junction per node, named by its number as the tables write it; the
// source is a reservoir named by its node number; a break pressure box is the
// junction of its node (where the upstream network ends) plus a reservoir
// "BPB-<node>" at the box's ground elevation that feeds the pipes leaving the
// box; pipe k is "P<k>". Each junction's demand makes EPANET carry exactly the
// design flow ("For design") of every pipe.
#include "common/ports.h"
#include "kelvaro/engine/document.h"

#include <filesystem>

namespace velmora::kelvaro {

// The save dialog's filter, its description in the user's language:
// "EPANET input file (*.inp)|*.inp".
std::string epanet_filter();

// The file's lines. Throws CommandError (the message for the user) when there
// is no calculation, when the data changed after it, or when a node number
// cannot be an EPANET ID.
TextList epanet_lines(const Document& doc);
// The same, written atomically; FileError when the file cannot be written.
void write_epanet(const Document& doc, const std::filesystem::path& file);

// The menu command: refuses with a message before asking for a file; then the
// save dialog (proposed name "<last file>.inp" in the projects folder) and the
// file. Returns true when a file was written.
bool export_epanet_command(Document& doc, FileDialogs& dialogs, Messages& messages);

}  // namespace velmora::kelvaro
