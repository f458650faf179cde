// The input-file writer shared by the EPANET and SWMM exports.
#include "common/inp_file.h"
#include "common/tests/inp_reader.h"

#include <gtest/gtest.h>

namespace velmora::inp {
namespace {

TEST(InpFile, IdsThatWouldSplitARecordOrStartACommentAreRefused) {
    struct Case { std::string id, problem; };
    for (const Case& c : {Case{"12", ""}, Case{"BPB-467.19", ""}, Case{"Buzón_7", ""},
                          Case{std::string(31, 'x'), ""}, Case{"", "it is empty"},
                          Case{std::string(32, 'x'), "it is longer than 31 characters"},
                          Case{"M 3", "it contains a space"}, Case{"M\t3", "it contains a control character"},
                          Case{"M;3", "it contains ';'"}, Case{"\"M3\"", "it contains '\"'"}})
        EXPECT_EQ(id_problem(c.id), c.problem) << c.id;
}

TEST(InpFile, NumbersAreShortDecimalTextNeverScientific) {
    EXPECT_EQ(number(0.1 - 0.03), "0.07");
    EXPECT_EQ(number(2860.4, 3), "2860.4");
    EXPECT_EQ(number(0.0000042), "0.000004");
    EXPECT_EQ(number(-0.0000001), "0");
    EXPECT_EQ(number(1.23456789, 2), "1.23");
}

TEST(InpFile, SectionsLineUpTheirFieldsAndReadBack) {
    Writer w;
    w.section("TITLE");
    w.text("Village");
    w.section("PIPES");
    w.captions({"ID", "Node1", "Node2"});
    w.record({"P1", "1", "2"});
    w.record({"P10", "BPB-5", "6"});
    w.comment("a note");
    w.section("END");
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"[TITLE]", "Village", "", "[PIPES]", ";ID  Node1  Node2",
                                                   "P1   1      2", "P10  BPB-5  6", ";a note", "", "[END]"}));
    const auto f = testing::read_inp(w.lines());
    EXPECT_EQ(f.order, (std::vector<std::string>{"TITLE", "PIPES", "END"}));
    EXPECT_EQ(f["PIPES"], (std::vector<std::vector<std::string>>{{"P1", "1", "2"}, {"P10", "BPB-5", "6"}}));
    // The reader flags both ends of both pipes: no section defines the nodes.
    EXPECT_EQ(f.problems.size(), 4u);
}

}  // namespace
}  // namespace velmora::inp
