#pragma once
// The launcher's engine: the program table, file stamps, the signed update
// list and the update check, free of any toolkit. The system is reached
// through LauncherSystem so the whole check runs in tests without a network.
#include "common/translate.h"
#include "common/ports.h"
#include "launcher/engine/update_signing.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::launcher {

// One row of the program table. Paths are relative to the launcher's folder,
// with "/" separators: the Linux executables of this build.
struct ProgramEntry {
    int row;                 // row of the update list (1..8)
    std::string name;        // "Tosquin" ...
    std::string start_path;  // started by "Execute" (empty: not started)
    std::string stamp_path;  // file whose stamp is compared (empty: row unused)
    std::string caption;     // main window caption used for closing (empty: not closed)
};

// Rows 1 to 8 of the update list, in order (row 7 unused).
const std::array<ProgramEntry, 8>& program_table();
const ProgramEntry& program_row(int row);
// The rows of the launcher window, top to bottom: "Tosquin", "Kelvaro",
// "Marulet", "Brevant", "Budget" (update-list rows 1..5).
std::vector<int> window_rows();

inline constexpr const char* kQuenbyPath = "Quenby";
inline constexpr const char* kUpdaterPath = "Sorvik";
inline constexpr const char* kUpdateListPath = "/updates/velmora/updates";
inline constexpr const char* kUpdateSignaturePath = "/updates/velmora/updates.sig";
inline constexpr const char* kUpdaterDownloadPath = "/updates/velmora/Sorvik.exe";
inline constexpr const char* kUpdatesFolderPath = "/updates/velmora/";

// Largest update list and signature accepted from a server.
inline constexpr std::uint64_t kMaxListBytes = 1 << 20;
inline constexpr std::uint64_t kMaxSignatureBytes = 4096;

// The last-write time of a file in local time, packed MS-DOS style (date in
// the high 16 bits: year-1980, month, day; time in the low 16 bits: hours,
// minutes, seconds/2). -1 when the file is missing.
std::int32_t file_stamp(const std::filesystem::path& file);
std::int32_t pack_stamp(int year, int month, int day, int hour, int minute, int second);
// The file time a packed stamp stands for (local time); nothing when the
// stamp is no valid date.
std::optional<std::filesystem::file_time_type> stamp_time(std::int64_t stamp);

// What the update list says of one file: column 2, the lowercase hex SHA-256
// of the file at the listed version, and column 3, its size in bytes.
struct ListedFile {
    std::string sha256;
    std::uint64_t size = 0;
};

// The update list: a comma-separated table; row 0 a header, rows 1..8 the
// program rows, column 1 the stamp of the newest version, columns 2 and 3 the
// file's SHA-256 and size. Throws CommandError naming the row when an
// examined row (1..6, 8) has no integer in column 1. A row whose columns 2
// and 3 are missing or malformed keeps its stamp (an update can still be
// announced) but cannot be installed: `problems` says why.
struct UpdateList {
    std::array<std::int64_t, 9> stamps{};  // index = row; [0] and [7] unused
    std::array<std::optional<ListedFile>, 9> files;
    std::array<std::string, 9> problems;
};
UpdateList parse_update_list(const std::vector<std::string>& lines);

// Which rows have an update, given the local stamps (index = row).
struct UpdatePlan {
    std::vector<int> rows;  // rows 1..6 and 8 with an update, ascending
    bool any() const { return !rows.empty(); }
    bool updater() const;  // row 8
    std::vector<int> rows_to_close() const;  // rows 1..6 with an update
};
UpdatePlan plan_updates(const std::array<std::int32_t, 9>& local, const UpdateList& list);

// Fetches a URL whole, at most `max_bytes`; throws std::runtime_error with
// the reason.
using Fetch = std::function<std::string(const std::string& url, std::uint64_t max_bytes)>;
using Report = std::function<void(const std::string& line)>;

