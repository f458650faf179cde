#include "common/textfile.h"
#include "http_server.h"
#include "launcher/engine/update_source.h"
#include "launcher/ui/launcher_system.h"
#include "launcher/ui/launcher_window.h"
#include "qtcommon/close_channel.h"
#include "qtcommon/window_capture.h"
#include "quenby/ui/quenby_window.h"
#include "test_dir.h"
#include "update_publisher.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::launcher;
using velmora::testing::HttpServer;
using velmora::testing::Publisher;
using velmora::testing::TempDir;

namespace {

// The Qt system with real HTTP, real closing by caption and a stand-in for
// pkexec. It notes every progress line with the state of the window then.
class TestSystem : public QtLauncherSystem {
public:
    TestSystem(const std::filesystem::path& elevation_tool) : QtLauncherSystem(nullptr, LauncherWindow::kCaption) {
        set_elevation_tool(QString::fromStdString(elevation_tool.string()));
    }
    std::function<void(const std::string&)> on_progress;
    void progress(const std::string& line) override {
        if (on_progress) on_progress(line);
    }
};

// An installed suite, a loopback server publishing updates signed with the
// test's key, the key as the machine-wide trusted key and the server as the
// user's host.
struct Suite {
    TempDir dir;
    HttpServer server;
    Publisher pub;
    Suite() {
        velmora::testing::install_suite(dir / "bin");
        textfile::write_bytes_atomic(dir / "bin" / "Quenby", "installed Quenby", true);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "machine");
        textfile::write_lines(dir / "data" / "update_host", {server.base()});
        textfile::write_lines(dir / "machine" / "update_key.pub", {public_key_text(pub.key.public_key)});
    }
    void publish(std::map<int, std::string> files) {
        pub.files = std::move(files);
        pub.publish(server);
    }
    // A stand-in for pkexec: a shell script with this body.
    std::filesystem::path tool(const std::string& body) {
        auto path = dir / "pkexec";
        textfile::write_bytes_atomic(path, "#!/bin/sh\n" + body + "\n", true);
        return path;
    }
    std::unique_ptr<LauncherWindow> window(LauncherSystem& sys, Messages& msgs) {
        return std::make_unique<LauncherWindow>(dir / "bin", dir / "data", &sys, &msgs, dir / "machine");
    }
};

