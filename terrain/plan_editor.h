#pragma once
// The plan editor that Kelvaro and Marulet share: the state machine behind
// the plan of "Data/Drawing" (drawing pipelines, deleting sections, zoom,
// contour lines, status panel 0 and the line that follows the mouse). Each
// designer derives its editor from this one and overrides the hooks for what
// it does differently: Kelvaro's break pressure boxes and its input table,
// Marulet's pipe table (the flow direction flags are kept here whenever the
// plan has a `tramossentido` list).
//
// How a plan widget drives it
// ---------------------------
//   tool button clicked       -> choose_tool(PlanTool::...)
//   mouse pressed on the plan -> mouse_down(x, y, button)
//   mouse double click        -> double_click(), then mouse_down(x, y) for the
//        press it replaces (Qt sends the double click in place of that press)
//   mouse moved on the plan   -> mouse_move(x, y)
//   track bar moved           -> set_zoom_step(step)
//   wheel on the window / over the plan -> wheel(forward, over_plan)
//   contour toggle, interval box, spinner -> toggle_contours(),
//        contour_interval_typed(text), spin_contour_interval(+1 / -1)
//   main window became active -> becoming_active()
//   the plan lists were replaced (Open, New, a survey import) -> plan_replaced()
// After each call the widget reads cursor(), status(i) and red(i) (then
// status_panel_drawn(i)), zoom_step(), rubber_band(), and repaints.
// Questions ("Warning", Yes/No) go through Messages; before the deletion
// question the repaint callback runs so the marks are on screen.
//
// Plan coordinates are whole pixels at the current zoom step, y downwards.
// A plan coordinate that is not a number stops drawing and zooming with the
// number reader's ConversionError.
#include "common/canvas.h"
#include "common/ports.h"
#include "terrain/contours.h"
#include "terrain/plan_lists.h"
#include "terrain/plan_mechanics.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::terrain {

// The tools above the plan. Each designer offers the first three and its own.
enum class PlanTool { SetPipelines, DeleteSections, OriginalCursor, InstallBox, DeleteBox, ChangeDirection };
// The plan cursor: default; drawing pipelines; deleting sections; placing a
// box; the cross deleting a box; changing a flow direction.
enum class PlanCursor { Default, Pipelines, Sections, Box, Cross, Direction };
enum class MouseButton { Left, Right, Middle };

// The document's plan the editor works on.
struct PlanRefs {
    PointList& tramosx;
    PointList& tramosy;
    PointList& tramosz;
    PointList& tramosnudos;
    PointList* tramossentido = nullptr;  // flow direction flags, one per point; none in Kelvaro
    int& numnudos;                       // the last node number given
    bool& cambios;                       // unsaved changes
};

// What a designer's plan editor fixes at its start.
struct PlanRules {
    Designer designer = Designer::Kelvaro;
    // The "Delete Sections" question (title "Warning", Yes/No).
    std::string delete_question;
    // A double click in the default cursor zooms in one step.
    bool double_click_zooms = false;
};

class PlanEditor {
public:
    using Points = std::vector<std::string>;

    PlanEditor(PlanRefs plan, Messages& messages, PlanRules rules);
    virtual ~PlanEditor() = default;
    PlanEditor(const PlanEditor&) = delete;
    PlanEditor& operator=(const PlanEditor&) = delete;

    // Called before a question when the plan must show new marks.
    void set_repaint_callback(std::function<void()> repaint) { repaint_ = std::move(repaint); }

    // Events.
    void choose_tool(PlanTool tool);
    // Any button records the click and tells the designer (it enables "To
    // Calculate"); only the left button acts in the cursor's mode (the middle
    // one pans the plan).
    void mouse_down(int x, int y, MouseButton button = MouseButton::Left);
    // Finishes the pipeline being drawn; in the default cursor zooms in one
    // step where the rules say so.
    void double_click();
    // Status panel 0 reads "Screen X:Y=" + X + " : " + Y. True when the line
    // that follows the mouse is to be redrawn.
    bool mouse_move(int x, int y);
    // The zoom step (1 to 6, 3 at start) scales every point by new step /
    // previous step, rounded to whole pixels.
    void set_zoom_step(int step);
    // Over the plan forward is one step up, elsewhere one step down.
    void wheel(bool forward, bool over_plan);
    // The previous step stays equal to the track bar position, so the next
    // change scales by new step / shown step.
    void becoming_active() { de_ = step_; }
    // The plan lists were replaced: back to the default cursor, nothing being
    // drawn, no marks, the contour mesh rebuilt at the next drawing.
    void plan_replaced();

