#pragma once
// What Marulet prints, as pages of the shared page model: the plan and the
// profiles ("Graphs"), then the results table of the future and of the
// current situation ("Spreadsheet"); "All" prints both. The windowed print
// and the command line's --pdf build the same printout here.
//
// Unlike the earlier one-page layout (separate x and y factors, the table in
// fixed printer pixels with no pagination), every drawing keeps its aspect
// ratio on the page and every table row is printed, continued over pages
// with its headers repeated.
#include "common/ports.h"
#include "common/printout.h"
#include "marulet/engine/document.h"
#include "marulet/engine/plan_editor.h"

#include <string>

namespace velmora::marulet {

struct PrintRequest {
    bool drawings = true;
    bool tables = true;
    bool showgrid = true;  // the profiles' grid, as on screen
    // A route chosen on screen (its head node): printed after the overview
    // as its own profile with the chainage from the head.
    std::string route;
    std::string date;      // empty: today
};

// The drawing area of the printed profiles, in the profile's pixels: the
// proportions of a landscape page body.
inline constexpr int kPrintProfileWidth = 1500;
inline constexpr int kPrintProfileHeight = 860;

// How the results table shows its numbers, on screen and on paper: pipe
// elevations, length, peak factor, flows, velocity, hydraulic radius, draft
// and tractive force with 2 decimals, the Manning coefficient and the slope
// (%) with 3, the population whole; pipe and node names, diameter, material
// and infiltration rate as stored.
TableDisplay results_display();

// For the tables the results are recomputed for the future and then the
// current situation exactly as the two views do; the document is left
// showing the current situation. The drawings are drawn when the pages are.
Printout results_printout(Document& doc, PlanEditor& editor, Messages& messages, Progress& progress,
                          const PrintRequest& request);

}  // namespace velmora::marulet
