#include "marulet/engine/results_print.h"

#include "common/translate.h"
#include "marulet/engine/calculation.h"
#include "marulet/engine/profile_drawing.h"

namespace velmora::marulet {

TableDisplay results_display() {
    TableDisplay d;
    for (int c : {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 19, 20, 21, 22}) d.decimals[c] = 2;
    for (int c : {16, 18}) d.decimals[c] = 3;
    d.decimals[6] = 0;
    return d;
}

Printout results_printout(Document& doc, PlanEditor& editor, Messages& messages, Progress& progress,
                          const PrintRequest& request) {
    TitleBlock title;
    title.project = doc.project_file.empty() ? vtr("Marulet", "Untitled") : doc.project_file.stem().string();
    title.program = "Marulet";
    title.date = request.date.empty() ? print_date() : request.date;
    Printout printout(title);
    if (request.drawings) {
        const terrain::PlanArea area = plan_drawing_size(doc);
        // The plan's scale when its pipelines agree with the pipe lengths of
        // the pipe table; "Not to scale" for a sketched plan.
        const auto metres = plan_scale(plan_segments(doc.plan.tramosx, doc.plan.tramosy, doc.plan.tramosnudos, doc.SG4, kFrom));
        printout.add_drawing(
            vtr("Marulet", "Plan"), area.width, area.height, [&doc, &editor](Canvas& c) { trazargrafica(editor, doc, c, 1, 1); },
            metres.value_or(0));
        const bool grid = request.showgrid;
        printout.add_drawing(vtr("Marulet", "Profiles"), kPrintProfileWidth, kPrintProfileHeight, [&doc, grid](Canvas& c) {
            dibujarperfiles(doc, c, 1, 1, kPrintProfileWidth, kPrintProfileHeight, grid);
        });
        const std::string head = request.route;
        if (!head.empty() && !route_pieces(doc, head).empty())
            printout.add_drawing(fill(vtr("Marulet", "Profile from node %1 to its outlet"), {head}), kPrintProfileWidth,
                                 kPrintProfileHeight, [&doc, grid, head](Canvas& c) {
                                     dibujarperfiles(doc, c, 1, 1, kPrintProfileWidth, kPrintProfileHeight, grid, head);
                                 });
    }
    if (request.tables) {
        const TableDisplay shown = results_display();
        view_future(doc, messages, progress);
        PrintTable future = table_from_grid(doc.ZCSG5, vtr("Marulet", "Future situation"), -1, &shown);
        view_current(doc, messages, progress);
        PrintTable current = table_from_grid(doc.ZCSG5, vtr("Marulet", "Current situation"), -1, &shown);
        future.key_columns = current.key_columns = 2;
        printout.add_table(std::move(future));
        printout.add_table(std::move(current));
    }
    return printout;
}

}  // namespace velmora::marulet
