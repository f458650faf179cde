// Export of the two tables (workbook and comma text) and the printed results
// page.
#include "common/errors.h"
#include "common/textfile.h"
#include "marulet/engine/calculation.h"
#include "marulet/engine/project_files.h"
#include "marulet/engine/results_export.h"
#include "marulet/engine/results_print.h"
#include "network_fixture.h"
#include "test_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace velmora::marulet {
namespace {

namespace fs = std::filesystem;
using testing::network;

Document three_pipes() {
    Document doc = network({{"1", "2", "50", "110", "105", "10"},
                            {"2", "3", "40", "105", "101", "8"},
                            {"3", "4", "30", "101", "99", "4"}});
    ocultarcolumnas(doc);
    ScriptedMessages messages;
    NullProgress progress;
    EXPECT_EQ(calcular(doc, messages, progress), Outcome::Done);
    return doc;
}

std::string range(const CellRange& r) {
    auto cell = [](int row, int col) { return std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1); };
    return cell(r.first_row, r.first_col) + ":" + cell(r.last_row, r.last_col);
}

TEST(Export, WorkbookSheetsMergesAndBorders) {
    const Document doc = three_pipes();
    const Workbook book = results_workbook(doc);
    ASSERT_EQ(book.sheets().size(), 2u);
    const Worksheet& data = book.sheets()[0];
    const Worksheet& sheet = book.sheets()[1];
    EXPECT_EQ(data.name(), "Data");
    EXPECT_EQ(sheet.name(), "Spreadsheet");
    std::vector<std::string> merges;
    for (const auto& m : data.merges()) merges.push_back(range(m));
    EXPECT_EQ(merges, (std::vector<std::string>{"A1:A2", "B1:C1", "D1:D2", "E1:F1", "G1:G2", "H1:H2", "I1:I2"}));
    ASSERT_EQ(data.borders().size(), 1u);
    EXPECT_EQ(range(data.borders()[0]), "A1:I5");  // last pipe in row 5
    // Nine columns shown: the millimetre and internal columns are hidden.
    EXPECT_EQ(data.cells().at({2, 8}).number, 8);
    EXPECT_FALSE(data.cells().count({2, 9}));

    merges.clear();
    for (const auto& m : sheet.merges()) merges.push_back(range(m));
    ASSERT_EQ(merges.size(), 16u);  // the last row holds a pipe: no merge in column A
    EXPECT_EQ(merges[5], "H1:H2");
    EXPECT_EQ(merges[6], "I1:N1");
    EXPECT_EQ(merges[15], "W1:W2");
    EXPECT_EQ(range(sheet.borders().at(0)), "A1:W5");
    // Numbers go as numbers.
    EXPECT_TRUE(sheet.cells().at({2, 5}).is_number);
    EXPECT_EQ(sheet.cells().at({2, 5}).number, 50);
}

TEST(Export, SpreadsheetColumnAMergeCoversRowsBelowTheLastPipe) {
    Document doc = three_pipes();
    doc.ZCSG5.set_row_count(7);  // two empty rows below the pipes
    const Workbook book = results_workbook(doc);
    EXPECT_EQ(range(book.sheets()[1].merges().back()), "A5:A7");
    EXPECT_EQ(range(book.sheets()[1].borders().at(0)), "A1:W7");
    // With the last row filled there is nothing to merge in column A.
    EXPECT_EQ(results_workbook(three_pipes()).sheets()[1].merges().size(), 16u);

    // An empty results table (New, or before the first calculation): only the
    // header merges, none reaching into "A1:A2"; the file needs no repair.
    Document empty = three_pipes();
    for (int r = 2; r < empty.ZCSG5.row_count(); ++r)
        for (int c = 0; c < empty.ZCSG5.col_count(); ++c) empty.ZCSG5.set_cell(c, r, "");
    const Workbook blank = results_workbook(empty);
    std::vector<std::string> merges;
    for (const auto& m : blank.sheets()[1].merges()) merges.push_back(range(m));
    ASSERT_EQ(merges.size(), 16u);
    EXPECT_EQ(merges.front(), "A1:A2");
    const velmora::testing::TempDir tmp;
    EXPECT_TRUE(write_workbook(empty, tmp.path() / "empty.xlsx"));
}

