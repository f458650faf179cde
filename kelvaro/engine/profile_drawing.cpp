/*
 * Turns the pipe rows of the results grid ZCSG5 and the node elevations of ZCSG6 into a
 * ProfileChart of parallel text lists with pixel scales, draws it on a Canvas, and reads values
 * back off it under the mouse. Both layout_profile_chart and dibujarperfiles run
 * build_profile_chart twice. The first run uses default margins so chart_axes can measure the
 * labels, and the second uses the margins that measurement returns, so kx, ky, left and bottom
 * agree with the drawn axes. read_profile and draw_reading work in scale-1 pixels on the chart
 * from layout_profile_chart, while dibujarperfiles multiplies every coordinate by SX and SY.
 */
#include "kelvaro/engine/profile_drawing.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "common/translate.h"
#include "kelvaro/engine/least_cost.h"
#include "common/translate.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace velmora::kelvaro {
namespace nt = velmora::numtext;

namespace {

double num(const std::string& text) { return nt::read_lenient(text); }
double round0(double x) { return nt::round_to(x, 0); }
// Panel values are rounded to two decimals before formatting, e.g. 123.456 is shown from 123.46.
std::string two_decimals(double x) { return nt::format_general(nt::round_to(x, 2)); }

// The pipe rows of the results table: row 2 up to the row before "Total".
int first_row_after_pipes(const Grid& res) {
    // When no "Total" row exists, the whole table from row 2 down counts as pipes.
    // build_profile_chart uses the same bound, so chart pipe i is always results row i + 2.
    for (int r = 2; r < res.row_count(); ++r)
        if (res(0, r) == "Total") return r;
    return res.row_count();
}

// The least-cost grade line along every pipe of the chart: from the grade of
// its "From" node, down by each segment's head loss over the segment's length.
// A legend at the top right tells it from the rule design's.
void draw_least_cost_grade(const Document& doc, const LeastCostDesign& design, const ProfileChart& ch, Canvas& canvas,
                           int SX, int SY, bool black_pen) {
    // Keys join network and node (or pipe) with a slash, so equal names in different networks stay
    // apart.
    std::map<std::string, double> grade;  // "network/node"
    for (const auto& n : design.nodes) grade[n.network + "/" + n.node] = n.grade;
    std::map<std::string, std::vector<const LeastCostSegment*>> segments;  // "network/pipe"
    // Segments keep their order in design.segments, and that is the order they are chained from
    // the pipe's start; a pipe with several segments gives a line that bends at each one.
    for (const auto& s : design.segments) segments[s.network + "/" + s.pipe].push_back(&s);
    canvas.set_pen(Pen{colors::kGreen, 2, PenStyle::Dash});
    const Grid& res = doc.ZCSG5;
    for (int i = 0; i < ch.pipes(); ++i) {
        // Chart pipe i came from results row i + 2, the same rows that build_profile_chart walked.
        const int r = i + 2;
        const auto from = grade.find(res(0, r) + "/" + res(2, r));
        const auto pipe = segments.find(res(0, r) + "/" + res(1, r));
        if (from == grade.end() || pipe == segments.end()) continue;  // results newer than the design
        // The line starts at the pipe's chart start chainage and the design grade of its From
        // node. Each segment then advances by its length and drops by its head loss. For example,
        // grade 250 with a 100 m segment losing 3 m and a 50 m segment losing 1 m ends 150 m on at
        // grade 246.
        double chainage = num(ch.xper1[i]), g = from->second;
        for (const LeastCostSegment* s : pipe->second) {
            const double next_chainage = chainage + s->segment, next_g = g - s->head_loss;
            canvas.line(ch.px(chainage) * SX, ch.py(g) * SY, ch.px(next_chainage) * SX, ch.py(next_g) * SY);
            chainage = next_chainage;
            g = next_g;
        }
    }
    // The legend sits 260 pixels from the right edge. The first sample line is still drawn with
    // the green dashed pen, and the second with the pen that dibujarperfiles uses for the rule
    // design's grade line.
    const double x = ch.W - 260, y = 12;
    canvas.line(x * SX, (y + 7) * SY, (x + 40) * SX, (y + 7) * SY);
    canvas.set_pen(Pen{black_pen ? colors::kBlack : colors::kBlue, 1, PenStyle::Dot});
    canvas.line(x * SX, (y + 25) * SY, (x + 40) * SX, (y + 25) * SY);
    canvas.set_pen(Pen{});
    canvas.set_font(Font{});
    canvas.text((x + 50) * SX, y * SY, vtr("Kelvaro", "Least-cost grade line"));
    canvas.text((x + 50) * SX, (y + 18) * SY, vtr("Kelvaro", "Rule design grade line"));
}

}  // namespace

