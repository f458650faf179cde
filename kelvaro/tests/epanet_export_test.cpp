// "Export to EPANET (*.inp)": the file re-read with a small parser, and the
// network it describes solved as EPANET would solve a tree, against the design.
#include "common/errors.h"
#include "common/numtext.h"
#include "common/tests/epanet_tree.h"
#include "common/tests/inp_reader.h"
#include "common/tests/test_dir.h"
#include "common/textfile.h"
#include "kelvaro/engine/design.h"
#include "kelvaro/engine/epanet_export.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/project_files.h"
#include "kelvaro/engine/topology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace velmora::kelvaro {
namespace {

namespace fs = std::filesystem;
namespace nt = velmora::numtext;
using testing::read_inp;
using testing::solve_tree;

Document with_catalogue() {
    const fs::path data = KELVARO_DATA_DIR;
    Document doc;
    doc.catalogue = load_catalogue(data / "pipes_branch.csv");
    doc.diammin = 0;
    doc.diammax = 5;
    doc.chw = 140;
    doc.IQF = 0.15;
    doc.unidaddiametro = "\"";
    build_catalogue_slices(doc);
    return doc;
}

Document shipped_example() {
    Document doc = with_catalogue();
    apply_project(doc, read_project(fs::path(KELVARO_DATA_DIR) / "examples" / "villa_alta.bra", true));
    after_open(doc);
    return doc;
}

// A random tree of `nodes` nodes falling away from the source, with a break
// pressure box at `box` (0: none). Not a network of this repository.
Document random_tree(unsigned seed, int nodes, int box) {
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    Document doc = with_catalogue();
    doc.Edit2 = "10";
    doc.Edit3 = "0.0157";
    std::vector<double> elevation{1000};
    std::vector<std::vector<std::string>> rows;
    for (int n = 2; n <= nodes; ++n) {
        // The source starts a single pipe.
        const int from = n == 2 ? 1 : 2 + std::uniform_int_distribution<int>(0, n - 3)(rng);
        elevation.push_back(elevation[from - 1] - uniform(2, 25));
        rows.push_back({std::to_string(n - 1), std::to_string(from), std::to_string(n), nt::format_fixed(uniform(40, 220), 1),
                        nt::format_fixed(elevation[from - 1], 2), nt::format_fixed(elevation[n - 1], 2),
                        std::to_string(std::uniform_int_distribution<int>(1, 9)(rng)), "1"});
    }
    doc.ZCSG4.set_row_count(2 + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) doc.ZCSG4.set_row(2 + static_cast<int>(i), rows[i]);
    doc.bpbnudos = {"1"};
    doc.bpbx = doc.bpby = {"0"};
    doc.bpblibre = {"n"};
    if (box > 0) {
        // The first node from `box` on that pipes leave.
        auto starts_pipe = [&](int node) {
            for (const auto& row : rows)
                if (row[1] == std::to_string(node)) return true;
            return false;
        };
        while (!starts_pipe(box)) ++box;
        doc.bpbnudos.push_back(std::to_string(box));
        doc.bpbx.push_back("0");
        doc.bpby.push_back("0");
        doc.bpblibre.push_back("n");
        numerarredes(doc);
    }
    return doc;
}

testing::InpFile exported(const Document& doc, const testing::TempDir& dir) {
    const fs::path file = dir / "network.inp";
    write_epanet(doc, file);
    return read_inp(textfile::read_lines(file));
}

// Every node's pressure as EPANET finds it against the design's, within 2 %
// of the head lost from the node's root (source or box) plus 5 cm; and every
// pipe carries its design flow.
void expect_design_reproduced(const Document& doc, const testing::InpFile& inp, const std::string& name) {
    const testing::TreeSolution s = solve_tree(inp);
    EXPECT_TRUE(s.problems.empty()) << name << ": " << (s.problems.empty() ? "" : s.problems.front());
    const Grid& res = doc.ZCSG5;
    std::map<std::string, std::string> feeding;  // node -> the node upstream in the file
    for (const auto& p : inp["PIPES"]) feeding[p[2]] = p[1];
    int checked = 0;
    for (int r = 2; r < res.row_count() - 1; ++r) {
        const std::string node = res(3, r);
        std::string root = node;
        while (feeding.count(root)) root = feeding[root];
        const double lost = s.head.at(root) - nt::read_strict(res(16, r));
        const double design = nt::read_strict(res(18, r));
        ASSERT_TRUE(s.pressure.count(node)) << name << ": node " << node;
        EXPECT_NEAR(s.pressure.at(node), design, 0.02 * lost + 0.05) << name << ": node " << node;
        std::string flow = res(8, r);
        std::erase(flow, ',');
        EXPECT_NEAR(s.flow.at("P" + res(1, r)), nt::read_strict(flow), 1e-6) << name << ": pipe " << res(1, r);
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(inp["JUNCTIONS"].size())) << name;
}

TEST(EpanetExport, ShippedExampleHasItsSectionsIdsAndCounts) {
    Document doc = shipped_example();
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(to_calculate(doc, messages, progress), CalcResult::Done);
    testing::TempDir dir;
    const testing::InpFile inp = exported(doc, dir);
    EXPECT_TRUE(inp.problems.empty()) << inp.problems.front();
    EXPECT_EQ(inp.order, (std::vector<std::string>{"TITLE", "JUNCTIONS", "RESERVOIRS", "PIPES", "OPTIONS",
                                                   "COORDINATES", "END"}));
    ASSERT_EQ(inp["TITLE"].size(), 1u);
    EXPECT_EQ(inp["TITLE"][0], (std::vector<std::string>{"Villa", "Alta", "water", "system"}));
    // 31 pipes, 31 junctions (every node but the source), the source and the box at node 5.
    EXPECT_EQ(inp["PIPES"].size(), 31u);
    EXPECT_EQ(inp["JUNCTIONS"].size(), 31u);
    ASSERT_EQ(inp["RESERVOIRS"].size(), 2u);
    EXPECT_EQ(inp["RESERVOIRS"][0], (std::vector<std::string>{"1", "2860.4"}));
    EXPECT_EQ(inp["RESERVOIRS"][1], (std::vector<std::string>{"BPB-5", "2805"}));
    EXPECT_EQ(inp.find("JUNCTIONS", "5")->at(1), "2805");  // the box's upstream side
    EXPECT_EQ((*inp.find("PIPES", "P4"))[2], "5");          // reaches the box
    EXPECT_EQ((*inp.find("PIPES", "P5"))[1], "BPB-5");      // leaves it
    EXPECT_EQ(inp["OPTIONS"], (std::vector<std::vector<std::string>>{{"Units", "LPS"}, {"Headloss", "H-W"}}));
    EXPECT_EQ(inp["COORDINATES"].size(), 33u);
    EXPECT_EQ(*inp.find("COORDINATES", "1"), (std::vector<std::string>{"1", "60", "-40"}));
    // Diameters are the catalogue's internal ones, C the option's.
    for (const auto& p : inp["PIPES"]) {
        EXPECT_NE(std::find(doc.diaminterno.begin(), doc.diaminterno.end(), p[4]), doc.diaminterno.end()) << p[0];
        EXPECT_EQ(p[5], "140");
        EXPECT_EQ(p[7], "Open");
    }
    // Instantaneous flows are not additive: some demands come out negative.
    bool negative = false;
    for (const auto& j : inp["JUNCTIONS"]) negative = negative || nt::read_strict(j[2]) < 0;
    EXPECT_TRUE(negative);
    expect_design_reproduced(doc, inp, "villa_alta");
}

TEST(EpanetExport, SolvedFileReproducesTheDesignOnNetworksOfAllShapes) {
    struct Case { unsigned seed; int nodes, box; };
    for (const Case& c : {Case{1, 12, 0}, Case{2, 25, 6}, Case{3, 40, 9}, Case{4, 60, 20}, Case{5, 18, 2}}) {
        Document doc = random_tree(c.seed, c.nodes, c.box);
        ScriptedMessages messages;
        messages.set_default_yes(true);
        NullProgress progress;
        const std::string name = "seed " + std::to_string(c.seed);
        ASSERT_EQ(to_calculate(doc, messages, progress), CalcResult::Done) << name;
        testing::TempDir dir;
        const testing::InpFile inp = exported(doc, dir);
        EXPECT_TRUE(inp.problems.empty()) << name << ": " << inp.problems.front();
        EXPECT_EQ(inp["PIPES"].size(), static_cast<size_t>(c.nodes - 1)) << name;
        EXPECT_EQ(inp["RESERVOIRS"].size(), c.box > 0 ? 2u : 1u) << name;
        expect_design_reproduced(doc, inp, name);
    }
}

TEST(EpanetExport, RefusedWithoutCurrentResultsOrWithNodesEpanetCannotName) {
    ScriptedMessages quiet;
    NullProgress progress;
    struct Case {
        std::string name;
        std::function<void(Document&)> after;  // applied after a calculation; nullptr: no calculation
        std::string message;
    };
    const std::string none = "There is no complete calculation to export. Press \"To Calculate\" first.";
    const std::string stale = "The results are out of date: the data changed after the last calculation. Press "
                              "\"To Calculate\" again before exporting.";
    const std::vector<Case> cases{
        {"no calculation", nullptr, none},
        {"a length edited", [](Document& d) { d.ZCSG4.set_cell(col::kLength, 3, "70"); }, stale},
        {"households edited", [](Document& d) { d.ZCSG4.set_cell(col::kHouseholds, 2, "9"); }, stale},
        {"a box removed", [](Document& d) { d.bpbnudos.pop_back(); }, stale},
        {"a calculation stopped half way",
         [&](Document& d) {
             d.Edit3 = "abc";
             EXPECT_EQ(to_calculate(d, quiet, progress), CalcResult::Stopped);
             d.Edit3 = "0.0157";
         },
         none},
    };
    for (const Case& c : cases) {
        Document doc = shipped_example();
        if (c.after) {
            ASSERT_EQ(to_calculate(doc, quiet, progress), CalcResult::Done);
            c.after(doc);
        }
        testing::TempDir dir;
        const fs::path file = dir / "old.inp";
        textfile::write_lines(file, {"previous"});
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        dialogs.push(FileChoice{file, 1});
        EXPECT_FALSE(export_epanet_command(doc, dialogs, messages)) << c.name;
        ASSERT_EQ(messages.records().size(), 1u) << c.name;
        EXPECT_EQ(messages.records()[0].text, c.message) << c.name;
        EXPECT_TRUE(dialogs.requests().empty()) << c.name;
        EXPECT_EQ(textfile::read_lines(file), (TextList{"previous"})) << c.name;
    }

    // A node number typed with a blank reads as a number but cannot be an
    // EPANET ID: the message names it.
    Document doc = random_tree(7, 5, 0);
    for (int r = 2; r < doc.ZCSG4.row_count(); ++r)
        for (int c : {col::kFrom, col::kTo})
            if (doc.ZCSG4(c, r) == "3") doc.ZCSG4.set_cell(c, r, "3 ");
    ASSERT_EQ(to_calculate(doc, quiet, progress), CalcResult::Done);
    std::string refusal;
    try {
        epanet_lines(doc);
    } catch (const CommandError& e) {
        refusal = e.what();
    }
    EXPECT_EQ(refusal, "The node '3 ' cannot be written to an EPANET file: it contains a space. Rename it and "
                       "calculate again.");
}

TEST(EpanetExport, CommandWritesTheChosenFileAtomically) {
    Document doc = shipped_example();
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(to_calculate(doc, messages, progress), CalcResult::Done);
    testing::TempDir dir;
    doc.carpetaproyectos = dir.path();
    doc.last_file = dir / "villa_alta.bra";
    ScriptedFileDialogs dialogs;
    dialogs.push(FileChoice{dir / "villa_alta.inp", 1});
    ASSERT_TRUE(export_epanet_command(doc, dialogs, messages));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].filter, "EPANET input file (*.inp)|*.inp");
    EXPECT_EQ(dialogs.requests()[0].file_name, "villa_alta");
    EXPECT_EQ(textfile::read_lines(dir / "villa_alta.inp"), epanet_lines(doc));
    EXPECT_TRUE(messages.records().empty());
    // Cancelling the dialog writes nothing.
    dialogs.push(std::nullopt);
    EXPECT_FALSE(export_epanet_command(doc, dialogs, messages));
    // A folder in place of the file: the error names it and nothing is left behind.
    fs::create_directory(dir / "taken.inp");
    dialogs.push(FileChoice{dir / "taken.inp", 1});
    EXPECT_FALSE(export_epanet_command(doc, dialogs, messages));
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_NE(messages.records()[0].text.find("taken.inp"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
}

}  // namespace
}  // namespace velmora::kelvaro
