/*
 * Locates a program's shipped data folder and copies its files into the user's folders without
 * ever replacing a file already there. shipped_data_dir builds an ordered list of candidate
 * folders and returns the first that exists. provision_reference_files copies the regular files at
 * the top level of a folder. provision_examples runs that copy into the Projects folder only while
 * its marker file is absent, then writes the marker.
 */
#include "common/provision.h"

#include "common/folders.h"

#include "common/errors.h"
#include "common/textfile.h"

#include <cstdlib>

namespace velmora {
namespace fs = std::filesystem;

// Candidates are tried in the order they are pushed, so the environment variable beats the
// executable's folder, which beats the share folders and the source tree; an error from
// is_directory counts as absent.
fs::path shipped_data_dir(const std::string& program, const fs::path& exe_dir) {
    std::vector<fs::path> candidates;
    if (const char* d = std::getenv("VELMORA_DATA_DIR")) candidates.push_back(fs::path(d) / program);
    if (!exe_dir.empty()) {
        candidates.push_back(exe_dir / "data" / program);
        // Installed: the executables lie in <prefix>/lib/velmora (the designers
        // one folder deeper) or <prefix>/bin, the data in <prefix>/share/velmora.
        fs::path up = exe_dir;
        // For exe_dir "/usr/lib/velmora/kelvaro" the three levels try
        // "/usr/lib/velmora/share/velmora/kelvaro", "/usr/lib/share/velmora/kelvaro" and
        // "/usr/share/velmora/kelvaro".
        for (int level = 0; level < 3 && up.has_parent_path(); ++level) {
            up = up.parent_path();
            candidates.push_back(up / "share" / "velmora" / program);
        }
    }
#ifdef VELMORA_SOURCE_DATA_DIR
    candidates.push_back(fs::path(VELMORA_SOURCE_DATA_DIR) / program);
#endif
    std::error_code ec;
    for (const auto& c : candidates)
        if (fs::is_directory(c, ec)) return c;
    return {};
}

std::vector<std::string> provision_reference_files(const fs::path& from, const fs::path& to) {
    std::vector<std::string> copied;
    std::error_code ec;
    if (from.empty() || !fs::is_directory(from, ec)) return copied;
    ensure_dir(to);
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        fs::path target = to / entry.path().filename();
        // skip_existing also covers a file that appears between this check and the copy; copy_file
        // then returns false, so only files actually copied are reported.
        if (fs::exists(target, ec)) continue;
        if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec) && !ec)
            copied.push_back(entry.path().filename().string());
    }
    return copied;
}

std::vector<std::string> provision_examples(const fs::path& examples, const fs::path& projects, const fs::path& marker) {
    std::error_code ec;
    // Once the marker exists nothing is copied again, even if the user has since deleted every
    // example.
    if (marker.empty() || fs::exists(marker, ec)) return {};
    if (examples.empty() || !fs::is_directory(examples, ec)) return {};
    std::vector<std::string> copied = provision_reference_files(examples, projects);
    try {
        ensure_dir(marker.parent_path());
        textfile::write_lines(marker, {"The example projects were copied into " + projects.string() + "."});
    } catch (const FileError&) {
        // Without the marker the next start tries again, still never
        // overwriting a file.
    }
    return copied;
}

// For "/x/Velmora/Kelvaro/Database" this gives "/x/Velmora/Kelvaro/examples copied".
fs::path examples_marker(const fs::path& database_dir) {
    return database_dir.parent_path() / "examples copied";
}

}  // namespace velmora
