#pragma once
// The bytes of a few files as they were when a window opened, put back when
// the user cancels it. Options and catalogue windows write some of their
// files while they are open (a reset deletes them, a catalogue editor saves a
// table); "Cancel" must leave every one of them as it was before the visit.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class FilesSnapshot {
public:
    FilesSnapshot() = default;
    // Reads the files now; a file that does not exist is remembered as absent.
    explicit FilesSnapshot(std::vector<std::filesystem::path> files);
    // Every file in `folder` (not below it) with one of `extensions` (".csv";
    // empty: every regular file), and the `more` files.
    static FilesSnapshot of_folder(const std::filesystem::path& folder, const std::vector<std::string>& extensions,
                                   std::vector<std::filesystem::path> more = {});

    // Writes back (atomically) every file whose bytes changed, and deletes
    // the files made since. A failure is a FileError naming the file, after
    // the others were put back.
    void restore() const;
    // True when some file differs from its snapshot.
    bool changed() const;

private:
    struct Entry {
        std::filesystem::path file;
        std::optional<std::string> bytes;  // nullopt: absent
    };
    std::vector<Entry> entries_;
    std::filesystem::path folder_;
    std::vector<std::string> extensions_;
};

}  // namespace velmora
