// "Export to SWMM (*.inp)": the file re-read with a small parser and checked
// against the design: levels, diameters, roughness, and the flows that steady
// routing carries (the inflows of everything upstream).
#include "common/errors.h"
#include "common/numtext.h"
#include "common/provision.h"
#include "common/tests/inp_reader.h"
#include "common/tests/test_dir.h"
#include "common/textfile.h"
#include "marulet/engine/calculation.h"
#include "marulet/engine/project_files.h"
#include "marulet/engine/reference_files.h"
#include "marulet/engine/swmm_export.h"
#include "network_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace velmora::marulet {
namespace {

namespace fs = std::filesystem;
namespace nt = velmora::numtext;
using velmora::testing::InpFile;
using velmora::testing::read_inp;

InpFile exported(const Document& doc, const velmora::testing::TempDir& dir) {
    write_swmm(doc, dir / "sewer.inp");
    return read_inp(textfile::read_lines(dir / "sewer.inp"));
}

Document shipped_example(const velmora::testing::TempDir& dir) {
    provision_reference_files(MARULET_DATA_DIR, dir.path());
    Document doc;
    start_up(doc, dir.path());
    open_project(doc, fs::path(MARULET_DATA_DIR) / "examples" / "hillside_community.sew", 1);
    return doc;
}

// The file against the results table shown: every conduit joins the design
// levels, has the design's internal diameter and Manning n, and carries, as
// steady routing sums them, the inflows of everything upstream: the table's
// "In Pipe" flow.
void expect_design_reproduced(const Document& doc, const InpFile& inp, const std::string& name) {
    EXPECT_TRUE(inp.problems.empty()) << name << ": " << (inp.problems.empty() ? "" : inp.problems.front());
    const int nl = data_rows(doc);
    const Grid& res = doc.ZCSG5;
    ASSERT_EQ(inp["CONDUITS"].size(), static_cast<size_t>(nl)) << name;
    ASSERT_EQ(inp["XSECTIONS"].size(), static_cast<size_t>(nl)) << name;
    std::map<std::string, double> invert, inflow;
    for (const char* s : {"JUNCTIONS", "OUTFALLS"})
        for (const auto& n : inp[s]) invert[n[0]] = nt::read_strict(n[1]);
    for (const auto& f : inp["INFLOWS"]) inflow[f[0]] += nt::read_strict(f.at(6));
    std::map<std::string, std::vector<std::string>> arriving;  // node -> conduits ending there
    std::map<std::string, std::string> start_of;                // conduit -> its upstream node
    for (const auto& c : inp["CONDUITS"]) {
        arriving[c[2]].push_back(c[0]);
        start_of[c[0]] = c[1];
    }
    std::function<double(const std::string&)> carried = [&](const std::string& conduit) {
        const std::string& node = start_of[conduit];
        double q = inflow[node];
        for (const auto& up : arriving[node]) q += carried(up);
        return q;
    };
    // Each junction has one conduit leaving it, each outfall one arriving.
    std::map<std::string, int> leaving;
    for (const auto& c : inp["CONDUITS"]) ++leaving[c[1]];
    for (const auto& j : inp["JUNCTIONS"]) EXPECT_EQ(leaving[j[0]], 1) << name << ": " << j[0];
    for (const auto& o : inp["OUTFALLS"]) EXPECT_EQ(arriving[o[0]].size(), 1u) << name << ": " << o[0];
    for (int k = 1; k <= nl; ++k) {
        const int r = k + 1;
        const std::string id = "P" + res(kResPipe, r);
        const auto* c = inp.find("CONDUITS", id);
        ASSERT_NE(c, nullptr) << name << ": " << id;
        EXPECT_EQ((*c)[3], res(kResLength, r)) << name << ": " << id;
        EXPECT_EQ((*c)[4], res(kResManning, r)) << name << ": " << id;
        EXPECT_NEAR(invert.at((*c)[1]) + nt::read_strict((*c)[5]), nt::read_strict(res(kResStartLevel, r)), 1e-4)
            << name << ": " << id;
        EXPECT_NEAR(invert.at((*c)[2]) + nt::read_strict((*c)[6]), nt::read_strict(res(kResEndLevel, r)), 1e-4)
            << name << ": " << id;
        EXPECT_NEAR(nt::read_strict(inp.find("XSECTIONS", id)->at(2)), doc.diametro[k - 1] * 0.0254, 1e-5) << name;
        EXPECT_EQ(nt::format_pattern(carried(id), "0.00"), res(kResAccumulated, r)) << name << ": " << id;
    }
    // A manhole's depth reaches the ground of the table.
    for (const auto& j : inp["JUNCTIONS"]) {
        const std::string manhole = j[0].substr(0, j[0].find("-P"));
        for (int r = 2; r < nl + 2; ++r) {
            if (doc.SG4(kTo, r) != manhole) continue;
            EXPECT_NEAR(nt::read_strict(j[1]) + nt::read_strict(j[2]), nt::read_strict(doc.SG4(kGroundTo, r)), 1e-4)
                << name << ": " << j[0];
        }
    }
}

TEST(SwmmExport, ShippedExampleInBothViews) {
    velmora::testing::TempDir dir;
    Document doc = shipped_example(dir);
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(calcular(doc, messages, progress), Outcome::Done);
    InpFile inp = exported(doc, dir);
    EXPECT_EQ(inp.order, (std::vector<std::string>{"TITLE", "OPTIONS", "JUNCTIONS", "OUTFALLS", "CONDUITS",
                                                   "XSECTIONS", "INFLOWS", "COORDINATES"}));
    EXPECT_EQ(inp["TITLE"][0], (std::vector<std::string>{"Hillside", "community", "sewer"}));
    EXPECT_EQ(inp["OPTIONS"], (std::vector<std::vector<std::string>>{
                                  {"FLOW_UNITS", "LPS"}, {"FLOW_ROUTING", "STEADY"}, {"LINK_OFFSETS", "DEPTH"}}));
    EXPECT_EQ(inp["JUNCTIONS"].size(), 30u);
    ASSERT_EQ(inp["OUTFALLS"].size(), 1u);
    EXPECT_EQ(inp["OUTFALLS"][0][0], "12");
    EXPECT_EQ(inp["OUTFALLS"][0][2], "FREE");
    EXPECT_EQ(inp["COORDINATES"].size(), 31u);
    for (const auto& x : inp["XSECTIONS"]) EXPECT_EQ(x[1], "CIRCULAR");
    expect_design_reproduced(doc, inp, "current");
    const double head_inflow = nt::read_strict(inp.find("INFLOWS", "1")->at(6));

    ASSERT_EQ(view_future(doc, messages, progress), Outcome::Done);
    inp = exported(doc, dir);
    expect_design_reproduced(doc, inp, "future");
    EXPECT_GT(nt::read_strict(inp.find("INFLOWS", "1")->at(6)), head_inflow);  // the grown population
    EXPECT_TRUE(messages.records().empty());
}

TEST(SwmmExport, HeadManholesAndOutletsOfSeveralPipesGetANodeEach) {
    // A and B both start two pipes; C gathers three; outlet O is reached by
    // two pipes and outlet Q by one.
    //   A -> C, A -> O, B -> C, B -> D, C -> O, D -> Q
    Document doc = testing::network({{"A", "C", "60", "110", "106", "8"},
                                     {"A", "O", "80", "110", "100", "5"},
                                     {"B", "C", "50", "109", "106", "4"},
                                     {"B", "D", "40", "109", "107", ""},
                                     {"C", "O", "70", "106", "100", "12"},
                                     {"D", "Q", "45", "107", "104", "3"}});
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(calcular(doc, messages, progress), Outcome::Done) << messages.texts().front();
    velmora::testing::TempDir dir;
    const InpFile inp = exported(doc, dir);
    std::vector<std::string> junctions, outfalls;
    for (const auto& j : inp["JUNCTIONS"]) junctions.push_back(j[0]);
    for (const auto& o : inp["OUTFALLS"]) outfalls.push_back(o[0]);
    EXPECT_EQ(junctions, (std::vector<std::string>{"A", "C", "B", "D", "A-P2", "B-P4"}));
    EXPECT_EQ(outfalls, (std::vector<std::string>{"O", "O-P5", "Q"}));
    EXPECT_EQ(inp.find("CONDUITS", "P2")->at(1), "A-P2");
    EXPECT_EQ(inp.find("CONDUITS", "P5")->at(2), "O-P5");
    // The split nodes are the manhole: same invert, same depth.
    EXPECT_EQ(inp.find("JUNCTIONS", "A-P2")->at(1), inp.find("JUNCTIONS", "A")->at(1));
    EXPECT_EQ(inp.find("OUTFALLS", "O-P5")->at(1), inp.find("OUTFALLS", "O")->at(1));
    expect_design_reproduced(doc, inp, "split");
}

TEST(SwmmExport, RefusedWithoutCurrentResultsOrWithNamesSwmmCannotTake) {
    const std::string none = "There is no complete calculation to export. Press \"To Calculate\" first.";
    const std::string stale = "The results are out of date: the data changed after the last calculation. Press "
                              "\"To Calculate\" again before exporting.";
    struct Case {
        std::string name;
        std::function<void(Document&)> after;  // after a calculation; nullptr: none
        std::string message;
    };
    const std::vector<Case> cases{
        {"no calculation", nullptr, none},
        {"a length edited", [](Document& d) { d.SG4.set_cell(kLength, 2, "61"); }, stale},
        {"a material edited", [](Document& d) { d.SG4.set_cell(kMaterial, 3, "Concrete"); }, stale},
        {"a parameter changed", [](Document& d) { d.parameters.daily_usage = 150; }, stale},
        {"a view that stopped",
         [](Document& d) {
             ScriptedMessages quiet;
             NullProgress progress;
             d.SG4.set_cell(kHouseholds, 2, "x");
             EXPECT_EQ(view_future(d, quiet, progress), Outcome::Stopped);
             d.SG4.set_cell(kHouseholds, 2, "8");
         },
         none},
    };
    for (const Case& c : cases) {
        Document doc = testing::network({{"A", "B", "60", "110", "106", "8"}, {"B", "C", "70", "106", "100", "5"}});
        if (c.after) {
            ScriptedMessages quiet;
            NullProgress progress;
            ASSERT_EQ(calcular(doc, quiet, progress), Outcome::Done) << c.name;
            c.after(doc);
        }
        velmora::testing::TempDir dir;
        const fs::path file = dir / "old.inp";
        textfile::write_lines(file, {"previous"});
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        dialogs.push(FileChoice{file, 1});
        EXPECT_FALSE(export_swmm_command(doc, messages, dialogs, dir.path())) << c.name;
        ASSERT_EQ(messages.records().size(), 1u) << c.name;
        EXPECT_EQ(messages.records()[0].text, c.message) << c.name;
        EXPECT_TRUE(dialogs.requests().empty()) << c.name;
        EXPECT_EQ(textfile::read_lines(file), (std::vector<std::string>{"previous"})) << c.name;
    }

    // A manhole named with a blank: the message names it.
    Document doc = testing::network({{"M 1", "B", "60", "110", "106", "8"}, {"B", "C", "70", "106", "100", "5"}});
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(calcular(doc, messages, progress), Outcome::Done);
    std::string refusal;
    try {
        swmm_lines(doc);
    } catch (const CommandError& e) {
        refusal = e.what();
    }
    EXPECT_EQ(refusal, "The manhole 'M 1' cannot be written to an SWMM file: it contains a space. Rename it and "
                       "calculate again.");

    // A current calculation: the chosen file holds the export.
    Document ok = testing::network({{"A", "B", "60", "110", "106", "8"}, {"B", "C", "70", "106", "100", "5"}});
    ASSERT_EQ(calcular(ok, messages, progress), Outcome::Done);
    velmora::testing::TempDir dir;
    ScriptedFileDialogs dialogs;
    dialogs.push(FileChoice{dir / "sewer.inp", 1});
    ASSERT_TRUE(export_swmm_command(ok, messages, dialogs, dir.path()));
    EXPECT_EQ(dialogs.requests().at(0).filter, "SWMM input file (*.inp)|*.inp");
    EXPECT_EQ(textfile::read_lines(dir / "sewer.inp"), swmm_lines(ok));
}

}  // namespace
}  // namespace velmora::marulet
