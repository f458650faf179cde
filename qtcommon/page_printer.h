#pragma once
// Prints a Printout (the shared page model, in points) on a paged device: a
// printer of the "Printing" window or a PDF file. The windowed programs and
// the command-line tool's --pdf go through the same function.
#include "common/printout.h"

#include <QPagedPaintDevice>

#include <filesystem>

namespace velmora::qt {

// Lays the printout out on the device's page (its size and orientation as
// set up) and paints every page. Returns the page count, 0 when the device
// could not be started.
int print_printout(QPagedPaintDevice& device, Printout& printout);

// Writes the printout as a PDF of A4 landscape pages. Needs a
// QGuiApplication (see ensure_gui); throws FileError when the file cannot be
// written.
void write_pdf(const std::filesystem::path& file, Printout& printout);

// Starts a QGuiApplication on the offscreen platform when none runs yet, so
// a command-line run can measure and paint text.
void ensure_gui();

}  // namespace velmora::qt
