#include "marulet/engine/document.h"

#include "common/numtext.h"
#include "common/translate.h"

namespace velmora::marulet {

Document::Document()
    : SG4(kPipeCols, 50, 2, 1), ZCSG5(kResultCols, 50, 2, 1), materials(3, 2, 1, 0), units(3, 8, 1, 0) {
    for (int c : {0, 1, 2, 6}) SG4.set_col_width(c, 40);
    SG4.merge(0, 0, 1, 2);
    SG4.merge(1, 0, 2, 1);
    SG4.merge(3, 0, 1, 2);
    SG4.merge(4, 0, 2, 1);
    for (int c = 6; c <= 10; ++c) SG4.merge(c, 0, 1, 2);
    for (int c : {7, 8, 9}) SG4.set_editor(c, ColumnEditor{EditorKind::DropDown, {}});
    SG4.set_editor(0, ColumnEditor{EditorKind::ReadOnly, {}});
    for (int c : {0, 1, 2, 3, 4, 15, 18, 21}) ZCSG5.set_col_width(c, 45);
    ZCSG5.set_col_width(17, 77);
    materials.set_row(0, {VT_NOOP("Table", "Description"), VT_NOOP("Table", "Manning Coefficient"),
                          VT_NOOP("Table", "Infiltration rate L/D/M")});
    set_headers(*this);
    ocultarcolumnas(*this);
}

int data_rows(const Document& doc) { return doc.SG4.row_count() > 2 ? doc.SG4.row_count() - 2 : 0; }

double valor(const Grid& grid, int col, int row) { return numtext::read_lenient(grid(col, row)); }
const std::string& denudo(const Document& doc, int row) { return doc.SG4(kFrom, row); }
const std::string& anudo(const Document& doc, int row) { return doc.SG4(kTo, row); }

namespace {

void append(std::string& out, const std::vector<std::string>& items) {
    for (const auto& item : items) out += item + '\x1f';
    out += '\x1e';
}

}  // namespace

std::string calculation_inputs(const Document& doc) {
    std::string out;
    const DesignParameters& p = doc.parameters;
    std::vector<std::string> values;
    for (double v : {p.design_period, p.growth_rate, p.daily_usage, p.contribution, p.illegal_flow,
                     p.manhole_infiltration, p.min_slope, p.trench_depth, p.min_tractive_force, p.people_per_house,
                     p.min_velocity, p.max_velocity})
        values.push_back(numtext::format_general(v));
    values.push_back(doc.unidaddiametro);
    append(out, values);
    const Grid& g = doc.SG4;
    int last = g.row_count() - 1;
    auto blank = [&](int r) {
        for (int c = kFrom; c < kPipeCols; ++c)
            if (!g(c, r).empty()) return false;
        return true;
    };
    while (last >= 2 && blank(last)) --last;
    for (int r = 2; r <= last; ++r) append(out, g.row(r, 0, kPipeCols));
    for (int r = 0; r < doc.materials.row_count(); ++r) append(out, doc.materials.row(r));
    for (int r = 0; r < doc.catalogue.row_count(); ++r) append(out, doc.catalogue.row(r));
    return out;
}

bool results_out_of_date(const Document& doc) {
    return !doc.calculated_inputs.empty() && calculation_inputs(doc) != doc.calculated_inputs;
}

void set_headers(Document& doc) {
    Grid& g = doc.SG4;
    g.set_row(0, {VT_NOOP("Table", "Pipe #"), VT_NOOP("Table", "Node #"), "", VT_NOOP("Table", "LEN [M]"),
                  VT_NOOP("Table", "Ground Elev."), "", VT_NOOP("Table", "# of HH"), VT_NOOP("Table", "Mate- rial"),
                  "N \xC3\x98 [\"]", "N \xC3\x98 [mm]", "Int \xC3\x98 [\"]"});
    g.set_row(1, {"", VT_NOOP("Table", "From"), VT_NOOP("Table", "To"), "", VT_NOOP("Table", "From"),
                  VT_NOOP("Table", "To"), "", "", "", "", ""});
    Grid& z = doc.ZCSG5;
    z.set_row(0, {VT_NOOP("Table", "Pipe #"),
                  VT_NOOP("Table", "Node"),
                  "",
                  VT_NOOP("Table", "Pipe Elevation"),
                  "",
                  VT_NOOP("Table", "LEN [m]"),
                  VT_NOOP("Table", "Popula- tion"),
                  VT_NOOP("Table", "Harmond F."),
                  VT_NOOP("Table", "Flow [L/s]"),
                  "",
                  "",
                  "",
                  "",
                  "",
                  "N \xC3\x98 [" + doc.unidaddiametro + "]",
                  VT_NOOP("Table", "Type"),
                  VT_NOOP("Table", "Manning C"),
                  VT_NOOP("Table", "Inf. rate[L/D/M]"),
                  VT_NOOP("Table", "Slope %"),
                  VT_NOOP("Table", "V [M/s]"),
                  VT_NOOP("Table", "Hydraulic R"),
                  VT_NOOP("Table", "Draft [M]"),
                  VT_NOOP("Table", "Tractive F")});
    z.set_row(1, {"",
                  VT_NOOP("Table", "From #"),
                  VT_NOOP("Table", "To #"),
                  VT_NOOP("Table", "From #"),
                  VT_NOOP("Table", "To #"),
                  "",
                  "",
                  "",
                  VT_NOOP("Table", "Avg"),
                  VT_NOOP("Table", "HH"),
                  VT_NOOP("Table", "Infiltrated"),
                  VT_NOOP("Table", "Illegal C"),
                  VT_NOOP("Table", "In section"),
                  VT_NOOP("Table", "In Pipe"),
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  ""});
}

void ocultarcolumnas(Document& doc) {
    for (int c = 0; c < doc.SG4.col_count(); ++c) doc.SG4.set_hidden(c, false);
    doc.SG4.set_hidden(doc.unidaddiametro == kInchSign ? kNominalMm : kNominalInch, true);
    doc.SG4.set_hidden(kInternalInch, true);
}

}  // namespace velmora::marulet
