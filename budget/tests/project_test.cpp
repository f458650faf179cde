#include "budget/engine/catalogues.h"
#include "budget/engine/project.h"
#include "budget/engine/report.h"
#include "budget/tests/fixture.h"
#include "common/errors.h"
#include "common/textfile.h"

#include <gtest/gtest.h>

namespace velmora::budget {
namespace {

namespace fs = std::filesystem;
using testing::Fixture;
using Row = std::vector<std::string>;

TEST(Project, InitialTables) {
    Fixture f;
    f.start();
    const Document& d = f.doc;
    EXPECT_EQ(d.SG1.column(0), (Row{"Community", "Location", "Households", "Type", "Date"}));
    EXPECT_EQ(d.SG1(1, 4), "11/12/2026");
    EXPECT_EQ(d.SG2.row_count(), 4);
    EXPECT_EQ(d.SG2.row(2), (Row{"2", "Tap", "unit", ""}));
    EXPECT_EQ(d.SG4.row_count(), 3);
    EXPECT_EQ(d.SG4.row(2), (Row{"6002", "PVC pipe 0.5 in", ""}));
    EXPECT_EQ(d.SG5.row(0), (Row{"Code", "Pipes", "Length [m]", "No HH connections"}));
    EXPECT_EQ(d.diametro, (Row{"", "2", "0.5"}));
    EXPECT_EQ(d.SG6.row(1), (Row{"2002", "Sand", "100"}));
    EXPECT_EQ(d.SG7.column(0), (Row{"Materials", "Cement", "Boulders", "Gravel", "Sand", "Pipes",
                                    "Steel bars, timber, etc.", "Total"}));
    EXPECT_EQ(d.SG7.row(7), (Row{"Total", "------", "------", "", "", "", "", ""}));
    EXPECT_EQ(d.SG8(0, 9), "Others");
    EXPECT_EQ(d.SG9(1, 6), "90");
    EXPECT_EQ(d.tools_percentage, "2");
    EXPECT_TRUE(d.saved);
    EXPECT_FALSE(d.report_outdated);
    EXPECT_FALSE(d.save_button_enabled);
    EXPECT_EQ(d.SG15.row_count(), 17);
    EXPECT_EQ(d.SG15(0, 15), "Others");
}

TEST(Project, DiametersRowsAndLocks) {
    Fixture f;
    f.write("obras.csv", {"h", "h", "1,Tank,1,2,0,0,0,0,0,tank.csv,u", "2,Tap,1,0,0,0,0,0,0,tap.csv,u",
                          "3,Fence,0,0,0,0,0,0,0,fence.csv,u", "4,Box,3,1,0,0,0,0,0,tap.csv,u"});
    f.start();
    f.set_quantity(1, "3");
    f.set_quantity(2, "1");
    f.set_quantity(3, "5");    // no inlets or outlets: no rows
    f.set_quantity(4, "2.5");  // not an integer: no rows
    const Grid& g = f.doc.SG3;
    EXPECT_EQ(f.doc.maxde, 1);
    EXPECT_EQ(f.doc.maxds, 2);
    ASSERT_EQ(g.col_count(), 5);
    ASSERT_EQ(g.row_count(), 5);
    EXPECT_EQ(g.row(0), (Row{"Idx", "Component", "Inlet fi 1", "Outlet fi 1", "Outlet fi 2"}));
    EXPECT_EQ(g.row(1), (Row{"1", "Tank - No. 1", "", "", ""}));
    EXPECT_EQ(g.row(3), (Row{"1", "Tank - No. 3", "", "", ""}));
    EXPECT_EQ(g.row(4), (Row{"2", "Tap", "", "-----", "-----"}));

    f.set_quantity(4, "1");  // 3 inlets now
    EXPECT_EQ(f.doc.maxde, 3);
    EXPECT_EQ(f.doc.SG3.row(0), (Row{"Idx", "Component", "Inlet fi 1", "Inlet fi 2", "Inlet fi 3", "Outlet fi 1",
                                     "Outlet fi 2"}));
    EXPECT_EQ(f.doc.SG3.row(4), (Row{"2", "Tap", "", "-----", "-----", "-----", "-----"}));
    EXPECT_EQ(f.doc.SG3.row(5), (Row{"4", "Box", "", "", "", "", "-----"}));
    EXPECT_TRUE(f.doc.cambio_materiales);
    EXPECT_TRUE(f.doc.report_outdated);
    EXPECT_FALSE(f.doc.saved);
}

// A rebuild keeps the diameters of the rows that still exist: raising a
// quantity keeps the units typed before; lowering it drops only the units
// gone; a component whose inlets gain columns keeps its first ones.
TEST(Project, DiametersRebuildKeepsTheTypedDiameters) {
    Fixture f;
    f.start();
    f.set_quantity(1, "2");  // Tank: 1 inlet, 1 outlet
    f.set_quantity(2, "1");  // Tap: 1 inlet
    Grid& g = f.doc.SG3;
    g.set_row(1, {"1", "Tank - No. 1", "2", "1 1/2"});
    g.set_row(2, {"1", "Tank - No. 2", "3", "1"});
    g.set_row(3, {"2", "Tap", "1/2", "-----"});
    f.set_quantity(1, "3");
    EXPECT_EQ(g.row(1), (Row{"1", "Tank - No. 1", "2", "1 1/2"}));
    EXPECT_EQ(g.row(2), (Row{"1", "Tank - No. 2", "3", "1"}));
    EXPECT_EQ(g.row(3), (Row{"1", "Tank - No. 3", "", ""}));
    EXPECT_EQ(g.row(4), (Row{"2", "Tap", "1/2", "-----"}));
    f.set_quantity(1, "1");
    EXPECT_EQ(g.row(1), (Row{"1", "Tank", "2", "1 1/2"}));
    EXPECT_EQ(g.row(2), (Row{"2", "Tap", "1/2", "-----"}));
    f.set_quantity(2, "0");
    EXPECT_EQ(g.row_count(), 2);
    f.set_quantity(2, "1");  // the Tap's row came back empty
    EXPECT_EQ(g.row(2), (Row{"2", "Tap", "", "-----"}));
    // A quantity of 0 and back: the rows are new, nothing to keep.
    f.set_quantity(1, "0");
    f.set_quantity(1, "1");
    EXPECT_EQ(g.row(1), (Row{"1", "Tank", "", ""}));
}

TEST(Project, DiametersStopOnACountThatIsNotAnInteger) {
    Fixture f;
    f.write("obras.csv", {"h", "h", "1,Tank,one,1,0,0,0,0,0,tank.csv,u"});
    f.start();
    f.doc.SG2.set_cell(3, 1, "1");
    try {
        diametros(f.doc);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'one' is not a valid integer value (obras.csv, line 3, inlets)");
    }
    // Opening a project that uses the component stops with the same message.
    salvarproyecto(f.doc, f.projects / "p.bfl");
    EXPECT_THROW(cargarproyecto(f.doc, f.projects / "p.bfl", f.messages), ConversionError);
}

// Sizes the Diameters table could not hold stop with a message (found by
// fuzzing: a quantity of 777,777,177 ran out of memory). The project still
// opens with such a quantity, so it can be corrected.
TEST(Project, DiametersRefuseTablesTooLargeToHold) {
    Fixture f;
    f.write("obras.csv", {"h", "h", "1,Tank,1,1,0,0,0,0,0,tank.csv,u", "2,Tap,1,0,0,0,0,0,0,tap.csv,u",
                          "3,Hub,101,0,0,0,0,0,0,hub.csv,u"});
    f.start();
    f.doc.SG2.set_cell(3, 1, "6000");
    f.doc.SG2.set_cell(3, 2, "4000");
    diametros(f.doc);
    EXPECT_EQ(f.doc.SG3.row_count(), 10001);
    f.doc.SG2.set_cell(3, 2, "777777177");
    try {
        diametros(f.doc);
        FAIL() << "no error";
    } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "The components with fittings add up to more than 10000 units (row 2, quantity "
                               "777777177); the Diameters table cannot hold them");
    }
    salvarproyecto(f.doc, f.projects / "p.bfl");
    EXPECT_NO_THROW(cargarproyecto(f.doc, f.projects / "p.bfl", f.messages));
    f.doc.SG2.set_cell(3, 2, "0");
    f.doc.SG2.set_cell(3, 3, "1");
    EXPECT_THROW(diametros(f.doc), CommandError);  // 101 inlets
}

