#include "tosquin/tests/fixture.h"

#include <gtest/gtest.h>

#include "common/numtext.h"
#include "common/textfile.h"
#include "tosquin/engine/graph.h"
#include "tosquin/engine/sheet_output.h"

#include <filesystem>
#include <set>

namespace velmora::tosquin::testing {
namespace {

namespace fs = std::filesystem;

class SheetFixture : public Fixture {
public:
    SheetFixture() {
        profile(falling_line(1000, 120, 50), 2, 3);
        doc.archivoproyecto = dir.path() / "line.lin";
        run();
    }
    ScriptedFileDialogs dialogs;
};

TEST(SheetExportTest, WorkbookDialogFiltersAndProposedName) {
    SheetFixture f;
    f.dialogs.push(std::nullopt);
    EXPECT_FALSE(export_sheet(f.doc, f.dialogs, f.messages));
    ASSERT_EQ(f.dialogs.requests().size(), 1u);
    const auto& r = f.dialogs.requests()[0];
    EXPECT_EQ(r.filter, kSheetFilter);
    EXPECT_EQ(r.filter_index, 1);
    EXPECT_EQ(r.default_ext, "xlsx");
    EXPECT_EQ(r.file_name, "line -SpreadSheet");
    EXPECT_TRUE(f.messages.records().empty());
}

TEST(SheetExportTest, WorkbookHoldsNumbersAsNumbersAndTextsAsTexts) {
    SheetFixture f;
    const Grid& s = f.doc.StringGrid1;
    Workbook book = sheet_workbook(s, "Spreadsheet");
    ASSERT_EQ(book.sheets().size(), 1u);
    const Worksheet& w = book.sheets()[0];
    EXPECT_EQ(w.name(), "Spreadsheet");
    for (int r = 0; r < s.row_count(); ++r)
        for (int c = 0; c < s.col_count(); ++c) {
            auto it = w.cells().find({r, c});
            if (s(c, r).empty()) {
                EXPECT_EQ(it, w.cells().end());
                continue;
            }
            ASSERT_NE(it, w.cells().end()) << c << "," << r;
            EXPECT_EQ(it->second.text, s(c, r));
            // Section rows ("Section 1 ---", "Q= 3.50 l/s") and headers are
            // text; every figure is a number shown with its decimals.
            const bool figure = r > 0 && s(0, r).rfind("Section", 0) != 0;
            EXPECT_EQ(it->second.is_number, figure) << c << "," << r << " " << s(c, r);
            // "917.92" reads the same in General; "0.00" needs "0.00".
            if (figure && numtext::format_general(it->second.number) != s(c, r)) {
                EXPECT_EQ(it->second.number_format, "0." + std::string(s(c, r).size() - s(c, r).find('.') - 1, '0'))
                    << s(c, r);
            }
        }
    // The last cell is column N of the last row.
    EXPECT_TRUE(w.cells().count({s.row_count() - 1, 13}));

    const fs::path book_file = f.dir.path() / "out.xlsx";
    f.dialogs.push(FileChoice{book_file, 1});
    EXPECT_TRUE(export_sheet(f.doc, f.dialogs, f.messages));
    EXPECT_GT(fs::file_size(book_file), 0u);
    // A workbook that cannot be saved says so.
    f.dialogs.push(FileChoice{f.dir.path() / "missing" / "out.xlsx", 1});
    EXPECT_FALSE(export_sheet(f.doc, f.dialogs, f.messages));
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{kNotSaved});
    // ".xls" typed: written as ".xlsx", with a notice.
    f.messages.clear();
    f.dialogs.push(FileChoice{f.dir.path() / "typed.xls", 1});
    EXPECT_TRUE(export_sheet(f.doc, f.dialogs, f.messages));
    EXPECT_FALSE(fs::exists(f.dir.path() / "typed.xls"));
    EXPECT_GT(fs::file_size(f.dir.path() / "typed.xlsx"), 0u);
    ASSERT_EQ(f.messages.records().size(), 1u);
    EXPECT_EQ(f.messages.records()[0].kind, "notice");
}

TEST(SheetExportTest, CommaLinesAndTheProjectFiles) {
    SheetFixture f;
    const fs::path csv = f.dir.path() / "sheet.csv";
    f.dialogs.push(FileChoice{csv, 2});  // the second filter of the workbook dialog
    ASSERT_TRUE(export_sheet(f.doc, f.dialogs, f.messages));
    EXPECT_EQ(textfile::read_lines(csv), sheet_lines(f.doc));
    EXPECT_NE(textfile::read_bytes(csv).find("\r\n"), std::string::npos);

    f.dialogs.push(FileChoice{f.dir.path() / "menu.csv", 1});
    ASSERT_TRUE(save_sheet_csv(f.doc, f.dialogs, f.messages));
    EXPECT_EQ(f.dialogs.requests().back().filter, kCsvFilter);
    EXPECT_EQ(f.dialogs.requests().back().file_name, "line -SpreadSheet.csv");
    EXPECT_EQ(f.dialogs.requests().back().default_ext, "csv");
    EXPECT_EQ(textfile::read_lines(f.dir.path() / "menu.csv"), sheet_lines(f.doc));

    // Never over the project's own files, existing or not.
    textfile::write_lines(f.dir.path() / "line.lin", {"keep"});
    for (const char* name : {"line.lin", "line.des", "line.top"}) {
        f.messages.clear();
        f.dialogs.push(FileChoice{f.dir.path() / name, 1});
        EXPECT_FALSE(save_sheet_csv(f.doc, f.dialogs, f.messages)) << name;
        EXPECT_EQ(f.messages.texts(), std::vector<std::string>{kOverProjectFile});
        f.dialogs.push(FileChoice{f.dir.path() / name, 2});
        EXPECT_FALSE(export_sheet(f.doc, f.dialogs, f.messages)) << name;
    }
    EXPECT_EQ(textfile::read_lines(f.dir.path() / "line.lin"), std::vector<std::string>{"keep"});
    EXPECT_FALSE(fs::exists(f.dir.path() / "line.des"));
}

// A canvas that measures in points, as the printer's does.
struct PointsCanvas : RecordingCanvas {
    double dpi() const override { return 72; }
};

TEST(SheetPrintTest, GraphWithItsDesignThenEverySheetRowOverPages) {
    SheetFixture f;
    // A sheet longer than a page: the designed rows, then as many again
    // over and over.
    Grid& sheet = f.doc.StringGrid1;
    const int designed = sheet.row_count();
    ASSERT_GT(designed, 2);
    for (int k = 0; sheet.row_count() < 150; ++k) {
        const int from = 1 + k % (designed - 1);
        sheet.set_row_count(sheet.row_count() + 1);
        for (int c = 0; c < sheet.col_count(); ++c)
            sheet.set_cell(c, sheet.row_count() - 1, sheet(c, from).empty() ? "" : sheet(c, from) + "/" + std::to_string(k));
    }
    const Grid before = sheet;

    PrintRequest request;
    request.date = "2026-12-13";
    Printout printout = sheet_printout(f.doc, request);
    PointsCanvas canvas;
    std::vector<size_t> page_starts{0};
    const int pages = print_pages(printout, canvas, [&] { page_starts.push_back(canvas.ops.size()); });
    ASSERT_GT(pages, 2);
    page_starts.push_back(canvas.ops.size());

    // The graph page holds more than the bare graph: the design's grade line
    // and labels are drawn on it as on screen.
    RecordingCanvas bare;
    Document copy = f.doc;
    dibujargrafica(copy, bare);
    EXPECT_GT(page_starts[1] - page_starts[0], bare.ops.size() + 10);

    std::multiset<std::string> printed;
    for (size_t i = page_starts[1]; i < canvas.ops.size(); ++i)
        if (canvas.ops[i].kind == "text") printed.insert(canvas.ops[i].text);
    std::multiset<std::string> expected;
    for (int r = 1; r < before.row_count(); ++r)
        for (int c = 0; c < before.col_count(); ++c)
            if (!before(c, r).empty()) expected.insert(before(c, r));
    for (const auto& text : expected) EXPECT_GE(printed.count(text), expected.count(text)) << text;
    // The header on every sheet page.
    EXPECT_EQ(printed.count(before(0, 0)), static_cast<size_t>(pages - 1));
    // Printing leaves the design as it was.
    EXPECT_EQ(f.doc.StringGrid1.to_lines(), before.to_lines());
}

}  // namespace
}  // namespace velmora::tosquin::testing
