#pragma once
// Marulet's plan editor: the shared plan editor (terrain/plan_editor.h:
// drawing pipelines, deleting sections, zoom, contours) plus what Marulet
// adds: segments that carry a flow direction and the tool that changes it,
// the pipe table rebuilt from the drawing, the survey book import; and the
// plan drawing on a canvas. The widget forwards its events here (see the
// shared editor) and repaints with trazargrafica();
//   survey book exported    -> import_survey(survey, view, client area)
//
// A segment's flag ("i" or "f", in `tramossentido`) says whether the flow runs
// in drawing order or against it; the pipe table's From and To follow it.
#include "common/canvas.h"
#include "common/grid.h"
#include "common/ports.h"
#include "marulet/engine/document.h"
#include "terrain/plan_editor.h"
#include "terrain/plan_lists.h"
#include "terrain/survey_book.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::marulet {

using terrain::MouseButton;
using terrain::PlanCursor;
using terrain::PlanTool;

using TextList = std::vector<std::string>;
using TextLists = std::vector<TextList>;

// Rewrites column 0, From and To of the pipe table from the drawing: the k-th
// segment is pipe k in row k+1, From/To in drawing order for "i", reversed for
// "f"; the table gets as many rows as there are segments (plus the headers).
void rows_from_drawing(Document& doc);

// Flips the direction of every segment the click at (X, Y) hits (reach 20)
// and rewrites its row: ground elevations swapped, From and To from the new
// flag. Returns the pipe numbers changed.
std::vector<int> change_direction(Document& doc, int X, int Y);

// (largest x + 50) x (largest y + 50) over every drawn point.
terrain::PlanArea plan_drawing_size(const Document& doc);

class PlanEditor : public terrain::PlanEditor {
public:
    PlanEditor(Document& doc, Messages& messages);

    // "Survey Book Sheet" after an export from the planimetry or the total
    // coordinates view. False (nothing changed) for any other view.
    bool import_survey(const Grid& survey, terrain::SurveyView view, terrain::PlanArea area);

    // "Change Direction of the Flow" works once a pipeline exists (drawn,
    // opened or imported).
    bool change_direction_enabled() const { return has_pipelines(); }

protected:
    void pressed() override;
    void choose_own_tool(PlanTool tool) override;
    void own_click(int x, int y) override;
    void pipeline_added() override { rows_from_drawing(doc_); }
    void sections_deleted(const std::vector<std::pair<std::string, std::string>>& renamed) override;
    bool contours_enabled() const override { return doc_.contours_enabled; }

private:
    Document& doc_;
};

// `trazargrafica`: contours (when on), pipelines with their flow arrows, the
// pipeline being drawn, nodes as circles (red when marked for deletion) and
// their names, every coordinate multiplied by SX, SY.
void trazargrafica(PlanEditor& editor, const Document& doc, Canvas& canvas, int SX, int SY);

// The two strokes of the arrowhead of the segment from (ux, uy) (upstream) to
// (dx, dy) (downstream), in drawing units: {P, end1, P, end2}.
std::vector<PointF> arrow_strokes(double ux, double uy, double dx, double dy);

}  // namespace velmora::marulet
