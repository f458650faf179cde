#include "tosquin/engine/design.h"

#include "common/axis_labels.h"
#include "common/commatext.h"
#include "common/numtext.h"
#include "tosquin/engine/graph.h"
#include "common/translate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace velmora::tosquin {
namespace {

using numtext::format_fixed;
using numtext::format_general;
using numtext::read_lenient;

std::string fmt2(double x) { return format_fixed(x, 2); }

double number_or_refuse(const std::string& text, const std::string& what) {
    if (!numtext::is_number(text))
        throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: the %1 '%2' is not a number."), {what, text}));
    return read_lenient(text);
}

double stretch_loss(const Document& doc, const Stretch& s) {
    double c = number_or_refuse(s.hwc, fill(vtr("Tosquin", "HWC of the working pressure %1"), {s.wp}));
    double id = number_or_refuse(s.id, fill(vtr("Tosquin", "internal diameter of %1 / %2"), {s.nd, s.wp}));
    return head_loss(doc.caudal, c, id, s.end - s.start);
}

// A breakpoint keeps the text it was written as; comparisons use its number.
struct Breakpoint {
    std::string text;
    double value = 0;
};

Breakpoint breakpoint(std::string text) {
    double v = read_lenient(text);
    return {std::move(text), v};
}

// Inserts before the first breakpoint (from `from`) greater than it; returns
// its index.
size_t insert_before_greater(std::vector<Breakpoint>& bps, Breakpoint bp, size_t from = 0) {
    size_t k = from;
    while (k < bps.size() && !(bps[k].value > bp.value)) ++k;
    bps.insert(bps.begin() + static_cast<std::ptrdiff_t>(k), std::move(bp));
    return k;
}

int index_in_ldn(const ReferenceData& ref, double nd) {
    int k = -1;
    for (size_t i = 0; i < ref.ldn.size(); ++i)
        if (read_lenient(ref.ldn[i]) == nd) k = static_cast<int>(i);
    return k;
}

// Diameter and class texts of the sheet's columns 4 and 5 and of the label.
struct ClassText {
    bool found = false;
    std::string diameter, pressure, unit_text, mark;
};

ClassText class_text(const ReferenceData& ref, const Stretch& s) {
    ClassText t;
    const bool mm = ref.units.nominal_diameter == "mm";
    const std::string& pu = ref.units.pressure;
    int pcol = pu == "Kg/cm2" ? 7 : pu == "Bar" ? 8 : pu == "Mpa" ? 9 : 3;
    t.unit_text = " " + (pcol == 3 ? std::string("PSI") : pu);
    t.mark = mm ? " mm " : kInchMark + " ";
    if (!mm && pcol == 3) {
        t.found = true;
        t.diameter = s.nd;
        t.pressure = s.wp;
        return t;
    }
    const Grid& c = ref.catalogo;
    for (int r = 1; r < c.row_count(); ++r) {
        if (c(2, r) != s.nd || c(3, r) != s.wp) continue;
        t.found = true;
        t.diameter = mm ? c(6, r) : s.nd;
        t.pressure = pcol == 3 ? s.wp : c(pcol, r);
    }
    if (!t.found) t.diameter.clear(), t.pressure.clear();
    return t;
}

// Crossings of the grade line with the ground, from the sheet.
std::vector<std::string> underground_points(const Document& doc) {
    std::vector<std::string> points;
    const Grid& g = doc.StringGrid1;
    int n = station_count(doc);
    for (int i = 0; i + 1 < n; ++i) {
        double x0 = station_x(doc, i), x1 = station_x(doc, i + 1);
        if (x1 == x0) continue;
        double z0 = station_z(doc, i), z1 = station_z(doc, i + 1);
        double st = (z1 - z0) / (x1 - x0);
        double bt = z0 - st * x0;
        for (int r = 2; r < g.row_count(); ++r) {
            double from = read_lenient(g(0, r)), to = read_lenient(g(1, r));
            if (to - from == 0) continue;
            double h0 = read_lenient(g(10, r)), h1 = read_lenient(g(11, r));
            double sh = (h1 - h0) / (to - from);
            double bh = h0 - sh * from;
            if (sh == st) continue;
            double xc = (bt - bh) / (sh - st);
            if (xc > 0 && x0 < xc && xc < x1 && from < xc && xc < to) points.push_back(fmt2(xc));
        }
    }
    return points;
}

void check_first_instance(const ReferenceData& ref) {
    if (ref.ld.empty())
        throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: \"pipes.csv\" has no diameter of the pressure for first "
                                                "instance design (%1)."),
                                 {std::to_string(ref.presioninicial)}));
    for (size_t i = 0; i < ref.ld.size(); ++i) {
        number_or_refuse(ref.ld[i], vtr("Tosquin", "internal diameter"));
        number_or_refuse(ref.ldn[i], vtr("Tosquin", "nominal diameter"));
        if (i > 0 && !(read_lenient(ref.ld[i]) > read_lenient(ref.ld[i - 1])))
            throw DesignRefusal(
                vtr("Tosquin", "Invalid data: the diameters of the pressure for first instance design must be listed in "
                               "\"pipes.csv\" from the smallest up."));
    }
}

}  // namespace

