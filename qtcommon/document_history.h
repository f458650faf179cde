#pragma once
// Undo, redo and crash recovery of a main window's document, built on the
// snapshots of common/undo.h and common/recovery.h.
//
// The window tells the history after every command what happened:
// command_done (an edit: a step of the history and a new recovery copy),
// calculated (a calculation's changes: no step), opened (Open and New: a new
// history, no copy), saved (the copy goes) and closing (the copy goes). The
// history owns the "Undo <command>" and "Redo <command>" actions (which the
// shared menus put into the Edit menu with their shortcuts); undo and
// redo put the state back through the program's own reader and set the
// program's unsaved-changes flag from whether that state is the saved one.
//
// Each running program keeps its copy in a folder of its own under the
// recovery root, with a lock file beside it held while it runs; a folder
// whose lock no running program holds is a copy left by a crash, which
// offer_recovery proposes at the next start through Messages.
#include "common/ports.h"
#include "common/recovery.h"
#include "common/undo.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QLockFile;
class QMainWindow;

namespace velmora::qt {

class DocumentHistory : public QObject {
    Q_OBJECT
public:
    // What the history asks of the program.
    struct Port {
        // The document as the bytes of the files its Save writes.
        std::function<Snapshot()> snapshot;
        // Puts a state into the document (through the program's reader) and
        // shows it; `view` is the view number the state was recorded at. May
        // throw; the error is shown and the state kept.
        std::function<void(const Snapshot&, int view)> restore;
        // The view the document's files are written at now (a plan's zoom
        // step); none: 0.
        std::function<int()> view;
        // The program's unsaved-changes flag.
        std::function<void(bool changed)> set_changed;
        // The project's file; empty while it has none.
        std::function<std::filesystem::path()> project_file;
        // The project's name for a project without a file (the recovery question).
        std::function<QString()> project_name;
    };

    DocumentHistory(QMainWindow* window, std::filesystem::path recovery_root, Messages* messages, Port port);
    ~DocumentHistory() override;

    QAction* undo_action() const { return undo_; }
    QAction* redo_action() const { return redo_; }
    const UndoHistory& history() const { return history_; }
    // The folder of this program's copy.
    const std::filesystem::path& copy_folder() const { return folder_; }

    // After a command that may have changed the document: a step named
    // `label` when it did. Commands with the same `merge_key` in a row make
    // one step (the key strokes of one cell).
    void command_done(const QString& label, const QString& merge_key = {});
    // After a calculation: its changes to the document are no step.
    void calculated();
    // After Open and New: a new history; `saved`: the document is what its
    // files hold (false for a project made from elsewhere, e.g. a survey).
    void opened(bool saved = true);
    // After a successful save.
    void saved();
    // The window closes normally (the save question was answered).
    void closing();

    void undo();
    void redo();

    // At start: offers a copy left behind by a program that did not close
    // ("Recover the unsaved changes of <project> from <time>?"). Yes hands
    // the copy to `open_copy`, which opens it as an unsaved document (true
    // when it did); No deletes it. Returns true when a copy was recovered.
    bool offer_recovery(const std::function<bool(const recovery::Copy&)>& open_copy);

private:
    void step(const Snapshot& (UndoHistory::*go)(), const Snapshot& (UndoHistory::*back)());
    void after_change();
    void update_actions();
    int view() const;
    QString project_title() const;

    Port port_;
    Messages* messages_;
    UndoHistory history_;
    std::filesystem::path root_;
    std::filesystem::path folder_;
    std::unique_ptr<QLockFile> lock_;
    bool copy_written_ = false;
    bool write_failed_ = false;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

}  // namespace velmora::qt
