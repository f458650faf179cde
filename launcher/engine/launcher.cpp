#include "launcher/engine/launcher.h"

#include "common/commatext.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "launcher/engine/updater.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>

namespace velmora::launcher {
namespace fs = std::filesystem;

const std::array<ProgramEntry, 8>& program_table() {
    // On Linux a program's start file and stamp file are the same executable;
    // the names follow the suite's folder layout beside the launcher.
    static const std::array<ProgramEntry, 8> table = {{
        {1, "Tosquin", "Tosquin/Tosquin", "Tosquin/Tosquin", "Tosquin - Orvane"},
        {2, "Kelvaro", "Kelvaro/Kelvaro", "Kelvaro/Kelvaro", "Kelvaro-Orvane"},
        {3, "Marulet", "Marulet/Marulet", "Marulet/Marulet", "Marulet-Orvane"},
        {4, "Brevant", "Brevant/Brevant", "Brevant/Brevant", "Brevant-Orvane"},
        {5, "Budget", "Budget/budget", "Budget/budget", "Budget - Orvane"},
        {6, "Velmora Applications", "", "Velmora_Apps", "Velmora - Orvane"},
        {7, "", "", "", ""},
        {8, "Sorvik", "", "Sorvik", ""},
    }};
    return table;
}

const ProgramEntry& program_row(int row) { return program_table().at(static_cast<size_t>(row - 1)); }

std::vector<int> window_rows() { return {1, 2, 3, 4, 5}; }

std::int32_t pack_stamp(int year, int month, int day, int hour, int minute, int second) {
    std::uint32_t date = (static_cast<std::uint32_t>(year - 1980) << 9) | (static_cast<std::uint32_t>(month) << 5) |
                         static_cast<std::uint32_t>(day);
    std::uint32_t time = (static_cast<std::uint32_t>(hour) << 11) | (static_cast<std::uint32_t>(minute) << 5) |
                         static_cast<std::uint32_t>(second / 2);
    return static_cast<std::int32_t>((date << 16) | time);
}

std::int32_t file_stamp(const fs::path& file) {
    std::error_code ec;
    auto t = fs::last_write_time(file, ec);
    if (ec || !fs::is_regular_file(file, ec)) return -1;
    auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t));
    std::time_t tt = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    localtime_r(&tt, &local);
    return pack_stamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
}

std::optional<fs::file_time_type> stamp_time(std::int64_t stamp) {
    // Stamps are 32-bit: a negative one is the same bits read as signed.
    if (stamp < INT32_MIN || stamp > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(stamp);
    std::uint32_t date = bits >> 16, time = bits & 0xFFFF;
    std::tm t{};
    t.tm_year = static_cast<int>(date >> 9) + 80;
    t.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
    t.tm_mday = static_cast<int>(date & 31);
    t.tm_hour = static_cast<int>(time >> 11);
    t.tm_min = static_cast<int>((time >> 5) & 63);
    t.tm_sec = static_cast<int>(time & 31) * 2;
    t.tm_isdst = -1;
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 59)
        return std::nullopt;
    const std::tm asked = t;
    std::time_t tt = std::mktime(&t);
    // mktime moves a day that does not exist (31 April) into the next month.
    if (tt == static_cast<std::time_t>(-1) || t.tm_mday != asked.tm_mday || t.tm_mon != asked.tm_mon)
        return std::nullopt;
    return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(tt));
}

