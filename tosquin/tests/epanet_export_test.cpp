// "Export to EPANET (*.inp)": the file re-read with a small parser, and the
// line it describes solved as EPANET would solve it, against the sheet.
#include "common/tests/epanet_tree.h"
#include "common/tests/inp_reader.h"
#include "common/textfile.h"
#include "fixture.h"
#include "tosquin/engine/epanet_export.h"
#include "tosquin/engine/profile.h"
#include "tosquin/engine/project_files.h"

#include <gtest/gtest.h>

namespace velmora::tosquin {
namespace {

namespace fs = std::filesystem;
using testing::Fixture;
using velmora::testing::read_inp;
using velmora::testing::solve_tree;

velmora::testing::InpFile exported(const Document& doc, const fs::path& dir) {
    write_epanet(doc, dir / "line.inp");
    return read_inp(textfile::read_lines(dir / "line.inp"));
}

// Every junction's pressure as EPANET finds it against the sheet's "To P",
// within 2 % of the head lost from its section's start plus 5 cm; the IDs are
// the sheet's "To" chainages and the line's flow leaves at every section end.
void expect_sheet_reproduced(const Fixture& f, const velmora::testing::InpFile& inp, const std::string& name) {
    EXPECT_TRUE(inp.problems.empty()) << name << ": " << (inp.problems.empty() ? "" : inp.problems.front());
    const velmora::testing::TreeSolution s = solve_tree(inp);
    EXPECT_TRUE(s.problems.empty()) << name;
    const Grid& g = f.doc.StringGrid1;
    const auto rows = f.stretch_rows();
    ASSERT_EQ(inp["PIPES"].size(), rows.size()) << name;
    ASSERT_EQ(inp["JUNCTIONS"].size(), rows.size()) << name;
    EXPECT_EQ(inp["RESERVOIRS"].size(), static_cast<size_t>(f.doc.nsecciones)) << name;
    double section_head = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const int r = rows[k];
        if (g(0, r - 1).rfind("Section", 0) == 0) section_head = f.cell(10, r);
        const std::string id = g(1, r);
        const auto* junction = inp.find("JUNCTIONS", id);
        ASSERT_NE(junction, nullptr) << name << ": " << id;
        const bool section_end = k + 1 == rows.size() || g(0, r + 1).rfind("Section", 0) == 0;
        EXPECT_EQ(numtext::read_strict((*junction)[2]), section_end ? f.doc.caudal : 0.0) << name << ": " << id;
        EXPECT_EQ((*junction)[1], numtext::format_general(f.cell(9, r))) << name << ": " << id;
        const double lost = section_head - f.cell(11, r);
        EXPECT_NEAR(s.pressure.at(id), f.cell(13, r), 0.02 * lost + 0.05) << name << ": " << id;
    }
}

TEST(EpanetExport, ShippedExampleHasItsSectionsIdsAndCounts) {
    Fixture f;
    nuevoproyecto(f.doc);
    abrir(f.doc, testing::kShipped / "examples" / "quebrada_honda.lin");
    dibujargrafica(f.doc, f.canvas);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    const auto inp = exported(f.doc, f.dir.path());
    EXPECT_EQ(inp.order, (std::vector<std::string>{"TITLE", "JUNCTIONS", "RESERVOIRS", "PIPES", "OPTIONS",
                                                   "COORDINATES", "END"}));
    EXPECT_EQ(inp["OPTIONS"], (std::vector<std::vector<std::string>>{{"Units", "LPS"}, {"Headloss", "H-W"}}));
    // The source and the box, the box's junction on its upstream side.
    ASSERT_EQ(inp["RESERVOIRS"].size(), 2u);
    EXPECT_EQ(inp["RESERVOIRS"][0][0], "0.00");
    EXPECT_EQ(inp["RESERVOIRS"][1][0], "BPB-1500.00");
    EXPECT_EQ(inp.find("JUNCTIONS", "1500.00")->at(2), "3.5");
    EXPECT_EQ(inp.find("PIPES", "P5")->at(1), "BPB-1500.00");
    EXPECT_EQ(inp["COORDINATES"].size(), inp["JUNCTIONS"].size() + 2);
    for (const auto& p : inp["PIPES"]) EXPECT_EQ(p[5], "150") << p[0];  // the class's C
    expect_sheet_reproduced(f, inp, "quebrada_honda");
}

TEST(EpanetExport, SolvedFileReproducesTheSheetOnLinesWithAndWithoutBoxes) {
    struct Case { double length, fall, step, q; std::vector<double> boxes; };
    const std::vector<Case> cases{{3000, 140, 150, 2.5, {}},
                                  {5000, 230, 200, 3.0, {2000}},
                                  {4000, 260, 100, 1.2, {1500, 3000}},
                                  {2500, 90, 50, 0.8, {}}};
    for (const Case& c : cases) {
        Fixture f;
        f.profile(testing::falling_line(c.length, c.fall, c.step), c.q, 5);
        for (double x : c.boxes) f.box(x);
        const std::string name = std::to_string(c.length) + " m, " + std::to_string(c.boxes.size()) + " box(es)";
        ASSERT_EQ(f.run(), RunResult::Completed) << name << ": " << f.messages_text();
        expect_sheet_reproduced(f, exported(f.doc, f.dir.path()), name);
    }
}

TEST(EpanetExport, RefusedWithoutACompleteCurrentDesign) {
    const std::string none = "There is no complete design to export. The line is designed when the \"Main "
                             "Pipeline\" tab is shown; a design that stopped cannot be exported.";
    const std::string stale = "The design is out of date: the data changed after it was made. Show the \"Main "
                              "Pipeline\" tab to design the line again before exporting.";
    struct Case {
        std::string name;
        std::function<void(Fixture&)> after;  // after a completed design; nullptr: no design
        std::string message;
    };
    const std::vector<Case> cases{
        {"no design", nullptr, none},
        {"the flow typed again", [](Fixture& f) { f.doc.Edit3 = "4"; }, stale},
        {"a station edited", [](Fixture& f) { f.doc.SG2.set_cell(2, 1, "999"); }, stale},
        {"a box placed", [](Fixture& f) { f.box(1200); }, stale},
        {"a design that stopped",
         [](Fixture& f) {
             f.doc.caudal = -1;
             EXPECT_EQ(f.run(), RunResult::Stopped);
             f.doc.caudal = 2.5;
         },
         none},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.profile(testing::falling_line(3000, 140, 150), 2.5, 5);
        if (c.after) {
            ASSERT_EQ(f.run(), RunResult::Completed) << c.name;
            c.after(f);
        }
        const fs::path file = f.dir / "old.inp";
        textfile::write_lines(file, {"previous"});
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        dialogs.push(FileChoice{file, 1});
        EXPECT_FALSE(export_epanet_command(f.doc, dialogs, messages)) << c.name;
        ASSERT_EQ(messages.records().size(), 1u) << c.name;
        EXPECT_EQ(messages.records()[0].text, c.message) << c.name;
        EXPECT_TRUE(dialogs.requests().empty()) << c.name;
        EXPECT_EQ(textfile::read_lines(file), (std::vector<std::string>{"previous"})) << c.name;
    }

    // A completed design: the chosen file holds the export.
    Fixture f;
    f.profile(testing::falling_line(3000, 140, 150), 2.5, 5);
    ASSERT_EQ(f.run(), RunResult::Completed);
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    dialogs.push(FileChoice{f.dir / "line.inp", 1});
    ASSERT_TRUE(export_epanet_command(f.doc, dialogs, messages));
    EXPECT_EQ(dialogs.requests().at(0).filter, "EPANET input file (*.inp)|*.inp");
    EXPECT_EQ(textfile::read_lines(f.dir / "line.inp"), epanet_lines(f.doc));
}

}  // namespace
}  // namespace velmora::tosquin
