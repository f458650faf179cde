// The printed results table, the plan drawing and "Export to EXCEL".
#include "common/textfile.h"
#include "kelvaro/engine/plan_drawing.h"
#include "kelvaro/engine/results_export.h"
#include "kelvaro/engine/results_print.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

namespace velmora::kelvaro {
namespace {
namespace fs = std::filesystem;

// A canvas that measures in points, as the printer's does.
struct PointsCanvas : RecordingCanvas {
    double dpi() const override { return 72; }
};

TEST(Printout, EveryPipeAndNodeRowIsPrintedAfterThePlanAndProfiles) {
    Document doc;
    doc.last_file = "/p/Village.bra";
    const int pipes = 300;
    doc.ZCSG5.set_row_count(2 + pipes + 1);
    for (int r = 2; r < 2 + pipes; ++r) {
        doc.ZCSG5.set_cell(0, r, "1");
        doc.ZCSG5.set_cell(1, r, std::to_string(r - 1));
        doc.ZCSG5.set_cell(4, r, std::to_string(r - 1) + ".25");
    }
    doc.ZCSG5.set_cell(0, 2 + pipes, "Total");
    doc.ZCSG6.set_row_count(1 + pipes);
    for (int r = 1; r <= pipes; ++r) doc.ZCSG6.set_cell(0, r, "N" + std::to_string(r));
    struct Case {
        bool drawings, tables;
        const char* first_caption;
    };
    for (const Case c : {Case{true, true, "Plan"}, Case{false, true, "Pipes design"}, Case{true, false, "Plan"}}) {
        PrintRequest request;
        request.drawings = c.drawings;
        request.tables = c.tables;
        request.date = "2026-12-13";
        Printout printout = results_printout(doc, request);
        PointsCanvas canvas;
        const int pages = print_pages(printout, canvas, [] {});
        std::multiset<std::string> texts;
        for (const auto& op : canvas.ops)
            if (op.kind == "text") texts.insert(op.text);
        EXPECT_EQ(texts.count(c.first_caption), 1u);
        EXPECT_EQ(texts.count("Page " + std::to_string(pages) + " of " + std::to_string(pages)), 1u);
        EXPECT_EQ(texts.count("Village"), static_cast<size_t>(pages));  // the project's name, not its path
        EXPECT_EQ(texts.count("Total"), c.tables ? 1u : 0u);
        if (!c.tables) {
            EXPECT_EQ(pages, 2);
            continue;
        }
        for (int k = 1; k <= pipes; ++k) {
            EXPECT_EQ(texts.count(std::to_string(k) + ".25"), 1u) << k;
            EXPECT_EQ(texts.count("N" + std::to_string(k)), 1u) << k;
        }
        EXPECT_GT(pages, (c.drawings ? 2 : 0) + 2);
    }
}

// Two networks: 1 from the source (node 1) to a box at node 3, 2 from the box.
TEST(Printout, PressuresBelowTheMinimumAreFlaggedAndPrintedAsShown) {
    Document doc;
    doc.last_file = "/p/Village.bra";
    doc.Edit2 = "10";
    doc.bpbnudos = {"1", "3"};
    // network, pipe, from, to, ..., pressure from (17), to (18)
    const std::vector<std::vector<std::string>> rows{{"1", "1", "1", "2", "0", "12.7399999999998"},
                                                     {"1", "2", "2", "3", "12.7399999999998", "9.9950000001"},
                                                     {"2", "3", "3", "4", "0", "-0.5"},
                                                     {"2", "4", "4", "5", "-0.5", "10.004"}};
    doc.ZCSG5.set_row_count(2 + 4 + 1);
    for (int i = 0; i < 4; ++i) {
        const auto& row = rows[static_cast<size_t>(i)];
        for (int c = 0; c < 4; ++c) doc.ZCSG5.set_cell(c, 2 + i, row[static_cast<size_t>(c)]);
        doc.ZCSG5.set_cell(17, 2 + i, row[4]);
        doc.ZCSG5.set_cell(18, 2 + i, row[5]);
    }
    doc.ZCSG5.set_cell(0, 6, "Total");
    const TableDisplay shown = results_display(doc);
    // 9.995 rounds to 10.00 (not below); the zero where each network starts
    // is no shortfall; -0.5 arriving and leaving node 4 is.
    EXPECT_EQ(shown.flagged, (std::set<std::pair<int, int>>{{18, 4}, {17, 5}}));
    EXPECT_EQ(shown.text(doc.ZCSG5, 17, 3), "12.74");
    EXPECT_EQ(shown.text(doc.ZCSG5, 18, 3), "10.00");

    // Nodes: the box's first row in network 2 starts it; its arrival row in
    // network 1 is compared.
    doc.ZCSG6.set_row_count(1 + 4);
    const std::vector<std::vector<std::string>> nodes{{"1", "1", "0"}, {"1", "3", "9.5"}, {"2", "3", "0"}, {"2", "4", "-0.5"}};
    for (int i = 0; i < 4; ++i) {
        doc.ZCSG6.set_cell(0, 1 + i, nodes[static_cast<size_t>(i)][0]);
        doc.ZCSG6.set_cell(1, 1 + i, nodes[static_cast<size_t>(i)][1]);
        doc.ZCSG6.set_cell(5, 1 + i, nodes[static_cast<size_t>(i)][2]);
    }
    EXPECT_EQ(nodes_display(doc).flagged, (std::set<std::pair<int, int>>{{5, 2}, {5, 4}}));

    // On paper: the rounded pressures, the flagged ones in red.
    PrintRequest request;
    request.drawings = false;
    request.date = "2026-12-13";
    Printout printout = results_printout(doc, request);
    PointsCanvas canvas;
    print_pages(printout, canvas, [] {});
    std::multiset<std::string> texts, red;
    for (const auto& op : canvas.ops) {
        if (op.kind != "text") continue;
        texts.insert(op.text);
        if (op.font.color == Color{200, 0, 0}) red.insert(op.text);
    }
    EXPECT_EQ(texts.count("12.7399999999998"), 0u);
    EXPECT_EQ(texts.count("12.74"), 2u);
    EXPECT_EQ(red, (std::multiset<std::string>{"-0.50", "-0.50", "9.50", "-0.50"}));
}

TEST(PlanDrawing, PipelinesLabelsAndBoxes) {
    Document doc;
    doc.tramosx = {{"10", "110", "210"}};
    doc.tramosy = {{"20", "20", "70"}};
    doc.tramosnudos = {{"1", "2", "3"}};
    doc.bpbx = {"10", "110.6"};
    doc.bpby = {"20", "20"};
    RecordingCanvas canvas;
    draw_plan(canvas, doc, nullptr, 2, 3);
    std::vector<std::vector<PointF>> lines;
    std::vector<std::string> labels;
    std::vector<PointF> boxes;
    for (const auto& op : canvas.ops) {
        if (op.kind == "line") lines.push_back(op.points);
        if (op.kind == "text") labels.push_back(op.text);
        if (op.kind == "image") boxes.push_back(op.points[0]);
    }
    EXPECT_EQ(lines, (std::vector<std::vector<PointF>>{{{20, 60}, {220, 60}}, {{220, 60}, {420, 210}}}));
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "2", "3"}));
    // 6 pixels left, 7 up, then scaled: a printed box stays at its node.
    EXPECT_EQ(boxes, (std::vector<PointF>{{8, 39}, {210, 39}}));
    EXPECT_EQ(plan_drawing_size(doc).width, 260);
    EXPECT_EQ(plan_drawing_size(doc).height, 120);
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the tests in parallel.
        dir = fs::path(::testing::TempDir()) /
              ("kelvaro_export_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        doc.carpetaproyectos = dir;
        doc.last_file = "/somewhere/Village.ghc";
        doc.ZCSG5.set_row_count(3);
        doc.ZCSG5.set_cell(0, 2, "1");
        doc.ZCSG6.set_row_count(2);
        doc.ZCSG6.set_cell(1, 1, "1");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    Document doc;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
};

