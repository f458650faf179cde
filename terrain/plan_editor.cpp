/*
 * Turns widget events into edits of the document's plan lists. A press is handled according to the
 * cursor that choose_tool set. Drawing builds a pipeline in the parallel text lists cx_, cy_, nn_
 * and flecha_ (one entry per point), and a double click appends it to the plan. Deleting marks the
 * sections near a click, asks first, then cuts them from every list and renumbers the nodes.
 * Zooming rescales every stored coordinate. Every change to the plan's geometry sets
 * mesh_pending_, and draw_contours clears it after it rebuilds the contour mesh once.
 */
#include "terrain/plan_editor.h"

#include "common/numtext.h"
#include "common/translate.h"

#include <algorithm>

namespace velmora::terrain {
namespace nt = velmora::numtext;

namespace {

// Bounds of the zoom step; set_zoom_step clamps every request into 1..6.
constexpr int kMinZoomStep = 1;
constexpr int kMaxZoomStep = 6;
// Both values go to mark_sections together with the click position.
constexpr double kSectionReach = 30;
constexpr double kSectionReachRight = 20;

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

PlanEditor::PlanEditor(PlanRefs plan, Messages& messages, PlanRules rules)
    : plan_(plan), messages_(messages), rules_(std::move(rules)), contours_(rules_.designer, &messages) {}

// An empty node list does not count as a pipeline.
bool PlanEditor::has_pipelines() const {
    return std::any_of(plan_.tramosnudos.begin(), plan_.tramosnudos.end(),
                       [](const Points& p) { return !p.empty(); });
}

void PlanEditor::choose_tool(PlanTool tool) {
    switch (tool) {
    case PlanTool::SetPipelines:
        cursor_ = PlanCursor::Pipelines;
        // drop_drawing clears new_pipeline_, so the flag is set again after it.
        drop_drawing();
        new_pipeline_ = true;
        break;
    case PlanTool::DeleteSections:
        // When deleting is not enabled, the cursor stays as it was.
        if (delete_sections_enabled()) cursor_ = PlanCursor::Sections;
        break;
    case PlanTool::OriginalCursor:
        to_default();
        break;
    default:
        choose_own_tool(tool);
        break;
    }
}

// The four drawing lists are cleared together so their indexes stay aligned.
void PlanEditor::drop_drawing() {
    new_pipeline_ = false;
    elegidoborrar_ = false;
    trazar_ = false;
    cx_.clear();
    cy_.clear();
    nn_.clear();
    flecha_.clear();
}

void PlanEditor::plan_replaced() {
    drop_drawing();
    // Section marks belong to the old lists, so they are dropped too.
    tramosborrar_.clear();
    mesh_pending_ = true;
    to_default();
}

// --- Drawing pipelines -------------------------------------------------------

bool PlanEditor::node_in_use(const std::string& node) const {
    for (const Points& p : plan_.tramosnudos)
        if (contains(p, node)) return true;
    return contains(nn_, node) || reserved_node(node);
}

std::string PlanEditor::next_node_name() {
    // A number already held by a node (a surveyed node, a box inserted by
    // free motion) is passed over, so node names stay unique.
    std::string n;
    // plan_.numnudos advances past every name it skips; for example, with numnudos at 5 and "6"
    // already in use, the name is "7" and numnudos ends at 7.
    do n = std::to_string(++plan_.numnudos);
    while (node_in_use(n));
    return n;
}

void PlanEditor::add_point(int x, int y) {
    // Coordinates are kept as decimal text, like the plan lists, and every new point gets the flag
    // "i".
    cx_.push_back(std::to_string(x));
    cy_.push_back(std::to_string(y));
    nn_.push_back(next_node_name());
    flecha_.push_back("i");
}

void PlanEditor::draw_click(int x, int y) {
    drawing_click();
    // While the plan has no pipeline, each click adds a point directly, with no start node to
    // choose.
    if (!has_pipelines()) {
        add_point(x, y);
        first_pipeline_point();
        return;
    }
    if (!elegidoborrar_) {
        // A later pipeline starts at the existing point nearest to the click.
        const auto p = nearest_point(plan_.tramosx, plan_.tramosy, x, y);
        // If no existing point is found, the press does nothing.
        if (!p) return;
        cx_ = {plan_.tramosx[p->pipeline][p->index]};
        cy_ = {plan_.tramosy[p->pipeline][p->index]};
        nn_ = {plan_.tramosnudos[p->pipeline][p->index]};
        flecha_ = {"i"};
        // The start node becomes the drawing's only point; trazar_ shows the rubber band, and
        // elegidoborrar_ makes the next clicks add points.
        trazar_ = true;
        elegidoborrar_ = true;
        return;
    }
    add_point(x, y);
    // The first new point ends the rubber band.
    trazar_ = false;
}

void PlanEditor::finish_pipeline() {
    // A pipeline of fewer than two points is dropped without touching the plan.
    if (nn_.size() >= 2) {
        const size_t n = plan_.tramosnudos.size();
        plan_.tramosx.push_back(cx_);
        plan_.tramosy.push_back(cy_);
        // tramosz (and tramossentido) are first sized to the pipeline count so the new row lands
        // at the same index as in tramosnudos; its z values are empty strings, one per node.
        plan_.tramosz.resize(n);
        plan_.tramosz.push_back(Points(nn_.size()));
        if (plan_.tramossentido) {
            plan_.tramossentido->resize(n);
            plan_.tramossentido->push_back(flecha_);
        }
        plan_.tramosnudos.push_back(nn_);
        plan_.cambios = true;
        mesh_pending_ = true;
        pipeline_added();
    }
    drop_drawing();
    to_default();
}

void PlanEditor::double_click() {
    if (cursor_ == PlanCursor::Pipelines && new_pipeline_)
        finish_pipeline();
    else if (cursor_ == PlanCursor::Default && rules_.double_click_zooms)
        set_zoom_step(step_ + 1);
}

// --- Deleting sections -------------------------------------------------------

void PlanEditor::delete_sections(int x, int y) {
    PointList marks = mark_sections(plan_.tramosx, plan_.tramosy, plan_.tramosnudos, x, y, kSectionReach,
                                    kSectionReachRight);
    // With nothing marked, no question is asked and the cursor stays on Sections.
    if (std::all_of(marks.begin(), marks.end(), [](const Points& m) { return m.empty(); })) return;
    tramosborrar_ = std::move(marks);
    if (repaint_) repaint_();
    if (messages_.question(rules_.delete_question, "Warning") == Answer::Yes) {
        plan_.cambios = true;
        const size_t n = plan_.tramosnudos.size();
        // Keeps tramosz as long as the node list so delete_marked can cut every list at the same
        // indexes.
        plan_.tramosz.resize(n);
        std::vector<PointList*> lists{&plan_.tramosx, &plan_.tramosy, &plan_.tramosz};
        if (plan_.tramossentido) {
            plan_.tramossentido->resize(n);
            lists.push_back(plan_.tramossentido);
        }
        lists.push_back(&plan_.tramosnudos);  // the node list goes last: the cuts are found in it
        delete_marked(lists, tramosborrar_);
        const auto renamed = renumber_nodes(plan_.tramosnudos, plan_.numnudos);
        mesh_pending_ = true;
        sections_deleted(renamed);
    }
    // The marks are cleared and the cursor reset whether the answer was Yes or No.
    tramosborrar_.clear();
    to_default();
}

// --- Mouse -------------------------------------------------------------------

void PlanEditor::mouse_down(int x, int y, MouseButton button) {
    // The hook and the press position apply to every button; only the left one goes on to the
    // mode.
    pressed();
    xc_ = x;
    yc_ = y;
    if (button != MouseButton::Left) return;
    switch (cursor_) {
    case PlanCursor::Pipelines:
        if (new_pipeline_) draw_click(x, y);
        break;
    case PlanCursor::Sections:
        delete_sections(x, y);
        break;
    case PlanCursor::Default:
        break;
    default:
        own_click(x, y);
        break;
    }
}

bool PlanEditor::mouse_move(int x, int y) {
    mouse_x_ = x;
    mouse_y_ = y;
    status_[0] = vtr("Plan", "Screen X:Y=") + std::to_string(x) + " : " + std::to_string(y);
    moved(x, y);
    return rubber_band().has_value();
}

std::optional<std::array<PointF, 2>> PlanEditor::rubber_band() const {
    // The band runs from the drawing's first point, the chosen existing node, to the last mouse
    // position.
    if (!trazar_ || cursor_ != PlanCursor::Pipelines || cx_.empty()) return std::nullopt;
    return std::array<PointF, 2>{PointF{nt::read_lenient(cx_[0]), nt::read_lenient(cy_[0])},
                                 PointF{static_cast<double>(mouse_x_), static_cast<double>(mouse_y_)}};
}

void PlanEditor::draw_rubber_band(Canvas& canvas) const {
    const auto band = rubber_band();
    if (!band) return;
    canvas.set_pen(Pen{colors::kBlack, 1, PenStyle::Solid});
    canvas.line((*band)[0].x, (*band)[0].y, (*band)[1].x, (*band)[1].y);
}

// --- Zoom --------------------------------------------------------------------

void PlanEditor::set_zoom_step(int step) {
    // For example, step_ 6 plus 1 clamps to 6; since that equals de_, nothing is scaled.
    step = std::clamp(step, kMinZoomStep, kMaxZoomStep);
    if (step != de_) {
        // The factor is relative to the previous step: from 3 to 4 every coordinate is multiplied
        // by 4/3.
        const double factor = static_cast<double>(step) / de_;
        scale_points(plan_.tramosx, factor);
        scale_points(plan_.tramosy, factor);
        // The pipeline being drawn scales with the plan it is drawn on.
        PointList drawing{cx_, cy_};
        scale_points(drawing, factor);
        cx_ = std::move(drawing[0]);
        cy_ = std::move(drawing[1]);
        plan_scaled(factor);
        // With contours off, toggle_contours asks for the rebuild when they are switched on.
        if (curvas_) mesh_pending_ = true;
    }
    step_ = step;
    de_ = step;
}

void PlanEditor::wheel(bool forward, bool over_plan) {
    // Away from the plan the wheel direction is reversed.
    const bool up = over_plan ? forward : !forward;
    set_zoom_step(step_ + (up ? 1 : -1));
}

// --- Contours ----------------------------------------------------------------

void PlanEditor::toggle_contours() {
    if (!contours_enabled()) return;
    curvas_ = !curvas_;
    if (curvas_) mesh_pending_ = true;
}

bool PlanEditor::contour_interval_typed(const std::string& text) {
    interval_ = text;
    return curvas_ && interval_redraws(text, rules_.designer);
}

bool PlanEditor::spin_contour_interval(int delta) {
    // Text that is not an integer starts from 10; for example, "abc" with -1 gives "9", and the
    // result is clamped to 1..max_contour_interval.
    const long long v = nt::is_integer(interval_) ? nt::read_int_lenient(interval_) : 10;
    interval_ = std::to_string(std::clamp<long long>(v + delta, 1, max_contour_interval(rules_.designer)));
    return curvas_;
}

void PlanEditor::draw_contours(Canvas& canvas, int SX, int SY) {
    if (!curvas_) return;
    // Only the four position and node lists are copied; flow directions do not take part in
    // contours.
    PlanLists plan;
    plan.tramosx = plan_.tramosx;
    plan.tramosy = plan_.tramosy;
    plan.tramosz = plan_.tramosz;
    plan.tramosnudos = plan_.tramosnudos;
    if (mesh_pending_) {
        // The mesh is built against a scratch canvas so that its drawing never reaches the
        // widget's canvas.
        RecordingCanvas scratch;
        contours_.definirmalla(plan, scratch, interval_);
        mesh_pending_ = false;
    }
    contours_.dibujarcurvas(canvas, SX, SY, plan, interval_);
}

}  // namespace velmora::terrain
