#pragma once
// The frame of a longitudinal profile (Kelvaro's and Marulet's "Profiles"):
// the two axes, the silver grid and the labels of distance and elevation.
//
// The chart area is W x H pixels. The vertical axis stands `left` pixels
// from the left edge and the horizontal axis `bottom` pixels above the
// bottom edge; both are 30 unless the widest label needs more room. A
// distance d is drawn at x = round(d kx + left) and an elevation z at
// y = round(H - bottom - 20 - (z - ymin) ky), with kx = (W - left - 70) /
// xmax and ky = (H - bottom - 70) / (ymax - ymin): with margins of 30 these
// are the charts' classic scales.
//
// Labels sit at round values chosen by axis::label_ticks from the text size
// on the canvas drawn on: distances turned 90 degrees below the axis (the
// step from the text height), elevations to the left of the axis, right
// aligned to it and centred on their grid line.
#include "common/axis_labels.h"
#include "common/canvas.h"

namespace velmora {

struct ChartAxes {
    double W = 0, H = 0;
    double xmax = 0, ymin = 0, ymax = 0;
    double left = 30, bottom = 30;
    double kx = 0, ky = 0;
    double grid_x = 0, grid_y = 0;  // spacing of the grid lines drawn
    axis::Ticks x, y;               // the labels

    double px(double d) const;
    double py(double z) const;
    // The distance and the elevation back from a pixel column and row.
    double distance_at(double X) const { return kx > 0 ? (X - left) / kx : 0; }
    double elevation_at(double Y) const { return ky != 0 ? (H - Y - bottom - 20) / ky + ymin : ymin; }
};

// Scales only, with the classic margins of 30 pixels (no canvas to measure
// the labels on).
ChartAxes chart_scales(double W, double H, double xmax, double ymin, double ymax, double left = 30, double bottom = 30);

// Margins, scales, grid spacing and labels for grid lines asked every
// `grid_x` metres along and `grid_y` metres up, measured with `font` on
// `canvas`. SX and SY are the factors the caller multiplies every coordinate
// by (1 on screen).
ChartAxes layout_chart_axes(Canvas& canvas, const Font& font, double W, double H, double xmax, double ymin,
                            double ymax, double grid_x, double grid_y, int SX = 1, int SY = 1);

// Draws the axes, the grid lines (when `showgrid`; vertical ones from the
// height of ymax down, horizontal ones from the axis to `grid_right`), a
// tick and a label at every labelled value.
void draw_chart_axes(Canvas& canvas, const Font& font, const ChartAxes& axes, bool showgrid, double grid_right,
                     int SX = 1, int SY = 1);

}  // namespace velmora
