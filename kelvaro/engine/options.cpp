/*
 * Keeps the program's option files in the data folder and loads them into the document and the
 * Options window. Missing option files are written from the defaults here, while a faulty one
 * raises FileError naming the file and the one-based line. becoming_active reads every file into
 * locals before it touches the document, then cuts the catalogue into per-diameter slices.
 * OptionsEditor holds working copies of the files; each setter raises one of four change flags,
 * and close asks once per raised flag before writing that group back.
 */
#include "kelvaro/engine/options.h"

#include "common/commatext.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/translate.h"

#include <algorithm>
#include <cmath>

namespace velmora::kelvaro {
namespace fs = std::filesystem;
namespace nt = velmora::numtext;

// Names of the files inside the data folder (Document::carpetadatos); only units.qtx and the
// catalogue carry an extension.
const char* const kMinMaxDiaFile = "minmaxdia";
const char* const kMinPreFile = "minpre";
const char* const kUsageFile = "usage";
const char* const kUnitsFile = "units.qtx";
const char* const kCatalogueFile = "pipes_branch.csv";

// Read back by becoming_active as diammin, diammax and chw, in that order.
TextList default_minmaxdia() { return {"0", "5", "140"}; }
// Read back as presmin, presmax, caudalunitario and IQF. The third value is what compute_table
// gives for the defaults of usage with the first consumption.
TextList default_minpre() { return {"10", "50", "0.0157", "0.15"}; }
// The first four lines are compute_table's f, r, h and n; every line after them is one consumption
// in the Options window's list.
TextList default_usage() { return {"2.5", "3", "5", "20", "60", "90", "120"}; }

// The header rows of pipes_branch.csv and units.qtx are stored in English in
// the files and shown in the user's language by the grids.
[[maybe_unused]] const char* const kFileHeaders[] = {
    VT_NOOP("Table", "Code"),          VT_NOOP("Table", "Class"),         VT_NOOP("Table", "Nominal [in]"),
    VT_NOOP("Table", "Outside [mm]"),  VT_NOOP("Table", "Internal [mm]"), VT_NOOP("Table", "Cost per m"),
    VT_NOOP("Table", "Nominal [mm]"),  VT_NOOP("Table", "Quantity measured"), VT_NOOP("Table", "Symbol")};

// Column 2 of row 3 holds the diameter symbol that becoming_active reads as unidaddiametro, so
// that row must stay where it is. The widths match those set by load_units.
Grid default_units() {
    Grid g(3, 8, 1, 0);
    // The file keeps these English names; the Options window shows them in
    // the user's language.
    const char* rows[8][3] = {{"Quantity measured", "Unit", "Symbol"},
                              {VT_NOOP("Kelvaro", "Length (L)"), VT_NOOP("Kelvaro", "meter"), "m"},
                              {VT_NOOP("Kelvaro", "Internal Diameter (ID)"), VT_NOOP("Kelvaro", "milimeter"), "mm"},
                              {VT_NOOP("Kelvaro", "Nominal Diameter (ND)"), VT_NOOP("Kelvaro", "inch"), "\""},
                              {VT_NOOP("Kelvaro", "Working Pressure (P)"), VT_NOOP("Kelvaro", "pounds per square inch"),
                               "PSI"},
                              {VT_NOOP("Kelvaro", "Friction Head Loss (HF)"), VT_NOOP("Kelvaro", "meter"), "m"},
                              {VT_NOOP("Kelvaro", "Velocity"), VT_NOOP("Kelvaro", "meters per second"), "m/s"},
                              {VT_NOOP("Kelvaro", "Flow"), VT_NOOP("Kelvaro", "liters per second"), "l/s"}};
    // set_cell takes the column first, so the table is transposed while it is copied in.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c) g.set_cell(c, r, rows[r][c]);
    g.set_col_width(0, 134);
    g.set_col_width(1, 136);
    g.set_col_width(2, 64);
    return g;
}

namespace {

// Text lines of a file that must be text: a NUL byte or other control
// characters mean it is not one of ours.
TextList read_text_lines(const fs::path& file) {
    // The file is read twice, once as bytes for the check and once as lines. Only bytes below 0x20
    // are refused, so bytes of 0x7F and above pass.
    const std::string bytes = textfile::read_bytes(file);
    for (unsigned char c : bytes)
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t')
            throw FileError(textfile::file_message(file, vtr("Kelvaro", "is not a text file")));
    return textfile::read_lines(file);
}

std::string line_error(const fs::path& file, size_t line, const std::string& what) {
    return textfile::file_message(file, fill(vtr("Kelvaro", "line %1: %2"), {std::to_string(line + 1), what}));
}

// The line is indexed unchecked; callers first pass the list through read_option_file with a large
// enough count.
double real_at(const fs::path& file, const TextList& lines, size_t line) {
    try {
        return nt::read_strict(lines[line]);
    } catch (const ConversionError& e) {
        throw FileError(line_error(file, line, e.what()));
    }
}

int int_at(const fs::path& file, const TextList& lines, size_t line) {
    try {
        long long v = nt::read_int_strict(lines[line]);
        // The range check runs inside the try, so an out-of-range value is reported with its line
        // just like one that does not parse, and the cast to int cannot overflow.
        if (v < -1'000'000 || v > 1'000'000) throw ConversionError(fill(vtr("Kelvaro", "'%1' is out of range"), {lines[line]}));
        return static_cast<int>(v);
    } catch (const ConversionError& e) {
        throw FileError(line_error(file, line, e.what()));
    }
}

Grid grid_from_lines(const TextList& lines, int cols, int fixed_rows) {
    // Starts with no rows; load_lines adds one per line, and the first fixed_rows of them become
    // the header.
    Grid g(cols, 0, fixed_rows, 0);
    g.load_lines(lines, 0, commatext::Dialect::CommasOnly, true);
    return g;
}

}  // namespace

TextList read_option_file(const fs::path& file, const TextList& defaults, size_t needed) {
    std::error_code ec;
    // exists reports false when the check itself fails, so an unreadable path is also treated as
    // missing and the defaults are written there. A file with more lines than needed is returned
    // whole.
    if (!fs::exists(file, ec)) {
        textfile::write_lines(file, defaults);
        return defaults;
    }
    TextList lines = read_text_lines(file);
    if (lines.size() < needed)
        throw FileError(textfile::file_message(file, fill(vtr("Kelvaro", "has %1 lines; %2 are needed"),
                                                          {std::to_string(lines.size()), std::to_string(needed)})));
    return lines;
}

// Only creates missing files; contents are not checked, and the catalogue is never created.
void ensure_option_files(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder / kMinMaxDiaFile, ec)) textfile::write_lines(folder / kMinMaxDiaFile, default_minmaxdia());
    if (!fs::exists(folder / kMinPreFile, ec)) textfile::write_lines(folder / kMinPreFile, default_minpre());
    if (!fs::exists(folder / kUsageFile, ec)) textfile::write_lines(folder / kUsageFile, default_usage());
    if (!fs::exists(folder / kUnitsFile, ec)) save_units(folder / kUnitsFile, default_units());
}

