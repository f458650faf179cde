#pragma once
// "Export to SWMM (*.inp)": the designed sewer network as a SWMM input file
// (steady flow routing, flows in L/s), so that the design can be checked in
// the simulator.
//
// IDs: a junction per manhole named as the pipe table names it, an outfall
// at every outlet, conduit k is "P<k>". A manhole's invert is the lowest pipe
// end at it and its depth reaches the ground; each conduit's offsets place
// its ends at the design levels. The flow produced along each pipe ("In
// section", of the view shown: current or future) enters at its upstream
// manhole. SWMM's steady routing takes one outgoing conduit per junction and
// one conduit per outfall: a head manhole that starts several pipes becomes
// one junction per pipe, and an outlet reached by several pipes one outfall
// per pipe; the second and later are named "<manhole>-P<k>", at the same
// place.
#include "common/ports.h"
#include "marulet/engine/document.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::marulet {

inline constexpr const char* kSwmmFilter = "SWMM input file (*.inp)|*.inp";
// The same filter with its description in the user's language.
std::string swmm_filter();

// The file's lines. Throws CommandError (the message for the user) when there
// is no complete calculation, when the data changed after it, or when a
// manhole's name cannot be a SWMM ID.
std::vector<std::string> swmm_lines(const Document& doc);
// The same, written atomically; FileError when the file cannot be written.
void write_swmm(const Document& doc, const std::filesystem::path& file);

// The menu command: refuses with a message before asking for a file; then the
// save dialog (proposed name: the project's) and the file. Returns true when a
// file was written.
bool export_swmm_command(Document& doc, Messages& messages, FileDialogs& dialogs,
                         const std::filesystem::path& projects_dir);

}  // namespace velmora::marulet
