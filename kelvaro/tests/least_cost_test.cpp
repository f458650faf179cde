// The least-cost design: checked against plain references (every vertex of
// the programme on tiny networks; a dense programme over whole paths on
// made-up networks), and every returned design re-checked by recomputing its
// pressures from the input table and the catalogue here, independently of the
// engine.
#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kelvaro/engine/design.h"
#include "kelvaro/engine/least_cost.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/profile_drawing.h"
#include "kelvaro/engine/project_files.h"
#include "kelvaro/engine/topology.h"
#include "kelvaro/tests/synthetic_network.h"

#include <glpk.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace velmora::kelvaro {
namespace {

namespace nt = velmora::numtext;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Independent re-check of a returned design.

double hazen_williams(double length, double flow, double c, double internal_mm) {
    return length * std::pow(flow / c, 1.85) * 1743.811 / std::pow(internal_mm / 25.4, 4.87);
}

// One allowed diameter as the test reads it from the catalogue grid.
struct Allowed {
    std::string shown;
    double internal = 0, cost = 0;
};

std::map<std::string, Allowed> allowed_diameters(const Document& doc) {
    std::map<std::string, Allowed> out;
    for (int r = doc.diammin + 1; r <= doc.diammax + 1; ++r) {
        const Grid& cat = doc.catalogue;
        const std::string shown = doc.unidaddiametro == "mm" ? cat(6, r) : cat(2, r);
        out[shown] = Allowed{shown, nt::read_strict(cat(4, r)), nt::read_strict(cat(5, r))};
    }
    return out;
}

struct Recheck {
    double cost = 0;                          // sum of segment x catalogue cost
    int split_pipes = 0;                      // pipes laid at two or more diameters
    double rounding_allowance = 0;            // what rounding the splits to 0.1 m may cost
    std::map<std::string, double> pressure;   // "network/node" -> pressure
};

// Walks every network from its root with the segments of the design, taking
// lengths, flows and network membership from the results table, elevations
// from the input table, diameters and costs from the catalogue. Fails the
// test on any broken rule of the output.
Recheck recheck(const Document& doc, const LeastCostDesign& design) {
    Recheck out;
    const auto allowed = allowed_diameters(doc);
    const double minimum = nt::read_strict(doc.Edit2);
    double cheapest = 1e300, dearest = 0;
    for (const auto& [name, a] : allowed) {
        cheapest = std::min(cheapest, a.cost);
        dearest = std::max(dearest, a.cost);
    }
    std::map<std::string, double> elevation;
    for (int r = 2; r < doc.ZCSG4.row_count(); ++r) {
        elevation[doc.ZCSG4(1, r)] = nt::read_strict(doc.ZCSG4(4, r));
        elevation[doc.ZCSG4(2, r)] = nt::read_strict(doc.ZCSG4(5, r));
    }
    std::map<std::pair<std::string, std::string>, std::vector<const LeastCostSegment*>> by_pipe;
    for (const auto& s : design.segments) by_pipe[{s.network, s.pipe}].push_back(&s);

    const Grid& res = doc.ZCSG5;
    std::map<std::string, std::map<std::string, double>> grade;  // network -> node -> grade
    std::map<std::string, std::set<std::string>> ends;           // network -> "To" nodes
    for (int r = 2; r < res.row_count() - 1; ++r) ends[res(0, r)].insert(res(3, r));
    size_t segments_seen = 0;
    for (int r = 2; r < res.row_count() - 1; ++r) {
        const std::string net = res(0, r), pipe = res(1, r), from = res(2, r), to = res(3, r);
        const double length = nt::read_strict(res(4, r)), flow = nt::read_strict(res(8, r));
        auto& g = grade[net];
        if (!ends[net].count(from) && !g.count(from)) g[from] = elevation.at(from);  // the root: its ground
        EXPECT_TRUE(g.count(from)) << "pipe " << pipe << " is designed before the pipe that feeds it";
        const auto& segs = by_pipe[{net, pipe}];
        EXPECT_FALSE(segs.empty()) << "pipe " << pipe;
        double sum = 0, loss = 0, widest = 1e300;
        for (size_t i = 0; i < segs.size(); ++i) {
            const LeastCostSegment& s = *segs[i];
            EXPECT_EQ(s.from, from);
            EXPECT_EQ(s.to, to);
            EXPECT_EQ(s.length, res(4, r));
            const std::string shown = shown_diameter(doc, s.diameter);
            const auto found = allowed.find(shown);
            if (found == allowed.end()) {
                ADD_FAILURE() << "pipe " << pipe << ": diameter " << shown << " is not allowed";
                continue;
            }
            const Allowed& a = found->second;
            EXPECT_LE(a.internal, widest) << "pipe " << pipe << ": the wider diameter must come first";
            widest = a.internal;
            EXPECT_GT(s.segment, 0) << "pipe " << pipe;
            if (i > 0) {  // the narrower segments lie on whole tenths of a metre
                EXPECT_NEAR(s.segment * 10, std::round(s.segment * 10), 1e-6) << "pipe " << pipe;
            }
            sum += s.segment;
            loss += hazen_williams(s.segment, flow, doc.chw, a.internal);
            EXPECT_NEAR(s.cost, s.segment * a.cost, 0.005 + 1e-9);
            out.cost += s.segment * a.cost;
        }
        segments_seen += segs.size();
        EXPECT_NEAR(sum, length, 1e-9 * length) << "pipe " << pipe << ": the segments must add up to its length";
        if (segs.size() > 1) {
            ++out.split_pipes;
            out.rounding_allowance += 0.1 * (segs.size() - 1) * (dearest - cheapest);
        }
        g[to] = g.at(from) - loss;
        const double pressure = g[to] - elevation.at(to);
        EXPECT_GE(pressure, minimum) << "network " << net << " node " << to << " falls below the minimum";
        out.pressure[net + "/" + to] = pressure;
    }
    EXPECT_EQ(segments_seen, design.segments.size());
    // The node lines report the same pressures.
    for (const auto& n : design.nodes) {
        auto it = out.pressure.find(n.network + "/" + n.node);
        if (it == out.pressure.end()) {
            EXPECT_NEAR(n.pressure, 0, 1e-9) << "root " << n.node;
            continue;
        }
        EXPECT_NEAR(n.pressure, it->second, 1e-6) << "node " << n.node;
    }
    EXPECT_NEAR(design.total_cost, out.cost, 0.005 * design.segments.size() + 1e-6);
    return out;
}

// ---------------------------------------------------------------------------
// Reference 1: every vertex of the programme, on networks of 2 or 3 pipes.
//
// Variables x[p][i] >= 0, the metres of pipe p at allowed diameter i (all of
// them, no pruning). Equalities: sum_i x[p][i] = L[p]. Inequalities: for
// every node n, ground(root) - sum over the pipes of its path of
// sum_i j[p][i] x[p][i] - elevation(n) >= minimum. A vertex makes as many
// constraints active as there are variables; each choice of active
// inequalities is solved by Gaussian elimination and kept when feasible.

struct DenseProblem {
    int vars = 0;
    std::vector<std::vector<double>> eq;  // rows: coefficients | rhs (last)
    std::vector<std::vector<double>> le;  // a.x <= b
    std::vector<double> cost;
};

bool solve_square(std::vector<std::vector<double>> a, std::vector<double>& x) {
    const int n = static_cast<int>(a.size());
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12) return false;
        std::swap(a[c], a[pivot]);
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (int k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
        }
    }
    x.resize(n);
    for (int r = 0; r < n; ++r) x[r] = a[r][n] / a[r][r];
    return true;
}