TEST_F(ExportTest, DialogProposesTheNameAndRemembersTheFilter) {
    dialogs.push(FileChoice{dir / "out.csv", 2});
    ASSERT_TRUE(export_command(doc, dialogs, messages));
    const auto& first = dialogs.requests().at(0);
    EXPECT_EQ(first.filter, "Excel workbook (*.xlsx)|*.xlsx|Commas separated values (*.csv)|*.csv");
    EXPECT_EQ(first.file_name, "Village -SpreadSheet");
    EXPECT_EQ(first.filter_index, 1);
    EXPECT_EQ(first.default_ext, "xlsx");
    EXPECT_EQ(first.initial_dir, dir);
    EXPECT_EQ(textfile::read_lines(dir / "out.csv"), results_csv_lines(doc));
    EXPECT_EQ(doc.last_file, dir / "out.csv");
    EXPECT_TRUE(messages.records().empty());

    dialogs.push(std::nullopt);  // cancelled: nothing written
    EXPECT_FALSE(export_command(doc, dialogs, messages));
    const auto& second = dialogs.requests().at(1);
    EXPECT_EQ(second.filter_index, 2);
    EXPECT_EQ(second.default_ext, "csv");
    EXPECT_EQ(second.file_name, "out -SpreadSheet");
    EXPECT_EQ(fs::directory_iterator(dir)->path(), dir / "out.csv");
}

