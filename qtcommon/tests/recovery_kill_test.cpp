// A power cut after some edits: each designer, the real executable on the
// offscreen platform with a home of its own, opens an example project, takes
// a few edits typed into its window, and is killed with SIGKILL. Started
// again, it must ask "Recover the unsaved changes of <project> from <time>?"
// and, answered Yes, show every edit again. The typing and the answering are
// done inside the program by the session driver (session_driver.cpp),
// preloaded into it.
#include "qtcommon/window_capture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Polls every 100 ms for a file the driver writes. It gives up after ms milliseconds, or as soon
// as the process has exited, so a program that dies early fails the wait at once instead of after
// a minute. qWait keeps the test's event loop turning, which lets QProcess notice the exit.
bool wait_for_file(const QString& file, QProcess& process, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(file)) {
        if (timer.elapsed() > ms || process.state() == QProcess::NotRunning) return false;
        QTest::qWait(100);
    }
    return true;
}

// Yields an empty string when the file can't be opened. A missing dump therefore fails the later
// contains or compare checks, not this call.
QString read_all(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class RecoveryKillTest : public QObject {
    Q_OBJECT
private slots:
    void every_edit_comes_back_after_a_kill_data();
    void every_edit_comes_back_after_a_kill();
};

// Each edits line is applied in the first run. Each shown string must then appear in that run's
// dump, where line edits read NAME=text and table rows are cells joined by '|'. So Marulet's typed
// 99.5 is expected back as the display text "|99.50|".
void RecoveryKillTest::every_edit_comes_back_after_a_kill_data() {
    QTest::addColumn<QString>("program");      // folder name under the data roots
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QStringList>("project");  // the example's files; the first is opened
    QTest::addColumn<QStringList>("edits");    // driver lines
    QTest::addColumn<QStringList>("shown");    // texts the edits put on the screen

    const QString data = VELMORA_DATA_DIR;
    // The double space in "type Edit1  Norte" matters. The driver types everything after the
    // second space, so " Norte" is appended with its space, giving "Villa Alta water system
    // Norte".
    QTest::newRow("Kelvaro") << "Kelvaro" << KELVARO_EXE
                             << QStringList{data + "/kelvaro/examples/villa_alta.bra",
                                            data + "/kelvaro/examples/villa_alta.ghd",
                                            data + "/kelvaro/examples/villa_alta.crp",
                                            data + "/kelvaro/examples/villa_alta.ghc"}
                             << QStringList{"type Edit1  Norte", "cell 4 3 3 987", "cell 4 4 5 2999.5"}
                             << QStringList{"Villa Alta water system Norte", "|987|", "|2999.5|"};
    QTest::newRow("Marulet") << "Marulet" << MARULET_EXE
                             << QStringList{data + "/marulet/examples/hillside_community.sew",
                                            data + "/marulet/examples/hillside_community.gst",
                                            data + "/marulet/examples/hillside_community.gsc",
                                            data + "/marulet/examples/hillside_community.par"}
                             << QStringList{"cell 1 3 3 99.5", "cell 1 6 4 17"}
                             << QStringList{"|99.50|", "|17|"};
    // "type Edit3 5" appends to the field's existing text, which the row expects to read 3.55
    // afterwards.
    QTest::newRow("Tosquin") << "Tosquin" << TOSQUIN_EXE
                             << QStringList{data + "/tosquin/examples/quebrada_honda.lin",
                                            data + "/tosquin/examples/quebrada_honda.des"}
                             << QStringList{"type Edit1  Alto", "type Edit3 5"}
                             << QStringList{"Edit1=Quebrada Honda conduction line Alto", "Edit3=3.55"};
    // The Budget project is ten files sharing one stem; all are copied and the .bfl, listed first,
    // is opened.
    QStringList budget;
    for (const char* ext : {"bfl", "pid", "com", "dia", "con", "dis", "cco", "tra", "ind", "apo"})
        budget << data + "/budget/examples/los_pinos." + ext;
    QTest::newRow("Budget") << "Budget" << BUDGET_EXE << budget
                            << QStringList{"cell 15 1 2 52", "cell 15 1 1 Valle Bajo"}
                            << QStringList{"Households|52", "Location|Valle Bajo"};
}

void RecoveryKillTest::every_edit_comes_back_after_a_kill() {
    QFETCH(QString, program);
    QFETCH(QString, executable);
    QFETCH(QStringList, project);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, shown);

    // Every location the program writes to lives under one temporary directory, so runs never
    // touch the user's settings or each other's recovery data. All of it is deleted when tmp goes
    // out of scope.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QDir root(tmp.path());
    for (const char* d : {"home", "data", "config", "runtime", "common", "user", "projects", "out"}) root.mkpath(d);
    // XDG_RUNTIME_DIR is expected to be accessible only by its owner; Qt warns about any other
    // mode.
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString opened;
    for (const QString& file : project) {
        const QString to = root.filePath("projects/" + QFileInfo(file).fileName());
        QVERIFY(QFile::copy(file, to));
        // Only the first file is passed on the command line; the rest are copied so the program
        // finds them beside it.
        if (opened.isEmpty()) opened = to;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root.filePath("home"));
    env.insert("XDG_DATA_HOME", root.filePath("data"));
    env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    env.insert("VELMORA_COMMON_DOCUMENTS", root.filePath("common"));
    env.insert("VELMORA_USER_DOCUMENTS", root.filePath("user"));
    // Each row gets its own channel name.
    env.insert("VELMORA_CLOSE_CHANNEL", "recovery_kill_" + program);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LD_PRELOAD", SESSION_DRIVER);
    env.insert("VELMORA_DRIVER_OUT", root.filePath("out"));
    // The environment is copied into each QProcess by setProcessEnvironment. So calling script
    // just before a run picks that run's script.
    auto script = [&](const QString& name, const QStringList& lines) {
        QFile f(root.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((lines.join('\n') + '\n').toUtf8());
        env.insert("VELMORA_DRIVER_SCRIPT", root.filePath(name));
    };

    // First run: the project opens, takes the edits, and the power goes.
    script("edit.txt", QStringList{edits} << "dump before.txt" << "mark ready");
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(executable, {opened});
    QVERIFY(first.waitForStarted());
    QVERIFY2(wait_for_file(root.filePath("out/ready"), first), qPrintable(first.readAllStandardError()));
    // SIGKILL gives the program no chance to save or clean up. The second run sees only what the
    // program had already written to disk.
    first.kill();  // SIGKILL
    QVERIFY(first.waitForFinished());
    const QString before = read_all(root.filePath("out/before.txt"));
    for (const QString& text : shown) QVERIFY2(before.contains(text), qPrintable(text + "\n" + before.left(1500)));
    const QDir recovery(root.filePath("common/Velmora/" + program + "/Recovery"));
    // Exactly one recovery folder must be left behind for the killed session.
    QCOMPARE(recovery.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // Second run: the question, Yes, and the window shows what it showed.
    script("recover.txt", {"answer question.txt", "wait 500", "dump after.txt", "mark done"});
    QProcess second;
    second.setProcessEnvironment(env);
    // No project argument: the question must come from the recovery data alone.
    second.start(executable, {});
    QVERIFY(second.waitForStarted());
    const bool done = wait_for_file(root.filePath("out/done"), second);
    // Killed whatever the outcome, since the driver does nothing further once its script is done.
    second.kill();
    second.waitForFinished();
    QVERIFY2(done, qPrintable(second.readAllStandardError()));
    const QString question = read_all(root.filePath("out/question.txt"));
    // Only the start and the final "?" are checked, because the time between them differs on every
    // run.
    const QString expected = "Recover the unsaved changes of " + QFileInfo(opened).fileName() + " from ";
    QVERIFY2(question.startsWith(expected) && question.endsWith("?"), qPrintable(question));
    // QFile::copy does not overwrite, so an old screenshot is removed first.
    QFile::remove(velmora::qt::screenshot_dir() + "/recovery_question_" + program + ".png");
    QFile::copy(root.filePath("out/question.txt.png"), velmora::qt::screenshot_dir() + "/recovery_question_" + program + ".png");
    // The whole dump must match, not just the edited fields. Every line edit and every table cell
    // has to come back as it was.
    QCOMPARE(read_all(root.filePath("out/after.txt")), before);
}

// The test itself needs no GUI; only the child processes run one, on the offscreen platform.
QTEST_GUILESS_MAIN(RecoveryKillTest)
#include "recovery_kill_test.moc"
