// Tosquin, the main pipeline designer.
#include "common/folders.h"
#include "common/preset_dialogs.h"
#include "common/provision.h"
#include "qtcommon/close_channel.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/start_file.h"
#include "tosquin/ui/main_window.h"
#include "qtcommon/translation.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tosquin");
    velmora::qt::install_translations();
    const std::filesystem::path exe_dir = QCoreApplication::applicationDirPath().toStdString();
    const auto folders = velmora::Folders::from_environment();
    const auto shipped = velmora::shipped_data_dir("tosquin", exe_dir);
    if (!shipped.empty()) {
        const auto database = folders.database_dir(velmora::Program::Tosquin);
        velmora::provision_reference_files(shipped, database);
        velmora::provision_examples(shipped / "examples", folders.projects_dir(velmora::Program::Tosquin),
                                    velmora::examples_marker(database));
    }

    // A project named on the command line answers the first Open dialog.
    const QString start = velmora::qt::start_file(QApplication::arguments());
    velmora::qt::QtFileDialogs dialogs(nullptr);
    velmora::PresetOpenDialogs preset(dialogs, start.toStdString());
    velmora::tosquin::ui::Ports ports;
    ports.dialogs = &preset;
    velmora::tosquin::ui::MainWindow window(folders, shipped / "help" / "Tosquin Help.html", ports);
    velmora::qt::CloseListener listener(&window, velmora::tosquin::ui::kCaption);
    window.showMaximized();
    // A copy of unsaved changes left by a crash is offered first, once the
    // window is up; then a project named on the command line opens.
    QTimer::singleShot(0, &window, [&window] { window.offer_recovery(); });
    if (!start.isEmpty()) velmora::qt::open_at_start(&window);
    return QApplication::exec();
}
