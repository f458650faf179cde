#pragma once
// A small reader of ".inp" input files for the tests: sections in brackets,
// records split at blanks and tabs, comments from ";" to the end of the line,
// "" as an empty field. It checks what the simulators would refuse: a record
// before any section, a section named twice, an ID defined twice among the
// nodes or among the links, and a reference to a node that no section defines.
// Test code only.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::testing {

struct InpFile {
    std::vector<std::string> order;  // section names in file order, upper case
    std::map<std::string, std::vector<std::vector<std::string>>> sections;
    std::vector<std::string> problems;

    const std::vector<std::vector<std::string>>& operator[](const std::string& name) const {
        static const std::vector<std::vector<std::string>> none;
        auto it = sections.find(name);
        return it == sections.end() ? none : it->second;
    }
    bool has(const std::string& name) const { return sections.count(name) != 0; }
    // The record of `section` whose first field is `id`; nullptr when none.
    const std::vector<std::string>* find(const std::string& section, const std::string& id) const {
        for (const auto& r : (*this)[section])
            if (!r.empty() && r[0] == id) return &r;
        return nullptr;
    }
};

inline InpFile read_inp(const std::vector<std::string>& lines) {
    InpFile f;
    std::string current;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        if (auto semi = line.find(';'); semi != std::string::npos) line.erase(semi);
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string w; in >> w;) fields.push_back(w == "\"\"" ? std::string() : w);
        if (fields.empty()) continue;
        if (fields[0].size() > 2 && fields[0].front() == '[' && fields[0].back() == ']') {
            current = fields[0].substr(1, fields[0].size() - 2);
            for (auto& c : current) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (f.sections.count(current)) f.problems.push_back("section [" + current + "] appears twice");
            f.sections[current];
            f.order.push_back(current);
            continue;
        }
        if (current.empty()) {
            f.problems.push_back("line " + std::to_string(n + 1) + " comes before any section");
            continue;
        }
        f.sections[current].push_back(fields);
    }
    auto unique_ids = [&](std::initializer_list<const char*> names, const char* what) {
        std::set<std::string> seen;
        for (const char* s : names)
            for (const auto& r : f[s])
                if (!seen.insert(r[0]).second) f.problems.push_back(std::string(what) + " " + r[0] + " defined twice");
        return seen;
    };
    const auto nodes = unique_ids({"JUNCTIONS", "RESERVOIRS", "TANKS", "OUTFALLS"}, "node");
    unique_ids({"PIPES", "CONDUITS"}, "link");
    for (const char* s : {"PIPES", "CONDUITS"})
        for (const auto& r : f[s])
            for (size_t i : {1u, 2u})
                if (r.size() <= i || !nodes.count(r[i]))
                    f.problems.push_back(std::string("link ") + r[0] + " refers to an unknown node");
    for (const char* s : {"COORDINATES", "INFLOWS"})
        for (const auto& r : f[s])
            if (!nodes.count(r[0])) f.problems.push_back(std::string("[") + s + "] names an unknown node " + r[0]);
    return f;
}

}  // namespace velmora::testing
