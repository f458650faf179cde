/*
 * Turns the result sheet of a completed, current design into the lines of an EPANET input file,
 * and writes them to a named file or through the save dialog. epanet_lines walks the sheet once.
 * Each section row opens a reservoir at the next row's "From" chainage. Each stretch row adds a
 * pipe from the current node (`at`) to its "To" chainage and a junction there. The line's flow
 * becomes the demand of the junction that ends each section. The collected nodes and pipes are
 * then written through inp::Writer; the other two functions only send those lines to a file.
 */
#include "tosquin/engine/epanet_export.h"

#include "common/errors.h"
#include "common/inp_file.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/translate.h"
#include "tosquin/engine/design.h"

#include <array>
#include <string>

namespace velmora::tosquin {
namespace {

// Sheet columns read here.
constexpr int kFrom = 0, kTo = 1, kDist = 2, kId = 3, kToElev = 9, kFromHgl = 10;
// Metres a box's reservoir is drawn above its junction on the profile map.
constexpr double kBoxRise = 5;

// The sheet keeps its section labels in English, so this prefix test does not depend on the user's
// language.
bool is_section_row(const Grid& sheet, int r) { return sheet(kFrom, r).rfind("Section ", 0) == 0; }

}  // namespace

std::vector<std::string> epanet_lines(const Document& doc) {
    if (doc.designed_inputs.empty())
        throw CommandError(vtr("Tosquin", "There is no complete design to export. The line is designed when the "
                                          "\"Main Pipeline\" tab is shown; a design that stopped cannot be exported."));
    if (!design_current(doc))
        throw CommandError(vtr("Tosquin", "The design is out of date: the data changed after it was made. Show the "
                                          "\"Main Pipeline\" tab to design the line again before exporting."));
    const Grid& sheet = doc.StringGrid1;
    // The flow is formatted once and used as the text of every non-zero demand.
    const std::string flow = inp::number(doc.caudal);

    struct Node {
        std::string id;
        double elevation = 0, x = 0;
    };
    std::vector<Node> reservoirs, junctions;
    std::vector<std::string> demands;  // per junction
    std::vector<std::array<std::string, 6>> pipes;  // id, node1, node2, length, diameter, C
    int skipped = 0;
    // This stays empty until the first section row, so stretch rows before it are ignored.
    std::string at;  // the node the next stretch starts from
    for (int r = 1; r < sheet.row_count(); ++r) {
        if (is_section_row(sheet, r)) {
            // A section starts at the source or at a box: a reservoir at its
            // ground, the head the section's grade line starts from.
            const int first = r + 1;
            // A section row followed by nothing or by another section row has no stretch and gets
            // no reservoir.
            if (first >= sheet.row_count() || is_section_row(sheet, first)) continue;
            const std::string chainage = sheet(kFrom, first);
            // The first section with stretches starts at the source; every later one starts at a
            // box.
            const bool source = reservoirs.empty();
            // The upstream section's last junction lies at the box's chainage and takes the flow
            // there.
            if (!source && !demands.empty()) demands.back() = flow;  // the upstream section ends at the box
            // For example, a box at "467.19" gives the reservoir "BPB-467.19", beside the upstream
            // junction "467.19".
            at = source ? chainage : "BPB-" + chainage;
            // The reservoir's head is the section's starting grade line ("From HGL"), and its map
            // x is the chainage.
            reservoirs.push_back(Node{at, numtext::read_strict(sheet(kFromHgl, first)), numtext::read_strict(chainage)});
            continue;
        }
        if (at.empty()) continue;
        const std::string to = sheet(kTo, r);
        // A stretch of no length (a predetermined section starting on a
        // breakpoint) carries no loss; EPANET takes no pipe of length 0.
        if (numtext::read_strict(sheet(kDist, r)) <= 0 || to == at) {
            // The stretch is dropped without moving `at`, so the next pipe starts from the same
            // node.
            ++skipped;
            continue;
        }
        // Rows beyond sheet_hwc give an empty text, which fails the number test below and stops
        // the export.
        const std::string hwc = static_cast<size_t>(r) < doc.sheet_hwc.size() ? doc.sheet_hwc[r] : "";
        if (!numtext::is_number(hwc) || !numtext::is_number(sheet(kId, r)))
            throw CommandError(fill(vtr("Tosquin", "The stretch from %1 to %2 has no internal diameter or "
                                                   "Hazen-Williams coefficient: design the line again."),
                                    {sheet(kFrom, r), to}));
        inp::require_id(to, "chainage", "EPANET");
        // Pipe numbers count only the pipes kept, so skipped stretches leave no gap; length and
        // diameter are copied as the sheet writes them.
        pipes.push_back({"P" + std::to_string(pipes.size() + 1), at, to, sheet(kDist, r), sheet(kId, r), hwc});
        junctions.push_back(Node{to, numtext::read_strict(sheet(kToElev, r)), numtext::read_strict(to)});
        // Demands run parallel to junctions by index; all are zero until a section end or the
        // line's end is known.
        demands.push_back("0");
        at = to;
    }
    // This also guarantees that the demands list is non-empty before its back() is used.
    if (demands.empty()) throw CommandError(vtr("Tosquin", "The design has no stretch to export."));
    demands.back() = flow;  // the end of the line

    inp::Writer w;
    w.section("TITLE");
    std::string title = doc.Edit1;
    // In the INP format a line starting with '[' opens a section, so a title beginning with '['
    // has it replaced.
    if (!title.empty() && title.front() == '[') title.front() = '(';
    w.text(title);
    w.comment("Main pipeline designed with Tosquin: the line's flow of " + flow +
              " L/s leaves at the end of every section (a break pressure box or the end of the line).");

    w.section("JUNCTIONS");
    w.captions({"ID", "Elev", "Demand"});
    for (size_t i = 0; i < junctions.size(); ++i)
        w.record({junctions[i].id, inp::number(junctions[i].elevation, 3), demands[i]});

    w.section("RESERVOIRS");
    w.captions({"ID", "Head"});
    for (const auto& r : reservoirs) w.record({r.id, inp::number(r.elevation, 3)});
    if (reservoirs.size() > 1)
        w.comment("BPB-<chainage>: the break pressure box at that chainage, feeding the next section; the "
                  "section before it ends at junction <chainage>.");

    w.section("PIPES");
    w.captions({"ID", "Node1", "Node2", "Length", "Diameter", "Roughness", "MinorLoss", "Status"});
    for (const auto& p : pipes) w.record({p[0], p[1], p[2], p[3], p[4], p[5], "0", "Open"});
    if (skipped > 0)
        w.comment(std::to_string(skipped) + " stretch(es) of the sheet of length 0 carry no loss and are left out.");

    w.section("OPTIONS");
    w.record({"Units", "LPS"});
    w.record({"Headloss", "H-W"});

    w.section("COORDINATES");
    w.captions({"Node", "X-Coord", "Y-Coord"});
    for (size_t i = 0; i < reservoirs.size(); ++i)
        w.record({reservoirs[i].id, inp::number(reservoirs[i].x, 2),
                  inp::number(reservoirs[i].elevation + (i == 0 ? 0 : kBoxRise), 2)});
    for (const auto& j : junctions) w.record({j.id, inp::number(j.x, 2), inp::number(j.elevation, 2)});
    w.section("END");
    return w.lines();
}

void write_epanet(const Document& doc, const std::filesystem::path& file) {
    textfile::write_lines(file, epanet_lines(doc));
}

bool export_epanet_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    // The lines are built through a callable given to inp::export_command. The proposed name is
    // the project file's stem, or the project title while the project has no file path.
    return inp::export_command([&] { return epanet_lines(doc); }, vtr("Tosquin", kEpanetFilter), doc.carpetaproyectos,
                               doc.archivoproyecto.empty() ? doc.Edit1 : doc.archivoproyecto.stem().string(), dialogs,
                               messages);
}

}  // namespace velmora::tosquin
