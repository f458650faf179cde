// The Kelvaro windows driven as a user would, with scripted messages, file
// dialogs and clipboard. Each flow also writes PNG grabs of what it shows into
// the screenshot folder (and the print previews, through pdftoppm when present).
#include "common/commatext.h"
#include "common/numtext.h"
#include "common/provision.h"
#include "common/textfile.h"
#include "common/unsaved.h"
#include "kelvaro/engine/epanet_export.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/results_export.h"
#include "kelvaro/ui/diameters_window.h"
#include "kelvaro/ui/main_window.h"
#include "kelvaro/ui/options_window.h"
#include "kelvaro/ui/plan_view.h"
#include "kelvaro/ui/profile_view.h"
#include "common/tests/label_checks.h"
#include "qtcommon/about_dialog.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/survey_book_window.h"
#include "qtcommon/window_capture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

using namespace velmora;
using namespace velmora::kelvaro;
namespace fs = std::filesystem;

namespace {

// Root of the program's reference data, fixed by the build through KELVARO_DATA_DIR; init copies
// its files and its help folder into each test's database folder, and the help page is read from
// here directly.
const fs::path kData = KELVARO_DATA_DIR;
// The sample project most tests open through the scripted Open dialog; its tables, title "Villa
// Alta water system" and file name "villa_alta" are what the later checks expect.
const fs::path kExample = kData / "examples" / "villa_alta.bra";

// Every grab lands in the shared screenshot folder with a "kelvaro_" prefix, so shot("diameters")
// becomes ".../kelvaro_diameters.png"; repeated names overwrite the earlier grab.
QString shot(const QString& name) { return qt::screenshot_dir() + "/kelvaro_" + name + ".png"; }

// What a grid view holds, one comma-text line per row (spans show their text
// once): the texts as computed, which the view rounds for display.
std::vector<std::string> shown_lines(qt::GridView* view) {
    // Walks every model row, the two fixed header rows included, so the result lines up with the
    // title-less rows of the command line's CSV.
    std::vector<std::string> lines;
    auto* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells.push_back(model->index(r, c).data(Qt::EditRole).toString().toStdString());
        lines.push_back(commatext::write_line(cells));
    }
    return lines;
}

using qt::when_modal;

}  // namespace

// Each private slot runs against a fresh temporary folder tree and a fresh main window, since Qt
// Test calls init before and cleanup after every slot; messages, file dialogs and clipboard are
// scripted doubles the window reaches through its session.
class KelvaroUiTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paste_readiness_calculate_and_tabs();
    void opened_project_shows_the_rows_the_command_line_writes();
    void results_show_rounded_numbers_uncut_and_low_pressures_in_red();
    void save_reopen_new_and_close_questions();
    void unsaved_work_survives_close_new_and_open();
    void edited_data_marks_the_results_out_of_date_and_open_clears_them();
    void export_both_formats();
    void export_to_epanet_only_after_a_current_calculation();
    void options_questions_in_order_reset_and_consumptions();
    void project_boxes_are_changed_from_the_options_only();
    void diameters_window_refills_on_activation();
    void profiles_reading_cursor_and_grid_controls();
    void profile_labels_keep_apart();
    void printing_documents_and_previews();
    void help_about_and_survey_book();
    void shortcuts_trigger_their_commands();
    void recent_projects_survive_a_restart_and_open_through_open();
    void options_and_diameters_cancel_leave_the_files_as_they_were();

private:
    std::unique_ptr<ui::MainWindow> make_window();
    void open_example();
    void calculate();

    // Root of the per-test "common" and "user" document folders; removed in cleanup only after the
    // window is gone.
    std::unique_ptr<QTemporaryDir> tmp_;
    // Resolved from the same environment the window reads, so files the tests inspect are the ones
    // the window writes.
    fs::path database_, projects_;
    // Questions are answered from the queue filled by answer_next (or the default answer), and
    // every shown text is recorded for the checks.
    ScriptedMessages messages_;
    // Each file dialog takes the next pushed FileChoice, or std::nullopt for a cancelled dialog;
    // every request is kept with its filter, folder and suggested name.
    ScriptedFileDialogs dialogs_;
    MemoryClipboard clipboard_;
    // Set by the session's open_help hook instead of launching a browser, so a test can see which
    // page the Help command asked for.
    QString help_opened_;
    std::unique_ptr<ui::MainWindow> w_;
};

// The environment variables are set before Folders::from_environment is read here and in
// make_window, so both the fixture and the window point into the temporary tree.
void KelvaroUiTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const fs::path root = tmp_->path().toStdString();
    qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString((root / "common").string()));
    qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((root / "user").string()));
    const Folders folders = Folders::from_environment();
    database_ = folders.database_dir(Program::Kelvaro);
    projects_ = folders.projects_dir(Program::Kelvaro);
    // The reference files are copied before the window is built, so the database folder already
    // holds them when the window is made.
    provision_reference_files(kData, database_);
    provision_reference_files(kData / "help", database_);
    // Fresh doubles drop queued answers, pushed choices and records left by the previous slot.
    messages_ = ScriptedMessages();
    dialogs_ = ScriptedFileDialogs();
    help_opened_.clear();
    w_ = make_window();
    // A fixed size keeps screenshots and the width-dependent layout checks comparable from run to
    // run.
    w_->resize(1400, 860);
    w_->show();
    // Waiting for exposure gives the widgets real geometry before any test clicks, measures or
    // grabs them.
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void KelvaroUiTest::cleanup() {
    if (w_) w_->document().cambios = false;  // no save question on the way out
    // The window is released before the temporary folder it points into is deleted.
    w_.reset();
    tmp_.reset();
}

// Builds a window on a new document whose folders come from the current environment; used by init
// and by tests that simulate a second window or a restart.
std::unique_ptr<ui::MainWindow> KelvaroUiTest::make_window() {
    Document doc;
    set_folders(doc, Folders::from_environment());
    ui::Session session;
    // The session holds raw pointers to the fixture's doubles, which therefore must outlive every
    // window made here.
    session.messages = &messages_;
    session.dialogs = &dialogs_;
    session.clipboard = &clipboard_;
    session.help_page = kData / "help" / "Kelvaro Help.html";
    // Records the requested file and reports success, so no external viewer starts during the
    // tests.
    session.open_help = [this](const QString& file) {
        help_opened_ = file;
        return true;
    };
    return std::make_unique<ui::MainWindow>(std::move(doc), session);
}

void KelvaroUiTest::open_example() {
    // The choice is queued before the action fires because the action takes its file from the next
    // dialog answer; filter index 1 is the first filter.
    dialogs_.push(FileChoice{kExample, 1});
    w_->action("Open a Kelvaro File")->trigger();
}