// Fills every project table with something worth keeping.
void fill_project(Fixture& f) {
    f.start();
    f.doc.SG1.set_cell(1, 0, "Los Pinos");
    f.set_quantity(1, "2");
    f.doc.SG3.set_cell(2, 1, "2");
    f.doc.SG3.set_cell(3, 2, "1 1/2");
    f.doc.SG4.set_cell(2, 1, "120.5");
    f.doc.SG5.set_cell(2, 2, "300");
    f.doc.SG5.set_cell(3, 2, "12");
    f.doc.SG7.set_cell(3, 1, "2");
    f.doc.SG7.set_cell(4, 1, "50");
    table_edited(f.doc, ProjectTable::SG7);
    f.doc.SG8.set_cell(1, 1, "500");
    table_edited(f.doc, ProjectTable::SG8, 1, 1);
    f.doc.others_description = "Fencing, signs";
    f.doc.tools_percentage = "3.5";
}

TEST(Project, SaveAndOpenReproduceEveryTable) {
    Fixture saved;
    fill_project(saved);
    ScriptedFileDialogs dialogs;
    dialogs.push(FileChoice{saved.projects / "project.txt"});
    ASSERT_TRUE(save_command(saved.doc, dialogs));
    EXPECT_EQ(saved.doc.project_file, saved.projects / "project.bfl");
    EXPECT_EQ(dialogs.requests().at(0).filter, "Budget files (*.bfl)|*.bfl|All Files (*.*)|*.*");
    EXPECT_EQ(textfile::read_lines(saved.projects / "project.bfl"), (Row{"Fencing, signs", "3.5", "0"}));
    for (const char* ext : kTableExtensions) EXPECT_TRUE(fs::exists(saved.projects / ("project" + std::string(ext))));
    EXPECT_FALSE(fs::exists(saved.projects / "project.txt"));

    Fixture opened;
    opened.start();
    ScriptedFileDialogs open;
    open.push(FileChoice{saved.projects / "project.bfl"});
    ASSERT_TRUE(open_command(opened.doc, open, opened.messages));
    auto a = project_tables(saved.doc);
    auto b = project_tables(opened.doc);
    for (size_t k = 0; k < a.size(); ++k) {
        SCOPED_TRACE(kTableExtensions[k]);
        EXPECT_EQ(a[k]->to_lines(), b[k]->to_lines());
    }
    EXPECT_EQ(opened.doc.others_description, "Fencing, signs");
    EXPECT_EQ(opened.doc.tools_percentage, "3.5");
    EXPECT_EQ(opened.doc.maxde, 1);
    EXPECT_EQ(opened.doc.maxds, 1);
    EXPECT_TRUE(opened.doc.report_outdated);
    EXPECT_TRUE(opened.doc.saved);
}

