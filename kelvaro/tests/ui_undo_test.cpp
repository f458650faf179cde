// Undo, redo and the recovery copy of the Kelvaro window: every command of a
// table is taken back and repeated, and the project's files after an undo are
// byte for byte the files before the command.
#include "common/folders.h"
#include "common/provision.h"
#include "common/recovery.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/project_files.h"
#include "kelvaro/ui/main_window.h"
#include "kelvaro/ui/plan_view.h"
#include "qtcommon/document_history.h"
#include "qtcommon/window_capture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::kelvaro;
namespace fs = std::filesystem;

namespace {
// Drives a real MainWindow through scripted messages, file dialogs and an in-memory clipboard to
// check undo, redo and the recovery copy. init builds a fresh temporary documents tree, provisions
// the reference files, copies the example project into it and opens it, so each test starts from
// an opened, unchanged project. The tests compare project_snapshot results taken before and after
// commands, undos and redos. cleanup clears the change flag before destroying the window and
// removes the temporary tree only after the window is gone.
const fs::path kData = KELVARO_DATA_DIR;
const fs::path kExample = kData / "examples" / "villa_alta.bra";

// Clicks once and then double-clicks at the same point; the Drawing command uses it for the
// pipeline's last point.
void double_click(QWidget* w, QPoint p) {
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
}
}  // namespace

class KelvaroUndoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void every_command_is_undone_to_the_bytes_before_it();
    void shortcuts_and_the_edit_menu();
    void recovery_copy_follows_the_document_and_is_offered();

private:
    std::unique_ptr<ui::MainWindow> make_window();
    // The byte-level state of the document's project files; every before/after comparison in the
    // tests uses it.
    Snapshot files() const { return project_snapshot(w_->document()); }

    // Owns the temporary root; resetting it removes the whole tree, so it must go after the window
    // that uses it.
    std::unique_ptr<QTemporaryDir> tmp_;
    // These three are declared before w_, so they are destroyed after it, and the pointers each
    // window's Session keeps to them stay valid for its whole life.
    ScriptedMessages messages_;
    ScriptedFileDialogs dialogs_;
    MemoryClipboard clipboard_;
    std::unique_ptr<ui::MainWindow> w_;
};

void KelvaroUndoTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const fs::path root = tmp_->path().toStdString();
    // Both variables must be set before Folders::from_environment here and in make_window, which
    // reads them again.
    qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString((root / "common").string()));
    qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((root / "user").string()));
    const Folders folders = Folders::from_environment();
    provision_reference_files(kData, folders.database_dir(Program::Kelvaro));
    // replace_extension changes `from` in place, so it is rebuilt from kExample on each pass:
    // villa_alta.bra becomes villa_alta.ghd, villa_alta.crp and so on.
    for (const char* ext : {".bra", ".ghd", ".crp", ".ghc"}) {
        fs::path from = kExample;
        fs::copy_file(from.replace_extension(ext), folders.projects_dir(Program::Kelvaro) / ("villa_alta" + std::string(ext)));
    }
    // Fresh queues, so answers or file choices left over from an earlier test are not consumed
    // here.
    messages_ = ScriptedMessages();
    dialogs_ = ScriptedFileDialogs();
    w_ = make_window();
    w_->resize(1400, 860);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // The choice must be queued before Open is triggered, because the dialog takes it from the
    // queue.
    dialogs_.push(FileChoice{folders.projects_dir(Program::Kelvaro) / "villa_alta.bra", 1});
    w_->action("Open a Kelvaro File")->trigger();
    QCOMPARE(w_->document().Edit1, std::string("Villa Alta water system"));
}

void KelvaroUndoTest::cleanup() {
    // Marked unchanged first, so destroying the window works from a saved-looking document.
    if (w_) w_->document().cambios = false;
    w_.reset();
    tmp_.reset();
}

// Builds a window on an empty Document with folders from the environment; the recovery test calls
// it again to act as the next start of the program.
std::unique_ptr<ui::MainWindow> KelvaroUndoTest::make_window() {
    Document doc;
    set_folders(doc, Folders::from_environment());
    ui::Session session;
    session.messages = &messages_;
    session.dialogs = &dialogs_;
    session.clipboard = &clipboard_;
    return std::make_unique<ui::MainWindow>(std::move(doc), session);
}