// Fetches "/updates/velmora/updates" and its detached signature
// "/updates/velmora/updates.sig" and checks the signature against `key`
// before any row is read. Throws CommandError naming the cause: the list or
// the signature could not be fetched, the signature is malformed or does not
// match, a row is malformed.
struct SignedList {
    std::string bytes;  // the list exactly as signed
    UpdateList list;
};
SignedList fetch_signed_list(const std::string& host, const PublicKey& key, const Fetch& fetch);

class ElevatedProgram;

class LauncherSystem {
public:
    virtual ~LauncherSystem() = default;
    // Downloads a URL whole, at most max_bytes; throws std::runtime_error with
    // the system's text.
    virtual std::string fetch(const std::string& url, std::uint64_t max_bytes) = 0;
    // Starts a program with administrator rights and returns it running.
    // Throws std::runtime_error when it cannot be started at all (the program
    // or the elevation tool is missing).
    virtual std::unique_ptr<ElevatedProgram> start_elevated(const std::filesystem::path& program,
                                                            const std::vector<std::string>& arguments) = 0;
    // Asks the main window with this exact caption to close; nothing happens
    // when no such window answers.
    virtual void close_window(const std::string& caption) = 0;
    // Shows a line of the updater's progress (the launcher's status line).
    virtual void progress(const std::string& line) { (void)line; }
};

// A program started through the elevation tool. Lines it writes on its
// standard output are handed to `line` as they come.
class ElevatedProgram {
public:
    virtual ~ElevatedProgram() = default;
    // Waits until the program writes the line `marker` (true) or ends (false).
    virtual bool wait_for_line(const std::string& marker, const Report& line) = 0;
    // Writes one line to the program's standard input.
    virtual void send_line(const std::string& text) = 0;
    // Waits for the end and returns the exit status (the elevation tool's own
    // status when the program never started).
    virtual int wait_exit(const Report& line) = 0;
};

// Exit statuses of the elevation tool when the user refused or was not
// authorised.
inline constexpr int kElevationDismissed = 126;
inline constexpr int kElevationNotAuthorised = 127;

// The updater's conversation with the launcher: started with
// kUpdaterLauncherArgument it fetches and verifies everything, writes
// kUpdaterReady and waits for kUpdaterGo on its standard input before it
// replaces any file, so programs are closed only once the elevation was
// granted and the downloads are known good.
inline constexpr const char* kUpdaterLauncherArgument = "--from-launcher";
inline constexpr const char* kUpdaterReady = "READY";
inline constexpr const char* kUpdaterGo = "INSTALL";

// Quenby shows a window while it runs as root, where neither the user's
// environment nor the user's language choice reaches it: the launcher starts
// it with kLanguageArgument followed by its own language code.
inline constexpr const char* kLanguageArgument = "--language=";

struct CheckContext {
    std::filesystem::path launcher_dir;  // folder of the launcher's executable
    std::filesystem::path list_file;     // where the update list is stored
    std::string host;                    // base URL of the update server; empty: none configured
    PublicKey key{};                     // the trusted key of the update list
    std::string language;                // the launcher's language ("es"), handed to Quenby; empty: none
};

// What a check did, for the caller and the tests.
enum class CheckOutcome { NoUpdates, Declined, Failed, Started };

// "Check for Updates": stamps, fetch and verify the list, store it, compare,
// ask; then have Quenby replace the updater when it has an update, start the
// updater, and once it is running with administrator rights and has
// verified its downloads, close the programs with an update in row order and
// let it install. Every failure is shown and ends the check; a refused
// elevation closes no program.
CheckOutcome check_for_updates(const CheckContext& context, LauncherSystem& system, Messages& messages);

// The English texts (shown through vtr("Launcher", ...)).
inline constexpr const char* kUpdatesQuestion = VT_NOOP(
    "Launcher",
    "There are some available updates. Would you like to download them now? If yes, all the apps will be closed");
inline constexpr const char* kNoUpdates = VT_NOOP("Launcher", "No updates were found");
inline constexpr const char* kNoServer = VT_NOOP("Launcher", "No update server is configured");
inline constexpr const char* kUpdatesInstalled = VT_NOOP("Launcher", "The updates have been installed");

}  // namespace velmora::launcher
