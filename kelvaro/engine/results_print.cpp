#include "kelvaro/engine/results_print.h"

#include "kelvaro/engine/plan_drawing.h"

namespace velmora::kelvaro {

Printout results_printout(const Document& doc, const PrintRequest& request) {
    TitleBlock title;
    title.project = doc.last_file.empty() ? "Untitled" : doc.last_file.stem().string();
    title.program = "Kelvaro";
    title.date = request.date.empty() ? print_date() : request.date;
    Printout printout(title);
    if (request.drawings) {
        const PlanArea area = plan_drawing_size(doc);
        PlanEditor* editor = request.plan_editor;
        printout.add_drawing("Plan", area.width, area.height, [&doc, editor](Canvas& c) {
            draw_plan(c, doc, nullptr, 1, 1);
            if (editor) editor->draw_contours(c, 1, 1);
        });
        ProfileOptions options = request.profile_options;
        options.black_pen = true;
        printout.add_drawing("Profiles", kPrintProfileWidth, kPrintProfileHeight, [&doc, options](Canvas& c) {
            dibujarperfiles(doc, c, kPrintProfileWidth, kPrintProfileHeight, 1, 1, options);
        });
    }
    if (request.tables) {
        PrintTable pipes = table_from_grid(doc.ZCSG5, "Pipes design");
        pipes.key_columns = 2;
        printout.add_table(std::move(pipes));
        PrintTable nodes = table_from_grid(doc.ZCSG6, "Nodes conditions");
        printout.add_table(std::move(nodes));
    }
    return printout;
}

}  // namespace velmora::kelvaro
