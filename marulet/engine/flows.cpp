/*
 * Computes the flows and invert levels of each pipe for one situation, then fills the start and
 * end level columns of the results table. build_routes turns the From/To node names of the pipe
 * table into routes: lists of pipe numbers that run from a head pipe to an outlet node. table_pass
 * uses those routes in three steps. First it adds each pipe's section flow into itself and every
 * pipe downstream of it. Then it carries invert levels down each route. Last, one junction pass
 * lowers pipe starts that sit above the end of a pipe that feeds them.
 */
#include "marulet/engine/flows.h"

#include "common/numtext.h"
#include "common/translate.h"

#include <cmath>
#include <unordered_map>

namespace velmora::marulet {
namespace {

using numtext::roundtrip_general;

enum class Pass { Actual, Futura, FinalActual, FinalFutura };

// Comma-separated list with no spaces, for example {3,7} gives "3,7".
std::string join_numbers(const std::vector<int>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) out += (i ? "," : "") + std::to_string(numbers[i]);
    return out;
}

// Rebuilds the flow lists and doc.qinf on every call. It reads doc.longitud and the infiltration
// rate column of the results table, so both must already hold one value per pipe. Future passes
// raise the population by growth over the design period.
void table_pass(Document& doc, Pass pass) {
    const bool future = pass == Pass::Futura || pass == Pass::FinalFutura;
    const bool terrain = pass == Pass::Actual || pass == Pass::Futura;
    const DesignParameters& par = doc.parameters;
    const int nl = data_rows(doc);
    SituationLists& lists = future ? doc.futuro : doc.actual;
    // With exponent 0 the growth factor is 1, so the current population is households times people
    // per house.
    const double exponent = future ? par.design_period : 0.0;

    for (auto* l : {&lists.qm, &lists.fh, &lists.qd, &lists.qil, &lists.qsanitario, &lists.qacumulado}) l->clear();
    if (terrain) lists.pendiente.clear();
    doc.qinf.clear();

    // Only the current terrain pass builds routes. The other passes reuse the doc.RutaList it left
    // behind, so tablaactual has to run before them.
    if (pass == Pass::Actual) build_routes(doc);

    // Section flows.
    for (int k = 1; k <= nl; ++k) {
        const int row = k + 1;
        const std::string& hh = doc.SG4(kHouseholds, row);
        // An empty cell counts as 0 households. Any other text goes through the strict integer
        // read.
        double h = hh.empty() ? 0.0 : static_cast<double>(numtext::read_int_strict(hh));
        double p = population(h, par.people_per_house, par.growth_rate, exponent, k);
        // Mean flow in L/s: 8640000 is 86400 seconds per day times 100, because C is a percentage.
        // For 50 people, 120 L/day and C = 70: 50*120*70/8640000 ≈ 0.0486.
        double qm = roundtrip_general(p * par.daily_usage * par.contribution / 8640000.0);
        // Peak factor falls as the population grows. For p = 0 it gives 18/4 = 4.5, and for p =
        // 1000 it gives 19/5 = 3.8.
        double m = roundtrip_general((18 + std::sqrt(p / 1000)) / (4 + std::sqrt(p / 1000)));
        double qd = roundtrip_general(qm * m);
        double length = doc.longitud[static_cast<size_t>(k - 1)];
        // The per-length rate is read strictly from results column 17 of the same row, so that
        // column must hold a number for every pipe.
        double rate = numtext::read_strict(doc.ZCSG5(kResInfiltrationRate, row));
        // Length times rate plus the fixed manhole allowance H (both per day) is turned into a
        // per-second flow.
        double qinf = roundtrip_general((length * rate + par.manhole_infiltration) / 86400.0);
        double qil = roundtrip_general(p * par.illegal_flow / 86400.0);
        lists.qm.push_back(qm);
        lists.fh.push_back(m);
        lists.qd.push_back(qd);
        doc.qinf.push_back(qinf);
        lists.qil.push_back(qil);
        lists.qsanitario.push_back(roundtrip_general(qd + qinf + qil));
    }

    // Accumulation: each pipe's own flow once into itself and everything downstream.
    lists.qacumulado.assign(static_cast<size_t>(nl), 0.0);
    // Routes that meet share their downstream pipes. Marking a pipe once its flow has been added
    // keeps a shared pipe's own flow from being counted once per route that passes through it.
    std::vector<char> visited(static_cast<size_t>(nl), 0);
    for (const auto& route : doc.RutaList) {
        for (size_t s = 0; s < route.size(); ++s) {
            size_t k = static_cast<size_t>(route[s] - 1);
            if (visited[k]) continue;
            double qs = lists.qsanitario[k];
            for (size_t t = s; t < route.size(); ++t) {
                double& acc = lists.qacumulado[static_cast<size_t>(route[t] - 1)];
                acc = roundtrip_general(acc + qs);
            }
            visited[k] = 1;
        }
    }

    // Invert levels along the routes.
    const double unset = roundtrip_general(1e16);
    doc.cpi.assign(static_cast<size_t>(nl), unset);
    doc.cpf.assign(static_cast<size_t>(nl), unset);
    for (const auto& route : doc.RutaList) {
        for (size_t s = 0; s < route.size(); ++s) {
            size_t k = static_cast<size_t>(route[s] - 1);
            int row = route[s] + 1;
            double length = doc.longitud[k];
            // Levels sit one trench depth below ground. Example: ground 100 and 98 with T = 1 give
            // up = 99 and down = 97. Over 50 m that is a slope of (99-97)/50*100 = 4 %, so cpf =
            // 97.
            double up = valor(doc.SG4, kGroundFrom, row) - par.trench_depth;
            double down = valor(doc.SG4, kGroundTo, row) - par.trench_depth;
            // A pipe that lies on several routes keeps the lowest start any of them gives it.
            if (doc.cpi[k] > up) doc.cpi[k] = roundtrip_general(up);
            // A pipe never starts above the end level of the pipe before it on the route.
            if (s > 0) {
                double end_before = doc.cpf[static_cast<size_t>(route[s - 1] - 1)];
                if (end_before < doc.cpi[k]) doc.cpi[k] = end_before;
            }
            // A slope below Smin is lifted to Smin. Example: 0.2 % becomes 0.44 %, so over 50 m
            // cpf = 99 - 0.22 = 98.78.
            double slope = terrain ? (doc.cpi[k] - down) / length * 100 : doc.pendiente[k];
            if (slope < par.min_slope) slope = par.min_slope;
            doc.cpf[k] = roundtrip_general(doc.cpi[k] - length * slope / 100);
        }
    }

    // Junction pass, once, in row order.
    NodeIds ids = node_ids(doc, nl);
    // For each pipe q, any pipe s that ends at q's From node below q's start pulls q's start down
    // to that end. q's end is then recomputed from its existing drop, floored at Smin. The outer
    // loop runs once in row order, so a level lowered here reaches only the pipes handled after
    // it.
    for (int q = 0; q < nl; ++q) {
        for (int s = 0; s < nl; ++s) {
            if (ids.from[q] != ids.to[s] || !(doc.cpf[s] < doc.cpi[q])) continue;
            double length = doc.longitud[static_cast<size_t>(q)];
            doc.cpi[q] = doc.cpf[s];
            double slope = (doc.cpi[q] - doc.cpf[q]) / length * 100;
            if (slope < par.min_slope) slope = par.min_slope;
            doc.cpf[q] = roundtrip_general(doc.cpi[q] - slope / 100 * length);
        }
    }
    // The results table grows to nl + 2 rows (two header rows plus one per pipe) before any level
    // is written.
    if (doc.ZCSG5.row_count() < nl + 2) doc.ZCSG5.set_row_count(nl + 2);
    for (int k = 1; k <= nl; ++k) {
        doc.ZCSG5.set_cell(kResStartLevel, k + 1, numtext::format_general(doc.cpi[static_cast<size_t>(k - 1)]));
        doc.ZCSG5.set_cell(kResEndLevel, k + 1, numtext::format_general(doc.cpf[static_cast<size_t>(k - 1)]));
    }

    // Terrain slopes, not floored.
    if (terrain) {
        // Read back from the stored levels, so each slope is the one its end level was actually
        // built with.
        for (size_t k = 0; k < static_cast<size_t>(nl); ++k)
            lists.pendiente.push_back(roundtrip_general((doc.cpi[k] - doc.cpf[k]) / doc.longitud[k] * 100));
    }
}

}  // namespace

