#pragma once
// The launcher's system operations with Qt: HTTP fetch, starting programs,
// starting Quenby and the updater with administrator rights through pkexec
// (waiting for them), asking windows to close by caption, and the
// network-connection check.
#include "launcher/engine/launcher.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace velmora::launcher {

class QtLauncherSystem : public LauncherSystem {
public:
    // own_window / own_caption: the launcher's window, closed directly when
    // its own caption is asked to close.
    QtLauncherSystem(QWidget* own_window, QString own_caption);
    std::string fetch(const std::string& url, std::uint64_t max_bytes) override;
    // Runs "pkexec PROGRAM ARGUMENTS..." and returns it running; throws when
    // pkexec is missing (nothing is ever started without administrator
    // rights) or cannot be started.
    std::unique_ptr<ElevatedProgram> start_elevated(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments) override;
    void close_window(const std::string& caption) override;
    // The elevation tool; by default pkexec found on PATH.
    void set_elevation_tool(QString path) { elevation_tool_ = std::move(path); }

private:
    QPointer<QWidget> own_window_;
    QString own_caption_;
    QString elevation_tool_;
};

inline constexpr const char* kNoPkexec = VT_NOOP(
    "Launcher",
    "pkexec was not found, so the updates cannot be installed with administrator rights; nothing was updated and no "
    "program was closed. Install the polkit package that provides pkexec, or have an administrator run "
    "\"velmora update install\".");

// Starts a program in a normal window without waiting; throws
// std::runtime_error with the system's text when it cannot start.
void start_program(const std::filesystem::path& program);

// True when the system reports a network connection.
bool network_connected();

}  // namespace velmora::launcher
