// Editing the input table: rows, paste, released keys and readiness.
#include "kelvaro/engine/input_table.h"

#include <string>

#include <gtest/gtest.h>

namespace velmora::kelvaro {
namespace {

Document with_rows(const std::vector<std::vector<std::string>>& rows) {
    Document doc;
    doc.ZCSG4.set_row_count(2 + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) doc.ZCSG4.set_row(2 + static_cast<int>(i), rows[i]);
    return doc;
}

TEST(InputTable, PasteFillsFromTheSelectionAndCutsTheTable) {
    Document doc;  // 30 rows
    ScriptedMessages messages;
    paste(doc, "1\t2\t100\r\n2\t3\t80\r\n3\t4\t60\r\n", 1, 2, messages);
    EXPECT_EQ(doc.ZCSG4.row_count(), 5);
    EXPECT_EQ(doc.ZCSG4.row(3, 0, 4), (TextList{"2", "2", "3", "80"}));
    EXPECT_EQ(doc.ZCSG4.column(0, 2), (TextList{"1", "2", "3"}));
    EXPECT_TRUE(doc.calculate_enabled);

    Document narrow = with_rows({{"", "", "", "", "", "", "", ""}});
    paste(narrow, "a\tb\tc\r\n", 6, 2, messages);  // only columns 6 and 7 exist
    EXPECT_EQ(narrow.ZCSG4.row(2), (TextList{"", "", "", "", "", "", "a", "b"}));
    EXPECT_EQ(narrow.ZCSG4(8, 2), "");
}

std::string pipes_text(int first, int count, const char* line_end) {
    std::string text;
    for (int k = first; k < first + count; ++k)
        text += std::to_string(k) + "\t" + std::to_string(k + 1) + "\t100\t950\t940\t1\t1" + line_end;
    return text;
}

TEST(InputTable, PasteGrowsTheTableKeepsTheRowsBelowAndReportsWhatItCannotHold) {
    for (const char* line_end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::Message() << "line end " << (line_end[0] == '\n' ? "LF" : line_end[1] ? "CR LF" : "CR"));
        Document doc;  // 30 rows: 28 pipes
        ScriptedMessages messages;
        paste(doc, pipes_text(1, 50, line_end), 1, 2, messages);
        EXPECT_EQ(doc.ZCSG4.row_count(), 52);
        EXPECT_EQ(doc.ZCSG4.row(51, 0, 3), (TextList{"50", "50", "51"}));
        EXPECT_TRUE(messages.records().empty());
        EXPECT_TRUE(doc.cambios);
        EXPECT_TRUE(doc.calculate_enabled);

        // Three pipes pasted over the first rows leave the rows below as they were.
        paste(doc, pipes_text(101, 3, line_end), 1, 2, messages);
        EXPECT_EQ(doc.ZCSG4.row_count(), 52);
        EXPECT_EQ(doc.ZCSG4(1, 4), "103");
        EXPECT_EQ(doc.ZCSG4(1, 5), "4");
    }
    // Beyond the 256 rows a paste can address: the table holds what it can and
    // the rest is reported.
    Document doc;
    ScriptedMessages messages;
    paste(doc, pipes_text(1, 300, "\n"), 1, 2, messages);
    EXPECT_EQ(doc.ZCSG4.row_count(), kMaxInputRows);
    EXPECT_EQ(doc.ZCSG4(1, kMaxInputRows - 1), "254");
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"46 rows of the pasted text were not pasted: the table holds at most 256 rows."}));
}

TEST(InputTable, RowCommandsMarkTheProjectChanged) {
    for (void (*command)(Document&) : {&add_row, &insert_row, &delete_row}) {
        Document doc = with_rows({{"1", "1", "2"}, {"2", "2", "3"}});
        doc.current_row = 2;
        command(doc);
        EXPECT_TRUE(doc.cambios);
    }
}

TEST(InputTable, InsertAndDeleteRenumberUsedRows) {
    Document doc = with_rows({{"1", "1", "2"}, {"2", "2", "3"}, {"", "", ""}});
    doc.current_row = 3;
    insert_row(doc);
    EXPECT_EQ(doc.ZCSG4.row_count(), 6);
    EXPECT_EQ(doc.ZCSG4.column(0, 2), (TextList{"1", "", "3", ""}));
    EXPECT_EQ(doc.ZCSG4(1, 4), "2");
    doc.current_row = 2;
    delete_row(doc);
    EXPECT_EQ(doc.ZCSG4.row_count(), 5);
    EXPECT_EQ(doc.ZCSG4.column(1, 2), (TextList{"", "2", ""}));
    EXPECT_EQ(doc.ZCSG4(0, 3), "2");
    add_row(doc);
    EXPECT_EQ(doc.ZCSG4.row_count(), 6);
}

TEST(InputTable, ReleasedKeysCarryElevationsAndCheckReadiness) {
    Document doc = with_rows({{"1", "1", "2", "50", "100", "90", "", "1"},
                              {"", "2", "3", "40", "", "80", "2", "1"},
                              {"3", "2", "4", "40", "85", "70", "", "1"}});
    doc.tramosnudos = {{"1", "2", "3"}, {"2", "4"}};
    doc.tramosz = {{"", "", ""}, {"", ""}};
    // Rule 1: typing the "From" node numbers the row and takes the elevation.
    doc.current_col = 1;
    doc.current_row = 3;
    key_released(doc);
    EXPECT_EQ(doc.ZCSG4(0, 3), "2");
    EXPECT_EQ(doc.ZCSG4(4, 3), "90");
    EXPECT_TRUE(doc.cambios);
    EXPECT_FALSE(doc.plan_tools_enabled);  // terminal 4 has no households
    // Rule 2: a "To" elevation goes to the rows leaving that node.
    doc.ZCSG4.set_cell(5, 2, "95");
    doc.ZCSG4.set_cell(6, 4, "1");
    doc.current_col = 5;
    doc.current_row = 2;
    key_released(doc);
    EXPECT_EQ(doc.ZCSG4(4, 3), "95");
    EXPECT_EQ(doc.ZCSG4(4, 4), "95");
    EXPECT_EQ(doc.tramosz, (TextLists{{"100", "95", "80"}, {"95", "70"}}));
    EXPECT_TRUE(doc.plan_tools_enabled);
}

}  // namespace
}  // namespace velmora::kelvaro