TEST(Project, AFailedSaveLeavesTheOldProjectIntact) {
    Fixture f;
    fill_project(f);
    fs::path bfl = f.projects / "p.bfl";
    salvarproyecto(f.doc, bfl);
    std::map<fs::path, std::string> before;
    for (const auto& e : fs::directory_iterator(f.projects)) before[e.path()] = textfile::read_bytes(e.path());

    f.doc.SG1.set_cell(1, 0, "Changed");
    f.doc.others_description = "Changed";
    fs::remove(f.projects / "p.dis");
    fs::create_directories(f.projects / "p.dis" / "x");  // the .dis file cannot be written
    before.erase(f.projects / "p.dis");
    EXPECT_THROW(salvarproyecto(f.doc, bfl), FileError);
    for (const auto& [file, bytes] : before) EXPECT_EQ(textfile::read_bytes(file), bytes) << file;
    int count = 0;
    for (const auto& e : fs::directory_iterator(f.projects)) count += e.path().extension() == ".tmp";
    EXPECT_EQ(count, 0);
}

TEST(Project, OpenStopsAtAMissingTableFile) {
    Fixture f;
    fill_project(f);
    salvarproyecto(f.doc, f.projects / "p.bfl");
    fs::remove(f.projects / "p.con");
    Fixture g;
    g.start();
    EXPECT_THROW(cargarproyecto(g.doc, f.projects / "p.bfl", g.messages), FileError);
    EXPECT_EQ(g.doc.SG1(1, 0), "Los Pinos");  // tables read before it keep their content
    EXPECT_EQ(g.doc.SG4(2, 1), "");
}

