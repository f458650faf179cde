/*
 * Sizes the flow in each pipe as a partly filled circular section, using Manning's velocity. A
 * bisection on the wetted central angle looks for the depth at which the velocity times the area
 * matches the accumulated flow. The adjusting passes raise a pipe's slope by a fixed step until
 * the velocity and the tractive force reach their minimums. The final passes solve once at the
 * design slope and write the results table. Values pass through stored() so they match what the
 * program keeps as 15-significant-digit text. GeometryCache reuses the sine, radius and area at
 * each bisection depth across slope raises.
 */
#include "marulet/engine/hydraulics.h"

#include "common/numtext.h"
#include "common/translate.h"
#include "marulet/engine/flows.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace velmora::marulet {
namespace {

constexpr double kPi = 3.14159265358979323846;
// All angles here are in degrees. This converts them for sin and cos.
constexpr double kDegree = kPi / 180.0;

// The two parts of the geometry that the bisection needs, written exactly as
// partial_flow writes them so both give the same bits.
inline double radius_of(double d, double theta, double sine) { return (d / 4) * (1 - 360 * sine / (2 * kPi * theta)); }
// theta is the central angle of the wetted segment in degrees. A is the segment area, and the
// radius is that area over the wetted arc d·π·θ/360.
inline double area_of(double d, double theta, double sine) { return (d * d / 4) * (kPi * theta / 360 - sine / 2); }

// stored(x) < limit, deciding by x alone when x is far enough from the limit
// that the text round-trip (at most 5e-15 relative) cannot cross it.
inline bool stored_less(double x, double limit) {
    // stored() turns a non-finite value into 0, so the comparison becomes 0 < limit.
    if (!std::isfinite(x)) return 0.0 < limit;
    double d = x - limit;
    // The 15-digit round trip moves a value by at most 5e-15 relative, so a gap above 1e-12 of the
    // limit cannot change the sign. Values at or below 1e-290 always take the full round trip.
    if (std::abs(d) > 1e-12 * std::abs(limit) && std::abs(x) > 1e-290) return d < 0;
    return stored(x) < limit;
}

// Geometry already computed for the tried angle at each bisection depth: after
// a slope raise the search restarts from the same angles, so most depths hit.
class GeometryCache {
public:
    // -1 is never a tried angle, since every midpoint lies between 0.0001 and 360. So each entry
    // is computed on its first use.
    explicit GeometryCache(double d) : d_(d) {
        for (auto& e : entries_) e.theta = -1;
    }
    struct Entry {
        double theta, r, r23, a;
    };
    // The cache is keyed by bisection depth and checked against the exact angle. A raise restarts
    // from the same bounds, so the depths before the first differing branch find their angles
    // already computed.
    const Entry& at(int depth, double theta) {
        Entry& e = entries_[static_cast<size_t>(depth)];
        if (e.theta != theta) {
            double sine = std::sin(theta * kDegree);
            e.theta = theta;
            e.r = radius_of(d_, theta, sine);
            e.r23 = std::pow(e.r, 2.0 / 3.0);
            e.a = area_of(d_, theta, sine);
        }
        return e;
    }

private:
    double d_;
    // Depths run from 1 to kIterationCap, so index 0 is never used.
    std::array<Entry, kIterationCap + 1> entries_;
};

// Recomputes the wetted arc and depth at the final angle. Every output is passed through stored()
// except the slope, which the caller already holds as a stored value.
PipeResult finish(double d, double theta, double r, double v, double tau, double slope, long raises, int i) {
    Segment seg = partial_flow(d, theta);
    PipeResult out;
    out.r = stored(r);
    out.velocidad = stored(v);
    out.perimetro = stored(seg.p);
    out.t = stored(seg.y);
    out.ft = stored(tau);
    out.slope = slope;
    out.raises = raises;
    out.iterations = i;
    return out;
}

std::string pipe_text(int k) { return std::to_string(k); }

// A pipe whose slope search found no slope meeting the limits.
std::string not_calculable(int k) {
    return fill(vtr("Marulet", "It is not possible to calculate with the current data in pipe #%1"), {pipe_text(k)});
}

// An empty or non-numeric Manning cell also reads as 0 and stops the calculation, because the
// velocity divides by n.
double manning_of(const Document& doc, int k) {
    double n = valor(doc.ZCSG5, kResManning, k + 1);
    if (n == 0)
        throw CalculationStop("Error", fill(vtr("Marulet", "The Manning coefficient of pipe #%1 is 0: the "
                                                           "velocity cannot be calculated"),
                                            {pipe_text(k)}));
    return n;
}

// Resets the five hydraulic lists to nl zeros, so keep() can write by index.
void recreate_hydraulic_lists(SituationLists& lists, int nl) {
    for (auto* l : {&lists.r, &lists.velocidad, &lists.perimetro, &lists.t, &lists.ft})
        l->assign(static_cast<size_t>(nl), 0.0);
}

void keep(SituationLists& lists, size_t k, const PipeResult& res) {
    lists.r[k] = res.r;
    lists.velocidad[k] = res.velocidad;
    lists.perimetro[k] = res.perimetro;
    lists.t[k] = res.t;
    lists.ft[k] = res.ft;
}

// Goes through the pipes in row order, reading and then overwriting the situation's own pendiente
// with the raised slope. If any pipe cannot meet the limits, adjust_slope throws and the pass
// stops with the lists only partly filled.
void adjusting_pass(Document& doc, SituationLists& lists, double step, Progress* progress) {
    const int nl = data_rows(doc);
    recreate_hydraulic_lists(lists, nl);
    for (int k = 1; k <= nl; ++k) {
        size_t i = static_cast<size_t>(k - 1);
        BisectionInput in{doc.diametro[i], manning_of(doc, k), lists.qacumulado[i], lists.pendiente[i],
                          doc.parameters.min_velocity, doc.parameters.min_tractive_force};
        PipeResult res = adjust_slope(in, step, k);
        lists.pendiente[i] = res.slope;
        // Only pipes whose slope was raised have their results slope cell rewritten, rounded to
        // two decimals.
        if (res.raises > 0)
            doc.ZCSG5.set_cell(kResSlope, k + 1, numtext::format_general(numtext::round_to(res.slope, 2)));
        keep(lists, i, res);
        if (progress) advance_progress(doc, *progress);
    }
}

// Solves each pipe at the design slope in doc.pendiente and writes its row of the results table.
// It returns false on the first pipe whose bisection hits the iteration cap, and rows after that
// pipe are left as they were.
bool final_pass(Document& doc, SituationLists& lists, Messages& messages, Progress& progress) {
    const int nl = data_rows(doc);
    recreate_hydraulic_lists(lists, nl);
    Grid& z = doc.ZCSG5;
    auto fixed2 = [](double x) { return numtext::format_pattern(x, "0.00"); };
    for (int k = 1; k <= nl; ++k) {
        size_t i = static_cast<size_t>(k - 1);
        int row = k + 1;
        BisectionInput in{doc.diametro[i], manning_of(doc, k), lists.qacumulado[i], doc.pendiente[i],
                          doc.parameters.min_velocity, doc.parameters.min_tractive_force};
        PipeResult res = final_bisection(in);
        keep(lists, i, res);
        advance_progress(doc, progress);
        // Reaching the cap means the flow was not matched within tolerance at this slope. A final
        // pass does not raise the slope.
        if (res.iterations == kIterationCap) {
            messages.error_box("AVISO", not_calculable(k));
            return false;
        }
        z.set_cell(kResMeanFlow, row, fixed2(lists.qm[i]));
        z.set_cell(kResPeakFlow, row, fixed2(lists.qd[i]));
        z.set_cell(kResInfiltration, row, fixed2(doc.qinf[i]));
        z.set_cell(kResIllegal, row, fixed2(lists.qil[i]));
        z.set_cell(kResSectionFlow, row, fixed2(lists.qsanitario[i]));
        z.set_cell(kResAccumulated, row, fixed2(lists.qacumulado[i]));
        z.set_cell(kResDiameter, row, fixed2(doc.diametro[i]));
        z.set_cell(kResMaterial, row, doc.SG4(kMaterial, row));
        z.set_cell(kResSlope, row, numtext::format_pattern(doc.pendiente[i], "0.000"));
        z.set_cell(kResVelocity, row, fixed2(lists.velocidad[i]));
        z.set_cell(kResHydraulicRadius, row, fixed2(lists.r[i]));
        z.set_cell(kResDraft, row, fixed2(lists.t[i]));
        z.set_cell(kResTractive, row, fixed2(lists.ft[i]));
    }
    // Internal diameters that stand in the catalogue for the pipe's material
    // become the catalogue's nominal diameter in the unit in use.
    const Grid& cat = doc.catalogue;
    std::vector<double> internal(static_cast<size_t>(cat.row_count()), 0.0);
    std::vector<char> empty_row(static_cast<size_t>(cat.row_count()), 0);
    // Catalogue row 0 is skipped. Column 4 holds the internal diameter, and rows whose cells are
    // all empty are marked so the match below skips them.
    for (int c = 1; c < cat.row_count() && nl > 0; ++c) {
        auto cells = cat.row(c);
        bool empty = true;
        for (const auto& s : cells) empty = empty && s.empty();
        empty_row[static_cast<size_t>(c)] = empty;
        if (!empty) internal[static_cast<size_t>(c)] = numtext::read_strict(cat(4, c));
    }
    // Catalogue column 2 holds the inch nominal diameter and column 3 the millimetre one.
    const int nominal_col = doc.unidaddiametro == kInchSign ? 2 : 3;
    for (int row = 2; row < nl + 2; ++row) {
        for (int c = 1; c < cat.row_count(); ++c) {
            if (empty_row[static_cast<size_t>(c)]) continue;
            // The match is on exact equality with the diameter as printed with two decimals. For
            // example, a catalogue value of 6 matches the text "6.00", but 6.065 never matches
            // "6.07". The material must also be identical.
            if (internal[static_cast<size_t>(c)] == numtext::read_lenient(z(kResDiameter, row)) &&
                cat(1, c) == z(kResMaterial, row))
                z.set_cell(kResDiameter, row, cat(nominal_col, c));
        }
    }
    return true;
}

}  // namespace

