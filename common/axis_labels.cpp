#include "common/axis_labels.h"

#include "common/numtext.h"

#include <algorithm>
#include <cmath>

namespace velmora::axis {

namespace {

// The next value of the 1, 2, 5 series after `step` (itself of the series).
double next_nice(double step) { return nice_step(step * 1.000001); }

// The decimals that write every multiple of `step` exactly (at most 9).
int decimals_of(double step) {
    for (int d = 0; d < 9; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) return d;
    }
    return 9;
}

// The candidate steps for labels on a grid of spacing `base`, from the
// smallest up: nice multiples of the base, or the base times the nice series
// when no nice value near it is a multiple.
class Candidates {
public:
    Candidates(double base, double at_least) : base_(base) {
        if (base_ <= 0) {
            step_ = nice_step(at_least);
            return;
        }
        // Is there a nice multiple of the base at all? The series repeats
        // every decade, so looking through a few decades above it tells.
        for (double s = nice_step(base_); s <= base_ * 1e4; s = next_nice(s))
            if (is_multiple(s, base_)) {
                nice_multiples_ = true;
                break;
            }
        const double start = std::max(at_least, base_);
        if (nice_multiples_) {
            step_ = nice_step(start);
            while (!is_multiple(step_, base_)) step_ = next_nice(step_);
        } else {
            factor_ = nice_step(start / base_);
            step_ = base_ * factor_;
        }
    }
    double step() const { return step_; }
    void next() {
        if (base_ <= 0) {
            step_ = next_nice(step_);
        } else if (nice_multiples_) {
            do step_ = next_nice(step_);
            while (!is_multiple(step_, base_));
        } else {
            factor_ = next_nice(factor_);
            step_ = base_ * factor_;
        }
    }

private:
    double base_;
    bool nice_multiples_ = false;
    double factor_ = 1;
    double step_ = 1;
};

}  // namespace

double nice_step(double at_least) {
    if (!(at_least > 0) || !std::isfinite(at_least)) return 1;
    double decade = std::pow(10.0, std::floor(std::log10(at_least)));
    for (int guard = 0; guard < 4; ++guard, decade *= 10)
        for (double m : {1.0, 2.0, 5.0})
            if (m * decade >= at_least * (1 - 1e-12)) return m * decade;
    return 10 * decade;
}

bool is_multiple(double value, double step) {
    if (!(step > 0)) return false;
    const double q = value / step;
    return std::abs(q - std::round(q)) < 1e-9 * std::max(1.0, std::abs(q));
}

std::vector<double> multiples(double lo, double hi, double step) {
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(lo) || !std::isfinite(hi)) return out;
    if (hi < lo) std::swap(lo, hi);
    const double tolerance = 1e-9 * std::max({1.0, std::abs(lo), std::abs(hi)});
    const double first = std::ceil((lo - tolerance) / step), last = std::floor((hi + tolerance) / step);
    for (double k = first; k <= last; ++k) out.push_back(k * step);
    return out;
}

std::string value_text(double value, double step) {
    const int d = decimals_of(step);
    std::string s = numtext::format_fixed(value, d);
    if (s.find_first_not_of("-0.") == std::string::npos && s.front() == '-') s.erase(0, 1);
    return s;
}

Ticks label_ticks(double lo, double hi, double pixels_per_unit, double gap,
                  const std::function<double(const std::string&)>& extent, double base) {
    if (hi < lo) std::swap(lo, hi);
    Ticks t;
    if (!(hi > lo) || !(pixels_per_unit > 0) || !std::isfinite(pixels_per_unit)) {
        // No length to spread labels over: one label at the axis's value.
        t.step = base > 0 ? base : 1;
        t.values = {lo};
        t.texts = {value_text(lo, t.step)};
        return t;
    }
    // Labels at least `gap` apart to begin with, so the first candidate never
    // asks for more labels than the axis has room for.
    Candidates candidates(base, std::max(gap, 1.0) / pixels_per_unit);
    for (int guard = 0; guard < 200; ++guard, candidates.next()) {
        const double step = candidates.step();
        t.step = step;
        t.values = multiples(lo, hi, step);
        t.texts.clear();
        double widest = 0;
        for (double v : t.values) {
            t.texts.push_back(value_text(v, step));
            widest = std::max(widest, extent(t.texts.back()));
        }
        if (step * pixels_per_unit >= widest + gap) break;
    }
    if (base > 0 && t.values.size() < 2) return label_ticks(lo, hi, pixels_per_unit, gap, extent, 0);
    return t;
}

double grid_step(double base, double pixels_per_unit, double min_pixels) {
    if (!(base > 0)) return 0;
    if (!(pixels_per_unit > 0) || base * pixels_per_unit >= min_pixels) return base;
    Candidates candidates(base, min_pixels / pixels_per_unit);
    return candidates.step();
}

std::vector<double> spread(const std::vector<double>& wanted, const std::vector<double>& size, double gap, double lo,
                           double hi) {
    const size_t n = wanted.size();
    std::vector<double> at(n);
    for (size_t i = 0; i < n; ++i) {
        at[i] = std::max(wanted[i], lo);
        if (i > 0) at[i] = std::max(at[i], at[i - 1] + size[i - 1] + gap);
    }
    for (size_t i = n; i-- > 0;) {
        double limit = hi - size[i];
        if (i + 1 < n) limit = std::min(limit, at[i + 1] - gap - size[i]);
        at[i] = std::max(lo, std::min(at[i], limit));
    }
    return at;
}

}  // namespace velmora::axis