namespace {

bool is_sha256_hex(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

UpdateList parse_update_list(const std::vector<std::string>& lines) {
    UpdateList list;
    for (int row : {1, 2, 3, 4, 5, 6, 8}) {
        const auto r = static_cast<size_t>(row);
        std::vector<std::string> items;
        if (r < lines.size()) items = commatext::read_line(lines[r], commatext::Dialect::CommasOnly);
        std::string cell = items.size() > 1 ? items[1] : std::string();
        if (!numtext::is_integer(cell))
            throw CommandError(fill(vtr("Launcher", "Update list, row %1: '%2' is not a valid integer value"),
                                    {std::to_string(row), cell}));
        list.stamps[r] = numtext::read_int_strict(cell);

        const std::string row_text = std::to_string(row);
        if (items.size() < 4) {
            list.problems[r] = fill(vtr("Launcher", "Update list, row %1: no SHA-256 and size (columns 2 and 3)"),
                                    {row_text});
            continue;
        }
        const std::string& digest = items[2];
        const std::string& size = items[3];
        if (!is_sha256_hex(digest)) {
            list.problems[r] = fill(
                vtr("Launcher", "Update list, row %1: '%2' is not a SHA-256 (64 lowercase hexadecimal digits)"),
                {row_text, digest});
            continue;
        }
        std::uint64_t bytes = 0;
        auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), bytes);
        if (size.empty() || ec != std::errc() || end != size.data() + size.size()) {
            list.problems[r] =
                fill(vtr("Launcher", "Update list, row %1: '%2' is not a size in bytes"), {row_text, size});
            continue;
        }
        list.files[r] = ListedFile{digest, bytes};
    }
    return list;
}

bool UpdatePlan::updater() const {
    for (int r : rows)
        if (r == 8) return true;
    return false;
}

std::vector<int> UpdatePlan::rows_to_close() const {
    std::vector<int> out;
    for (int r : rows)
        if (r >= 1 && r <= 6) out.push_back(r);
    return out;
}

UpdatePlan plan_updates(const std::array<std::int32_t, 9>& local, const UpdateList& list) {
    UpdatePlan plan;
    for (int row : {1, 2, 3, 4, 5, 6, 8})
        if (list.stamps[static_cast<size_t>(row)] > local[static_cast<size_t>(row)]) plan.rows.push_back(row);
    return plan;
}

SignedList fetch_signed_list(const std::string& host, const PublicKey& key, const Fetch& fetch) {
    SignedList signed_list;
    signed_list.bytes = fetch(host + kUpdateListPath, kMaxListBytes);
    std::string signature;
    try {
        signature = fetch(host + kUpdateSignaturePath, kMaxSignatureBytes);
    } catch (const std::exception& e) {
        throw CommandError(fill(vtr("Launcher", "The update list is not signed: its signature could not be fetched "
                                                "(%1); the list is not used"),
                                {e.what()}));
    }
    bool valid = false;
    try {
        valid = verify_detached(signed_list.bytes, signature, key);
    } catch (const CommandError& e) {
        throw CommandError(
            fill(vtr("Launcher", "The update list's signature is malformed: %1; the list is not used"), {e.what()}));
    }
    if (!valid)
        throw CommandError(vtr("Launcher",
                               "The update list's signature does not match the trusted key: the list was altered or "
                               "signed by another key; the list is not used"));
    signed_list.list = parse_update_list(textfile::split_lines(signed_list.bytes));
    return signed_list;
}

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string refused_elevation(const std::string& program, int status) {
    return fill(vtr("Launcher", "The administrator rights to run %1 were refused (pkexec exit status %2): nothing "
                                "was updated and no program was closed"),
                {program, std::to_string(status)});
}

}  // namespace

