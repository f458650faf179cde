// The shared plan editor driven by click sequences, once with Kelvaro's rules
// (no flow flags, a reserved node name) and once with Marulet's (flow flags, a
// double click in the default cursor zooms in). The hooks record what the
// designers would be told.
#include "terrain/plan_editor.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace velmora::terrain {
namespace {

// Test double of the editor: each overridden hook either appends a line to `log` or bumps
// `presses`, and `reserved_node` answers from the `reserved` set, so a case can compare what the
// designers would have been told.
struct Recorder : PlanEditor {
    Recorder(PlanRefs plan, Messages& messages, PlanRules rules) : PlanEditor(plan, messages, std::move(rules)) {}

    std::vector<std::string> log;
    std::set<std::string> reserved;
    int presses = 0;

    void pressed() override { ++presses; }
    // Logs the last entry of nn(), so each click of kLine adds one line, giving "first 1" to
    // "first 4" as line_log expects.
    void first_pipeline_point() override { log.push_back("first " + nn().back()); }
    bool reserved_node(const std::string& node) const override { return reserved.count(node) > 0; }
    void pipeline_added() override { log.push_back("added"); }
    void sections_deleted(const std::vector<std::pair<std::string, std::string>>& renamed) override {
        std::string s = "deleted";
        for (const auto& [from, to] : renamed) s += " " + from + ">" + to;
        log.push_back(s);
    }
    // std::to_string prints six decimals, so a factor of 4/3 gives "1.333333" and the first four
    // characters give "1.33", the text the cases expect after one zoom step from 3 to 4.
    void plan_scaled(double factor) override { log.push_back("scaled " + std::to_string(factor).substr(0, 4)); }
};

// Local settings per designer. Inside this namespace the name hides terrain::Designer, which is
// why the session's constructor spells that type out in full.
struct Designer {
    const char* name;
    bool flags;
    bool double_click_zooms;
};
const Designer kDesigners[] = {{"Kelvaro", false, false}, {"Marulet", true, true}};

// The members are built in the order they are declared, so plan, numnudos, cambios and messages
// exist before the editor takes them. Moving `editor` above them would hand it members not yet
// built.
struct Session {
    PlanLists plan;
    int numnudos = 0;
    bool cambios = false;
    ScriptedMessages messages;
    Recorder editor;

    // Only Marulet passes the flow-flag list. Kelvaro passes nullptr, so its tramossentido must
    // stay empty, as the case loop checks.
    explicit Session(const Designer& d)
        : editor({plan.tramosx, plan.tramosy, plan.tramosz, plan.tramosnudos, d.flags ? &plan.tramossentido : nullptr,
                  numnudos, cambios},
                 messages,
                 {d.flags ? terrain::Designer::Marulet : terrain::Designer::Kelvaro, "Delete?", d.double_click_zooms}) {
        // With "5" reserved, the branch of kBranch names its new nodes 6 and 7, not 5 and 6.
        editor.reserved = {"5"};
    }

