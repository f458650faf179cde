// A project given on the command line goes through the window's own Open
// command, answered by the preset dialogs.
#include "common/preset_dialogs.h"
#include "qtcommon/start_file.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

using namespace velmora;

class StartFileTest : public QObject {
    Q_OBJECT
private slots:
    void the_first_argument_is_opened_by_the_open_command();
};

void StartFileTest::the_first_argument_is_opened_by_the_open_command() {
    QCOMPARE(qt::start_file({"Kelvaro"}), QString());
    QCOMPARE(qt::start_file({"Kelvaro", "-platform"}), QString());
    QCOMPARE(qt::start_file({"Kelvaro", "villa alta.bra"}), QDir::current().absoluteFilePath("villa alta.bra"));

    ScriptedFileDialogs real;
    PresetOpenDialogs preset(real, "/p/villa_alta.bra");
    QMainWindow window;
    std::filesystem::path opened;
    int opens = 0;
    QMenu* file = window.menuBar()->addMenu("File");
    file->addAction("New");
    file->addAction("Open", &window, [&] {
        ++opens;
        FileDialogRequest request;
        request.filter = "Kelvaro files (*.bra)|*.bra";
        if (auto choice = preset.open(request)) opened = choice->path;
    });
    qt::open_at_start(&window);
    QCOMPARE(opens, 0);  // not before the event loop runs
    QTRY_COMPARE(opens, 1);
    QCOMPARE(QString::fromStdString(opened.string()), QString("/p/villa_alta.bra"));
    QVERIFY(!preset.pending());
    QVERIFY(real.requests().empty());
}

QTEST_MAIN(StartFileTest)
#include "start_file_test.moc"
