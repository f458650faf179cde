#include "budget/engine/project.h"

#include "budget/engine/catalogues.h"
#include "budget/engine/report.h"
#include "budget/engine/transport.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/translate.h"
#include "common/unsaved.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>

namespace velmora::budget {
namespace fs = std::filesystem;

namespace {

std::string today_text() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    return buf;
}

void set_header(Grid& g, const std::vector<std::string>& texts) {
    for (size_t c = 0; c < texts.size(); ++c) g.set_cell(static_cast<int>(c), 0, texts[c]);
}

void reset(Grid& g, int cols, int rows, int fixed_rows, int fixed_cols) {
    g = Grid(cols, rows, fixed_rows, fixed_cols);
}

// Stored in English in the project's .ind file and the report; shown in the
// user's language.
const std::vector<std::string> kIndirectLabels = {
    VT_NOOP("Budget", "Detailed Engineering Design"),
    VT_NOOP("Budget", "Design Evaluation"),
    VT_NOOP("Budget", "Land (Including water sources)"),
    VT_NOOP("Budget", "Training"),
    VT_NOOP("Budget", "Technical Management"),
    VT_NOOP("Budget", "Overhead"),
    VT_NOOP("Budget", "Supervision"),
    VT_NOOP("Budget", "Profits"),
    VT_NOOP("Budget", "Others")};

// The component list entry `a` as an integer, strictly: a count that is not
// an integer stops the rebuild.
long long list_int_strict(const std::vector<std::string>& list, int a, const char* what) {
    if (a < 0 || static_cast<size_t>(a) >= list.size())
        throw CommandError(fill(vtr("Budget", "Component %1 of the project is not in the components list (%2)"),
                                {std::to_string(a), vtr("Budget", what)}));
    try {
        return numtext::read_int_strict(list[static_cast<size_t>(a)]);
    } catch (const ConversionError& e) {
        // Entry a of the lists comes from line a + 2 of the works catalogue.
        throw ConversionError(fill(vtr("Budget", "%1 (obras.csv, line %2, %3)"),
                                   {e.what(), std::to_string(a + 2), vtr("Budget", what)}));
    }
}

}  // namespace

std::array<Grid*, 9> project_tables(Document& doc) {
    return {&doc.SG1, &doc.SG2, &doc.SG3, &doc.SG4, &doc.SG5, &doc.SG6, &doc.SG7, &doc.SG8, &doc.SG9};
}

const std::vector<std::string>& indirect_cost_labels() { return kIndirectLabels; }

