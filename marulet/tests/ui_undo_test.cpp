// Undo, redo and the recovery copy of the Marulet window: every command of a
// table is taken back and repeated, and the project's files after an undo are
// byte for byte the files before the command.
#include "common/folders.h"
#include "common/provision.h"
#include "common/recovery.h"
#include "marulet/engine/plan_editor.h"
#include "marulet/engine/project_files.h"
#include "marulet/engine/reference_files.h"
#include "marulet/ui/main_window.h"
#include "marulet/ui/plan_view.h"
#include "qtcommon/document_history.h"
#include "qtcommon/window_capture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::marulet;
namespace fs = std::filesystem;

namespace {
// Compile-time folder holding the example projects and the reference files that init copies.
const fs::path kData = MARULET_DATA_DIR;

// A click then a double click at the same point; the Drawing command uses it for the last point it
// places.
void double_click(QWidget* w, QPoint p) {
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
}
}  // namespace

class MaruletUndoTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function: a new temporary folder, a new window, the
    // example project opened.
    void init();
    // Clears the changed flag, then drops the window before the folder it works in.
    void cleanup();
    void every_command_is_undone_to_the_bytes_before_it();

private:
    // Compared byte for byte, this shows whether undo and redo bring the project files back.
    Snapshot files() const { return project_snapshot(w_->document()); }

    std::unique_ptr<QTemporaryDir> tmp_;
    fs::path database_, projects_;
    // The session holds pointers to these three, so they live as long as the window.
    ScriptedMessages messages_;
    ScriptedFileDialogs dialogs_;
    MemoryClipboard clipboard_;
    std::unique_ptr<ui::MainWindow> w_;
};

void MaruletUndoTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const fs::path root = tmp_->path().toStdString();
    // Set before Folders reads the environment, so the database and project folders fall under the
    // temporary root.
    qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString((root / "common").string()));
    qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((root / "user").string()));
    const Folders folders = Folders::from_environment();
    database_ = folders.database_dir(Program::Marulet);
    projects_ = folders.projects_dir(Program::Marulet);
    // The reference files must be in place before start_up loads them.
    provision_reference_files(kData, database_);
    // The four files sharing one stem form a project, copied under the stem the dialog answer
    // below opens.
    for (const char* ext : {".sew", ".gst", ".gsc", ".par"})
        fs::copy_file(kData / "examples" / ("hillside_community" + std::string(ext)),
                      projects_ / ("hillside" + std::string(ext)), fs::copy_options::overwrite_existing);
    messages_ = ScriptedMessages();
    dialogs_ = ScriptedFileDialogs();
    Document doc;
    start_up(doc, database_);
    ui::Session session;
    session.messages = &messages_;
    session.dialogs = &dialogs_;
    session.clipboard = &clipboard_;
    session.database_dir = database_;
    session.projects_dir = projects_;
    w_ = std::make_unique<ui::MainWindow>(std::move(doc), session);
    w_->resize(1500, 900);
    w_->show();
    // Clicks and sizes only mean something once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // Queues the answer that open_project's file dialog takes.
    dialogs_.push(FileChoice{projects_ / "hillside.sew", 1});
    w_->open_project();
    QCOMPARE(w_->document().project_name, std::string("Hillside community sewer"));
}

void MaruletUndoTest::cleanup() {
    if (w_) w_->document().cambios = false;
    w_.reset();
    tmp_.reset();
}

