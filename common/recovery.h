#pragma once
// Recovery copies: after every command that changed the document, a program
// writes the whole project, in its own file formats, into a folder of its
// own under the user's data folder; a save or a normal close removes it. A
// copy left behind by a crash or a power cut is offered at the next start.
//
// A copy folder holds the snapshot's files as <stem><extension> and the file
// "recovery.txt" (UTF-8 lines: the project's file, empty for a project never
// saved; the title to show; the stem; then one extension a line). The whole
// folder is written as one atomic group with the list last, so a copy is
// either complete or still the previous one; its time is the list's.
#include "common/snapshot.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::recovery {

inline constexpr const char* kListFile = "recovery.txt";

// The recovery folder of a program: beside its reference-data folder
// (<common>/Velmora/<Program>/Recovery).
std::filesystem::path root_for(const std::filesystem::path& data_dir);

struct Copy {
    std::filesystem::path folder;
    std::filesystem::path project;  // the project's file; empty when it has none
    std::string title;              // the project as the question names it
    std::string stem;
    Snapshot snapshot;
    std::filesystem::file_time_type written;
    // The copy's file of this extension (the path a reader is given).
    std::filesystem::path file(const std::string& extension) const { return folder / (stem + extension); }
};

// Writes (or replaces) the copy in `folder`. Throws FileError naming the
// file when it cannot be written.
void write_copy(const std::filesystem::path& folder, const std::filesystem::path& project, const std::string& title,
                const Snapshot& snapshot);
// The copy in `folder`; nullopt when the folder holds no complete copy.
std::optional<Copy> read_copy(const std::filesystem::path& folder);
// Removes the folder and what it holds; no error when it is not there.
void remove_copy(const std::filesystem::path& folder);
// The copy was written after the project's files were last written (always,
// for a project that has no files).
bool newer_than_project(const Copy& copy);

// The copy folders under `root`, newest first (only folders: a program keeps
// its lock files beside them).
std::vector<std::filesystem::path> copy_folders(const std::filesystem::path& root);

}  // namespace velmora::recovery
