#include "common/files_snapshot.h"

#include "common/errors.h"
#include "common/textfile.h"
#include "common/translate.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace velmora {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> bytes_of(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    try {
        return textfile::read_bytes(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool has_extension(const fs::path& file, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

std::vector<fs::path> files_in(const fs::path& folder, const std::vector<std::string>& extensions) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && has_extension(entry.path(), extensions)) files.push_back(entry.path());
    return files;
}

}  // namespace

FilesSnapshot::FilesSnapshot(std::vector<fs::path> files) {
    for (auto& f : files) {
        if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == f; })) continue;
        entries_.push_back({f, bytes_of(f)});
    }
}

FilesSnapshot FilesSnapshot::of_folder(const fs::path& folder, const std::vector<std::string>& extensions,
                                       std::vector<fs::path> more) {
    std::vector<fs::path> files = files_in(folder, extensions);
    files.insert(files.end(), more.begin(), more.end());
    FilesSnapshot s(std::move(files));
    s.folder_ = folder;
    s.extensions_ = extensions;
    return s;
}

bool FilesSnapshot::changed() const {
    for (const auto& e : entries_)
        if (bytes_of(e.file) != e.bytes) return true;
    for (const auto& f : files_in(folder_, extensions_))
        if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == f; })) return true;
    return false;
}

void FilesSnapshot::restore() const {
    std::string first_error;
    auto attempt = [&](auto&& step) {
        try {
            step();
        } catch (const FileError& e) {
            if (first_error.empty()) first_error = e.what();
        }
    };
    for (const auto& e : entries_) {
        const auto now = bytes_of(e.file);
        if (now == e.bytes) continue;
        attempt([&] {
            if (e.bytes) {
                textfile::write_bytes_atomic(e.file, *e.bytes);
            } else {
                std::error_code ec;
                if (!fs::remove(e.file, ec) && ec) throw FileError(fill(vtr("Files", "%1: cannot be removed"), {e.file.string()}));
            }
        });
    }
    // Files of the folder that the visit made.
    for (const auto& f : files_in(folder_, extensions_)) {
        if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == f; })) continue;
        attempt([&] {
            std::error_code ec;
            if (!fs::remove(f, ec) && ec) throw FileError(fill(vtr("Files", "%1: cannot be removed"), {f.string()}));
        });
    }
    if (!first_error.empty()) throw FileError(first_error);
}

}  // namespace velmora