// A project saved against a works list that changed since: a component
// removed and another added. Opening matches the rows by code and name, the
// diameters follow their component, and the one no longer listed is named.
TEST(Project, OpeningMatchesTheComponentsToTheCurrentWorksList) {
    Fixture f;
    f.write("obras.csv", {"h", "h", "1,Tank,1,1,1,0,1,1,0,tank.csv,unit", "2,\"Break pressure tank\",1,1,0,0,0,0,0,tap.csv,unit",
                          "3,Fence,0,0,0,0,0,0,0,fence.csv,m"});
    f.start();
    f.set_quantity(1, "1");
    f.set_quantity(2, "2");
    f.set_quantity(3, "40");
    f.doc.SG3.set_row(1, {"1", "Tank", "2", "2"});
    f.doc.SG3.set_row(2, {"2", "Break pressure tank - No. 1", "1", "1"});
    fs::path bfl = f.projects / "old.bfl";
    salvarproyecto(f.doc, bfl);

    // The break pressure tank removed, a storage tank added (code 4).
    f.write("obras.csv", {"h", "h", "1,Tank,1,1,1,0,1,1,0,tank.csv,unit", "3,Fence,0,0,0,0,0,0,0,fence.csv,m",
                          "4,\"Storage tank\",1,1,0,0,0,0,0,tap.csv,unit"});
    Fixture g;
    g.doc.files_dir = f.files;
    g.start();
    ScriptedFileDialogs dialogs;
    dialogs.push(FileChoice{bfl});
    ASSERT_TRUE(open_command(g.doc, dialogs, g.messages));
    EXPECT_EQ(g.doc.SG2.column(1), (Row{"Component", "Tank", "Fence", "Storage tank"}));
    EXPECT_EQ(g.doc.SG2.column(3), (Row{"Quantity", "1", "40", ""}));
    EXPECT_EQ(g.doc.SG3.row_count(), 2);
    EXPECT_EQ(g.doc.SG3.row(1), (Row{"1", "Tank", "2", "2"}));
    EXPECT_EQ(g.messages.records(),
              (std::vector<MessageRecord>{{"warning", "Warning",
                                           "These components of the project are no longer in the list of components; "
                                           "their quantities were left out:\n\"Break pressure tank\" (code 2, "
                                           "quantity 2)"}}));
    EXPECT_FALSE(g.doc.saved);  // the matched project is a change to save
    rebuild_report(g.doc);
    EXPECT_EQ(g.doc.SG11.column(0, 2), (Row{"Tank", "Fence", "Total"}));

    // A project that lines up with the list opens as it was saved.
    Fixture h;
    h.start();
    h.set_quantity(1, "1");
    salvarproyecto(h.doc, h.projects / "same.bfl");
    Grid saved_sg3 = h.doc.SG3;
    EXPECT_FALSE(cargarproyecto(h.doc, h.projects / "same.bfl", h.messages));
    EXPECT_EQ(h.doc.SG3.to_lines(), saved_sg3.to_lines());
    EXPECT_TRUE(h.messages.records().empty());
}

// New, Open and closing ask before an unsaved project is discarded, and go on
// only when it may be: unchanged, "No", or "Yes" with a save that wrote.
TEST(Project, UnsavedChangesAreNotDiscardedSilently) {
    enum class Command { New, Open, Close };
    struct Case {
        Command command;
        Answer answer;
        bool save_chosen;  // the save dialog gives a name (else it is cancelled)
        bool goes_on;
    };
    const Case cases[] = {
        {Command::New, Answer::Cancel, false, false}, {Command::New, Answer::No, false, true},
        {Command::New, Answer::Yes, false, false},    {Command::New, Answer::Yes, true, true},
        {Command::Open, Answer::Cancel, false, false}, {Command::Open, Answer::Yes, false, false},
        {Command::Close, Answer::Cancel, false, false}, {Command::Close, Answer::Yes, false, false},
        {Command::Close, Answer::Yes, true, true},    {Command::Close, Answer::No, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command) * 100 + static_cast<int>(c.answer) * 10 + c.save_chosen);
        Fixture f;
        f.start();
        f.set_quantity(1, "3");
        ScriptedFileDialogs dialogs;
        if (c.save_chosen) dialogs.push(FileChoice{f.projects / "kept.bfl"});
        else dialogs.push(std::nullopt);
        dialogs.push(std::nullopt);  // the Open dialog, cancelled
        f.messages.answer_next(c.answer);
        bool went_on = c.command == Command::New    ? new_command(f.doc, dialogs, f.messages)
                       : c.command == Command::Open ? (open_command(f.doc, dialogs, f.messages), f.doc.saved)
                                                    : close_command(f.doc, dialogs, f.messages);
        EXPECT_EQ(f.messages.texts(), Row{"The project has been modified. Would you like to save the changes?"});
        EXPECT_EQ(went_on, c.goes_on);
        // The project is there until it may go.
        if (!c.goes_on) EXPECT_EQ(f.doc.SG2(3, 1), "3");
        EXPECT_EQ(fs::exists(f.projects / "kept.bfl"), c.save_chosen);
    }
    // A save that fails stops the command with its error.
    Fixture f;
    f.start();
    f.set_quantity(1, "3");
    ScriptedFileDialogs dialogs;
    dialogs.push(FileChoice{f.projects / "missing folder" / "p.bfl"});
    f.messages.answer_next(Answer::Yes);
    EXPECT_FALSE(new_command(f.doc, dialogs, f.messages));
    EXPECT_EQ(f.messages.records().back().kind, "error");
    EXPECT_EQ(f.doc.SG2(3, 1), "3");
    // Unchanged: no question.
    Fixture g;
    g.start();
    EXPECT_TRUE(new_command(g.doc, dialogs, g.messages));
    EXPECT_TRUE(g.messages.records().empty());
}

