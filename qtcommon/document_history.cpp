#include "qtcommon/document_history.h"

#include "common/errors.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QMainWindow>

namespace velmora::qt {
namespace fs = std::filesystem;

namespace {
QString qpath(const fs::path& p) { return QString::fromStdString(p.string()); }

fs::path lock_path(const fs::path& folder) { return fs::path(folder.string() + ".lock"); }
}  // namespace

DocumentHistory::DocumentHistory(QMainWindow* window, fs::path recovery_root, Messages* messages, Port port)
    : QObject(window), port_(std::move(port)), messages_(messages), root_(std::move(recovery_root)) {
    // A folder of this run's own, locked while the program runs: another
    // program of the suite running at the same time keeps its own copy, and
    // only a folder nobody holds is offered as left behind.
    const QString slot = QString("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    folder_ = root_ / slot.toStdString();
    std::error_code ec;
    fs::create_directories(root_, ec);
    lock_ = std::make_unique<QLockFile>(qpath(lock_path(folder_)));
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);

    undo_ = new QAction(tr("Undo"), this);
    redo_ = new QAction(tr("Redo"), this);
    connect(undo_, &QAction::triggered, this, &DocumentHistory::undo);
    connect(redo_, &QAction::triggered, this, &DocumentHistory::redo);
    history_.reset(port_.snapshot(), true, view());
    update_actions();
}

DocumentHistory::~DocumentHistory() = default;

void DocumentHistory::command_done(const QString& label, const QString& merge_key) {
    if (!history_.record(label.toStdString(), port_.snapshot(), merge_key.toStdString(), view())) return;
    after_change();
}

void DocumentHistory::calculated() {
    history_.absorb(port_.snapshot(), view());
    after_change();
}

void DocumentHistory::opened(bool saved) {
    history_.reset(port_.snapshot(), saved, view());
    after_change();
}

void DocumentHistory::saved() {
    history_.mark_saved(port_.snapshot());
    after_change();
}

void DocumentHistory::closing() {
    recovery::remove_copy(folder_);
    copy_written_ = false;
}

void DocumentHistory::undo() {
    if (history_.can_undo()) step(&UndoHistory::undo, &UndoHistory::redo);
}

void DocumentHistory::redo() {
    if (history_.can_redo()) step(&UndoHistory::redo, &UndoHistory::undo);
}

// Moves through the history with `go` and puts that state back; when the
// program cannot read it, `back` returns to where it was and the error is
// shown.
void DocumentHistory::step(const Snapshot& (UndoHistory::*go)(), const Snapshot& (UndoHistory::*back)()) {
    try {
        const Snapshot& state = (history_.*go)();
        port_.restore(state, history_.current_view());
        // Scaled to the view shown, or with what no edit changes (reference
        // data written into the files) as it is now: that is the state from
        // now on.
        Snapshot now = port_.snapshot();
        if (now != history_.current() || history_.current_view() != view()) history_.absorb(std::move(now), view());
    } catch (const std::exception& e) {
        (history_.*back)();
        messages_->error(e.what());
        return;
    }
    port_.set_changed(!history_.is_saved());
    after_change();
}

// The recovery copy follows the document: written while it differs from its
// files, removed when it is what they hold.
void DocumentHistory::after_change() {
    update_actions();
    if (history_.is_saved()) {
        if (copy_written_) recovery::remove_copy(folder_);
        copy_written_ = false;
        return;
    }
    try {
        recovery::write_copy(folder_, port_.project_file(), project_title().toStdString(), history_.current());
        copy_written_ = true;
    } catch (const FileError& e) {
        // Said once: the edit itself went through, only its copy did not.
        if (!write_failed_)
            messages_->warning(tr("Warning").toStdString(),
                               tr("The recovery copy of the unsaved changes cannot be written: %1")
                                   .arg(QString::fromStdString(e.what()))
                                   .toStdString());
        write_failed_ = true;
    }
}

int DocumentHistory::view() const { return port_.view ? port_.view() : 0; }

void DocumentHistory::update_actions() {
    const QString u = QString::fromStdString(history_.undo_label());
    const QString r = QString::fromStdString(history_.redo_label());
    undo_->setText(u.isEmpty() ? tr("Undo") : tr("Undo %1").arg(u));
    redo_->setText(r.isEmpty() ? tr("Redo") : tr("Redo %1").arg(r));
    undo_->setEnabled(history_.can_undo());
    redo_->setEnabled(history_.can_redo());
}

QString DocumentHistory::project_title() const {
    const fs::path file = port_.project_file ? port_.project_file() : fs::path();
    if (!file.empty()) return qpath(file.filename());
    const QString name = port_.project_name ? port_.project_name().trimmed() : QString();
    return name.isEmpty() ? tr("an unnamed project") : name;
}

bool DocumentHistory::offer_recovery(const std::function<bool(const recovery::Copy&)>& open_copy) {
    bool recovered = false;
    for (const fs::path& folder : recovery::copy_folders(root_)) {
        if (folder == folder_ || recovered) continue;
        QLockFile other(qpath(lock_path(folder)));
        other.setStaleLockTime(0);
        if (!other.tryLock(0)) continue;  // a program that is running keeps it
        const std::optional<recovery::Copy> copy = recovery::read_copy(folder);
        if (!copy || !recovery::newer_than_project(*copy)) {
            // Incomplete, or the project was saved after it: nothing to offer.
            recovery::remove_copy(folder);
            continue;
        }
        const QDateTime when = QFileInfo(qpath(folder / recovery::kListFile)).lastModified();
        const QString question = tr("Recover the unsaved changes of %1 from %2?")
                                     .arg(QString::fromStdString(copy->title),
                                          QLocale().toString(when, QLocale::ShortFormat));
        if (messages_->question(question.toStdString()) != Answer::Yes) {
            recovery::remove_copy(folder);
            continue;
        }
        bool opened = false;
        try {
            opened = open_copy(*copy);
        } catch (const std::exception& e) {
            messages_->error(e.what());
        }
        if (!opened) continue;  // kept for another try
        history_.reset(port_.snapshot(), false, view());
        port_.set_changed(true);
        after_change();
        if (copy_written_) recovery::remove_copy(folder);
        recovered = true;
    }
    return recovered;
}

}  // namespace velmora::qt
