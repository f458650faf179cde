#include "launcher/engine/updater.h"

#include "common/translate.h"
#include "common/errors.h"
#include "common/textfile.h"
#include "launcher/engine/curl_fetch.h"
#include "launcher/engine/update_source.h"

#include <array>
#include <istream>
#include <optional>
#include <regex>
#include <ostream>

namespace velmora::launcher {
namespace fs = std::filesystem;

namespace {

// The updater's own lines. It runs as root through pkexec, without the
// user's language, so it writes them in English and the launcher shows them
// translated (updater_line_text).
constexpr const char* kStampNotDate = VT_NOOP("Launcher", "%1: the listed stamp %2 is not a date");
constexpr const char* kTimeNotSet = VT_NOOP("Launcher", "%1: installed, but its time could not be set: %2");
constexpr const char* kFetching = VT_NOOP("Launcher", "Fetching the update list from %1");
constexpr const char* kSignatureValid = VT_NOOP("Launcher", "The update list's signature is valid");
constexpr const char* kNotInstalled = VT_NOOP("Launcher", "%1: not installed: %2");
constexpr const char* kNotInstalledStamp = VT_NOOP("Launcher", "%1: not installed: the listed stamp %2 is not a date");
constexpr const char* kDownloading = VT_NOOP("Launcher", "Downloading %1");
constexpr const char* kDownloadFailed = VT_NOOP("Launcher", "%1: the download failed: %2");
constexpr const char* kVerified = VT_NOOP("Launcher", "Verified %1");
constexpr const char* kInstalled = VT_NOOP("Launcher", "Installed %1");
constexpr const char* kNotWritten = VT_NOOP("Launcher", "%1: could not be installed: %2");
constexpr const char* kNotConfirmed = VT_NOOP("Launcher", "The installation was not confirmed");

}  // namespace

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
    if (!when) throw CommandError(fill(vtr("Launcher", kStampNotDate), {file.string(), std::to_string(stamp)}));
    fs::create_directories(file.parent_path());
    textfile::write_bytes_atomic(file, bytes, true);
    // The listed stamp becomes the file's time, so the next check sees the
    // installed version as current.
    std::error_code ec;
    fs::last_write_time(file, *when, ec);
    if (ec) throw FileError(fill(vtr("Launcher", kTimeNotSet), {file.string(), ec.message()}));
}

PreparedUpdates prepare_updates(const fs::path& program_dir, const std::string& host, const PublicKey& key,
                                const Fetch& fetch, const Report& report) {
    if (host.empty()) throw CommandError(kNoServer);
    auto checked_fetch = [&](const std::string& url, std::uint64_t max) {
        check_update_url(url);
        return fetch(url, max);
    };
    report(fill(vtr("Launcher", kFetching), {host}));
    SignedList signed_list = fetch_signed_list(host, key, checked_fetch);
    report(vtr("Launcher", kSignatureValid));
    const UpdateList& list = signed_list.list;

    PreparedUpdates prepared;
    for (int row = 1; row <= 6; ++row) {
        const auto r = static_cast<size_t>(row);
        const std::string& path = program_row(row).stamp_path;
        if (list.stamps[r] <= file_stamp(program_dir / path)) continue;
        if (!list.files[r]) {
            prepared.refused.push_back(fill(vtr("Launcher", kNotInstalled), {path, list.problems[r]}));
            continue;
        }
        if (!stamp_time(list.stamps[r])) {
            prepared.refused.push_back(
                fill(vtr("Launcher", kNotInstalledStamp), {path, std::to_string(list.stamps[r])}));
            continue;
        }
        try {
            report(fill(vtr("Launcher", kDownloading), {path}));
            std::string bytes;
            try {
                bytes = checked_fetch(host + kUpdatesFolderPath + path, list.files[r]->size);
            } catch (const CommandError&) {
                throw;
            } catch (const std::exception& e) {
                throw CommandError(fill(vtr("Launcher", kDownloadFailed), {path, e.what()}));
            }
            verify_download(path, bytes, *list.files[r]);
            report(fill(vtr("Launcher", kVerified), {path}));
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
            report(fill(vtr("Launcher", kInstalled), {staged.path}));
            ++result.replaced;
        } catch (const std::exception& e) {
            result.problems.push_back(fill(vtr("Launcher", kNotWritten), {staged.path, e.what()}));
            ++result.failed;
        }
    }
    return result;
}