// A program's main window listening for the launcher's close request.
struct RunningProgram {
    QWidget window;
    qt::CloseListener listener;
    explicit RunningProgram(const char* caption) : listener(&window, caption) {
        window.setWindowTitle(caption);
        window.show();
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

class LauncherUiTest : public QObject {
    Q_OBJECT
private slots:
    void launcher_reports_no_updates_and_a_missing_server();
    void launcher_closes_programs_once_the_updater_is_ready();
    void launcher_refused_elevation_closes_no_program();
    void launcher_execute_tells_when_a_program_is_not_installed();
    void quenby_downloads_verifies_and_replaces_the_updater();
    void quenby_keeps_the_old_updater_on_failures();
};

void LauncherUiTest::launcher_reports_no_updates_and_a_missing_server() {
    Suite suite;
    suite.publish({});
    TestSystem sys(suite.tool("exit 99"));
    ScriptedMessages msgs;
    auto window = suite.window(sys, msgs);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(qt::save_png(window.get(), qt::screenshot_dir() + "/launcher.png"));
    QCOMPARE(window->windowTitle(), QString("Velmora - Orvane"));
    QCOMPARE(window->check_updates(), CheckOutcome::NoUpdates);
    QCOMPARE(msgs.texts(), std::vector<std::string>{"No updates were found"});
    QCOMPARE(textfile::read_bytes(suite.dir / "data" / "updates"), suite.pub.list());
    QVERIFY(contains(suite.server.requests().back(), "updates.sig"));

    // No host anywhere: said so, nothing fetched.
    std::filesystem::remove(suite.dir / "data" / "update_host");
    const size_t requests = suite.server.requests().size();
    ScriptedMessages msgs2;
    auto window2 = suite.window(sys, msgs2);
    QCOMPARE(window2->check_updates(), CheckOutcome::Failed);
    QCOMPARE(msgs2.texts(), std::vector<std::string>{"No update server is configured"});
    QCOMPARE(suite.server.requests().size(), requests);
}

void LauncherUiTest::launcher_closes_programs_once_the_updater_is_ready() {
    Suite suite;
    suite.publish({{2, "new kelvaro"}});
    // The updater as the launcher sees it: it verifies, says READY, installs
    // on INSTALL. This one notes what it was told.
    textfile::write_bytes_atomic(suite.dir / "bin" / "Sorvik",
                                 "#!/bin/sh\n"
                                 "echo 'Verified Kelvaro/Kelvaro'\n"
                                 "echo READY\n"
                                 "read answer\n"
                                 "echo \"$* $answer\" > \"$(dirname \"$0\")/told\"\n"
                                 "echo 'Installed Kelvaro/Kelvaro'\n",
                                 true);
    TestSystem sys(suite.tool("exec \"$@\""));
    RunningProgram kelvaro("Kelvaro-Orvane");
    RunningProgram marulet("Marulet-Orvane");  // running, but without an update: stays open
    QVERIFY(kelvaro.listener.listening());
    ScriptedMessages msgs;
    msgs.answer_next(Answer::Yes);
    auto window = suite.window(sys, msgs);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    std::vector<std::string> progress;
    sys.on_progress = [&](const std::string& line) {
        progress.push_back(line);
        // One check at a time: the button is off while the updater runs.
        QVERIFY(!window->check_button()->isEnabled());
        QCOMPARE(window->status_line()->text().toStdString(), line);
        if (line == "Verified Kelvaro/Kelvaro") {
            QVERIFY(kelvaro.window.isVisible());
            // "Exit" does not end the launcher half-way through the updater's run.
            window->close();
            QVERIFY(window->isVisible());
        }
        if (line == "Installed Kelvaro/Kelvaro") {
            QVERIFY(qt::save_png(window.get(), qt::screenshot_dir() + "/launcher_installing.png"));
        }
    };
    QCOMPARE(window->check_updates(), CheckOutcome::Started);
    QCOMPARE(msgs.texts(), (std::vector<std::string>{kUpdatesQuestion, "The updates have been installed"}));
    QCOMPARE(progress, (std::vector<std::string>{"Verified Kelvaro/Kelvaro", "Installed Kelvaro/Kelvaro"}));
    QCOMPARE(textfile::read_bytes(suite.dir / "bin" / "told"), std::string("--from-launcher INSTALL\n"));
    QTRY_VERIFY(!kelvaro.window.isVisible());
    QVERIFY(marulet.window.isVisible());
    QVERIFY(window->status_line()->text().isEmpty());
}

void LauncherUiTest::launcher_refused_elevation_closes_no_program() {
    struct Case {
        const char* name;
        std::map<int, std::string> files;
        std::string tool;   // pkexec stand-in; empty: none on PATH
        std::string message;
    } cases[] = {
        {"updater refused", {{2, "new kelvaro"}}, "exit 126", "refused (pkexec exit status 126)"},
        {"updater not authorised", {{2, "new kelvaro"}}, "exit 127", "refused (pkexec exit status 127)"},
        {"Quenby refused", {{2, "new kelvaro"}, {8, "new updater"}}, "exit 126", "to run Quenby were refused"},
        {"no pkexec", {{2, "new kelvaro"}}, "", "pkexec was not found"},
    };
    for (const auto& c : cases) {
        Suite suite;
        suite.publish(c.files);
        const auto before = velmora::testing::tree_snapshot(suite.dir / "bin");
        TestSystem sys(c.tool.empty() ? std::filesystem::path() : suite.tool(c.tool));
        const QByteArray path = qgetenv("PATH");
        if (c.tool.empty()) qputenv("PATH", (suite.dir / "data").string().c_str());
        RunningProgram kelvaro("Kelvaro-Orvane");
        ScriptedMessages msgs;
        msgs.answer_next(Answer::Yes);
        auto window = suite.window(sys, msgs);
        const CheckOutcome outcome = window->check_updates();
        qputenv("PATH", path);
        QCOMPARE(outcome, CheckOutcome::Failed);
        QVERIFY2(contains(msgs.records().back().text, c.message), msgs.records().back().text.c_str());
        QTest::qWait(100);
        QVERIFY2(kelvaro.window.isVisible(), c.name);
        QVERIFY(window->check_button()->isEnabled() || !network_connected());
        QCOMPARE(velmora::testing::tree_snapshot(suite.dir / "bin"), before);
    }
}

void LauncherUiTest::launcher_execute_tells_when_a_program_is_not_installed() {
    Suite suite;
    ScriptedMessages msgs;
    TestSystem sys("");
    auto window = suite.window(sys, msgs);
    std::filesystem::remove(suite.dir / "bin" / program_row(4).start_path);
    QVERIFY(window->execute_button(4));
    window->execute(4);  // Brevant is not part of this suite
    QCOMPARE(msgs.records().size(), size_t(1));
    QVERIFY(msgs.records()[0].text.rfind("Brevant is not installed", 0) == 0);
}

void LauncherUiTest::quenby_downloads_verifies_and_replaces_the_updater() {
    Suite suite;
    suite.publish({{8, std::string(2560000, 'u')}});
    const auto target = suite.dir / "bin" / "Sorvik";
    ScriptedMessages msgs;
    // Quenby reads the host and the key where /etc/velmora would hold them.
    textfile::write_lines(suite.dir / "machine" / "update_host", {suite.server.base()});
    quenby::QuenbyWindow installed(machine_update_source(suite.dir / "machine"), target, &msgs);
    installed.set_close_when_done(false);
    installed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&installed));
    QTRY_VERIFY_WITH_TIMEOUT(!installed.history().empty() &&
                                 installed.history().back().line2 == "The updates have been installed",
                             30000);
    QVERIFY(qt::save_png(&installed, qt::screenshot_dir() + "/quenby.png"));
    QVERIFY(installed.succeeded());
    QCOMPARE(installed.windowTitle(), QString("Quenby"));
    const auto& h = installed.history();
    auto downloaded = std::find_if(h.begin(), h.end(), [](const auto& v) { return v.line2 == "Downloaded"; });
    QVERIFY(downloaded != h.end());
    QCOMPARE(downloaded->maximum, std::int64_t(2500));
    QCOMPARE(downloaded->position, std::int64_t(0));
    QVERIFY(std::any_of(h.begin(), h.end(), [](const auto& v) { return v.line2.rfind("Sorvik.exe ", 0) == 0; }));
    QCOMPARE(installed.bar()->maximum(), 2500);
    QVERIFY(msgs.records().empty());
    QCOMPARE(textfile::read_bytes(target), suite.pub.files[8]);
    QCOMPARE(file_stamp(target), velmora::testing::kNewStamp);
    QVERIFY((std::filesystem::status(target).permissions() & std::filesystem::perms::owner_exec) !=
            std::filesystem::perms::none);
}