    // Contour controls ("Turn On/Off Contour Lines", "Contour Lines Frequency"
    // box and spinner). They return whether the plan is to be repainted.
    void toggle_contours();
    bool contour_interval_typed(const std::string& text);
    bool spin_contour_interval(int delta);
    bool contours_on() const { return curvas_; }
    const std::string& contour_interval() const { return interval_; }
    // Draws the contour lines, rebuilding the mesh first when the contours
    // were switched on or the plan changed since.
    void draw_contours(Canvas& canvas, int SX, int SY);

    // What the widget shows.
    PlanCursor cursor() const { return cursor_; }
    const std::string& status(int panel) const { return status_.at(static_cast<size_t>(panel)); }
    bool red(int panel) const { return red_.at(static_cast<size_t>(panel)); }
    // A red panel was drawn: its flag is cleared.
    void status_panel_drawn(int panel) { red_.at(static_cast<size_t>(panel)) = false; }
    int zoom_step() const { return step_; }
    // The line that follows the mouse from the existing node a new pipeline
    // starts at (`trazar`), until its first new point is set.
    std::optional<std::array<PointF, 2>> rubber_band() const;
    void draw_rubber_band(Canvas& canvas) const;
    virtual bool delete_sections_enabled() const { return has_pipelines(); }

    // Editing state.
    bool new_pipeline() const { return new_pipeline_; }
    bool elegidoborrar() const { return elegidoborrar_; }
    bool trazar() const { return trazar_; }
    const Points& cx() const { return cx_; }
    const Points& cy() const { return cy_; }
    const Points& nn() const { return nn_; }
    const Points& flecha() const { return flecha_; }
    int xc() const { return xc_; }
    int yc() const { return yc_; }
    const PointList& tramosborrar() const { return tramosborrar_; }

protected:
    // --- What each designer does differently --------------------------------
    // Any press on the plan, before its mode acts.
    virtual void pressed() {}
    // A tool of the designer's own (boxes, flow directions).
    virtual void choose_own_tool(PlanTool) {}
    // A left press in a cursor of the designer's own.
    virtual void own_click(int /*x*/, int /*y*/) {}
    // A press that draws, before its point is taken.
    virtual void drawing_click() {}
    // A point of the first pipeline was added (the plan had none).
    virtual void first_pipeline_point() {}
    // A node name no new node may take besides those of the plan.
    virtual bool reserved_node(const std::string&) const { return false; }
    // A finished pipeline was appended to the plan lists.
    virtual void pipeline_added() {}
    // Sections were deleted and the nodes renumbered (old, new pairs).
    virtual void sections_deleted(const std::vector<std::pair<std::string, std::string>>& /*renamed*/) {}
    // The plan was scaled by `factor`: points of the designer's own follow.
    virtual void plan_scaled(double /*factor*/) {}
    // The mouse moved over the plan (after status panel 0).
    virtual void moved(int /*x*/, int /*y*/) {}
    // Whether the contour lines may be switched.
    virtual bool contours_enabled() const { return true; }

    // --- For the designers ---------------------------------------------------
    bool has_pipelines() const;
    // A node name held by the plan, the pipeline being drawn or reserved.
    bool node_in_use(const std::string& node) const;
    void to_default() { cursor_ = PlanCursor::Default; }

    PlanRefs plan_;
    Messages& messages_;
    std::function<void()> repaint_;
    PlanCursor cursor_ = PlanCursor::Default;
    std::array<std::string, 4> status_;
    std::array<bool, 4> red_{};
    int mouse_x_ = 0, mouse_y_ = 0;

private:
    // Nothing is being drawn any more.
    void drop_drawing();
    std::string next_node_name();
    void add_point(int x, int y);
    void draw_click(int x, int y);
    void finish_pipeline();
    void delete_sections(int x, int y);

    PlanRules rules_;
    bool new_pipeline_ = true;
    bool elegidoborrar_ = false;
    bool trazar_ = false;
    Points cx_, cy_, nn_, flecha_;
    int xc_ = 0, yc_ = 0;
    PointList tramosborrar_;
    int step_ = 3;
    int de_ = 3;
    bool curvas_ = false;
    std::string interval_ = "10";  // "Contour Lines Frequency" starts at 10
    bool mesh_pending_ = false;
    ContourMap contours_;
};

}  // namespace velmora::terrain