double vertex_optimum(const DenseProblem& p) {
    const int n = p.vars;
    // The inequalities: the given ones and -x <= 0.
    std::vector<std::vector<double>> ineq = p.le;
    for (int v = 0; v < n; ++v) {
        std::vector<double> row(n + 1, 0.0);
        row[v] = -1;
        ineq.push_back(row);
    }
    const int need = n - static_cast<int>(p.eq.size());
    const int m = static_cast<int>(ineq.size());
    double best = 1e300;
    std::vector<int> pick(need);
    std::function<void(int, int)> choose = [&](int from, int depth) {
        if (depth == need) {
            std::vector<std::vector<double>> a = p.eq;
            for (int i : pick) a.push_back(ineq[i]);
            std::vector<double> x;
            if (!solve_square(a, x)) return;
            for (const auto& row : ineq) {
                double lhs = 0;
                for (int v = 0; v < n; ++v) lhs += row[v] * x[v];
                if (lhs > row[n] + 1e-7 * (1 + std::fabs(row[n]))) return;
            }
            double c = 0;
            for (int v = 0; v < n; ++v) c += p.cost[v] * x[v];
            best = std::min(best, c);
            return;
        }
        for (int i = from; i <= m - (need - depth); ++i) {
            pick[depth] = i;
            choose(i + 1, depth + 1);
        }
    };
    choose(0, 0);
    return best;
}

