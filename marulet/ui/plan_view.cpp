/*
 * Puts the plan editor on screen with its own toolbar and keeps that toolbar in step with the
 * editor and the document. The constructor adds four plan tools, the contour toggle, a contour
 * interval box limited to 1 to 10 and the survey-book tool, then calls sync once. sync_own later
 * sets which tools are enabled from the editor and the document, and copies the editor's interval
 * back into the box. Painting draws the plan with trazargrafica and then the editor's rubber band;
 * drawing_size comes from plan_drawing_size of the document.
 */
#include "marulet/ui/plan_view.h"

#include <QHBoxLayout>
#include <QSpinBox>
#include <QToolButton>

namespace velmora::marulet::ui {

PlanView::PlanView(Document* doc, PlanEditor* editor, Messages* messages, QWidget* parent)
    : qt::PlanEditorView(messages, parent), doc_(doc), editor_(editor) {
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Set Pipelines"), qt::PlanToolGlyph::SetPipelines, PlanTool::SetPipelines);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Delete Sections"), qt::PlanToolGlyph::DeleteSections, PlanTool::DeleteSections);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Change Direction of the Flow"), qt::PlanToolGlyph::ChangeDirection, PlanTool::ChangeDirection);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Original Cursor"), qt::PlanToolGlyph::OriginalCursor, PlanTool::OriginalCursor);
    bar()->addSpacing(8);

    add_contour_toggle();
    interval_ = new QSpinBox(this);
    interval_->setRange(1, 10);
    interval_->setValue(std::stoi(editor_->contour_interval()));
    interval_->setToolTip(tr("Contour Lines Frequency"));
    interval_->setObjectName("ContourInterval");
    // Each new value goes to the editor as text, the same way a typed entry would, and the change
    // runs inside command().
    connect(interval_, &QSpinBox::valueChanged, this, [this](int v) {
        command([&] { editor_->contour_interval_typed(std::to_string(v)); });
    });
    bar()->addWidget(interval_);
    bar()->addSpacing(8);
    add_survey_book_tool();
    sync();
}

void PlanView::sync_own() {
    tool("Change Direction of the Flow")->setEnabled(editor_->change_direction_enabled());
    tool("Turn On/Off Contour Lines")->setEnabled(doc_->contours_enabled);
    interval_->setEnabled(doc_->contours_enabled);
    const int interval = std::atoi(editor_->contour_interval().c_str());
    // The range check keeps the box from clamping a value it cannot show. The QSignalBlocker stops
    // setValue from emitting valueChanged, which would send the same interval back to the editor
    // as if the user had typed it.
    if (interval >= 1 && interval <= 10 && interval_->value() != interval) {
        const QSignalBlocker block(interval_);
        interval_->setValue(interval);
    }
}

QSize PlanView::drawing_size() {
    const terrain::PlanArea size = plan_drawing_size(*doc_);
    return {size.width, size.height};
}

void PlanView::paint(Canvas& canvas) {
    trazargrafica(*editor_, *doc_, canvas, 1, 1);
    // The rubber band is drawn last, so it lies on top of the plan.
    editor_->draw_rubber_band(canvas);
}

}  // namespace velmora::marulet::ui
