#include "kelvaro/engine/least_cost.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/workbook.h"
#include "kelvaro/engine/design.h"
#include "kelvaro/engine/results_export.h"
#include "common/translate.h"

#include <glpk.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <map>
#include <numeric>
#include <unordered_map>

namespace velmora::kelvaro {
namespace nt = velmora::numtext;

namespace {

// The programme asks every node for this much more than the minimum pressure
// (a tenth of a millimetre of water), so that the solver's own tolerance can
// never leave a node below the minimum itself.
constexpr double kMargin = 1e-4;

// Lengths below this are the solver's rounding noise, not a segment.
constexpr double kNoLength = 1e-6;

// One catalogue diameter the design may lay.
struct Diameter {
    std::string shown;   // as the results show it
    double internal = 0; // mm
    double c = 0;        // Hazen-Williams coefficient
    double cost = 0;     // per metre
    double unit_loss = 0;  // head loss of 1 m at 1 L/s: orders the diameters hydraulically
};

// One pipe of a network, from the results table.
struct Pipe {
    int row = 0;  // results-table row
    std::string pipe, from, to, length_text;
    double length = 0, flow = 0;
    int from_node = -1;  // index into the network's nodes; -1 = the root
    int to_node = 0;
    int rule = 0;        // diameter of the rule design
};

struct Network {
    std::string name;
    std::vector<int> node_rows;  // nodes-table rows, the root first
    std::vector<std::string> node_names;
    std::vector<double> elevation;
    std::vector<Pipe> pipes;
};

// The catalogue line of slice entry `index`, as a message names it.
std::string catalogue_line(const Document& doc, int index) {
    // Row 0 of the catalogue is its header: slice entry i is catalogue row
    // diammin + 1 + i, which is line diammin + 2 + i of the file.
    return std::to_string(doc.diammin + 2 + index);
}

std::vector<Diameter> read_diameters(const Document& doc) {
    const size_t k = doc.diaminterno.size();
    if (k == 0 || doc.diamnominal.size() < k || doc.costounitario.size() < k || doc.chwlista.size() < k)
        throw CommandError(vtr("Kelvaro",
                               "There is no diameter to choose: check the Min and Max diameters in the "
                               "Options and the file pipes_branch.csv"));
    std::vector<Diameter> out(k);
    for (size_t i = 0; i < k; ++i) {
        const int index = static_cast<int>(i);
        const std::string line = catalogue_line(doc, index);
        const std::string& nominal = doc.diamnominal[i];
        Diameter& d = out[i];
        d.shown = shown_diameter(doc, index);
        if (!nt::is_number(doc.costounitario[i]))
            throw CommandError(fill(vtr("Kelvaro", "pipes_branch.csv, line %1 (diameter %2): the cost per metre \"%3\" "
                                                   "is not a number. Correct the catalogue before the least-cost design."),
                                    {line, nominal, doc.costounitario[i]}));
        d.cost = nt::read_strict(doc.costounitario[i]);
        if (d.cost < 0)
            throw CommandError(fill(vtr("Kelvaro", "pipes_branch.csv, line %1 (diameter %2): the cost per metre %3 is "
                                                   "below 0."),
                                    {line, nominal, doc.costounitario[i]}));
        if (!nt::is_number(doc.diaminterno[i]) || nt::read_strict(doc.diaminterno[i]) <= 0)
            throw CommandError(fill(vtr("Kelvaro", "pipes_branch.csv, line %1 (diameter %2): the internal diameter "
                                                   "\"%3\" is not a number above 0."),
                                    {line, nominal, doc.diaminterno[i]}));
        d.internal = nt::read_strict(doc.diaminterno[i]);
        if (!nt::is_number(doc.chwlista[i]) || nt::read_strict(doc.chwlista[i]) <= 0)
            throw CommandError(fill(vtr("Kelvaro", "pipes_branch.csv, line %1 (diameter %2): the Hazen-Williams "
                                                   "coefficient \"%3\" is not a number above 0 (Options, HWC)."),
                                    {line, nominal, doc.chwlista[i]}));
        d.c = nt::read_strict(doc.chwlista[i]);
        d.unit_loss = head_loss(1, 1, d.c, d.internal);
    }
    return out;
}

// The diameters a cheapest design can use, widest first: the lower convex
// hull of (unit head loss, cost), from the least head loss to the least cost.
std::vector<int> useful_diameters(const std::vector<Diameter>& d) {
    std::vector<int> order(d.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (d[a].unit_loss != d[b].unit_loss) return d[a].unit_loss < d[b].unit_loss;
        return d[a].cost < d[b].cost;
    });
    // Keep a diameter only when it is cheaper than every one with less head loss.
    std::vector<int> pareto;
    for (int i : order)
        if (pareto.empty() || d[i].cost < d[pareto.back()].cost) pareto.push_back(i);
    // Lower convex hull, left to right.
    std::vector<int> hull;
    for (int i : pareto) {
        while (hull.size() >= 2) {
            const Diameter& o = d[hull[hull.size() - 2]];
            const Diameter& a = d[hull.back()];
            const double cross =
                (a.unit_loss - o.unit_loss) * (d[i].cost - o.cost) - (a.cost - o.cost) * (d[i].unit_loss - o.unit_loss);
            if (cross > 0) break;
            hull.pop_back();
        }
        hull.push_back(i);
    }
    return hull;
}

std::vector<Network> read_networks(const Document& doc, const std::vector<Diameter>& diameters) {
    const Grid& res = doc.ZCSG5;
    const Grid& nod = doc.ZCSG6;
    const int total_row = res.row_count() - 1;
    if (!doc.print_enabled || total_row < 2 || res(0, total_row) != "Total")
        throw CommandError(vtr("Kelvaro", "There are no results to start from: run \"To Calculate\" first."));
    if (results_out_of_date(doc))
        throw CommandError(vtr("Kelvaro",
                               "The results are out of date: the data changed after the last "
                               "calculation. Press \"To Calculate\" again before the least-cost design."));

    std::vector<Network> networks;
    std::map<std::string, size_t> by_name;
    for (int d = 1; d < nod.row_count(); ++d) {
        auto [it, added] = by_name.emplace(nod(0, d), networks.size());
        if (added) {
            networks.emplace_back();
            networks.back().name = nod(0, d);
        }
        Network& n = networks[it->second];
        n.node_rows.push_back(d);
        n.node_names.push_back(nod(1, d));
        n.elevation.push_back(nt::read_lenient(nod(3, d)));
    }
    for (int r = 2; r < total_row; ++r) {
        auto it = by_name.find(res(0, r));
        if (it == by_name.end())
            throw CommandError(fill(vtr("Kelvaro", "Pipe %1: its network %2 has no nodes in the results; run \"To "
                                                   "Calculate\" again."),
                                    {res(1, r), res(0, r)}));
        Network& n = networks[it->second];
        Pipe p;
        p.row = r;
        p.pipe = res(1, r);
        p.from = res(2, r);
        p.to = res(3, r);
        p.length_text = res(4, r);
        p.length = nt::read_lenient(p.length_text);
        p.flow = nt::read_lenient(res(8, r));
        if (!(p.length > 0))
            throw CommandError(fill(vtr("Kelvaro", "Pipe %1 (network %2, nodes %3-%4): the length \"%5\" is not above "
                                                   "0 m. Correct the length in the data table."),
                                    {p.pipe, n.name, p.from, p.to, p.length_text}));
        if (!(p.flow > 0))
            throw CommandError(fill(vtr("Kelvaro", "Pipe %1 (network %2, nodes %3-%4): the design flow \"%5\" is not "
                                                   "above 0 L/s. Check the households it serves and the unit flow."),
                                    {p.pipe, n.name, p.from, p.to, res(8, r)}));
        p.rule = -1;
        for (int i = static_cast<int>(diameters.size()) - 1; i >= 0 && p.rule < 0; --i)
            if (diameters[i].shown == res(9, r)) p.rule = i;
        if (p.rule < 0)
            throw CommandError(fill(vtr("Kelvaro", "Pipe %1 (network %2, nodes %3-%4): its diameter %5 in the results "
                                                   "is not among the allowed diameters; run \"To Calculate\" again."),
                                    {p.pipe, n.name, p.from, p.to, res(9, r)}));
        n.pipes.push_back(std::move(p));
    }

    // Join the pipes into trees from each root, in results order.
    for (Network& n : networks) {
        std::unordered_map<std::string, int> index;
        for (int q = static_cast<int>(n.node_names.size()) - 1; q >= 0; --q) index[n.node_names[q]] = q;
        std::vector<bool> reached(n.node_names.size(), false), fed(n.node_names.size(), false);
        if (!reached.empty()) reached[0] = true;
        for (Pipe& p : n.pipes) {
            auto from = index.find(p.from);
            auto to = index.find(p.to);
            if (from == index.end() || to == index.end() || !reached[from->second])
                throw CommandError(fill(vtr("Kelvaro", "Pipe %1 (network %2) does not continue the network from its "
                                                       "first node %3; run \"To Calculate\" again."),
                                        {p.pipe, n.name, n.node_names.empty() ? std::string() : n.node_names[0]}));
            if (to->second == 0 || fed[to->second])
                throw CommandError(fill(vtr("Kelvaro", "Pipe %1 (network %2): node %3 is fed by more than one pipe of "
                                                       "network %4; a branched network feeds every node from one pipe."),
                                        {p.pipe, n.name, p.to, n.name}));
            p.from_node = from->second == 0 ? -1 : from->second;
            p.to_node = to->second;
            fed[to->second] = reached[to->second] = true;
        }
    }
    return networks;
}

// What the solver returns for one network.
struct Solution {
    double objective = 0;
    int status = 0;    // GLP_OPT ... or 0 when glp_simplex failed
    int code = 0;      // return code of glp_simplex
    bool crashed = false;
};

void on_glpk_error(void* info) { std::longjmp(*static_cast<std::jmp_buf*>(info), 1); }

// The programme in the arrays GLPK reads (1-based), built before the solver
// is entered so that an error jump skips no destructor.
struct Programme {
    int rows = 0, cols = 0;
    std::vector<double> rhs;                 // every row is an equality
    std::vector<int> col_kind;               // GLP_DB or GLP_LO
    std::vector<double> col_lo, col_hi, obj;
    std::vector<int> col_start;              // GLP_BS, GLP_NL or GLP_NU: the starting basis
    std::vector<int> ia, ja;
    std::vector<double> ar;
    SolverLimits limits;
};

// Runs GLPK's dual simplex from the starting basis; writes the column values
// and the row duals into `values` and `duals` (1-based). Returns false when
// GLPK stopped on an internal error.
bool run_simplex(const Programme& lp, double* values, double* duals, int* status, int* code, double* objective) {
    std::jmp_buf jump;
    if (setjmp(jump)) {
        glp_free_env();  // frees the problem too
        return false;
    }
    glp_error_hook(on_glpk_error, &jump);
    glp_term_out(GLP_OFF);
    glp_prob* prob = glp_create_prob();
    glp_set_obj_dir(prob, GLP_MIN);
    glp_add_rows(prob, lp.rows);
    for (int r = 1; r <= lp.rows; ++r) {
        glp_set_row_bnds(prob, r, GLP_FX, lp.rhs[r], lp.rhs[r]);
        glp_set_row_stat(prob, r, GLP_NS);
    }
    glp_add_cols(prob, lp.cols);
    for (int c = 1; c <= lp.cols; ++c) {
        glp_set_col_bnds(prob, c, lp.col_kind[c], lp.col_lo[c], lp.col_hi[c]);
        glp_set_obj_coef(prob, c, lp.obj[c]);
        glp_set_col_stat(prob, c, lp.col_start[c]);
    }
    glp_load_matrix(prob, static_cast<int>(lp.ia.size()) - 1, lp.ia.data(), lp.ja.data(), lp.ar.data());
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.meth = GLP_DUALP;       // the start is dual feasible; primal only should the dual fail
    parm.r_test = GLP_RT_FLIP;   // a step passes many bounded columns at once
    parm.presolve = GLP_OFF;     // keeps the starting basis
    if (lp.limits.iterations > 0) parm.it_lim = lp.limits.iterations;
    parm.tm_lim = lp.limits.milliseconds;
    *code = glp_simplex(prob, &parm);
    *status = *code == 0 ? glp_get_status(prob) : 0;
    if (*status == GLP_OPT) {
        *objective = glp_get_obj_val(prob);
        for (int c = 1; c <= lp.cols; ++c) values[c] = glp_get_col_prim(prob, c);
        for (int r = 1; r <= lp.rows; ++r) duals[r] = glp_get_row_dual(prob, r);
    }
    glp_delete_prob(prob);
    glp_error_hook(nullptr, nullptr);
    return true;
}

// Why the solver gave no design, as the second part of solver_failure's message.
std::string solver_reason(const Solution& s) {
    if (s.crashed) return vtr("Kelvaro", "the solver stopped on an internal error. The rule design is unchanged.");
    switch (s.code) {
    case GLP_EITLIM: return vtr("Kelvaro", "the solver reached its limit of steps before finding the cheapest design.");
    case GLP_ETMLIM: return vtr("Kelvaro", "the solver ran out of time before finding the cheapest design.");
    case GLP_ENOPFS:
    case GLP_ENOFEAS:
        return vtr("Kelvaro", "no choice of the allowed diameters holds every node at the minimum pressure.");
    case GLP_ENODFS: return vtr("Kelvaro", "the costs of the catalogue leave no cheapest design.");
    case 0: break;
    default:
        return fill(vtr("Kelvaro", "the solver found the problem numerically too difficult (code %1)."),
                    {std::to_string(s.code)});
    }
    switch (s.status) {
    case GLP_NOFEAS: return vtr("Kelvaro", "no choice of the allowed diameters holds every node at the minimum pressure.");
    case GLP_UNBND: return vtr("Kelvaro", "the costs of the catalogue leave no cheapest design.");
    default: return vtr("Kelvaro", "the solver ended without a cheapest design.");
    }
}

std::string solver_failure(const Network& n, const Solution& s) {
    return fill(vtr("Kelvaro", "Network %1: the least-cost design could not be completed: %2"), {n.name, solver_reason(s)});
}

// Pressures of every node of the network with the given diameters per pipe
// (segments as (diameter, length)), the root at its ground.
std::vector<double> network_grades(const Network& n, const std::vector<std::vector<std::pair<int, double>>>& laid,
                                   const std::vector<Diameter>& d) {
    std::vector<double> grade(n.node_names.size(), 0.0);
    grade[0] = n.elevation[0];
    for (size_t p = 0; p < n.pipes.size(); ++p) {
        const Pipe& pipe = n.pipes[p];
        double loss = 0;
        for (const auto& [i, length] : laid[p]) loss += head_loss(length, pipe.flow, d[i].c, d[i].internal);
        grade[pipe.to_node] = (pipe.from_node < 0 ? grade[0] : grade[pipe.from_node]) - loss;
    }
    return grade;
}

// The cheapest lengths of the useful diameters (widest first) for every
// pipe of the network: lengths[p][e] metres of diameter useful[e].
//
// The programme is solved over a window of consecutive useful diameters per
// pipe, first around the diameter the rule design chose, and widened where
// the solver's prices show that a diameter outside the window would pay: a
// wider one when a metre of head loss saved is worth more than the step to
// it costs, a narrower one when the head loss it adds is worth less than it
// saves. Along the hull only the nearest diameter outside the window needs
// to be priced, so when no window needs widening the solution is the
// cheapest over all allowed diameters. Small windows keep the solver's steps
// short on long main lines.
std::vector<std::vector<double>> solve_network(const Network& n, const std::vector<Diameter>& diameters,
                                               const std::vector<int>& useful, double minimum,
                                               const std::vector<double>& widest_pressure, const SolverLimits& limits,
                                               LeastCostDesign& stats) {
    const int pipes = static_cast<int>(n.pipes.size());
    const int heads = static_cast<int>(n.node_names.size()) - 1;
    const int u = static_cast<int>(useful.size());

    // Head loss of every pipe at every useful diameter, and the grade each
    // node must keep: the minimum, plus the margin where the widest allow it.
    std::vector<double> loss(static_cast<size_t>(pipes) * u);
    for (int p = 0; p < pipes; ++p)
        for (int e = 0; e < u; ++e) {
            const Diameter& d = diameters[useful[e]];
            loss[static_cast<size_t>(p) * u + e] = head_loss(n.pipes[p].length, n.pipes[p].flow, d.c, d.internal);
        }
    auto loss_at = [&](int p, int e) { return loss[static_cast<size_t>(p) * u + e]; };
    std::vector<double> floor_of(static_cast<size_t>(heads) + 1, 0.0);
    for (int q = 1; q <= heads; ++q) floor_of[q] = std::min(kMargin, widest_pressure[q] - minimum);

    // First windows: the narrowest useful diameter at least as wide as the
    // rule design's, one wider and three narrower ones (the cheapest design
    // mostly lays narrower pipes than the rule design, seldom wider).
    std::vector<int> first(pipes), last(pipes);
    for (int p = 0; p < pipes; ++p) {
        const double rule_loss = diameters[n.pipes[p].rule].unit_loss;
        int at = 0;
        while (at + 1 < u && diameters[useful[at + 1]].unit_loss <= rule_loss) ++at;
        first[p] = limits.narrow_start ? at : std::max(0, at - 1);
        last[p] = limits.narrow_start ? at : std::min(u - 1, at + 3);
    }
    // Every node must be servable within the windows: where the widest of
    // the windows falls short, the pipes of its path open up to the widest.
    {
        std::vector<double> grade(static_cast<size_t>(heads) + 1, 0.0);
        grade[0] = n.elevation[0];
        std::vector<int> feeding(static_cast<size_t>(heads) + 1, -1);
        for (int p = 0; p < pipes; ++p) {
            const Pipe& pipe = n.pipes[p];
            feeding[pipe.to_node] = p;
            grade[pipe.to_node] = grade[pipe.from_node < 0 ? 0 : pipe.from_node] - loss_at(p, first[p]);
        }
        for (int q = 1; q <= heads; ++q)
            if (grade[q] - n.elevation[q] - minimum < floor_of[q])
                for (int node = q; node > 0;) {
                    const int p = feeding[node];
                    first[p] = 0;
                    node = n.pipes[p].from_node < 0 ? 0 : n.pipes[p].from_node;
                }
    }

    for (;;) {
        // Columns: for pipe p, the steps from diameter first[p] to first[p] + 1,
        // ..., last[p] - 1 to last[p]. A step s in 0..1 is the share of the pipe
        // laid narrower than the diameter it leaves: it adds head loss and takes
        // off cost over that share. Along the hull each step saves less per
        // metre of head loss than the one before, so a cheapest solution never
        // takes a step without the steps before it, and the share of each
        // diameter is the difference of consecutive steps. Then the heads.
        std::vector<int> offset(static_cast<size_t>(pipes) + 1, 0);
        for (int p = 0; p < pipes; ++p) offset[p + 1] = offset[p] + last[p] - first[p];
        Programme lp;
        lp.limits = limits;
        lp.rows = pipes;
        lp.cols = offset[pipes] + heads;
        lp.rhs.assign(lp.rows + 1, 0.0);
        lp.col_kind.assign(lp.cols + 1, GLP_DB);
        lp.col_lo.assign(lp.cols + 1, 0.0);
        lp.col_hi.assign(lp.cols + 1, 1.0);
        lp.obj.assign(lp.cols + 1, 0.0);
        // Start from the narrowest diameter of every window, the heads basic:
        // the cheapest design, which the solver then widens where pressures
        // fall short.
        lp.col_start.assign(lp.cols + 1, GLP_NU);
        lp.ia.assign(1, 0);
        lp.ja.assign(1, 0);
        lp.ar.assign(1, 0.0);
        auto put = [&](int row, int col, double value) {
            lp.ia.push_back(row);
            lp.ja.push_back(col);
            lp.ar.push_back(value);
        };
        const auto head_col = [&](int node) { return offset[pipes] + node; };  // node >= 1
        for (int q = 1; q <= heads; ++q) {
            lp.col_kind[head_col(q)] = GLP_LO;
            lp.col_lo[head_col(q)] = floor_of[q];
            lp.col_start[head_col(q)] = GLP_BS;
        }
        double fixed_cost = 0;  // every pipe at the widest diameter of its window
        for (int p = 0; p < pipes; ++p) {
            const Pipe& pipe = n.pipes[p];
            const int row = p + 1;
            fixed_cost += diameters[useful[first[p]]].cost * pipe.length;
            for (int e = first[p] + 1; e <= last[p]; ++e) {
                const int col = offset[p] + (e - first[p]);
                lp.obj[col] = (diameters[useful[e]].cost - diameters[useful[e - 1]].cost) * pipe.length;
                put(row, col, loss_at(p, e) - loss_at(p, e - 1));
            }
            put(row, head_col(pipe.to_node), 1);
            // h[to] - h[from] + added loss = elevation[from] - elevation[to] - loss at the
            // window's widest; the root's grade line is its ground: there h[from] = -minimum.
            const double ground_from = pipe.from_node < 0 ? n.elevation[0] : n.elevation[pipe.from_node];
            lp.rhs[row] = ground_from - n.elevation[pipe.to_node] - loss_at(p, first[p]);
            if (pipe.from_node < 0)
                lp.rhs[row] -= minimum;
            else
                put(row, head_col(pipe.from_node), -1);
        }

        Solution s;
        std::vector<double> values(static_cast<size_t>(lp.cols) + 1, 0.0);
        std::vector<double> duals(static_cast<size_t>(lp.rows) + 1, 0.0);
        const auto start = std::chrono::steady_clock::now();
        s.crashed = !run_simplex(lp, values.data(), duals.data(), &s.status, &s.code, &s.objective);
        stats.solver_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stats.solver_runs += 1;
        stats.lp_rows += lp.rows;
        stats.lp_columns += lp.cols;
        if (s.crashed || s.code != 0 || s.status != GLP_OPT) throw CommandError(solver_failure(n, s));

        // Price the nearest diameter outside each window. A step to it would
        // have reduced cost  d = cost change - head loss change x dual  of the
        // pipe's row: a narrower one pays when d < 0 (it would leave 0), a wider
        // one when d > 0 (its step back would leave 1).
        bool widened = false;
        for (int p = 0; p < pipes; ++p) {
            const double length = n.pipes[p].length;
            auto reduced = [&](int e) {  // the step from e - 1 to e
                const double dc = (diameters[useful[e]].cost - diameters[useful[e - 1]].cost) * length;
                const double dl = loss_at(p, e) - loss_at(p, e - 1);
                return std::pair{dc - dl * duals[p + 1], 1e-7 * (std::fabs(dc) + std::fabs(dl * duals[p + 1]) + 1e-9)};
            };
            if (last[p] + 1 < u) {
                const auto [d, tol] = reduced(last[p] + 1);
                if (d < -tol) {
                    last[p] = std::min(u - 1, last[p] + 3);
                    widened = true;
                }
            }
            if (first[p] > 0) {
                const auto [d, tol] = reduced(first[p]);
                if (d > tol) {
                    first[p] = std::max(0, first[p] - 3);
                    widened = true;
                }
            }
        }
        if (widened) continue;

        stats.lp_cost += fixed_cost + s.objective;
        std::vector<std::vector<double>> lengths(static_cast<size_t>(pipes), std::vector<double>(static_cast<size_t>(u), 0.0));
        for (int p = 0; p < pipes; ++p) {
            auto step = [&](int e) {  // share laid narrower than diameter e - 1
                if (e <= first[p]) return 1.0;
                if (e > last[p]) return 0.0;
                return std::clamp(values[offset[p] + (e - first[p])], 0.0, 1.0);
            };
            for (int e = first[p]; e <= last[p]; ++e)
                lengths[p][e] = std::max(0.0, step(e) - step(e + 1)) * n.pipes[p].length;
        }
        return lengths;
    }
}

}  // namespace