// Chainage grows to the right from the left margin. Rounding to whole pixels lets equal points
// compare equal, which the BPB test in dibujarperfiles relies on.
double ProfileChart::px(double chainage) const { return round0(chainage * kx + left); }
// Elevation grows upward, with ymin1 placed 20 pixels above the bottom margin. For example, with H
// 400, bottom 30, ymin1 100 and ky 2, elevation 110 maps to 400 - 30 - 20 - 20 = 330.
double ProfileChart::py(double elevation) const { return round0(H - bottom - 20 - (elevation - ymin1) * ky); }
// This is the inverse of py, without the rounding. In that example, row 330 gives (400 - 330 - 30
// - 20) / 2 + 100 = 110. A zero ky returns ymin1 instead of dividing by zero.
double ProfileChart::elevation_at_row(double y) const {
    return ky != 0 ? (H - y - bottom - 20) / ky + ymin1 : ymin1;
}

ProfileChart build_profile_chart(const Document& doc, int W, int H, double left, double bottom) {
    ProfileChart ch;
    ch.W = W;
    ch.H = H;
    ch.left = left;
    ch.bottom = bottom;
    const Grid& res = doc.ZCSG5;
    const Grid& nodes = doc.ZCSG6;
    // Terrain of each node: the last ZCSG6 row of that node.
    std::unordered_map<std::string, std::string> elevation;
    // Row 0 is skipped, and rows with no node name in column 1 are ignored. A node listed twice
    // keeps the elevation of its later row, yet every row's elevation still widens ymin1 and ymax.
    for (int r = 1; r < nodes.row_count(); ++r) {
        if (nodes(1, r).empty()) continue;
        elevation[nodes(1, r)] = nodes(3, r);
        const double e = num(nodes(3, r));
        ch.ymin1 = std::min(ch.ymin1, e);
        ch.ymax = std::max(ch.ymax, e);
    }
    // A node absent from ZCSG6 gives an empty terrain text.
    auto terrain = [&](const std::string& node) {
        auto it = elevation.find(node);
        return it == elevation.end() ? std::string() : it->second;
    };
    const int end = first_row_after_pipes(res);
    std::vector<double> ends;  // end chainage of each pipe so far
    // Pipes are laid out in table order, and ends and eper2 grow together, so index j refers to
    // the same pipe in both. For example, 1→2 of 100 m spans 0–100, 2→3 of 50 m spans 100–150, and
    // 2→4 of 30 m also starts at 100, so branches overlap along the axis.
    for (int r = 2; r < end; ++r) {
        const std::string& from = res(2, r);
        const std::string& to = res(3, r);
        double start = 0;
        // The scan runs over every earlier pipe without stopping, so when several end at this From
        // node the last one in table order sets the start; a From node that no earlier pipe
        // reaches starts at 0.
        if (!ends.empty()) {
            // The earlier pipe that ends at this pipe's "From" node.
            for (size_t j = 0; j < ends.size(); ++j)
                if (ch.eper2[j] == from) start = ends[j];
        }
        const double finish = start + num(res(4, r));
        ends.push_back(finish);
        ch.xper1.push_back(nt::format_general(start));
        ch.xper2.push_back(nt::format_general(finish));
        ch.eper1.push_back(from);
        ch.eper2.push_back(to);
        ch.yper1.push_back(terrain(from));
        ch.yper2.push_back(terrain(to));
        // Columns 15 and 16 hold the grade at the pipe's two ends and column 9 its diameter. They
        // are kept as text and read with num when drawn.
        ch.hgl1.push_back(res(15, r));
        ch.hgl2.push_back(res(16, r));
        ch.diam.push_back(res(9, r));
        ch.xmax1 = std::max(ch.xmax1, finish);
        // The chart holds the grade line too: a design whose grade falls
        // below the lowest node (pressures below zero) is drawn on the chart,
        // not across the axis and off the page.
        for (const std::string* g : {&res(15, r), &res(16, r)})
            if (!g->empty()) {
                ch.ymin1 = std::min(ch.ymin1, num(*g));
                ch.ymax = std::max(ch.ymax, num(*g));
            }
    }
    // With no nodes and no grade values, ymin1 keeps its 1e10 start above ymax. It is pulled down
    // to ymax so chart_scales gets an empty range rather than an inverted one.
    if (ch.ymin1 > ch.ymax) ch.ymin1 = ch.ymax;
    const ChartAxes scales = chart_scales(W, H, ch.xmax1, ch.ymin1, ch.ymax, left, bottom);
    ch.kx = scales.kx;
    ch.ky = scales.ky;
    return ch;
}

