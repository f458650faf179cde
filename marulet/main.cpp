// Marulet: designs gravity sewer networks.
#include "common/folders.h"
#include "common/preset_dialogs.h"
#include "common/provision.h"
#include "marulet/engine/reference_files.h"
#include "marulet/ui/main_window.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/start_file.h"
#include "qtcommon/translation.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Marulet");
    velmora::qt::install_translations();
    const std::filesystem::path exe_dir = QCoreApplication::applicationDirPath().toStdString();
    const velmora::Folders folders = velmora::Folders::from_environment();
    const std::filesystem::path database = folders.database_dir(velmora::Program::Marulet);
    const std::filesystem::path shipped = velmora::shipped_data_dir("marulet", exe_dir);
    if (!shipped.empty()) {
        velmora::provision_reference_files(shipped, database);
        velmora::provision_reference_files(shipped / "help", database);
        velmora::provision_examples(shipped / "examples", folders.projects_dir(velmora::Program::Marulet),
                                    velmora::examples_marker(database));
    }

    velmora::qt::QtMessages messages(nullptr, "Marulet");
    velmora::qt::QtFileDialogs dialogs(nullptr);
    velmora::qt::QtClipboard clipboard;

    velmora::marulet::Document doc;
    try {
        velmora::marulet::start_up(doc, database);
    } catch (const std::exception& e) {
        messages.error(e.what());
    }

    velmora::marulet::ui::Session session;
    session.messages = &messages;
    // A project named on the command line answers the first Open dialog.
    const QString start = velmora::qt::start_file(QApplication::arguments());
    velmora::PresetOpenDialogs preset(dialogs, start.toStdString());
    session.dialogs = &preset;
    session.clipboard = &clipboard;
    session.database_dir = database;
    session.projects_dir = folders.projects_dir(velmora::Program::Marulet);
    // The help page of the installed data folder, never a copy that an
    // update would leave behind.
    if (!shipped.empty()) session.help_page = shipped / "help" / "Marulet Help.html";
    session.open_help = velmora::qt::open_with_desktop;

    auto* window = new velmora::marulet::ui::MainWindow(std::move(doc), session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    // A copy of unsaved changes left by a crash is offered first, once the
    // window is up; then a project named on the command line opens.
    QTimer::singleShot(0, window, [window] { window->offer_recovery(); });
    if (!start.isEmpty()) velmora::qt::open_at_start(window);
    return app.exec();
}
