// Undo, redo and the recovery copy of the Tosquin window: every command of a
// table is taken back and repeated, and the project's files after an undo are
// byte for byte the files before the command.
#include "common/folders.h"
#include "common/provision.h"
#include "common/recovery.h"
#include "common/tests/test_dir.h"
#include "qtcommon/document_history.h"
#include "qtcommon/grid_view.h"
#include "qtcommon/window_capture.h"
#include "tosquin/engine/project_files.h"
#include "tosquin/ui/graph_widget.h"
#include "tosquin/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;
using namespace velmora;
using namespace velmora::tosquin;
using velmora::tosquin::ui::MainWindow;

// Each test gets a fresh temporary folder tree and a window opened on a copy of an example
// project. Messages, file dialogs and the clipboard are scripted ports, so no real dialog blocks
// the run.
class TosquinUndoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void every_command_is_undone_to_the_bytes_before_it();

private:
    // Compares project files as the document would write them: two equal snapshots mean an undo
    // brought back every byte.
    Snapshot files() const { return project_snapshot(w_->document()); }
    // Maps a profile distance to a point on the graph: (x - xmin) * sx + 70, with y fixed at 100.
    // With xmin 0, sx 0.5 and x 200 the point is (170, 100).
    QPoint pixel(double x) const {
        const GraphState& g = w_->document().graph;
        return QPoint(static_cast<int>(std::lround((x - g.xmin) * g.sx + 70)), 100);
    }
    // Shows the main pipeline tab first so the graph is visible, arms the tool through its action,
    // and moves the mouse to the point before clicking there.
    void click(const char* tool, double x) {
        w_->tabs()->setCurrentIndex(MainWindow::kMainPipeline);
        w_->action(tool)->trigger();
        QTest::mouseMove(w_->graph(), pixel(x));
        QTest::mouseClick(w_->graph(), Qt::LeftButton, {}, pixel(x));
    }

    // Reset after the window in cleanup, so the window is gone before its folder is removed.
    std::unique_ptr<velmora::testing::TempDir> dir_;
    // The window keeps these ports by address, so they are declared before w_, which destroys w_
    // first.
    ScriptedMessages messages_;
    ScriptedFileDialogs dialogs_;
    MemoryClipboard clipboard_;
    std::unique_ptr<MainWindow> w_;
    fs::path lin_;
};

void TosquinUndoTest::init() {
    dir_ = std::make_unique<velmora::testing::TempDir>();
    const Folders folders(dir_->path() / "common", dir_->path() / "user");
    // The window's reference data must exist in the database folder before the window is built.
    provision_reference_files(TOSQUIN_DATA_DIR, folders.database_dir(Program::Tosquin));
    const fs::path projects = folders.projects_dir(Program::Tosquin);
    fs::create_directories(projects);
    lin_ = projects / "quebrada.lin";
    // Copies both the .lin and .des files under the project's name, overwriting any copy from an
    // earlier run.
    for (const char* ext : {".lin", ".des"})
        fs::copy_file(fs::path(TOSQUIN_DATA_DIR) / "examples" / ("quebrada_honda" + std::string(ext)),
                      fs::path(lin_).replace_extension(ext), fs::copy_options::overwrite_existing);
    // Fresh ports clear the scripted answers and records of the previous test.
    messages_ = ScriptedMessages();
    dialogs_ = ScriptedFileDialogs();
    w_ = std::make_unique<MainWindow>(folders, fs::path(TOSQUIN_DATA_DIR) / "help" / "Tosquin Help.html",
                                      ui::Ports{&messages_, &dialogs_, &clipboard_});
    w_->resize(1300, 800);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // The answer is queued before Open is triggered, because Open asks the file dialog as it runs.
    dialogs_.push(FileChoice{lin_, 1});
    w_->action("Open")->trigger();
    QCOMPARE(w_->document().archivoproyecto, lin_);
    QVERIFY(w_->document().graph.present);
}

void TosquinUndoTest::cleanup() {
    // w_ is null when init failed before the window was created.
    if (w_) w_->document().cambios = false;
    w_.reset();
    dir_.reset();
}

