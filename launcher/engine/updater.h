#pragma once
// The updater's work: every file with a newer version on the update server
// is downloaded and checked against the signed list's size and SHA-256
// before anything is replaced; then each is installed atomically with the
// listed stamp as its modification time.
#include "launcher/engine/launcher.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace velmora::launcher {

// Throws CommandError "<name>: ..." when the bytes are not the listed file
// (size first, then SHA-256).
void verify_download(const std::string& name, const std::string& bytes, const ListedFile& listed);

// Replaces `file` atomically by `bytes` with the executable bits, and sets
// its modification time to the packed `stamp`. A failure leaves the old file
// and no temporary file; throws with the reason.
void install_file(const std::filesystem::path& file, const std::string& bytes, std::int64_t stamp);

struct StagedFile {
    int row = 0;
    std::string path;  // relative to the program folder ("Kelvaro/Kelvaro")
    std::string bytes;
    std::int64_t stamp = 0;
};
struct PreparedUpdates {
    std::vector<StagedFile> files;     // verified downloads, rows 1..6 in order
    std::vector<std::string> refused;  // one line per file that cannot be installed, naming the cause
};

// Fetches and verifies the list, then downloads and verifies every file of
// rows 1 to 6 whose listed stamp is newer than the file under program_dir.
// Nothing is written. Throws CommandError when the list cannot be used.
PreparedUpdates prepare_updates(const std::filesystem::path& program_dir, const std::string& host,
                                const PublicKey& key, const Fetch& fetch, const Report& report);

struct InstallResult {
    int replaced = 0;
    int failed = 0;                     // files refused or not written, or a list that could not be used
    std::vector<std::string> problems;  // one line per failure, naming the file and the cause
    std::string summary;                // the last line to show
};
// Installs prepared files; a file that cannot be written is recorded and the
// others go on.
InstallResult install_prepared(const std::filesystem::path& program_dir, const PreparedUpdates& prepared,
                               const Report& report);

// Both steps. When any download is refused nothing at all is installed, so
// the suite never mixes versions because of a bad download. `confirm`, when
// given, is asked between the two steps (once everything is verified) and
// installing goes on only when it answers true.
InstallResult install_updates(const std::filesystem::path& program_dir, const std::string& host,
                              const PublicKey& key, const Fetch& fetch, const Report& report,
                              const std::function<bool()>& confirm = {});

inline constexpr const char* kNothingToUpdate = VT_NOOP("Launcher", "Every program is up to date");
inline constexpr const char* kSomeNotInstalled = VT_NOOP("Launcher", "Some updates could not be installed");
inline constexpr const char* kNothingInstalled = VT_NOOP("Launcher", "No update was installed");
inline constexpr const char* kOwnFolderMissing = VT_NOOP("Launcher", "The updater's own folder cannot be found: %1");

// A line the updater wrote (in English: it runs without the user's language)
// as the launcher shows it, in the user's language: a known line of the
// updater, of the update list's checks or of the download, its parts filled
// in (themselves translated when they are such lines); any other line as it
// is. Without a translation the line comes back unchanged.
std::string updater_line_text(const std::string& line);

// The updater program's whole run, with its progress lines on `out`. With
// `from_launcher` it writes kUpdaterReady once everything is verified and
// installs only after reading kUpdaterGo from `in` (anything else, or the end
// of input, installs nothing). Returns the exit status: 0 installed or
// nothing to do, 1 anything refused or failed.
int run_updater(const std::filesystem::path& program_dir, const std::string& host, const PublicKey& key,
                const Fetch& fetch, bool from_launcher, std::istream& in, std::ostream& out);

}  // namespace velmora::launcher
