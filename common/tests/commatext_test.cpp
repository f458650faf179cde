#include "common/commatext.h"

#include <gtest/gtest.h>

using namespace velmora::commatext;
using V = std::vector<std::string>;

TEST(CommaText, WritesQuotingOnlyWhatNeedsIt) {
    EXPECT_EQ(write_line({"a", "b c", "d,e", "f\"g", "", "h\ti"}), "a,\"b c\",\"d,e\",\"f\"\"g\",,\"h\ti\"");
    EXPECT_EQ(write_line({""}), "\"\"");
    EXPECT_EQ(write_line({}), "");
    EXPECT_EQ(write_line({"", ""}), ",");
    EXPECT_EQ(write_line({"Ñandú", "1.5"}), "Ñandú,1.5");
}

TEST(CommaText, ReadsBothDialects) {
    struct Case { const char* line; V spaces; V commas; } cases[] = {
        {"a,b,c", {"a", "b", "c"}, {"a", "b", "c"}},
        {"a b,c", {"a", "b", "c"}, {"a b", "c"}},
        {"  a, b", {"a", "b"}, {"  a", " b"}},
        {"a,,b", {"a", "", "b"}, {"a", "", "b"}},
        {"a,", {"a", ""}, {"a", ""}},
        {"", {}, {}},
        {"\"\"", {""}, {""}},
        {"\"x y\",\"q\"\"r\"", {"x y", "q\"r"}, {"x y", "q\"r"}},
        {"\"open", {"open"}, {"open"}},
        {"\"ab\"cd", {"ab", "cd"}, {"ab", "cd"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_line(c.line, Dialect::SpacesSeparate), c.spaces) << c.line;
        EXPECT_EQ(read_line(c.line, Dialect::CommasOnly), c.commas) << c.line;
    }
}

TEST(CommaText, AwkwardItemsRoundTrip) {
    V lists[] = {{"a b", "", "c,d", "\"", "\"\"", " lead", "trail ", "x\ty"}, {""}, {"", ""}, {"Node 1", "ñ°"}};
    for (const auto& items : lists) {
        EXPECT_EQ(read_line(write_line(items), Dialect::SpacesSeparate), items);
        EXPECT_EQ(read_line(write_line(items), Dialect::CommasOnly), items);
    }
}

TEST(CommaText, RecordsKeepLineBreaksInsideQuotes) {
    using Records = std::vector<std::string>;
    struct Case {
        const char* text;
        Records records;
    };
    const Case cases[] = {
        {"a,b\r\nc,d\r\n", {"a,b", "c,d"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"1,\"two\r\nlines\",3\r\n4,5,6\r\n", {"1,\"two\r\nlines\",3", "4,5,6"}},
        {"\"x\ny\"\n", {"\"x\ny\""}},
        {"\"say \"\"hi\r\nthere\"\"\",2\r\n", {"\"say \"\"hi\r\nthere\"\"\",2"}},
        {"5\" pipe,2\r\nnext,row\r\n", {"5\" pipe,2", "next,row"}},      // a quote inside an item opens nothing
        {"a,\"open\r\nb,c\r\nd\r\n", {"a,\"open", "b,c", "d"}},          // an unclosed quote keeps the rows below
    };
    for (const auto& c : cases) EXPECT_EQ(split_records(c.text), c.records) << c.text;
    // Written and read back, a cell with a line break stays one cell.
    std::vector<std::string> row = {"Tank", "first line\r\nsecond line", "3"};
    std::string text = write_line(row) + "\r\n" + write_line({"next"}) + "\r\n";
    auto records = split_records(text);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(read_line(records[0], Dialect::CommasOnly), row);
}
