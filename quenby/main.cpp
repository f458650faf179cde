// Quenby: replaces the updater program beside it with the newer version from
// the update server, showing the progress, then ends. It runs with
// administrator rights, so it reads only the machine-wide update settings.
#include "launcher/engine/launcher.h"
#include "launcher/engine/update_source.h"
#include "quenby/ui/quenby_window.h"
#include "qtcommon/translation.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quenby");
    // The launcher hands over its language (this program runs as root).
    QString language;
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith(velmora::launcher::kLanguageArgument))
            language = argument.mid(QString(velmora::launcher::kLanguageArgument).size());
    velmora::qt::install_translations(language);
    std::filesystem::path exe_dir = QCoreApplication::applicationDirPath().toStdString();
    velmora::quenby::QuenbyWindow window(velmora::launcher::machine_update_source(),
                                         exe_dir / velmora::launcher::kUpdaterPath);
    window.show();
    int status = app.exec();
    // The launcher waits for Quenby and goes on only when the updater was
    // replaced.
    return status != 0 ? status : (window.succeeded() ? 0 : 1);
}
