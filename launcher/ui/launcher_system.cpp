#include "launcher/ui/launcher_system.h"

#include "qtcommon/close_channel.h"
#include "launcher/engine/update_source.h"
#include "qtcommon/http_fetch.h"

#include <QCoreApplication>

#include <QEventLoop>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <optional>
#include <stdexcept>

namespace velmora::launcher {
namespace {

void start_detached(const QString& program, const QStringList& args, const QString& working_dir) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(working_dir);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) throw std::runtime_error(process.errorString().toStdString());
}

// A program run through pkexec. Its output (with pkexec's own messages) is
// read line by line while a local event loop keeps the launcher painting.
class QtElevatedProgram : public ElevatedProgram {
public:
    QtElevatedProgram(const QString& tool, const QStringList& args, const QString& dir) {
        process_.setProgram(tool);
        process_.setArguments(args);
        process_.setWorkingDirectory(dir);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start();
        if (!process_.waitForStarted(10000))
            throw std::runtime_error(QCoreApplication::translate("velmora::launcher::LauncherSystem",
                                                                 "%1 could not be started: %2")
                                         .arg(tool, process_.errorString())
                                         .toStdString());
    }
    ~QtElevatedProgram() override {
        // The updater may be installing: it is never killed, only no longer
        // read.
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();
            process_.waitForFinished(-1);
        }
    }

    bool wait_for_line(const std::string& marker, const Report& line) override {
        for (;;) {
            while (auto next = take_line()) {
                if (*next == marker) return true;
                line(*next);
            }
            if (process_.state() == QProcess::NotRunning) {
                flush_rest(line);
                return false;
            }
            wait_for_output();
        }
    }

    void send_line(const std::string& text) override {
        process_.write(QByteArray::fromStdString(text + "\n"));
        process_.waitForBytesWritten(5000);
    }

    int wait_exit(const Report& line) override {
        for (;;) {
            while (auto next = take_line()) line(*next);
            if (process_.state() == QProcess::NotRunning) break;
            wait_for_output();
        }
        flush_rest(line);
        if (process_.exitStatus() == QProcess::CrashExit) return -1;
        return process_.exitCode();
    }

private:
    std::optional<std::string> take_line() {
        buffer_ += process_.readAll();
        int end = buffer_.indexOf('\n');
        if (end < 0) return std::nullopt;
        std::string text = buffer_.left(end).toStdString();
        buffer_.remove(0, end + 1);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        return text;
    }
    void flush_rest(const Report& line) {
        buffer_ += process_.readAll();
        while (auto next = take_line()) line(*next);
        if (!buffer_.isEmpty()) line(buffer_.toStdString());
        buffer_.clear();
    }
    void wait_for_output() {
        QEventLoop loop;
        QObject::connect(&process_, &QProcess::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        if (process_.bytesAvailable() > 0 || process_.state() == QProcess::NotRunning) return;
        loop.exec();
    }
    QProcess process_;
    QByteArray buffer_;
};

}  // namespace

QtLauncherSystem::QtLauncherSystem(QWidget* own_window, QString own_caption)
    : own_window_(own_window), own_caption_(std::move(own_caption)) {}

std::string QtLauncherSystem::fetch(const std::string& url, std::uint64_t max_bytes) {
    check_update_url(url);
    QByteArray data = qt::http_fetch(QString::fromStdString(url), {}, 60000, static_cast<std::int64_t>(max_bytes));
    return data.toStdString();
}

void start_program(const std::filesystem::path& program) {
    QString path = QString::fromStdString(program.string());
    if (!std::filesystem::exists(program))
        throw std::runtime_error(QCoreApplication::translate("velmora::launcher::LauncherSystem",
                                                             "The system cannot find the file specified: %1")
                                     .arg(path)
                                     .toStdString());
    start_detached(path, {}, QString::fromStdString(program.parent_path().string()));
}

std::unique_ptr<ElevatedProgram> QtLauncherSystem::start_elevated(const std::filesystem::path& program,
                                                                  const std::vector<std::string>& arguments) {
    if (!std::filesystem::exists(program))
        throw std::runtime_error(QCoreApplication::translate("velmora::launcher::LauncherSystem",
                                                             "The system cannot find the file specified: %1")
                                     .arg(QString::fromStdString(program.string()))
                                     .toStdString());
    QString tool = elevation_tool_.isEmpty() ? QStandardPaths::findExecutable("pkexec") : elevation_tool_;
    if (tool.isEmpty()) throw std::runtime_error(vtr("Launcher", kNoPkexec));
    QStringList args{QString::fromStdString(std::filesystem::absolute(program).string())};
    for (const auto& a : arguments) args << QString::fromStdString(a);
    return std::make_unique<QtElevatedProgram>(tool, args, QString::fromStdString(program.parent_path().string()));
}

void QtLauncherSystem::close_window(const std::string& caption) {
    QString c = QString::fromStdString(caption);
    if (c == own_caption_) {
        // The launcher's own window closes once this check has finished.
        if (own_window_) QTimer::singleShot(0, own_window_, [w = own_window_] { if (w) w->close(); });
        return;
    }
    qt::request_close(c);
}

bool network_connected() {
    if (QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance() &&
        QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability)) {
        auto r = QNetworkInformation::instance()->reachability();
        if (r != QNetworkInformation::Reachability::Unknown) return r == QNetworkInformation::Reachability::Online;
    }
    // No backend: a running interface other than loopback with an address.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        auto f = i.flags();
        if ((f & QNetworkInterface::IsUp) && (f & QNetworkInterface::IsRunning) && !(f & QNetworkInterface::IsLoopBack) &&
            !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

}  // namespace velmora::launcher