double head_loss(double q, double c, double id_mm, double length) {
    return 1743.811 * std::pow(q / c, 1.85) * length / std::pow(id_mm / 25.4, 4.87);
}

double equivalent_diameter(double q, double c0, double length, double head) {
    return 25.4 * std::pow(1743.811 * std::pow(q / c0, 1.85) * length / head, 1 / 4.87);
}

std::vector<PipeClass> class_list(const ReferenceData& ref, double nd) {
    std::vector<PipeClass> out;
    const Grid& c = ref.catalogo;
    const Grid& p = ref.presiones;
    for (int r = 1; r < c.row_count(); ++r) {
        if (!numtext::is_number(c(2, r)) || read_lenient(c(2, r)) != nd) continue;
        for (int k = 1; k < p.row_count(); ++k) {
            if (p(1, k) != c(3, r)) continue;
            if (!numtext::is_integer(p(2, k)))
                throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: the design pressure '%1' of the working "
                                                        "pressure %2 is not a whole number."),
                                         {p(2, k), p(1, k)}));
            out.push_back({static_cast<int>(numtext::read_int_lenient(p(2, k))), p(1, k), p(3, k), c(4, r)});
        }
    }
    return out;
}

double calculocota(const Document& doc, double cam) {
    if (!doc.graph.present || doc.last_distance == 0) return 0;
    return ground_elevation(doc, cam);
}

std::string diametrointerno(const ReferenceData& ref, const std::string& nd, const std::string& wp) {
    std::string id;
    const Grid& c = ref.catalogo;
    for (int r = 1; r < c.row_count(); ++r)
        if (c(2, r) == nd && c(3, r) == wp) id = c(4, r);
    return id;
}

std::string coeficientehw(const ReferenceData& ref, const std::string& wp) {
    std::string hwc;
    const Grid& p = ref.presiones;
    for (int r = 1; r < p.row_count(); ++r)
        if (p(1, r) == wp) hwc = p(3, r);
    return hwc;
}