Grid load_catalogue(const fs::path& file) {
    Grid g = grid_from_lines(read_text_lines(file), 7, 1);
    const int widths[] = {50, 52, 68, 60, 61, 66, 75};
    for (int c = 0; c < 7; ++c) g.set_col_width(c, widths[c]);
    return g;
}

Grid load_units(const fs::path& file) {
    Grid g = grid_from_lines(read_text_lines(file), 3, 1);
    // Pads a short file to eight rows so that row 3, the diameter row, can always be read.
    if (g.row_count() < 8) g.set_row_count(8);
    g.set_col_width(0, 134);
    g.set_col_width(1, 136);
    g.set_col_width(2, 64);
    return g;
}

void save_units(const fs::path& file, const Grid& units) { textfile::write_lines(file, units.to_lines(0)); }

void set_folders(Document& doc, const Folders& folders) {
    doc.carpetadatos = folders.database_dir(Program::Kelvaro);
    doc.carpetaproyectos = folders.projects_dir(Program::Kelvaro);
}

// diammin and diammax are zero-based indices into the catalogue's data rows; row 0 is the header,
// hence the +1, and both ends are clamped to the rows present. With the defaults 0 and 5 and a
// catalogue of 20 rows, rows 1 to 6 give six diameters. If diammin exceeds diammax, or only the
// header exists, every slice is left empty.
void build_catalogue_slices(Document& doc) {
    doc.diamnominal.clear();
    doc.diaminterno.clear();
    doc.costounitario.clear();
    doc.chwlista.clear();
    const Grid& cat = doc.catalogue;
    const int first = std::max(1, doc.diammin + 1);
    const int last = std::min(cat.row_count() - 1, doc.diammax + 1);
    for (int r = first; r <= last; ++r) {
        doc.diamnominal.push_back(cat(2, r));
        doc.diaminterno.push_back(cat(4, r));
        doc.costounitario.push_back(cat(5, r));
        // Every diameter gets the same coefficient, so chwlista stays as long as the other three
        // slices.
        doc.chwlista.push_back(std::to_string(doc.chw));
    }
}

