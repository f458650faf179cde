#include "cli/args.h"
#include "cli/pdf.h"

namespace velmora::cli {

void write_pdf(const std::filesystem::path&, Printout&) {
    throw UsageError("--pdf: this build has no PDF output (built without Qt)");
}

}  // namespace velmora::cli
