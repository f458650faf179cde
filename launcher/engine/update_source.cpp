#include "launcher/engine/update_source.h"

#include "common/translate.h"
#include "common/errors.h"
#include "common/textfile.h"

#include <algorithm>
#include <cctype>

namespace velmora::launcher {
namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host part of "scheme://host[:port][/path]": "[::1]" -> "::1".
std::string url_host(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) authority = authority.substr(authority.rfind('@') + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

bool is_loopback_host(const std::string& host) {
    std::string h = lower(host);
    if (h == "localhost" || h == "::1") return true;
    // 127.0.0.0/8 written as four decimal numbers.
    int parts = 0;
    size_t i = 0;
    while (i <= h.size()) {
        size_t dot = h.find('.', i);
        std::string part = h.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) || std::stoi(part) > 255)
            return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        if (dot == std::string::npos) break;
        i = dot + 1;
    }
    return parts == 4;
}

void check_update_url(const std::string& url) {
    std::string l = lower(url);
    if (l.rfind("https://", 0) == 0 && !url_host(url).empty()) return;
    if (l.rfind("http://", 0) == 0 && is_loopback_host(url_host(url))) return;
    throw CommandError(fill(
        vtr("Launcher", "'%1': updates are fetched over https:// only (plain http:// only from this machine)"), {url}));
}

std::string normalize_host(const std::string& host, const std::string& what) {
    std::string h = host;
    while (!h.empty() && std::isspace(static_cast<unsigned char>(h.back()))) h.pop_back();
    while (!h.empty() && std::isspace(static_cast<unsigned char>(h.front()))) h.erase(h.begin());
    if (h.empty()) return h;
    if (h.find("://") == std::string::npos) h = "https://" + h;
    while (h.size() > h.find("://") + 3 && h.back() == '/') h.pop_back();
    std::string l = lower(h);
    if (l.rfind("https://", 0) != 0 && l.rfind("http://", 0) != 0)
        throw CommandError(fill(vtr("Launcher", "%1: '%2' is not an https:// address"), {what, host}));
    if (url_host(h).empty()) throw CommandError(fill(vtr("Launcher", "%1: '%2' names no host"), {what, host}));
    if (l.rfind("http://", 0) == 0 && !is_loopback_host(url_host(h)))
        throw CommandError(fill(vtr("Launcher", "%1: '%2': plain http:// is accepted only for this machine "
                                                "(127.0.0.1, ::1, localhost); use https://"),
                                {what, host}));
    return h;
}

std::string read_host_file(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    auto lines = textfile::read_lines(file);
    if (lines.empty()) return {};
    return normalize_host(lines[0], file.string());
}

std::string read_host_setting(const fs::path& machine_dir, const fs::path& user_file) {
    std::string host = read_host_file(machine_dir / kHostFileName);
    if (!host.empty()) return host;
    return read_host_file(user_file);
}

PublicKey trusted_key(const fs::path& machine_dir) {
    const fs::path file = machine_dir / kKeyFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return parse_public_key(kReleaseKey, vtr("Launcher", "the built-in release key"));
    auto lines = textfile::read_lines(file);
    return parse_public_key(lines.empty() ? std::string() : lines[0], file.string());
}

UpdateSource machine_update_source(const fs::path& machine_dir) {
    UpdateSource source;
    try {
        source.host = read_host_file(machine_dir / kHostFileName);
        source.key = trusted_key(machine_dir);
    } catch (const std::exception& e) {
        source.host.clear();
        source.error = e.what();
    }
    return source;
}

}  // namespace velmora::launcher
