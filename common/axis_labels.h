#pragma once
// Where the labels of a chart axis go. Every profile and graph labels its
// axes at round values, a "nice" step of the 1, 2, 5 x 10^k series, chosen
// from the size of the label texts on the device drawn on: neighbouring
// labels never touch, at any window size and on paper (a reduced printed
// drawing measures its fixed-size fonts in drawing units, so it gets a
// coarser step by itself).
#include <functional>
#include <string>
#include <vector>

namespace velmora::axis {

// The smallest step of the 1, 2, 5 x 10^k series not below `at_least`
// (1 for anything not positive and finite).
double nice_step(double at_least);

// Whether `value` is a whole multiple of `step`, within rounding.
bool is_multiple(double value, double step);

// The multiples k x step lying in [lo, hi] (ends included within rounding),
// ascending. Empty for a step that is not positive.
std::vector<double> multiples(double lo, double hi, double step);

// An axis value written with the decimals its step needs: none for 1 and
// coarser, one for 0.5, 0.2 and 0.1, and so on. Never "-0".
std::string value_text(double value, double step);

struct Ticks {
    double step = 0;
    std::vector<double> values;
    std::vector<std::string> texts;
};

// The labels of an axis from `lo` to `hi` drawn at `pixels_per_unit`: the
// smallest step that leaves at least extent(text) + gap pixels from one
// label to the next, `extent` giving a label's size along the axis (its
// width, or its height when it is turned across the axis).
//
// With `base` > 0 (the spacing of the grid lines), the labels sit on grid
// lines: the step is the smallest 1-2-5 value that is a whole multiple of the
// base, or, for a base no such value divides (3, 0.7), the base times 1, 2,
// 5, 10 ... When that leaves fewer than two labels on the axis (a grid
// coarser than the axis), the labels are chosen as without a base, so an
// axis is never left unreadable.
Ticks label_ticks(double lo, double hi, double pixels_per_unit, double gap,
                  const std::function<double(const std::string&)>& extent, double base = 0);

// The spacing of grid lines asked for as `base`, thinned where lines would
// come closer than `min_pixels`: the first of its nice multiples (as for the
// labels) that keeps them apart. Lines closer than that would paint the chart
// grey (and a tiny base would ask for millions of them).
double grid_step(double base, double pixels_per_unit, double min_pixels);

// Start positions along an axis for labels that want to start at `wanted`
// (ascending), `size` pixels long each with `gap` between them, kept inside
// [lo, hi] where they fit: a label that would run into the one before it is
// pushed on past it, and labels pushed beyond `hi` push back the ones before
// them. The order is kept; a label moved off its place needs a leader line
// to its mark.
std::vector<double> spread(const std::vector<double>& wanted, const std::vector<double>& size, double gap, double lo,
                           double hi);

}  // namespace velmora::axis