void TosquinUndoTest::every_command_is_undone_to_the_bytes_before_it() {
    qt::GridView* stations = w_->stations();
    const Document& doc = w_->document();
    auto data_tab = [&] { w_->tabs()->setCurrentIndex(MainWindow::kData); };
    // Midway along the profile; the graph commands click here and three quarters of the way along.
    const double middle = (doc.first_distance + doc.last_distance) / 2;
    struct Command {
        QString label;
        std::function<void()> run;
    };
    // Each command must change the files, and its label must match the undo text "Undo <label>".
    // Order matters: Flow relies on the data tab chosen by Project, Delete Station removes the row
    // Insert Station added, and Erase clicks where the break pressure box was placed.
    const std::vector<Command> commands{
        {"Project",
         [&] {
             data_tab();
             QTest::keyClicks(w_->edit(1), " Alto");
         }},
        {"Flow",
         [&] {
             w_->edit(3)->selectAll();
             QTest::keyClicks(w_->edit(3), "7.25");
         }},
        {"Cell Edit",
         [&] {
             stations->set_current(2, 3);
             stations->setFocus();
             QTest::keyClick(stations, '9');  // opens the cell's editor
             QTest::keyClicks(QApplication::focusWidget(), "87");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             // The key that opens the editor gives "9", and the typed "87" follows it, so the cell
             // reads "987".
             QCOMPARE(doc.SG2(2, 3), std::string("987"));
         }},
        {"Paste",
         [&] {
             // One tab-separated row ending in CRLF, pasted at row 1 of column 2.
             clipboard_.set_text("1\t2990\r\n");
             stations->set_current(1, 2);
             w_->paste_stations();
         }},
        {"Insert Station",
         [&] {
             stations->set_current(1, 3);
             QTest::mouseClick(w_->row_button("Insert"), Qt::LeftButton);
         }},
        {"Delete Station",
         [&] {
             stations->set_current(1, 3);  // the empty row inserted: the table reads again
             QTest::mouseClick(w_->row_button("Delete"), Qt::LeftButton);
         }},
        {"Break Pressure Box", [&] { click("Set break pressure boxes", middle); }},
        {"Air Valve", [&] { click("Set air valve", middle + (doc.last_distance - middle) / 2); }},
        {"Erase", [&] { click("Erase", middle); }},
    };
    QVERIFY(!doc.cambios);
    QAction* undo = w_->history()->undo_action();
    QAction* redo = w_->history()->redo_action();
    // states[0] is the project as opened; each command adds the state it leaves.
    std::vector<Snapshot> states{files()};
    for (const Command& c : commands) {
        const Snapshot before = files();
        c.run();
        const Snapshot after = files();
        QVERIFY2(after != before, qPrintable(c.label));
        QVERIFY(doc.cambios);
        QCOMPARE(undo->text(), "Undo " + c.label);
        undo->trigger();
        QVERIFY2(files() == before, qPrintable(c.label));
        QCOMPARE(redo->text(), "Redo " + c.label);
        redo->trigger();
        QVERIFY2(files() == after, qPrintable(c.label));
        // After the redo the state after the command is current again, so the next command starts
        // from it.
        states.push_back(after);
    }
    // Walks back through every state: with 9 commands states holds 10 entries, and 9 undos end at
    // states[0].
    for (size_t k = states.size() - 1; k > 0; --k) {
        undo->trigger();
        QVERIFY(files() == states[k - 1]);
    }
    // Back at the opened files, the document counts as unchanged.
    QVERIFY(!doc.cambios);
    while (redo->isEnabled()) redo->trigger();
    QVERIFY(files() == states.back());
    QVERIFY(doc.graph.present);
    for (const MessageRecord& r : messages_.records()) QVERIFY2(r.kind != "error", r.text.c_str());

    // Ctrl+Z and Ctrl+Y from the table; the Edit menu after File.
    data_tab();
    stations->setFocus();
    QTest::keyClick(stations, Qt::Key_Z, Qt::ControlModifier);
    // states[size - 2] is the state before the last command, Erase.
    QVERIFY(files() == states[states.size() - 2]);
    QTest::keyClick(stations, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(files() == states.back());
    const QList<QAction*> menus = w_->menuBar()->actions();
    // The '&' mnemonic marks are removed before comparing; the Edit menu must come second, after
    // File.
    QCOMPARE(menus.value(1)->text().remove('&'), QString("Edit"));
    QMenu* edit = menus[1]->menu();
    // The first item of the menu must be the same action the history exposes, not a copy.
    QCOMPARE(edit->actions().value(0), undo);
    edit->popup(w_->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(qt::save_png(edit, qt::screenshot_dir() + "/tosquin_edit_menu.png"));
    edit->hide();

    // The recovery copy holds the document; a save removes it.
    auto copy = recovery::read_copy(w_->history()->copy_folder());
    QVERIFY(copy);
    QVERIFY(copy->snapshot == files());
    QCOMPARE(copy->project, lin_);
    w_->action("Save")->trigger();
    QVERIFY(!doc.cambios);
    QVERIFY(!fs::exists(w_->history()->copy_folder()));
    QVERIFY(project_snapshot(doc) == files());
    // Undoing past the save differs from the saved files, so the document is changed again;
    // redoing returns to the saved state.
    undo->trigger();  // past the save: changed again
    QVERIFY(doc.cambios);
    redo->trigger();
    QVERIFY(!doc.cambios);

    // A new project before its profile is prepared: its fields come back,
    // the station table typed so far stays.
    w_->action("New")->trigger();
    // A new project starts with an empty history.
    QVERIFY(!undo->isEnabled());
    clipboard_.set_text("0\t1000\r\n250\t975\r\n");
    w_->stations()->set_current(1, 1);
    w_->paste_stations();
    QCOMPARE(QString::fromStdString(doc.SG2(1, 2)), QString("250"));
    const Snapshot empty = files();
    QTest::keyClicks(w_->edit(1), "Nueva");
    QCOMPARE(undo->text(), QString("Undo Project"));
    undo->trigger();
    // Undo brings back the empty project field, while the rows pasted before it stay in the table.
    QVERIFY(files() == empty);
    QCOMPARE(w_->edit(1)->text(), QString());
    QCOMPARE(QString::fromStdString(doc.SG2(1, 2)), QString("250"));
    redo->trigger();
    QCOMPARE(w_->edit(1)->text(), QString("Nueva"));
    for (const MessageRecord& r : messages_.records()) QVERIFY2(r.kind != "error", r.text.c_str());
}

QTEST_MAIN(TosquinUndoTest)
#include "ui_undo_test.moc"