namespace {

// Static pressures closer than this to a design pressure count as equal: the
// class-limit points are written as text and read back, which moves them by
// far less than a micrometre.
constexpr double kPressureTolerance = 1e-6;

// The breakpoints of one bisection round: `split` is the first stretch of the
// smaller diameter, `p` the first stretch after the predetermined one.
struct Cuts {
    std::vector<Breakpoint> bps;
    size_t split = 0, p = 0;
};

Cuts section_breakpoints(const Document& doc, const Section& s, const std::vector<PipeClass>& larger, double l) {
    Cuts c;
    c.bps.push_back(breakpoint(format_general(s.xs)));
    for (double x : class_limits(doc, s.xs, s.xe, s.zs, larger)) c.bps.push_back(breakpoint(format_general(x)));
    c.bps.push_back(breakpoint(format_general(s.xe)));
    if (s.lp > 0) insert_before_greater(c.bps, breakpoint(format_general(s.xs + s.lp)), 1);
    const Grid& fixed = doc.tramosfijos;
    for (int r = 1; r < fixed.row_count(); ++r) {
        double from = read_lenient(fixed(0, r)), to = read_lenient(fixed(1, r));
        if (!(from >= 0 && to > 0)) continue;
        if (s.xs <= from && from < s.xe) insert_before_greater(c.bps, breakpoint(fixed(0, r)));
        if (s.xs <= to && to < s.xe) insert_before_greater(c.bps, breakpoint(fixed(1, r)));
    }
    c.split = insert_before_greater(c.bps, breakpoint(format_general(s.xs + s.lp + l)));
    // Without a predetermined stretch there is none before the larger
    // diameter, even when a forced section starts at the section start with
    // the same text.
    if (s.lp > 0) {
        const std::string p_text = format_general(s.xs + s.lp);
        for (size_t k = 0; k < c.bps.size(); ++k)
            if (c.bps[k].text == p_text) c.p = k;
    }
    return c;
}

int highest_pressure(const std::vector<PipeClass>& classes) {
    int p = 0;
    for (const auto& c : classes) p = std::max(p, c.p);
    return p;
}

// One stretch per pair of breakpoints: the predetermined diameter, then the
// larger, then the smaller, each with the class (by its index in the larger
// diameter's list) that covers the stretch's static pressure.
std::vector<Stretch> lay_stretches(const Document& doc, const Section& s, const Cuts& c,
                                   const std::vector<PipeClass>& larger, const std::vector<PipeClass>& smaller,
                                   double nd_large, double nd_small) {
    std::vector<Stretch> out;
    for (size_t k = 0; k + 1 < c.bps.size(); ++k) {
        const double a = c.bps[k].value, b = c.bps[k + 1].value;
        const int found = covering_class(larger, max_static_pressure(doc, s.zs, a, b));
        if (found < 0)
            throw DesignRefusal(fill(vtr("Tosquin", "Section %1 cannot be designed: from %2 m on the static pressure "
                                                    "exceeds the highest pressure class (%3 m). Place a break "
                                                    "pressure box upstream of that point."),
                                     {std::to_string(s.number), fmt2(a), std::to_string(highest_pressure(larger))}));
        const auto u = static_cast<size_t>(found);
        const std::vector<PipeClass>* list = &smaller;
        double nd = nd_small;
        // One text per kind of diameter, so a translation may inflect it.
        const char* message = VT_NOOP("Tosquin", "Invalid data: the smaller diameter %1 has no pressure class number "
                                                  "%2; every diameter must offer the same classes in the same order.");
        if (k < c.p)
            list = &s.predetermined, nd = s.dp,
            message = VT_NOOP("Tosquin", "Invalid data: the predetermined diameter %1 has no pressure class number "
                                         "%2; every diameter must offer the same classes in the same order.");
        else if (k < c.split)
            list = &larger, nd = nd_large,
            message = VT_NOOP("Tosquin", "Invalid data: the larger diameter %1 has no pressure class number %2; "
                                         "every diameter must offer the same classes in the same order.");
        if (u >= list->size())
            throw DesignRefusal(fill(vtr("Tosquin", message), {format_general(nd), std::to_string(u + 1)}));
        const PipeClass& cls = (*list)[u];
        out.push_back({a, b, format_general(nd), cls.id, cls.hwc, cls.wp, cls.p});
    }
    return out;
}

// Design pressure of the pressure-table row with WP text `wp` (the last such
// row); 0 when there is none or it is not a whole number.
int design_pressure(const ReferenceData& ref, const std::string& wp) {
    int p = 0;
    const Grid& t = ref.presiones;
    for (int r = 1; r < t.row_count(); ++r)
        if (t(1, r) == wp) p = numtext::is_integer(t(2, r)) ? static_cast<int>(numtext::read_int_lenient(t(2, r))) : 0;
    return p;
}

// The predetermined sections force their working pressure on every stretch
// that starts inside them.
void force_predetermined_sections(const Document& doc, Section& s) {
    const Grid& fixed = doc.tramosfijos;
    for (int r = 1; r < fixed.row_count(); ++r) {
        double from = read_lenient(fixed(0, r)), to = read_lenient(fixed(1, r));
        if (!(from >= 0 && to > 0)) continue;
        for (auto& st : s.stretches) {
            if (!(from <= st.start && st.start < to)) continue;
            st.wp = fixed(3, r);
            st.id = diametrointerno(doc.ref, st.nd, st.wp);
            st.hwc = coeficientehw(doc.ref, st.wp);
            st.p = design_pressure(doc.ref, st.wp);
            if (st.id.empty())
                throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: the predetermined section from %1 to %2 asks "
                                                        "for the working pressure '%3', which the catalogue does not "
                                                        "offer for the diameter %4."),
                                         {fixed(0, r), fixed(1, r), st.wp, st.nd}));
        }
    }
}

double section_loss(const Document& doc, const Section& s) {
    double hf = 0;
    for (const auto& st : s.stretches) hf += stretch_loss(doc, st);
    return hf;
}

double nd_at(const ReferenceData& ref, int i) { return read_lenient(ref.ldn[static_cast<size_t>(i)]); }

}  // namespace

