#pragma once
// "Least-Cost Design": after "To Calculate", the cheapest lengths of the
// allowed diameters that keep every node of every network at or above the
// minimum residual pressure, with the flows "To Calculate" fixed.
//
// Each network is a linear programme over split lengths. For pipe p and
// allowed diameter i, y[p][i] is the share of the pipe's length laid at that
// diameter (0..1, the shares of a pipe add up to 1). For every node but the
// root, h[n] is how far its grade line stands above its elevation plus the
// minimum pressure (at least 0). One row per pipe joins the heads at its two
// ends through its head loss:
//
//     h[to] - h[from] + sum_i hf[p][i] * y[p][i] = elevation[from] - elevation[to]
//
// (the root's grade line is its ground elevation, so a pipe leaving the root
// has no h[from] and a constant right-hand side), and the cost
// sum_p sum_i cost[i] * length[p] * y[p][i] is minimised. Head loss is the
// rule design's Hazen-Williams form, linear in length. The programme is
// sparse: every column appears in at most two rows. GLPK's simplex solves it.
//
// Diameters that can never be part of a cheapest design are left out before
// solving: one that costs as much as a wider one, and one that lies above
// the lower convex hull of (head loss per metre, cost per metre), which any
// mix of its two neighbours on the hull beats in both head loss and cost.
//
// Practical output: where the optimum splits a pipe, the wider diameter is
// laid first (upstream); the lengths of the narrower segments are rounded
// down to 0.1 m and the widest takes the rest, so pressures only rise. The
// pressures of the returned design are recomputed from its segments and
// checked against the minimum before it is returned.
#include "common/canvas.h"
#include "common/ports.h"
#include "common/printout.h"
#include "kelvaro/engine/document.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::kelvaro {

struct LeastCostSegment {
    std::string network, pipe, from, to;  // as in the results table
    std::string length;                   // the pipe's length, as in the results table
    int diameter = 0;                     // index into the catalogue slices
    double segment = 0;                   // metres of this diameter
    double head_loss = 0;                 // metres, over the segment
    double cost = 0;                      // segment x cost per metre, 2 decimals
};

struct LeastCostNode {
    std::string network, node, elevation;  // as in the nodes table
    double grade = 0;                      // grade line under the least-cost design
    double pressure = 0;                   // grade - elevation
};

struct LeastCostDesign {
    std::vector<LeastCostSegment> segments;  // pipes in results order, the wider diameter first
    std::vector<LeastCostNode> nodes;        // nodes-table order: per network, the root first
    double total_length = 0;
    double total_cost = 0;     // sum of the segment costs
    double rule_cost = 0;      // the rule design's pipes at the same unit costs, 2 decimals per pipe
    double saving = 0;         // percent of rule_cost
    double lp_cost = 0;        // optimum of the linear programmes, before rounding the lengths
    double solver_seconds = 0; // time spent in the simplex
    int solver_runs = 0;       // programmes solved (windows widened, networks)
    int repaired_nodes = 0;    // nodes whose path took the widest diameter after the solver left them short
    int lp_rows = 0, lp_columns = 0;  // summed over the programmes solved
};

// The least-cost design of the networks "To Calculate" has just designed.
// Throws CommandError with a message naming the pipe, node or catalogue row
// when the data cannot be designed, when a node cannot reach the minimum
// pressure even with the widest allowed diameter on every pipe of its path,
// or when the solver fails; ConversionError when the minimum pressure is no
// number.
struct SolverLimits {
    int iterations = 0;         // simplex steps per programme; 0: no limit
    int milliseconds = 120000;  // per programme
    // Start every pipe's window at the rule design's diameter alone, so that
    // the windows have to widen (tests of the widening).
    bool narrow_start = false;
};
LeastCostDesign least_cost_design(const Document& doc, const SolverLimits& limits = {});

// The text the results show for slice diameter `index`: catalogue column 2,
// or column 6 when the diameter unit is "mm".
std::string shown_diameter(const Document& doc, int index);

// The table of the "Least Cost" tab and its exports: one header row
// "Network", "Pipe #", "From #", "To #", "Length [m]", "Diameter",
// "Segment [m]", "Cost"; one row per segment; a "Total" row.
Grid least_cost_segment_table(const Document& doc, const LeastCostDesign& design);
// "Network", "Node", "Elevation", "Hydraulic Gradient Line", "Residual
// Pressure"; one row per node.
Grid least_cost_node_table(const LeastCostDesign& design);
// "Rule design cost" and "Saving [%]" with their values.
std::string rule_cost_text(const LeastCostDesign& design);
std::string saving_text(const LeastCostDesign& design);

// Comma text: "Least-cost design", the segment table with its "Total" row,
// "Rule design cost,<cost>", "Saving [%],<percent>", "Nodes", one line per
// node (network, node, elevation, grade line, residual pressure).
TextList least_cost_csv_lines(const Document& doc, const LeastCostDesign& design);
void write_least_cost_csv(const Document& doc, const LeastCostDesign& design, const std::filesystem::path& file);
// Sheets "Least Cost" (segments, totals) and "Least Cost Nodes".
void write_least_cost_workbook(const Document& doc, const LeastCostDesign& design,
                               const std::filesystem::path& file);

// The printout of the "Least Cost" tab, as pages of the shared page model:
// the segment table with its "Total" row followed by the rule design's cost
// and the saving beside the cost column, then the node table; each continued
// over as many pages as its rows need with its header repeated, and the
// title block (project, program, date, "Page n of N") on every page.
Printout least_cost_printout(const Document& doc, const LeastCostDesign& design, const std::string& date = {});

// "Export to EXCEL" of the "Least Cost" tab: the save dialog with the filters
// of the Spreadsheet's export (proposed name "<last file> -LeastCost"), then
// the workbook with its message or the comma text. True when a file was written.
bool least_cost_export_command(Document& doc, const LeastCostDesign& design, FileDialogs& dialogs,
                               Messages& messages);

}  // namespace velmora::kelvaro