void KelvaroUiTest::calculate() {
    // A failing QVERIFY here only leaves this helper; the caller keeps running, with the test
    // already marked failed.
    QPushButton* calc = w_->button("To Calculate");
    QVERIFY(calc->isEnabled());
    QTest::mouseClick(calc, Qt::LeftButton);
}

void KelvaroUiTest::paste_readiness_calculate_and_tabs() {
    QCOMPARE(w_->windowTitle(), QString("Kelvaro-Orvane"));
    QTabWidget* tabs = w_->tabs();
    QCOMPARE(tabs->tabText(0), QString("Data/Drawing"));
    QCOMPARE(tabs->tabText(1), QString("Spreadsheet"));
    QCOMPARE(tabs->tabText(2), QString("Profiles"));
    // Before a calculation the tabs refuse to change.
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(!w_->button("To Calculate")->isEnabled());
    QVERIFY(!w_->action("Print the Spreadsheet")->isEnabled());
    QToolButton* install = w_->plan_view()->tool("Install a Break Pressure Box");
    QVERIFY(!install->isEnabled());
    // The boxes show values taken from the option files in the database folder, not typed by the
    // test.
    QCOMPARE(w_->edit(2)->text(), QString("10"));      // from "minpre"
    QCOMPARE(w_->edit(3)->text(), QString("0.0157"));

    // A one-network table pasted from a spreadsheet: source 1, two branches.
    clipboard_.set_text(
        "1\t1\t2\t120\t950\t930\t0\t1\r\n"
        "2\t2\t3\t80\t930\t915\t6\t1\r\n"
        "3\t2\t4\t95\t930\t912\t4\t1\r\n");
    // Current cell is column 0, row 2, the first data row; the paste fills from there, so 2 header
    // rows plus 3 pasted lines give the 5 rows checked next.
    w_->input_view()->set_current(0, 2);
    w_->paste();
    QCOMPARE(w_->document().ZCSG4.row_count(), 5);
    QCOMPARE(w_->input_view()->model()->rowCount(), 5);
    QVERIFY(w_->button("To Calculate")->isEnabled());
    QVERIFY(!install->isEnabled());  // readiness is checked when a key is released

    // Row commands at the current row: the rows below are renumbered.
    w_->input_view()->set_current(1, 3);
    QTest::mouseClick(w_->button("Insert Row"), Qt::LeftButton);
    QCOMPARE(w_->input_view()->model()->rowCount(), 6);
    QCOMPARE(w_->input_view()->model()->index(3, 1).data().toString(), QString());
    QCOMPARE(w_->input_view()->model()->index(4, 0).data().toString(), QString("3"));
    w_->input_view()->set_current(1, 3);
    // Deleting the inserted row restores the numbering, so row 3 reads "2" again.
    QTest::mouseClick(w_->button("Delete Row"), Qt::LeftButton);
    QCOMPARE(w_->input_view()->model()->rowCount(), 5);
    QCOMPARE(w_->input_view()->model()->index(3, 0).data().toString(), QString("2"));
    // Add Row appends at the end (row 5), unlike Insert Row, which works at the current row.
    QTest::mouseClick(w_->button("Add Row"), Qt::LeftButton);
    QCOMPARE(w_->input_view()->model()->rowCount(), 6);
    w_->input_view()->set_current(1, 5);
    QTest::mouseClick(w_->button("Delete Row"), Qt::LeftButton);
    QCOMPARE(w_->input_view()->model()->rowCount(), 5);  // an empty row would keep the table from being ready

    // Releasing a key in the input grid is what runs the readiness check, so the drawing tools are
    // enabled only after this key click.
    w_->input_view()->set_current(3, 4);
    QTest::keyClick(w_->input_view(), Qt::Key_Left);
    QVERIFY(install->isEnabled());
    QVERIFY(w_->plan_view()->tool("Free Motion")->isEnabled());
    QVERIFY(w_->document().cambios);

    calculate();
    // Any message means the design was refused or warned; the first text is shown as the failure
    // reason.
    QVERIFY2(messages_.records().empty(), messages_.texts().empty() ? "" : messages_.texts()[0].c_str());
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(!w_->button("To Calculate")->isEnabled());
    QVERIFY(w_->action("Print the Spreadsheet")->isEnabled());
    QVERIFY(w_->progress_bar()->isHidden());
    // Two header rows, one row per pasted pipe (3) and the closing "Total" row make 6.
    QCOMPARE(w_->results_view()->model()->rowCount(), 2 + 3 + 1);
    QCOMPARE(w_->results_view()->model()->index(5, 0).data().toString(), QString("Total"));
    // Now the tabs change freely.
    tabs->setCurrentIndex(2);
    QCOMPARE(tabs->currentIndex(), 2);
    // Status panel 0 is visible on the Profiles tab and hidden again on the Data/Drawing tab.
    QVERIFY(w_->status_panel(0)->isVisible());
    tabs->setCurrentIndex(0);
    QVERIFY(!w_->status_panel(0)->isVisible());
    QVERIFY(w_->statusBar()->isVisible());  // the project's name stays

    // A refused table: a terminal pipe without households.
    w_->document().ZCSG4.set_cell(6, 4, "0");
    w_->input_view()->set_current(1, 4);
    // set_cell bypasses the view, so a key release in the grid is needed to re-enable calculation.
    QTest::keyClick(w_->input_view(), Qt::Key_Shift);  // a key released on a "From" cell enables the command
    calculate();
    // A refused calculation shows exactly this message and leaves the first tab current.
    QCOMPARE(messages_.texts(),
             (std::vector<std::string>{"Terminal nodes without any connection (no households): 4"}));
    QCOMPARE(tabs->currentIndex(), 0);
}