double max_static_pressure(const Document& doc, double zs, double a, double b) {
    if (b < a) std::swap(a, b);
    double lowest = std::min(calculocota(doc, a), calculocota(doc, b));
    const int n = station_count(doc);
    for (int i = 0; i < n; ++i) {
        const double x = station_x(doc, i);
        if (a <= x && x <= b) lowest = std::min(lowest, station_z(doc, i));
    }
    return zs - lowest;
}

int covering_class(const std::vector<PipeClass>& classes, double static_pressure) {
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i].p + kPressureTolerance >= static_pressure) return static_cast<int>(i);
    return -1;
}

std::vector<double> class_limits(const Document& doc, double xs, double xe, double zs,
                                 const std::vector<PipeClass>& classes) {
    std::vector<int> pressures;
    for (const auto& c : classes)
        if (std::find(pressures.begin(), pressures.end(), c.p) == pressures.end()) pressures.push_back(c.p);
    std::vector<double> out;
    const int n = station_count(doc);
    for (int i = 0; i + 1 < n; ++i) {
        const double x0 = station_x(doc, i), x1 = station_x(doc, i + 1);
        const double z0 = station_z(doc, i), z1 = station_z(doc, i + 1);
        double za = z0, zb = z1;
        if (x0 == x1) {
            // A drop at one distance: its limits lie at that distance.
            if (!(xs <= x0 && x0 <= xe)) continue;
        } else {
            // The part of the segment inside the section, with the ground's
            // elevations at its ends.
            const double lo = std::max(std::min(x0, x1), xs), hi = std::min(std::max(x0, x1), xe);
            if (!(lo < hi)) continue;
            auto ground = [&](double x) { return z0 + (z1 - z0) * (x - x0) / (x1 - x0); };
            za = lo == x0 ? z0 : lo == x1 ? z1 : ground(lo);
            zb = hi == x1 ? z1 : hi == x0 ? z0 : ground(hi);
        }
        for (int p : pressures) {
            const double e = zs - p;
            if (std::min(za, zb) < e && e < std::max(za, zb)) out.push_back(x0 + (e - z0) * (x1 - x0) / (z1 - z0));
        }
    }
    // A level crossed exactly at a station inside the section: the crossing
    // is the station itself (a level only touched there is no limit).
    for (int i = 1; i + 1 < n; ++i) {
        const double x = station_x(doc, i), z = station_z(doc, i);
        if (!(xs < x && x < xe)) continue;
        const double before = station_z(doc, i - 1), after = station_z(doc, i + 1);
        for (int p : pressures) {
            const double e = zs - p;
            if (z == e && !((before > e && after > e) || (before < e && after < e))) out.push_back(x);
        }
    }
    std::stable_sort(out.begin(), out.end());
    return out;
}

bool disenarseccion(const Document& doc, Section& s, double ndl, double nds) {
    const ReferenceData& ref = doc.ref;
    int il = index_in_ldn(ref, ndl), is = index_in_ldn(ref, nds);
    if (il < 0 || is < 0)
        throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: the diameters %1 and %2 are not both in the pressure "
                                                "for first instance design."),
                                 {format_general(ndl), format_general(nds)}));
    const double target = s.ze + doc.presionresidual;
    double lo = 0.1, hi = s.lr;
    int rounds = 0;
    for (;;) {
        ++rounds;
        const double l = lo + (hi - lo) / 2;
        const double nd_large = nd_at(ref, il), nd_small = nd_at(ref, is);
        const auto larger = class_list(ref, nd_large);
        const auto smaller = class_list(ref, nd_small);
        if (larger.empty())
            throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: the diameter %1 has no pressure class in the "
                                                    "catalogue and the pressure table."),
                                     {format_general(nd_large)}));
        const Cuts cuts = section_breakpoints(doc, s, larger, l);
        s.stretches = lay_stretches(doc, s, cuts, larger, smaller, nd_large, nd_small);
        force_predetermined_sections(doc, s);

        const double hf = section_loss(doc, s);
        const double residual_gap = target - (s.zs - hf);
        if (target >= s.zs - hf) lo = l;
        else hi = l;

        // The pair moves down when the smaller diameter alone loses too
        // little, up when the larger alone loses too much.
        bool stuck = false, below_minimum = false;
        if (l < 0.2) {
            lo = 0.1, hi = s.lr;
            if (is == 0) stuck = true;
            else if (nd_at(ref, is - 1) < ref.diametrominimo) below_minimum = true;
            else il = is, --is;
        }
        if (!stuck && !below_minimum && s.lr - l < 0.2) {
            lo = 0.1, hi = s.lr;
            if (il + 1 >= static_cast<int>(ref.ldn.size())) stuck = true;
            else is = il, ++il;
        }
        if (std::fabs(residual_gap) < 0.001 || rounds >= 51) break;
        if (below_minimum) throw DesignRefusal(vtr("Tosquin", kMinimumDiameterMessage));
        // No smaller (or larger) diameter to move the pair to: the section
        // cannot reach the required residual pressure.
        if (stuck) return false;
    }
    return rounds <= 50;
}

