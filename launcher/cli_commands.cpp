// velmora update install --host URL --dir PROGRAM_DIR [--key KEYFILE]
// velmora update sign --key SECRETKEYFILE LIST
// velmora update keygen OUT
//
// `install` does the updater's whole work without a window: fetch the list
// and its signature, verify them, download every newer program of rows 1 to
// 6, verify each against the list's size and SHA-256 and install them. `sign`
// and `keygen` are the publisher's side: a key pair, and the detached
// signature of an update list.
#include "cli/args.h"
#include "cli/registry.h"
#include "common/errors.h"
#include "common/textfile.h"
#include "launcher/engine/curl_fetch.h"
#include "launcher/engine/update_signing.h"
#include "launcher/engine/update_source.h"
#include "launcher/engine/updater.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velmora::cli::Args;
using velmora::cli::UsageError;
using namespace velmora::launcher;

// The first line of a key file; a missing or unreadable file is a usage error.
std::string key_line(const std::string& file) {
    std::vector<std::string> lines;
    try {
        lines = velmora::textfile::read_lines(file);
    } catch (const std::exception& e) {
        throw UsageError(e.what());
    }
    return lines.empty() ? std::string() : lines[0];
}

int install(const Args& args) {
    if (!args.positional().empty()) throw UsageError("install takes no file names");
    std::string host;
    PublicKey key{};
    try {
        host = normalize_host(args.require("host"), "--host");
        if (host.empty()) throw UsageError("--host gives no address");
        key = args.get("key") ? parse_public_key(key_line(*args.get("key")), *args.get("key")) : trusted_key();
    } catch (const velmora::CommandError& e) {
        throw UsageError(e.what());
    }
    const fs::path dir = args.require("dir");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw UsageError("--dir " + dir.string() + ": not a folder");

    auto fetch = [](const std::string& url, std::uint64_t max) { return curl_fetch(url, max); };
    auto report = [](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); };
    InstallResult result = install_updates(dir, host, key, fetch, report);
    for (const auto& line : result.problems) std::fprintf(stderr, "velmora update: %s\n", line.c_str());
    std::fprintf(result.failed ? stderr : stdout, "%s\n", result.summary.c_str());
    return result.failed ? 1 : 0;
}

// Creates a new file that must not exist yet, with the given mode.
void write_new(const fs::path& file, const std::string& text, mode_t mode) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        throw velmora::CommandError(file.string() + ": cannot be created: " + std::strerror(errno) +
                                    (errno == EEXIST ? " (a key is never overwritten)" : ""));
    ssize_t n = ::write(fd, text.data(), text.size());
    int close_rc = ::close(fd);
    if (n != static_cast<ssize_t>(text.size()) || close_rc != 0) {
        fs::remove(file);
        throw velmora::CommandError(file.string() + ": could not be written");
    }
}

int keygen(const Args& args) {
    if (args.positional().size() != 1) throw UsageError("keygen needs one file name OUT");
    const fs::path secret = args.positional()[0];
    const fs::path pub = secret.string() + ".pub";
    std::error_code ec;
    if (fs::exists(secret, ec) || fs::exists(pub, ec)) {
        std::fprintf(stderr, "velmora update: %s or %s exists already; a key is never overwritten\n", secret.c_str(),
                     pub.c_str());
        return 1;
    }
    KeyPair pair = generate_key_pair();
    write_new(secret, secret_key_text(pair.secret_key) + "\n", 0600);
    write_new(pub, public_key_text(pair.public_key) + "\n", 0644);
    std::printf("secret key %s (keep it off the update server), public key %s: %s\n", secret.c_str(), pub.c_str(),
                public_key_text(pair.public_key).c_str());
    return 0;
}

int sign(const Args& args) {
    if (args.positional().size() != 1) throw UsageError("sign needs one update list LIST");
    const std::string key_file = args.require("key");
    SecretKey key{};
    try {
        key = parse_secret_key(key_line(key_file), key_file);
    } catch (const velmora::CommandError& e) {
        throw UsageError(e.what());
    }
    const fs::path list = args.positional()[0];
    std::string bytes;
    try {
        bytes = velmora::textfile::read_bytes(list);
    } catch (const std::exception& e) {
        throw UsageError(e.what());
    }
    const fs::path signature = list.string() + ".sig";
    velmora::textfile::write_bytes_atomic(signature, sign_detached(bytes, key) + "\n");
    std::printf("%s written (public key %s)\n", signature.c_str(), public_key_text(public_key_of(key)).c_str());
    return 0;
}

int run_update(const std::vector<std::string>& words) {
    if (words.empty()) throw UsageError("expected install, sign or keygen");
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    try {
        if (words[0] == "install") return install(Args(rest, {"host", "dir", "key"}));
        if (words[0] == "sign") return sign(Args(rest, {"key"}));
        if (words[0] == "keygen") return keygen(Args(rest, {}));
    } catch (const velmora::CommandError& e) {
        std::fprintf(stderr, "velmora update: %s\n", e.what());
        return 1;
    }
    throw UsageError("expected install, sign or keygen, not '" + words[0] + "'");
}

const velmora::cli::Registration registration{
    {"update",
     "install --host URL --dir PROGRAM_DIR [--key KEYFILE] | sign --key SECRETKEYFILE LIST | keygen OUT",
     &run_update}};

}  // namespace
