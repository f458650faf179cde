#include "kelvaro/engine/epanet_export.h"

#include "common/errors.h"
#include "common/inp_file.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "kelvaro/engine/design.h"
#include "common/translate.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace velmora::kelvaro {
namespace {

// ZCSG5 columns read here.
constexpr int kResPipe = 1, kResFrom = 2, kResTo = 3, kResLength = 4, kResDesignFlow = 8, kResHwc = 10,
              kResElevFrom = 13, kResElevTo = 14;
// Plan units a box's reservoir is drawn to the right of its node, so that
// both can be picked on the simulator's map.
constexpr double kBoxOffset = 10;

// A result cell as a number; "#,##0.000" cells carry thousands separators.
double result_number(const Grid& res, int c, int r) {
    std::string text = res(c, r);
    std::erase(text, ',');
    return numtext::read_strict(text);
}

void check_id(const std::string& id, const std::string& what) { inp::require_id(id, what, "EPANET"); }

}  // namespace

std::string epanet_filter() { return vtr("Kelvaro", "EPANET input file (*.inp)") + "|*.inp"; }

TextList epanet_lines(const Document& doc) {
    const Grid& res = doc.ZCSG5;
    if (doc.calculated_inputs.empty() || res.row_count() < 4)
        throw CommandError(vtr("Kelvaro", "There is no complete calculation to export. Press \"To Calculate\" first."));
    if (results_out_of_date(doc))
        throw CommandError(vtr("Kelvaro",
                               "The results are out of date: the data changed after the last "
                               "calculation. Press \"To Calculate\" again before exporting."));

    struct Pipe {
        std::string id, from, to, length, hwc, internal;
        double flow = 0, elev_from = 0, elev_to = 0;
    };
    std::vector<Pipe> pipes;
    const int total_row = res.row_count() - 1;  // the "Total" row
    for (int r = 2; r < total_row; ++r) {
        Pipe p;
        p.id = "P" + res(kResPipe, r);
        p.from = res(kResFrom, r);
        p.to = res(kResTo, r);
        p.length = res(kResLength, r);
        p.hwc = res(kResHwc, r);
        p.internal = static_cast<size_t>(r) < doc.result_internal_mm.size() ? doc.result_internal_mm[r] : "";
        if (p.internal.empty() || !numtext::is_number(p.internal))
            throw CommandError(fill(vtr("Kelvaro", "Pipe %1 has no internal diameter in the catalogue: calculate again."),
                                    {res(kResPipe, r)}));
        p.flow = result_number(res, kResDesignFlow, r);
        p.elev_from = result_number(res, kResElevFrom, r);
        p.elev_to = result_number(res, kResElevTo, r);
        check_id(p.from, vtr("Kelvaro", "node"));
        check_id(p.to, vtr("Kelvaro", "node"));
        check_id(p.id, vtr("Kelvaro", "pipe"));
        pipes.push_back(std::move(p));
    }

    // The source and the boxes, which restart the grade line at their ground.
    const std::string source = doc.bpbnudos.empty() ? pipes.front().from : doc.bpbnudos.front();
    std::set<std::string> boxes;
    for (size_t i = 1; i < doc.bpbnudos.size(); ++i) boxes.insert(doc.bpbnudos[i]);
    auto box_reservoir = [](const std::string& node) { return "BPB-" + node; };
    // The node a pipe leaves from in the file: the box's reservoir for a pipe
    // that leaves a box, else its "From" node.
    auto start_of = [&](const Pipe& p) { return boxes.count(p.from) ? box_reservoir(p.from) : p.from; };

    // Junctions in order of first appearance as a "To" node; demand = design
    // flow arriving minus the design flows leaving from the junction side.
    std::vector<std::string> junctions;
    std::map<std::string, double> demand, elevation;
    for (const auto& p : pipes) {
        if (!demand.count(p.to)) junctions.push_back(p.to);
        demand[p.to] += p.flow;
        elevation[p.to] = p.elev_to;
    }
    std::map<std::string, double> reservoir_head;
    std::map<std::string, std::string> reservoir_node;
    std::vector<std::string> reservoirs;
    for (const auto& p : pipes) {
        const std::string start = start_of(p);
        if (start != p.from || p.from == source) {
            if (!reservoir_head.count(start)) reservoirs.push_back(start);
            reservoir_head[start] = p.elev_from;
            reservoir_node[start] = p.from;
            if (start != p.from) check_id(start, vtr("Kelvaro", "break pressure box reservoir"));
        } else {
            demand[p.from] -= p.flow;
        }
    }
    if (demand.count(source))
        throw CommandError(
            fill(vtr("Kelvaro", "The source node %1 is also the end of a pipe: the network is not a tree."), {source}));

    inp::Writer w;
    w.section("TITLE");
    std::string title = doc.Edit1;
    if (!title.empty() && title.front() == '[') title.front() = '(';
    w.text(title);
    w.comment("Branched network designed with Kelvaro. Demands in L/s make every pipe carry its design flow");
    w.comment("(\"For design\"); instantaneous flows are not additive, so a junction's demand may be negative.");

    w.section("JUNCTIONS");
    w.captions({"ID", "Elev", "Demand"});
    for (const auto& j : junctions) w.record({j, inp::number(elevation[j], 3), inp::number(demand[j])});

    w.section("RESERVOIRS");
    w.captions({"ID", "Head"});
    for (const auto& r : reservoirs) w.record({r, inp::number(reservoir_head[r], 3)});
    if (!boxes.empty())
        w.comment("BPB-<node>: the break pressure box at that node, feeding the pipes that leave it; the pipe "
                  "that reaches the box ends at junction <node>.");

    w.section("PIPES");
    w.captions({"ID", "Node1", "Node2", "Length", "Diameter", "Roughness", "MinorLoss", "Status"});
    for (const auto& p : pipes) w.record({p.id, start_of(p), p.to, p.length, p.internal, p.hwc, "0", "Open"});

    w.section("OPTIONS");
    w.record({"Units", "LPS"});
    w.record({"Headloss", "H-W"});

    // Plan positions, y turned upwards as the simulator's map draws it.
    std::map<std::string, std::pair<double, double>> at;
    for (size_t k = 0; k < doc.tramosnudos.size(); ++k)
        for (size_t i = 0; i < doc.tramosnudos[k].size(); ++i) {
            if (k >= doc.tramosx.size() || k >= doc.tramosy.size() || i >= doc.tramosx[k].size() ||
                i >= doc.tramosy[k].size())
                continue;
            at.emplace(doc.tramosnudos[k][i],
                       std::pair{numtext::read_lenient(doc.tramosx[k][i]), -numtext::read_lenient(doc.tramosy[k][i])});
        }
    std::vector<std::array<std::string, 3>> coordinates;
    auto place = [&](const std::string& id, const std::string& node, double dx) {
        if (auto it = at.find(node); it != at.end())
            coordinates.push_back({id, inp::number(it->second.first + dx, 2), inp::number(it->second.second, 2)});
    };
    for (const auto& r : reservoirs) place(r, reservoir_node[r], r == source ? 0 : kBoxOffset);
    for (const auto& j : junctions) place(j, j, 0);
    if (!coordinates.empty()) {
        w.section("COORDINATES");
        w.captions({"Node", "X-Coord", "Y-Coord"});
        for (const auto& c : coordinates) w.record({c[0], c[1], c[2]});
    }
    w.section("END");
    return w.lines();
}

void write_epanet(const Document& doc, const std::filesystem::path& file) {
    textfile::write_lines(file, epanet_lines(doc));
}

bool export_epanet_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    return inp::export_command([&] { return epanet_lines(doc); }, epanet_filter(), doc.carpetaproyectos,
                               doc.last_file.empty() ? doc.Edit1 : doc.last_file.stem().string(), dialogs, messages);
}

}  // namespace velmora::kelvaro