namespace {

// Section J's working data before the bisection: predetermined stretch, ends,
// available head and length. Throws DesignRefusal when it cannot be designed.
Section prepare_section(const Document& doc, int j, double& head) {
    const ReferenceData& ref = doc.ref;
    Section s;
    s.number = j;
    const Grid& pre = doc.predeterminados;
    double from = read_lenient(pre(1, j)), to = read_lenient(pre(2, j));
    s.dp = read_lenient(pre(3, j));
    s.lp = std::max(0.0, to - from);
    s.predetermined = class_list(ref, s.dp);
    double hp = 0;
    if (s.lp > 0) {
        if (s.predetermined.empty())
            throw DesignRefusal(fill(vtr("Tosquin", "Invalid data: the predetermined diameter %1 of section %2 has no "
                                                    "pressure class in the catalogue."),
                                     {pre(3, j), std::to_string(j)}));
        if (s.dp < ref.diametrominimo)
            throw DesignRefusal(fill(vtr("Tosquin", "Section %1: the predetermined diameter %2 is smaller than the "
                                                    "minimun diameter %3. Choose another one in Insert->Diameter or "
                                                    "allow smaller diameters in Options->Minimun Diameter menu"),
                                     {std::to_string(j), pre(3, j), format_general(ref.diametrominimo)}));
        const PipeClass& first = s.predetermined.front();
        hp = head_loss(doc.caudal,
                       number_or_refuse(first.hwc, fill(vtr("Tosquin", "HWC of the working pressure %1"), {first.wp})),
                       number_or_refuse(first.id, vtr("Tosquin", "internal diameter")), s.lp);
    }
    s.xs = numtext::val(doc.seccionesx[static_cast<size_t>(j - 1)]);
    s.xe = numtext::val(doc.seccionesx[static_cast<size_t>(j)]);
    s.zs = numtext::val(doc.seccionesz[static_cast<size_t>(j - 1)]);
    s.ze = numtext::val(doc.seccionesz[static_cast<size_t>(j)]);
    head = s.zs - s.ze - doc.presionresidual - hp;
    s.lr = s.xe - s.xs - s.lp;
    if (s.lr < 0.4)
        throw DesignRefusal(fill(vtr("Tosquin", "Section %1 cannot be designed: it is too short (%2 m after the "
                                                "predetermined diameter)."),
                                 {std::to_string(j), fmt2(s.lr)}));
    if (!(head > 0))
        throw DesignRefusal(fill(vtr("Tosquin", "Section %1 cannot be designed: its end is not lower than its start "
                                                "by more than the residual pressure (available head %2 m)."),
                                 {std::to_string(j), fmt2(head)}));
    return s;
}

// No stretch may carry a class whose design pressure is below the static
// pressure anywhere along it, whatever chose the class (the design, a
// predetermined section, a catalogue whose diameters offer different classes).
void check_classes_cover(const Document& doc, const Section& s) {
    for (const auto& st : s.stretches) {
        const double pressure = max_static_pressure(doc, s.zs, st.start, st.end);
        if (st.p + kPressureTolerance >= pressure) continue;
        throw DesignRefusal(fill(vtr("Tosquin", "Section %1 cannot be designed: the stretch from %2 to %3 m would "
                                                "carry the working pressure %4 (design pressure %5 m) while its "
                                                "static pressure reaches %6 m. Check the predetermined sections and "
                                                "the pressure classes."),
                                 {std::to_string(s.number), fmt2(st.start), fmt2(st.end), st.wp, std::to_string(st.p),
                                  fmt2(pressure)}));
    }
}

// Section J designed: the pair around the equivalent diameter, bisected, one
// size up when it does not converge, and the user's say when neither does.
// Nothing when the user stops the run.
std::optional<Section> design_section(const Document& doc, Messages& messages, int j, double c0) {
    const ReferenceData& ref = doc.ref;
    double head = 0;
    Section s = prepare_section(doc, j, head);
    const double deq = equivalent_diameter(doc.caudal, c0, s.lr, head);

    int il = -1, is = -1;
    double idl = 10000, ids = 0;
    for (size_t i = 0; i < ref.ld.size(); ++i) {
        double v = read_lenient(ref.ld[i]);
        if (v > deq && v < idl) idl = v, il = static_cast<int>(i);
        if (v < deq && v > ids) ids = v, is = static_cast<int>(i);
    }
    if (il < 0)
        throw DesignRefusal(fill(vtr("Tosquin", "Section %1 cannot be designed: it needs a diameter larger than the "
                                                "largest of the catalogue (equivalent diameter %2 mm)."),
                                 {std::to_string(j), fmt2(deq)}));
    const double ndl = nd_at(ref, il);
    // The pair may not reach below the minimum: neither its larger diameter
    // nor its smaller one.
    if (ndl <= ref.diametrominimo || (is >= 0 && nd_at(ref, is) < ref.diametrominimo))
        throw DesignRefusal(vtr("Tosquin", kMinimumDiameterMessage));
    if (is < 0)
        throw DesignRefusal(fill(vtr("Tosquin", "Section %1 cannot be designed: it needs a diameter smaller than the "
                                                "smallest of the catalogue (equivalent diameter %2 mm)."),
                                 {std::to_string(j), fmt2(deq)}));

    bool ok = disenarseccion(doc, s, ndl, nd_at(ref, is));
    if (!ok) {
        for (const auto& t : ref.ldn) {
            const double next = read_lenient(t);
            if (!(next > ndl)) continue;
            Section retry = s;
            ok = disenarseccion(doc, retry, next, ndl);
            s = std::move(retry);
            break;
        }
    }
    if (!ok && messages.question(vtr("Tosquin",
                                     "The conditions do not allow a design by deafault. Do you want to "
                                     "continue?"),
                                 "Warning") != Answer::Yes)
        return std::nullopt;
    check_classes_cover(doc, s);
    return s;
}

std::vector<double> stretch_losses(const Document& doc, const Section& s) {
    std::vector<double> losses;
    for (const auto& st : s.stretches) losses.push_back(stretch_loss(doc, st));
    return losses;
}

// A stretch's label: its length, diameter and class, turned 90 degrees over
// the bottom axis at the stretch's start, where a mark stands.
struct PipeLabel {
    double mark_x = 0;
    double mark_top = 0;  // the mark runs from here down to the axis
    bool dotted = false;  // the first stretch starting after the first station: a dotted mark from the ground
    std::string text;
};

// The section's grade line (head losses at full precision); its labels are
// kept for draw_pipe_labels.
void draw_section(const Document& doc, Canvas& canvas, const Section& s, const std::vector<double>& losses,
                  std::vector<PipeLabel>& labels) {
    const GraphState& g = doc.graph;
    canvas.set_pen(Pen{colors::kBlue, 1, PenStyle::Solid});
    std::vector<PointF> hgl{convertirxy(g, s.zs, s.xs)};
    double sum = 0;
    for (size_t k = 0; k < s.stretches.size(); ++k) {
        sum += losses[k];
        hgl.push_back(convertirxy(g, s.zs - sum, s.stretches[k].end));
    }
    canvas.polyline(hgl);
    const double bottom = convertirxy(g, g.zmin, g.xmin).y;
    for (size_t k = 0; k < s.stretches.size(); ++k) {
        const Stretch& st = s.stretches[k];
        ClassText t = class_text(doc.ref, st);
        PipeLabel label;
        label.text = format_fixed(st.end - st.start, 0);
        if (t.found) label.text += " M " + t.diameter + t.mark + t.pressure + t.unit_text;
        label.mark_x = convertirxy(g, 0, st.start).x;
        label.dotted = k == 0 && st.start > doc.first_distance;
        label.mark_top = label.dotted ? convertirxy(g, calculocota(doc, st.start), st.start).y : bottom;
        labels.push_back(std::move(label));
    }
}

// The stretch labels of every section, each 3 pixels right of its mark and
// ending 10 pixels above the axis. Where stretches are too short for their
// labels to stand side by side, the crowded labels move apart along the axis
// (axis::spread), are lifted by a few pixels and get a leader line from the
// top of their mark, so no label is drawn over another.
void draw_pipe_labels(const Document& doc, Canvas& canvas, const std::vector<PipeLabel>& labels) {
    if (labels.empty()) return;
    const GraphState& g = doc.graph;
    Font font = canvas.font();
    const Font saved = font;
    font.angle = 90;
    font.size = 7;
    canvas.set_font(font);
    const double h = canvas.text_height("0");
    const double gap = std::max(2.0, 0.3 * h);
    const double bottom = convertirxy(g, g.zmin, g.xmin).y;
    const double foot = bottom - 10, lifted = foot - 12;
    std::vector<double> wanted, size(labels.size(), h);
    for (const PipeLabel& l : labels) wanted.push_back(l.mark_x + 3);
    const std::vector<double> at = axis::spread(wanted, size, gap, 0, g.width);
    const size_t n = labels.size();
    // A label packed against a neighbour belongs to a crowded run: the whole
    // run is lifted, so the leaders pass under its labels.
    std::vector<bool> crowded(n, false);
    for (size_t i = 0; i + 1 < n; ++i)
        if (at[i + 1] - at[i] < h + gap + 0.5 && (at[i] != wanted[i] || at[i + 1] != wanted[i + 1]))
            crowded[i] = crowded[i + 1] = true;
    for (size_t i = 0; i < n; ++i) {
        const PipeLabel& l = labels[i];
        canvas.set_pen(Pen{colors::kBlack, 1, l.dotted ? PenStyle::Dot : PenStyle::Solid});
        canvas.line(l.mark_x, l.mark_top, l.mark_x, foot);
        canvas.set_pen(Pen{colors::kBlack, 1, PenStyle::Solid});
        if (crowded[i]) canvas.line(l.mark_x, foot, at[i] + h / 2, lifted);
        canvas.text(at[i], crowded[i] ? lifted : foot, l.text);
    }
    canvas.set_font(saved);
}

// Pipe cost of the section: every catalogue row of the stretch's WP and ND
// prices its length.
double section_cost(const ReferenceData& ref, const Section& s) {
    double total = 0;
    for (const auto& st : s.stretches) {
        const double wp = static_cast<double>(numtext::read_int_lenient(st.wp));
        const double nd = read_lenient(st.nd);
        for (int r = 1; r < ref.catalogo.row_count(); ++r)
            if (read_lenient(ref.catalogo(3, r)) == wp && read_lenient(ref.catalogo(2, r)) == nd)
                total += (st.end - st.start) * read_lenient(ref.catalogo(5, r));
    }
    return total;
}

// The section row and one row per stretch after sheet row `row`; returns the
// last row written. The grade line carries the losses as the sheet rounds
// them.
int write_section_rows(Document& doc, const Section& s, const std::vector<double>& losses, int row) {
    Grid& sheet = doc.StringGrid1;
    ++row;
    sheet.clear_row(row);
    sheet.set_cell(0, row, fill(kSectionRow, {std::to_string(s.number)}));
    sheet.set_cell(1, row, "Q= " + fmt2(doc.caudal) + " " + doc.ref.units.flow);
    double hgl_from = s.zs;
    for (size_t k = 0; k < s.stretches.size(); ++k) {
        const Stretch& st = s.stretches[k];
        ++row;
        sheet.clear_row(row);
        ClassText t = class_text(doc.ref, st);
        const double id = read_lenient(st.id);
        const std::string hf_text = fmt2(losses[k]);
        const std::string from_hgl = fmt2(hgl_from);
        const std::string to_hgl = fmt2(read_lenient(from_hgl) - read_lenient(hf_text));
        const std::string from_elev = fmt2(calculocota(doc, st.start));
        const std::string to_elev = fmt2(calculocota(doc, st.end));
        const double velocity = doc.caudal / 1000 / (std::numbers::pi / 4 * (id / 1000) * (id / 1000));
        if (doc.sheet_hwc.size() <= static_cast<size_t>(row)) doc.sheet_hwc.resize(static_cast<size_t>(row) + 1);
        doc.sheet_hwc[static_cast<size_t>(row)] = st.hwc;
        sheet.set_row(row, {fmt2(st.start), fmt2(st.end), fmt2(st.end - st.start), st.id, t.diameter, t.pressure,
                            hf_text, fmt2(velocity), from_elev, to_elev, from_hgl, to_hgl,
                            fmt2(read_lenient(from_hgl) - read_lenient(from_elev)),
                            fmt2(read_lenient(to_hgl) - read_lenient(to_elev))});
        hgl_from -= read_lenient(hf_text);
    }
    return row;
}

}  // namespace

