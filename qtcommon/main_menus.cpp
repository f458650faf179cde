#include "qtcommon/main_menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QUrl>

namespace velmora::qt {
namespace {

constexpr const char* kRecentKey = "recent_projects";

QSettings user_settings(const QString& file) { return QSettings(file, QSettings::IniFormat); }

}  // namespace

QString plain_text(const QString& menu_text) {
    QString t = menu_text;
    t.replace("&&", QChar(0x1));
    t.remove('&');
    t.replace(QChar(0x1), "&");
    if (t.endsWith("...")) t.chop(3);
    if (t.endsWith(QChar(0x2026))) t.chop(1);
    return t.trimmed();
}

QAction* set_tool_hint(QAction* action, const char* hint, const QString& shown_hint, const QIcon& icon) {
    action->setIcon(icon);
    action->setToolTip(shown_hint);
    action->setProperty("hint", QString(hint));
    return action;
}

QAction* find_action(const QList<QAction*>& actions, const QString& text_or_hint) {
    for (QAction* a : actions)
        if (a->objectName() == text_or_hint || a->property("hint").toString() == text_or_hint ||
            plain_text(a->text()) == text_or_hint || (!a->toolTip().isEmpty() && a->toolTip() == text_or_hint))
            return a;
    return nullptr;
}

QList<QKeySequence> standard_keys(QKeySequence::StandardKey key) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.isEmpty()) return keys;
    switch (key) {
    case QKeySequence::New: return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case QKeySequence::Open: return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case QKeySequence::Save: return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case QKeySequence::SaveAs: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
    case QKeySequence::Print: return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case QKeySequence::Quit: return {QKeySequence(Qt::CTRL | Qt::Key_Q)};
    case QKeySequence::HelpContents: return {QKeySequence(Qt::Key_F1)};
    case QKeySequence::Undo: return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case QKeySequence::Redo: return {QKeySequence(Qt::CTRL | Qt::Key_Y)};
    default: return {};
    }
}

// ---- recent projects ------------------------------------------------------

RecentProjects::RecentProjects(QString settings_file) : file_(std::move(settings_file)) {}

std::filesystem::path settings_file_for(const std::filesystem::path& data_dir) {
    return data_dir.parent_path() / "settings.ini";
}

QStringList RecentProjects::files() const {
    QStringList list = user_settings(file_).value(kRecentKey).toStringList();
    list.removeAll(QString());
    while (list.size() > kCount) list.removeLast();
    return list;
}

void RecentProjects::add(const QString& file) {
    if (file.isEmpty()) return;
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    QStringList list = files();
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kCount) list.removeLast();
    QSettings s = user_settings(file_);
    s.setValue(kRecentKey, list);
    s.sync();
}

void RecentProjects::remove(const QString& file) {
    QStringList list = files();
    if (list.removeAll(file) == 0) return;
    QSettings s = user_settings(file_);
    s.setValue(kRecentKey, list);
    s.sync();
}

// ---- menus ----------------------------------------------------------------

MainMenus::MainMenus(QMainWindow* window, const std::filesystem::path& settings_file, Messages* messages,
                     FileDialogs* dialogs)
    : QObject(window),
      window_(window),
      messages_(messages),
      preset_(std::make_unique<PresetOpenDialogs>(*dialogs, std::filesystem::path())),
      recent_(QString::fromStdString(settings_file.string())) {
    project_label_ = new QLabel(window);
    project_label_->setObjectName("project_name");
    // A permanent widget stays at the right of the status bar whatever
    // panels a tab adds or hides on the left.
    window->statusBar()->addPermanentWidget(project_label_);
    set_project({});
}

MainMenus::~MainMenus() = default;

