#include "marulet/engine/swmm_export.h"

#include "common/errors.h"
#include "common/inp_file.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/translate.h"

#include <algorithm>
#include <map>
#include <set>

namespace velmora::marulet {
namespace {

constexpr double kInch = 0.0254;
constexpr int kLevelDecimals = 4;

// The per-pipe flows the results table shows: the lists of the view shown
// when their accumulated flows are the table's, else those of the other
// situation (a calculation fills the table with the current flows whatever
// view is selected); nullptr when neither matches.
const SituationLists* shown_flows(const Document& doc, int nl) {
    auto matches = [&](const SituationLists& s) {
        if (s.qacumulado.size() < static_cast<size_t>(nl) || s.qsanitario.size() < static_cast<size_t>(nl))
            return false;
        for (int k = 1; k <= nl; ++k)
            if (numtext::format_pattern(s.qacumulado[static_cast<size_t>(k - 1)], "0.00") !=
                doc.ZCSG5(kResAccumulated, k + 1))
                return false;
        return true;
    };
    const SituationLists& first = doc.view == View::Future ? doc.futuro : doc.actual;
    const SituationLists& second = doc.view == View::Future ? doc.actual : doc.futuro;
    if (matches(first)) return &first;
    if (matches(second)) return &second;
    return nullptr;
}

}  // namespace

std::string swmm_filter() { return vtr("Marulet", "SWMM input file (*.inp)") + "|*.inp"; }

std::vector<std::string> swmm_lines(const Document& doc) {
    if (doc.calculated_inputs.empty())
        throw CommandError(vtr("Marulet", "There is no complete calculation to export. Press \"To Calculate\" first."));
    if (results_out_of_date(doc))
        throw CommandError(vtr("Marulet", "The results are out of date: the data changed after the last calculation. "
                                          "Press \"To Calculate\" again before exporting."));
    const int nl = data_rows(doc);
    const Grid& res = doc.ZCSG5;
    const SituationLists* flows = shown_flows(doc, nl);
    if (nl == 0 || res.row_count() < nl + 2 || doc.diametro.size() < static_cast<size_t>(nl) || !flows)
        throw CommandError(vtr("Marulet", "The results table does not hold the flows of the last calculation. "
                                          "Press \"To Calculate\" again before exporting."));

    struct Pipe {
        std::string id, from, to, length, manning;
        double start = 0, end = 0, diameter = 0, inflow = 0;
    };
    std::vector<Pipe> pipes;
    // The kind of name in the shared message for a name the file cannot take.
    const std::string manhole_word = vtr("Marulet", "manhole");
    std::map<std::string, double> ground, invert;
    std::map<std::string, int> leaving, arriving;
    std::vector<std::string> order;  // manholes in order of first mention
    auto mention = [&](const std::string& node) {
        if (!invert.count(node)) {
            order.push_back(node);
            invert[node] = 1e300;
        }
    };
    for (int k = 1; k <= nl; ++k) {
        const int r = k + 1;
        Pipe p;
        p.id = "P" + res(kResPipe, r);
        p.from = res(kResFrom, r);
        p.to = res(kResTo, r);
        inp::require_id(p.from, manhole_word, "SWMM");
        inp::require_id(p.to, manhole_word, "SWMM");
        inp::require_id(p.id, vtr("Marulet", "pipe"), "SWMM");
        p.length = res(kResLength, r);
        p.manning = res(kResManning, r);
        p.start = numtext::round_to(numtext::read_strict(res(kResStartLevel, r)), kLevelDecimals);
        p.end = numtext::round_to(numtext::read_strict(res(kResEndLevel, r)), kLevelDecimals);
        p.diameter = doc.diametro[static_cast<size_t>(k - 1)] * kInch;
        p.inflow = flows->qsanitario[static_cast<size_t>(k - 1)];
        mention(p.from);
        mention(p.to);
        invert[p.from] = std::min(invert[p.from], p.start);
        invert[p.to] = std::min(invert[p.to], p.end);
        // The ground of the last row naming the manhole, as the drawing takes it.
        ground[p.from] = numtext::read_strict(doc.SG4(kGroundFrom, r));
        ground[p.to] = numtext::read_strict(doc.SG4(kGroundTo, r));
        ++leaving[p.from];
        ++arriving[p.to];
        pipes.push_back(std::move(p));
    }

    // The node each conduit leaves from and reaches in the file; the second
    // and later pipes of a head manhole or of an outlet get a node of their own.
    std::map<std::string, int> starts_seen, ends_seen;
    std::vector<std::string> start_node(pipes.size()), end_node(pipes.size());
    std::map<std::string, std::string> manhole_of;  // file node -> manhole
    std::set<std::string> outfalls;
    for (size_t i = 0; i < pipes.size(); ++i) {
        const Pipe& p = pipes[i];
        auto own = [&](const std::string& manhole, int seen) {
            const std::string id = seen == 0 ? manhole : manhole + "-" + p.id;
            if (seen > 0) {
                inp::require_id(id, manhole_word, "SWMM");
                if (invert.count(id))
                    throw CommandError(fill(vtr("Marulet", "The manhole '%1' is named like the %2 inlet of manhole "
                                                           "'%3': rename it."),
                                            {id, p.id, manhole}));
            }
            manhole_of[id] = manhole;
            return id;
        };
        start_node[i] = own(p.from, starts_seen[p.from]++);
        const bool outlet = leaving[p.to] == 0;
        end_node[i] = outlet ? own(p.to, ends_seen[p.to]++) : p.to;
        if (outlet) outfalls.insert(end_node[i]);
        else manhole_of[p.to] = p.to;
    }

    inp::Writer w;
    w.section("TITLE");
    std::string title = doc.project_name;
    if (!title.empty() && title.front() == '[') title.front() = '(';
    w.text(title);
    w.comment(std::string("Sewer network designed with Marulet; flows of the ") +
              (flows == &doc.futuro ? "end of the design period" : "beginning of the period") + ".");

    w.section("OPTIONS");
    w.captions({"Option", "Value"});
    w.record({"FLOW_UNITS", "LPS"});
    w.record({"FLOW_ROUTING", "STEADY"});
    w.record({"LINK_OFFSETS", "DEPTH"});

    // Junctions: every file node that is not an outfall, in order of mention.
    std::vector<std::string> junctions;
    for (const auto& manhole : order)
        if (manhole_of.count(manhole) && !outfalls.count(manhole)) junctions.push_back(manhole);
    for (size_t i = 0; i < pipes.size(); ++i)
        if (start_node[i] != pipes[i].from) junctions.push_back(start_node[i]);
    auto depth = [&](const std::string& manhole) { return std::max(0.0, ground[manhole] - invert[manhole]); };

    w.section("JUNCTIONS");
    w.captions({"Name", "Elevation", "MaxDepth", "InitDepth", "SurDepth", "Aponded"});
    for (const auto& j : junctions) {
        const std::string& m = manhole_of[j];
        w.record({j, inp::number(invert[m], kLevelDecimals), inp::number(depth(m), kLevelDecimals), "0", "0", "0"});
    }

    w.section("OUTFALLS");
    w.captions({"Name", "Elevation", "Type", "Gated"});
    for (size_t i = 0; i < pipes.size(); ++i)
        if (outfalls.count(end_node[i]))
            w.record({end_node[i], inp::number(invert[pipes[i].to], kLevelDecimals), "FREE", "NO"});

    w.section("CONDUITS");
    w.captions({"Name", "FromNode", "ToNode", "Length", "Roughness", "InOffset", "OutOffset", "InitFlow", "MaxFlow"});
    for (size_t i = 0; i < pipes.size(); ++i) {
        const Pipe& p = pipes[i];
        w.record({p.id, start_node[i], end_node[i], p.length, p.manning,
                  inp::number(p.start - invert[p.from], kLevelDecimals), inp::number(p.end - invert[p.to], kLevelDecimals),
                  "0", "0"});
    }

    w.section("XSECTIONS");
    w.captions({"Link", "Shape", "Geom1", "Geom2", "Geom3", "Geom4", "Barrels"});
    for (const auto& p : pipes) w.record({p.id, "CIRCULAR", inp::number(p.diameter, 5), "0", "0", "0", "1"});

    w.section("INFLOWS");
    w.captions({"Node", "Constituent", "TimeSeries", "Type", "Mfactor", "Sfactor", "Baseline"});
    for (size_t i = 0; i < pipes.size(); ++i)
        if (pipes[i].inflow > 0)
            w.record({start_node[i], "FLOW", "\"\"", "FLOW", "1.0", "1.0", inp::number(pipes[i].inflow)});

    // Plan positions, y turned upwards as the simulator's map draws it.
    std::map<std::string, std::pair<double, double>> at;
    const PlanLists& plan = doc.plan;
    for (size_t k = 0; k < plan.tramosnudos.size(); ++k)
        for (size_t i = 0; i < plan.tramosnudos[k].size(); ++i) {
            if (k >= plan.tramosx.size() || k >= plan.tramosy.size() || i >= plan.tramosx[k].size() ||
                i >= plan.tramosy[k].size())
                continue;
            at.emplace(plan.tramosnudos[k][i],
                       std::pair{numtext::read_lenient(plan.tramosx[k][i]), -numtext::read_lenient(plan.tramosy[k][i])});
        }
    std::vector<std::vector<std::string>> coordinates;
    std::set<std::string> placed;
    auto place = [&](const std::string& id) {
        if (!placed.insert(id).second) return;
        if (auto it = at.find(manhole_of[id]); it != at.end())
            coordinates.push_back({id, inp::number(it->second.first, 2), inp::number(it->second.second, 2)});
    };
    for (const auto& j : junctions) place(j);
    for (size_t i = 0; i < pipes.size(); ++i)
        if (outfalls.count(end_node[i])) place(end_node[i]);
    if (!coordinates.empty()) {
        w.section("COORDINATES");
        w.captions({"Node", "X-Coord", "Y-Coord"});
        for (const auto& c : coordinates) w.record(c);
    }
    return w.lines();
}

void write_swmm(const Document& doc, const std::filesystem::path& file) { textfile::write_lines(file, swmm_lines(doc)); }

bool export_swmm_command(Document& doc, Messages& messages, FileDialogs& dialogs,
                         const std::filesystem::path& projects_dir) {
    return inp::export_command([&] { return swmm_lines(doc); }, swmm_filter(), projects_dir,
                               doc.project_file.empty() ? doc.project_name : doc.project_file.stem().string(), dialogs,
                               messages);
}

}  // namespace velmora::marulet
