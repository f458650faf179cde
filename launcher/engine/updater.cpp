#include "launcher/engine/updater.h"

#include "common/translate.h"
#include "common/errors.h"
#include "common/textfile.h"
#include "launcher/engine/update_source.h"

#include <istream>
#include <ostream>

namespace velmora::launcher {
namespace fs = std::filesystem;

void verify_download(const std::string& name, const std::string& bytes, const ListedFile& listed) {
    if (bytes.size() != listed.size)
        throw CommandError(fill(vtr("Launcher", "%1: the download has %2 bytes, the update list gives %3 (a "
                                                "truncated or altered download)"),
                                {name, std::to_string(bytes.size()), std::to_string(listed.size)}));
    if (sha256_hex(bytes) != listed.sha256)
        throw CommandError(fill(vtr("Launcher", "%1: the SHA-256 of the download does not match the update list "
                                                "(the file was altered or damaged)"),
                                {name}));
}

void install_file(const fs::path& file, const std::string& bytes, std::int64_t stamp) {
    auto when = stamp_time(stamp);
    if (!when) throw CommandError(file.string() + ": the listed stamp " + std::to_string(stamp) + " is not a date");
    fs::create_directories(file.parent_path());
    textfile::write_bytes_atomic(file, bytes, true);
    // The listed stamp becomes the file's time, so the next check sees the
    // installed version as current.
    std::error_code ec;
    fs::last_write_time(file, *when, ec);
    if (ec) throw FileError(file.string() + ": installed, but its time could not be set: " + ec.message());
}

PreparedUpdates prepare_updates(const fs::path& program_dir, const std::string& host, const PublicKey& key,
                                const Fetch& fetch, const Report& report) {
    if (host.empty()) throw CommandError(kNoServer);
    auto checked_fetch = [&](const std::string& url, std::uint64_t max) {
        check_update_url(url);
        return fetch(url, max);
    };
    report("Fetching the update list from " + host);
    SignedList signed_list = fetch_signed_list(host, key, checked_fetch);
    report("The update list's signature is valid");
    const UpdateList& list = signed_list.list;

    PreparedUpdates prepared;
    for (int row = 1; row <= 6; ++row) {
        const auto r = static_cast<size_t>(row);
        const std::string& path = program_row(row).stamp_path;
        if (list.stamps[r] <= file_stamp(program_dir / path)) continue;
        if (!list.files[r]) {
            prepared.refused.push_back(path + ": not installed: " + list.problems[r]);
            continue;
        }
        if (!stamp_time(list.stamps[r])) {
            prepared.refused.push_back(path + ": not installed: the listed stamp " + std::to_string(list.stamps[r]) +
                                       " is not a date");
            continue;
        }
        try {
            report("Downloading " + path);
            std::string bytes;
            try {
                bytes = checked_fetch(host + kUpdatesFolderPath + path, list.files[r]->size);
            } catch (const CommandError&) {
                throw;
            } catch (const std::exception& e) {
                throw CommandError(path + ": the download failed: " + e.what());
            }
            verify_download(path, bytes, *list.files[r]);
            report("Verified " + path);
            prepared.files.push_back({row, path, std::move(bytes), list.stamps[r]});
        } catch (const std::exception& e) {
            prepared.refused.push_back(e.what());
        }
    }
    return prepared;
}

InstallResult install_prepared(const fs::path& program_dir, const PreparedUpdates& prepared, const Report& report) {
    InstallResult result;
    for (const auto& staged : prepared.files) {
        try {
            install_file(program_dir / staged.path, staged.bytes, staged.stamp);
            report("Installed " + staged.path);
            ++result.replaced;
        } catch (const std::exception& e) {
            result.problems.push_back(staged.path + ": could not be installed: " + e.what());
            ++result.failed;
        }
    }
    return result;
}

namespace {

InstallResult with_summary(InstallResult result) {
    if (result.failed) result.summary = result.replaced ? kSomeNotInstalled : kNothingInstalled;
    else if (result.replaced) result.summary = kUpdatesInstalled;
    else result.summary = kNothingToUpdate;
    return result;
}

}  // namespace

InstallResult install_updates(const fs::path& program_dir, const std::string& host, const PublicKey& key,
                              const Fetch& fetch, const Report& report, const std::function<bool()>& confirm) {
    InstallResult result;
    PreparedUpdates prepared;
    try {
        prepared = prepare_updates(program_dir, host, key, fetch, report);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        result.failed = 1;
        return with_summary(result);
    }
    if (!prepared.refused.empty()) {
        result.problems = prepared.refused;
        result.failed = static_cast<int>(prepared.refused.size());
        return with_summary(result);
    }
    if (confirm && !confirm()) {
        result.problems.push_back("The installation was not confirmed");
        result.failed = 1;
        return with_summary(result);
    }
    return with_summary(install_prepared(program_dir, prepared, report));
}

int run_updater(const fs::path& program_dir, const std::string& host, const PublicKey& key, const Fetch& fetch,
                bool from_launcher, std::istream& in, std::ostream& out) {
    auto report = [&](const std::string& line) { out << line << std::endl; };
    std::function<bool()> confirm;
    if (from_launcher)
        confirm = [&] {
            // The launcher closes the programs to be replaced, then says go.
            report(kUpdaterReady);
            std::string answer;
            return std::getline(in, answer) && answer == kUpdaterGo;
        };
    InstallResult result = install_updates(program_dir, host, key, fetch, report, confirm);
    for (const auto& line : result.problems) report(line);
    report(result.summary);
    return result.failed ? 1 : 0;
}

}  // namespace velmora::launcher