TEST(Export, CommandWritesTextOrWorkbookAndReportsAFailedSave) {
    const velmora::testing::TempDir tmp;
    const fs::path dir = tmp.path();
    Document doc = three_pipes();
    doc.project_file = dir / "town.sew";
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;

    dialogs.push(FileChoice{dir / "town.csv", 2});
    EXPECT_TRUE(export_command(doc, messages, dialogs, dir));
    const FileDialogRequest& first = dialogs.requests().at(0);
    EXPECT_EQ(first.filter, kExportFilter);
    EXPECT_EQ(first.file_name, "town -SpreadSheet");
    EXPECT_EQ(first.default_ext, "xlsx");
    const auto lines = textfile::read_lines(dir / "town.csv");
    EXPECT_EQ(lines.size(), 1u + 5 + 1 + 5);
    EXPECT_EQ(lines, text_export_lines(doc));

    // The next export starts from the filter chosen last.
    dialogs.push(FileChoice{dir / "town.xlsx", 1});
    EXPECT_TRUE(export_command(doc, messages, dialogs, dir));
    EXPECT_EQ(dialogs.requests().at(1).filter_index, 2);
    EXPECT_EQ(dialogs.requests().at(1).default_ext, "csv");
    EXPECT_TRUE(fs::file_size(dir / "town.xlsx") > 0);
    EXPECT_TRUE(messages.texts().empty());

    dialogs.push(FileChoice{dir / "no such folder" / "town.xlsx", 1});
    EXPECT_FALSE(export_command(doc, messages, dialogs, dir));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"not saved"}));

    dialogs.push(std::nullopt);
    EXPECT_FALSE(export_command(doc, messages, dialogs, dir));
}

// A canvas that measures in points, as the printer's does.
struct PointsCanvas : RecordingCanvas {
    double dpi() const override { return 72; }
};

TEST(Print, BothSituationsPrintEveryRowAndTheTableIsLeftOnTheCurrentOne) {
    Document doc = three_pipes();
    doc.project_file = "/p/town.sew";
    ScriptedMessages messages;
    NullProgress progress;
    PlanEditor editor(doc, messages);
    PrintRequest request;
    request.date = "2026-12-13";
    Printout printout = results_printout(doc, editor, messages, progress, request);
    EXPECT_EQ(doc.view, View::Current);
    PointsCanvas canvas;
    const int pages = print_pages(printout, canvas, [] {});
    EXPECT_EQ(pages, 4);  // plan, profiles, future, current
    std::multiset<std::string> texts;
    for (const auto& op : canvas.ops)
        if (op.kind == "text") texts.insert(op.text);
    for (const char* caption : {"Plan", "Profiles", "Future situation", "Current situation", "Page 4 of 4"})
        EXPECT_EQ(texts.count(caption), 1u) << caption;
    EXPECT_EQ(texts.count("town"), 4u);
    // The merged "Flow [L/s]" header once per table; every pipe in both.
    EXPECT_EQ(texts.count("Flow [L/s]"), 2u);
    // Printed as the window shows them (2 decimals).
    for (int r = 2; r < 5; ++r) EXPECT_GE(texts.count(results_display().text(doc.ZCSG5, kResLength, r)), 2u) << r;
    EXPECT_TRUE(messages.texts().empty());

    // A route chosen on screen is printed after the overview; a node that
    // starts no route adds nothing.
    for (const auto& [route, count] : {std::pair<std::string, int>{"1", 5}, {"4", 4}}) {
        request.route = route;
        Printout with_route = results_printout(doc, editor, messages, progress, request);
        PointsCanvas c;
        EXPECT_EQ(print_pages(with_route, c, [] {}), count) << route;
        bool captioned = false;
        for (const auto& op : c.ops) captioned = captioned || op.text == "Profile from node 1 to its outlet";
        EXPECT_EQ(captioned, route == "1");
    }
}

}  // namespace
}  // namespace velmora::marulet
