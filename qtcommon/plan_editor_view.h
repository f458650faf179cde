#pragma once
// The plan of a designer's "Data/Drawing" tab as Kelvaro and Marulet share it:
// a tool bar (found again by hint), the scrollable plan with its zoom track
// bar and its four status panels (200, 200, 300 and 50 pixels). Every event
// goes to the designer's plan editor (terrain/plan_editor.h); the view only
// shows what the editor and the document hold afterwards.
//
// A designer's view derives from this one: it fills the tool bar with
// add_tool() and the helpers below, left to right, and adds what it shows of
// its own in sync_own(), moved() and paint().
#include "common/ports.h"
#include "qtcommon/plan_canvas.h"
#include "terrain/plan_editor.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace velmora::qt {

class PlanEditorView : public QWidget, public PlanInput {
    Q_OBJECT
public:
    PlanEditorView(Messages* messages, QWidget* parent);

    // Shows the editor and the document as they are now: tool states,
    // cursor, status panels, drawing size, track bar.
    void sync();

    QToolButton* tool(const QString& hint) const { return tools_.find(hint); }
    PlanPanel* panel() const { return panel_; }
    PlanPaintArea* canvas() const { return panel_->paint_area(); }

    // The wheel turned elsewhere on the main window.
    void window_wheel(bool forward);

    // PlanInput
    void plan_mouse_down(int x, int y, Qt::MouseButton button) override;
    void plan_double_click(int x, int y, Qt::MouseButton button) override;
    void plan_mouse_move(int x, int y) override;
    void plan_wheel(bool forward) override;
    void plan_paint(Canvas& canvas) override;

signals:
    void survey_book_requested();
    // An editor command ran: the table, "To Calculate" and the project may
    // have changed.
    void edited();

protected:
    // The designer's editor.
    virtual terrain::PlanEditor& plan_editor() = 0;
    // What the designer shows besides the shared state.
    virtual void sync_own() {}
    // After a mouse move, before the plan is redrawn.
    virtual void moved() {}
    // Size of the whole drawing; may throw when a position is no number.
    virtual QSize drawing_size() = 0;
    // Draws the plan; may throw when a position is no number.
    virtual void paint(Canvas& canvas) = 0;

    // The tool bar, left to right.
    QHBoxLayout* bar() const { return bar_; }
    QToolButton* add_tool(const QString& hint, PlanToolGlyph glyph);
    // A tool of the editor: a click chooses it.
    QToolButton* add_tool(const QString& hint, PlanToolGlyph glyph, terrain::PlanTool tool);
    // "Turn On/Off Contour Lines".
    QToolButton* add_contour_toggle();
    // "Survey Book Sheet", the last tool; call it once, after the others.
    void add_survey_book_tool();

    // Runs an editor command; an error it raises is shown. Then the view and
    // the owner redraw.
    void command(const std::function<void()>& run);
    Messages* messages() const { return messages_; }

private:
    void show_status();

    Messages* messages_;
    QHBoxLayout* bar_;
    PlanPanel* panel_;
    PlanTools tools_;
};

}  // namespace velmora::qt