CheckOutcome check_for_updates(const CheckContext& ctx, LauncherSystem& system, Messages& messages) {
    if (ctx.host.empty()) {
        messages.notice(vtr("Launcher", kNoServer));
        return CheckOutcome::Failed;
    }
    std::array<std::int32_t, 9> local{};
    for (int row : {1, 2, 3, 4, 5, 6, 8}) local[static_cast<size_t>(row)] = file_stamp(ctx.launcher_dir / program_row(row).stamp_path);

    UpdatePlan plan;
    UpdateList list;
    try {
        // Nothing is stored or used before the signature is checked.
        SignedList signed_list = fetch_signed_list(
            ctx.host, ctx.key, [&](const std::string& url, std::uint64_t max) { return system.fetch(url, max); });
        fs::create_directories(ctx.list_file.parent_path());
        textfile::write_bytes_atomic(ctx.list_file, signed_list.bytes);
        list = signed_list.list;
        plan = plan_updates(local, list);
    } catch (const std::exception& e) {
        messages.error(e.what());
        return CheckOutcome::Failed;
    }

    if (!plan.any()) {
        messages.notice(vtr("Launcher", kNoUpdates));
        return CheckOutcome::NoUpdates;
    }
    // An update the list gives no size and SHA-256 for is announced but not
    // installed.
    std::vector<std::string> unverifiable;
    for (int row : plan.rows)
        if (!list.files[static_cast<size_t>(row)]) unverifiable.push_back(list.problems[static_cast<size_t>(row)]);
    if (!unverifiable.empty()) {
        messages.notice(fill(vtr("Launcher", "There are some available updates, but they cannot be installed "
                                             "because the update list cannot verify them:\n%1"),
                             {joined(unverifiable)}));
        return CheckOutcome::Failed;
    }
    if (messages.question(vtr("Launcher", kUpdatesQuestion), vtr("Launcher", "Warning")) != Answer::Yes) return CheckOutcome::Declined;

    std::vector<std::string> lines;
    // The updater writes English; its lines are shown in the user's language.
    auto collect = [&](const std::string& line) {
        const std::string shown = updater_line_text(line);
        lines.push_back(shown);
        system.progress(shown);
    };
    bool own_window = false;
    try {
        if (plan.updater()) {
            // Quenby replaces the updater before the updater runs.
            std::vector<std::string> quenby_arguments;
            if (!ctx.language.empty()) quenby_arguments.push_back(kLanguageArgument + ctx.language);
            auto quenby = system.start_elevated(ctx.launcher_dir / kQuenbyPath, quenby_arguments);
            int status = quenby->wait_exit(collect);
            if (status == kElevationDismissed || status == kElevationNotAuthorised) {
                messages.error(refused_elevation("Quenby", status));
                return CheckOutcome::Failed;
            }
            if (status != 0) {
                messages.error(fill(vtr("Launcher", "Quenby could not replace the updater (exit status %1): nothing "
                                                    "was updated and no program was closed"),
                                    {std::to_string(status)}));
                return CheckOutcome::Failed;
            }
        }
        lines.clear();
        auto updater = system.start_elevated(ctx.launcher_dir / kUpdaterPath, {kUpdaterLauncherArgument});
        if (!updater->wait_for_line(kUpdaterReady, collect)) {
            int status = updater->wait_exit(collect);
            if (status == kElevationDismissed || status == kElevationNotAuthorised)
                messages.error(refused_elevation(vtr("Launcher", "the updater"), status));
            else
                messages.error(fill(vtr("Launcher", "The updates were not installed and no program was closed:\n%1"),
                                    {joined(lines)}));
            return CheckOutcome::Failed;
        }
        for (int row : plan.rows_to_close()) {
            // The launcher's own window stays to report the result and
            // closes at the end (a running program's file can be replaced).
            if (row == 6) own_window = true;
            else system.close_window(program_row(row).caption);
        }
        updater->send_line(kUpdaterGo);
        lines.clear();
        int status = updater->wait_exit(collect);
        if (status != 0) {
            messages.error(fill(vtr("Launcher", "The updates were not all installed (exit status %1):\n%2"),
                                {std::to_string(status), joined(lines)}));
            return CheckOutcome::Failed;
        }
    } catch (const std::exception& e) {
        messages.error(e.what());
        return CheckOutcome::Failed;
    }
    messages.notice(vtr("Launcher", kUpdatesInstalled));
    if (own_window) system.close_window(program_row(6).caption);
    return CheckOutcome::Started;
}

}  // namespace velmora::launcher