std::string shown_diameter(const Document& doc, int index) {
    const std::string& nominal = doc.diamnominal.at(static_cast<size_t>(index));
    return doc.unidaddiametro == "mm" ? diameter_in_mm(doc.catalogue, nominal) : nominal;
}

LeastCostDesign least_cost_design(const Document& doc, const SolverLimits& limits) {
    const std::vector<Diameter> diameters = read_diameters(doc);
    const std::vector<Network> networks = read_networks(doc, diameters);
    const double minimum = nt::read_strict(doc.Edit2);
    const std::vector<int> useful = useful_diameters(diameters);
    const int u = static_cast<int>(useful.size());
    const int widest = useful.front();

    // Nodes the widest diameter cannot serve stop the design before solving.
    std::vector<std::string> short_nodes;
    std::vector<std::vector<double>> widest_pressure(networks.size());
    for (size_t w = 0; w < networks.size(); ++w) {
        const Network& n = networks[w];
        std::vector<std::vector<std::pair<int, double>>> laid;
        for (const Pipe& p : n.pipes) laid.push_back({{widest, p.length}});
        const auto grade = network_grades(n, laid, diameters);
        widest_pressure[w].resize(grade.size());
        for (size_t q = 0; q < grade.size(); ++q) {
            widest_pressure[w][q] = grade[q] - n.elevation[q];
            if (q > 0 && widest_pressure[w][q] < minimum)
                short_nodes.push_back(fill(vtr("Kelvaro", "%1 (network %2, %3 m)"),
                                           {n.node_names[q], n.name, nt::format_fixed(widest_pressure[w][q], 2)}));
        }
    }
    if (!short_nodes.empty()) {
        // A long list names the first nodes and counts the rest.
        constexpr size_t kNamed = 12;
        std::string list;
        for (size_t i = 0; i < std::min(kNamed, short_nodes.size()); ++i) list += (i ? ", " : "") + short_nodes[i];
        if (short_nodes.size() > kNamed)
            list += fill(vtr("Kelvaro", " and %1 more"), {std::to_string(short_nodes.size() - kNamed)});
        throw CommandError(fill(short_nodes.size() > 1
                                    ? vtr("Kelvaro",
                                          "The minimum residual pressure of %1 m cannot be reached at "
                                          "nodes %2 even with the largest allowed diameter (%3) on every "
                                          "pipe of the path. Allow a larger diameter in the Options or "
                                          "change the layout; the least-cost design was not made.")
                                    : vtr("Kelvaro",
                                          "The minimum residual pressure of %1 m cannot be reached at "
                                          "node %2 even with the largest allowed diameter (%3) on every "
                                          "pipe of the path. Allow a larger diameter in the Options or "
                                          "change the layout; the least-cost design was not made."),
                                {doc.Edit2, list, diameters[widest].shown}));
    }

    LeastCostDesign out;
    for (size_t w = 0; w < networks.size(); ++w) {
        const Network& n = networks[w];
        const int pipes = static_cast<int>(n.pipes.size());
        const int heads = static_cast<int>(n.node_names.size()) - 1;
        const auto lengths = solve_network(n, diameters, useful, minimum, widest_pressure[w], limits, out);

        // Segments: the wider diameter first; the narrower ones rounded down
        // to 0.1 m, the widest one takes the rest of the pipe.
        std::vector<std::vector<std::pair<int, double>>> laid(static_cast<size_t>(pipes));
        for (int p = 0; p < pipes; ++p) {
            const Pipe& pipe = n.pipes[p];
            std::vector<std::pair<int, double>> parts;
            for (int e = 0; e < u; ++e)
                if (lengths[p][e] > kNoLength) parts.push_back({useful[e], lengths[p][e]});
            if (parts.empty()) parts.push_back({widest, pipe.length});  // not expected from an optimum
            double narrower = 0;
            for (size_t part = 1; part < parts.size(); ++part) {
                parts[part].second = std::floor(parts[part].second * 10 + 1e-6) / 10;
                narrower += parts[part].second;
            }
            parts[0].second = pipe.length - narrower;
            std::erase_if(parts, [](const auto& part) { return part.second <= kNoLength; });
            laid[p] = std::move(parts);
        }

        // The design holds every node: recomputed from its segments. Should the
        // solver's tolerance ever leave a node short, the pipes of its path take
        // the widest diameter, which the check above showed to be enough.
        for (;;) {
            const auto grade = network_grades(n, laid, diameters);
            int short_node = -1;
            for (int q = 1; q <= heads && short_node < 0; ++q)
                if (grade[q] - n.elevation[q] < minimum) short_node = q;
            if (short_node < 0) break;
            ++out.repaired_nodes;
            for (int node = short_node; node > 0;) {
                const auto it = std::find_if(n.pipes.begin(), n.pipes.end(),
                                             [&](const Pipe& p) { return p.to_node == node; });
                const size_t p = static_cast<size_t>(it - n.pipes.begin());
                laid[p] = {{widest, it->length}};
                node = it->from_node < 0 ? 0 : it->from_node;
            }
        }

        const auto grade = network_grades(n, laid, diameters);
        for (int p = 0; p < pipes; ++p) {
            const Pipe& pipe = n.pipes[p];
            for (const auto& [i, length] : laid[p]) {
                LeastCostSegment seg;
                seg.network = n.name;
                seg.pipe = pipe.pipe;
                seg.from = pipe.from;
                seg.to = pipe.to;
                seg.length = pipe.length_text;
                seg.diameter = i;
                seg.segment = length;
                seg.head_loss = head_loss(length, pipe.flow, diameters[i].c, diameters[i].internal);
                seg.cost = nt::round_to(length * diameters[i].cost, 2);
                out.total_cost += seg.cost;
                out.segments.push_back(std::move(seg));
            }
            out.total_length += pipe.length;
            out.rule_cost += nt::round_to(pipe.length * diameters[pipe.rule].cost, 2);
        }
        for (size_t q = 0; q < n.node_names.size(); ++q) {
            LeastCostNode node;
            node.network = n.name;
            node.node = n.node_names[q];
            node.elevation = doc.ZCSG6(3, n.node_rows[q]);
            node.grade = grade[q];
            node.pressure = grade[q] - n.elevation[q];
            out.nodes.push_back(std::move(node));
        }
    }
    out.total_cost = nt::round_to(out.total_cost, 2);
    out.rule_cost = nt::round_to(out.rule_cost, 2);
    out.saving = out.rule_cost > 0 ? (out.rule_cost - out.total_cost) / out.rule_cost * 100 : 0;
    return out;
}

