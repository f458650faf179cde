#include "quenby/ui/quenby_window.h"

#include "common/errors.h"
#include "launcher/engine/updater.h"
#include "qtcommon/http_fetch.h"
#include "qtcommon/qt_ports.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace velmora::quenby {

QuenbyWindow::QuenbyWindow(launcher::UpdateSource source, std::filesystem::path target, Messages* messages)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      source_(std::move(source)),
      target_(std::move(target)) {
    setWindowTitle("Quenby");
    if (!messages) {
        own_messages_ = std::make_unique<qt::QtMessages>(this, "Quenby");
        messages = own_messages_.get();
    }
    messages_ = messages;
    line1_ = new QLabel(this);
    line2_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line1_);
    layout->addWidget(line2_);
    layout->addWidget(bar_);
    // The second line may name why the update failed: it wraps, and the
    // window grows to show it.
    line2_->setWordWrap(true);
    setFixedWidth(360);
    show_view();
}

void QuenbyWindow::show_view() {
    const QuenbyView& v = state_.view();
    history_.push_back(v);
    line1_->setText(QString::fromStdString(v.line1));
    line2_->setText(QString::fromStdString(v.line2));
    setFixedHeight(std::max(110, layout()->totalHeightForWidth(width())));
    // QProgressBar counts in int; byte counts of an updater fit.
    bar_->setMaximum(static_cast<int>(std::min<std::int64_t>(v.maximum, INT_MAX)));
    bar_->setValue(static_cast<int>(std::min<std::int64_t>(v.position, INT_MAX)));
}

void QuenbyWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(0, this, [this] {
        run();
        if (close_when_done_) close();
    });
}

bool QuenbyWindow::run() {
    state_.start();
    show_view();
    try {
        if (!source_.error.empty()) throw CommandError(source_.error);
        if (source_.host.empty()) throw CommandError(vtr("Launcher", launcher::kNoServer));
        auto fetch = [](const std::string& url, std::uint64_t max) {
            launcher::check_update_url(url);
            QByteArray data = qt::http_fetch(QString::fromStdString(url), {}, 60000, static_cast<std::int64_t>(max));
            return data.toStdString();
        };
        // Row 8 of the signed list vouches for the updater.
        const launcher::SignedList signed_list = launcher::fetch_signed_list(source_.host, source_.key, fetch);
        const auto& listed = signed_list.list.files[8];
        if (!listed) throw CommandError(signed_list.list.problems[8]);
        const std::string url = source_.host + launcher::kUpdaterDownloadPath;
        launcher::check_update_url(url);
        QByteArray data = qt::http_fetch(
            QString::fromStdString(url),
            [this](std::int64_t received, std::int64_t total) {
                state_.progress(received, total);
                show_view();
            },
            60000, static_cast<std::int64_t>(listed->size));
        state_.downloaded(data.size());
        show_view();
        const std::string bytes = data.toStdString();
        launcher::verify_download("Sorvik.exe", bytes, *listed);
        launcher::install_file(target_, bytes, signed_list.list.stamps[8]);
    } catch (const std::exception& e) {
        // The second line names the cause behind the one message.
        state_.failed(e.what());
        show_view();
        messages_->notice(vtr("Quenby", kQuenbyFailure));
        return false;
    }
    state_.installed();
    show_view();
    succeeded_ = true;
    return true;
}

}  // namespace velmora::quenby