TEST(Project, CancelledDialogs) {
    Fixture f;
    f.start();
    ScriptedFileDialogs dialogs;  // every dialog cancelled
    EXPECT_FALSE(open_command(f.doc, dialogs, f.messages));
    EXPECT_TRUE(f.doc.saved);
    EXPECT_TRUE(f.doc.report_outdated);
    f.set_quantity(1, "1");
    EXPECT_FALSE(save_command(f.doc, dialogs));
    f.set_quantity(1, "2");
    f.messages.answer_next(Answer::Yes);
    EXPECT_FALSE(close_command(f.doc, dialogs, f.messages));
    EXPECT_EQ(f.messages.texts(), Row{"The project has been modified. Would you like to save the changes?"});
    EXPECT_EQ(dialogs.requests().size(), 3u);  // Yes showed the save dialog
}

TEST(Project, ChangeFlags) {
    struct Case {
        ProjectTable table;
        bool materials;
    };
    for (Case c : {Case{ProjectTable::SG1, false}, Case{ProjectTable::SG4, true}, Case{ProjectTable::SG5, true},
                   Case{ProjectTable::SG9, false}}) {
        Fixture f;
        f.start();
        table_edited(f.doc, c.table);
        EXPECT_FALSE(f.doc.saved);
        EXPECT_TRUE(f.doc.report_outdated);
        EXPECT_TRUE(f.doc.save_button_enabled);
        EXPECT_EQ(f.doc.cambio_materiales, c.materials);
    }
    Fixture f;
    f.start();
    tools_field_edited(f.doc);
    EXPECT_TRUE(f.doc.report_outdated);
    EXPECT_TRUE(f.doc.save_menu_enabled);
    EXPECT_FALSE(f.doc.save_button_enabled);
    Fixture g;
    g.start();
    others_field_edited(g.doc);
    EXPECT_FALSE(g.doc.saved);
    EXPECT_FALSE(g.doc.report_outdated);
}

TEST(Project, IndirectCostIsEitherACostOrAPercentage) {
    Fixture f;
    f.start();
    f.doc.SG8.set_cell(1, 3, "500");
    table_edited(f.doc, ProjectTable::SG8, 1, 3);
    EXPECT_EQ(f.doc.SG8.row(3), (Row{"Land (Including water sources)", "500", "----"}));
    f.doc.SG8.set_cell(2, 3, "10");
    table_edited(f.doc, ProjectTable::SG8, 2, 3);
    EXPECT_EQ(f.doc.SG8.row(3), (Row{"Land (Including water sources)", "----", "10"}));
}

TEST(Project, NewDiscardsTheProject) {
    Fixture f;
    fill_project(f);
    rebuild_report(f.doc);
    ASSERT_EQ(f.doc.SG11(0, 2), "Tank");
    condicionesiniciales(f.doc, f.messages);
    // Its report goes too: the tables hold their headers only.
    EXPECT_EQ(f.doc.SG11.row_count(), 3);
    EXPECT_EQ(f.doc.SG11(0, 2), "");
    EXPECT_EQ(f.doc.SG14(0, 3), "");
    EXPECT_EQ(f.doc.SG16.row_count(), 2);
    EXPECT_EQ(f.doc.SG16(0, 1), "");
    EXPECT_EQ(f.doc.SG17(0, 1), "");
    EXPECT_EQ(f.doc.SG11(0, 0), "Component");
    EXPECT_EQ(f.doc.SG1(1, 0), "");
    EXPECT_EQ(f.doc.SG2(3, 1), "");
    EXPECT_EQ(f.doc.SG3.row_count(), 1);
    EXPECT_EQ(f.doc.others_description, "");
    EXPECT_EQ(f.doc.tools_percentage, "2");
    EXPECT_TRUE(f.doc.saved);
    EXPECT_TRUE(f.doc.save_button_enabled);
}

}  // namespace
}  // namespace velmora::budget
