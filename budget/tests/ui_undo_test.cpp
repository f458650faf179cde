// Undo, redo and the recovery copy of the budget window: every edit of a
// table of commands is taken back and repeated, and the project's ten files
// after an undo are byte for byte the files before the command.
#include "budget/engine/project.h"
#include "budget/tests/fixture.h"
#include "budget/ui/main_window.h"
#include "common/recovery.h"
#include "qtcommon/document_history.h"
#include "qtcommon/grid_view.h"
#include "qtcommon/window_capture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace velmora;
using namespace velmora::budget;
using budget::testing::Fixture;

namespace {
// Drives a cell edit the way a user does: it makes the cell current, then opens the editor at the
// model index, which takes the row first while the view's calls take the column first. The last
// visible QLineEdit among the view's children is taken as the editor. Select-all makes the typed
// text replace the old text, and Return commits it. On failure, QVERIFY returns only from this
// helper.
void type_cell(qt::GridView* view, int col, int row, const QString& text) {
    view->set_current(col, row);
    view->edit(view->grid_model()->index(row, col));
    QLineEdit* editor = nullptr;
    for (auto* e : view->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}
}  // namespace

class BudgetUndoTest : public QObject {
    Q_OBJECT
private slots:
    void every_edit_is_undone_to_the_bytes_before_it();
};

void BudgetUndoTest::every_edit_is_undone_to_the_bytes_before_it() {
    Fixture f;
    ScriptedFileDialogs dialogs;
    Session s;
    s.messages = &f.messages;
    s.dialogs = &dialogs;
    // Turned off so that showing or activating the window does not run a bill check in the middle
    // of the commands.
    s.check_bills_on_activation = false;
    auto w = std::make_unique<MainWindow>(f.doc, s);
    w->resize(1280, 800);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const Document& doc = w->document();
    w->top_tabs()->setCurrentIndex(0);
    for (int i = 0; i < w->data_tabs()->count(); ++i)
        if (w->data_tabs()->tabText(i) == "System Components") w->data_tabs()->setCurrentIndex(i);
    // Each call takes a fresh snapshot from the live document, so comparing two calls shows
    // exactly what a command changed.
    auto files = [&] { return project_snapshot(doc); };
    struct Command {
        QString label;
        std::function<void()> run;
    };
    // Each label is what the undo action must read after the command, as in "Undo Cell Edit". The
    // two cell edits type into column 3, rows 1 and 2, of SG2.
    const std::vector<Command> commands{
        {"Cell Edit", [&] { type_cell(w->view(doc.SG2), 3, 1, "4"); }},
        {"Cell Edit", [&] { type_cell(w->view(doc.SG2), 3, 2, "12"); }},
        {"Others", [&] { QTest::keyClicks(w->others_field(), "Fencing"); }},
        {"Tools Percentage", [&] { QTest::keyClicks(w->tools_field(), "5"); }},
    };
    QAction* undo = w->history()->undo_action();
    QAction* redo = w->history()->redo_action();
    // states[0] is the project before any command. After the loop, states[k] is the project after
    // command k, which gives five entries for four commands.
    std::vector<Snapshot> states{files()};
    // Each command is checked both ways before the next one builds on it. It must change the files
    // and clear saved, an undo must restore the exact bytes from before, and a redo must restore
    // the exact bytes from after.
    for (const Command& c : commands) {
        const Snapshot before = files();
        c.run();
        const Snapshot after = files();
        QVERIFY2(after != before, qPrintable(c.label));
        QVERIFY(!doc.saved);
        QCOMPARE(undo->text(), "Undo " + c.label);
        undo->trigger();
        QVERIFY2(files() == before, qPrintable(c.label));
        redo->trigger();
        QVERIFY2(files() == after, qPrintable(c.label));
        states.push_back(after);
    }
    // The Diameters table follows the quantities back and forth.
    QCOMPARE(doc.SG2(3, 2), std::string("12"));
    // Walks the whole history back: k runs 4, 3, 2, 1, and each undo must land on states[k - 1].
    // The last one reaches the opening state, which is saved again.
    for (size_t k = states.size() - 1; k > 0; --k) {
        undo->trigger();
        QVERIFY(files() == states[k - 1]);
    }
    QVERIFY(doc.saved);
    while (redo->isEnabled()) redo->trigger();
    QVERIFY(!doc.saved);
    QVERIFY(files() == states.back());

    // Ctrl+Z / Ctrl+Y from a table; the Edit menu after File.
    w->view(doc.SG2)->setFocus();
    // The shortcuts go to the table view itself. Ctrl+Z steps back one command, to states[size -
    // 2], and Ctrl+Y steps forward again.
    QTest::keyClick(w->view(doc.SG2), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(files() == states[states.size() - 2]);
    QTest::keyClick(w->view(doc.SG2), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(files() == states.back());
    const QList<QAction*> menus = w->menuBar()->actions();
    // Mnemonic ampersands are removed before comparing, so the second menu bar entry must read
    // Edit.
    QCOMPARE(menus.value(1)->text().remove('&'), QString("Edit"));
    QMenu* edit = menus[1]->menu();
    edit->popup(w->mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(qt::save_png(edit, qt::screenshot_dir() + "/budget_edit_menu.png"));
    edit->hide();

    // The recovery copy holds the ten files; a save removes it.
    auto copy = recovery::read_copy(w->history()->copy_folder());
    QVERIFY(copy);
    QVERIFY(copy->snapshot == files());
    // The copy must hold exactly ten files, the same ten the snapshot compares.
    QCOMPARE(copy->snapshot.files.size(), size_t(10));
    // The scripted dialog answers the next file choice made by save_project with p.bfl in the
    // projects folder.
    dialogs.push(FileChoice{f.projects / "p.bfl", 1});
    w->save_project();
    QVERIFY(doc.saved);
    QVERIFY(!std::filesystem::exists(w->history()->copy_folder()));
    w->document().saved = true;
}

QTEST_MAIN(BudgetUndoTest)
#include "ui_undo_test.moc"