void inicializardatos(Document& doc, Messages& messages) {
    doc.saved = true;
    doc.report_outdated = false;
    doc.save_button_enabled = false;
    doc.save_menu_enabled = false;
    load_catalogues(doc);

    reset(doc.SG1, 2, 5, 0, 1);
    const char* id_labels[] = {VT_NOOP("Table", "Community"), VT_NOOP("Table", "Location"),
                               VT_NOOP("Table", "Households"), VT_NOOP("Table", "Type"), VT_NOOP("Table", "Date")};
    for (int r = 0; r < 5; ++r) doc.SG1.set_cell(0, r, id_labels[r]);
    doc.SG1.set_cell(1, 4, doc.today.empty() ? today_text() : doc.today);
    doc.SG1.set_col_width(0, 100);
    doc.SG1.set_col_width(1, 200);

    int components = std::max(1, doc.SGlistaobras.row_count() - 1);
    reset(doc.SG2, 4, components, 1, 3);
    set_header(doc.SG2, {VT_NOOP("Table", "Idx"), VT_NOOP("Table", "Component"), VT_NOOP("Table", "Unit"),
                         VT_NOOP("Table", "Quantity")});
    for (int i = 1; i < components; ++i) {
        doc.SG2.set_cell(0, i, doc.nobra[static_cast<size_t>(i)]);
        doc.SG2.set_cell(1, i, doc.obra[static_cast<size_t>(i)]);
        doc.SG2.set_cell(2, i, doc.unidad[static_cast<size_t>(i)]);
    }
    doc.SG2.set_col_width(1, 400);

    reset(doc.SG3, 2, 1, 1, 2);
    set_header(doc.SG3, {VT_NOOP("Table", "Idx"), VT_NOOP("Table", "Component")});
    doc.SG3.set_col_width(1, 400);
    doc.maxde = doc.maxds = 0;

    auto pipes = pipe_rows(doc);
    int rows = static_cast<int>(pipes.size()) + 1;
    reset(doc.SG4, 3, rows, 1, 2);
    set_header(doc.SG4, {VT_NOOP("Table", "Code"), VT_NOOP("Table", "Pipes"), VT_NOOP("Table", "Length [m]")});
    doc.SG4.set_col_width(1, 400);
    doc.SG4.set_col_width(2, 80);
    reset(doc.SG5, 4, rows, 1, 2);
    set_header(doc.SG5, {VT_NOOP("Table", "Code"), VT_NOOP("Table", "Pipes"), VT_NOOP("Table", "Length [m]"),
                         VT_NOOP("Table", "No HH connections")});
    doc.SG5.set_col_width(1, 400);
    doc.SG5.set_col_width(2, 80);
    doc.SG5.set_col_width(3, 120);
    doc.diametro.assign(1, "");
    for (size_t n = 0; n < pipes.size(); ++n) {
        int r = static_cast<int>(n) + 1;
        for (Grid* g : {&doc.SG4, &doc.SG5}) {
            g->set_cell(0, r, doc.SGprecios(0, pipes[n]));
            g->set_cell(1, r, doc.SGprecios(2, pipes[n]));
        }
        doc.diametro.push_back(doc.SGprecios(7, pipes[n]));
    }

    reset(doc.SG6, 3, 1, 1, 0);
    set_header(doc.SG6, {VT_NOOP("Table", "Code"), VT_NOOP("Table", "Description"), "%"});
    doc.SG6.set_col_width(1, 200);
    cargaraportes(doc, messages);

    init_transport_table(doc);

    reset(doc.SG8, 3, 10, 1, 0);
    set_header(doc.SG8, {VT_NOOP("Table", "Description"), VT_NOOP("Table", "Cost"), "%"});
    for (int j = 1; j <= 9; ++j) doc.SG8.set_cell(0, j, kIndirectLabels[static_cast<size_t>(j - 1)]);
    doc.SG8.set_col_width(0, 250);

    auto tools = textfile::read_lines(doc.files_dir / "herram.cst");
    doc.tools_percentage = tools.empty() ? "" : numtext::canonical_decimal(tools[0]);
    read_table_file(doc.SG9, doc.files_dir / "aportes.csv");
    doc.SG9.set_fixed_rows(1);
}

void condicionesiniciales(Document& doc, Messages& messages) {
    for (Grid* g : project_tables(doc)) g->clear();
    // The report of the discarded project goes with it.
    for (Grid* g : {&doc.SG11, &doc.SG12, &doc.SG13, &doc.SG14, &doc.SG15, &doc.SG16, &doc.SG17}) *g = Grid();
    inicializardatos(doc, messages);
    doc.others_description.clear();
    doc.project_file.clear();
    doc.saved = true;
    doc.report_outdated = false;
    doc.save_button_enabled = doc.save_menu_enabled = true;
    inicializar(doc);
}