QAction* MainMenus::take(QAction* action, const QString& text, QKeySequence::StandardKey key) {
    if (!action) return nullptr;
    // A tool bar button keeps its own hint as the tool tip; the menu shows the
    // standard text.
    const QString hint = action->toolTip();
    const bool own_hint = !hint.isEmpty() && hint != plain_text(action->text());
    action->setText(text);
    if (own_hint) action->setToolTip(hint);
    if (key != QKeySequence::UnknownKey) {
        action->setShortcuts(standard_keys(key));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The shortcut works whether or not the action's menu or button is shown.
    if (window_ && !window_->actions().contains(action)) window_->addAction(action);
    return action;
}

QMenu* MainMenus::build_file_menu(const FileMenuEntries& e) {
    file_ = window_->menuBar()->addMenu(tr("&File"));
    file_->setObjectName("file_menu");
    auto put = [this](QAction* a) {
        if (a) file_->addAction(a);
    };
    put(take(e.new_project, tr("&New"), QKeySequence::New));
    open_ = take(e.open, tr("&Open..."), QKeySequence::Open);
    put(open_);
    // A recent project is opened by Open: its entries are as enabled as Open.
    if (open_)
        connect(open_, &QAction::changed, this, [this] {
            for (QAction* a : recent_actions_) a->setEnabled(open_->isEnabled());
        });
    put(take(e.save, tr("&Save"), QKeySequence::Save));
    put(take(e.save_as, tr("Save &As..."), QKeySequence::SaveAs));
    file_->addSeparator();
    put(take(e.print, tr("&Print..."), QKeySequence::Print));
    put(take(e.export_, tr("&Export..."), QKeySequence::UnknownKey));
    for (QAction* a : e.more) {
        if (a)
            file_->addAction(a);
        else
            file_->addSeparator();
    }
    file_->addSeparator();
    exit_ = e.exit;
    if (!exit_) {
        exit_ = new QAction(window_);
        exit_->setObjectName("Exit");
        connect(exit_, &QAction::triggered, window_, &QWidget::close);
    }
    take(exit_, tr("E&xit"), QKeySequence::Quit);
    recent_separator_ = file_->addSeparator();
    file_->addAction(exit_);
    refill_recent();
    return file_;
}

QMenu* MainMenus::edit_menu() {
    if (edit_) return edit_;
    edit_ = new QMenu(tr("&Edit"), window_);
    edit_->setObjectName("edit_menu");
    QMenuBar* bar = window_->menuBar();
    const QList<QAction*> top = bar->actions();
    const int after = file_ ? static_cast<int>(top.indexOf(file_->menuAction())) : -1;
    if (after >= 0 && after + 1 < top.size())
        bar->insertMenu(top.at(after + 1), edit_);
    else
        bar->addMenu(edit_);
    return edit_;
}

void MainMenus::add_undo_redo(QAction* undo, QAction* redo) {
    QMenu* edit = edit_menu();
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    if (undo) {
        undo->setShortcuts(standard_keys(QKeySequence::Undo));
        undo->setShortcutContext(Qt::WindowShortcut);
        edit->insertAction(first, undo);
    }
    if (redo) {
        QList<QKeySequence> keys = standard_keys(QKeySequence::Redo);
        for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
            if (!keys.contains(k)) keys << k;
        redo->setShortcuts(keys);
        redo->setShortcutContext(Qt::WindowShortcut);
        edit->insertAction(first, redo);
    }
    if (first && (undo || redo)) edit->insertSeparator(first);
}

QMenu* MainMenus::build_help_menu(QAction* contents, const QList<QAction*>& more) {
    QMenu* help = window_->menuBar()->addMenu(tr("&Help"));
    help->setObjectName("help_menu");
    if (contents) {
        contents->setShortcuts(standard_keys(QKeySequence::HelpContents));
        contents->setShortcutContext(Qt::WindowShortcut);
        if (!window_->actions().contains(contents)) window_->addAction(contents);
        help->addAction(contents);
    }
    for (QAction* a : more)
        if (a) help->addAction(a);
    return help;
}

void MainMenus::set_calculate(QAction* calculate) {
    if (!calculate) return;
    calculate->setShortcut(QKeySequence(Qt::Key_F5));
    calculate->setShortcutContext(Qt::WindowShortcut);
    if (!window_->actions().contains(calculate)) window_->addAction(calculate);
}

void MainMenus::set_project(const std::filesystem::path& file) {
    const QString path = QString::fromStdString(file.string());
    if (path.isEmpty()) {
        project_label_->setText(tr("Project: (not saved yet)"));
        project_label_->setToolTip(QString());
        return;
    }
    project_label_->setText(tr("Project: %1").arg(QFileInfo(path).fileName()));
    project_label_->setToolTip(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    recent_.add(path);
    refill_recent();
}

void MainMenus::refill_recent() {
    if (!file_) return;
    for (QAction* a : recent_actions_) {
        file_->removeAction(a);
        a->deleteLater();
    }
    recent_actions_.clear();
    const QStringList files = recent_.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QString name = QFileInfo(file).fileName();
        name.replace('&', "&&");
        auto* a = new QAction(QString("&%1 %2").arg(i + 1).arg(name), file_);
        a->setToolTip(QDir::toNativeSeparators(file));
        a->setStatusTip(QDir::toNativeSeparators(file));
        a->setData(file);
        connect(a, &QAction::triggered, this, [this, file] { open_recent(file); });
        a->setEnabled(!open_ || open_->isEnabled());
        file_->insertAction(recent_separator_, a);
        recent_actions_ << a;
    }
    // The menu collapses the separator before the list when it is empty.
}

void MainMenus::open_recent(const QString& file) {
    if (!QFileInfo(file).isFile()) {
        recent_.remove(file);
        refill_recent();
        if (messages_)
            messages_->warning(tr("Recent projects").toStdString(),
                               tr("\"%1\": the file does not exist; it was removed from the recent projects.")
                                   .arg(QDir::toNativeSeparators(file))
                                   .toStdString());
        return;
    }
    if (!open_ || !open_->isEnabled()) return;
    preset_->set_file(file.toStdString());
    open_->trigger();
    // A save question answered with Cancel never reached the Open dialog: the
    // next Open must ask the user again.
    preset_->set_file({});
}

// ---- help -----------------------------------------------------------------

bool open_help_page(const std::filesystem::path& page, Messages& messages,
                    const std::function<bool(const QString& file)>& open_url) {
    const QString file = QString::fromStdString(page.string());
    if (page.empty() || !QFileInfo(file).isFile()) {
        messages.warning(QCoreApplication::translate("velmora::qt::MainMenus", "Help").toStdString(),
                         QCoreApplication::translate("velmora::qt::MainMenus", "The help page \"%1\" is not installed.").arg(QDir::toNativeSeparators(file)).toStdString());
        return false;
    }
    if (!open_url || !open_url(file)) {
        messages.warning(QCoreApplication::translate("velmora::qt::MainMenus", "Help").toStdString(),
                         QCoreApplication::translate("velmora::qt::MainMenus", "No web browser could be started to show the help page \"%1\". Open that file with a "
                            "web browser.")
                             .arg(QDir::toNativeSeparators(file))
                             .toStdString());
        return false;
    }
    return true;
}

bool open_with_desktop(const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }

}  // namespace velmora::qt
