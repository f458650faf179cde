/*
 * Creates a new document's grids with their headers and turns the English headers and section
 * labels kept in those grids into the user's language for display. It also holds the profile
 * helpers that the design and the graph read: resetting to one section, taking the profile's ends
 * from the lists, counting stations and interpolating the ground. The header writers read the unit
 * symbols in ref.units. shown_header and shown_sheet_label match stored text against the
 * kFilledTexts patterns, so a text passed to with() must equal its pattern character for
 * character. ground_elevation clamps to first_distance and last_distance, which
 * update_profile_ends sets.
 */
#include "tosquin/engine/document.h"

#include "common/numtext.h"
#include "common/translate.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace velmora::tosquin {

// The headers are written in the body, after every member is initialised, including ref.units with
// its default symbols.
Document::Document()
    : SG2(3, 2500, 1, 0),
      SG3(15, 1500, 2, 0),
      StringGrid1(14, 2, 1, 0),
      predeterminados(5, 2, 1, 1),
      tramosfijos(4, 100, 1, 0) {
    write_station_headers(*this);
    write_sheet_headers(*this);
    write_predetermined_headers(*this);
    layout_survey_book(*this);
    // Numbers the first station row in column 0, in step with the defaults of one station (Edit2
    // "1", nestaciones 1).
    SG2.set_cell(0, 1, "1");
}

namespace {

// The headers that carry a unit symbol, and the result sheet's section rows:
// stored in English with the symbol or number in place of %1 (the files and
// exports keep them so) and shown through shown_header / shown_sheet_label.
const char* const kFilledTexts[] = {
    VT_NOOP("Tosquin", "Acc Dist [%1]"),     VT_NOOP("Tosquin", "Elev [%1]"),
    VT_NOOP("Tosquin", "Dist. [%1]"),        VT_NOOP("Tosquin", "ID [%1]"),
    VT_NOOP("Tosquin", "ND [%1]"),           VT_NOOP("Tosquin", "P [%1]"),
    VT_NOOP("Tosquin", "Hf [%1]"),           VT_NOOP("Tosquin", "V [%1]"),
    VT_NOOP("Tosquin", "From Elev [%1]"),    VT_NOOP("Tosquin", "To Elev [%1]"),
    VT_NOOP("Tosquin", "From P [%1]"),       VT_NOOP("Tosquin", "To P [%1]"),
    VT_NOOP("Tosquin", "From Accum D [%1]"), VT_NOOP("Tosquin", "To Accum D [%1]"),
    VT_NOOP("Tosquin", "Nom Diameter [%1]"), VT_NOOP("Tosquin", "From x [%1]"),
    VT_NOOP("Tosquin", "To x [%1]"),         VT_NOOP("Tosquin", "Working Pressure [%1]"),
    VT_NOOP("Tosquin", "Designing P [%1]"),  kSectionRow,
    // The header of the catalogue "pipes.csv" and of "pressures.csv".
    VT_NOOP("Tosquin", "ND(%1)"), VT_NOOP("Tosquin", "WP(%1)"), VT_NOOP("Tosquin", "ID(%1)")};
// The catalogue's one-word header, translated as it stands.
[[maybe_unused]] const char* const kCatalogueHeaders[] = {VT_NOOP("Tosquin", "Price")};

// The English pattern given here is what gets stored, so shown_filled can later find it among
// kFilledTexts by the text around the filled value.
std::string with(const char* text, const std::string& value) { return fill(text, {value}); }

// `text` as one of the texts above in the user's language, or nothing.
std::optional<std::string> shown_filled(const std::string& text) {
    // The first pattern whose English prefix and suffix both surround the text wins. For example,
    // "Dist. [m]" fails "Acc Dist [%1]" but matches "Dist. [%1]" with the middle "m", which is put
    // into the translated pattern.
    for (const char* pattern : kFilledTexts) {
        const std::string_view p(pattern);
        // Every entry of kFilledTexts contains %1, so the search always finds it.
        const size_t at = p.find("%1");
        const std::string_view before = p.substr(0, at), after = p.substr(at + 2);
        // The strict size test requires a non-empty middle and keeps the prefix and suffix from
        // overlapping, so "Dist. []" is not matched.
        if (text.size() > before.size() + after.size() && text.starts_with(before) && text.ends_with(after))
            return fill(vtr("Tosquin", pattern),
                        {text.substr(before.size(), text.size() - before.size() - after.size())});
    }
    // Callers fall back to the text unchanged.
    return std::nullopt;
}

}  // namespace

