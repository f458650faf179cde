#pragma once
// The launcher window "Velmora - Orvane": one row per program with
// "Execute", "Check for Updates" (enabled only with a network connection and
// while no check runs), a status line with the updater's progress, and
// "Language" (the language every program of the suite starts in, stored per
// user) and "Exit".
#include "common/folders.h"
#include "launcher/engine/launcher.h"
#include "qtcommon/qt_ports.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora::launcher {

class LauncherWindow : public QMainWindow {
    Q_OBJECT
public:
    // launcher_dir: the folder of the launcher's executable; data_dir: the
    // launcher's data folder (update list, the user's host setting);
    // machine_dir: the machine-wide update settings (host, trusted key).
    LauncherWindow(std::filesystem::path launcher_dir, std::filesystem::path data_dir,
                   LauncherSystem* system = nullptr, Messages* messages = nullptr,
                   std::filesystem::path machine_dir = "/etc/velmora");

    static constexpr const char* kCaption = "Velmora - Orvane";
    QPushButton* check_button() const { return check_; }
    QPushButton* execute_button(int row) const;
    QLabel* status_line() const { return status_; }
    QComboBox* language_choice() const { return language_; }
    // Throws CommandError when a setting is refused (plain http:// to another
    // machine, a malformed key file).
    CheckContext check_context() const;
    // Enables "Check for Updates" from the system's connection report.
    void refresh_connection();

public slots:
    CheckOutcome check_updates();
    void execute(int row);
    // Stores the language of the choice's entry `index` for the programs
    // started from now on.
    void choose_language(int index);

protected:
    void changeEvent(QEvent* event) override;
    // While a check runs the window stays: closing it would end the launcher
    // in the middle of the updater's run, before its result is shown.
    void closeEvent(QCloseEvent* event) override;

private:
    std::filesystem::path launcher_dir_;
    std::filesystem::path data_dir_;
    std::filesystem::path machine_dir_;
    std::unique_ptr<LauncherSystem> own_system_;
    std::unique_ptr<Messages> own_messages_;
    LauncherSystem* system_;
    Messages* messages_;
    QPushButton* check_;
    QLabel* status_;
    QComboBox* language_;
    bool checking_ = false;
    std::vector<std::pair<int, QPushButton*>> execute_buttons_;
};

}  // namespace velmora::launcher
