#include "qtcommon/start_file.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace velmora::qt {

QString start_file(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments.at(1).isEmpty() || arguments.at(1).startsWith('-')) return {};
    return QFileInfo(arguments.at(1)).absoluteFilePath();
}

void open_at_start(QMainWindow* window) {
    QTimer::singleShot(0, window, [window] {
        QAction* open = nullptr;
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->objectName() == "Open") {
                open = a;
                break;
            }
            // Its text, in English or in the window's language.
            const QString text = QString(a->text()).remove('&');
            if (!open &&
                (text == "Open" || text == QCoreApplication::translate(window->metaObject()->className(), "Open")))
                open = a;
        }
        if (open && open->isEnabled()) open->trigger();
    });
}

}  // namespace velmora::qt