void LauncherUiTest::quenby_keeps_the_old_updater_on_failures() {
    struct Case {
        const char* name;
        std::function<void(Suite&)> fault;
        std::string cause;
    };
    const std::string updater = kUpdaterDownloadPath;
    Case cases[] = {
        {"tampered", [&](Suite& s) { s.server.route(updater, {std::string(500000, 'X')}); },
         "Sorvik.exe: the SHA-256 of the download does not match the update list"},
        {"another key", [](Suite& s) { s.server.route(kUpdateSignaturePath, {Publisher().signature(s.pub.list())}); },
         "does not match the trusted key"},
        {"no signature", [](Suite& s) { s.server.remove(kUpdateSignaturePath); }, "The update list is not signed"},
        {"truncated", [&](Suite& s) { s.server.route(updater, {s.pub.files[8], 200, true}); }, "ended before its end"},
        {"404", [&](Suite& s) { s.server.remove(updater); }, "HTTP error 404"},
        {"no server", [](Suite& s) { std::filesystem::remove(s.dir / "machine" / "update_host"); },
         "No update server is configured"},
    };
    for (const auto& c : cases) {
        Suite suite;
        suite.publish({{8, std::string(500000, 'u')}});
        textfile::write_lines(suite.dir / "machine" / "update_host", {suite.server.base()});
        c.fault(suite);
        const auto before = velmora::testing::tree_snapshot(suite.dir / "bin");
        ScriptedMessages msgs;
        quenby::QuenbyWindow window(machine_update_source(suite.dir / "machine"), suite.dir / "bin" / "Sorvik", &msgs);
        window.set_close_when_done(false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(!msgs.records().empty(), 30000);
        QCOMPARE(msgs.texts(), std::vector<std::string>{quenby::kQuenbyFailure});
        QVERIFY(!window.succeeded());
        // The one message of the updater fetch; the window's second line names the cause.
        QVERIFY2(contains(window.line2()->text().toStdString(), c.cause), window.line2()->text().toUtf8().constData());
        if (std::string(c.name) == "tampered")
            QVERIFY(qt::save_png(&window, qt::screenshot_dir() + "/quenby_refused.png"));
        QCOMPARE(velmora::testing::tree_snapshot(suite.dir / "bin"), before);
    }
}

QTEST_MAIN(LauncherUiTest)
#include "launcher_ui_test.moc"
