#pragma once
// Plain-text ".inp" input files of the pressure-network and sewer simulators
// (EPANET, SWMM): sections in brackets, one record per line, fields separated
// by blanks, comments after ";". The writer lines up the fields of each
// section in columns so the file reads well in a text editor.
#include "common/ports.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmora::inp {

// The longest ID either simulator accepts (EPANET's limit).
inline constexpr std::size_t kMaxIdLength = 31;

// Why `id` cannot name a node or a link in an input file: empty, too long, or
// holding a blank, a control character, ';' or '"' (which would split the
// record or start a comment). Empty when it can.
std::string id_problem(const std::string& id);

// Stops the export when `id` cannot be an ID: CommandError "The <what> '<id>'
// cannot be written to an <simulator> file: <problem>. Rename it and calculate
// again."
void require_id(const std::string& id, const std::string& what, const std::string& simulator);

// A number as a field: the shortest text of at most 15 significant digits,
// rounded to `decimals` first ("." as decimal separator, never scientific).
std::string number(double value, int decimals = 6);

class Writer {
public:
    // Starts a section: a blank line (except at the very start), then "[NAME]".
    void section(const std::string& name);
    // A comment line: ";" + text.
    void comment(const std::string& text);
    // The column captions of the section, written as a comment lined up with
    // the records below it.
    void captions(std::vector<std::string> names);
    // A record; its fields are lined up with the other records and the
    // captions of the same section.
    void record(std::vector<std::string> fields);
    // A line written as it is (the title).
    void text(const std::string& line);

    // The file: every section with its columns lined up, a blank line between
    // sections. (EPANET ends its files with an empty section "END"; SWMM knows
    // no such section.)
    std::vector<std::string> lines() const;

private:
    struct Entry {
        enum Kind { Text, Captions, Record } kind;
        std::vector<std::string> fields;  // Text: the line in fields[0]
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;
};

// The File menu's export command of every designer: the file's lines are made
// first, so a refusal (CommandError: no calculation, results out of date, a
// name the simulator cannot hold) is a warning and an unreadable value
// (ConversionError) an error, before any dialog opens; then the save dialog
// (`filter`, proposing `file_name` in `dir`) and an atomic write. True when
// the file was written.
bool export_command(const std::function<std::vector<std::string>()>& make_lines, const std::string& filter,
                    const std::filesystem::path& dir, const std::string& file_name, FileDialogs& dialogs,
                    Messages& messages);

}  // namespace velmora::inp