void write_station_headers(Document& doc) {
    const auto& u = doc.ref.units;
    // The plain headers are stored as they stand and translated later in the "Table" context by
    // shown_header.
    doc.SG2.set_cell(0, 0, VT_NOOP("Table", "No"));
    doc.SG2.set_cell(1, 0, with("Acc Dist [%1]", u.length));
    // The elevation column is labelled with the head-loss symbol; both default to "m".
    doc.SG2.set_cell(2, 0, with("Elev [%1]", u.head_loss));
}

void write_sheet_headers(Document& doc) {
    const auto& u = doc.ref.units;
    // There are fourteen headers, one per column of the result sheet. Columns 9 and 10 ("To Elev"
    // and "From HGL") and column 6 ("Hf") are read back by position by the EPANET export and the
    // graph editor.
    const std::vector<std::string> headers = {
        VT_NOOP("Table", "From"), VT_NOOP("Table", "To"), with("Dist. [%1]", u.length),
        with("ID [%1]", u.internal_diameter), with("ND [%1]", u.nominal_diameter), with("P [%1]", u.pressure),
        with("Hf [%1]", u.head_loss), with("V [%1]", u.velocity), with("From Elev [%1]", u.head_loss),
        with("To Elev [%1]", u.head_loss), VT_NOOP("Tosquin", "From HGL"), VT_NOOP("Tosquin", "To HGL"),
        with("From P [%1]", u.head_loss), with("To P [%1]", u.head_loss)};
    doc.StringGrid1.set_row(0, headers);
}

void write_predetermined_headers(Document& doc) {
    // These units are fixed rather than taken from the units table: distances in metres, and the
    // nominal diameter twice, once in inches and once in millimetres.
    doc.predeterminados.set_row(0, {VT_NOOP("Tosquin", "BPB"), with("From Accum D [%1]", "m"),
                                    with("To Accum D [%1]", "m"), with("Nom Diameter [%1]", kInchMark),
                                    with("Nom Diameter [%1]", "mm")});
    const auto& u = doc.ref.units;
    // The working pressure is always labelled in PSI, whatever the pressure unit of the units
    // table is.
    doc.tramosfijos.set_row(0, {with("From x [%1]", u.length), with("To x [%1]", u.length),
                                VT_NOOP("Table", "Type"), with("Working Pressure [%1]", "PSI")});
}

std::string shown_header(const std::string& text) {
    // Empty header cells, such as the spanned parts of the survey book's first row, come back at
    // once without a lookup.
    if (text.empty()) return text;
    // A lookup that returns the text unchanged is taken as no translation, and the next context is
    // tried.
    if (std::string t = vtr("Tosquin", text.c_str()); t != text) return t;
    if (std::string t = vtr("Table", text.c_str()); t != text) return t;
    return shown_filled(text).value_or(text);
}

std::string shown_sheet_label(const std::string& text) {
    const std::string_view p(kSectionRow);
    const std::string_view before = p.substr(0, p.find("%1"));
    // Only cells beginning with the section label's English prefix ("Section ") go through the
    // pattern search; numbers and other cells come back untouched.
    if (!text.starts_with(before)) return text;
    return shown_filled(text).value_or(text);
}

