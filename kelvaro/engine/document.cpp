#include "kelvaro/engine/document.h"

#include "common/numtext.h"
#include "common/translate.h"

namespace velmora::kelvaro {

void set_zcsg2_headers(Grid& g) {
    g.set_fixed_rows(2);
    if (g.col_count() < 12) g.set_col_count(12);
    if (g.row_count() < 3) g.set_row_count(3);
    const char* row0[] = {VT_NOOP("Table", "Pipe #"),
                          VT_NOOP("Table", "Node"),
                          "",
                          VT_NOOP("Table", "Length [m]"),
                          VT_NOOP("Table", "Flow"),
                          "",
                          VT_NOOP("Table", "Instantaneous"),
                          VT_NOOP("Table", "For designing"),
                          VT_NOOP("Table", "Diameter"),
                          VT_NOOP("Table", "HWC"),
                          VT_NOOP("Table", "Hf"),
                          VT_NOOP("Table", "Cost")};
    for (int c = 0; c < 12; ++c) g.set_cell(c, 0, row0[c]);
    g.set_cell(1, 1, VT_NOOP("Table", "From #"));
    g.set_cell(2, 1, VT_NOOP("Table", "To #"));
    g.set_cell(4, 1, VT_NOOP("Table", "In Pipe"));
    g.clear_merges();
    g.merge(1, 0, 2, 1);
    g.merge(4, 0, 2, 1);
    g.set_col_width(5, 72);
    g.set_col_width(6, 72);
}

void set_zcsg3_headers(Grid& g) {
    g.set_fixed_rows(1);
    if (g.col_count() < 5) g.set_col_count(5);
    if (g.row_count() < 2) g.set_row_count(2);
    const char* row0[] = {VT_NOOP("Table", "Node"), VT_NOOP("Table", "Flow"), VT_NOOP("Table", "Elevation"),
                          VT_NOOP("Table", "Gradient"), VT_NOOP("Table", "Pressure")};
    for (int c = 0; c < 5; ++c) g.set_cell(c, 0, row0[c]);
}

void set_zcsg4_headers(Grid& g) {
    g.set_fixed_rows(2);
    if (g.col_count() < 8) g.set_col_count(8);
    const char* row0[] = {VT_NOOP("Table", "Pipe #"),  VT_NOOP("Table", "Node #"),         "",
                          VT_NOOP("Table", "Length"),  VT_NOOP("Table", "Node Elevation"), "",
                          VT_NOOP("Table", "# of HH"), VT_NOOP("Table", "Network #")};
    for (int c = 0; c < 8; ++c) g.set_cell(c, 0, row0[c]);
    g.set_cell(1, 1, VT_NOOP("Table", "From"));
    g.set_cell(2, 1, VT_NOOP("Table", "To"));
    g.set_cell(4, 1, VT_NOOP("Table", "From"));
    g.set_cell(5, 1, VT_NOOP("Table", "To"));
    g.clear_merges();
    for (int c : {0, 3, 6, 7}) g.merge(c, 0, 1, 2);
    g.merge(1, 0, 2, 1);
    g.merge(4, 0, 2, 1);
    for (int c : {0, 1, 2, 6}) g.set_col_width(c, 40);
}

void set_zcsg5_headers(Grid& g, const std::string& unidaddiametro) {
    g.set_fixed_rows(2);
    g.set_fixed_cols(2);
    if (g.col_count() < 19) g.set_col_count(19);
    if (g.row_count() < 2) g.set_row_count(2);
    const char* row0[] = {VT_NOOP("Table", "Network"),
                          VT_NOOP("Table", "Pipe #"),
                          VT_NOOP("Table", "Node"),
                          "",
                          VT_NOOP("Table", "Length [m]"),
                          VT_NOOP("Table", "Flow"),
                          "",
                          "",
                          "",
                          "",
                          VT_NOOP("Table", "HWC"),
                          VT_NOOP("Table", "Hf"),
                          VT_NOOP("Table", "Cost"),
                          VT_NOOP("Table", "Elevation"),
                          "",
                          VT_NOOP("Table", "Hydraulic Gradient Line"),
                          "",
                          VT_NOOP("Table", "Residual Pressure"),
                          ""};
    for (int c = 0; c < 19; ++c) g.set_cell(c, 0, row0[c]);
    // The unit is the Options' (inch: ["], or [mm]); both headers are marked
    // for the translation.
    [[maybe_unused]] const char* const kDiameterHeaders[] = {VT_NOOP("Table", "Diameter [\"]"),
                                                             VT_NOOP("Table", "Diameter [mm]")};
    g.set_cell(9, 0, "Diameter [" + unidaddiametro + "]");
    const char* row1[] = {"",
                          "",
                          VT_NOOP("Table", "From #"),
                          VT_NOOP("Table", "To #"),
                          "",
                          VT_NOOP("Table", "In Node"),
                          VT_NOOP("Table", "In Pipe"),
                          VT_NOOP("Table", "Instantaneous"),
                          VT_NOOP("Table", "For design"),
                          "",
                          "",
                          "",
                          "",
                          VT_NOOP("Table", "From"),
                          VT_NOOP("Table", "To"),
                          VT_NOOP("Table", "From"),
                          VT_NOOP("Table", "To"),
                          VT_NOOP("Table", "From"),
                          VT_NOOP("Table", "To")};
    for (int c = 0; c < 19; ++c) g.set_cell(c, 1, row1[c]);
    g.clear_merges();
    for (int c : {0, 1, 4, 9, 10, 11, 12}) g.merge(c, 0, 1, 2);
    g.merge(2, 0, 2, 1);
    g.merge(5, 0, 4, 1);
    g.merge(13, 0, 2, 1);
    g.merge(15, 0, 2, 1);
    g.merge(17, 0, 2, 1);
    g.set_col_width(7, 72);
    g.set_col_width(8, 72);
}

void set_zcsg6_headers(Grid& g) {
    g.set_fixed_rows(1);
    g.set_fixed_cols(2);
    if (g.col_count() < 6) g.set_col_count(6);
    if (g.row_count() < 2) g.set_row_count(2);
    const char* row0[] = {VT_NOOP("Table", "Network"),   VT_NOOP("Table", "Node"),     VT_NOOP("Table", "Flow"),
                          VT_NOOP("Table", "Elevation"), VT_NOOP("Table", "Gradient"), VT_NOOP("Table", "Pressure")};
    for (int c = 0; c < 6; ++c) g.set_cell(c, 0, row0[c]);
}

Document::Document()
    : ZCSG2(12, 3, 2, 0), ZCSG3(5, 2, 1, 0), ZCSG4(8, 30, 2, 0), ZCSG5(19, 3, 2, 2), ZCSG6(6, 2, 1, 2),
      catalogue(7, 2, 1, 0), units(3, 8, 1, 0) {
    set_zcsg2_headers(ZCSG2);
    set_zcsg3_headers(ZCSG3);
    set_zcsg4_headers(ZCSG4);
    set_zcsg5_headers(ZCSG5, unidaddiametro);
    set_zcsg6_headers(ZCSG6);
}

void permitir(Document& doc, bool variable) { doc.plan_tools_enabled = variable; }

namespace {

void append(std::string& out, const std::string& item) {
    out += item;
    out += '\x1f';
}

void append(std::string& out, const TextList& items) {
    for (const auto& item : items) append(out, item);
    out += '\x1e';
}

bool row_blank(const Grid& g, int r) {
    for (int c = col::kFrom; c <= col::kNetwork; ++c)
        if (!g(c, r).empty()) return false;
    return true;
}

}  // namespace

std::string calculation_inputs(const Document& doc) {
    std::string out;
    append(out, TextList{doc.Edit2, doc.Edit3, numtext::format_general(doc.IQF), doc.unidaddiametro});
    const Grid& g = doc.ZCSG4;
    int last = g.row_count() - 1;
    while (last >= kFirstPipeRow && row_blank(g, last)) --last;
    for (int r = kFirstPipeRow; r <= last; ++r) append(out, g.row(r, 0, col::kNetwork + 1));
    append(out, doc.bpbnudos);
    append(out, doc.diamnominal);
    append(out, doc.diaminterno);
    append(out, doc.costounitario);
    append(out, doc.chwlista);
    for (int r = 0; r < doc.catalogue.row_count(); ++r) append(out, doc.catalogue.row(r));
    return out;
}

bool results_out_of_date(const Document& doc) {
    const bool holds_results = doc.ZCSG5.row_count() > 2 && !doc.ZCSG5(1, 2).empty();
    return holds_results && calculation_inputs(doc) != doc.calculated_inputs;
}

void note_edit(Document& doc) {
    if (results_out_of_date(doc)) doc.calculate_enabled = true;
}

void clear_results(Document& doc) {
    doc.ZCSG5.set_row_count(2);
    doc.ZCSG5.clear_merges();
    set_zcsg5_headers(doc.ZCSG5, doc.unidaddiametro);
    doc.ZCSG6.set_row_count(1);
    doc.ZCSG6.clear_merges();
    set_zcsg6_headers(doc.ZCSG6);
    doc.calculated_inputs.clear();
    doc.mostrarcalculos = false;
    doc.print_enabled = false;
    doc.profiles_enabled = false;
    doc.current_tab = 0;
}

}  // namespace velmora::kelvaro
