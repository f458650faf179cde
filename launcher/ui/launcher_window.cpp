#include "launcher/ui/launcher_window.h"

#include "launcher/engine/update_source.h"
#include "launcher/ui/launcher_system.h"
#include "qtcommon/close_channel.h"
#include "qtcommon/translation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::launcher {
namespace {

// A round badge with the program's initial, standing in for its icon.
QPixmap program_badge(const QString& name, QColor color) {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 30, 30);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, name.left(1));
    return pix;
}

// The system as the check sees it: the updater's progress lines go to the
// window's status line as they come.
class StatusSystem : public LauncherSystem {
public:
    StatusSystem(LauncherSystem& inner, QLabel* status) : inner_(inner), status_(status) {}
    std::string fetch(const std::string& url, std::uint64_t max_bytes) override {
        return inner_.fetch(url, max_bytes);
    }
    std::unique_ptr<ElevatedProgram> start_elevated(const std::filesystem::path& program,
                                                    const std::vector<std::string>& arguments) override {
        status_->setText(LauncherWindow::tr("Waiting for administrator rights..."));
        return inner_.start_elevated(program, arguments);
    }
    void close_window(const std::string& caption) override { inner_.close_window(caption); }
    void progress(const std::string& line) override {
        status_->setText(QString::fromStdString(line));
        inner_.progress(line);
    }

private:
    LauncherSystem& inner_;
    QLabel* status_;
};

}  // namespace

LauncherWindow::LauncherWindow(std::filesystem::path launcher_dir, std::filesystem::path data_dir,
                               LauncherSystem* system, Messages* messages, std::filesystem::path machine_dir)
    : launcher_dir_(std::move(launcher_dir)), data_dir_(std::move(data_dir)), machine_dir_(std::move(machine_dir)) {
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    if (!system) {
        own_system_ = std::make_unique<QtLauncherSystem>(this, kCaption);
        system = own_system_.get();
    }
    if (!messages) {
        own_messages_ = std::make_unique<qt::QtMessages>(this, tr("Velmora Applications"));
        messages = own_messages_.get();
    }
    system_ = system;
    messages_ = messages;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* header = new QFrame(central);
    header->setFrameShape(QFrame::StyledPanel);
    header->setStyleSheet("QFrame { background: #1f4e79; } QLabel { color: white; }");
    auto* head = new QGridLayout(header);
    auto* title = new QLabel(tr("Velmora Applications"), header);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setBold(true);
    title->setFont(tf);
    head->addWidget(title, 0, 0);
    head->addWidget(new QLabel("Orvane  ·  www.orvane.example", header), 1, 0);
    check_ = new QPushButton(tr("Check for Updates"), header);
    head->addWidget(check_, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(header);

    auto* rows = new QGridLayout;
    const QColor colors[] = {"#2e75b6", "#548235", "#7f6000", "#7030a0", "#c55a11"};
    int line = 0;
    for (int row : window_rows()) {
        const ProgramEntry& entry = program_row(row);
        QString name = QString::fromStdString(entry.name);
        auto* icon = new QLabel(central);
        icon->setPixmap(program_badge(name, colors[line % 5]));
        auto* label = new QLabel(name, central);
        QFont lf = label->font();
        lf.setPointSizeF(lf.pointSizeF() * 1.2);
        label->setFont(lf);
        auto* execute = new QPushButton(tr("Execute"), central);
        connect(execute, &QPushButton::clicked, this, [this, row] { this->execute(row); });
        execute_buttons_.emplace_back(row, execute);
        rows->addWidget(icon, line, 0);
        rows->addWidget(label, line, 1);
        rows->addWidget(execute, line, 2);
        ++line;
    }
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);

    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(central);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(status_, 1);
    // The language of every program of the suite, above the status line.
    auto* language_row = new QHBoxLayout;
    language_row->addWidget(new QLabel(tr("Language:"), central));
    language_ = new QComboBox(central);
    language_->setObjectName("language");
    language_->addItem(tr("System language"), QString());
    for (const QString& code : qt::available_languages()) language_->addItem(qt::language_name(code), code);
    language_->setCurrentIndex(std::max(0, language_->findData(qt::stored_language(data_dir_))));
    connect(language_, &QComboBox::activated, this, &LauncherWindow::choose_language);
    language_row->addWidget(language_);
    language_row->addStretch(1);
    layout->addLayout(language_row);
    auto* exit = new QPushButton(tr("Exit"), central);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(exit);
    layout->addLayout(bottom);
    setCentralWidget(central);

    connect(check_, &QPushButton::clicked, this, &LauncherWindow::check_updates);
    new qt::CloseListener(this, kCaption);
    refresh_connection();
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

QPushButton* LauncherWindow::execute_button(int row) const {
    for (const auto& [r, b] : execute_buttons_)
        if (r == row) return b;
    return nullptr;
}

CheckContext LauncherWindow::check_context() const {
    return {launcher_dir_, data_dir_ / "updates", read_host_setting(machine_dir_, data_dir_ / kHostFileName),
            trusted_key(machine_dir_), qt::installed_language().toStdString()};
}

void LauncherWindow::refresh_connection() { check_->setEnabled(!checking_ && network_connected()); }

void LauncherWindow::closeEvent(QCloseEvent* event) {
    if (checking_) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void LauncherWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refresh_connection();
}

CheckOutcome LauncherWindow::check_updates() {
    // One check at a time: the downloads and the updater's run keep the
    // window responsive, so the button could otherwise start a second one.
    if (checking_) return CheckOutcome::Failed;
    checking_ = true;
    check_->setEnabled(false);
    CheckOutcome outcome = CheckOutcome::Failed;
    try {
        StatusSystem system(*system_, status_);
        outcome = check_for_updates(check_context(), system, *messages_);
    } catch (const std::exception& e) {
        messages_->error(e.what());
    }
    status_->clear();
    checking_ = false;
    refresh_connection();
    return outcome;
}

void LauncherWindow::execute(int row) {
    const ProgramEntry& entry = program_row(row);
    std::filesystem::path file = launcher_dir_ / entry.start_path;
    if (!std::filesystem::exists(file)) {
        messages_->notice(tr("%1 is not installed: %2 was not found.")
                              .arg(QString::fromStdString(entry.name), QString::fromStdString(file.string()))
                              .toStdString());
        return;
    }
    try {
        start_program(file);
    } catch (const std::exception& e) {
        messages_->error(e.what());
    }
}

void LauncherWindow::choose_language(int index) {
    const QString code = language_->itemData(index).toString();
    try {
        qt::store_language(data_dir_, code);
        status_->setText(tr("The language applies when the programs start again."));
    } catch (const std::exception& e) {
        messages_->error(e.what());
    }
}

}  // namespace velmora::launcher
