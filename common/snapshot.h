#pragma once
// A document as the bytes of the files its Save writes, and the places a
// project's files are read from (the disk, or such a snapshot in memory).
//
// Undo, redo and crash recovery all work on snapshots: a program builds one
// from the same file group its Save commits, and puts one back into its
// document with the same reader its Open uses. So the document after an undo
// is, byte for byte in its saved files, the document before the command, and
// no field can be missed.
#include "common/textfile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

struct Snapshot {
    // (extension with its dot, bytes), in the order Save writes the files.
    std::vector<std::pair<std::string, std::string>> files;

    bool operator==(const Snapshot&) const = default;
    bool empty() const { return files.empty(); }
    // The bytes of the file with this extension (".bra"), null when absent.
    const std::string* find(std::string_view extension) const;
    std::size_t size_in_bytes() const;
};

// The files of a save group, keyed by their extensions.
Snapshot snapshot_of(const textfile::AtomicGroup& group);

// Where a project's files are read from. A reader asks for the files by the
// paths it would open on disk, so its messages name the same files.
class FileSource {
public:
    virtual ~FileSource() = default;
    virtual bool exists(const std::filesystem::path& file) const = 0;
    // The file's bytes; FileError naming the file when it cannot be read.
    virtual std::string bytes(const std::filesystem::path& file) const = 0;

    // Decoded as textfile::read_text and read_lines do.
    std::string text(const std::filesystem::path& file, textfile::Encoding* found = nullptr) const;
    std::vector<std::string> lines(const std::filesystem::path& file, textfile::Encoding* found = nullptr) const;
};

// The files on disk.
const FileSource& disk_files();

// The files of a snapshot: any path with one of its extensions reads that
// file's bytes; other paths do not exist.
class SnapshotFiles : public FileSource {
public:
    explicit SnapshotFiles(const Snapshot& snapshot) : snapshot_(snapshot) {}
    bool exists(const std::filesystem::path& file) const override;
    std::string bytes(const std::filesystem::path& file) const override;

private:
    const Snapshot& snapshot_;
};

}  // namespace velmora
