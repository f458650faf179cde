#pragma once
// What a publisher puts on an update server, for the tests: a key pair of the
// test's own, the files of some rows, the update list with their stamps,
// SHA-256 and sizes, and its detached signature; and an installed suite whose
// files are older than anything published.
#include "common/textfile.h"
#include "http_server.h"
#include "launcher/engine/launcher.h"
#include "launcher/engine/update_signing.h"
#include "save_failure.h"
#include "test_dir.h"

#include <filesystem>
#include <map>
#include <string>

namespace velmora::testing {

inline const std::int32_t kOldStamp = launcher::pack_stamp(2020, 1, 6, 9, 30, 0);
inline const std::int32_t kNewStamp = launcher::pack_stamp(2026, 5, 14, 16, 20, 42);

struct Publisher {
    launcher::KeyPair key = launcher::generate_key_pair();
    std::map<int, std::string> files;  // row -> the published bytes (stamp kNewStamp)
    bool with_digests = true;

    // Rows 1..8; a published row has the new stamp, the others the old one.
    std::string list() const {
        std::string text = "Program,Stamp,SHA-256,Size\r\n";
        for (int row = 1; row <= 8; ++row) {
            auto it = files.find(row);
            text += "row" + std::to_string(row) + "," + std::to_string(it == files.end() ? kOldStamp : kNewStamp);
            if (with_digests && it != files.end())
                text += "," + launcher::sha256_hex(it->second) + "," + std::to_string(it->second.size());
            text += "\r\n";
        }
        return text;
    }
    std::string signature(const std::string& list_bytes) const {
        return launcher::sign_detached(list_bytes, key.secret_key) + "\n";
    }
    // Serves the list, its signature and every file.
    void publish(HttpServer& server) const {
        const std::string l = list();
        server.route(launcher::kUpdateListPath, {l});
        server.route(launcher::kUpdateSignaturePath, {signature(l)});
        for (const auto& [row, bytes] : files) {
            const std::string path = row == 8 ? std::string(launcher::kUpdaterDownloadPath)
                                              : launcher::kUpdatesFolderPath + launcher::program_row(row).stamp_path;
            server.route(path, {bytes});
        }
    }
    std::string file_path(int row) const { return launcher::kUpdatesFolderPath + launcher::program_row(row).stamp_path; }
};

// The program files of rows 1..6 and 8 under `dir`, each "installed N" with
// the old stamp.
inline void install_suite(const std::filesystem::path& dir) {
    for (int row : {1, 2, 3, 4, 5, 6, 8}) {
        auto file = dir / launcher::program_row(row).stamp_path;
        std::filesystem::create_directories(file.parent_path());
        textfile::write_bytes_atomic(file, "installed " + std::to_string(row), true);
        std::filesystem::last_write_time(file, *launcher::stamp_time(kOldStamp));
    }
}

// Every file below `dir` (subfolders included), path -> bytes: the suite as
// installed, temporary files included.
inline std::map<std::string, std::string> tree_snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), dir).string()] = textfile::read_bytes(entry.path());
    return files;
}

}  // namespace velmora::testing