// One member of a written workbook (a zip archive), read with unzip.
std::string workbook_member(const fs::path& xlsx, const std::string& name) {
    std::string out;
    FILE* p = popen(("unzip -p '" + xlsx.string() + "' '" + name + "' 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST_F(ExportTest, WorkbookFilterWritesTheWorkbookAndSaysSo) {
    // The node table's gradient shows thousands separators: still numbers.
    doc.ZCSG6.set_cell(0, 0, "Node");
    doc.ZCSG6.set_cell(1, 0, "Gradient");
    doc.ZCSG6.set_cell(1, 1, "2,857.99");
    doc.ZCSG5.set_cell(18, 2, "12.7399999999998");
    dialogs.push(FileChoice{dir / "book.xlsx", 1});
    ASSERT_TRUE(export_command(doc, dialogs, messages));
    EXPECT_EQ(textfile::read_bytes(dir / "book.xlsx").substr(0, 2), "PK");  // a zipped workbook
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"The file has been saved"}));
    EXPECT_EQ(doc.last_file, "/somewhere/Village.ghc");
    const std::string pipes = workbook_member(dir / "book.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(pipes.find("<v>12.7399999999998</v>"), std::string::npos);
    const std::string nodes = workbook_member(dir / "book.xlsx", "xl/worksheets/sheet2.xml");
    const size_t b2 = nodes.find("<c r=\"B2\"");
    ASSERT_NE(b2, std::string::npos);
    EXPECT_EQ(nodes.substr(b2, nodes.find("</c>", b2) - b2).find("t=\"s\""), std::string::npos);
    EXPECT_NE(nodes.find("<v>2857.99</v>"), std::string::npos);
    EXPECT_EQ(workbook_member(dir / "book.xlsx", "xl/sharedStrings.xml").find("2,857.99"), std::string::npos);

    // A name typed with ".xls" is written as ".xlsx", and the user is told.
    messages.clear();
    dialogs.push(FileChoice{dir / "old.xls", 1});
    ASSERT_TRUE(export_command(doc, dialogs, messages));
    EXPECT_FALSE(fs::exists(dir / "old.xls"));
    EXPECT_EQ(textfile::read_bytes(dir / "old.xlsx").substr(0, 2), "PK");
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_NE(messages.texts()[0].find("\"old.xlsx\""), std::string::npos);
    EXPECT_EQ(messages.texts()[1], "The file has been saved");
}

TEST_F(ExportTest, UnwritableFileIsReported) {
    dialogs.push(FileChoice{dir / "missing" / "x.csv", 2});
    EXPECT_FALSE(export_command(doc, dialogs, messages));
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].kind, "error");
}

}  // namespace
}  // namespace velmora::kelvaro