void layout_survey_book(Document& doc) {
    Grid& g = doc.SG3;
    // Resizes to 15 columns and 1500 rows; existing cell contents are not cleared.
    g.set_size(15, 1500);
    g.set_fixed_rows(2);
    // Old spans are dropped first, so calling this again does not stack spans.
    g.clear_merges();
    g.set_row(0, {VT_NOOP("Table", "Pipe #"), VT_NOOP("Table", "Node"), "", VT_NOOP("Table", "Stadia Wires"), "", "",
                  VT_NOOP("Table", "Zenith"), "", "", VT_NOOP("Table", "H.I."), VT_NOOP("Table", "Elevation"), "",
                  VT_NOOP("Table", "Distance"), "", ""});
    g.set_row(
        1, {"", VT_NOOP("Table", "From #"), VT_NOOP("Table", "To #"), VT_NOOP("Table", "Lower"),
            VT_NOOP("Table", "Middle"), VT_NOOP("Table", "Upper"), VT_NOOP("Table", "Deg"), VT_NOOP("Table", "Min"),
            VT_NOOP("Table", "Sec"), "", VT_NOOP("Table", "From"), VT_NOOP("Table", "To"), VT_NOOP("Table", "Partial"),
            VT_NOOP("Table", "From"), VT_NOOP("Table", "To")});
    // Each span reads as column, row, columns spanned, rows spanned. They match the sub-headers of
    // row 1: "Pipe #" and "H.I." cover both header rows, and "Node", "Stadia Wires", "Zenith",
    // "Elevation" and "Distance" span their sub-columns.
    g.merge(0, 0, 1, 2);
    g.merge(1, 0, 2, 1);
    g.merge(3, 0, 3, 1);
    g.merge(6, 0, 3, 1);
    g.merge(9, 0, 1, 2);
    g.merge(10, 0, 2, 1);
    g.merge(12, 0, 3, 1);
    // Rows 2 to 1499 get the numbers 1 to 1498 below the two fixed header rows.
    for (int r = 2; r < 1500; ++r) g.set_cell(0, r, std::to_string(r - 1));
}

void single_section(Document& doc) {
    // The section lists hold the line's start and end, with any boxes between them, as texts with
    // two decimals (0 becomes "0.00"). The profile ends must be current, as set by
    // update_profile_ends.
    doc.seccionesx = {numtext::format_fixed(doc.first_distance, 2), numtext::format_fixed(doc.last_distance, 2)};
    doc.seccionesz = {numtext::format_fixed(doc.first_elevation, 2), numtext::format_fixed(doc.last_elevation, 2)};
    doc.nsecciones = 1;
    doc.nvalvulasaire = 0;
    doc.nvalvulaslavado = 0;
    doc.xva.clear();
    doc.yva.clear();
    doc.xvl.clear();
    doc.yvl.clear();
}

void update_profile_ends(Document& doc) {
    // An empty list gives 0 for both ends.
    auto first = [](const std::vector<std::string>& l) { return l.empty() ? 0.0 : numtext::val(l.front()); };
    auto last = [](const std::vector<std::string>& l) { return l.empty() ? 0.0 : numtext::val(l.back()); };
    doc.first_distance = first(doc.listacam);
    doc.last_distance = last(doc.listacam);
    doc.first_elevation = first(doc.listacota);
    doc.last_elevation = last(doc.listacota);
}

int station_count(const Document& doc) {
    // The design reads only stations present in both lists. For example, 10 distances, 9
    // elevations and nestaciones 12 give 9 stations.
    int n = std::min<int>(static_cast<int>(doc.listacam.size()), static_cast<int>(doc.listacota.size()));
    // A negative nestaciones gives 0.
    return std::max(0, std::min(n, doc.nestaciones));
}

// There is no bounds check; i must stay between 0 and station_count() minus 1.
double station_x(const Document& doc, int i) { return numtext::val(doc.listacam[static_cast<size_t>(i)]); }
double station_z(const Document& doc, int i) { return numtext::val(doc.listacota[static_cast<size_t>(i)]); }

double ground_elevation(const Document& doc, double cam) {
    const int n = station_count(doc);
    // With no station the ground is 0; with one station it is that station's elevation everywhere.
    if (n < 2) return n == 1 ? station_z(doc, 0) : 0;
    cam = std::clamp(cam, std::min(doc.first_distance, doc.last_distance), std::max(doc.first_distance, doc.last_distance));
    // If no pair of stations brackets the distance, the last segment is used.
    int seg = n - 2;
    for (int i = 0; i + 1 < n; ++i) {
        if (station_x(doc, i) <= cam && cam <= station_x(doc, i + 1)) {
            seg = i;
            break;
        }
    }
    const double x0 = station_x(doc, seg), x1 = station_x(doc, seg + 1);
    const double z0 = station_z(doc, seg), z1 = station_z(doc, seg + 1);
    // Two stations at the same distance would divide by zero, so the first one's elevation is
    // returned.
    if (x1 == x0) return z0;
    // For example, stations (0, 1000) and (100, 990) at distance 25 give 1000 - 10 * 25 / 100 =
    // 997.5.
    return z0 + (z1 - z0) * (cam - x0) / (x1 - x0);
}

}  // namespace velmora::tosquin