void KelvaroUiTest::opened_project_shows_the_rows_the_command_line_writes() {
    open_example();
    QCOMPARE(w_->edit(1)->text(), QString("Villa Alta water system"));
    QVERIFY(w_->plan_view()->tool("Nodes Motion")->isEnabled());
    QVERIFY(w_->plan_view()->tool("Delete Sections")->isEnabled());
    // Grabs the data tab with the example loaded, before any calculation.
    QVERIFY(qt::save_png(w_.get(), shot("main_data_drawing")));
    calculate();
    QVERIFY(messages_.records().empty());
    QVERIFY(qt::save_png(w_.get(), shot("main_spreadsheet")));

    // The same project designed by `velmora kelvaro calc`.
    const fs::path out = fs::path(tmp_->path().toStdString()) / "cli.csv";
    const fs::path db = fs::path(tmp_->path().toStdString()) / "cli_db";
    fs::create_directories(db);
    fs::copy_file(kData / "pipes_branch.csv", db / "pipes_branch.csv");
    QProcess cli;
    cli.start(VELMORA_CLI, {"kelvaro", "calc", QString::fromStdString(kExample.string()), "--data",
                            QString::fromStdString(db.string()), "--csv", QString::fromStdString(out.string())});
    // Up to 60 seconds for the process; a non-zero exit code fails the comparison that follows.
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    std::vector<std::string> expected = textfile::read_lines(out);
    // "Pipelines design", the ZCSG5 rows, "Nodes hydraulic conditions", the ZCSG6 rows.
    const auto nodes_title = std::find(expected.begin(), expected.end(), "Nodes hydraulic conditions");
    QVERIFY(nodes_title != expected.end());
    // expected.begin() + 1 skips the "Pipelines design" title, so only the pipe rows, headers
    // included, are compared with the view.
    const std::vector<std::string> pipes(expected.begin() + 1, nodes_title);
    QCOMPARE(shown_lines(w_->results_view()), pipes);
    // The whole CSV the window's document yields, both tables and titles, must equal the command
    // line's file line for line.
    QCOMPARE(results_csv_lines(w_->document()), expected);
    // Fixed rows and columns, merged headers.
    const Grid& res = w_->document().ZCSG5;
    // Grid indexing is (column, row), as in res(c, r) elsewhere; the span checks below take (row,
    // column), as the view's own methods do.
    QCOMPARE(res.fixed_rows(), 2);
    QCOMPARE(res.fixed_cols(), 2);
    QCOMPARE(w_->results_view()->rowSpan(0, 5), 1);
    // Header cell (row 0, column 5) spans four columns but one row, while the first column's
    // header spans both header rows.
    QCOMPARE(w_->results_view()->columnSpan(0, 5), 4);
    QCOMPARE(w_->results_view()->rowSpan(0, 0), 2);
    // The second results table stays hidden in the window, though its rows appear in the CSV.
    QVERIFY(w_->nodes_view()->isHidden());
}

void KelvaroUiTest::results_show_rounded_numbers_uncut_and_low_pressures_in_red() {
    open_example();
    // A minimum the terrain cannot give near the source: the design warns
    // and the pressures below it are flagged.
    w_->document().Edit2 = "15";
    // Every question is answered Yes, so the warnings do not stop the calculation and the flagged
    // results are produced.
    messages_.set_default_yes(true);
    calculate();
    QVERIFY(!messages_.records().empty());
    // A short wait lets the repaint with the red cells finish before the grab.
    QTest::qWait(50);
    QVERIFY(qt::save_png(w_.get(), shot("main_spreadsheet_low_pressure")));
    qt::GridView* view = w_->results_view();
    const Grid& res = w_->document().ZCSG5;
    auto* model = view->model();
    const QFontMetrics fm(view->font());
    int flagged = 0;
    // Starts at row 2 to skip the two fixed header rows.
    for (int r = 2; r < res.row_count(); ++r) {
        for (int c = 0; c < res.col_count(); ++c) {
            const QModelIndex at = model->index(r, c);
            const QString shown = at.data(Qt::DisplayRole).toString();
            // The stored text stays as computed; the cell shows the rounded
            // number, never cut.
            QCOMPARE(at.data(Qt::EditRole).toString().toStdString(), res(c, r));
            // Only single-span, non-empty cells are measured; merged headers spread over several
            // columns and would wrongly fail a one-column width check.
            if (view->columnSpan(r, c) == 1 && !shown.isEmpty())
                QVERIFY2(fm.horizontalAdvance(shown) < view->columnWidth(c), qPrintable(shown));
        }
        // Columns 17 and 18 are the pressure columns checked for colour and two-decimal display.
        for (int c : {17, 18}) {
            const QModelIndex at = model->index(r, c);
            const bool red = at.data(Qt::ForegroundRole).value<QColor>() == QColor(200, 0, 0);
            // Rows with an empty column 1 are skipped; the colour read before this check is not
            // used for them.
            if (res(1, r).empty()) continue;
            const double p = numtext::read_lenient(res(c, r));
            const auto& boxes = w_->document().bpbnudos;  // the source and the boxes
            // bpbnudos lists the source and the break pressure boxes; column 17 at such a node is
            // never red.
            const bool at_source = c == 17 && std::find(boxes.begin(), boxes.end(), res(2, r)) != boxes.end();
            // Red follows the value rounded to 2 decimals: 14.996 rounds to 15.00 and stays black,
            // while 14.994 rounds to 14.99 and is red.
            QCOMPARE(red, !at_source && numtext::round_to(p, 2) < 15);
            flagged += red;
            // Pressures show 2 decimals.
            QCOMPARE(at.data(Qt::DisplayRole).toString().toStdString(), numtext::format_fixed(p, 2));
        }
    }
    // At least one red cell must appear, so the per-cell check cannot pass without any cell being
    // flagged.
    QVERIFY(flagged > 0);
}

void KelvaroUiTest::save_reopen_new_and_close_questions() {
    open_example();
    // A copy of the input table taken before New empties the document, for comparison after
    // reopening.
    const Grid table = w_->document().ZCSG4;
    const fs::path saved = projects_ / "Copy.bra";
    // The answer names a .txt file, yet the check below finds .bra, .ghd, .crp and .ghc files
    // under "Copy", so the chosen extension is replaced.
    dialogs_.push(FileChoice{projects_ / "Copy.txt", 1});
    w_->action("Save a Kelvaro File")->trigger();
    for (const char* ext : {".bra", ".ghd", ".crp", ".ghc"}) QVERIFY(fs::exists(fs::path(saved).replace_extension(ext)));
    // Filters use "label|pattern|label|pattern" pairs, and the dialog opens in the Projects
    // folder.
    QCOMPARE(dialogs_.requests().back().filter, std::string("Main pipeline files (*.bra)|*.bra|All Files (*.*)|*.*"));
    QCOMPARE(dialogs_.requests().back().initial_dir, projects_);

    // "New" with changes asks; No keeps the files as they are and empties the tables.
    w_->document().cambios = true;
    messages_.answer_next(Answer::No);
    w_->action("New")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"Would you like to save the changes?"}));
    QVERIFY(w_->document().ZCSG4(1, 2).empty());
    QVERIFY(w_->document().tramosx.empty());

    dialogs_.push(FileChoice{saved, 1});
    w_->action("Open")->trigger();
    // to_lines(2) is compared on both sides, so the table read back from "Copy.bra" must match the
    // one saved.
    QCOMPARE(w_->document().ZCSG4.to_lines(2), table.to_lines(2));
    QCOMPARE(w_->edit(1)->text(), QString("Villa Alta water system"));

    // Closing with changes: the same question; Yes saves through the dialog.
    w_->document().cambios = true;
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    dialogs_.push(FileChoice{projects_ / "Closing.bra", 1});
    w_->close();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"Would you like to save the changes?"}));
    QVERIFY(fs::exists(projects_ / "Closing.ghd"));

    // A project without a name is not saved.
    auto again = make_window();
    messages_.clear();
    again->action("Save a Kelvaro File")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"Enter the project name"}));
}

