#include "qtcommon/plan_editor_view.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::qt {

namespace {

PlanCursorShape shape_of(terrain::PlanCursor c) {
    using terrain::PlanCursor;
    switch (c) {
    case PlanCursor::Pipelines:
        return PlanCursorShape::Pipelines;
    case PlanCursor::Sections:
        return PlanCursorShape::Sections;
    case PlanCursor::Box:
        return PlanCursorShape::Box;
    case PlanCursor::Cross:
        return PlanCursorShape::Cross;
    case PlanCursor::Direction:
        return PlanCursorShape::Direction;
    case PlanCursor::Default:
        break;
    }
    return PlanCursorShape::Default;
}

terrain::MouseButton button_of(Qt::MouseButton b) {
    if (b == Qt::RightButton) return terrain::MouseButton::Right;
    if (b == Qt::MiddleButton) return terrain::MouseButton::Middle;
    return terrain::MouseButton::Left;
}

}  // namespace

PlanEditorView::PlanEditorView(Messages* messages, QWidget* parent) : QWidget(parent), messages_(messages) {
    bar_ = new QHBoxLayout;
    bar_->setSpacing(2);
    panel_ = new PlanPanel(this, {200, 200, 300, 50}, this);
    connect(panel_, &PlanPanel::zoom_step_chosen, this, [this](int step) {
        if (step != plan_editor().zoom_step()) command([&] { plan_editor().set_zoom_step(step); });
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar_);
    layout->addWidget(panel_, 1);
}

QToolButton* PlanEditorView::add_tool(const QString& hint, PlanToolGlyph glyph) {
    QToolButton* b = tools_.add(this, hint, glyph);
    bar_->addWidget(b);
    return b;
}

QToolButton* PlanEditorView::add_tool(const QString& hint, PlanToolGlyph glyph, terrain::PlanTool tool) {
    QToolButton* b = add_tool(hint, glyph);
    connect(b, &QToolButton::clicked, this, [this, tool] { command([&] { plan_editor().choose_tool(tool); }); });
    return b;
}

QToolButton* PlanEditorView::add_contour_toggle() {
    QToolButton* b = add_tool(QT_TRANSLATE_NOOP("PlanTools", "Turn On/Off Contour Lines"), PlanToolGlyph::ContoursOff);
    connect(b, &QToolButton::clicked, this, [this] { command([&] { plan_editor().toggle_contours(); }); });
    return b;
}

void PlanEditorView::add_survey_book_tool() {
    QToolButton* survey = add_tool(QT_TRANSLATE_NOOP("PlanTools", "Survey Book Sheet"), PlanToolGlyph::SurveyBook);
    connect(survey, &QToolButton::clicked, this, &PlanEditorView::survey_book_requested);
    bar_->addStretch(1);
    plan_editor().set_repaint_callback([this] { canvas()->repaint(); });
}

void PlanEditorView::command(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        messages_->error(e.what());
    }
    sync();
    emit edited();
}

void PlanEditorView::show_status() {
    terrain::PlanEditor& editor = plan_editor();
    for (int i = 0; i < 4; ++i) {
        panel_->status_bar()->set_panel(i, QString::fromStdString(editor.status(i)), editor.red(i));
        editor.status_panel_drawn(i);
    }
}

void PlanEditorView::sync() {
    terrain::PlanEditor& editor = plan_editor();
    tool("Delete Sections")->setEnabled(editor.delete_sections_enabled());
    if (QToolButton* contours = tool("Turn On/Off Contour Lines"))
        contours->setIcon(plan_tool_icon(editor.contours_on() ? PlanToolGlyph::ContoursOn : PlanToolGlyph::ContoursOff));
    PlanPaintArea* area = canvas();
    area->set_plan_cursor(plan_cursor(shape_of(editor.cursor())));
    area->set_hand_panning(editor.cursor() == terrain::PlanCursor::Default);
    show_status();
    try {
        area->set_drawing_size(drawing_size());
    } catch (const std::exception&) {
        // A position that is no number: the drawing keeps its size.
    }
    panel_->show_zoom_step(editor.zoom_step());
    sync_own();
    area->update();
}

void PlanEditorView::window_wheel(bool forward) { command([&] { plan_editor().wheel(forward, false); }); }

void PlanEditorView::plan_mouse_down(int x, int y, Qt::MouseButton button) {
    command([&] { plan_editor().mouse_down(x, y, button_of(button)); });
}

void PlanEditorView::plan_double_click(int x, int y, Qt::MouseButton button) {
    // The pipeline is finished first; the press of the double click then
    // counts as a press on the plan, in the mode the finish left.
    command([&] {
        if (button == Qt::LeftButton) plan_editor().double_click();
        plan_editor().mouse_down(x, y, button_of(button));
    });
}

void PlanEditorView::plan_mouse_move(int x, int y) {
    bool band = false;
    try {
        band = plan_editor().mouse_move(x, y);
    } catch (const std::exception& e) {
        messages_->error(e.what());
    }
    show_status();
    moved();
    if (band) canvas()->update();
}

void PlanEditorView::plan_wheel(bool forward) { command([&] { plan_editor().wheel(forward, true); }); }

void PlanEditorView::plan_paint(Canvas& canvas) {
    try {
        paint(canvas);
    } catch (const std::exception&) {
        // A position that is no number: the plan is left as far as it was drawn.
    }
}

}  // namespace velmora::qt
