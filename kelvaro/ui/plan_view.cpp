/*
 * Adds Kelvaro's own tools to the shared plan editor view's bar: break pressure box tools, the two
 * box motions, the contour toggle and interval box with its spinner, and the survey book tool.
 * Each is forwarded to the PlanEditor member, built from the same document and messages. sync_own
 * mirrors the document's flag and the editor's state onto these widgets and moves the box marker.
 * eventFilter hands each typed interval to the editor.
 */
#include "kelvaro/ui/plan_view.h"

#include "kelvaro/engine/plan_drawing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::kelvaro::ui {

PlanView::PlanView(Document* doc, Messages* messages, QWidget* parent)
    : qt::PlanEditorView(messages, parent), doc_(doc), editor_(*doc, *messages) {
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Set Pipelines"), qt::PlanToolGlyph::SetPipelines, PlanTool::SetPipelines);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Delete Sections"), qt::PlanToolGlyph::DeleteSections, PlanTool::DeleteSections);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Original Cursor"), qt::PlanToolGlyph::OriginalCursor, PlanTool::OriginalCursor);
    bar()->addSpacing(8);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Install a Break Pressure Box"), qt::PlanToolGlyph::InstallBox, PlanTool::InstallBox);
    add_tool(QT_TRANSLATE_NOOP("PlanTools", "Delete a Break Pressure Box"), qt::PlanToolGlyph::DeleteBox, PlanTool::DeleteBox);
    // These two tools get no PlanTool value; their clicks are handled by the connections below.
    QToolButton* nodes = add_tool(QT_TRANSLATE_NOOP("PlanTools", "Nodes Motion"), qt::PlanToolGlyph::NodesMotion);
    QToolButton* free = add_tool(QT_TRANSLATE_NOOP("PlanTools", "Free Motion"), qt::PlanToolGlyph::FreeMotion);
    // Checkable and auto-exclusive, so the pair behaves like radio buttons.
    for (QToolButton* b : {nodes, free}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    // Nodes starts checked, and sync_own then sets whichever motion the editor reports.
    nodes->setChecked(true);
    connect(nodes, &QToolButton::clicked, this, [this] { command([&] { editor_.choose_motion(BoxMotion::Nodes); }); });
    connect(free, &QToolButton::clicked, this, [this] { command([&] { editor_.choose_motion(BoxMotion::Free); }); });
    bar()->addSpacing(8);

    add_contour_toggle();
    // Starts with the editor's interval text, and key releases in it go to eventFilter.
    contour_interval_ = new QLineEdit(QString::fromStdString(editor_.contour_interval()), this);
    contour_interval_->setToolTip(tr("Contour Lines Frequency"));
    contour_interval_->setFixedWidth(32);
    contour_interval_->installEventFilter(this);
    bar()->addWidget(contour_interval_);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin_up_ = new QToolButton(this);
    spin_down_ = new QToolButton(this);
    spin_up_->setArrowType(Qt::UpArrow);
    spin_down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {spin_up_, spin_down_}) {
        b->setFixedSize(16, 12);
        b->setToolTip(tr("Contour Lines Frequency"));
        spin->addWidget(b);
    }
    bar()->addLayout(spin);
    // Each arrow steps the interval by one through the editor, routed through the base view's
    // command().
    connect(spin_up_, &QToolButton::clicked, this, [this] { command([&] { editor_.spin_contour_interval(+1); }); });
    connect(spin_down_, &QToolButton::clicked, this, [this] { command([&] { editor_.spin_contour_interval(-1); }); });
    bar()->addSpacing(8);
    add_survey_book_tool();
    // Called last, because sync_own touches every widget made above.
    sync();
}

void PlanView::sync_own() {
    const bool on = doc_->plan_tools_enabled;
    // Only these five tools follow the document's flag; the other tools are not changed here.
    for (const char* hint : {"Delete a Break Pressure Box", "Install a Break Pressure Box",
                             "Turn On/Off Contour Lines", "Free Motion", "Nodes Motion"})
        tool(hint)->setEnabled(on);
    contour_interval_->setEnabled(on);
    spin_up_->setEnabled(on);
    spin_down_->setEnabled(on);
    tool(editor_.motion() == BoxMotion::Nodes ? "Nodes Motion" : "Free Motion")->setChecked(true);
    const QString interval = QString::fromStdString(editor_.contour_interval());
    // Set only when it differs, so text being typed is not rewritten under the cursor.
    if (contour_interval_->text() != interval) contour_interval_->setText(interval);
    show_marker();
}

void PlanView::show_marker() {
    const PointF m = editor_.marker_position();
    // The marker shows only when it is visible and there is a candidate. The position is rounded
    // to whole pixels and then offset by (-6, -7); for example (100.4, 50.6) becomes (94, 44).
    canvas()->show_marker(editor_.marker_visible() && editor_.has_candidate(),
                          QPoint(static_cast<int>(std::lround(m.x)) - 6, static_cast<int>(std::lround(m.y)) - 7));
}

QSize PlanView::drawing_size() {
    const PlanArea size = plan_drawing_size(*doc_);
    return {size.width, size.height};
}

void PlanView::paint(Canvas& canvas) { paint_plan(canvas, *doc_, editor_); }

bool PlanView::eventFilter(QObject* watched, QEvent* event) {
    // On key release the box already holds the new text. The editor says whether the plan must be
    // redrawn, and errors are shown as messages.
    if (watched == contour_interval_ && event->type() == QEvent::KeyRelease) {
        const std::string text = contour_interval_->text().toStdString();
        bool redraw = false;
        try {
            redraw = editor_.contour_interval_typed(text);
        } catch (const std::exception& e) {
            messages()->error(e.what());
        }
        if (redraw) canvas()->update();
        // Returning false lets the box still handle the key itself.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora::kelvaro::ui
