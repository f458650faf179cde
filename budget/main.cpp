// budget: prices a rural water project from the price list, the components
// and their bills of quantities.
#include "budget/ui/main_window.h"
#include "common/folders.h"
#include "common/preset_dialogs.h"
#include "common/provision.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/start_file.h"
#include "qtcommon/translation.h"

#include <QApplication>
#include <QTimer>
#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Budget");
    velmora::qt::install_translations();
    std::filesystem::path exe_dir = QCoreApplication::applicationDirPath().toStdString();
    auto folders = velmora::Folders::from_environment();
    std::filesystem::path shipped = velmora::shipped_data_dir("budget", exe_dir);
    std::filesystem::path files_dir = folders.database_dir(velmora::Program::Budget);
    if (!shipped.empty()) {
        velmora::provision_reference_files(shipped, files_dir);
        velmora::provision_examples(shipped / "examples", folders.projects_dir(velmora::Program::Budget),
                                    velmora::examples_marker(files_dir));
    }

    // The windows show and accept the user's separators; the files keep ".".
    QLocale locale;
    const velmora::budget::Separators separators = velmora::budget::user_separators(locale);

    velmora::budget::Document doc;
    doc.files_dir = files_dir;
    doc.projects_dir = folders.projects_dir(velmora::Program::Budget);
    doc.decimal_separator = separators.decimal;
    doc.today = locale.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();

    velmora::qt::QtMessages messages(nullptr, "Budget");
    velmora::qt::QtFileDialogs dialogs(nullptr);
    velmora::budget::Session session;
    session.messages = &messages;
    // A project named on the command line answers the first Open dialog.
    const QString start = velmora::qt::start_file(QApplication::arguments());
    velmora::PresetOpenDialogs preset(dialogs, start.toStdString());
    session.dialogs = &preset;
    session.group_separator = separators.group;
    // The help page of the installed data folder, never a copy that an
    // update would leave behind.
    if (!shipped.empty()) session.help_page = shipped / "help" / "Water Budget Help.html";
    session.open_help = velmora::qt::open_with_desktop;
    auto* window = new velmora::budget::MainWindow(std::move(doc), session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    // A copy of unsaved changes left by a crash is offered first, once the
    // window is up; then a project named on the command line opens.
    QTimer::singleShot(0, window, [window] { window->offer_recovery(); });
    if (!start.isEmpty()) velmora::qt::open_at_start(window);
    return app.exec();
}