namespace {

double grid_spacing(const ProfileOptions& options) {
    // The negated test also rejects NaN, which fails every comparison, and isfinite rejects
    // infinity.
    const double n = nt::read_strict(options.grid_at);
    if (!(n > 0) || !std::isfinite(n))
        throw ConversionError(
            fill(vtr("Kelvaro", "\"Grid at\" must be a positive number of metres, not \"%1\""), {options.grid_at}));
    return n;
}

// The same spacing serves the grid lines of both axes.
ChartAxes chart_axes(const ProfileChart& ch, Canvas& canvas, double grid, int SX, int SY) {
    return layout_chart_axes(canvas, Font{}, ch.W, ch.H, ch.xmax1, ch.ymin1, ch.ymax, grid, grid, SX, SY);
}

}  // namespace

ProfileChart layout_profile_chart(const Document& doc, Canvas& canvas, int W, int H, const ProfileOptions& options) {
    // This first pass uses the default 30-pixel margins only to measure the labels; the chart
    // returned is rebuilt with the margins the axes need. A bad "Grid at" throws before any
    // layout.
    const ProfileChart ch = build_profile_chart(doc, W, H);
    const ChartAxes axes = chart_axes(ch, canvas, grid_spacing(options), 1, 1);
    return build_profile_chart(doc, W, H, axes.left, axes.bottom);
}

ProfileChart dibujarperfiles(const Document& doc, Canvas& canvas, int W, int H, int SX, int SY,
                             const ProfileOptions& options) {
    // The grid spacing is checked first, so a bad "Grid at" throws before anything reaches the
    // canvas.
    const double grid = grid_spacing(options);
    ProfileChart ch = build_profile_chart(doc, W, H);
    const ChartAxes axes = chart_axes(ch, canvas, grid, SX, SY);
    // The chart is rebuilt with the margins measured at the drawing scale, so the pipe lines line
    // up with the axes drawn next.
    ch = build_profile_chart(doc, W, H, axes.left, axes.bottom);
    auto line = [&](double x1, double y1, double x2, double y2) { canvas.line(x1 * SX, y1 * SY, x2 * SX, y2 * SY); };
    auto text = [&](double x, double y, const std::string& s) { canvas.text(x * SX, y * SY, s); };

    Font plain;
    draw_chart_axes(canvas, plain, axes, options.showgrid, W - 30, SX, SY);

    const Pen terrain{colors::kBlack, 2, PenStyle::Solid};
    const Pen grade{options.black_pen ? colors::kBlack : colors::kBlue, 1, PenStyle::Dot};
    canvas.set_font(plain);
    // A node where one pipe ends and the next begins is named once.
    std::set<std::tuple<std::string, double, double>> named;
    // Labels are keyed by name and pixel position. A node shared by two pipes at the same point is
    // written once, while the same name at another position is written again.
    auto node_label = [&](double x, double y, const std::string& name) {
        if (named.emplace(name, x, y).second) text(x, y, name);
    };
    for (int i = 0; i < ch.pipes(); ++i) {
        const double x1 = ch.px(num(ch.xper1[i])), x2 = ch.px(num(ch.xper2[i]));
        const double t1 = ch.py(num(ch.yper1[i])), t2 = ch.py(num(ch.yper2[i]));
        const double g1 = ch.py(num(ch.hgl1[i])), g2 = ch.py(num(ch.hgl2[i]));
        node_label(x1, t1, ch.eper1[i]);
        node_label(x2, t2, ch.eper2[i]);
        // BPB is written 14 pixels above the start of any pipe after the first whose grade line
        // starts on the terrain pixel row.
        if (i > 0 && t1 == g1) text(x1, t1 - 14, vtr("Kelvaro", "BPB"));
        canvas.set_pen(terrain);
        line(x1, t1, x2, t2);
        canvas.set_pen(grade);
        line(x1, g1, x2, g2);
    }
    // The least-cost line is drawn after all the rule-design lines, so it lies on top of them.
    if (options.least_cost) draw_least_cost_grade(doc, *options.least_cost, ch, canvas, SX, SY, options.black_pen);
    canvas.set_pen(Pen{});
    return ch;
}

