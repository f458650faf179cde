#pragma once
// Checks on the labels a window painted (their boxes as ScaledCanvas kept
// them): none outside the area, none over another, and the labels of an axis
// a complete run of round values.
#include "common/axis_labels.h"
#include "common/numtext.h"
#include "common/printout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmora::testing {

// The first label outside `area` or over another, described; empty when none.
inline std::string label_fault(const std::vector<ScaledCanvas::Label>& labels, const RectF& area) {
    for (size_t i = 0; i < labels.size(); ++i) {
        const RectF& a = labels[i].box;
        if (a.left < area.left || a.top < area.top || a.right > area.right || a.bottom > area.bottom)
            return "\"" + labels[i].text + "\" leaves the area";
        for (size_t j = 0; j < i; ++j)
            if (overlaps(a, labels[j].box)) return "\"" + labels[i].text + "\" over \"" + labels[j].text + "\"";
    }
    return {};
}

// The values of the labels whose boxes `keep` selects, ascending.
template <class Keep>
std::vector<double> label_values(const std::vector<ScaledCanvas::Label>& labels, Keep keep) {
    std::vector<double> values;
    for (const auto& l : labels)
        if (keep(l.box)) values.push_back(numtext::read_lenient(l.text));
    std::sort(values.begin(), values.end());
    return values;
}

// Empty when `values` are every multiple of one 1-2-5 step from `lo` to `hi`
// (at least two of them); else what is wrong.
inline std::string axis_fault(const std::vector<double>& values, double lo, double hi) {
    if (values.size() < 2) return "fewer than two labels";
    const double step = values[1] - values[0];
    if (!axis::is_multiple(values[0], step)) return numtext::format_general(values[0]) + " is not a round value";
    if (std::abs(axis::nice_step(step * (1 - 1e-9)) - step) > 1e-9 * step)
        return "step " + numtext::format_general(step) + " is not of the 1-2-5 series";
    for (size_t i = 1; i < values.size(); ++i)
        if (std::abs(values[i] - values[i - 1] - step) > 1e-6 * step)
            return "a label missing after " + numtext::format_general(values[i - 1]);
    if (values.front() - step >= lo - 1e-9 * step || values.back() + step <= hi + 1e-9 * step)
        return "labels missing at an end of the axis";
    return {};
}

}  // namespace velmora::testing
