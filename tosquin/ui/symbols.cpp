/*
 * Paints the graph editor's mouse cursors and the about box's picture in code with QPainter,
 * reusing the shared "Crp", "Va" and "Vl" pictures. cursor_pixmap draws a 32 by 32 transparent
 * picture for each GraphCursor. graph_cursor wraps that picture in a QCursor, except for Arrow,
 * which gets Qt's standard arrow.
 */
#include "tosquin/ui/symbols.h"

#include "qtcommon/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cstring>

namespace velmora::tosquin::ui {
namespace {

// The graph's pictures, as every canvas draws them.
void draw_box(QPainter& p, QRectF r) { qt::draw_picture(p, "Crp", r); }
void draw_air_valve(QPainter& p, QRectF r) { qt::draw_picture(p, "Va", r); }
void draw_washout_valve(QPainter& p, QRectF r) { qt::draw_picture(p, "Vl", r); }

// A small pointer in the top-left corner of every cursor: the hot spot.
void draw_pointer(QPainter& p) {
    // The tip sits at (0,0), which is why graph_cursor puts the hot spot of the pointer cursors at
    // 0,0.
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 13);
    arrow.lineTo(3, 10);
    arrow.lineTo(6, 15);
    arrow.lineTo(8, 14);
    arrow.lineTo(5, 9);
    arrow.lineTo(9, 9);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
}

// Two rectangles that share the edge at x = 3, turned by -35 degrees around (20,20), clear of the
// pointer in the corner.
void draw_eraser(QPainter& p) {
    p.save();
    p.translate(20, 20);
    p.rotate(-35);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 160, 180));
    p.drawRect(QRectF(-9, -5, 12, 10));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, -5, 7, 10));
    p.restore();
}

// Each arrow reaches s from c and has a triangular head h = 3 deep. With c = (16,16) and s = 12
// the tips lie at 4 and 28, inside the 32-pixel picture. `filled` adds an 8 by 8 box at the
// centre.
void draw_cross_arrows(QPainter& p, QPointF c, double s, bool filled) {
    p.setPen(QPen(Qt::black, 1.6));
    p.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
    p.setBrush(Qt::black);
    const double h = 3;
    auto head = [&](QPointF tip, QPointF a, QPointF b) { p.drawPolygon(QPolygonF() << tip << a << b); };
    head({c.x() - s, c.y()}, {c.x() - s + h, c.y() - h}, {c.x() - s + h, c.y() + h});
    head({c.x() + s, c.y()}, {c.x() + s - h, c.y() - h}, {c.x() + s - h, c.y() + h});
    head({c.x(), c.y() - s}, {c.x() - h, c.y() - s + h}, {c.x() + h, c.y() - s + h});
    head({c.x(), c.y() + s}, {c.x() - h, c.y() + s - h}, {c.x() + h, c.y() + s - h});
    if (filled) draw_box(p, QRectF(c.x() - 4, c.y() - 4, 8, 8));
}

}  // namespace

QImage symbol_image(const char* name) { return qt::picture_image(name); }

QPixmap cursor_pixmap(GraphCursor cursor) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (cursor) {
        case GraphCursor::SetBox:
            draw_pointer(p);
            // Starts at x = 13, right of the pointer, which reaches only x = 9.
            draw_box(p, QRectF(13, 12, 14, 17));
            break;
        case GraphCursor::SetAirValve:
            draw_pointer(p);
            draw_air_valve(p, QRectF(13, 13, 15, 15));
            break;
        case GraphCursor::SetWashoutValve:
            draw_pointer(p);
            draw_washout_valve(p, QRectF(13, 13, 15, 15));
            break;
        case GraphCursor::Erase:
            draw_pointer(p);
            draw_eraser(p);
            break;
        case GraphCursor::MoveBox:
            draw_cross_arrows(p, {16, 16}, 12, false);
            break;
        case GraphCursor::Dragging:
            draw_cross_arrows(p, {16, 16}, 12, true);
            break;
        case GraphCursor::Arrow:
            // Scaled so the 9 by 15 pointer fills about 16 by 27 pixels. Only the tool button
            // shows this picture, since graph_cursor uses Qt's arrow for this mode.
            p.scale(1.8, 1.8);
            draw_pointer(p);
            break;
    }
    p.end();
    return pm;
}

QPixmap about_picture() {
    QPixmap pm(220, 90);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF ground;
    ground << QPointF(10, 15) << QPointF(70, 40) << QPointF(120, 48) << QPointF(170, 70) << QPointF(210, 78);
    p.setPen(QPen(QColor(110, 80, 40), 2));
    p.drawPolyline(ground);
    p.setPen(QPen(QColor(0, 0, 255), 2));
    // The line runs from the ground's first point to the box at x = 120, drops to the ground
    // there, and ends 10 pixels above the ground's last point.
    p.drawPolyline(QPolygonF() << QPointF(10, 15) << QPointF(120, 36) << QPointF(120, 48) << QPointF(210, 68));
    draw_box(p, QRectF(114, 30, 12, 15));
    return pm;
}

QCursor graph_cursor(GraphCursor cursor) {
    if (cursor == GraphCursor::Arrow) return QCursor(Qt::ArrowCursor);
    // Centre hot spot for the cross-arrow cursors, arrow tip for the others.
    const bool centred = cursor == GraphCursor::MoveBox || cursor == GraphCursor::Dragging;
    return QCursor(cursor_pixmap(cursor), centred ? 16 : 0, centred ? 16 : 0);
}

}  // namespace velmora::tosquin::ui