// The geometry of a circular section of diameter d filled to central angle theta (degrees). At 360
// it is full, with radius d/4 and area π·d²/4.
Segment partial_flow(double d, double theta) {
    double sine = std::sin(theta * kDegree);
    Segment s;
    s.r = radius_of(d, theta, sine);
    s.a = area_of(d, theta, sine);
    s.p = d * kPi * theta / 360;
    // Flow depth is the segment height: half the diameter times (1 - cos(θ/2)).
    s.y = (1 - std::cos(theta / 2 * kDegree)) * d / 2;
    return s;
}

// The slope comes in percent and is turned into a fraction before the square root.
double manning_velocity(double r, double slope_percent, double n) {
    return std::pow(r, 2.0 / 3.0) * std::sqrt(slope_percent / 100) / n;
}

// Gives back the double that the number reads as after being written as decimal text with 15
// significant digits.
double stored(double x) {
    if (!std::isfinite(x)) return 0.0;  // "INF" and "NAN" read back as 0
    if (x == 0) return 0.0;
    char buf[40];
    // Fourteen digits after the point in scientific form make 15 significant digits.
    auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double v = 0;
    auto read = std::from_chars(buf, written.ptr, v);
    if (written.ec != std::errc() || read.ec != std::errc() || !std::isfinite(v))
        return numtext::roundtrip_general(x);
    return v;
}