// The programme over whole paths, from the calculated document: one row per
// node (dense in the pipes of its path), one per pipe for its length.
DenseProblem path_programme(const Document& doc) {
    DenseProblem out;
    const auto allowed = allowed_diameters(doc);
    std::vector<Allowed> d;
    for (const auto& [name, a] : allowed) d.push_back(a);
    const int k = static_cast<int>(d.size());
    const double minimum = nt::read_strict(doc.Edit2);
    std::map<std::string, double> elevation;
    for (int r = 2; r < doc.ZCSG4.row_count(); ++r) {
        elevation[doc.ZCSG4(1, r)] = nt::read_strict(doc.ZCSG4(4, r));
        elevation[doc.ZCSG4(2, r)] = nt::read_strict(doc.ZCSG4(5, r));
    }
    const Grid& res = doc.ZCSG5;
    const int pipes = res.row_count() - 3;
    out.vars = pipes * k;
    out.cost.resize(out.vars);
    // Path of every pipe's "To" node within its network: the pipe and the path of its "From" node.
    std::map<std::string, std::vector<int>> path;  // "network/node" -> pipe indexes
    std::map<std::string, double> root_ground;     // network -> ground of its root
    std::map<std::string, std::set<std::string>> ends;
    for (int r = 2; r < res.row_count() - 1; ++r) ends[res(0, r)].insert(res(3, r));
    for (int p = 0; p < pipes; ++p) {
        const int r = p + 2;
        const std::string net = res(0, r);
        if (!ends[net].count(res(2, r))) root_ground[net] = elevation.at(res(2, r));
        std::vector<int> mine = path[net + "/" + res(2, r)];
        mine.push_back(p);
        path[net + "/" + res(3, r)] = mine;
        const double length = nt::read_strict(res(4, r));
        std::vector<double> eq(out.vars + 1, 0.0);
        for (int i = 0; i < k; ++i) {
            eq[p * k + i] = 1;
            out.cost[p * k + i] = d[i].cost;
        }
        eq[out.vars] = length;
        out.eq.push_back(eq);
        // sum over the path of j x <= ground(root) - elevation - minimum
        std::vector<double> le(out.vars + 1, 0.0);
        for (int q : mine) {
            const double qflow = nt::read_strict(res(8, q + 2));
            for (int i = 0; i < k; ++i) le[q * k + i] = hazen_williams(1, qflow, doc.chw, d[i].internal);
        }
        le[out.vars] = root_ground.at(net) - elevation.at(res(3, r)) - minimum;
        out.le.push_back(le);
    }
    return out;
}