ProfileReading read_profile(const ProfileChart& ch, const std::string& unidaddiametro, double X, double Y) {
    ProfileReading out;
    // Mouse X is turned back into chainage in metres; a kx that is not positive gives 0.
    const double chainage = ch.kx > 0 ? (X - ch.left) / ch.kx : 0;
    double best = std::numeric_limits<double>::infinity();
    int chosen = -1;
    for (int i = 0; i < ch.pipes(); ++i) {
        const double a = num(ch.xper1[i]), b = num(ch.xper2[i]);
        // Only pipes whose rounded pixel span holds X are candidates, so at a junction both
        // neighbouring pipes qualify.
        if (X < ch.px(a) || X > ch.px(b)) continue;
        double t = num(ch.yper1[i]), g = t;
        if (b != a) {
            // This is linear interpolation along the pipe, with f running from 0 at its start to 1
            // at its end.
            const double f = (chainage - a) / (b - a);
            t = num(ch.yper1[i]) + f * (num(ch.yper2[i]) - num(ch.yper1[i]));
            g = num(ch.hgl1[i]) + f * (num(ch.hgl2[i]) - num(ch.hgl1[i]));
        }
        const double ty = ch.py(t);
        // Among the candidates, the pipe whose terrain lies nearest the mouse row wins; this is
        // how a choice is made between branches that share chainage. The strict test keeps the
        // earlier pipe on a tie.
        if (std::abs(ty - Y) < best) {
            best = std::abs(ty - Y);
            chosen = i;
            out.terrain_y = ty;
            out.grade_y = ch.py(g);
        }
    }
    // With no pipe under X, found stays false and the panels stay empty.
    if (chosen < 0) return out;
    out.found = true;
    out.x = X;
    // The marker and the red line are drawn only between the left margin and 70 pixels short of
    // the right edge.
    out.in_chart = X > ch.left - 1 && X < ch.W - 70;
    // Z and HGL are read back from the rounded pixel rows, so they carry the chart's pixel
    // resolution; the pressure panel is their difference.
    const double z = ch.elevation_at_row(out.terrain_y);
    const double h = ch.elevation_at_row(out.grade_y);
    out.panels[0] = "X:Z [m]= " + two_decimals(chainage) + ":" + two_decimals(z);
    out.panels[1] = vtr("Kelvaro", "HGL [m]= ") + two_decimals(h);
    out.panels[2] = vtr("Kelvaro", "Residual Pressure [m]= ") + two_decimals(h - z);
    out.panels[3] = vtr("Kelvaro", "Diameter= ") + ch.diam[chosen] + unidaddiametro;
    return out;
}

void draw_reading(Canvas& canvas, const ProfileReading& reading) {
    if (!reading.found || !reading.in_chart) return;
    // The marker image is placed 6 pixels up and left of the terrain point.
    canvas.image("marker", reading.x - 6, reading.terrain_y - 6);
    canvas.set_pen(Pen{colors::kRed, 1, PenStyle::Dot});
    canvas.line(reading.x, reading.terrain_y, reading.x, reading.grade_y);
    canvas.set_pen(Pen{});
}

}  // namespace velmora::kelvaro
