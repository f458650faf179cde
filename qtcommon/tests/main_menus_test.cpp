// The shared menus: standard shortcuts on the program's own actions, the
// recent projects (kept per user, five at most, a missing file removed with a
// message), a recent project opened through the Open action, and the help page.
#include "qtcommon/main_menus.h"
#include "qtcommon/window_capture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace velmora;

class MainMenusTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void plain_texts();
    void entries_take_the_standard_texts_and_shortcuts();
    void recent_projects_are_five_newest_first_and_survive_a_restart();
    void a_recent_project_opens_through_the_open_action_or_is_dropped_when_missing();
    void help_page_missing_or_without_a_browser_says_so();

private:
    QString touch(const QString& name);
    std::filesystem::path settings() const { return tmp_->filePath("settings.ini").toStdString(); }
    std::unique_ptr<QTemporaryDir> tmp_;
};

void MainMenusTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
}

QString MainMenusTest::touch(const QString& name) {
    const QString path = tmp_->path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

void MainMenusTest::plain_texts() {
    const std::pair<const char*, const char*> cases[] = {
        {"&Open...", "Open"}, {"Save &As...", "Save As"}, {"E&xit", "Exit"}, {"Q&&A", "Q&A"}, {"Print", "Print"}};
    for (const auto& [menu, plain] : cases) QCOMPARE(qt::plain_text(menu), QString(plain));
}

void MainMenusTest::entries_take_the_standard_texts_and_shortcuts() {
    QMainWindow window;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    qt::MainMenus menus(&window, settings(), &messages, &dialogs);
    QToolBar* bar = window.addToolBar("Tools");
    QAction* open = bar->addAction("Open a Kelvaro File");  // a tool bar button with its own hint
    open->setToolTip("Open a Kelvaro File");
    auto* fresh = new QAction("New", &window);
    auto* save = new QAction("Save", &window);
    auto* print = new QAction("Print the Spreadsheet", &window);
    auto* calculate = new QAction("To Calculate", &window);
    auto* help = new QAction("Kelvaro Help", &window);
    QMenu* file = menus.build_file_menu({.new_project = fresh, .open = open, .save = save, .print = print});
    menus.set_calculate(calculate);
    menus.build_help_menu(help, {});

    const struct {
        QAction* action;
        const char* text;
        QKeySequence key;
    } table[] = {
        {fresh, "&New", QKeySequence(QKeySequence::New)},
        {open, "&Open...", QKeySequence(QKeySequence::Open)},
        {save, "&Save", QKeySequence(QKeySequence::Save)},
        {print, "&Print...", QKeySequence(QKeySequence::Print)},
        {calculate, "To Calculate", QKeySequence(Qt::Key_F5)},
        {help, "Kelvaro Help", QKeySequence(QKeySequence::HelpContents)},
    };
    for (const auto& row : table) {
        QCOMPARE(row.action->text(), QString(row.text));
        QCOMPARE(row.action->shortcut(), row.key);
        QVERIFY(window.actions().contains(row.action));  // the shortcut works without the menu open
    }
    QCOMPARE(open->toolTip(), QString("Open a Kelvaro File"));  // the button keeps its hint
    QVERIFY(file->actions().contains(open));
    QVERIFY(bar->actions().contains(open));  // one action, two ways in
    // No Save As, Export or Exit given: Save As and Export are left out, Exit closes the window.
    QStringList texts;
    for (QAction* a : file->actions())
        if (!a->isSeparator()) texts << a->text();
    QCOMPARE(texts, QStringList({"&New", "&Open...", "&Save", "&Print...", "E&xit"}));

    // The Edit menu goes right after File, whenever it is asked for.
    QMenu* edit = menus.edit_menu();
    QCOMPARE(menus.edit_menu(), edit);
    QCOMPARE(window.menuBar()->actions().at(1), edit->menuAction());
    auto* undo = new QAction("Undo", &window);
    auto* redo = new QAction("Redo", &window);
    edit->addAction("Paste");
    menus.add_undo_redo(undo, redo);
    QCOMPARE(edit->actions().at(0), undo);
    QCOMPARE(edit->actions().at(1), redo);
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
}

void MainMenusTest::recent_projects_are_five_newest_first_and_survive_a_restart() {
    QStringList made;
    for (int i = 1; i <= 7; ++i) made << touch(QString("p%1.bra").arg(i));
    {
        QMainWindow window;
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        qt::MainMenus menus(&window, settings(), &messages, &dialogs);
        menus.build_file_menu({.open = new QAction("Open", &window)});
        for (const QString& f : made) menus.set_project(f.toStdString());
        menus.set_project(made.at(3).toStdString());  // opened again: first, once
        QCOMPARE(menus.project_label()->text(), QString("Project: p4.bra"));
        menus.set_project({});
        QCOMPARE(menus.project_label()->text(), QString("Project: (not saved yet)"));
    }
    // A new window (the program started again) reads the same list.
    QMainWindow window;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    qt::MainMenus menus(&window, settings(), &messages, &dialogs);
    QMenu* file = menus.build_file_menu({.open = new QAction("Open", &window)});
    QCOMPARE(menus.recent().files(), QStringList({made[3], made[6], made[5], made[4], made[2]}));
    QStringList shown;
    for (QAction* a : menus.recent_actions()) shown << a->text();
    QCOMPARE(shown, QStringList({"&1 p4.bra", "&2 p7.bra", "&3 p6.bra", "&4 p5.bra", "&5 p3.bra"}));
    QCOMPARE(file->actions().last()->text(), QString("E&xit"));
    QVERIFY(qt::save_menu_png(file, qt::screenshot_dir() + "/qtcommon_file_menu.png"));
}

void MainMenusTest::a_recent_project_opens_through_the_open_action_or_is_dropped_when_missing() {
    const QString kept = touch("kept.sew");
    const QString gone = touch("gone.sew");
    QMainWindow window;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    qt::MainMenus menus(&window, settings(), &messages, &dialogs);
    std::vector<std::string> opened;
    auto* open = new QAction("Open", &window);
    connect(open, &QAction::triggered, &window, [&] {
        FileDialogRequest request;
        request.filter = "Marulet files (*.sew)|*.sew";
        if (auto choice = menus.dialogs()->open(request)) opened.push_back(choice->path.string());
    });
    menus.build_file_menu({.open = open});
    menus.set_project(gone.toStdString());
    menus.set_project(kept.toStdString());

    menus.recent_actions().at(0)->trigger();
    QCOMPARE(opened, std::vector<std::string>{kept.toStdString()});
    QVERIFY(dialogs.requests().empty());  // answered without a dialog

    // The next Open asks the user again.
    open->trigger();
    QCOMPARE(dialogs.requests().size(), size_t(1));

    QFile::remove(gone);
    menus.recent_actions().at(1)->trigger();
    QCOMPARE(opened.size(), size_t(1));
    QCOMPARE(messages.records().size(), size_t(1));
    QVERIFY(QString::fromStdString(messages.records()[0].text).contains(gone));
    QCOMPARE(menus.recent().files(), QStringList({kept}));
    QCOMPARE(menus.recent_actions().size(), 1);
}

void MainMenusTest::help_page_missing_or_without_a_browser_says_so() {
    const QString page = touch("Kelvaro Help.html");
    const struct {
        QString file;
        bool browser;
        bool opened;
        const char* message;
    } cases[] = {
        {page, true, true, ""},
        {page, false, false, "No web browser could be started"},
        {tmp_->path() + "/absent.html", true, false, "is not installed"},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        QString asked;
        const bool opened = qt::open_help_page(c.file.toStdString(), messages, [&](const QString& f) {
            asked = f;
            return c.browser;
        });
        QCOMPARE(opened, c.opened);
        if (c.opened) {
            QCOMPARE(asked, c.file);
            QVERIFY(messages.records().empty());
        } else {
            QCOMPARE(messages.records().size(), size_t(1));
            QVERIFY(QString::fromStdString(messages.records()[0].text).contains(c.message));
            QVERIFY(QString::fromStdString(messages.records()[0].text).contains(c.file));
        }
    }
}

QTEST_MAIN(MainMenusTest)
#include "main_menus_test.moc"