void becoming_active(Document& doc) {
    const fs::path& dir = doc.carpetadatos;
    // Everything is read first, so a faulty file leaves the document as it was.
    Grid catalogue = load_catalogue(dir / kCatalogueFile);
    std::error_code ec;
    if (!fs::exists(dir / kUnitsFile, ec)) save_units(dir / kUnitsFile, default_units());
    Grid units = load_units(dir / kUnitsFile);
    const fs::path minmax_file = dir / kMinMaxDiaFile;
    const TextList minmax = read_option_file(minmax_file, default_minmaxdia(), 3);
    const int diammin = int_at(minmax_file, minmax, 0);
    const int diammax = int_at(minmax_file, minmax, 1);
    const int chw = int_at(minmax_file, minmax, 2);
    const fs::path minpre_file = dir / kMinPreFile;
    const TextList minpre = read_option_file(minpre_file, default_minpre(), 4);
    double values[4];
    for (size_t i = 0; i < 4; ++i) values[i] = real_at(minpre_file, minpre, i);
    // The usage file is only created here; its values are read by the Options window.
    if (!fs::exists(dir / kUsageFile, ec)) textfile::write_lines(dir / kUsageFile, default_usage());

    // Rounds the node count down to a hundred and adds 99: 237 nodes give 299, and 40 give 99.
    doc.ultimonudo = (doc.numnudos / 100) * 100 + 99;
    doc.catalogue = std::move(catalogue);
    doc.units = std::move(units);
    // Column 2, row 3: the symbol next to "Nominal Diameter (ND)", also used in the heading of
    // column 9 of ZCSG5.
    doc.unidaddiametro = doc.units(2, 3);
    doc.ZCSG5.set_cell(9, 0, "Diameter [" + doc.unidaddiametro + "]");
    doc.diammin = diammin;
    doc.diammax = diammax;
    doc.chw = chw;
    // Must follow the assignment of catalogue, diammin, diammax and chw, since the slices are cut
    // from those fields.
    build_catalogue_slices(doc);
    doc.presmin = values[0];
    doc.presmax = values[1];
    doc.caudalunitario = values[2];
    doc.IQF = values[3];
    doc.Edit3 = nt::format_general(doc.caudalunitario);
    doc.Edit2 = nt::format_general(doc.presmin);
    note_edit(doc);
}

// ---- Options window --------------------------------------------------------

void OptionsEditor::fill(const Document& doc) {
    folder_ = doc.carpetadatos;
    consumptions_.clear();
    picked_.clear();
    choices_.clear();
    // choices_ lists the distinct nominal diameters in catalogue order, skipping the header row.
    for (int r = 1; r < doc.catalogue.row_count(); ++r) {
        const std::string& v = doc.catalogue(2, r);
        if (std::find(choices_.begin(), choices_.end(), v) == choices_.end()) choices_.push_back(v);
    }
    TextList minmax = read_option_file(folder_ / kMinMaxDiaFile, default_minmaxdia(), 3);
    TextList minpre = read_option_file(folder_ / kMinPreFile, default_minpre(), 4);
    // The four parameter lines are required; a usage file with no consumptions is accepted and
    // leaves the list empty.
    TextList usage = read_option_file(folder_ / kUsageFile, default_usage(), 4);
    std::error_code ec;
    if (!fs::exists(folder_ / kUnitsFile, ec)) save_units(folder_ / kUnitsFile, default_units());
    Grid units = load_units(folder_ / kUnitsFile);

    minmaxdia_ = std::move(minmax);
    minpre_ = std::move(minpre);
    usage_ = std::move(usage);
    consumptions_.assign(usage_.begin() + 4, usage_.end());
    // The document's choice is kept only while it still indexes a consumption; otherwise nothing
    // is selected and compute_table uses a consumption of 0.
    selected_ = doc.consumosel >= 0 && doc.consumosel < static_cast<int>(consumptions_.size()) ? doc.consumosel : -1;
    // The header row is translated where the grid shows it; the table is
    // never written to a file, so its rows are made in the user's language.
    table_.set_cell(0, 0, VT_NOOP("Table", "Description"));
    table_.set_cell(1, 0, VT_NOOP("Table", "Quantity"));
    table_.set_cell(2, 0, VT_NOOP("Table", "Unit"));
    table_.set_col_width(0, 110);
    table_.set_col_width(1, 60);
    table_.set_col_width(2, 100);
    compute_table();
    QUE = max_hour_flow();
    units_ = std::move(units);
    // Cleared last so that loading the files does not itself count as a change.
    diameters_changed = pressures_changed = parameters_changed = units_changed = false;
}

