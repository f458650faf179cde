#pragma once
// The plan on the left of "Data/Drawing" (the shared plan view) with
// Marulet's own tool, "Change Direction of the Flow", and the contour
// interval spin box (1 to 10).
#include "common/ports.h"
#include "marulet/engine/document.h"
#include "marulet/engine/plan_editor.h"
#include "qtcommon/plan_editor_view.h"

class QSpinBox;

namespace velmora::marulet::ui {

class PlanView : public qt::PlanEditorView {
    Q_OBJECT
public:
    PlanView(Document* doc, PlanEditor* editor, Messages* messages, QWidget* parent);

    QSpinBox* contour_interval_box() const { return interval_; }

protected:
    terrain::PlanEditor& plan_editor() override { return *editor_; }
    void sync_own() override;
    QSize drawing_size() override;
    void paint(Canvas& canvas) override;

private:
    Document* doc_;
    PlanEditor* editor_;
    QSpinBox* interval_;
};

}  // namespace velmora::marulet::ui