namespace {

struct Rows {
    int maxde = 0, maxds = 0;
};

// The Diameters table has one row per unit of every component with fittings
// and one column per inlet and outlet. Beyond these sizes it could be neither
// shown nor held in memory, so the command stops with a message instead.
constexpr long long kMaxDiameterRows = 10000;
constexpr long long kMaxFittings = 100;

// Step 2 of the Diameters rebuild; with `build_rows` it calls `row` for every
// row appended, after counting the units against the table's size (opening a
// project only takes the largest counts of inlets and outlets).
template <class RowFn>
Rows scan_quantities(const Document& doc, bool build_rows, RowFn&& row) {
    Rows m;
    long long units = 0;
    for (int a = 1; a < doc.SG2.row_count(); ++a) {
        long long n = int_or_zero(doc.SG2(3, a));
        if (n <= 0) continue;
        const char* inlets = VT_NOOP("Budget", "inlets");
        const char* outlets = VT_NOOP("Budget", "outlets");
        long long d = list_int_strict(doc.ne, a, inlets);
        long long e = list_int_strict(doc.ns, a, outlets);
        for (auto [count, what] : {std::pair{d, inlets}, std::pair{e, outlets}})
            if (count > kMaxFittings)
                throw CommandError(fill(vtr("Budget", "obras.csv, line %1: %2 %3; a component has at most %4"),
                                        {std::to_string(a + 2), std::to_string(count), vtr("Budget", what),
                                         std::to_string(kMaxFittings)}));
        if (d > 0 || e > 0) {
            units += n;
            if (build_rows && units > kMaxDiameterRows)
                throw CommandError(fill(vtr("Budget", "The components with fittings add up to more than %1 units (row "
                                                      "%2, quantity %3); the Diameters table cannot hold them"),
                                        {std::to_string(kMaxDiameterRows), std::to_string(a), std::to_string(n)}));
            m.maxde = std::max(m.maxde, static_cast<int>(d));
            m.maxds = std::max(m.maxds, static_cast<int>(e));
            if (build_rows)
                for (long long k = 1; k <= n; ++k) row(a, n, k, static_cast<int>(d), static_cast<int>(e));
        }
    }
    return m;
}

}  // namespace

void set_max_inlets_outlets(Document& doc) {
    Rows m = scan_quantities(doc, false, [](int, long long, long long, int, int) {});
    doc.maxde = m.maxde;
    doc.maxds = m.maxds;
}

void diametros(Document& doc) {
    // The diameters typed so far, by component, unit number and column
    // header ("Inlet fi 2"): a row that still exists after the rebuild keeps
    // them.
    std::map<std::tuple<long long, int, std::string>, std::string> typed;
    {
        std::map<long long, int> units;
        const Grid& old = doc.SG3;
        for (int r = 1; r < old.row_count(); ++r) {
            long long a = int_or_zero(old(0, r));
            int k = ++units[a];
            for (int c = 2; c < old.col_count(); ++c)
                if (!old(c, r).empty() && old(c, r) != "-----") typed[{a, k, old(c, 0)}] = old(c, r);
        }
    }
    struct Line {
        int a, d, e;
        std::string name;
        int unit;
    };
    std::vector<Line> lines;
    Rows m = scan_quantities(doc, true, [&](int a, long long n, long long k, int d, int e) {
        std::string name = doc.obra[static_cast<size_t>(a)];
        // Kept in English in the project's .dia file; shown through shown_label.
        if (n >= 2) name += " - No. " + std::to_string(k);
        lines.push_back({a, d, e, name, static_cast<int>(k)});
    });
    doc.maxde = m.maxde;
    doc.maxds = m.maxds;
    int cols = m.maxde + m.maxds + 2;
    Grid g(cols, static_cast<int>(lines.size()) + 1, 1, 2);
    g.set_col_width(1, 400);
    g.set_cell(0, 0, VT_NOOP("Table", "Idx"));
    g.set_cell(1, 0, VT_NOOP("Table", "Component"));
    // Stored as "Inlet fi 2" (the project's .dia file); the window shows them
    // through diameter_header_text.
    for (int k = 1; k <= m.maxde; ++k) g.set_cell(k + 1, 0, "Inlet fi " + std::to_string(k));
    for (int k = 1; k <= m.maxds; ++k) g.set_cell(m.maxde + k + 1, 0, "Outlet fi " + std::to_string(k));
    for (size_t i = 0; i < lines.size(); ++i) {
        int r = static_cast<int>(i) + 1;
        const Line& l = lines[i];
        g.set_cell(0, r, std::to_string(l.a));
        g.set_cell(1, r, l.name);
        for (int c = 2; c < cols; ++c) {
            auto it = typed.find({l.a, l.unit, g(c, 0)});
            if (it != typed.end()) g.set_cell(c, r, it->second);
        }
        for (int c = l.d + 2; c <= m.maxde + 1; ++c) g.set_cell(c, r, "-----");
        for (int c = m.maxde + l.e + 2; c <= m.maxde + m.maxds + 1; ++c) g.set_cell(c, r, "-----");
    }
    doc.SG3 = std::move(g);
}