namespace {

InstallResult with_summary(InstallResult result) {
    if (result.failed) result.summary = vtr("Launcher", result.replaced ? kSomeNotInstalled : kNothingInstalled);
    else if (result.replaced) result.summary = vtr("Launcher", kUpdatesInstalled);
    else result.summary = vtr("Launcher", kNothingToUpdate);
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
        result.problems.push_back(vtr("Launcher", kNotConfirmed));
        result.failed = 1;
        return with_summary(result);
    }
    return with_summary(install_prepared(program_dir, prepared, report));
}

namespace {

// Every line the updater can write, most particular first (a line is shown
// through the first whose text it matches). The texts of the update list's
// checks and of the server address are those of launcher.cpp and
// update_source.cpp.
constexpr const char* kUpdaterLines[] = {
    kNotInstalledStamp,
    kNotInstalled,
    kDownloadFailed,
    kNotWritten,
    kStampNotDate,
    kTimeNotSet,
    VT_NOOP("Launcher", "%1: the download has %2 bytes, the update list gives %3 (a truncated or altered download)"),
    VT_NOOP("Launcher", "%1: the SHA-256 of the download does not match the update list (the file was altered or "
                        "damaged)"),
    kFetching,
    kSignatureValid,
    kDownloading,
    kVerified,
    kInstalled,
    kNotConfirmed,
    kNothingToUpdate,
    kSomeNotInstalled,
    kNothingInstalled,
    kUpdatesInstalled,
    kNoServer,
    kOwnFolderMissing,
    VT_NOOP("Launcher", "The update list is not signed: its signature could not be fetched (%1); the list is not used"),
    VT_NOOP("Launcher", "The update list's signature is malformed: %1; the list is not used"),
    VT_NOOP("Launcher", "The update list's signature does not match the trusted key: the list was altered or signed "
                        "by another key; the list is not used"),
    VT_NOOP("Launcher", "the signature is not the base64 text of a 64-byte Ed25519 signature"),
    VT_NOOP("Launcher", "Update list, row %1: '%2' is not a valid integer value"),
    VT_NOOP("Launcher", "Update list, row %1: no SHA-256 and size (columns 2 and 3)"),
    VT_NOOP("Launcher", "Update list, row %1: '%2' is not a SHA-256 (64 lowercase hexadecimal digits)"),
    VT_NOOP("Launcher", "Update list, row %1: '%2' is not a size in bytes"),
    VT_NOOP("Launcher", "'%1': updates are fetched over https:// only (plain http:// only from this machine)"),
    VT_NOOP("Launcher", "%1: '%2' is not an https:// address"),
    VT_NOOP("Launcher", "%1: '%2' names no host"),
    VT_NOOP("Launcher", "%1: '%2': plain http:// is accepted only for this machine (127.0.0.1, ::1, localhost); use "
                        "https://"),
    VT_NOOP("Launcher", "%1: not a public key (one line, the base64 text of 32 bytes)"),
    kHttpError,
    kCutShort,
    kTooLarge,
    kNoHttpLibrary,
};

struct LinePattern {
    const char* text;
    std::regex pattern;           // the text with each %n a group
    std::vector<int> markers;     // the marker number of each group
};

const std::vector<LinePattern>& line_patterns() {
    static const std::vector<LinePattern> patterns = [] {
        std::vector<LinePattern> out;
        for (const char* text : kUpdaterLines) {
            std::string re;
            std::vector<int> markers;
            for (const char* c = text; *c; ++c) {
                if (c[0] == '%' && c[1] >= '1' && c[1] <= '9') {
                    markers.push_back(c[1] - '0');
                    re += "([\\s\\S]*?)";
                    ++c;
                } else {
                    if (std::string_view("\\^$.|?*+()[]{}/").find(*c) != std::string_view::npos) re += '\\';
                    re += *c;
                }
            }
            out.push_back({text, std::regex(re), std::move(markers)});
        }
        return out;
    }();
    return patterns;
}

std::string line_text(const std::string& line, int depth) {
    if (depth > 3) return line;
    for (const LinePattern& p : line_patterns()) {
        std::smatch m;
        if (!std::regex_match(line, m, p.pattern)) continue;
        std::array<std::string, 9> args;
        for (size_t g = 0; g < p.markers.size(); ++g)
            args[static_cast<size_t>(p.markers[g] - 1)] = line_text(m[g + 1].str(), depth + 1);
        return fill(vtr("Launcher", p.text),
                    {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]});
    }
    return line;
}

}  // namespace

std::string updater_line_text(const std::string& line) { return line_text(line, 0); }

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
