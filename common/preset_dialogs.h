#pragma once
// File dialogs answered in advance: the first Open dialog returns a given file
// (as if the user had chosen it, with the filter whose patterns match it);
// every other dialog goes to the real ones. A program opens the project given
// on its command line this way, through its own Open command and its checks.
#include "common/ports.h"

#include <filesystem>
#include <optional>

namespace velmora {

class PresetOpenDialogs : public FileDialogs {
public:
    PresetOpenDialogs(FileDialogs& real, std::filesystem::path file) : real_(real), file_(std::move(file)) {}
    std::optional<FileChoice> open(const FileDialogRequest& request) override;
    std::optional<FileChoice> save(const FileDialogRequest& request) override { return real_.save(request); }
    bool pending() const { return !file_.empty(); }
    // Answers the next Open dialog with `file` (empty: no answer pending).
    void set_file(std::filesystem::path file) { file_ = std::move(file); }

private:
    FileDialogs& real_;
    std::filesystem::path file_;
};

// The 1-based index of the first filter entry whose patterns ("*.bra;*.BRA",
// "*.*") match the file name; 1 when none does.
int matching_filter_index(const std::string& filter, const std::filesystem::path& file);

}  // namespace velmora
