#pragma once
// Quenby's window: caption "Quenby", no title-bar buttons, two lines of text
// and a progress bar. When first shown it downloads the new updater into the
// target file and closes itself. The new updater is written only when the
// signed update list vouches for it: the list's signature matches the trusted
// key and the download has row 8's size and SHA-256.
#include "common/ports.h"
#include "launcher/engine/update_source.h"
#include "quenby/engine/quenby.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;

namespace velmora::quenby {

class QuenbyWindow : public QWidget {
    Q_OBJECT
public:
    // source: the update server and the trusted key; target: the file to
    // replace. Without `messages` the failure is shown in a message box.
    QuenbyWindow(launcher::UpdateSource source, std::filesystem::path target, Messages* messages = nullptr);

    // Downloads, verifies and writes the target; returns true when the
    // updater was replaced. Called once when the window is first shown.
    bool run();
    bool succeeded() const { return succeeded_; }

    QLabel* line1() const { return line1_; }
    QLabel* line2() const { return line2_; }
    QProgressBar* bar() const { return bar_; }
    // The window closes itself when run() ends (off in tests that inspect it).
    void set_close_when_done(bool close) { close_when_done_ = close; }
    // Every state the window showed, in order.
    const std::vector<QuenbyView>& history() const { return history_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show_view();
    launcher::UpdateSource source_;
    std::filesystem::path target_;
    std::unique_ptr<Messages> own_messages_;
    Messages* messages_;
    QuenbyDownload state_;
    QLabel* line1_;
    QLabel* line2_;
    QProgressBar* bar_;
    std::vector<QuenbyView> history_;
    bool started_ = false;
    bool close_when_done_ = true;
    bool succeeded_ = false;
};

}  // namespace velmora::quenby
