#pragma once
// The menus every designer's main window shares: a File menu with the
// standard entries, shortcuts and mnemonics and the five most recent projects,
// an Edit menu after it, a Help menu whose help entry answers F1, and F5 for
// the calculation. The helper never makes a command of its own: each entry is
// the program's existing QAction (the one its tool bar shows, when it has a
// button), so a menu entry, a tool bar button and a shortcut are one command
// with several ways in.
//
//   MainMenus menus(window, settings_file_for(data_dir), messages, dialogs);
//   menus.build_file_menu({.new_project = a_new, .open = a_open, .save = a_save, ...});
//   QMenu* edit = menus.edit_menu();   // "&Edit", right after "&File"
//   menus.add_undo_redo(undo, redo);   // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, at the top of Edit
//   menus.build_help_menu(help_page, {about});
//   menus.set_calculate(to_calculate);  // F5
//
// A recent project is opened by the program's own Open action (its save
// question and its checks included): the helper wraps the program's file
// dialogs so that the next Open dialog answers with that file.
#include "common/ports.h"
#include "common/preset_dialogs.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QIcon;
class QLabel;
class QMainWindow;
class QMenu;

namespace velmora::qt {

// A menu text without its mnemonic marks and trailing dots: "&Open..." ->
// "Open", "Save &As..." -> "Save As" (what a tool button or a test calls it).
QString plain_text(const QString& menu_text);

// A tool bar command's icon and tool tip: `shown_hint` is the translation of
// `hint`, which stays on the action so that find_action finds it by the
// English hint in every language.
QAction* set_tool_hint(QAction* action, const char* hint, const QString& shown_hint, const QIcon& icon);

// The action among `actions` named `text_or_hint`: by its object name (its
// English text), its English hint, or the text or tool tip it shows.
QAction* find_action(const QList<QAction*>& actions, const QString& text_or_hint);

// The platform's keys for a standard command, or where the platform names
// none (Save As and Quit on some desktops) the usual ones: Ctrl+Shift+S, Ctrl+Q.
QList<QKeySequence> standard_keys(QKeySequence::StandardKey key);

// The recent projects of one program, most recent first, at most kCount,
// kept per user in an INI settings file in the program's folder of the user's
// data location ("<data>/Velmora/Kelvaro/settings.ini"), so that a test, which
// points that location elsewhere, never touches the user's list.
class RecentProjects {
public:
    static constexpr int kCount = 5;
    explicit RecentProjects(QString settings_file);
    QStringList files() const;
    // Puts the file first (once), dropping the oldest beyond kCount.
    void add(const QString& file);
    void remove(const QString& file);

private:
    QString file_;
};

// The settings file of a program whose reference data lie in `data_dir`
// ("<data>/Velmora/Kelvaro/Database" -> "<data>/Velmora/Kelvaro/settings.ini").
std::filesystem::path settings_file_for(const std::filesystem::path& data_dir);

struct FileMenuEntries {
    QAction* new_project = nullptr;  // "&New", QKeySequence::New
    QAction* open = nullptr;         // "&Open...", QKeySequence::Open
    QAction* save = nullptr;         // "&Save", QKeySequence::Save
    QAction* save_as = nullptr;      // "Save &As...", QKeySequence::SaveAs
    QAction* print = nullptr;        // "&Print...", QKeySequence::Print
    QAction* export_ = nullptr;      // "&Export...", the program's main export
    // The program's further entries, in order, after "Export..." (other
    // exports, submenus' actions ...); a null entry is a separator.
    QList<QAction*> more{};
    QAction* exit = nullptr;  // "E&xit", QKeySequence::Quit; made (closing the window) when null
};

class MainMenus : public QObject {
    Q_OBJECT
public:
    // `settings_file` keeps the recent projects (settings_file_for);
    // `messages` tells of a missing recent project; `dialogs` are the
    // program's file dialogs, which the helper wraps (the window's commands
    // must use `dialogs()` from then on).
    MainMenus(QMainWindow* window, const std::filesystem::path& settings_file, Messages* messages,
              FileDialogs* dialogs);
    ~MainMenus() override;

    // The program's file dialogs, answering the Open of a recent project.
    FileDialogs* dialogs() { return preset_.get(); }

    // Gives the actions their standard texts and shortcuts and puts them into
    // a new "&File" menu, the recent projects before "Exit". A null entry is
    // left out (the program has no such command).
    QMenu* build_file_menu(const FileMenuEntries& entries);
    QMenu* file_menu() const { return file_; }
    // "&Edit", placed right after "&File"; made on the first call.
    QMenu* edit_menu();
    // Undo and redo at the top of the Edit menu with their standard shortcuts
    // (Redo also answers Ctrl+Shift+Z).
    void add_undo_redo(QAction* undo, QAction* redo);
    // "&Help" as the last menu: `contents` (the help page, F1) and `more`.
    QMenu* build_help_menu(QAction* contents, const QList<QAction*>& more);
    // F5 runs `calculate` (an action of the window, in no menu when it has none).
    void set_calculate(QAction* calculate);

    // The project shown in the status bar and put first in the recent list:
    // called after a project was opened or saved under a name (an empty file:
    // a new, unnamed project).
    void set_project(const std::filesystem::path& file);
    QLabel* project_label() const { return project_label_; }

    RecentProjects& recent() { return recent_; }
    // The recent-project entries of the File menu, in order (enabled while
    // Open is).
    QList<QAction*> recent_actions() const { return recent_actions_; }
    // Opens a recent project through the Open action; a missing file is
    // removed from the list with a message naming it.
    void open_recent(const QString& file);

private:
    void refill_recent();
    QAction* take(QAction* action, const QString& text, QKeySequence::StandardKey key);

    QPointer<QMainWindow> window_;
    Messages* messages_;
    std::unique_ptr<PresetOpenDialogs> preset_;
    RecentProjects recent_;
    QMenu* file_ = nullptr;
    QMenu* edit_ = nullptr;
    QAction* open_ = nullptr;
    QAction* recent_separator_ = nullptr;
    QAction* exit_ = nullptr;
    QList<QAction*> recent_actions_;
    QLabel* project_label_ = nullptr;
};

// Opens a help page with the desktop's handler (`open_url`, tests replace it).
// A page that is not there or a handler that cannot start says so, naming the
// file. Returns true when the page was handed to a browser.
bool open_help_page(const std::filesystem::path& page, Messages& messages,
                    const std::function<bool(const QString& file)>& open_url);
// The desktop's handler: QDesktopServices::openUrl.
bool open_with_desktop(const QString& file);

}  // namespace velmora::qt
