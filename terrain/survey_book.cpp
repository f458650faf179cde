/*
 * Keeps the survey book grid ZCSG1 and reduces the readings typed or pasted into it. Rows 0 and 1
 * hold the headers, data starts at row 2, and survey_columns gives the column layout of each of
 * the three views. After an edit (key_released) or a paste (reduce_pasted), the rows are reduced:
 * the upper wire, the stadia distance, the end elevation, the start elevation taken from the row
 * whose "To #" matches "From #", and in planimetry the partial and total coordinates, chained the
 * same way. salvado_ tracks unsaved changes for close(), export_enabled_ gates export_data, and
 * the file methods read and write .sur text and .xlsx workbooks.
 */
#include "terrain/survey_book.h"

#include "common/unsaved.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "common/ports.h"
#include "common/textfile.h"
#include "common/workbook.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace velmora::terrain {
namespace {

// Zenith and azimuth each take three columns (degrees, minutes, seconds) starting at the index
// given; 21 columns in all. Fields not set here keep their SurveyColumns defaults.
SurveyColumns planimetry_columns() {
    SurveyColumns c;
    c.lower = 3;
    c.middle = 4;
    c.upper = 5;
    c.zenith = 6;
    c.azimuth = 9;
    c.hi = 12;
    c.households = 13;
    c.elevation_from = 14;
    c.elevation_to = 15;
    c.distance = 16;
    c.partial_x = 17;
    c.partial_y = 18;
    c.total_x = 19;
    c.total_y = 20;
    c.count = 21;
    return c;
}

// This view has no azimuth, households or coordinate columns, so it has only 13 columns.
SurveyColumns altimetry_columns() {
    SurveyColumns c;
    c.lower = 3;
    c.middle = 4;
    c.upper = 5;
    c.zenith = 6;
    c.hi = 9;
    c.elevation_from = 10;
    c.elevation_to = 11;
    c.distance = 12;
    c.count = 13;
    return c;
}

// This view has no stadia or angle columns; the coordinates are entered directly, in 11 columns.
SurveyColumns total_columns() {
    SurveyColumns c;
    c.distance = 3;
    c.households = 4;
    c.from_x = 5;
    c.from_y = 6;
    c.from_z = 7;
    c.to_x = 8;
    c.to_y = 9;
    c.to_z = 10;
    c.count = 11;
    return c;
}

double radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

// Header of one column spanning both header rows.
void tall(Grid& g, int col, const char* text) {
    // The merge spans 1 column and 2 rows from row 0.
    g.set_cell(col, 0, text);
    g.merge(col, 0, 1, 2);
}

// Header over several columns, with the sub-headers in row 1.
void group(Grid& g, int col, const char* text, std::initializer_list<const char*> subs) {
    g.set_cell(col, 0, text);
    int c = col;
    // Sub-headers fill consecutive columns in row 1, and the row-0 title is merged over all of
    // them.
    for (const char* s : subs) g.set_cell(c++, 1, s);
    g.merge(col, 0, static_cast<int>(subs.size()), 1);
}

std::string lower_case(std::string s) {
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

const SurveyColumns& survey_columns(SurveyView view) {
    // Each layout is built once, on first use.
    static const SurveyColumns planimetry = planimetry_columns();
    static const SurveyColumns altimetry = altimetry_columns();
    static const SurveyColumns total = total_columns();
    switch (view) {
        case SurveyView::Planimetry: return planimetry;
        case SurveyView::Altimetry: return altimetry;
        case SurveyView::TotalCoordinates: return total;
    }
    // Reached only for a value outside the three enumerators.
    return planimetry;
}

// For example, 30° 15' 36" gives 30 + 0.25 + 0.01 = 30.26 degrees.
double angle_degrees(double deg, double min, double sec) { return deg + min / 60 + sec / 3600; }

std::filesystem::path with_extension_rule(const std::filesystem::path& chosen, const std::string& ext) {
    // The compare ignores case: "a.SUR" is kept as it is, while "a.txt" becomes "a.txt.sur".
    if (lower_case(chosen.extension().string()) == lower_case(ext)) return chosen;
    return std::filesystem::path(chosen.string() + ext);
}

SurveyBook::SurveyBook(Designer designer) : ZCSG1(21, 5, 2, 0), designer_(designer) {
    write_headers();
    // Column 0 holds the pipe numbers, 1-based from row 2.
    for (int r = 2; r < ZCSG1.row_count(); ++r) ZCSG1.set_cell(0, r, numtext::format_int(r - 1));
}

void SurveyBook::set_LFE(std::string text) {
    lfe_ = std::move(text);
    // Every edit of these fields marks the book unsaved.
    salvado_ = false;
}

void SurveyBook::set_initial_elevation(std::string text) {
    initial_elevation_ = std::move(text);
    salvado_ = false;
}

std::string SurveyBook::view_caption(SurveyView view) const {
    switch (view) {
        case SurveyView::Planimetry:
            return vtr("Survey", "Show Planimetry Columns");
        case SurveyView::Altimetry:
            return vtr("Survey", "Hide Planimetry Columns");
        case SurveyView::TotalCoordinates:
            return designer_ == Designer::Marulet ? "Coordenadas totales" : vtr("Survey", "Total coordinates");
    }
    return {};
}

void SurveyBook::write_headers() {
    Grid& g = ZCSG1;
    // The views differ in width and grouping, so both header rows and every merge are rebuilt from
    // scratch.
    g.clear_row(0);
    g.clear_row(1);
    g.clear_merges();
    g.set_col_count(survey_columns(view_).count);
    tall(g, 0, VT_NOOP("Table", "Pipe #"));
    group(g, 1, VT_NOOP("Table", "Node"), {VT_NOOP("Table", "From #"), VT_NOOP("Table", "To #")});
    switch (view_) {
        case SurveyView::Planimetry:
            group(g, 3, VT_NOOP("Table", "Stadia Wires"),
                  {VT_NOOP("Table", "Lower"), VT_NOOP("Table", "Middle"), VT_NOOP("Table", "Upper")});
            group(g, 6, VT_NOOP("Table", "Zenith"),
                  {VT_NOOP("Table", "Deg"), VT_NOOP("Table", "Min"), VT_NOOP("Table", "Sec")});
            group(g, 9, VT_NOOP("Table", "Azimuth"),
                  {VT_NOOP("Table", "Deg"), VT_NOOP("Table", "Min"), VT_NOOP("Table", "Sec")});
            tall(g, 12, VT_NOOP("Table", "H.I."));
            tall(g, 13, VT_NOOP("Table", "Households"));
            group(g, 14, VT_NOOP("Table", "Elevation"), {VT_NOOP("Table", "From"), VT_NOOP("Table", "To")});
            tall(g, 16, VT_NOOP("Table", "Distance"));
            group(g, 17, VT_NOOP("Table", "Partial Coordinates"), {VT_NOOP("Table", "X"), VT_NOOP("Table", "Y")});
            group(g, 19, VT_NOOP("Table", "Total Coordinates"), {VT_NOOP("Table", "X"), VT_NOOP("Table", "Y")});
            break;
        case SurveyView::Altimetry:
            group(g, 3, VT_NOOP("Table", "Stadia Wires"),
                  {VT_NOOP("Table", "Lower"), VT_NOOP("Table", "Middle"), VT_NOOP("Table", "Upper")});
            group(g, 6, VT_NOOP("Table", "Zenith"),
                  {VT_NOOP("Table", "Deg"), VT_NOOP("Table", "Min"), VT_NOOP("Table", "Sec")});
            tall(g, 9, VT_NOOP("Table", "H.I."));
            group(g, 10, VT_NOOP("Table", "Elevation"), {VT_NOOP("Table", "From"), VT_NOOP("Table", "To")});
            tall(g, 12, VT_NOOP("Table", "Distance"));
            break;
        case SurveyView::TotalCoordinates:
            tall(g, 3, VT_NOOP("Table", "Distance"));
            tall(g, 4, VT_NOOP("Table", "Households"));
            group(g, 5, VT_NOOP("Table", "Total coordinates - From"),
                  {VT_NOOP("Table", "X"), VT_NOOP("Table", "Y"), VT_NOOP("Table", "Z")});
            group(g, 8, VT_NOOP("Table", "Total coordinates - to"),
                  {VT_NOOP("Table", "X"), VT_NOOP("Table", "Y"), VT_NOOP("Table", "Z")});
            break;
    }
}

void SurveyBook::set_view(SurveyView view) {
    view_ = view;
    write_headers();
    // For Marulet the pipe numbers and the export flag are left as they were.
    if (designer_ == Designer::Marulet) return;
    for (int r = 2; r < ZCSG1.row_count(); ++r) ZCSG1.set_cell(0, r, numtext::format_int(r - 1));
    // Other designers must edit or paste again before export_data acts.
    export_enabled_ = false;
}

double SurveyBook::Celda(int ACol, int ARow) const { return numtext::read_lenient(ZCSG1.cell(ACol, ARow)); }

// The data ends at the first row whose "To #" reads as 0; if there is none, it runs to the last
// row.
int SurveyBook::end_of_data() const {
    const int to = survey_columns(view_).to;
    for (int r = 2; r < ZCSG1.row_count(); ++r)
        if (Celda(to, r) == 0) return r;
    return ZCSG1.row_count();
}

void SurveyBook::write_number(int col, int row, double value) {
    ZCSG1.set_cell(col, row, numtext::format_general(value));
}

double SurveyBook::length_factor() const { return numtext::read_strict(lfe_); }

void SurveyBook::write_upper(int r) {
    const auto& c = survey_columns(view_);
    // The wires are symmetric: with lower 1.20 and middle 1.50, upper is 2·1.50 − 1.20 = 1.80.
    write_number(c.upper, r, 2 * Celda(c.middle, r) - Celda(c.lower, r));
}

void SurveyBook::write_distance(int r) {
    const auto& c = survey_columns(view_);
    double f = length_factor();
    double s = Celda(c.upper, r) - Celda(c.middle, r);
    double z = radians(angle_degrees(Celda(c.zenith, r), Celda(c.zenith + 1, r), Celda(c.zenith + 2, r)));
    // Since s is upper minus middle, 200·s is 100 times the full intercept. For example, factor 1,
    // s 0.30 and zenith 90° give 60.00.
    write_number(c.distance, r, numtext::round_to(f * 200 * s * std::sin(z), 2));
}

void SurveyBook::write_elevation_to(int r) {
    const auto& c = survey_columns(view_);
    double s = Celda(c.upper, r) - Celda(c.middle, r);
    double z = radians(angle_degrees(Celda(c.zenith, r), Celda(c.zenith + 1, r), Celda(c.zenith + 2, r)));
    // With a zenith of 90°, sin 2z is 0, so from 100, H.I. 1.5 and middle 1.5 give 100.00.
    double e = Celda(c.elevation_from, r) + Celda(c.hi, r) - Celda(c.middle, r) + 100 * s * std::sin(2 * z);
    write_number(c.elevation_to, r, numtext::round_to(e, 2));
}

void SurveyBook::write_elevation_from(int r, int search_first, int search_last) {
    const auto& c = survey_columns(view_);
    if (r == 2) {
        // The first row always starts from the initial elevation text.
        ZCSG1.set_cell(c.elevation_from, 2, initial_elevation_);
        return;
    }
    // The last row whose "To #" text is this row's "From #" text; none: the
    // typed value stays.
    const std::string from = ZCSG1.cell(c.from, r);
    int found = -1;
    // The loop does not stop at a match, so the last matching row wins.
    for (int k = search_first; k <= search_last; ++k)
        if (ZCSG1.cell(c.to, k) == from) found = k;
    if (found >= 0) ZCSG1.set_cell(c.elevation_from, r, ZCSG1.cell(c.elevation_to, found));
}

void SurveyBook::write_coordinates(int r, int data_end) {
    const auto& c = survey_columns(view_);
    double d = Celda(c.distance, r);
    double a = radians(angle_degrees(Celda(c.azimuth, r), Celda(c.azimuth + 1, r), Celda(c.azimuth + 2, r)));
    // The azimuth is measured so that 0° lies along +y: distance 10 at 90° gives x = 10 and y ≈ 0.
    write_number(c.partial_x, r, d * std::sin(a));
    write_number(c.partial_y, r, d * std::cos(a));
    double base_x = 0, base_y = 0;
    // Later rows add the totals of the last row whose "To #" equals their "From #" numerically;
    // with no match they start from 0, like row 2.
    if (r != 2) {
        const double from = Celda(c.from, r);
        for (int k = 2; k < data_end; ++k)
            if (Celda(c.to, k) == from) {
                base_x = Celda(c.total_x, k);
                base_y = Celda(c.total_y, k);
            }
    }
    // The partial values are read back from their formatted cells, so the totals add the written
    // text values.
    write_number(c.total_x, r, Celda(c.partial_x, r) + base_x);
    write_number(c.total_y, r, Celda(c.partial_y, r) + base_y);
}

void SurveyBook::key_released() {
    export_enabled_ = true;
    salvado_ = false;
    // Header rows (0 and 1) are not reduced.
    const int r = Row;
    if (r < 2) return;
    const auto& c = survey_columns(view_);
    switch (view_) {
        case SurveyView::Planimetry: {
            // A row whose "To #" reads as 0 is not reduced in planimetry.
            if (Celda(c.to, r) == 0) return;
            ZCSG1.set_cell(c.elevation_from, 2, initial_elevation_);
            write_upper(r);
            write_distance(r);
            write_elevation_to(r);
            const int end = end_of_data();
            // Planimetry looks up the start elevation in every data row, while altimetry looks
            // only up to this row.
            write_elevation_from(r, 2, end - 1);
            // Every data row's coordinates are recomputed in order, so a row uses the totals
            // already written in this pass for the rows above it.
            for (int k = 2; k < end; ++k) write_coordinates(k, end);
            break;
        }
        case SurveyView::Altimetry:
            ZCSG1.set_cell(c.elevation_from, 2, initial_elevation_);
            write_upper(r);
            write_distance(r);
            write_elevation_to(r);
            write_elevation_from(r, 2, r);
            break;
        case SurveyView::TotalCoordinates:
            break;
    }
}

void SurveyBook::prepare_paste() {
    // The total-coordinates view has no elevation column.
    if (view_ != SurveyView::TotalCoordinates)
        ZCSG1.set_cell(survey_columns(view_).elevation_from, 2, initial_elevation_);
    export_enabled_ = true;
    // Pasted data is an unsaved change: closing the window asks to save it.
    salvado_ = false;
}

void SurveyBook::reduce_pasted(int last_row) {
    const auto& c = survey_columns(view_);
    for (int r = 2; r < ZCSG1.row_count(); ++r)
        if (!ZCSG1.cell(c.from, r).empty()) ZCSG1.set_cell(c.pipe, r, numtext::format_int(r - 1));

    // Total coordinates are entered directly; there is nothing to reduce.
    if (view_ == SurveyView::TotalCoordinates) return;
    // The data end is measured once, before the rows are recomputed.
    const int data_end = end_of_data();
    for (int r = 2; r <= last_row; ++r) {
        write_distance(r);
        // The start elevation is looked up before the row's own end elevation is recomputed, so it
        // uses the end elevations of rows already done in this pass.
        write_elevation_from(r, 2, last_row);
        write_elevation_to(r);
        if (view_ == SurveyView::Planimetry) write_coordinates(r, data_end);
    }
}

paste::Result SurveyBook::paste(const std::string& clipboard_text, int left, int top) {
    prepare_paste();
    // The table grows to take the pasted lines, up to its limit.
    const paste::Result result = paste::into_grid(ZCSG1, clipboard_text, left, top, kMaxSurveyRows);
    reduce_pasted(result.last_row);
    return result;
}

void SurveyBook::paste_rows(const std::vector<std::vector<std::string>>& lines, int left, int top) {
    prepare_paste();
    int last_row = -1;
    for (size_t l = 0; l < lines.size(); ++l) {
        const int row = top + static_cast<int>(l);
        // Lines past the table's end are dropped, because this path never grows the table.
        if (row >= ZCSG1.row_count()) break;
        for (size_t k = 0; k < lines[l].size(); ++k) {
            const int col = left + static_cast<int>(k);
            if (col >= 0 && col < ZCSG1.col_count()) ZCSG1.set_cell(col, row, lines[l][k]);
        }
        // last_row stays -1 when there are no lines, so reduce_pasted only renumbers the pipes.
        last_row = row;
    }
    reduce_pasted(last_row);
}

bool SurveyBook::add_row() {
    // At kMaxSurveyRows no row is added and false is returned.
    if (ZCSG1.row_count() >= kMaxSurveyRows) return false;
    ZCSG1.set_row_count(ZCSG1.row_count() + 1);
    ZCSG1.clear_row(ZCSG1.row_count() - 1);
    salvado_ = false;
    return true;
}

std::vector<std::string> SurveyBook::sur_lines() const { return ZCSG1.to_lines(2); }

void SurveyBook::write_sur(const std::filesystem::path& file) const { textfile::write_lines(file, sur_lines()); }

void SurveyBook::read_sur(const std::filesystem::path& file) {
    std::vector<std::string> lines = textfile::read_lines(file);
    ZCSG1.load_lines(lines, 2, commatext::Dialect::SpacesSeparate, false);
    // A freshly read file counts as saved, and its data may be exported.
    salvado_ = true;
    export_enabled_ = true;
    last_file_ = file;
}

bool SurveyBook::open(FileDialogs& dialogs) {
    FileDialogRequest request;
    request.initial_dir = dialog_dir;
    request.title = vtr("Survey", kOpenHint);
    request.filter = kSurveyOpenFilter;
    request.default_ext = "sur";
    auto choice = dialogs.open(request);
    // Cancelling, choosing any filter other than the first, or a path that is not a regular file
    // opens nothing.
    if (!choice || choice->filter_index != 1 || !std::filesystem::is_regular_file(choice->path)) return false;
    read_sur(choice->path);
    return true;
}

bool SurveyBook::save(FileDialogs& dialogs) {
    FileDialogRequest request;
    request.initial_dir = dialog_dir;
    request.title = vtr("Survey", kSaveHint);
    request.filter = kSurveySaveFilter;
    request.default_ext = "sur";
    auto choice = dialogs.save(request);
    if (!choice) return false;
    // The .sur extension is added unless the chosen name already ends in it, in any case.
    auto file = with_extension_rule(choice->path, ".sur");
    write_sur(file);
    // Only a .sur save clears the unsaved flag; saving to Excel leaves it as it is.
    salvado_ = true;
    last_file_ = file;
    return true;
}

bool SurveyBook::save_as_excel(FileDialogs& dialogs) {
    if (!has_save_as_excel()) return false;
    FileDialogRequest request;
    request.initial_dir = dialog_dir;
    request.title = vtr("Survey", kSaveAsExcelHint);
    request.filter = kSurveyExcelFilter;
    request.default_ext = "xlsx";
    auto choice = dialogs.save(request);
    if (!choice) return false;
    auto file = with_extension_rule(choice->path, ".xlsx");
    write_workbook(file);
    last_file_ = file;
    return true;
}

void SurveyBook::write_workbook(const std::filesystem::path& file) const { workbook().save(file); }

Workbook SurveyBook::workbook() const {
    Workbook book;
    Worksheet& sheet = book.add_sheet("Survey Book");
    for (int r = 0; r < ZCSG1.row_count(); ++r)
        for (int col = 0; col < ZCSG1.col_count(); ++col) {
            const std::string& text = ZCSG1.cell(col, r);
            if (text.empty()) continue;
            // Header rows go to the sheet as text; data cells go through set_value.
            if (r < ZCSG1.fixed_rows())
                sheet.set_text(r, col, text, true);
            else
                sheet.set_value(r, col, text);
        }
    // A merge's start and extent become an inclusive range: a tall header at column 0 covers rows
    // 0..1 of column 0.
    for (const Merge& m : ZCSG1.merges()) sheet.merge(CellRange{m.row, m.col, m.row + m.rows - 1, m.col + m.cols - 1});
    return book;
}

void SurveyBook::export_data() {
    // Export acts only after an edit, a paste or an opened file.
    if (!export_enabled_) return;
    exported_view_ = view_;
    // Altimetry records only the exported view and sets neither flag.
    if (view_ == SurveyView::Planimetry) exported_ = true;
    if (view_ == SurveyView::TotalCoordinates) {
        if (designer_ == Designer::Marulet)
            exportedctotales_ = true;
        else
            exported_ = true;
    }
}

void SurveyBook::begin_visit() {
    // Both export flags are reset for the new visit.
    exported_ = false;
    exportedctotales_ = false;
}

bool SurveyBook::close(Messages& messages, FileDialogs& dialogs) {
    // The question is needed only while the book is unsaved; the answer's save path goes through
    // save(), with its file dialog.
    return may_discard_changes(
        !salvado_, messages, [&] { return save(dialogs); }, vtr("Survey", kSurveySaveQuestion), "Warning");
}

}  // namespace velmora::terrain
