#pragma once
// The profiles of the "Profiles" tab: every pipe of the results table placed
// along the distance from the source, terrain solid and grade line dotted, on
// a labelled grid; and the reading cursor that reads chainage, elevations,
// pressure and diameter off the chart. Drawn on any Canvas (screen, printer,
// SVG).
#include "common/canvas.h"
#include "common/chart_axes.h"
#include "kelvaro/engine/document.h"

#include <array>
#include <string>

namespace velmora::kelvaro {

struct LeastCostDesign;

struct ProfileOptions {
    bool showgrid = true;
    // "Grid at" box: metres between grid lines, any positive number, read
    // strictly. Labels go on the lines at round values with room between
    // them, so a fine grid is labelled at every fifth or tenth line.
    std::string grid_at = "10";
    bool black_pen = false;      // printing draws the grade line in black too
    // When set, the grade line of this least-cost design is drawn beside the
    // rule design's (green, dashed), bending where a pipe changes diameter.
    const LeastCostDesign* least_cost = nullptr;
};

// The nine lists of one drawing and its scales: ymin1 and ymax span the node
// elevations and the grade line, so everything drawn lies on the chart. W and
// H are the client size
// of the chart area in screen pixels; `left` and `bottom` the room left for
// the axis labels (30, more when the widest label needs it).
struct ProfileChart {
    TextList xper1, xper2, eper1, eper2, yper1, yper2, hgl1, hgl2, diam;
    double xmax1 = 0, ymin1 = 1e10, ymax = 0, kx = 0, ky = 0;
    int W = 0, H = 0;
    double left = 30, bottom = 30;

    int pipes() const { return static_cast<int>(xper1.size()); }
    // Pixel column of a chainage and pixel row of an elevation (scale 1).
    double px(double chainage) const;
    double py(double elevation) const;
    // Elevation read back from a pixel row.
    double elevation_at_row(double y) const;
};

// Lists and scales from ZCSG5 and ZCSG6, with the given label margins.
ProfileChart build_profile_chart(const Document& doc, int W, int H, double left = 30, double bottom = 30);

// The chart as dibujarperfiles lays it out on `canvas` (the margins its
// labels need there), without drawing: what the reading cursor reads.
ProfileChart layout_profile_chart(const Document& doc, Canvas& canvas, int W, int H, const ProfileOptions& options);

// dibujarperfiles: builds the chart and draws it with every coordinate
// multiplied by SX, SY. Throws ConversionError when "Grid at" is not a
// positive number.
ProfileChart dibujarperfiles(const Document& doc, Canvas& canvas, int W, int H, int SX, int SY,
                             const ProfileOptions& options);

// The reading cursor at mouse (X, Y).
struct ProfileReading {
    bool found = false;     // a pipe's chainage range holds X
    bool in_chart = false;  // left - 1 < X < W - 70: the marker and the red line are drawn
    double x = 0, terrain_y = 0, grade_y = 0;  // pixel positions of the two points
    std::array<std::string, 4> panels;         // the four status panels
};

ProfileReading read_profile(const ProfileChart& chart, const std::string& unidaddiametro, double X, double Y);
// The marker at the terrain point and the red dotted line up to the grade line.
void draw_reading(Canvas& canvas, const ProfileReading& reading);

}  // namespace velmora::kelvaro