void KelvaroUndoTest::every_command_is_undone_to_the_bytes_before_it() {
    ui::PlanView* plan = w_->plan_view();
    QWidget* area = plan->canvas();
    qt::GridView* table = w_->input_view();
    struct Command {
        QString label;
        std::function<void()> run;
    };
    const std::vector<Command> commands{
        {"Cell Edit",
         [&] {
             table->set_current(3, 3);
             table->setFocus();
             // The first key opens the editor and becomes its first character, so typing "87"
             // afterwards gives "987".
             QTest::keyClick(table, '9');  // opens the cell's editor
             QTest::keyClicks(QApplication::focusWidget(), "87");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             QCOMPARE(w_->document().ZCSG4(3, 3), std::string("987"));
         }},
        {"Paste",
         [&] {
             // One tab-separated row ending in CRLF, pasted with its first value at row 0, column
             // 4.
             clipboard_.set_text("1\t2\t3\t40\t1000\t990\t7\r\n");
             table->set_current(0, 4);
             w_->paste();  // the table's context menu entry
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
        {"Project Name", [&] { QTest::keyClicks(w_->edit(1), " Norte"); }},
        {"Drawing",
         [&] {
             QTest::mouseClick(plan->tool("Set Pipelines"), Qt::LeftButton);
             QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(40, 500));
             double_click(area, QPoint(160, 520));
         }},
        {"Delete Sections",
         [&] {
             // Queues Yes for the confirmation that Delete Sections asks.
             messages_.answer_next(Answer::Yes);
             QTest::mouseClick(plan->tool("Delete Sections"), Qt::LeftButton);
             // The middle of the pipeline just drawn.
             const Document& d = w_->document();
             // The last pipeline's coordinates are stored as text; mid averages its first two
             // points, so stored ends 40,500 and 160,520 give (100, 510).
             auto at = [&](const TextList& l, size_t i) { return std::stoi(l[i]); };
             const QPoint mid((at(d.tramosx.back(), 0) + at(d.tramosx.back(), 1)) / 2,
                              (at(d.tramosy.back(), 0) + at(d.tramosy.back(), 1)) / 2);
             QTest::mouseClick(area, Qt::LeftButton, {}, mid);
         }},
    };
    const Snapshot opened = files();
    QVERIFY(!w_->document().cambios);
    QAction* undo = w_->history()->undo_action();
    QAction* redo = w_->history()->redo_action();
    QVERIFY(!undo->isEnabled());
    std::vector<Snapshot> states{opened};
    // For each command: it must change the files, undo must restore the exact bytes from before
    // it, and redo the exact bytes after it; the after state is collected for the walk back.
    for (const Command& c : commands) {
        const Snapshot before = files();
        c.run();
        const Snapshot after = files();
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
    // All the way back: the project as opened, marked unchanged; and forward again.
    for (size_t k = states.size() - 1; k > 0; --k) {
        QVERIFY(w_->document().cambios);
        undo->trigger();
        QVERIFY(files() == states[k - 1]);
    }
    QVERIFY(!w_->document().cambios);
    QVERIFY(!undo->isEnabled());
    while (redo->isEnabled()) redo->trigger();
    QVERIFY(files() == states.back());
    QVERIFY(w_->document().cambios);
    QVERIFY(qt::save_png(w_.get(), qt::screenshot_dir() + "/kelvaro_undo_redone.png"));

    // Saved: undo past the save is a change again, redo back to it is saved.
    dialogs_.push(FileChoice{fs::path(tmp_->path().toStdString()) / "saved.bra", 1});
    w_->action("Save a Kelvaro File")->trigger();
    QVERIFY(!w_->document().cambios);
    undo->trigger();
    QVERIFY(w_->document().cambios);
    redo->trigger();
    QVERIFY(!w_->document().cambios);

    // A calculation is no step; redoing an edit after it puts its results out
    // of date, undoing the edit brings them back up to date.
    while (undo->isEnabled()) undo->trigger();
    QTest::mouseClick(w_->button("To Calculate"), Qt::LeftButton);
    QVERIFY(w_->document().mostrarcalculos);
    QVERIFY(!results_out_of_date(w_->document()));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QString("Redo Cell Edit"));
    redo->trigger();
    QVERIFY(results_out_of_date(w_->document()));
    undo->trigger();
    QVERIFY(!results_out_of_date(w_->document()));
}

void KelvaroUndoTest::shortcuts_and_the_edit_menu() {
    QMenu* edit = nullptr;
    const QList<QAction*> menus = w_->menuBar()->actions();
    QVERIFY(menus.size() > 1);
    // The menu text may carry a mnemonic ampersand, which is removed before comparing.
    QCOMPARE(menus[1]->text().remove('&'), QString("Edit"));  // right after "File"
    edit = menus[1]->menu();
    QAction* undo = w_->history()->undo_action();
    QAction* redo = w_->history()->redo_action();
    // value() yields null for a missing entry instead of failing, so a short menu fails the
    // comparison.
    QCOMPARE(edit->actions().value(0), undo);
    QCOMPARE(edit->actions().value(1), redo);
    QVERIFY(undo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

    const Snapshot before = files();
    QTest::mouseClick(w_->button("Add Row"), Qt::LeftButton);
    const Snapshot after = files();
    qt::GridView* table = w_->input_view();
    table->setFocus();
    // The shortcuts are sent to the focused table, not to the actions, so they go through Qt's
    // shortcut handling.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(files() == before);
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(files() == after);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z undoes the Ctrl+Y, then Ctrl+Shift+Z redoes it, ending at the after state.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(files() == after);

    w_->activateWindow();
    edit->popup(w_->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(qt::save_png(edit, qt::screenshot_dir() + "/kelvaro_edit_menu.png"));
    edit->hide();
}

void KelvaroUndoTest::recovery_copy_follows_the_document_and_is_offered() {
    qt::DocumentHistory* history = w_->history();
    const fs::path folder = history->copy_folder();
    // Until there is an unsaved change, there is no copy folder.
    QVERIFY(!fs::exists(folder));  // nothing unsaved yet
    QTest::keyClicks(w_->edit(1), " Sur");
    auto copy = recovery::read_copy(folder);
    QVERIFY(copy);
    QVERIFY(copy->snapshot == files());
    QCOMPARE(copy->title, std::string("villa_alta.bra"));
    // Undoing back to the opened files removes the copy.
    w_->history()->undo_action()->trigger();  // back to the files: no copy
    QVERIFY(!fs::exists(folder));
    QTest::keyClicks(w_->edit(1), " Este");
    QVERIFY(fs::exists(folder));

    // The window goes without closing (as a crash would leave it): the next
    // window offers the copy; No deletes it, Yes opens it unsaved.
    w_.reset();
    messages_.clear();
    w_ = make_window();
    w_->show();
    messages_.answer_next(Answer::No);
    // No: offer_recovery returns false after one question, the copy is deleted, and a second offer
    // finds nothing to offer.
    QVERIFY(!w_->offer_recovery());
    QCOMPARE(messages_.records().size(), size_t(1));
    QVERIFY(QString::fromStdString(messages_.records()[0].text)
                .startsWith("Recover the unsaved changes of villa_alta.bra from "));
    QVERIFY(!fs::exists(folder));
    QVERIFY(!w_->offer_recovery());

    // Yes: the edits come back as an unsaved document of the same project.
    w_->document().Edit1 = "Again";
    // Changing the field and reporting the command directly records a step and writes a copy for
    // this window.
    w_->history()->command_done("Edit");
    const fs::path second = w_->history()->copy_folder();
    QVERIFY(fs::exists(second));
    w_.reset();
    w_ = make_window();
    w_->show();
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    QVERIFY(w_->offer_recovery());
    QCOMPARE(w_->document().Edit1, std::string("Again"));
    QVERIFY(w_->document().cambios);
    // The recovered copy is not left in its old folder; the window keeps it under its own copy
    // folder.
    QVERIFY(!fs::exists(second));                       // adopted ...
    QVERIFY(fs::exists(w_->history()->copy_folder()));  // ... as this window's copy

    // A normal close removes the copy.
    messages_.answer_next(Answer::No);
    w_->close();
    QVERIFY(!fs::exists(w_->history()->copy_folder()));
}

QTEST_MAIN(KelvaroUndoTest)
#include "ui_undo_test.moc"