void MaruletUndoTest::every_command_is_undone_to_the_bytes_before_it() {
    QWidget* area = w_->plan_view()->canvas();
    qt::GridView* table = w_->pipe_view();
    // The label must equal the history's command text; run performs the command through the
    // widgets.
    struct Command {
        QString label;
        std::function<void()> run;
    };
    // Each command runs on the state the previous one left.
    const std::vector<Command> commands{
        {"Cell Edit",
         [&] {
             table->set_current(3, 3);
             table->setFocus();
             // The '9' opens the editor and stays in it, so the three further keys give "99.5".
             QTest::keyClick(table, '9');  // opens the cell's editor
             QTest::keyClicks(QApplication::focusWidget(), "9.5");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QCOMPARE(w_->document().SG4(3, 3), std::string("99.5"));
         }},
        {"Paste",
         [&] {
             // Two rows of three tab-separated values, pasted with their top-left cell at column
             // 3, row 4.
             clipboard_.set_text("30\t2490\t2488\r\n31\t2488\t2485\r\n");
             table->set_current(3, 4);
             w_->paste();
         }},
        {"Insert Row",
         [&] {
             table->set_current(1, 3);
             QTest::mouseClick(w_->button("Insert Row"), Qt::LeftButton);
         }},
        {"Delete Row",
         [&] {
             table->set_current(1, 3);
             QTest::mouseClick(w_->button("Delete Row"), Qt::LeftButton);
         }},
        {"Add Row", [&] { QTest::mouseClick(w_->button("Add Row"), Qt::LeftButton); }},
        {"Project Name", [&] { QTest::keyClicks(w_->project_edit(), " Alto"); }},
        {"Drawing",
         [&] {
             QTest::mouseClick(w_->button("Set Pipelines"), Qt::LeftButton);
             QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(40, 500));
             double_click(area, QPoint(160, 520));
         }},
    };
    QVERIFY(!w_->document().cambios);
    QAction* undo = w_->history()->undo_action();
    QAction* redo = w_->history()->redo_action();
    // states[0] is the opened project; each command appends its state after redo.
    std::vector<Snapshot> states{files()};
    for (const Command& c : commands) {
        const Snapshot before = files();
        c.run();
        const Snapshot after = files();
        // The label names the failing command.
        QVERIFY2(after != before, qPrintable(c.label));
        QVERIFY(w_->document().cambios);
        QCOMPARE(undo->text(), "Undo " + c.label);
        undo->trigger();
        QVERIFY2(files() == before, qPrintable(c.label));
        QCOMPARE(redo->text(), "Redo " + c.label);
        redo->trigger();
        QVERIFY2(files() == after, qPrintable(c.label));
        states.push_back(after);
    }
    // Seven commands give eight states; k runs from 7 down to 1, undoing to states[0].
    for (size_t k = states.size() - 1; k > 0; --k) {
        undo->trigger();
        QVERIFY(files() == states[k - 1]);
    }
    // Undone to the opened state, the project counts as unchanged again.
    QVERIFY(!w_->document().cambios);
    while (redo->isEnabled()) redo->trigger();
    QVERIFY(files() == states.back());

    // Ctrl+Z and Ctrl+Y from the table; the Edit menu after File.
    table->setFocus();
    // The shortcut, sent to the table, undoes the last command, Drawing.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(files() == states[states.size() - 2]);
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(files() == states.back());
    const QList<QAction*> menus = w_->menuBar()->actions();
    // The Edit menu is second in the bar; the '&' of its mnemonic is removed before comparing.
    QCOMPARE(menus.value(1)->text().remove('&'), QString("Edit"));
    QMenu* edit = menus[1]->menu();
    // The menu entry is the history's undo action itself.
    QCOMPARE(edit->actions().value(0), undo);
    edit->popup(w_->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(qt::save_png(edit, qt::screenshot_dir() + "/marulet_edit_menu.png"));
    edit->hide();

    // The recovery copy holds the document; a save removes it.
    auto copy = recovery::read_copy(w_->history()->copy_folder());
    // read_copy gives a copy while changes are unsaved; it must hold the current files and the
    // project's file name.
    QVERIFY(copy);
    QVERIFY(copy->snapshot == files());
    QCOMPARE(copy->title, std::string("hillside.sew"));
    w_->save_project();
    QVERIFY(!w_->document().cambios);
    QVERIFY(!fs::exists(w_->history()->copy_folder()));
    // Undoing past the saved state marks the project changed; redo returns to it and clears the
    // flag.
    undo->trigger();  // past the save: changed again
    QVERIFY(w_->document().cambios);
    redo->trigger();
    QVERIFY(!w_->document().cambios);
}

QTEST_MAIN(MaruletUndoTest)
#include "ui_undo_test.moc"
