#pragma once
// --pdf of the calc commands: the printout the windowed program's "All"
// prints, written as a PDF file.
#include "common/printout.h"

#include <filesystem>

namespace velmora::cli {

// Throws FileError when the file cannot be written, UsageError when this
// build has no PDF output (built without Qt).
void write_pdf(const std::filesystem::path& file, Printout& printout);

}  // namespace velmora::cli
