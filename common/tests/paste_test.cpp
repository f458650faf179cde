#include "common/paste.h"
#include "common/unsaved.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velmora;

using Rows = std::vector<std::vector<std::string>>;

TEST(Paste, ParseAcceptsEveryLineEnd) {
    struct Case {
        const char* text;
        Rows rows;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\rc\td\r", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},  // no line end after the last line
        {"a\n\nb\n", {{"a"}, {""}, {"b"}}},         // an empty line in the middle is a row
        {"a\t\t\n", {{"a", "", ""}}},
        {"", {}},
        {"\r\n", {{""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(paste::parse(c.text), c.rows) << c.text;
}

TEST(Paste, GrowsTheTableKeepsTheRowsBelowAndReportsWhatItCannotHold) {
    Grid g(3, 6, 1);
    for (int r = 1; r < 6; ++r) g.set_cell(0, r, "old" + std::to_string(r));
    // Two rows into the middle: the rows below keep their text.
    auto r = paste::into_grid(g, "x\ty\nz\tw\n", 0, 2, 10);
    EXPECT_EQ(r.first_row, 2);
    EXPECT_EQ(r.last_row, 3);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(g.row_count(), 6);
    EXPECT_EQ(g(0, 1), "old1");
    EXPECT_EQ(g(1, 3), "w");
    EXPECT_EQ(g(0, 4), "old4");
    EXPECT_EQ(g(0, 5), "old5");

    // Eight rows from row 4 into a table that holds ten: six fit, two are counted.
    std::string text;
    for (int k = 0; k < 8; ++k) text += "p" + std::to_string(k) + "\r\n";
    r = paste::into_grid(g, text, 0, 4, 10);
    EXPECT_EQ(g.row_count(), 10);
    EXPECT_EQ(g(0, 9), "p5");
    EXPECT_EQ(r.rows_not_held, 2);
    EXPECT_EQ(paste::not_held_message(r, 10),
              "2 rows of the pasted text were not pasted: the table holds at most 10 rows.");

    // Cells beyond the last column.
    r = paste::into_grid(g, "a\tb\tc\td\te\n", 1, 1, 10);
    EXPECT_EQ(g(2, 1), "b");
    EXPECT_EQ(r.cols_not_held, 3);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(paste::not_held_message(paste::Result{}, 10), "");
}

TEST(UnsavedChanges, AsksSavesAndStopsWhenTheSaveDoesNotHappen) {
    struct Case {
        bool changed;
        Answer answer;
        int save_result;  // 1 saved, 0 not saved (no name, dialog cancelled), -1 throws
        bool go_on;
        int saves;
    } cases[] = {
        {false, Answer::Yes, 1, true, 0},  {true, Answer::No, 1, true, 0},    {true, Answer::Cancel, 1, false, 0},
        {true, Answer::Yes, 1, true, 1},   {true, Answer::Yes, 0, false, 1},  {true, Answer::Yes, -1, false, 1},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        messages.answer_next(c.answer);
        int saves = 0;
        const bool go = may_discard_changes(c.changed, messages, [&] {
            ++saves;
            if (c.save_result < 0) throw std::runtime_error("P.bra: cannot be written");
            return c.save_result == 1;
        });
        EXPECT_EQ(go, c.go_on);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(messages.records().empty(), !c.changed);
        if (c.save_result < 0 && c.saves) {
            EXPECT_EQ(messages.records().back().text, "P.bra: cannot be written");
        }
    }
}