// Gives node names dense ids in order of first appearance, going From then To, row by row. Rows
// A→B and B→C give A=0, B=1, C=2 and count 3. An empty name also gets an id.
NodeIds node_ids(const Document& doc, int nl) {
    NodeIds ids;
    std::unordered_map<std::string, int> names;
    auto id = [&](const std::string& name) {
        auto [it, inserted] = names.emplace(name, ids.count);
        if (inserted) ++ids.count;
        return it->second;
    };
    for (int k = 1; k <= nl; ++k) {
        ids.from.push_back(id(denudo(doc, k + 1)));
        ids.to.push_back(id(anudo(doc, k + 1)));
    }
    return ids;
}

// A head pipe is one whose From node is no pipe's To node. An outlet is a node that appears only
// as a To. One route is walked from each head pipe. Pipes missing from every finished route stop
// the calculation with their numbers, and RutaList is left empty.
void build_routes(Document& doc) {
    const int nl = data_rows(doc);
    doc.RutaList.clear();
    NodeIds ids = node_ids(doc, nl);
    std::vector<char> is_from(static_cast<size_t>(ids.count), 0), is_to(static_cast<size_t>(ids.count), 0);
    for (int k = 0; k < nl; ++k) {
        is_from[static_cast<size_t>(ids.from[k])] = 1;
        is_to[static_cast<size_t>(ids.to[k])] = 1;
    }
    std::vector<char> covered(static_cast<size_t>(nl), 0);
    for (int head = 0; head < nl; ++head) {
        // A node that some pipe flows into is not a start, so branches joining later are reached
        // only through their own head.
        if (is_to[static_cast<size_t>(ids.from[head])]) continue;  // not a head pipe
        std::vector<int> route;
        int current = ids.from[head];
        bool started = false, finished = false, broken = false;
        // A route is at most nl pipes long and needs at most nl full scans.
        for (int scan = 0; !finished && !broken; ++scan) {
            // Each scan follows `current` only through rows after the last match, so a route that
            // runs back to lower rows needs further scans.
            if (scan >= nl) {
                broken = true;
                break;
            }
            for (int r = 0; r < nl; ++r) {
                if (ids.from[r] != current) continue;
                // Other rows can leave the head's From node before the head row itself. Nothing is
                // taken until the head row is reached.
                if (r == head) started = true;
                if (!started) continue;
                route.push_back(r + 1);
                current = ids.to[r];
                // The walk ends on reaching a node that is only ever a To.
                if (is_to[static_cast<size_t>(current)] && !is_from[static_cast<size_t>(current)]) finished = true;
                // A route with more than nl pipes must revisit a pipe, which means a closed loop.
                if (static_cast<int>(route.size()) > nl) {
                    broken = true;
                    break;
                }
            }
        }
        // Walks that hit the scan limit or a loop are dropped. Their pipes show up below as
        // stranded unless another route covers them.
        if (finished && !broken) {
            for (int k : route) covered[static_cast<size_t>(k - 1)] = 1;
            doc.RutaList.push_back(std::move(route));
        }
    }
    std::vector<int> stranded;
    for (int k = 0; k < nl; ++k)
        if (!covered[static_cast<size_t>(k)]) stranded.push_back(k + 1);
    // Every pipe has to lie on at least one finished route, or none of the routes are kept.
    if (!stranded.empty()) {
        doc.RutaList.clear();
        throw CalculationStop("Warning", fill(vtr("Marulet", "The network cannot be calculated: the flow of "
                                                             "pipes #%1 does not reach an outlet node (a closed "
                                                             "loop or no outlet)"),
                                              {join_numbers(stranded)}));
    }
}

// Households × people per house × (1 + r/100)^exponent, rounded to a whole number. Example: 10
// households, 5 people, 3 % over 50 years gives 50 × 1.03^50 ≈ 219.2, so 219. A NaN result also
// fails the range test and stops the calculation.
unsigned population(double households, double people_per_house, double growth_rate, double exponent, int pipe) {
    double p = std::nearbyint(households * people_per_house * std::pow(1 + growth_rate / 100, exponent));
    if (!(p >= 0 && p <= 65535))
        throw CalculationStop("Warning", fill(vtr("Marulet", "The population of pipe #%1 (%2) is outside the "
                                                             "range 0 to 65535 that a section can hold"),
                                              {std::to_string(pipe), numtext::format_general(p)}));
    return static_cast<unsigned>(p);
}

void tablaactual(Document& doc) { table_pass(doc, Pass::Actual); }
void tablafutura(Document& doc) { table_pass(doc, Pass::Futura); }
void tablafinalactual(Document& doc) { table_pass(doc, Pass::FinalActual); }
void tablafinalfutura(Document& doc) { table_pass(doc, Pass::FinalFutura); }

}  // namespace velmora::marulet