// Unsaved work is lost only when the user says so: "Yes" goes on only when the
// save succeeded; Cancel (or closing the question) stops the command.
void KelvaroUiTest::unsaved_work_survives_close_new_and_open() {
    open_example();
    // The example's table as loaded, compared after each refused or cancelled command to prove
    // nothing was emptied.
    const std::vector<std::string> typed = w_->document().ZCSG4.to_lines(2);
    const std::string ask = "Would you like to save the changes?";
    w_->document().cambios = true;

    // Close, "Yes", but the project has no name: the window stays open.
    w_->document().Edit1.clear();
    messages_.answer_next(Answer::Yes);
    w_->close();
    QVERIFY(w_->isVisible());
    QCOMPARE(messages_.texts(), (std::vector<std::string>{ask, "Enter the project name"}));

    // New, "Yes", save dialog cancelled: nothing is emptied.
    w_->document().Edit1 = "Villa Alta";
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    // std::nullopt plays a cancelled save dialog.
    dialogs_.push(std::nullopt);
    w_->action("New")->trigger();
    QCOMPARE(w_->document().ZCSG4.to_lines(2), typed);
    QVERIFY(!w_->document().tramosx.empty());

    // New, "Yes", the write fails: the error is shown, nothing is emptied.
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    // A plain file named "file" sits where the dialog's answer needs a folder, so writing
    // "file/P.bra" fails and the error becomes the second record after the question.
    textfile::write_bytes_atomic(projects_ / "file", "x");
    dialogs_.push(FileChoice{projects_ / "file" / "P.bra", 1});
    w_->action("New")->trigger();
    QCOMPARE(messages_.records().size(), size_t(2));
    QCOMPARE(messages_.records()[1].kind, std::string("error"));
    QCOMPARE(w_->document().ZCSG4.to_lines(2), typed);

    // Open asks first; Cancel shows no file dialog and keeps the project.
    messages_.clear();
    // Counting requests proves that Cancel stops Open before any file dialog is shown.
    const size_t dialogs_before = dialogs_.requests().size();
    messages_.answer_next(Answer::Cancel);
    w_->action("Open")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{ask}));
    QCOMPARE(dialogs_.requests().size(), dialogs_before);
    QCOMPARE(w_->document().ZCSG4.to_lines(2), typed);

    // Closing the question window cancels the close.
    messages_.clear();
    // Answer::Cancel here stands for closing the question window, which keeps the window open and
    // the changes flag set.
    messages_.answer_next(Answer::Cancel);
    w_->close();
    QVERIFY(w_->isVisible());
    QVERIFY(w_->document().cambios);

    // "Yes" and a successful save close the window.
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    dialogs_.push(FileChoice{projects_ / "Kept.bra", 1});
    w_->close();
    QVERIFY(!w_->isVisible());
    // The saved .ghd holds as many lines as the loaded table had, so the close wrote the whole
    // project.
    QCOMPARE(textfile::read_lines(projects_ / "Kept.ghd").size(), typed.size());
}

void KelvaroUiTest::edited_data_marks_the_results_out_of_date_and_open_clears_them() {
    open_example();
    calculate();
    QVERIFY(w_->stale_note()->isHidden());
    QCOMPARE(w_->tabs()->tabText(1), QString("Spreadsheet"));
    QVERIFY(!w_->button("To Calculate")->isEnabled());

    // Households typed in the table after the calculation.
    w_->tabs()->setCurrentIndex(0);
    // The household value is changed through the document; the key release on that cell below is
    // what runs the check that marks the results out of date.
    w_->document().ZCSG4.set_cell(col::kHouseholds, 3, "9");
    w_->input_view()->set_current(col::kHouseholds, 3);
    QTest::keyClick(w_->input_view(), Qt::Key_Shift);
    QVERIFY(w_->button("To Calculate")->isEnabled());
    QCOMPARE(w_->tabs()->tabText(1), QString("Spreadsheet (out of date)"));
    QCOMPARE(w_->tabs()->tabText(2), QString("Profiles (out of date)"));
    QVERIFY(w_->stale_note()->isVisible());
    QCOMPARE(w_->stale_note()->text(), QString(ui::kOutOfDateNote));
    // The results tab stays reachable while out of date and shows its own note there.
    w_->tabs()->setCurrentIndex(1);
    QVERIFY(w_->results_note()->isVisible());
    QVERIFY(qt::save_png(w_.get(), shot("results_out_of_date")));
    w_->tabs()->setCurrentIndex(0);

    // Calculated again: the note goes.
    calculate();
    QVERIFY(w_->stale_note()->isHidden());
    QCOMPARE(w_->tabs()->tabText(1), QString("Spreadsheet"));

    // Open: the previous results, printing and profiles go until the next calculation.
    messages_.answer_next(Answer::No);  // the edit is not saved
    open_example();
    QCOMPARE(w_->tabs()->currentIndex(), 0);
    // After Open only the two header rows are left in the results view.
    QCOMPARE(w_->results_view()->model()->rowCount(), 2);
    QVERIFY(!w_->action("Print the Spreadsheet")->isEnabled());
    QVERIFY(!w_->profile_view()->perfiles);
    // With the results gone, the Profiles tab is refused again, as before any calculation.
    w_->tabs()->setCurrentIndex(2);
    QCOMPARE(w_->tabs()->currentIndex(), 0);
    QVERIFY(w_->stale_note()->isHidden());
}

void KelvaroUiTest::export_both_formats() {
    open_example();
    calculate();
    dialogs_.push(FileChoice{projects_ / "book.xlsx", 1});
    // The export's first dialog offers filter 1 and the suggested name "villa_alta -SpreadSheet"
    // built from the project file name.
    QTest::mouseClick(w_->button("Export to EXCEL"), Qt::LeftButton);
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"The file has been saved"}));
    // ".xlsx" files are ZIP archives, which begin with the bytes "PK".
    QCOMPARE(textfile::read_bytes(projects_ / "book.xlsx").substr(0, 2), std::string("PK"));
    const FileDialogRequest first = dialogs_.requests().back();
    QCOMPARE(first.file_name, std::string("villa_alta -SpreadSheet"));
    QCOMPARE(first.filter_index, 1);

    // Filter index 2 writes comma-separated text, the same lines results_csv_lines gives for the
    // document.
    dialogs_.push(FileChoice{projects_ / "values.csv", 2});
    QTest::mouseClick(w_->button("Export to EXCEL"), Qt::LeftButton);
    QCOMPARE(textfile::read_lines(projects_ / "values.csv"), results_csv_lines(w_->document()));
    // The next dialog, though cancelled, is asked with filter 2 and the name taken from
    // "values.csv", so the last choice is remembered.
    dialogs_.push(std::nullopt);
    QTest::mouseClick(w_->button("Export to EXCEL"), Qt::LeftButton);
    QCOMPARE(dialogs_.requests().back().filter_index, 2);
    QCOMPARE(dialogs_.requests().back().file_name, std::string("values -SpreadSheet"));
}

