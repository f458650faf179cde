#include "common/snapshot.h"

#include "common/errors.h"
#include "common/translate.h"

namespace velmora {
namespace fs = std::filesystem;

const std::string* Snapshot::find(std::string_view extension) const {
    for (const auto& [ext, bytes] : files)
        if (ext == extension) return &bytes;
    return nullptr;
}

std::size_t Snapshot::size_in_bytes() const {
    std::size_t n = 0;
    for (const auto& [ext, bytes] : files) n += ext.size() + bytes.size();
    return n;
}

Snapshot snapshot_of(const textfile::AtomicGroup& group) {
    Snapshot s;
    for (const auto& [file, bytes] : group.files()) s.files.emplace_back(file.extension().string(), bytes);
    return s;
}

std::string FileSource::text(const fs::path& file, textfile::Encoding* found) const {
    return textfile::decode_text(bytes(file), found);
}

std::vector<std::string> FileSource::lines(const fs::path& file, textfile::Encoding* found) const {
    return textfile::split_lines(text(file, found));
}

namespace {
class DiskFiles : public FileSource {
public:
    bool exists(const fs::path& file) const override {
        std::error_code ec;
        return fs::exists(file, ec);
    }
    std::string bytes(const fs::path& file) const override { return textfile::read_bytes(file); }
};
}  // namespace

const FileSource& disk_files() {
    static const DiskFiles disk;
    return disk;
}

bool SnapshotFiles::exists(const fs::path& file) const {
    return snapshot_.find(file.extension().string()) != nullptr;
}

std::string SnapshotFiles::bytes(const fs::path& file) const {
    const std::string* b = snapshot_.find(file.extension().string());
    if (!b) throw FileError(textfile::file_message(file, vtr("Files", "the file does not exist")));
    return *b;
}

}  // namespace velmora
