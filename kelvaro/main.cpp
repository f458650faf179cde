// Kelvaro: designs branched drinking-water distribution networks.
#include "common/folders.h"
#include "common/preset_dialogs.h"
#include "common/provision.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/ui/main_window.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/start_file.h"
#include "qtcommon/translation.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvaro");
    velmora::qt::install_translations();
    const std::filesystem::path exe_dir = QCoreApplication::applicationDirPath().toStdString();
    const velmora::Folders folders = velmora::Folders::from_environment();
    const std::filesystem::path database = folders.database_dir(velmora::Program::Kelvaro);
    const std::filesystem::path shipped = velmora::shipped_data_dir("kelvaro", exe_dir);
    if (!shipped.empty()) {
        velmora::provision_reference_files(shipped, database);
        velmora::provision_reference_files(shipped / "help", database);
        velmora::provision_examples(shipped / "examples", folders.projects_dir(velmora::Program::Kelvaro),
                                    velmora::examples_marker(database));
    }

    velmora::kelvaro::Document doc;
    velmora::kelvaro::set_folders(doc, folders);

    velmora::qt::QtMessages messages(nullptr, "Kelvaro");
    velmora::qt::QtFileDialogs dialogs(nullptr);
    velmora::qt::QtClipboard clipboard;
    velmora::kelvaro::ui::Session session;
    session.messages = &messages;
    // A project named on the command line answers the first Open dialog.
    const QString start = velmora::qt::start_file(QApplication::arguments());
    velmora::PresetOpenDialogs preset(dialogs, start.toStdString());
    session.dialogs = &preset;
    session.clipboard = &clipboard;
    // The help page of the installed data folder, never a copy that an
    // update would leave behind.
    if (!shipped.empty()) session.help_page = shipped / "help" / "Kelvaro Help.html";
    session.open_help = velmora::qt::open_with_desktop;

    auto* window = new velmora::kelvaro::ui::MainWindow(std::move(doc), session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    // A copy of unsaved changes left by a crash is offered first, once the
    // window is up; then a project named on the command line opens.
    QTimer::singleShot(0, window, [window] { window->offer_recovery(); });
    if (!start.isEmpty()) velmora::qt::open_at_start(window);
    return app.exec();
}
