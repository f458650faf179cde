#include "kelvaro/engine/results_print.h"

#include "common/numtext.h"
#include "common/translate.h"
#include "kelvaro/engine/plan_drawing.h"

#include <algorithm>

namespace velmora::kelvaro {

namespace {

// Whether a residual pressure text lies below the minimum, both at the 2
// decimals the design compares.
bool below_minimum(const std::string& pressure, double minimum) {
    const auto shown = numtext::read_shown(pressure);
    return shown && numtext::round_to(shown->value, 2) < numtext::round_to(minimum, 2);
}

bool starts_a_network(const Document& doc, const std::string& node) {
    return std::find(doc.bpbnudos.begin(), doc.bpbnudos.end(), node) != doc.bpbnudos.end();
}

}  // namespace

TableDisplay results_display(const Document& doc) {
    TableDisplay d;
    for (int c : {4, 11, 13, 14, 15, 16, 17, 18}) d.decimals[c] = 2;
    for (int c : {5, 6, 7, 8}) d.decimals[c] = 3;
    for (int c : {10, 12}) d.decimals[c] = 0;
    if (!numtext::is_number(doc.Edit2)) return d;
    const double minimum = numtext::read_strict(doc.Edit2);
    const Grid& g = doc.ZCSG5;
    for (int r = g.fixed_rows(); r < g.row_count(); ++r) {
        if (g(1, r).empty()) continue;  // the "Total" row
        if (below_minimum(g(17, r), minimum) && !starts_a_network(doc, g(2, r))) d.flagged.insert({17, r});
        if (below_minimum(g(18, r), minimum)) d.flagged.insert({18, r});
    }
    return d;
}

TableDisplay nodes_display(const Document& doc) {
    TableDisplay d;
    d.decimals = {{2, 3}, {3, 2}, {4, 2}, {5, 2}};
    if (!numtext::is_number(doc.Edit2)) return d;
    const double minimum = numtext::read_strict(doc.Edit2);
    const Grid& g = doc.ZCSG6;
    for (int r = g.fixed_rows(); r < g.row_count(); ++r) {
        // Each network's first node is its source or box; a box also appears
        // as the last node of the network feeding it, with the pressure
        // arriving there, which is compared.
        const bool root = (r == g.fixed_rows() || g(0, r) != g(0, r - 1)) && starts_a_network(doc, g(1, r));
        if (!root && below_minimum(g(5, r), minimum)) d.flagged.insert({5, r});
    }
    return d;
}

Printout results_printout(const Document& doc, const PrintRequest& request) {
    TitleBlock title;
    title.project = doc.last_file.empty() ? vtr("Kelvaro", "Untitled") : doc.last_file.stem().string();
    title.program = "Kelvaro";
    title.date = request.date.empty() ? print_date() : request.date;
    Printout printout(title);
    if (request.drawings) {
        const PlanArea area = plan_drawing_size(doc);
        PlanEditor* editor = request.plan_editor;
        // The plan's scale when its pipelines agree with the pipe lengths of
        // the input table; "Not to scale" for a sketched plan.
        const auto metres = plan_scale(plan_segments(doc.tramosx, doc.tramosy, doc.tramosnudos, doc.ZCSG4, col::kFrom));
        printout.add_drawing(
            vtr("Kelvaro", "Plan"), area.width, area.height,
            [&doc, editor](Canvas& c) {
                draw_plan(c, doc, nullptr, 1, 1);
                if (editor) editor->draw_contours(c, 1, 1);
            },
            metres.value_or(0));
        ProfileOptions options = request.profile_options;
        options.black_pen = true;
        printout.add_drawing(vtr("Kelvaro", "Profiles"), kPrintProfileWidth, kPrintProfileHeight, [&doc, options](Canvas& c) {
            dibujarperfiles(doc, c, kPrintProfileWidth, kPrintProfileHeight, 1, 1, options);
        });
    }
    if (request.tables) {
        const TableDisplay pipes_shown = results_display(doc);
        const TableDisplay nodes_shown = nodes_display(doc);
        PrintTable pipes = table_from_grid(doc.ZCSG5, vtr("Kelvaro", "Pipes design"), -1, &pipes_shown);
        pipes.key_columns = 2;
        printout.add_table(std::move(pipes));
        PrintTable nodes = table_from_grid(doc.ZCSG6, vtr("Kelvaro", "Nodes conditions"), -1, &nodes_shown);
        printout.add_table(std::move(nodes));
    }
    return printout;
}

}  // namespace velmora::kelvaro