void KelvaroUiTest::export_to_epanet_only_after_a_current_calculation() {
    QAction* epanet = w_->action("Export to EPANET (*.inp)");
    QVERIFY(epanet);
    // The File menu as the user opens it.
    QMenu* file = w_->menuBar()->actions().front()->menu();
    QCOMPARE(file->title(), QString("&File"));
    // The menu is popped up at the window's corner only to grab it, then hidden again.
    file->popup(w_->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QVERIFY(qt::save_png(file, shot("file_menu")));
    file->hide();

    const fs::path inp = projects_ / "villa_alta.inp";
    // Before any calculation the command refuses with a message and asks for no file.
    epanet->trigger();
    QCOMPARE(messages_.texts(),
             (std::vector<std::string>{"There is no complete calculation to export. Press \"To Calculate\" first."}));
    QVERIFY(dialogs_.requests().empty());

    open_example();
    calculate();
    messages_.clear();
    dialogs_.push(FileChoice{inp, 1});
    epanet->trigger();
    QVERIFY(messages_.texts().empty());
    QCOMPARE(dialogs_.requests().back().filter, std::string("EPANET input file (*.inp)|*.inp"));
    // The written file must equal epanet_lines for the same document, line for line.
    QCOMPARE(textfile::read_lines(inp), epanet_lines(w_->document()));

    // An edit after the calculation: refused, the file written before stays.
    const auto before = textfile::read_bytes(inp);
    // A change to column 3, row 2 after the calculation makes the results out of date.
    w_->document().ZCSG4.set_cell(3, 2, "170");
    const size_t asked = dialogs_.requests().size();
    epanet->trigger();
    QCOMPARE(messages_.texts().size(), size_t{1});
    // rfind(..., 0) == 0 tests that the single message starts with this text.
    QVERIFY(messages_.texts()[0].rfind("The results are out of date", 0) == 0);
    QCOMPARE(dialogs_.requests().size(), asked);
    // The file from the earlier export keeps its exact bytes.
    QCOMPARE(textfile::read_bytes(inp), before);
}

void KelvaroUiTest::options_questions_in_order_reset_and_consumptions() {
    ui::OptionsWindow* options = w_->options_window();
    QCOMPARE(options->windowTitle(), QString("Options"));
    QStringList pages;
    // The list's texts must equal page_names() in count and order.
    for (int i = 0; i < options->page_list()->count(); ++i) pages << options->page_list()->item(i)->text();
    QCOMPARE(pages, ui::OptionsWindow::page_names());
    options->fill();
    options->show();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // Visits the first four pages by row, checking the current page and grabbing each one.
    for (int page = 0; page < 4; ++page) {
        options->page_list()->setCurrentRow(page);
        QCOMPARE(options->current_page(), page);
        QVERIFY(qt::save_png(options, shot(QString("options_page%1").arg(page + 1))));
    }
    QCOMPARE(options->box("QUE")->text(), QString("0.0157"));
    QCOMPARE(options->parameters_view()->model()->index(2, 0).data().toString(), QString("Max Hour Flow"));

    // One change in each group; the questions come in the groups' order.
    emit options->min_box()->activated(1);
    options->min_box()->setCurrentIndex(1);
    QTest::keyClicks(options->box("MinPRE"), "5");  // "105"
    QCOMPARE(w_->document().presmin, 105.0);       // takes effect at once
    QTest::keyClicks(options->box("PerE"), "0");    // "200"
    options->unit_box()->setCurrentIndex(1);
    emit options->unit_box()->activated(1);
    // The answers go to the groups in order: Yes keeps the diameters ("minmaxdia"), No leaves
    // "minpre" at its default, Yes keeps usage value "200", Yes keeps the unit "mm".
    for (Answer a : {Answer::Yes, Answer::No, Answer::Yes, Answer::Yes}) messages_.answer_next(a);
    options->accept();
    const std::string save = "Do you want to save the changes?";
    QCOMPARE(messages_.texts(), (std::vector<std::string>{save, save, save, save}));
    // With four changed groups the same question comes four times, once per group.
    QCOMPARE(textfile::read_lines(database_ / "minmaxdia"), (std::vector<std::string>{"1", "5", "140"}));
    QCOMPARE(textfile::read_lines(database_ / "minpre"), default_minpre());
    QCOMPARE(textfile::read_lines(database_ / "usage")[3], std::string("200"));
    QCOMPARE(load_units(database_ / "units.qtx")(2, 3), std::string("mm"));

    // Deleting the second consumption with the Delete key.
    options->fill();
    options->show();
    options->page_list()->setCurrentRow(2);
    options->consumption_list()->setCurrentRow(1);
    // The click gives the list focus and selects item 1, so the Delete key that follows acts on
    // it.
    QTest::mouseClick(options->consumption_list()->viewport(), Qt::LeftButton, {},
                      options->consumption_list()->visualItemRect(options->consumption_list()->item(1)).center());
    QTest::keyClick(options->consumption_list(), Qt::Key_Delete);
    // Two consumptions remain and "120" moves up to row 1.
    QCOMPARE(options->consumption_list()->count(), 2);
    QCOMPARE(options->consumption_list()->item(1)->text(), QString("120"));
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    options->accept();
    // After the deletion the usage file holds exactly these six lines.
    QCOMPARE(textfile::read_lines(database_ / "usage"),
             (std::vector<std::string>{"2.5", "3", "5", "200", "60", "120"}));

    // "Reset" asks, then restores every option file.
    messages_.clear();
    options->fill();
    messages_.answer_next(Answer::Yes);
    QPushButton* reset = nullptr;
    // The button is found by its text; a missing button leaves reset null, which the QVERIFY
    // catches.
    for (auto* b : options->findChildren<QPushButton*>())
        if (b->text() == "Reset") reset = b;
    QVERIFY(reset);
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(messages_.texts().at(0), std::string("Do you want to reset the options to the original conditions? If yes "
                                                  "all the changes will be lost"));
    // Reset, once confirmed, rewrites the option files with the defaults and refills the boxes
    // ("PerE" back to "20").
    QCOMPARE(textfile::read_lines(database_ / "usage"), default_usage());
    QCOMPARE(textfile::read_lines(database_ / "minmaxdia"), default_minmaxdia());
    QCOMPARE(options->box("PerE")->text(), QString("20"));
    options->hide();
}

void KelvaroUiTest::project_boxes_are_changed_from_the_options_only() {
    open_example();
    // A key in the pressure box: the notice, and the option value comes back.
    QTest::keyClick(w_->edit(2), Qt::Key_5);
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"To change this value, double click on the box"}));
    QCOMPARE(w_->edit(2)->text(), QString("10"));

    // Double click on the unit flow: the Options window on "Designing
    // Parameters"; picking 90 L/person/day makes the main window ask.
    messages_.clear();
    int page_shown = -1;
    // The callback runs when the next modal window shows; only the Options window is handled, and
    // clicking item 1 picks 90 L/person/day.
    when_modal([&](QWidget* modal) {
        auto* options = qobject_cast<ui::OptionsWindow*>(modal);
        if (!options) return;
        page_shown = options->current_page();
        QListWidget* list = options->consumption_list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        options->accept();
    });
    messages_.answer_next(Answer::Yes);
    // The double click opens Options on page 2, the designing parameters, where the callback
    // records the page.
    QTest::mouseDClick(w_->edit(3), Qt::LeftButton);
    QCOMPARE(page_shown, 2);
    QCOMPARE(messages_.texts(),
             (std::vector<std::string>{"The consumption has changed to 90 L/person/day. Do you want to change the unit "
                                       "flow in nodes?"}));
    // The growth factor is 5·1.03^20 ≈ 9.0306; 2.5·90·9.0306/86400 ≈ 0.023517, shown as "0.0235"
    // in the "#,##0.0000" pattern.
    const double future = 5 * std::pow(1.03, 20);
    QCOMPARE(w_->edit(3)->text().toStdString(), numtext::format_pattern(2.5 * 90 * future / 86400, "#,##0.0000"));
    // Once accepted, the Options window is back on page 0 for the next opening.
    QCOMPARE(w_->options_window()->current_page(), 0);  // the page list starts over
}