namespace {

std::string money(double x) { return nt::format_fixed(x, 2); }

// The segment's length as text: whole tenths where it was rounded, the rest
// of the pipe's length otherwise.
std::string metres(double x) { return nt::format_general(nt::round_to(x, 6)); }

// Comma text as the layout writes it: items joined by ",", quoted only when
// they hold a comma, a double quote or a line break.
std::string csv_line(const std::vector<std::string>& items) {
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) line += ',';
        const std::string& item = items[i];
        if (item.find_first_of(",\"\r\n") == std::string::npos) {
            line += item;
        } else {
            line += '"';
            for (char c : item) line += c == '"' ? std::string("\"\"") : std::string(1, c);
            line += '"';
        }
    }
    return line;
}

}  // namespace

Grid least_cost_segment_table(const Document& doc, const LeastCostDesign& design) {
    Grid g(8, static_cast<int>(design.segments.size()) + 2, 1, 0);
    g.set_row(0, {VT_NOOP("Table", "Network"), VT_NOOP("Table", "Pipe #"), VT_NOOP("Table", "From #"),
                  VT_NOOP("Table", "To #"), VT_NOOP("Table", "Length [m]"), VT_NOOP("Table", "Diameter"),
                  VT_NOOP("Table", "Segment [m]"), VT_NOOP("Table", "Cost")});
    int r = 1;
    for (const auto& s : design.segments)
        g.set_row(r++, {s.network, s.pipe, s.from, s.to, s.length, shown_diameter(doc, s.diameter), metres(s.segment),
                        money(s.cost)});
    g.set_row(r, {"Total", "", "", "", nt::format_general(nt::round_to(design.total_length, 6)), "", "",
                  money(design.total_cost)});
    return g;
}

