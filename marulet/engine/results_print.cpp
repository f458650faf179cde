#include "marulet/engine/results_print.h"

#include "common/translate.h"
#include "marulet/engine/calculation.h"
#include "marulet/engine/profile_drawing.h"

namespace velmora::marulet {

Printout results_printout(Document& doc, PlanEditor& editor, Messages& messages, Progress& progress,
                          const PrintRequest& request) {
    TitleBlock title;
    title.project = doc.project_file.empty() ? "Untitled" : doc.project_file.stem().string();
    title.program = "Marulet";
    title.date = request.date.empty() ? print_date() : request.date;
    Printout printout(title);
    if (request.drawings) {
        const terrain::PlanArea area = plan_drawing_size(doc);
        printout.add_drawing("Plan", area.width, area.height,
                             [&doc, &editor](Canvas& c) { trazargrafica(editor, doc, c, 1, 1); });
        const bool grid = request.showgrid;
        printout.add_drawing("Profiles", kPrintProfileWidth, kPrintProfileHeight, [&doc, grid](Canvas& c) {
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
        view_future(doc, messages, progress);
        PrintTable future = table_from_grid(doc.ZCSG5, "Future situation");
        view_current(doc, messages, progress);
        PrintTable current = table_from_grid(doc.ZCSG5, "Current situation");
        future.key_columns = current.key_columns = 2;
        printout.add_table(std::move(future));
        printout.add_table(std::move(current));
    }
    return printout;
}

}  // namespace velmora::marulet
