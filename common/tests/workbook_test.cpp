#include "common/errors.h"
#include "common/numtext.h"
#include "common/workbook.h"
#include "test_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

using namespace velmora;
using velmora::testing::TempDir;

namespace {
// One member of the .xlsx (a zip archive), read with the unzip tool.
std::string member(const std::filesystem::path& xlsx, const std::string& name) {
    std::string cmd = "unzip -p '" + xlsx.string() + "' '" + name + "' 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}
}  // namespace

TEST(Workbook, WritesSheetsCellsMergesAndBorders) {
    TempDir dir;
    Grid g(3, 3);
    g.set_cell(0, 0, "Pipe #");
    g.set_cell(1, 0, "Node #");
    g.set_cell(0, 2, "1");
    g.set_cell(1, 2, "12.5");
    g.set_cell(2, 2, "hidden");
    g.set_hidden(2, true);
    Workbook wb;
    Worksheet& s1 = wb.add_sheet("Spreadsheet");
    s1.put_grid(g, 0, 0, true);
    s1.merge("B1:C1");
    s1.border("A1:B3");
    wb.add_sheet("Nodes conditions").set_text(0, 0, "Node");
    wb.save(dir / "out.xlsx");

    std::string book = member(dir / "out.xlsx", "xl/workbook.xml");
    EXPECT_NE(book.find("name=\"Spreadsheet\""), std::string::npos);
    EXPECT_NE(book.find("name=\"Nodes conditions\""), std::string::npos);
    std::string sheet = member(dir / "out.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<mergeCell ref=\"B1:C1\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("<v>12.5</v>"), std::string::npos);
    std::string strings = member(dir / "out.xlsx", "xl/sharedStrings.xml");
    EXPECT_NE(strings.find("Pipe #"), std::string::npos);
    EXPECT_EQ(strings.find("hidden"), std::string::npos);
    EXPECT_NE(member(dir / "out.xlsx", "xl/styles.xml").find("<left style=\"thin\">"), std::string::npos);
}

TEST(Workbook, AddressesAndFailures) {
    auto r = parse_range("A1:W12");
    EXPECT_EQ(r.last_col, 22);
    EXPECT_EQ(r.last_row, 11);
    TempDir dir;
    Workbook wb;
    wb.add_sheet("x");
    EXPECT_THROW(wb.save(dir / "missing" / "out.xlsx"), FileError);
}

TEST(Workbook, NumbersAsShownTextsAsTexts) {
    // (cell text, number?, value, number format)
    struct Case {
        const char* text;
        bool number;
        double value;
        const char* format;
    };
    const Case cases[] = {
        {"12.7399999999998", true, 12.7399999999998, ""},
        {"-0.0471", true, -0.0471, ""},
        {"610", true, 610, ""},
        {"1E-7", true, 1e-7, ""},
        {"1.670", true, 1.67, "0.000"},
        {"2486.40", true, 2486.4, "0.00"},
        {"0.00", true, 0, "0.00"},
        {"2,857.99", true, 2857.99, "#,##0.00"},
        {"-1,234,567.5", true, -1234567.5, "#,##0.0"},
        {"1,250", true, 1250, "#,##0"},
        {" 2,000.00 ", true, 2000, "#,##0.00"},
        {"1,5", false, 0, ""},        // a list or a decimal comma, not a grouped number
        {"12,34.5", false, 0, ""},
        {"1,2345", false, 0, ""},
        {"Q= 3.50 l/s", false, 0, ""},
        {"Section 1 ---", false, 0, ""},
        {"Total", false, 0, ""},
        {"-----", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto shown = numtext::read_shown(c.text);
        ASSERT_EQ(shown.has_value(), c.number) << c.text;
        if (!shown) continue;
        EXPECT_DOUBLE_EQ(shown->value, c.value) << c.text;
        EXPECT_EQ(shown->pattern, c.format) << c.text;
    }

    // Written and read back: number cells (no t="s") with their formats;
    // texts in the shared strings.
    TempDir dir;
    Workbook wb;
    Worksheet& s = wb.add_sheet("Nodes conditions");
    s.set_value(0, 0, "Gradient", true);
    s.set_value(1, 0, "2,857.99");
    s.set_value(2, 0, "12.7399999999998");
    s.set_value(3, 0, "1.670");
    s.set_value(4, 0, "Q= 3.50 l/s");
    s.border("A1:A5");
    wb.save(dir / "n.xlsx");
    const std::string sheet = member(dir / "n.xlsx", "xl/worksheets/sheet1.xml");
    auto is_text = [&](const std::string& cell) {
        const size_t at = sheet.find("<c r=\"" + cell + "\"");
        EXPECT_NE(at, std::string::npos) << cell;
        return sheet.substr(at, sheet.find('>', at) - at).find("t=\"s\"") != std::string::npos;
    };
    EXPECT_TRUE(is_text("A1"));
    EXPECT_FALSE(is_text("A2"));
    EXPECT_FALSE(is_text("A3"));
    EXPECT_FALSE(is_text("A4"));
    EXPECT_TRUE(is_text("A5"));
    EXPECT_NE(sheet.find("<v>2857.99</v>"), std::string::npos);
    const std::string strings = member(dir / "n.xlsx", "xl/sharedStrings.xml");
    EXPECT_EQ(strings.find("2,857.99"), std::string::npos);
    EXPECT_NE(strings.find("Q= 3.50 l/s"), std::string::npos);
    const std::string styles = member(dir / "n.xlsx", "xl/styles.xml");
    EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"0.000\""), std::string::npos);
}

TEST(Workbook, MergesThatWouldNeedRepairAreLeftOut) {
    Worksheet s("Spreadsheet");
    EXPECT_TRUE(s.merge("A1:A2"));
    EXPECT_FALSE(s.merge("A2:A3"));  // overlaps A1:A2
    EXPECT_FALSE(s.merge("B1:B1"));  // one cell
    EXPECT_TRUE(s.merge("B1:C1"));
    EXPECT_FALSE(s.merge("A1:W1"));
    ASSERT_EQ(s.merges().size(), 2u);
}

TEST(Workbook, XlsNamesAreSavedAsXlsx) {
    TempDir dir;
    ScriptedMessages messages;
    // Kept, given the extension, or renamed with a notice.
    EXPECT_EQ(*workbook_file(dir / "a.xlsx", messages), dir / "a.xlsx");
    EXPECT_EQ(*workbook_file(dir / "a", messages), dir / "a.xlsx");
    EXPECT_TRUE(messages.records().empty());
    EXPECT_EQ(*workbook_file(dir / "Village -SpreadSheet.XLS", messages), dir / "Village -SpreadSheet.xlsx");
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_EQ(messages.records()[0].kind, "notice");
    EXPECT_NE(messages.records()[0].text.find("\"Village -SpreadSheet.xlsx\""), std::string::npos);

    // An existing .xlsx is replaced only when the user says so.
    messages.clear();
    std::FILE* f = std::fopen((dir / "b.xlsx").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    messages.answer_next(Answer::No);
    EXPECT_FALSE(workbook_file(dir / "b.xls", messages).has_value());
    messages.answer_next(Answer::Yes);
    EXPECT_EQ(*workbook_file(dir / "b.xls", messages), dir / "b.xlsx");
    EXPECT_EQ(messages.records().size(), 2u);
    EXPECT_EQ(messages.records()[0].kind, "question");
    // A caller that asks its own question is only told.
    messages.clear();
    EXPECT_EQ(*workbook_file(dir / "b.xls", messages, false), dir / "b.xlsx");
    EXPECT_EQ(messages.records().at(0).kind, "notice");
}
