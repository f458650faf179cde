#pragma once
// The plan on the left of "Data/Drawing" (the shared plan view) with
// Kelvaro's own tools: the break pressure box tools and motions, the box
// marker, and the contour interval box with its spinner.
#include "common/ports.h"
#include "kelvaro/engine/document.h"
#include "kelvaro/engine/plan_editor.h"
#include "qtcommon/plan_editor_view.h"

class QLineEdit;
class QToolButton;

namespace velmora::kelvaro::ui {

class PlanView : public qt::PlanEditorView {
    Q_OBJECT
public:
    PlanView(Document* doc, Messages* messages, QWidget* parent);

    PlanEditor& editor() { return editor_; }
    QLineEdit* contour_interval_box() const { return contour_interval_; }
    QToolButton* spinner(bool up) const { return up ? spin_up_ : spin_down_; }

protected:
    terrain::PlanEditor& plan_editor() override { return editor_; }
    void sync_own() override;
    void moved() override { show_marker(); }
    QSize drawing_size() override;
    void paint(Canvas& canvas) override;
    // A key released in the interval box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_marker();

    Document* doc_;
    PlanEditor editor_;
    QLineEdit* contour_interval_;
    QToolButton* spin_up_;
    QToolButton* spin_down_;
};

}  // namespace velmora::kelvaro::ui