namespace {

void append(std::string& out, const std::vector<std::string>& items) {
    for (const auto& item : items) out += item + '\x1f';
    out += '\x1e';
}

void append(std::string& out, const Grid& grid) {
    for (int r = 0; r < grid.row_count(); ++r) append(out, grid.row(r));
}

}  // namespace

std::string design_inputs(const Document& doc) {
    std::string out;
    append(out, {doc.Edit2, doc.Edit3, doc.Edit4, numtext::format_general(doc.caudal),
                 numtext::format_general(doc.presionresidual), std::to_string(doc.nestaciones),
                 std::to_string(doc.nsecciones), std::to_string(doc.nvalvulasaire), std::to_string(doc.nvalvulaslavado)});
    append(out, doc.SG2);
    append(out, doc.listacam);
    append(out, doc.listacota);
    append(out, doc.seccionesx);
    append(out, doc.seccionesz);
    append(out, doc.predeterminados);
    append(out, doc.tramosfijos);
    append(out, doc.ref.catalogo);
    append(out, doc.ref.presiones);
    append(out, doc.ref.unidades);
    append(out, {doc.ref.qtx_min_pressure, doc.ref.qtx_min_diameter});
    return out;
}

bool design_current(const Document& doc) {
    return !doc.designed_inputs.empty() && doc.designed_inputs == design_inputs(doc);
}

