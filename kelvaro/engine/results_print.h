#pragma once
// What Kelvaro prints, as pages of the shared page model: the plan and the
// profiles ("Graph"), then the pipe results and the node conditions
// ("Spreadsheet"); "All" prints both. The windowed print and the command
// line's --pdf build the same printout here.
//
// Unlike the earlier one-page layout (plan and profiles blown up by separate
// x and y factors, the table in fixed printer pixels with no pagination),
// every drawing keeps its aspect ratio on the page and every table row is
// printed, continued over pages with its headers repeated.
#include "common/printout.h"
#include "kelvaro/engine/document.h"
#include "kelvaro/engine/plan_editor.h"
#include "kelvaro/engine/profile_drawing.h"

#include <string>

namespace velmora::kelvaro {

struct PrintRequest {
    bool drawings = true;
    bool tables = true;
    ProfileOptions profile_options;
    // The plan's editor: its contour lines follow the plan when they are on.
    PlanEditor* plan_editor = nullptr;
    std::string date;  // empty: today
};

// The drawing area of the printed profiles, in the profile chart's pixels:
// the proportions of a landscape page body.
inline constexpr int kPrintProfileWidth = 1500;
inline constexpr int kPrintProfileHeight = 860;

// How the "Spreadsheet" tab shows its two tables, on screen and on paper.
// Pipes (ZCSG5): length, elevations, grade line, residual pressures and Hf
// with 2 decimals, flows (L/s) with 3, HWC and cost whole; the diameter is
// shown as the catalogue names it. Nodes (ZCSG6): flow 3 decimals,
// elevation, gradient and pressure 2. A residual pressure below the minimum
// (Edit2, compared at 2 decimals as the design does) is flagged, except the
// zero pressure where a network starts (at the source and at each break
// pressure box).
TableDisplay results_display(const Document& doc);
TableDisplay nodes_display(const Document& doc);

// Positions that are not numbers throw ConversionError while the pages are
// drawn.
Printout results_printout(const Document& doc, const PrintRequest& request);

}  // namespace velmora::kelvaro
