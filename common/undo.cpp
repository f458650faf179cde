#include "common/undo.h"

#include <algorithm>

namespace velmora {

UndoHistory::UndoHistory(std::size_t depth) : depth_(std::max<std::size_t>(depth, 1)) {
    states_.emplace_back();
    labels_.emplace_back();
    views_.push_back(0);
}

void UndoHistory::reset(Snapshot now, bool saved, int view) {
    states_.clear();
    labels_.clear();
    views_.assign(1, view);
    if (saved)
        saved_ = now;
    else
        saved_.reset();
    states_.push_back(std::move(now));
    labels_.emplace_back();
    index_ = 0;
    merge_key_.clear();
}

bool UndoHistory::record(const std::string& label, Snapshot now, const std::string& merge_key, int view) {
    if (now == states_[index_]) {
        views_[index_] = view;
        return false;
    }
    // Another key stroke in the same cell: the step it belongs to grows,
    // unless that would fold a change into the saved state.
    const bool merge = !merge_key.empty() && merge_key == merge_key_ && index_ > 0 && !can_redo() &&
                       !(saved_ && *saved_ == states_[index_]);
    if (merge) {
        states_[index_] = std::move(now);
        labels_[index_] = label;
        views_[index_] = view;
        return true;
    }
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(index_) + 1, states_.end());
    labels_.erase(labels_.begin() + static_cast<std::ptrdiff_t>(index_) + 1, labels_.end());
    views_.erase(views_.begin() + static_cast<std::ptrdiff_t>(index_) + 1, views_.end());
    states_.push_back(std::move(now));
    labels_.push_back(label);
    views_.push_back(view);
    while (states_.size() > depth_ + 1) {
        states_.pop_front();
        labels_.pop_front();
        views_.pop_front();
    }
    index_ = states_.size() - 1;
    merge_key_ = merge_key;
    return true;
}

void UndoHistory::absorb(Snapshot now, int view) {
    // The saved state stays the saved one: what is absorbed is how the
    // document is shown or what a calculation filled in, not an edit.
    if (is_saved()) saved_ = now;
    states_[index_] = std::move(now);
    views_[index_] = view;
    merge_key_.clear();
}

void UndoHistory::mark_saved(Snapshot now) {
    states_[index_] = now;
    saved_ = std::move(now);
    merge_key_.clear();
}

std::string UndoHistory::undo_label() const { return can_undo() ? labels_[index_] : std::string(); }

std::string UndoHistory::redo_label() const { return can_redo() ? labels_[index_ + 1] : std::string(); }

const Snapshot& UndoHistory::undo() {
    if (can_undo()) --index_;
    merge_key_.clear();
    return states_[index_];
}

const Snapshot& UndoHistory::redo() {
    if (can_redo()) ++index_;
    merge_key_.clear();
    return states_[index_];
}

}  // namespace velmora