void KelvaroUiTest::diameters_window_refills_on_activation() {
    ui::DiametersWindow* d = w_->diameters_window();
    QCOMPARE(d->windowTitle(), QString("Diameters"));
    const Grid catalogue = load_catalogue(database_ / "pipes_branch.csv");
    // The grid has one row per catalogue row and its third column is 68 pixels wide.
    QCOMPARE(d->grid_view()->model()->rowCount(), catalogue.row_count());
    QCOMPARE(d->grid_view()->columnWidth(2), 68);
    // While the window is modal, row 1, column 2 is set to "99" and the first QPushButton child is
    // clicked.
    when_modal([&](QWidget* modal) {
        if (modal != d) return;
        QVERIFY(qt::save_png(d, shot("diameters")));
        d->grid_view()->model()->setData(d->grid_view()->model()->index(1, 2), "99", Qt::EditRole);
        QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
    });
    w_->action("Available Diameters")->trigger();
    // The edit was not saved: the grid is filled from the file again.
    QCOMPARE(d->grid_view()->model()->index(1, 2).data().toString().toStdString(), catalogue(2, 1));
}

void KelvaroUiTest::profiles_reading_cursor_and_grid_controls() {
    open_example();
    calculate();
    w_->tabs()->setCurrentIndex(2);
    QTest::qWait(20);
    ui::ProfileView* view = w_->profile_view();
    QVERIFY(view->perfiles);
    // The chart is rebuilt with the view's current size so its px mapping matches the drawn one.
    const ProfileChart chart = build_profile_chart(w_->document(), view->width(), view->height());
    QVERIFY(chart.pipes() > 0);
    // The middle of the first pipe: the average of its two x values, mapped to pixels.
    const double x = chart.px((numtext::read_lenient(chart.xper1[0]) + numtext::read_lenient(chart.xper2[0])) / 2);
    view->move_cursor(QPoint(static_cast<int>(x), view->height() / 2));
    // The point at mid-height over that x must give a reading, which fills the four status panels.
    QVERIFY(view->reading().found);
    QVERIFY(w_->status_panel(0)->text().startsWith("X:Z [m]= "));
    QVERIFY(w_->status_panel(1)->text().startsWith("HGL [m]= "));
    QVERIFY(w_->status_panel(2)->text().startsWith("Residual Pressure [m]= "));
    QVERIFY(w_->status_panel(3)->text().startsWith("Diameter= "));
    QVERIFY(qt::save_png(w_.get(), shot("main_profiles")));

    QPushButton* toggle = w_->button("Hide Grid");
    // The toggle's caption flips between "Hide Grid" and "Show Grid" along with
    // view->options.showgrid.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QString("Show Grid"));
    QVERIFY(!view->options.showgrid);
    // The spin box value reaches the view's options as text.
    w_->grid_at()->setValue(4);
    QCOMPARE(view->options.grid_at, std::string("4"));
    QVERIFY(qt::save_png(w_.get(), shot("main_profiles_hidden_grid_at_4")));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), QString("Hide Grid"));
}

// At a small and a common laptop width and for fine and coarse grids, the
// profile's labels stay inside the chart and clear of each other, and each
// axis is labelled at every multiple of one round step (none left out for
// want of room).
void KelvaroUiTest::profile_labels_keep_apart() {
    open_example();
    calculate();
    w_->tabs()->setCurrentIndex(2);
    ui::ProfileView* view = w_->profile_view();
    // Two widths times five grid steps give ten layouts, each grabbed and checked.
    for (int width : {800, 1366}) {
        w_->resize(width, 768);
        for (double grid : {0.5, 10.0, 20.0, 50.0, 250.0}) {
            w_->grid_at()->setValue(grid);
            QCOMPARE(view->options.grid_at, numtext::format_general(grid));
            QVERIFY(qt::save_png(w_.get(), shot(QString("profiles_%1_grid_at_%2").arg(width).arg(grid))));
            const ProfileChart& ch = view->chart();
            // The chart is rebuilt at the view's new width after each resize.
            QCOMPARE(ch.W, view->width());
            const std::string where = std::to_string(width) + " px, grid at " + numtext::format_general(grid) + ": ";
            const auto& labels = view->labels();
            // Labels must lie inside the view's rectangle and clear of each other.
            std::string fault = velmora::testing::label_fault(labels, {0, 0, double(view->width()), double(view->height())});
            QVERIFY2(fault.empty(), (where + fault).c_str());
            // Labels whose top is at or below the x-axis line are taken as distance labels; labels
            // ending left of the plot are taken as elevation labels.
            const double axis_y = ch.H - ch.bottom;
            // The distance labels must cover every multiple of one step from 0 to xmax1.
            fault = velmora::testing::axis_fault(velmora::testing::label_values(labels, [&](const RectF& b) { return b.top >= axis_y; }), 0,
                                        ch.xmax1);
            QVERIFY2(fault.empty(), (where + "distances: " + fault).c_str());
            fault = velmora::testing::axis_fault(
                velmora::testing::label_values(labels, [&](const RectF& b) { return b.right <= ch.left; }), ch.ymin1, ch.ymax);
            QVERIFY2(fault.empty(), (where + "elevations: " + fault).c_str());
        }
    }
    // Typed: any positive number; the arrows step through 1, 2, 5, 10 ...
    w_->grid_at()->setValue(10);
    // From 10, one step up gives 20; from 20, two steps down give 10 then 5.
    w_->grid_at()->stepBy(1);
    QCOMPARE(w_->grid_at()->value(), 20.0);
    w_->grid_at()->stepBy(-2);
    QCOMPARE(w_->grid_at()->value(), 5.0);
    // A typed 1000 is kept as it is, not snapped to the step series.
    w_->grid_at()->setValue(1000);
    QCOMPARE(w_->grid_at()->value(), 1000.0);
}