bool match_components(Document& doc, Messages& messages) {
    const Grid& old = doc.SG2;
    const size_t listed = doc.obra.size();
    bool aligned = old.row_count() == static_cast<int>(std::max<size_t>(listed, 1));
    for (int r = 1; aligned && r < old.row_count(); ++r)
        aligned = old(0, r) == doc.nobra[static_cast<size_t>(r)] && old(1, r) == doc.obra[static_cast<size_t>(r)];
    if (aligned) return false;

    // The works-list entry of each project row: the same code and name; else
    // the same name under another code; else none.
    std::vector<int> to(static_cast<size_t>(std::max(old.row_count(), 1)), 0);
    std::vector<std::string> missing;
    for (int r = 1; r < old.row_count(); ++r) {
        int found = 0;
        for (size_t i = 1; i < listed && !found; ++i)
            if (doc.nobra[i] == old(0, r) && doc.obra[i] == old(1, r)) found = static_cast<int>(i);
        for (size_t i = 1; i < listed && !found; ++i)
            if (doc.obra[i] == old(1, r)) found = static_cast<int>(i);
        to[static_cast<size_t>(r)] = found;
        if (!found && !old(3, r).empty() && doc.num(old(3, r)) != 0)
            missing.push_back(fill(vtr("Budget", "\"%1\" (code %2, quantity %3)"), {old(1, r), old(0, r), old(3, r)}));
    }
    Grid g(4, static_cast<int>(std::max<size_t>(listed, 1)), 1, 3);
    g.set_row(0, {VT_NOOP("Table", "Idx"), VT_NOOP("Table", "Component"), VT_NOOP("Table", "Unit"),
                  VT_NOOP("Table", "Quantity")});
    g.set_col_width(1, 400);
    for (size_t i = 1; i < listed; ++i)
        g.set_row(static_cast<int>(i), {doc.nobra[i], doc.obra[i], doc.unidad[i], ""});
    for (int r = 1; r < old.row_count(); ++r)
        if (int i = to[static_cast<size_t>(r)]) g.set_cell(3, i, old(3, r));
    doc.SG2 = std::move(g);

    // The Diameters rows follow their components; the rebuild keeps what was
    // typed and lays the columns out for the counts of the works list.
    Grid& d = doc.SG3;
    for (int r = d.row_count() - 1; r >= 1; --r) {
        long long a = int_or_zero(d(0, r));
        int i = a > 0 && a < static_cast<long long>(to.size()) ? to[static_cast<size_t>(a)] : 0;
        if (i) d.set_cell(0, r, std::to_string(i));
        else d.delete_row(r);
    }
    diametros(doc);

    if (!missing.empty()) {
        std::string text = vtr("Budget", "These components of the project are no longer in the list of components; "
                                         "their quantities were left out:");
        for (const auto& m : missing) text += "\n" + m;
        messages.warning("Warning", text);
    }
    return true;
}

bool cargarproyecto(Document& doc, const fs::path& bfl, Messages& messages, const FileSource& files) {
    auto lines = files.lines(bfl);
    doc.others_description = lines.size() > 0 ? lines[0] : "";
    doc.tools_percentage = lines.size() > 1 ? numtext::canonical_decimal(lines[1]) : "";
    auto tables = project_tables(doc);
    for (size_t k = 0; k < tables.size(); ++k) {
        fs::path file = bfl;
        file.replace_extension(kTableExtensions[k]);
        read_table_file(*tables[k], file, files);
    }
    if (match_components(doc, messages)) return true;
    set_max_inlets_outlets(doc);
    return false;
}

textfile::AtomicGroup project_group(const Document& doc, const fs::path& bfl) {
    textfile::AtomicGroup group;
    group.add_lines(bfl, {doc.others_description, doc.tools_percentage, "0"});
    const std::array<const Grid*, 9> tables{&doc.SG1, &doc.SG2, &doc.SG3, &doc.SG4, &doc.SG5,
                                            &doc.SG6, &doc.SG7, &doc.SG8, &doc.SG9};
    for (size_t k = 0; k < tables.size(); ++k) {
        fs::path file = bfl;
        file.replace_extension(kTableExtensions[k]);
        group.add_lines(file, table_file_lines(*tables[k]));
    }
    return group;
}

