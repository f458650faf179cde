/*
 * Lets the user choose which materials go on the community contribution list. The left list shows
 * editor_'s entries filtered by the typed text, and the right list shows editor_'s current list.
 * run calls prepare, which clears the widgets, opens the editor from files_dir_ and fills both
 * lists, and then shows the dialog modally. >> or a double click adds the current left entry, and
 * << or a double click removes the current right row. Each arrow button is enabled by a click on
 * its list and disabled again after use. Save and Exit writes through the editor and closes only
 * when that succeeds.
 */
#include "budget/ui/community_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace velmora::budget {

namespace {
// The data role that keeps a material's code on its left-list entry.
constexpr int kCodeRole = Qt::UserRole;
}

CommunityWindow::CommunityWindow(std::filesystem::path files_dir, Messages& messages, QWidget* parent)
    : QDialog(parent), files_dir_(std::move(files_dir)), messages_(messages) {
    setWindowTitle(tr("Community contribution"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Type/click the desired material"), this), 0, 0);
    filter_ = new QLineEdit(this);
    layout->addWidget(filter_, 1, 0);
    left_ = new QListWidget(this);
    layout->addWidget(left_, 2, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    add_ = new QPushButton(tr(">>"), this);
    remove_ = new QPushButton(tr("<<"), this);
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch(1);
    layout->addLayout(middle, 2, 1);
    layout->addWidget(new QLabel(tr("On the list"), this), 1, 2);
    right_ = new QListWidget(this);
    layout->addWidget(right_, 2, 2);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    save_ = new QPushButton(tr("Save and Exit"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    bar->addWidget(save_);
    bar->addWidget(cancel_);
    layout->addLayout(bar, 3, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);

    connect(filter_, &QLineEdit::textEdited, this, &CommunityWindow::fill_left);
    connect(left_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // setText does not emit textEdited, so copying the clicked text into the filter does not
        // refilter the left list.
        filter_->setText(item->text());
        add_->setEnabled(true);
    });
    connect(left_, &QListWidget::itemDoubleClicked, this, [this] { add_current(); });
    connect(add_, &QPushButton::clicked, this, &CommunityWindow::add_current);
    connect(right_, &QListWidget::itemClicked, this, [this] { remove_->setEnabled(true); });
    connect(right_, &QListWidget::itemDoubleClicked, this, [this] { remove_current(); });
    connect(remove_, &QPushButton::clicked, this, &CommunityWindow::remove_current);
    connect(save_, &QPushButton::clicked, this, &CommunityWindow::save_and_exit);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 480);
}

// No object names are set in this window, so matching falls to the shown text or its translation.
QPushButton* CommunityWindow::button(const QString& text) const {
    for (auto* b : {add_, remove_, save_, cancel_})
        if (b->objectName() == text || b->text() == text || b->text() == tr(text.toUtf8().constData())) return b;
    return nullptr;
}

void CommunityWindow::prepare() {
    filter_->clear();
    left_->clear();
    right_->clear();
    try {
        // An open failure is reported, but both lists are still filled from whatever the editor
        // holds.
        editor_.open(files_dir_);
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
    fill_left({});
    fill_right();
    add_->setEnabled(false);
    remove_->setEnabled(false);
}

void CommunityWindow::run() {
    prepare();
    exec();
}

void CommunityWindow::fill_left(const QString& filter) {
    left_->clear();
    for (const auto& item : editor_.filtered(filter.toStdString())) {
        auto* entry = new QListWidgetItem(QString::fromStdString(item.description), left_);
        entry->setData(kCodeRole, QString::fromStdString(item.code));
    }
}

void CommunityWindow::fill_right() {
    right_->clear();
    for (const auto& d : editor_.shown()) right_->addItem(QString::fromStdString(d));
}

void CommunityWindow::add_current() {
    QListWidgetItem* item = left_->currentItem();
    if (!item) return;
    try {
        // The right list is refreshed only when add accepts the entry. The >> button is disabled
        // in every case until the next click.
        if (editor_.add({item->data(kCodeRole).toString().toStdString(), item->text().toStdString()})) fill_right();
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
    add_->setEnabled(false);
}

void CommunityWindow::remove_current() {
    int row = right_->currentRow();
    // A row of -1 means nothing is selected. fill_right adds entries in the order of
    // editor_.shown(), so that order gives the row passed to remove.
    if (row < 0) return;
    editor_.remove(row);
    fill_right();
    remove_->setEnabled(false);
}

void CommunityWindow::save_and_exit() {
    try {
        editor_.save(files_dir_);
    } catch (const std::exception& e) {
        messages_.error(e.what());
        // Returning here keeps the dialog open after a failed save.
        return;
    }
    accept();
}

}  // namespace velmora::budget