void KelvaroUiTest::printing_documents_and_previews() {
    open_example();
    calculate();
    w_->tabs()->setCurrentIndex(2);
    QTest::qWait(20);
    const QString dir = qt::screenshot_dir();
    // Pages: plan, profiles, then the pipes and the nodes tables (one page
    // each for the example, also on a portrait page now that its numbers
    // print with their columns' decimals). The orientation set up for the
    // printer is kept.
    struct Case { const char* name; bool drawings, table; int pages; QPageLayout::Orientation orientation; };
    // "all" prints plan, profiles and both tables (4 pages); "graph" the two drawings;
    // "spreadsheet" the two tables on a portrait page.
    for (const Case& c : {Case{"all", true, true, 4, QPageLayout::Landscape},
                          Case{"graph", true, false, 2, QPageLayout::Landscape},
                          Case{"spreadsheet", false, true, 2, QPageLayout::Portrait}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(c.orientation);
        const QString pdf = dir + "/kelvaro_print_" + c.name + ".pdf";
        printer.setOutputFileName(pdf);
        // print_to returns the number of pages it printed.
        QCOMPARE(w_->print_to(printer, c.drawings, c.table), c.pages);
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The printer's orientation after printing must be the one set before.
        QCOMPARE(printer.pageLayout().orientation(), c.orientation);
        // Page previews to look at.
        QProcess::execute("pdftoppm", {"-png", "-r", "50", pdf, dir + "/kelvaro_print_" + c.name});
    }
    QVERIFY(messages_.records().empty());

    // The "Printing" window answered with Cancel prints nothing.
    when_modal([](QWidget* modal) {
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    });
    w_->action("Print the Spreadsheet")->trigger();
    QVERIFY(messages_.records().empty());
}

void KelvaroUiTest::help_about_and_survey_book() {
    w_->action("Kelvaro Help")->trigger();
    // The installed data folder's page (here the build's), not a copy.
    QCOMPARE(help_opened_.toStdString(), (kData / "help" / "Kelvaro Help.html").string());
    QVERIFY(fs::exists(help_opened_.toStdString()));
    QString about_text;
    // The About window's label texts are gathered, grabbed, then the window is accepted.
    when_modal([&](QWidget* modal) {
        for (auto* l : modal->findChildren<QLabel*>()) about_text += l->text() + "\n";
        QVERIFY(qt::save_png(modal, shot("about")));
        qobject_cast<QDialog*>(modal)->accept();
    });
    w_->action("About Kelvaro")->trigger();
    QVERIFY(about_text.contains("Kelvaro is a simulator to design distribution networks"));
    // "Survey Book Sheet" opens the survey book; closed by "OK" it changes nothing.
    QString survey_caption;
    // The survey book is closed with its own OK button while modal, and its caption is kept for
    // the check.
    when_modal([&](QWidget* modal) {
        survey_caption = modal->windowTitle();
        w_->survey_book_window()->ok_button()->click();
    });
    w_->plan_view()->tool("Survey Book Sheet")->click();
    QCOMPARE(survey_caption, QString("Survey Book"));
    QVERIFY(messages_.records().empty());
    // No project was opened, so the survey lists must still be empty after OK.
    QCOMPARE(w_->document().tramosnudos, TextLists{});
}

// Each standard key reaches the command of its menu entry and tool bar button.
void KelvaroUiTest::shortcuts_trigger_their_commands() {
    open_example();
    // Shortcuts of window-level actions fire only in the active window, so the window is activated
    // and waited for.
    QApplication::setActiveWindow(w_.get());
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    messages_.clear();
    const struct {
        QKeySequence key;
        const char* command;
    } table[] = {
        {qt::standard_keys(QKeySequence::New).first(), "New"},
        {qt::standard_keys(QKeySequence::Open).first(), "Open a Kelvaro File"},
        {qt::standard_keys(QKeySequence::Save).first(), "Save a Kelvaro File"},
        {qt::standard_keys(QKeySequence::Print).first(), "Print the Spreadsheet"},
        {qt::standard_keys(QKeySequence::HelpContents).first(), "Kelvaro Help"},
        {Qt::Key_F5, "To Calculate"},
        {qt::standard_keys(QKeySequence::Quit).first(), "Exit"},
    };
    // Open the example again after New, answer the dialogs with Cancel.
    for (const auto& row : table) {
        // New, earlier in the table, emptied the project, so Print needs the example opened and
        // calculated again; its printing window is then rejected.
        if (QString(row.command) == "Print the Spreadsheet") {
            dialogs_.push(FileChoice{kExample, 1});
            w_->action("Open")->trigger();
            calculate();
            when_modal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        }
        // Reopening for F5 and clearing the changes flag lets the Exit row that follows close the
        // window without a save question.
        if (QString(row.command) == "To Calculate") {
            dialogs_.push(FileChoice{kExample, 1});
            w_->action("Open")->trigger();
            w_->document().cambios = false;
        }
        QAction* a = w_->action(row.command);
        QVERIFY2(a, row.command);
        QSignalSpy spy(a, &QAction::triggered);
        QApplication::setActiveWindow(w_.get());
        // Only the first key combination of each sequence is sent.
        const QKeyCombination key = row.key[0];
        QTest::keyClick(w_.get(), key.key(), key.keyboardModifiers());
        // Exactly one trigger per key: none means the shortcut is not bound, two mean it is bound
        // twice.
        QVERIFY2(spy.count() == 1, row.command);
    }
    // The commands ran: the calculation filled the results, Exit closed the window.
    QVERIFY(w_->results_view()->model()->rowCount() > 2);
    QVERIFY(!w_->isVisible());
    QVERIFY(help_opened_.endsWith("Kelvaro Help.html"));

    // Each menu entry is the tool bar's action itself.
    w_->show();
    QMenu* file = w_->menus()->file_menu();
    QVERIFY(file->actions().contains(w_->action("Open a Kelvaro File")));
    QVERIFY(file->actions().contains(w_->action("Save a Kelvaro File")));
    QVERIFY(file->actions().contains(w_->action("Print the Spreadsheet")));
    // The Open action's text carries the "&" mnemonic.
    QCOMPARE(w_->action("Open")->text(), QString("&Open..."));
}

void KelvaroUiTest::recent_projects_survive_a_restart_and_open_through_open() {
    open_example();
    // The Open dialog's first visit shows the user's Projects folder.
    QCOMPARE(dialogs_.requests().front().initial_dir, projects_);
    QCOMPARE(w_->menus()->project_label()->text(), QString("Project: villa_alta.bra"));
    // Saved under another name: both listed, the newest first.
    w_->edit(1)->setText("Copy");
    w_->document().Edit1 = "Copy";
    dialogs_.push(FileChoice{projects_ / "copy.bra", 1});
    w_->action("Save a Kelvaro File")->trigger();
    QCOMPARE(w_->menus()->project_label()->text(), QString("Project: copy.bra"));
    // The newest file comes first in the recent list.
    const QStringList expected{QString::fromStdString((projects_ / "copy.bra").string()),
                               QString::fromStdString(kExample.string())};
    QCOMPARE(w_->menus()->recent().files(), expected);

    // The program started again.
    w_->document().cambios = false;
    // cambios is cleared above so destroying the window asks nothing; the new window must find the
    // list from before it existed.
    w_.reset();
    w_ = make_window();
    w_->show();
    QCOMPARE(w_->menus()->recent_actions().size(), 2);
    // Entries are numbered with "&" mnemonics, and the second is the example.
    QCOMPARE(w_->menus()->recent_actions().at(1)->text(), QString("&2 villa_alta.bra"));
    QVERIFY(qt::save_menu_png(w_->menus()->file_menu(), shot("file_menu")));
    // Opening from the list asks no file dialog and moves the example to the front of the list.
    w_->menus()->recent_actions().at(1)->trigger();
    QVERIFY(w_->document().ZCSG4.row_count() > 3);
    QCOMPARE(w_->menus()->project_label()->text(), QString("Project: villa_alta.bra"));
    QCOMPARE(w_->menus()->recent().files().first(), QString::fromStdString(kExample.string()));
    // Only the Open and Save dialogs made before the restart remain in the records.
    QVERIFY(dialogs_.requests().size() == 2);  // the two dialogs above; the recent one asked none

    // Unsaved changes: the save question answered with Cancel keeps them.
    w_->document().cambios = true;
    const auto before = w_->document().ZCSG4.to_lines();
    messages_.clear();
    messages_.answer_next(Answer::Cancel);
    // After the reopen the list is [example, copy.bra], so entry 1 is "copy.bra"; Cancel at the
    // save question keeps the table and the changes flag.
    w_->menus()->recent_actions().at(1)->trigger();
    QCOMPARE(messages_.texts(), std::vector<std::string>{kSaveChangesQuestion});
    QVERIFY(w_->document().ZCSG4.to_lines() == before);
    QVERIFY(w_->document().cambios);
    w_->document().cambios = false;

    // A project that is gone: dropped from the list, named in the message.
    fs::remove(projects_ / "copy.bra");
    messages_.clear();
    w_->menus()->recent_actions().at(1)->trigger();
    QCOMPARE(messages_.records().size(), size_t(1));
    QVERIFY(messages_.texts()[0].find("copy.bra") != std::string::npos);
    QCOMPARE(w_->menus()->recent().files(), QStringList{QString::fromStdString(kExample.string())});
    QVERIFY(qt::save_png(w_.get(), shot("status_bar_project")));
}

void KelvaroUiTest::options_and_diameters_cancel_leave_the_files_as_they_were() {
    // These five files must keep their exact bytes whatever way each window is left.
    const std::vector<std::string> names{"minmaxdia", "minpre", "usage", "units.qtx", "pipes_branch.csv"};
    ui::OptionsWindow* options = w_->options_window();
    options->fill();  // creates the missing option files
    std::map<std::string, std::string> before;
    for (const auto& n : names) before[n] = textfile::read_bytes(database_ / n);

    // Edits on every page, a reset that deletes the files, then Cancel, Escape or the title bar's close.
    for (const char* how : {"Cancel", "Escape", "close"}) {
        messages_.clear();
        options->fill();
        options->show();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        emit options->min_box()->activated(1);
        options->min_box()->setCurrentIndex(1);
        QTest::keyClicks(options->box("MinPRE"), "5");
        QTest::keyClicks(options->box("PerE"), "0");
        // Answers the reset question, the only question each pass expects.
        messages_.answer_next(Answer::Yes);
        for (auto* b : options->findChildren<QPushButton*>())
            if (b->text() == "Reset") QTest::mouseClick(b, Qt::LeftButton);
        if (QString(how) == "Cancel") {
            for (auto* b : options->findChildren<QPushButton*>())
                if (b->text() == "Cancel") QTest::mouseClick(b, Qt::LeftButton);
        } else if (QString(how) == "Escape") {
            QTest::keyClick(options, Qt::Key_Escape);
        } else {
            options->close();
        }
        QVERIFY2(!options->isVisible(), how);
        // Runs the main window's activation step as when the user returns to it, before the files
        // and presmin are checked.
        w_->becoming_active();
        for (const auto& n : names) QVERIFY2(textfile::read_bytes(database_ / n) == before[n], (n + " " + how).c_str());
        // The pressure typed in the box ("105") took effect at once, yet leaving without saving
        // puts presmin back to 10.
        QCOMPARE(w_->document().presmin, 10.0);
        // Only the reset's own question was asked: no save questions.
        QCOMPARE(messages_.records().size(), size_t(1));
    }

    // The catalogue window: Cancel changes no file.
    ui::DiametersWindow* diameters = w_->diameters_window();
    diameters->show();
    QVERIFY(QTest::qWaitForWindowExposed(diameters));
    QVERIFY(qt::save_png(diameters, shot("diameters_cancel")));
    // The change is made in the document's catalogue, not the file, so Cancel must discard it in
    // memory and leave the file's bytes as they were.
    w_->document().catalogue.set_cell(1, 2, "999");
    QPushButton* cancel = nullptr;
    for (auto* b : diameters->findChildren<QPushButton*>())
        if (b->text() == "Cancel") cancel = b;
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    w_->becoming_active();
    QCOMPARE(textfile::read_bytes(database_ / "pipes_branch.csv"), before["pipes_branch.csv"]);
    QVERIFY(w_->document().catalogue(1, 2) != "999");
}

QTEST_MAIN(KelvaroUiTest)
#include "ui_test.moc"