Grid least_cost_node_table(const LeastCostDesign& design) {
    Grid g(5, static_cast<int>(design.nodes.size()) + 1, 1, 0);
    g.set_row(0, {VT_NOOP("Table", "Network"), VT_NOOP("Table", "Node"), VT_NOOP("Table", "Elevation"),
                  VT_NOOP("Table", "Hydraulic Gradient Line"), VT_NOOP("Table", "Residual Pressure")});
    int r = 1;
    for (const auto& n : design.nodes)
        g.set_row(r++, {n.network, n.node, n.elevation, nt::format_fixed(n.grade, 2), nt::format_fixed(n.pressure, 2)});
    return g;
}

std::string rule_cost_text(const LeastCostDesign& design) { return money(design.rule_cost); }
std::string saving_text(const LeastCostDesign& design) { return nt::format_fixed(design.saving, 1); }

TextList least_cost_csv_lines(const Document& doc, const LeastCostDesign& design) {
    TextList lines{"Least-cost design"};
    const Grid segments = least_cost_segment_table(doc, design);
    for (int r = 0; r < segments.row_count(); ++r) lines.push_back(csv_line(segments.row(r)));
    lines.push_back(csv_line({"Rule design cost", rule_cost_text(design)}));
    lines.push_back(csv_line({"Saving [%]", saving_text(design)}));
    lines.push_back("Nodes");
    const Grid nodes = least_cost_node_table(design);
    for (int r = 1; r < nodes.row_count(); ++r) lines.push_back(csv_line(nodes.row(r)));
    return lines;
}

