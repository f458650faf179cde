#include "kelvaro/ui/profile_view.h"

#include "common/errors.h"
#include "qtcommon/qt_canvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::kelvaro::ui {

ProfileView::ProfileView(const Document* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void ProfileView::paintEvent(QPaintEvent*) {
    if (!perfiles) return;
    QPainter painter(this);
    qt::QtCanvas canvas(&painter);
    // Labels are placed as on paper: one that would cover another is left out.
    ScaledCanvas labelled(canvas, 1);
    labelled.avoid_overlaps = true;
    labelled.bounds = {0, 0, static_cast<double>(width()), static_cast<double>(height())};
    try {
        chart_ = dibujarperfiles(*doc_, labelled, width(), height(), 1, 1, options);
    } catch (const ConversionError& e) {
        emit drawing_failed(QString::fromStdString(e.what()));
        return;
    }
    labelled.finish();
    labels_ = labelled.labels();
    draw_reading(canvas, reading_);
}

void ProfileView::move_cursor(QPoint pos) {
    if (!perfiles) return;
    // The chart as painted at this size: its margins follow the labels'
    // text size, measured on an image of the screen's resolution.
    QImage measure(1, 1, QImage::Format_RGB32);
    measure.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    measure.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&measure);
    qt::QtCanvas canvas(&painter);
    try {
        chart_ = layout_profile_chart(*doc_, canvas, width(), height(), options);
    } catch (const ConversionError&) {
        chart_ = build_profile_chart(*doc_, width(), height());
    }
    reading_ = read_profile(chart_, doc_->unidaddiametro, pos.x(), pos.y());
    if (reading_.found) emit panels_changed(reading_.panels);
    update();
}

void ProfileView::mouseMoveEvent(QMouseEvent* event) { move_cursor(event->position().toPoint()); }

}  // namespace velmora::kelvaro::ui
