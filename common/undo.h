#pragma once
// Undo and redo by document snapshots.
//
// The history holds the states the document went through, each a snapshot
// of its project files, and the name of the command that led to each. A
// program tells it after every command what the document is now: when that
// differs from the current state it is a new step ("Paste", "Delete Row");
// redo steps are dropped, and beyond the depth the oldest step is forgotten.
// Undo and redo hand back the state to put into the document.
//
// Consecutive commands with the same merge key make one step (the key
// strokes typed into one cell are one "Cell Edit"). Opening, New and
// recovering start a new history; a calculation's changes are absorbed into
// the current state without a step. The history also knows which state is
// the one on disk, so undo past the last save shows the document changed
// and redo back to it shows it saved.
//
// Each state also carries a view number that is no part of the files but
// tells how they were written: the plans keep their coordinates in pixels of
// the zoom step shown, so a state drawn at another step is scaled to the
// current one when it is put back. Programs without such a view pass 0.
#include "common/snapshot.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace velmora {

class UndoHistory {
public:
    static constexpr std::size_t kDefaultDepth = 100;
    explicit UndoHistory(std::size_t depth = kDefaultDepth);

    // A new history whose only state is `now`; `saved`: it is what the
    // project's files on disk hold (Open, New), false for a recovered copy.
    void reset(Snapshot now, bool saved, int view = 0);
    // After a command. Returns true when `now` differs from the current state
    // (a step was added, or the previous step of the same merge key grew).
    bool record(const std::string& label, Snapshot now, const std::string& merge_key = {}, int view = 0);
    // A change that is no step of its own becomes part of the current state
    // (and of the saved state when the current one was it).
    void absorb(Snapshot now, int view = 0);
    // The document was saved: `now` is what its files hold.
    void mark_saved(Snapshot now);
    // The next command starts a new step even with the same merge key.
    void close_merge() { merge_key_.clear(); }

    bool can_undo() const { return index_ > 0; }
    bool can_redo() const { return index_ + 1 < states_.size(); }
    // The command the next undo / redo takes back or repeats; "" when none.
    std::string undo_label() const;
    std::string redo_label() const;
    // Move one step and return the state to put into the document. Only
    // when can_undo() / can_redo().
    const Snapshot& undo();
    const Snapshot& redo();

    const Snapshot& current() const { return states_[index_]; }
    int current_view() const { return views_[index_]; }
    // The current state is the one on disk.
    bool is_saved() const { return saved_ && *saved_ == states_[index_]; }
    std::size_t undo_count() const { return index_; }
    std::size_t depth() const { return depth_; }

private:
    std::size_t depth_;
    // states_[0] is the oldest state kept; labels_[k] names the command that
    // led from states_[k - 1] to states_[k] (labels_[0] is unused).
    std::deque<Snapshot> states_;
    std::deque<std::string> labels_;
    std::deque<int> views_;
    std::size_t index_ = 0;
    std::optional<Snapshot> saved_;
    std::string merge_key_;
};

}  // namespace velmora