// Bisects the wetted angle to match the accumulated flow, raising the slope by `step` whenever a
// limit fails. After more than kRaiseLimit raises it throws with the pipe's number. The diameter
// is converted with kInch before use.
PipeResult adjust_slope(const BisectionInput& in, double step, int pipe) {
    const double d = in.internal_diameter_in * kInch;
    const double n = in.manning;
    const double qacc = in.accumulated_flow;
    GeometryCache cache(d);
    double lo = 0.0001, hi = 360;
    int i = 0;
    long raises = 0;
    double slope = in.slope;
    double root = std::sqrt(slope / 100);
    double theta = 0, r = 0, v = 0, tau = 0;
    for (;;) {
        ++i;
        // The first midpoint is always 180.00005°, so depth 1 of the cache hits after every raise.
        theta = lo + (hi - lo) / 2;
        const auto& g = cache.at(i, theta);
        r = g.r;
        v = g.r23 * root / n;
        // Velocity times area is in m³/s, and the factor 1000 gives L/s to compare with the
        // accumulated flow.
        double q = v * g.a * 1000;
        double miss = std::abs(qacc - q);
        if (miss >= kFlowTolerance) {
            if (qacc >= q)
                lo = theta;
            else
                hi = theta;
        }
        // Tractive force is γ·R·S with γ = 1000 kg/m³, which gives kg/m² when the slope is in
        // percent.
        tau = r * 1000 * slope / 100;
        // Velocity and tractive force are checked at every tried angle, not only at the converged
        // one. A failing trial restarts the whole search at the steeper slope.
        if (i == kIterationCap || stored_less(v, in.min_velocity) || stored_less(tau, in.min_tractive_force)) {
            if (++raises > kRaiseLimit)
                throw CalculationStop("AVISO", not_calculable(pipe));
            // The raised slope is kept as stored text would read it, so repeated raises add up the
            // same way as the stored lists.
            slope = stored(slope + step);
            root = std::sqrt(slope / 100);
            lo = 0.0001;
            hi = 360;
            i = 0;
        }
        if (miss < kFlowTolerance) break;
    }
    return finish(d, theta, r, v, tau, slope, raises, i);
}