void salvarproyecto(Document& doc, const fs::path& bfl) { project_group(doc, bfl).commit(); }

Snapshot project_snapshot(const Document& doc) { return snapshot_of(project_group(doc, "project.bfl")); }

void restore_snapshot(Document& doc, const Snapshot& snapshot) {
    // A state of this session lines up with the works list: nothing to say.
    ScriptedMessages quiet;
    cargarproyecto(doc, "project.bfl", quiet, SnapshotFiles(snapshot));
    doc.report_outdated = true;
}

void open_recovered(Document& doc, const Snapshot& snapshot, const fs::path& project, Messages& messages) {
    cargarproyecto(doc, "project.bfl", messages, SnapshotFiles(snapshot));
    doc.project_file = project;
    doc.report_outdated = true;
    doc.save_button_enabled = doc.save_menu_enabled = true;
    doc.saved = false;
}

fs::path project_name_for(const fs::path& chosen) {
    fs::path p = chosen;
    if (p.extension() != ".bfl") p.replace_extension(".bfl");
    return p;
}

bool may_discard_project(Document& doc, FileDialogs& dialogs, Messages& messages) {
    return may_discard_changes(!doc.saved, messages, [&] { return save_command(doc, dialogs); },
                               vtr("Budget", kModifiedQuestion));
}

bool new_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    if (!may_discard_project(doc, dialogs, messages)) return false;
    condicionesiniciales(doc, messages);
    return true;
}

bool open_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    if (!may_discard_project(doc, dialogs, messages)) return false;
    FileDialogRequest req;
    req.filter = vtr("Budget", kProjectFilter);
    req.initial_dir = doc.projects_dir;
    auto choice = dialogs.open(req);
    auto flags = [&doc](bool rematched) {
        doc.report_outdated = true;
        doc.save_button_enabled = doc.save_menu_enabled = true;
        // Components matched to a changed works list are a change to save.
        doc.saved = !rematched;
    };
    if (!choice) {
        flags(false);
        return false;
    }
    doc.project_file = choice->path;
    try {
        flags(cargarproyecto(doc, choice->path, messages));
    } catch (...) {
        // A table that cannot be read stops the opening; the flags are still
        // those of the Open command.
        flags(false);
        throw;
    }
    return true;
}

bool save_command(Document& doc, FileDialogs& dialogs) {
    FileDialogRequest req;
    req.filter = vtr("Budget", kProjectFilter);
    req.initial_dir = doc.projects_dir;
    req.file_name = doc.project_file.filename().string();
    auto choice = dialogs.save(req);
    if (!choice) return false;
    fs::path name = project_name_for(choice->path);
    doc.project_file = name;
    salvarproyecto(doc, name);
    doc.saved = true;
    return true;
}

bool close_command(Document& doc, FileDialogs& dialogs, Messages& messages) {
    return may_discard_project(doc, dialogs, messages);
}

void table_edited(Document& doc, ProjectTable table, int col, int row) {
    doc.saved = false;
    doc.report_outdated = true;
    doc.save_button_enabled = doc.save_menu_enabled = true;
    switch (table) {
        case ProjectTable::SG2:
            diametros(doc);
            doc.cambio_materiales = true;
            break;
        case ProjectTable::SG4:
        case ProjectTable::SG5: doc.cambio_materiales = true; break;
        case ProjectTable::SG7: transport_totals(doc); break;
        case ProjectTable::SG8:
            if (row >= 1 && col == 1) doc.SG8.set_cell(2, row, "----");
            if (row >= 1 && col == 2) doc.SG8.set_cell(1, row, "----");
            break;
        default: break;
    }
}

void others_field_edited(Document& doc) { doc.saved = false; }

void tools_field_edited(Document& doc) {
    doc.saved = false;
    doc.report_outdated = true;
    doc.save_menu_enabled = true;
    doc.save_button_enabled = false;
}

}  // namespace velmora::budget