RunResult calcular(Document& doc, Messages& messages, Canvas* canvas, bool mostrarentierros) {
    doc.designed_inputs.clear();
    doc.sheet_hwc.clear();
    doc.commands.export_sheet = true;
    doc.commands.new_project = true;
    // The cost shown is always the cost of the sheet on screen: a run that
    // stops leaves none.
    doc.status_panels[3].clear();
    const ReferenceData& ref = doc.ref;
    const bool draw = canvas != nullptr && doc.graph.present;
    std::vector<PipeLabel> labels;

    const std::string& c0_text = ref.presiones(3, 1);
    const double c0 = numtext::is_integer(c0_text) ? static_cast<double>(numtext::read_int_lenient(c0_text)) : 150.0;
    double total = 0;
    int row = 0;

    // The rows written so far stay visible, also when a run stops.
    auto stop = [&] {
        if (draw) draw_pipe_labels(doc, *canvas, labels);
        doc.StringGrid1.set_row_count(row + 1);
        return RunResult::Stopped;
    };

    try {
        if (!(doc.caudal >= 0)) throw DesignRefusal(vtr("Tosquin", "Invalid data: the flow must not be negative."));
        check_first_instance(ref);
        if (doc.seccionesx.size() < static_cast<size_t>(doc.nsecciones) + 1 ||
            doc.seccionesz.size() < static_cast<size_t>(doc.nsecciones) + 1)
            throw DesignRefusal(
                vtr("Tosquin", "Invalid data: the section list does not hold the ends of every section."));

        for (int j = 1; j <= doc.nsecciones; ++j) {
            std::optional<Section> s = design_section(doc, messages, j, c0);
            if (!s) return stop();
            const std::vector<double> losses = stretch_losses(doc, *s);
            if (draw) draw_section(doc, *canvas, *s, losses, labels);
            total += section_cost(ref, *s);
            row = write_section_rows(doc, *s, losses, row);
        }
    } catch (const DesignRefusal& e) {
        messages.warning("Warning", e.what());
        return stop();
    }

    if (draw) draw_pipe_labels(doc, *canvas, labels);
    total += (doc.nsecciones - 1) * ref.preciocaja + doc.nvalvulasaire * ref.precioaire +
             doc.nvalvulaslavado * ref.preciolavado;
    doc.StringGrid1.set_row_count(row + 1);
    doc.status_panels[3] = fill(vtr("Tosquin", "Cost $=%1"), {format_fixed(total, 0)});
    doc.designed_inputs = design_inputs(doc);

    auto points = underground_points(doc);
    if (!points.empty() && mostrarentierros)
        messages.warning("Warning", vtr("Tosquin", "HGL underground in X: ") + commatext::write_line(points));
    return RunResult::Completed;
}

std::vector<std::string> sheet_lines(const Document& doc) { return doc.StringGrid1.to_lines(0); }

}  // namespace velmora::tosquin
