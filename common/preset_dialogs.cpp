#include "common/preset_dialogs.h"

#include <algorithm>
#include <cctype>

namespace velmora {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "*" and "*.*" match every name; "*.ext" matches names ending in ".ext"
// (case-insensitively, as the dialogs do).
bool pattern_matches(const std::string& pattern, const std::string& name) {
    if (pattern == "*" || pattern == "*.*") return true;
    if (pattern.size() < 2 || pattern[0] != '*') return lower(pattern) == lower(name);
    const std::string tail = lower(pattern.substr(1));
    const std::string n = lower(name);
    return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int matching_filter_index(const std::string& filter, const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto entries = parse_filter(filter);
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string& patterns = entries[k].second;
        size_t start = 0;
        while (start <= patterns.size()) {
            size_t end = patterns.find_first_of("; ", start);
            if (end == std::string::npos) end = patterns.size();
            const std::string p = patterns.substr(start, end - start);
            // "*.*" is the catch-all entry: a more specific entry wins.
            if (!p.empty() && p != "*.*" && p != "*" && pattern_matches(p, name)) return static_cast<int>(k) + 1;
            start = end + 1;
        }
    }
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].second.find('*') != std::string::npos && pattern_matches("*.*", name) &&
            (entries[k].second == "*.*" || entries[k].second == "*"))
            return static_cast<int>(k) + 1;
    return 1;
}

std::optional<FileChoice> PresetOpenDialogs::open(const FileDialogRequest& request) {
    if (file_.empty()) return real_.open(request);
    FileChoice choice{std::filesystem::absolute(file_), matching_filter_index(request.filter, file_)};
    file_.clear();
    return choice;
}

}  // namespace velmora