// Same bisection at a fixed slope, with no raises. The caller finds out about non-convergence when
// iterations equals kIterationCap.
PipeResult final_bisection(const BisectionInput& in) {
    const double d = in.internal_diameter_in * kInch;
    const double root = std::sqrt(in.slope / 100);
    double lo = 0.0001, hi = 360;
    int i = 0;
    double theta = 0, r = 0, v = 0, tau = 0;
    for (;;) {
        ++i;
        theta = lo + (hi - lo) / 2;
        double sine = std::sin(theta * kDegree);
        r = radius_of(d, theta, sine);
        v = std::pow(r, 2.0 / 3.0) * root / in.manning;
        double q = v * area_of(d, theta, sine) * 1000;
        double miss = std::abs(in.accumulated_flow - q);
        if (miss >= kFlowTolerance) {
            if (in.accumulated_flow >= q)
                lo = theta;
            else
                hi = theta;
        }
        tau = r * 1000 * in.slope / 100;
        if (miss < kFlowTolerance || i == kIterationCap) break;
    }
    return finish(d, theta, r, v, tau, in.slope, 0, i);
}

void resultadosactual(Document& doc, Progress& progress) { adjusting_pass(doc, doc.actual, kStepCurrent, &progress); }
// The future adjusting pass does not move the progress bar.
void resultadosfuturo(Document& doc) { adjusting_pass(doc, doc.futuro, kStepFuture, nullptr); }

bool resultadosfinalesactual(Document& doc, Messages& messages, Progress& progress) {
    return final_pass(doc, doc.actual, messages, progress);
}
bool resultadosfinalesfuturo(Document& doc, Messages& messages, Progress& progress) {
    return final_pass(doc, doc.futuro, messages, progress);
}

// Each pipe's design slope is the steeper of its current and future slopes. Both lists must have
// at least nl entries.
void design_slopes(Document& doc) {
    const size_t nl = static_cast<size_t>(data_rows(doc));
    doc.pendiente.assign(nl, 0.0);
    for (size_t k = 0; k < nl; ++k)
        doc.pendiente[k] = doc.futuro.pendiente[k] > doc.actual.pendiente[k] ? doc.futuro.pendiente[k]
                                                                           : doc.actual.pendiente[k];
}

// The position is the counter over 2·nl steps, as a rounded percent. With nl = 10, a counter of 5
// gives 25. The counter is not reset here.
void advance_progress(Document& doc, Progress& progress) {
    ++doc.progress_counter;
    int nl = data_rows(doc);
    if (nl > 0) progress.set_position(static_cast<int>(std::nearbyint(doc.progress_counter / (2.0 * nl) * 100)));
}

}  // namespace velmora::marulet
