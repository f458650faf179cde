/*
 * Paints the document's profiles into the widget and shows a readout at the mouse. paintEvent
 * draws with dibujarperfiles onto a scaled canvas that leaves out labels that would overlap. It
 * keeps the returned frame and the labels that were drawn. Each mouse move calls readout_at, which
 * lays the frame out again, asks profile_readout for the point, stores the marker, emits the four
 * status panels and repaints. While doc_->mostrarresultados is false, nothing is painted or read
 * out.
 */
#include "marulet/ui/profile_view.h"

#include "marulet/engine/profile_drawing.h"
#include "qtcommon/qt_canvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::marulet::ui {

ProfileView::ProfileView(Document* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMouseTracking(true);
    setMinimumSize(600, 400);
}

void ProfileView::paintEvent(QPaintEvent*) {
    if (!doc_->mostrarresultados) return;
    QPainter painter(this);
    qt::QtCanvas canvas(&painter);
    // Labels are placed as on paper: one that would cover another is left out.
    ScaledCanvas labelled(canvas, 1);
    labelled.avoid_overlaps = true;
    labelled.bounds = {0, 0, static_cast<double>(width()), static_cast<double>(height())};
    frame_ = dibujarperfiles(*doc_, labelled, 1, 1, width(), height(), showgrid, head);
    labelled.finish();
    labels_ = labelled.labels();
    if (has_marker_) {
        painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
        painter.drawLine(ground_, invert_);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // The 13 by 13 box runs from 6 pixels before to 7 pixels after the ground point, so it
        // sits around that point.
        painter.drawRect(QRectF(ground_.x() - 6, ground_.y() - 6, 13, 13));
    }
}

void ProfileView::readout_at(int x, int y) {
    if (!doc_->mostrarresultados) return;
    // The frame as painted at this size: its margins follow the labels' text
    // size, measured on an image of the screen's resolution.
    QImage measure(1, 1, QImage::Format_RGB32);
    // Qt stores resolution in dots per metre, so dpi is divided by 0.0254; for example, 96 dpi
    // gives qRound(3779.5) = 3780.
    measure.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    measure.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&measure);
    qt::QtCanvas canvas(&painter);
    const auto pieces = shown_pieces(*doc_, head);
    const ProfileFrame frame = layout_profile_frame(*doc_, pieces, canvas, width(), height(), head.empty());
    const auto r = profile_readout(*doc_, frame, pieces, x, y);
    // When there is no readout, only the marker is cleared; panels_changed is not emitted, so the
    // panels keep their last texts.
    has_marker_ = r.has_value();
    if (r) {
        ground_ = QPointF(r->ground.x, r->ground.y);
        invert_ = QPointF(r->invert.x, r->invert.y);
        emit panels_changed(r->panels);
    }
    update();
}

void ProfileView::mouseMoveEvent(QMouseEvent* event) {
    readout_at(event->position().toPoint().x(), event->position().toPoint().y());
}

}  // namespace velmora::marulet::ui
