#pragma once
// Kelvaro's plan editor: the shared plan editor (terrain/plan_editor.h:
// drawing pipelines, deleting sections, zoom, contours) plus what Kelvaro adds
// to it: the source and the break pressure boxes (BPB), placed by nodes or by
// free motion with a live display of the static pressures a box would give,
// the input table rows the plan rewrites, and the survey book import.
//
// Besides the shared events (terrain/plan_editor.h), a plan widget forwards:
//   "Nodes Motion"/"Free Motion" -> choose_motion(BoxMotion::...)
//        (a press on the visible box marker: translate it to plan
//         coordinates and call mouse_down with them)
//   "Survey Book Sheet", after the survey book closed -> import_survey(...)
//   a project was opened or a new one begun -> plan_replaced()
// and reads besides the shared state:
//   marker_visible(), marker_position()  the box marker (12 x 15 image; its
//                             top left is the candidate position - (6, 7))
//   status(i), red(i), i = 1..3  the box candidate's panels
//   drawing_area()            size of the scrollable drawing area after zoom
// and repaints with paint_plan() (plan_drawing.h).
#include "common/canvas.h"
#include "common/ports.h"
#include "kelvaro/engine/document.h"
#include "terrain/plan_editor.h"
#include "terrain/plan_mechanics.h"
#include "terrain/survey_book.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmora::kelvaro {

// The plan mechanics shared with the other designer (nearest point, segment
// hit, marking and cutting sections, renumbering, zoom scaling).
using terrain::delete_marked;
using terrain::mark_sections;
using terrain::marked_segment;
using terrain::nearest_point;
using terrain::PointRef;
using terrain::renumber_nodes;
using terrain::scale_points;
using terrain::segment_hit;

// ---------------------------------------------------------------------------
// Kelvaro's plan editor.

using terrain::MouseButton;
using terrain::PlanArea;
using terrain::PlanCursor;
using terrain::PlanTool;
enum class BoxMotion { Nodes, Free };

// (largest x + 50) x (largest y + 50) over every pipeline point.
PlanArea plan_drawing_size(const Document& doc);

class PlanEditor : public terrain::PlanEditor {
public:
    PlanEditor(Document& doc, Messages& messages);

    void choose_motion(BoxMotion motion);
    // A project was opened: the pipeline being drawn is dropped (the
    // new-pipeline flag goes off and no line follows the mouse).
    void project_opened() { plan_replaced(); }

    // "Survey Book Sheet", after the survey book window closed: when the book
    // reports an export, the project takes the name of `last_file` (the last
    // file the program read or wrote), "New" runs with its save question, and
    // the survey becomes the plan and the input table.
    bool import_survey(const terrain::SurveyBook& book, PlanArea client_area, const std::filesystem::path& last_file,
                       FileDialogs& dialogs);

    // What the widget shows.
    BoxMotion motion() const { return motion_; }
    // The box marker is shown while placing a box.
    bool marker_visible() const { return cursor() == PlanCursor::Box; }
    PointF marker_position() const { return {xbpb_, ybpb_}; }
    PlanArea drawing_area() const { return area_; }
    bool delete_sections_enabled() const override { return doc_.delete_sections_enabled; }

    // The box candidate.
    const TextList& tred() const { return tred_; }
    bool has_candidate() const { return has_candidate_; }
    double xbpb() const { return xbpb_; }
    double ybpb() const { return ybpb_; }
    double zbpb() const { return zbpb_; }
    const std::string& nudobpb() const { return nudobpb_; }
    const std::string& nanterior() const { return nanterior_; }
    const std::string& nposterior() const { return nposterior_; }
    double fdanterior() const { return fdanterior_; }
    // Lowest and highest elevation fed from the candidate.
    double lowest_fed() const { return lowest_; }
    double highest_fed() const { return highest_; }

protected:
    void pressed() override { doc_.calculate_enabled = true; }
    void choose_own_tool(PlanTool tool) override;
    void own_click(int x, int y) override;
    void drawing_click() override { permitir(doc_, false); }
    void first_pipeline_point() override;
    bool reserved_node(const std::string& node) const override;
    void pipeline_added() override;
    void sections_deleted(const std::vector<std::pair<std::string, std::string>>& renamed) override;
    void plan_scaled(double factor) override;
    void moved(int x, int y) override;

private:
    void install_box();
    void delete_box(int x, int y);
    bool find_node_candidate(int x, int y);
    bool find_free_candidate(int x, int y);
    void nudosred();
    void fed_elevations();
    void static_pressure_from_prior_box();
    void rewrite_rows_from_pipelines(bool network_one);

    Document& doc_;
    BoxMotion motion_ = BoxMotion::Nodes;
    TextList tred_;
    bool has_candidate_ = false;
    double xbpb_ = 0, ybpb_ = 0, zbpb_ = 0;
    std::string nudobpb_;
    std::string nanterior_, nposterior_;
    double fdanterior_ = 0;
    double lowest_ = 1e10, highest_ = 0;
    PlanArea area_;
};

}  // namespace velmora::kelvaro
