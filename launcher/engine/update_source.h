#pragma once
// Where updates come from and whom to trust: the update server's address
// and the public key that signs the update list. The key is built in and can
// be replaced only machine-wide (/etc/velmora/update_key.pub); the host is
// read from /etc/velmora/update_host, and, for the launcher's check only,
// from the user's own setting after it. The elevated programs read no
// per-user file.
#include "launcher/engine/update_signing.h"

#include <filesystem>
#include <string>

namespace velmora::launcher {

inline constexpr const char* kMachineConfigDir = "/etc/velmora";
inline constexpr const char* kHostFileName = "update_host";
inline constexpr const char* kKeyFileName = "update_key.pub";

// The project's release key: the base64 text of its Ed25519 public key.
inline constexpr const char* kReleaseKey = "fjGXUO05qTyfQzwdSmVtKlMix452Pv01LsaPsxhjE9U=";

// "https://host[:port][/path]" or a bare host name (https:// assumed) ->
// base URL without a trailing slash. Plain http:// is accepted only for the
// local machine (127.0.0.0/8, ::1, localhost); anything else throws
// CommandError naming `what` (the setting's file).
std::string normalize_host(const std::string& host, const std::string& what = "update_host");
// True for the loopback host names and addresses above.
bool is_loopback_host(const std::string& host);
// Checks one address the programs are about to fetch with the same rule.
void check_update_url(const std::string& url);

// The first line of a host file, normalised; empty when the file is missing
// or its first line is empty. Throws CommandError for a refused address.
std::string read_host_file(const std::filesystem::path& file);
// The launcher's host: the machine-wide file first, then the user's file.
std::string read_host_setting(const std::filesystem::path& machine_dir, const std::filesystem::path& user_file);

// The key file of machine_dir when it exists (a malformed one throws
// CommandError naming it), else the built-in release key.
PublicKey trusted_key(const std::filesystem::path& machine_dir = kMachineConfigDir);

// What the elevated programs use: the machine-wide host and the trusted key.
// `error` holds why a setting was refused (the programs then install nothing).
struct UpdateSource {
    std::string host;
    PublicKey key{};
    std::string error;
};
UpdateSource machine_update_source(const std::filesystem::path& machine_dir = kMachineConfigDir);

}  // namespace velmora::launcher