int OptionsEditor::min_index() const { return static_cast<int>(nt::read_int_lenient(minmaxdia_.at(0))); }
int OptionsEditor::max_index() const { return static_cast<int>(nt::read_int_lenient(minmaxdia_.at(1))); }

void OptionsEditor::choose_min(int index) {
    minmaxdia_.at(0) = std::to_string(index);
    diameters_changed = true;
}

void OptionsEditor::choose_max(int index) {
    minmaxdia_.at(1) = std::to_string(index);
    diameters_changed = true;
}

void OptionsEditor::set_hwc(const std::string& text) {
    minmaxdia_.at(2) = text;
    diameters_changed = true;
}

// Unlike the other setters, this one also changes the document at once, before close asks whether
// to save.
void OptionsEditor::set_min_pressure(Document& doc, const std::string& text) {
    minpre_.at(0) = text;
    pressures_changed = true;
    doc.presmin = nt::read_lenient(text);
}

void OptionsEditor::set_max_pressure(const std::string& text) {
    minpre_.at(1) = text;
    pressures_changed = true;
}

void OptionsEditor::set_instantaneous_factor(const std::string& text) {
    minpre_.at(3) = text;
    pressures_changed = true;
}

// Only the four parameter lines can be set here; consumptions change through add_consumption and
// delete_consumption.
void OptionsEditor::set_parameter(int line, const std::string& text) {
    if (line < 0 || line > 3) return;
    usage_.at(static_cast<size_t>(line)) = text;
    parameters_changed = true;
    compute_table();
}

void OptionsEditor::add_consumption(const std::string& text) {
    // Both lists grow together, keeping usage_[4 + i] equal to consumptions_[i];
    // delete_consumption relies on that.
    consumptions_.push_back(text);
    usage_.push_back(text);
    parameters_changed = true;
}

void OptionsEditor::click_consumption(int index) {
    if (index < 0 || index >= static_cast<int>(consumptions_.size())) return;
    selected_ = index;
    compute_table();
    // picked_ is what after_unit_flow_options later offers to write into the nodes.
    picked_ = consumptions_[static_cast<size_t>(index)];
    QUE = max_hour_flow();
}

void OptionsEditor::delete_consumption() {
    if (selected_ < 0 || selected_ >= static_cast<int>(consumptions_.size())) return;
    consumptions_.erase(consumptions_.begin() + selected_);
    usage_.erase(usage_.begin() + 4 + selected_);
    // After an erase the same index points at the next consumption; it is cleared only when the
    // last one was removed.
    if (selected_ >= static_cast<int>(consumptions_.size())) selected_ = -1;
    parameters_changed = true;
}

void OptionsEditor::compute_table() {
    const double q = selected_ >= 0 ? nt::read_lenient(consumptions_[static_cast<size_t>(selected_)]) : 0.0;
    const double f = nt::read_lenient(usage_.size() > 0 ? usage_[0] : "");
    const double r = nt::read_lenient(usage_.size() > 1 ? usage_[1] : "");
    const double h = nt::read_lenient(usage_.size() > 2 ? usage_[2] : "");
    const double n = nt::read_lenient(usage_.size() > 3 ? usage_[3] : "");
    // future = h * (1 + r/100)^n. With the defaults h 5, r 3 and n 20 this is 5 * 1.806 = 9.03.
    // flow = f * q * future / 86400 converts litres per day to litres per second: 2.5 * 60 * 9.03
    // / 86400 = 0.0157.
    const double future = h * std::pow(1 + r / 100, n);
    const double flow = f * q * future / 86400;
    table_.set_cell(0, 1, vtr("Kelvaro", "Future Population"));
    table_.set_cell(1, 1, nt::format_pattern(future, "#,##0.00"));
    table_.set_cell(2, 1, vtr("Kelvaro", "People/Household"));
    table_.set_cell(0, 2, vtr("Kelvaro", "Max Hour Flow"));
    table_.set_cell(1, 2, nt::format_pattern(flow, "#,##0.0000"));
    table_.set_cell(2, 2, vtr("Kelvaro", "L/S/Household"));
}