    // One event a word group: "S" / "D" / "O" choose a tool; "down X Y",
    // "right X Y", "middle X Y" press; "move X Y"; "double"; "yes" / "no"
    // answer the next question; "zoom N"; "replaced".
    void play(const std::string& script) {
        // Each word is read in turn. A coordinate word also reads its numbers, and when they are
        // missing the `&&` fails, so the word falls through to FAIL(), which stops the script.
        std::istringstream in(script);
        std::string word;
        while (in >> word) {
            // Reset for every word, so a failed read never leaves numbers from the previous word.
            int x = 0, y = 0;
            if (word == "S") editor.choose_tool(PlanTool::SetPipelines);
            else if (word == "D") editor.choose_tool(PlanTool::DeleteSections);
            else if (word == "O") editor.choose_tool(PlanTool::OriginalCursor);
            else if (word == "down" && in >> x >> y) editor.mouse_down(x, y);
            else if (word == "right" && in >> x >> y) editor.mouse_down(x, y, MouseButton::Right);
            else if (word == "middle" && in >> x >> y) editor.mouse_down(x, y, MouseButton::Middle);
            else if (word == "move" && in >> x >> y) editor.mouse_move(x, y);
            else if (word == "double") editor.double_click();
            else if (word == "yes") messages.answer_next(Answer::Yes);
            else if (word == "no") messages.answer_next(Answer::No);
            else if (word == "zoom" && in >> x) editor.set_zoom_step(x);
            else if (word == "replaced") editor.plan_replaced();
            else FAIL() << "bad script word " << word;
        }
    }
};

// 1-2-3-4 along y = 100 at x = 100 .. 400.
const char* const kLine = "S down 100 100 down 200 100 down 300 100 down 400 100 double ";
// Then a branch from node 2 down to two new nodes (5 is reserved: 4 and 6).
const char* const kBranch = "S down 205 95 down 200 200 down 200 300 double ";

// Every case is played once for each designer, starting from a fresh session. The expected values
// are the state after the whole script.
TEST(SharedPlanEditor, ClickSequences) {
    struct Case {
        const char* name;
        std::string script;
        PointList nodes;
        std::vector<std::string> log;  // after the first pipeline's entries
        PlanCursor cursor;
        bool band;
        int presses;
        // The zoom step each designer should end on. It stays 3 unless a double click in the
        // default cursor zooms, which happens only when double_click_zooms is set, so Marulet ends
        // on 4.
        int kelvaro_step = 3, marulet_step = 3;
    };
    // Prefix common to every case, since each script begins with kLine: four first points, then
    // "added" on its double click.
    const std::vector<std::string> line_log = {"first 1", "first 2", "first 3", "first 4", "added"};
    const Case cases[] = {
        {"a first pipeline", kLine, {{"1", "2", "3", "4"}}, {}, PlanCursor::Default, false, 4},
        {"a branch from the nearest node passes over a reserved name",
         std::string(kLine) + kBranch,
         {{"1", "2", "3", "4"}, {"2", "6", "7"}},
         {"added"},
         PlanCursor::Default,
         false,
         7},
        {"only the left button draws",
         std::string(kLine) + "S down 205 95 right 200 200 middle 250 250 down 200 300 double",
         {{"1", "2", "3", "4"}, {"2", "6"}},
         {"added"},
         PlanCursor::Default,
         false,
         8},
        {"the line follows the mouse from the node picked",
         std::string(kLine) + "S down 205 95 move 250 180",
         {{"1", "2", "3", "4"}},
         {},
         PlanCursor::Pipelines,
         true,
         5},
        {"and stops with another tool", std::string(kLine) + "S down 205 95 move 250 180 D move 260 180",
         {{"1", "2", "3", "4"}}, {}, PlanCursor::Sections, false, 5},
        {"a replaced plan drops the pipeline being drawn",
         std::string(kLine) + "S down 205 95 down 200 200 replaced down 200 300 double",
         {{"1", "2", "3", "4"}},
         {},
         PlanCursor::Default,
         false,
         7,
         3,
         4},
        {"a deleted segment takes the rest of its pipeline; later nodes are renamed",
         std::string(kLine) + kBranch + "D yes down 350 100",
         {{"1", "2", "3"}, {"2", "4", "5"}},
         {"added", "deleted 1>1 2>2 3>3 6>4 7>5"},
         PlanCursor::Default,
         false,
         8},
        {"a branch of a deleted node goes with it", std::string(kLine) + kBranch + "D yes down 150 100",
         {}, {"added", "deleted"}, PlanCursor::Default, false, 8},
        {"No keeps the plan", std::string(kLine) + "D no down 250 100", {{"1", "2", "3", "4"}}, {},
         PlanCursor::Default, false, 5},
        {"a miss asks nothing and keeps deleting", std::string(kLine) + "D down 250 400", {{"1", "2", "3", "4"}}, {},
         PlanCursor::Sections, false, 5},
        {"a double click in the default cursor", std::string(kLine) + "double", {{"1", "2", "3", "4"}}, {},
         PlanCursor::Default, false, 4, 3, 4},
    };
    for (const Designer& d : kDesigners) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            Session run(d);
            run.play(c.script);
            EXPECT_EQ(run.plan.tramosnudos, c.nodes);
            // The x, y and z lists must match the node names pipeline by pipeline, even after
            // deletions and a replaced plan.
            for (const PointList* list : {&run.plan.tramosx, &run.plan.tramosy, &run.plan.tramosz}) {
                ASSERT_EQ(list->size(), c.nodes.size());
                for (size_t k = 0; k < c.nodes.size(); ++k) EXPECT_EQ((*list)[k].size(), c.nodes[k].size());
            }
            // Marulet gets an "i" flag for every node left in the plan.
            if (d.flags) {
                PointList flags;
                for (const auto& nodes : c.nodes) flags.emplace_back(nodes.size(), "i");
                EXPECT_EQ(run.plan.tramossentido, flags);
            } else {
                EXPECT_TRUE(run.plan.tramossentido.empty());
            }
            std::vector<std::string> log = line_log;
            log.insert(log.end(), c.log.begin(), c.log.end());
            // Any step other than 3 means exactly one zoom from 3 to 4, which the Recorder logs as
            // "scaled 1.33".
            const bool zoomed = (d.double_click_zooms ? c.marulet_step : c.kelvaro_step) != 3;
            if (zoomed) log.push_back("scaled 1.33");
            EXPECT_EQ(run.editor.log, log);
            EXPECT_EQ(run.editor.cursor(), c.cursor);
            EXPECT_EQ(run.editor.rubber_band().has_value(), c.band);
            EXPECT_EQ(run.editor.presses, c.presses);
            EXPECT_EQ(run.editor.zoom_step(), d.double_click_zooms ? c.marulet_step : c.kelvaro_step);
            // Every script ends with no deletion marks left, whether it was answered Yes or No or
            // deleted nothing.
            EXPECT_TRUE(run.editor.tramosborrar().empty());
            // Every script draws kLine, so the shared changes flag is always set.
            EXPECT_TRUE(run.cambios);
        }
    }
}