// Reference 2: the same dense programme solved by GLPK with its presolver.
double dense_optimum(const DenseProblem& p) {
    glp_term_out(GLP_OFF);
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    const int rows = static_cast<int>(p.eq.size() + p.le.size());
    glp_add_rows(lp, rows);
    glp_add_cols(lp, p.vars);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    int r = 1;
    for (const auto* block : {&p.eq, &p.le}) {
        for (const auto& row : *block) {
            const double rhs = row[p.vars];
            if (block == &p.eq)
                glp_set_row_bnds(lp, r, GLP_FX, rhs, rhs);
            else
                glp_set_row_bnds(lp, r, GLP_UP, 0, rhs);
            for (int v = 0; v < p.vars; ++v)
                if (row[v] != 0) {
                    ia.push_back(r);
                    ja.push_back(v + 1);
                    ar.push_back(row[v]);
                }
            ++r;
        }
    }
    for (int v = 0; v < p.vars; ++v) {
        glp_set_col_bnds(lp, v + 1, GLP_LO, 0, 0);
        glp_set_obj_coef(lp, v + 1, p.cost[v]);
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_ON;
    const int code = glp_simplex(lp, &parm);
    const double value = code == 0 && glp_get_status(lp) == GLP_OPT ? glp_get_obj_val(lp) : -1;
    glp_delete_prob(lp);
    return value;
}

// ---------------------------------------------------------------------------
// Fixtures.

// Catalogue rows: nominal inch, internal mm, cost per metre, nominal mm.
Document tiny_doc(const std::vector<std::vector<std::string>>& catalogue,
                  const std::vector<std::vector<std::string>>& pipes, const std::string& minimum) {
    Document doc;
    doc.catalogue = Grid(7, static_cast<int>(catalogue.size()) + 1, 1, 0);
    for (size_t i = 0; i < catalogue.size(); ++i)
        doc.catalogue.set_row(static_cast<int>(i) + 1, {"c" + std::to_string(i), "SDR", catalogue[i][0], "",
                                                        catalogue[i][1], catalogue[i][2], catalogue[i][3]});
    doc.diammin = 0;
    doc.diammax = static_cast<int>(catalogue.size()) - 1;
    doc.chw = 140;
    build_catalogue_slices(doc);
    doc.unidaddiametro = "\"";
    doc.Edit2 = minimum;
    doc.Edit3 = "0.05";
    doc.IQF = 0.15;
    doc.ZCSG4.set_row_count(2 + static_cast<int>(pipes.size()));
    for (size_t i = 0; i < pipes.size(); ++i) doc.ZCSG4.set_row(2 + static_cast<int>(i), pipes[i]);
    return doc;
}

void calculate(Document& doc) {
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(to_calculate(doc, messages, progress), CalcResult::Done)
        << (messages.records().empty() ? "" : messages.records().back().text);
}

Document example(const std::string& unit = "\"") {
    const fs::path data = KELVARO_DATA_DIR;
    Document doc;
    doc.catalogue = load_catalogue(data / "pipes_branch.csv");
    doc.diammin = 0;
    doc.diammax = 5;
    doc.chw = 140;
    doc.IQF = 0.15;
    doc.unidaddiametro = unit;
    build_catalogue_slices(doc);
    apply_project(doc, read_project(data / "examples" / "villa_alta.bra", true));
    after_open(doc);
    return doc;
}

// ---------------------------------------------------------------------------

TEST(LeastCost, AgreesWithEveryVertexOfTinyNetworks) {
    std::mt19937 rng(22);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    // Convex costs; a middle diameter dearer than the hull allows; one pricier than a wider one.
    const std::vector<std::vector<std::vector<std::string>>> catalogues{
        {{"0.75", "23.63", "0.95", "25"}, {"1", "30.36", "1.30", "32"}, {"1.5", "44.54", "2.40", "50"}},
        {{"0.75", "23.63", "0.95", "25"}, {"1", "30.36", "2.30", "32"}, {"1.25", "38.92", "2.50", "40"},
         {"1.5", "44.54", "2.90", "50"}},
        {{"0.5", "18.18", "0.65", "20"}, {"0.75", "23.63", "1.95", "25"}, {"1", "30.36", "1.50", "32"}},
    };
    int cases = 0, split = 0;
    for (int index = 0; index < 60; ++index) {
        const auto& catalogue = catalogues[index % catalogues.size()];
        // Shapes: a chain of two, a chain of three, a fork after the first pipe.
        const int shape = index % 3;
        std::vector<std::vector<std::string>> pipes;
        const double top = 500;
        auto row = [&](int n, const std::string& from, const std::string& to, double ef, double et, int hh) {
            pipes.push_back({std::to_string(n), from, to, nt::format_general(nt::round_to(uniform(40, 400), 1)),
                             nt::format_general(ef), nt::format_general(et), std::to_string(hh), "1"});
        };
        const double e2 = nt::round_to(top - uniform(8, 20), 2);
        const double e3 = nt::round_to(e2 - uniform(-6, 8), 2);
        const double e4 = nt::round_to(e2 - uniform(-6, 8), 2);
        row(1, "1", "2", top, e2, static_cast<int>(uniform(0, 4)));
        row(2, "2", "3", e2, e3, 1 + static_cast<int>(uniform(0, 6)));
        if (shape == 1) row(3, "3", "4", e3, nt::round_to(e3 - uniform(-4, 6), 2), 1 + static_cast<int>(uniform(0, 6)));
        if (shape == 2) row(3, "2", "4", e2, e4, 1 + static_cast<int>(uniform(0, 6)));
        Document doc = tiny_doc(catalogue, pipes, nt::format_general(nt::round_to(uniform(3, 8), 1)));
        calculate(doc);
        LeastCostDesign design;
        try {
            design = least_cost_design(doc);
        } catch (const CommandError&) {
            continue;  // a node the widest diameter cannot serve: no programme to compare
        }
        ++cases;
        const Recheck check = recheck(doc, design);
        EXPECT_EQ(design.repaired_nodes, 0) << "case " << index;
        const DenseProblem dense = path_programme(doc);
        const double optimum = vertex_optimum(dense);
        ASSERT_LT(optimum, 1e299) << "case " << index;
        // The engine's programme asks a tenth of a millimetre more at each node.
        EXPECT_NEAR(design.lp_cost, optimum, 1e-4 * optimum) << "case " << index;
        EXPECT_GE(check.cost, optimum * (1 - 1e-9)) << "case " << index;
        EXPECT_LE(check.cost, optimum * (1 + 1e-4) + check.rounding_allowance) << "case " << index;
        EXPECT_NEAR(dense_optimum(dense), optimum, 1e-6 * optimum) << "case " << index;
        split += check.split_pipes;
    }
    // The cases must include designs the pressure shapes, not only the cheapest pipes.
    EXPECT_GT(cases, 40);
    EXPECT_GT(split, 15);
}

TEST(LeastCost, MadeUpNetworksWithinATenthOfAPercentOfTheOptimum) {
    struct Case { int pipes, main_line, diameters; unsigned seed; int boxes; };
    const Case cases[] = {{40, 15, 6, 1, 0},  {80, 30, 10, 2, 2},   {120, 50, 15, 3, 0},
                          {150, 40, 15, 4, 3}, {200, 80, 12, 5, 0}, {60, 60, 15, 6, 0}};
    for (const Case& c : cases) {
        synthetic::Shape shape;
        shape.pipes = c.pipes;
        shape.main_line = c.main_line;
        shape.diameters = c.diameters;
        shape.seed = c.seed;
        shape.boxes = c.boxes;
        Document doc = synthetic::network(shape);
        calculate(doc);
        const LeastCostDesign design = least_cost_design(doc);
        const Recheck check = recheck(doc, design);
        EXPECT_EQ(design.repaired_nodes, 0) << "seed " << c.seed;
        const double optimum = dense_optimum(path_programme(doc));
        ASSERT_GT(optimum, 0) << "seed " << c.seed;
        EXPECT_LE(design.total_cost, optimum * 1.001) << "seed " << c.seed;
        EXPECT_GE(check.cost, optimum * (1 - 1e-9)) << "seed " << c.seed;
        EXPECT_NEAR(design.lp_cost, optimum, 1e-4 * optimum) << "seed " << c.seed;
        EXPECT_LE(design.total_cost, design.rule_cost) << "seed " << c.seed;
        // Started from the rule design's diameters alone, the windows widen
        // until no diameter outside them pays: the same optimum.
        SolverLimits narrow;
        narrow.narrow_start = true;
        const LeastCostDesign widened = least_cost_design(doc, narrow);
        EXPECT_GT(widened.solver_runs, design.solver_runs) << "seed " << c.seed;
        EXPECT_NEAR(widened.lp_cost, design.lp_cost, 1e-7 * optimum) << "seed " << c.seed;
        recheck(doc, widened);
        EXPECT_GT(check.split_pipes, 0) << "seed " << c.seed;
        if (c.boxes > 0) {
            EXPECT_GT(doc.redlista.size(), static_cast<size_t>(c.boxes)) << "seed " << c.seed;
        }
    }
}

TEST(LeastCost, ShippedExampleSavesAndHoldsEveryNode) {
    for (const std::string unit : {"\"", "mm"}) {
        Document doc = example(unit);
        calculate(doc);
        const LeastCostDesign design = least_cost_design(doc);
        recheck(doc, design);
        EXPECT_GT(design.saving, 1) << unit;
        EXPECT_LT(design.total_cost, design.rule_cost) << unit;
        // The rule design's cost at the same unit costs: its diameters, whole pipes.
        const auto allowed = allowed_diameters(doc);
        double rule = 0;
        for (int r = 2; r < doc.ZCSG5.row_count() - 1; ++r)
            rule += nt::round_to(nt::read_strict(doc.ZCSG5(4, r)) * allowed.at(doc.ZCSG5(9, r)).cost, 2);
        EXPECT_NEAR(design.rule_cost, rule, 1e-6) << unit;
        EXPECT_NEAR(design.saving, (rule - design.total_cost) / rule * 100, 1e-9) << unit;
        EXPECT_EQ(design.nodes.size(), static_cast<size_t>(doc.ZCSG6.row_count() - 1));
        if (unit == "mm") {
            EXPECT_EQ(shown_diameter(doc, 5), "63");
        }
    }
}

TEST(LeastCost, CommaTextLayout) {
    Document doc = example();
    calculate(doc);
    const LeastCostDesign design = least_cost_design(doc);
    const fs::path dir = fs::temp_directory_path() / ("velmora_lc_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    write_least_cost_csv(doc, design, dir / "lc.csv");
    const std::string bytes = textfile::read_bytes(dir / "lc.csv");
    fs::remove_all(dir);
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    for (const auto& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos);
    const size_t segments = design.segments.size();
    ASSERT_EQ(lines.size(), 2 + segments + 1 + 2 + 1 + design.nodes.size());
    EXPECT_EQ(lines[0], "Least-cost design");
    EXPECT_EQ(lines[1], "Network,Pipe #,From #,To #,Length [m],Diameter,Segment [m],Cost");
    // A split pipe: two lines repeating network, pipe, nodes and length, the wider diameter first.
    const LeastCostSegment& s = design.segments[0];
    EXPECT_EQ(lines[2], s.network + "," + s.pipe + "," + s.from + "," + s.to + "," + s.length + "," +
                            shown_diameter(doc, s.diameter) + "," + nt::format_general(s.segment) + "," +
                            nt::format_fixed(s.cost, 2));
    EXPECT_EQ(lines[2].rfind("1,1,1,2,169.5,", 0), 0u);
    EXPECT_EQ(lines[3].rfind("1,1,1,2,169.5,", 0), 0u);
    EXPECT_EQ(lines[2 + segments], "Total,,,,3834,,," + nt::format_fixed(design.total_cost, 2));
    EXPECT_EQ(lines[3 + segments], "Rule design cost," + nt::format_fixed(design.rule_cost, 2));
    EXPECT_EQ(lines[4 + segments], "Saving [%]," + nt::format_fixed(design.saving, 1));
    EXPECT_EQ(lines[5 + segments], "Nodes");
    const LeastCostNode& root = design.nodes[0];
    EXPECT_EQ(lines[6 + segments], "1,1,2860.4," + nt::format_fixed(root.grade, 2) + ",0.00");
    const LeastCostNode& second = design.nodes[1];
    EXPECT_EQ(lines[7 + segments], second.network + "," + second.node + "," + second.elevation + "," +
                                       nt::format_fixed(second.grade, 2) + "," + nt::format_fixed(second.pressure, 2));
}

// The tab's printout on the shared page model: every segment's cost and every
// node once, the comparison after the "Total", a title block on every page.
TEST(LeastCost, PrintoutHoldsEveryRowAndTheComparison) {
    Document doc = example();
    doc.last_file = "/p/villa_alta.bra";
    calculate(doc);
    const LeastCostDesign design = least_cost_design(doc);
    Printout printout = least_cost_printout(doc, design, "2026-12-13");
    struct Points : RecordingCanvas {
        double dpi() const override { return 72; }
    } canvas;
    const int pages = print_pages(printout, canvas, [] {});
    EXPECT_GE(pages, 2);
    std::multiset<std::string> texts;
    std::vector<std::string> order;
    for (const auto& op : canvas.ops)
        if (op.kind == "text") {
            texts.insert(op.text);
            order.push_back(op.text);
        }
    EXPECT_EQ(texts.count("villa_alta"), static_cast<size_t>(pages));
    EXPECT_EQ(texts.count("Page " + std::to_string(pages) + " of " + std::to_string(pages)), 1u);
    std::multiset<std::string> costs;
    for (const auto& s : design.segments) costs.insert(nt::format_fixed(s.cost, 2));
    for (const auto& c : costs) EXPECT_GE(texts.count(c), costs.count(c)) << c;
    for (const auto& n : design.nodes) EXPECT_GE(texts.count(nt::format_fixed(n.grade, 2)), 1u) << n.node;
    const auto total = std::find(order.begin(), order.end(), "Total");
    const auto rule = std::find(order.begin(), order.end(), "Rule design cost");
    ASSERT_NE(rule, order.end());
    EXPECT_LT(total, rule);
    EXPECT_EQ(*(rule + 1), rule_cost_text(design));
    EXPECT_EQ(*(rule + 2), "Saving [%]");
    EXPECT_EQ(*(rule + 3), saving_text(design));
}

TEST(LeastCost, BadInputStopsWithAMessageNamingThePipeNodeOrRow) {
    struct Case {
        const char* what;
        std::function<void(Document&)> spoil;
        std::string expected;  // part of the message
    };
    const Case cases[] = {
        {"cost not a number", [](Document& d) { d.costounitario[2] = "abc"; },
         "pipes_branch.csv, line 4 (diameter 1): the cost per metre \"abc\" is not a number"},
        {"empty cost", [](Document& d) { d.costounitario[0] = ""; },
         "pipes_branch.csv, line 2 (diameter 0.5): the cost per metre \"\" is not a number"},
        {"negative cost", [](Document& d) { d.costounitario[1] = "-2"; }, "line 3 (diameter 0.75): the cost per metre -2 is below 0"},
        {"zero flow", [](Document& d) { d.ZCSG5.set_cell(8, 4, "0"); },
         "Pipe 3 (network 1, nodes 3-4): the design flow \"0\" is not above 0 L/s"},
        {"negative flow", [](Document& d) { d.ZCSG5.set_cell(8, 5, "-0.2"); }, "Pipe 4 (network 1, nodes 4-5): the design flow"},
        {"zero length", [](Document& d) { d.ZCSG5.set_cell(4, 3, "0"); },
         "Pipe 2 (network 1, nodes 2-3): the length \"0\" is not above 0 m"},
        {"empty slice",
         [](Document& d) { d.diamnominal.clear(); d.diaminterno.clear(); d.costounitario.clear(); d.chwlista.clear(); },
         "There is no diameter to choose"},
        {"no results", [](Document& d) { d.ZCSG5.set_row_count(2); }, "run \"To Calculate\" first"},
        {"data changed since", [](Document& d) { d.ZCSG4.set_cell(3, 3, "70"); },
         "The results are out of date: the data changed after the last calculation."},
    };
    for (const Case& c : cases) {
        Document doc = example();
        calculate(doc);
        c.spoil(doc);
        try {
            least_cost_design(doc);
            ADD_FAILURE() << c.what << ": no message";
        } catch (const CommandError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // A minimum the widest diameter cannot give: "To Calculate" warns and
    // goes on, the least-cost design names the nodes and stops.
    Document doc = example();
    doc.Edit2 = "19";
    calculate(doc);
    try {
        least_cost_design(doc);
        ADD_FAILURE() << "unreachable nodes: no message";
    } catch (const CommandError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(
                      "The minimum residual pressure of 19 m cannot be reached at nodes 2 (network 1, 12.74 m), 6 "
                      "(network 2, 10.34 m), 7 (network 2, 15.44 m)",
                      0),
                  0u)
            << e.what();
    }
}

TEST(LeastCost, ProfileDrawsTheGradeLineSegmentBySegment) {
    Document doc = example();
    calculate(doc);
    const LeastCostDesign design = least_cost_design(doc);
    ProfileOptions options;
    RecordingCanvas without;
    dibujarperfiles(doc, without, 1600, 900, 1, 1, options);
    options.least_cost = &design;
    RecordingCanvas with;
    const ProfileChart chart = dibujarperfiles(doc, with, 1600, 900, 1, 1, options);
    std::vector<RecordingCanvas::Op> green;
    for (const auto& op : with.ops)
        if (op.kind == "line" && op.pen.color == colors::kGreen && op.pen.style == PenStyle::Dash) green.push_back(op);
    // One line per segment and one in the legend, drawn after everything the chart drew before.
    ASSERT_EQ(green.size(), design.segments.size() + 1);
    // Besides them: the legend's dotted line for the rule design and its two texts.
    EXPECT_EQ(with.ops.size(), without.ops.size() + green.size() + 3);
    EXPECT_EQ(with.ops[with.ops.size() - 2].text, "Least-cost grade line");
    // Pipe 1 leaves the source at its ground and reaches node 2 at its least-cost grade.
    EXPECT_EQ(green[0].points[0], (PointF{chart.px(0), chart.py(2860.4)}));
    EXPECT_EQ(green[1].points[1], (PointF{chart.px(169.5), chart.py(design.nodes[1].grade)}));
    EXPECT_EQ(green[0].points[1], green[1].points[0]);  // the bend where the diameter changes
}

TEST(LeastCost, SolverLimitReportedInWords) {
    Document doc = example();
    calculate(doc);
    SolverLimits limits;
    limits.iterations = 1;
    try {
        least_cost_design(doc, limits);
        ADD_FAILURE() << "no message";
    } catch (const CommandError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Network 1: the least-cost design could not be completed: the solver reached its limit of steps "
                  "before finding the cheapest design.");
    }
}

}  // namespace
}  // namespace velmora::kelvaro
