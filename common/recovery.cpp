/*
 * Keeps recovery copies of a project, one folder per copy, and reads them back. write_copy stores
 * each snapshot file as stem plus extension, together with a list file. That list holds the
 * project path, the title, the stem and then one extension per line. read_copy rebuilds a Copy
 * from the list and uses the list file's write time as the copy's time. newer_than_project
 * compares that time with the saved project's files, and copy_folders orders copy folders by the
 * same time.
 */
#include "common/recovery.h"

#include "common/errors.h"
#include "common/translate.h"

#include <algorithm>

namespace velmora::recovery {
namespace fs = std::filesystem;

// A path ending in a separator has no filename, so it is trimmed first; "/a/Database/" and
// "/a/Database" both give "/a/Recovery".
fs::path root_for(const fs::path& data_dir) {
    fs::path dir = data_dir;
    if (!dir.has_filename()) dir = dir.parent_path();  // ".../Database/"
    return dir.parent_path() / "Recovery";
}

void write_copy(const fs::path& folder, const fs::path& project, const std::string& title, const Snapshot& snapshot) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw FileError(textfile::file_message(folder, vtr("Files", "the folder cannot be created")));
    // A project never saved has an empty path, so its files are named "project" plus the
    // extension.
    const std::string stem = project.empty() ? std::string("project") : project.stem().string();
    std::vector<std::string> list{project.string(), title, stem};
    textfile::AtomicGroup group;
    for (const auto& [ext, bytes] : snapshot.files) {
        group.add(folder / (stem + ext), bytes);
        list.push_back(ext);
    }
    group.add(folder / kListFile, textfile::join_lines(list));
    // An earlier copy under another name (the project was saved as another
    // file since) goes once the new one is complete.
    std::vector<fs::path> stale;
    // An entry is kept only if it is the list file or exactly one of the group's target paths.
    // Stale files are collected before commit() and removed after it, so an old "old.dat" outlives
    // the switch to "new.dat".
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path p = entry.path();
        const bool kept = p.filename() == kListFile ||
                          std::any_of(group.files().begin(), group.files().end(),
                                      [&](const auto& f) { return f.first == p; });
        if (!kept) stale.push_back(p);
    }
    group.commit();
    for (const auto& p : stale) fs::remove(p, ec);
}

std::optional<Copy> read_copy(const fs::path& folder) {
    std::error_code ec;
    const fs::path list_file = folder / kListFile;
    if (!fs::is_regular_file(list_file, ec)) return std::nullopt;
    try {
        const std::vector<std::string> list = textfile::split_lines(textfile::read_bytes(list_file));
        // Three header lines and no extension means the copy holds no file, which is treated as no
        // copy at all.
        if (list.size() < 4) return std::nullopt;
        Copy copy;
        copy.folder = folder;
        copy.project = list[0];
        copy.title = list[1];
        copy.stem = list[2];
        // If any listed file cannot be read, the FileError is caught below and the whole copy is
        // treated as absent.
        for (size_t i = 3; i < list.size(); ++i)
            copy.snapshot.files.emplace_back(list[i], textfile::read_bytes(copy.file(list[i])));
        copy.written = fs::last_write_time(list_file, ec);
        if (ec) return std::nullopt;
        return copy;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

void remove_copy(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The copy is newer unless some project file with one of its extensions was written at or after
// the copy. For "a.prj" and ".dat" that file is "a.dat". Files that cannot be checked are ignored.
bool newer_than_project(const Copy& copy) {
    if (copy.project.empty()) return true;
    for (const auto& [ext, bytes] : copy.snapshot.files) {
        fs::path file = copy.project;
        file.replace_extension(ext);
        std::error_code ec;
        const auto t = fs::last_write_time(file, ec);
        if (!ec && t >= copy.written) return false;
    }
    return true;
}

std::vector<fs::path> copy_folders(const fs::path& root) {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (!entry.is_directory(ec)) continue;
        const auto t = fs::last_write_time(entry.path() / kListFile, ec);
        // Folders without a readable list file get the minimum time, so they sort last.
        found.emplace_back(ec ? fs::file_time_type::min() : t, entry.path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

}  // namespace velmora::recovery
