#include "cli/pdf.h"

#include "qtcommon/page_printer.h"

namespace velmora::cli {

void write_pdf(const std::filesystem::path& file, Printout& printout) { qt::write_pdf(file, printout); }

}  // namespace velmora::cli