// The repaint callback stores the marks each time the plan repaints, so `shown` holds what was on
// screen when the question was asked. The first pipeline shows no marks, while the branch shows 6
// and 7.
TEST(SharedPlanEditor, TheDeletionQuestionShowsTheMarksFirst) {
    Session run(kDesigners[1]);
    run.play(std::string(kLine) + kBranch);
    PointList shown;
    run.editor.set_repaint_callback([&] { shown = run.editor.tramosborrar(); });
    run.play("D yes down 200 250");
    EXPECT_EQ(shown, (PointList{{}, {"6", "7"}}));
    EXPECT_EQ(run.messages.texts(), (std::vector<std::string>{"Delete?"}));
    // After Yes the branch keeps one node, now called 5, and numnudos counts the five names left.
    EXPECT_EQ(run.plan.tramosnudos, (PointList{{"1", "2", "3", "4"}, {"2", "5"}}));
    EXPECT_EQ(run.numnudos, 5);
}

// Zooming from step 3 to 6 doubles every coordinate. Node x 100..400 becomes 200..800, and the
// pending points (100,100) and (150,151) become (200,200) and (300,302).
TEST(SharedPlanEditor, ZoomScalesThePipelineBeingDrawnWithThePlan) {
    for (const Designer& d : kDesigners) {
        SCOPED_TRACE(d.name);
        Session run(d);
        // The first click, at 105 100, is stored as node 1 at (100,100), not as the point clicked,
        // so cx starts at 200 after the zoom.
        run.play(std::string(kLine) + "S down 105 100 down 150 151 zoom 6");
        EXPECT_EQ(run.plan.tramosx[0], (std::vector<std::string>{"200", "400", "600", "800"}));
        EXPECT_EQ(run.editor.cx(), (std::vector<std::string>{"200", "300"}));
        EXPECT_EQ(run.editor.cy(), (std::vector<std::string>{"200", "302"}));
        // The line from the node picked follows it too.
        run.play("zoom 3 S down 105 100 move 10 20 zoom 6");
        ASSERT_TRUE(run.editor.rubber_band());
        EXPECT_EQ((*run.editor.rubber_band())[0], (PointF{200, 200}));
    }
}

}  // namespace
}  // namespace velmora::terrain