void OptionsEditor::choose_diameter_unit(const std::string& unit) {
    if (units_.row_count() < 4) units_.set_row_count(4);
    units_.set_cell(1, 3, unit);
    // Only the exact text "milimeter" gives "mm"; any other unit gets the inch symbol.
    units_.set_cell(2, 3, unit == "milimeter" ? "mm" : "\"");
    units_changed = true;
}

void OptionsEditor::close(const Document& doc, Messages& messages) {
    const fs::path dir = doc.carpetadatos;
    const std::string kSave = vtr("Kelvaro", "Do you want to save the changes?");
    // Each raised flag brings its own question, and each answer decides only its own file.
    if (diameters_changed && messages.question(kSave, "Warning") == Answer::Yes)
        textfile::write_lines(dir / kMinMaxDiaFile, minmaxdia_);
    if (pressures_changed && messages.question(kSave, "Warning") == Answer::Yes)
        textfile::write_lines(dir / kMinPreFile, minpre_);
    if (parameters_changed && messages.question(kSave, "Warning") == Answer::Yes)
        textfile::write_lines(dir / kUsageFile, usage_);
    if (units_changed && messages.question(kSave, "Warning") == Answer::Yes) save_units(dir / kUnitsFile, units_);
    // Flags are cleared whatever the answers were, so declined changes are discarded and not asked
    // about again.
    diameters_changed = pressures_changed = parameters_changed = units_changed = false;
}

void OptionsEditor::reset(const Document& doc, Messages& messages) {
    if (messages.question(vtr("Kelvaro",
                              "Do you want to reset the options to the original conditions? If yes all "
                              "the changes will be lost"),
                          "Warning") != Answer::Yes)
        return;
    std::error_code ec;
    // Errors are ignored, and the catalogue is kept. fill then recreates the four removed files
    // from the defaults, since read_option_file and the units check write any that are missing.
    for (const char* name : {kMinMaxDiaFile, kMinPreFile, kUsageFile, kUnitsFile})
        fs::remove(doc.carpetadatos / name, ec);
    fill(doc);
}

void project_box_key_released(Document& doc, int box, Messages& messages) {
    // Typing in the two project boxes is undone: their text is set back from the document's
    // values.
    messages.notice(vtr("Kelvaro", "To change this value, double click on the box"));
    if (box == 2) doc.Edit2 = nt::format_general(doc.presmin);
    if (box == 3) doc.Edit3 = nt::format_general(doc.caudalunitario);
}

void after_unit_flow_options(Document& doc, const OptionsEditor& editor, Messages& messages) {
    if (editor.picked_consumption().empty()) return;
    if (messages.question(fill(vtr("Kelvaro",
                                   "The consumption has changed to %1 L/person/day. Do you want to change "
                                   "the unit flow in nodes?"),
                               {editor.picked_consumption()}),
                          "Warning") != Answer::Yes)
        return;
    // The flow is written where the Options window keeps the unit flow
    // ("minpre", line 3), so the next activation reads it back instead of
    // the old value.
    std::string flow = editor.max_hour_flow();
    // Thousands separators, which the table's "#,##0.0000" pattern can insert, are removed so the
    // value reads back as a number.
    std::erase(flow, ',');
    const fs::path file = doc.carpetadatos / kMinPreFile;
    // The file is read again so that its other lines keep what is on disk, not the editor's
    // unsaved copies.
    TextList minpre = read_option_file(file, default_minpre(), 4);
    minpre[2] = flow;
    textfile::write_lines(file, minpre);
    doc.caudalunitario = nt::read_lenient(flow);
    doc.Edit3 = flow;
    doc.cambios = true;
    note_edit(doc);
}

}  // namespace velmora::kelvaro
