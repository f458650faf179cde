#include "common/inp_file.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/translate.h"

#include <algorithm>
#include <cmath>

namespace velmora::inp {

namespace {
// The kinds of names the exports check (require_id's `what`), translated where
// the message names them (a caller may give its `what` translated already).
[[maybe_unused]] const char* const kNamedThings[] = {
    VT_NOOP("Export", "node"), VT_NOOP("Export", "pipe"), VT_NOOP("Export", "manhole"),
    VT_NOOP("Export", "chainage"), VT_NOOP("Export", "break pressure box reservoir")};
}  // namespace

std::string id_problem(const std::string& id) {
    if (id.empty()) return vtr("Export", "it is empty");
    if (id.size() > kMaxIdLength)
        return fill(vtr("Export", "it is longer than %1 characters"), {std::to_string(kMaxIdLength)});
    for (unsigned char c : id) {
        if (c == ' ') return vtr("Export", "it contains a space");
        if (c < 0x20 || c == 0x7f) return vtr("Export", "it contains a control character");
        if (c == ';') return vtr("Export", "it contains ';'");
        if (c == '"') return vtr("Export", "it contains '\"'");
    }
    return {};
}

void require_id(const std::string& id, const std::string& what, const std::string& simulator) {
    const std::string problem = id_problem(id);
    if (!problem.empty())
        throw CommandError(fill(vtr("Export", "The %1 '%2' cannot be written to an %3 file: %4. Rename it and calculate "
                                              "again."),
                                {vtr("Export", what.c_str()), id, simulator, problem}));
}

std::string number(double value, int decimals) {
    double v = numtext::round_to(value, decimals);
    if (v == 0) v = 0;  // no "-0"
    // The general format turns to scientific notation below 1E-5, which the
    // rounding above already excludes for up to 5 decimals; fixed text covers
    // the rest.
    std::string text = numtext::format_general(v);
    if (text.find_first_of("Ee") != std::string::npos) {
        text = numtext::format_fixed(v, decimals);
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

void Writer::section(const std::string& name) { sections_.push_back(Section{name, {}}); }

void Writer::comment(const std::string& text) {
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.back().entries.push_back(Entry{Entry::Text, {";" + text}});
}

void Writer::captions(std::vector<std::string> names) {
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.back().entries.push_back(Entry{Entry::Captions, std::move(names)});
}

void Writer::record(std::vector<std::string> fields) {
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.back().entries.push_back(Entry{Entry::Record, std::move(fields)});
}

void Writer::text(const std::string& line) {
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.back().entries.push_back(Entry{Entry::Text, {line}});
}

std::vector<std::string> Writer::lines() const {
    std::vector<std::string> out;
    for (const auto& s : sections_) {
        if (!out.empty()) out.emplace_back();
        if (!s.name.empty()) out.push_back("[" + s.name + "]");
        // Column widths over the records and the captions; the captions line
        // starts with ";", which the first column's width takes into account.
        std::vector<size_t> width;
        for (const auto& e : s.entries) {
            if (e.kind == Entry::Text) continue;
            for (size_t i = 0; i < e.fields.size(); ++i) {
                size_t w = e.fields[i].size() + (e.kind == Entry::Captions && i == 0 ? 1 : 0);
                if (width.size() <= i) width.push_back(0);
                width[i] = std::max(width[i], w);
            }
        }
        for (const auto& e : s.entries) {
            if (e.kind == Entry::Text) {
                out.push_back(e.fields.front());
                continue;
            }
            std::string line = e.kind == Entry::Captions ? ";" : "";
            for (size_t i = 0; i < e.fields.size(); ++i) {
                line += e.fields[i];
                if (i + 1 == e.fields.size()) break;
                const size_t used = e.fields[i].size() + (e.kind == Entry::Captions && i == 0 ? 1 : 0);
                line.append(width[i] - used + 2, ' ');
            }
            out.push_back(line);
        }
    }
    return out;
}

bool export_command(const std::function<std::vector<std::string>()>& make_lines, const std::string& filter,
                    const std::filesystem::path& dir, const std::string& file_name, FileDialogs& dialogs,
                    Messages& messages) {
    std::vector<std::string> lines;
    try {
        lines = make_lines();
    } catch (const CommandError& e) {
        messages.warning("Warning", e.what());
        return false;
    } catch (const ConversionError& e) {
        messages.error(e.what());
        return false;
    }
    FileDialogRequest request;
    request.filter = filter;
    request.filter_index = 1;
    request.initial_dir = dir;
    request.default_ext = "inp";
    request.file_name = file_name;
    auto choice = dialogs.save(request);
    if (!choice) return false;
    try {
        textfile::write_lines(choice->path, lines);
    } catch (const FileError& e) {
        messages.error(e.what());
        return false;
    }
    return true;
}

}  // namespace velmora::inp