void write_least_cost_csv(const Document& doc, const LeastCostDesign& design, const std::filesystem::path& file) {
    textfile::write_lines(file, least_cost_csv_lines(doc, design));
}

void write_least_cost_workbook(const Document& doc, const LeastCostDesign& design,
                               const std::filesystem::path& file) {
    Workbook book;
    Worksheet& sheet = book.add_sheet("Least Cost");
    const Grid segments = least_cost_segment_table(doc, design);
    sheet.put_grid(segments);
    sheet.border(CellRange{0, 0, segments.row_count() - 1, segments.col_count() - 1});
    const int below = segments.row_count() + 1;
    sheet.set_text(below, 0, "Rule design cost", true);
    sheet.set_number(below, 1, design.rule_cost);
    sheet.set_text(below + 1, 0, "Saving [%]", true);
    sheet.set_value(below + 1, 1, saving_text(design));
    Worksheet& nodes_sheet = book.add_sheet("Least Cost Nodes");
    const Grid nodes = least_cost_node_table(design);
    nodes_sheet.put_grid(nodes);
    nodes_sheet.border(CellRange{0, 0, nodes.row_count() - 1, nodes.col_count() - 1});
    book.save(file);
}

Printout least_cost_printout(const Document& doc, const LeastCostDesign& design, const std::string& date) {
    TitleBlock title;
    title.project = doc.last_file.empty() ? vtr("Kelvaro", "Untitled") : doc.last_file.stem().string();
    title.program = "Kelvaro";
    title.date = date.empty() ? print_date() : date;
    Printout printout(title);
    PrintTable segments = table_from_grid(least_cost_segment_table(doc, design), vtr("Kelvaro", "Least-cost design"), 1);
    // The comparison closes the table: labels beside the cost column.
    const size_t cols = segments.rows.front().size();
    for (const auto& [label, value] :
         {std::pair<std::string, std::string>{vtr("Kelvaro", "Rule design cost"), rule_cost_text(design)},
          {vtr("Kelvaro", "Saving [%]"), saving_text(design)}}) {
        std::vector<std::string> row(cols);
        row[cols - 2] = label;
        row[cols - 1] = value;
        segments.rows.push_back(std::move(row));
    }
    segments.key_columns = 2;
    printout.add_table(std::move(segments));
    PrintTable nodes = table_from_grid(least_cost_node_table(design), vtr("Kelvaro", "Least-cost design: nodes"), 1);
    nodes.key_columns = 2;
    printout.add_table(std::move(nodes));
    return printout;
}

bool least_cost_export_command(Document& doc, const LeastCostDesign& design, FileDialogs& dialogs,
                               Messages& messages) {
    return export_tables_command(
        doc, dialogs, messages, " -LeastCost",
        [&](const std::filesystem::path& f) { write_least_cost_workbook(doc, design, f); },
        [&](const std::filesystem::path& f) { write_least_cost_csv(doc, design, f); }, false);
}

}  // namespace velmora::kelvaro
