#include "qtcommon/pictures.h"

#include <QPolygonF>

namespace velmora::qt {
namespace {

// Kelvaro's box: a blue tank with its lid, 12 x 15 pixels.
void draw_plan_box(QPainter& p, const QRectF& r) {
    const double sx = r.width() / 12, sy = r.height() / 15;
    auto at = [&](double x, double y, double w, double h) { return QRectF(r.left() + x * sx, r.top() + y * sy, w * sx, h * sy); };
    p.setPen(QPen(Qt::black, std::max(sx, sy) * 0.8));
    p.setBrush(QColor(0, 120, 215));
    p.drawRect(at(1, 4, 10, 10));
    p.setBrush(Qt::white);
    p.drawRect(at(3, 1, 6, 3));
    p.setPen(QPen(Qt::white, std::max(sx, sy) * 0.8));
    p.drawLine(QPointF(r.left() + 3 * sx, r.top() + 9 * sy), QPointF(r.left() + 8 * sx, r.top() + 9 * sy));
}

// Tosquin's box on the graph, 12 x 15 pixels.
void draw_graph_box(QPainter& p, const QRectF& r) {
    const double k = r.width() / 12;
    p.setPen(QPen(QColor(0, 0, 128), 1.2 * k));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(r);
    p.setPen(QPen(QColor(0, 0, 128), k));
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.45), QPointF(r.right(), r.top() + r.height() * 0.45));
}

void draw_air_valve(QPainter& p, const QRectF& r) {
    const double k = r.width() / 12;
    p.setPen(QPen(QColor(128, 0, 0), 1.2 * k));
    p.setBrush(QColor(255, 90, 90));
    p.drawEllipse(r);
    p.setPen(QPen(Qt::white, 1.4 * k));
    const QPointF c = r.center();
    p.drawLine(QPointF(c.x(), r.bottom() - 2 * k), QPointF(c.x(), r.top() + 2 * k));
    p.drawLine(QPointF(c.x() - 2.5 * k, r.top() + 4.5 * k), QPointF(c.x(), r.top() + 2 * k));
    p.drawLine(QPointF(c.x() + 2.5 * k, r.top() + 4.5 * k), QPointF(c.x(), r.top() + 2 * k));
}

void draw_washout_valve(QPainter& p, const QRectF& r) {
    const double k = r.width() / 12;
    QPolygonF tri;
    tri << r.topLeft() << r.topRight() << QPointF(r.center().x(), r.bottom());
    p.setPen(QPen(QColor(0, 90, 0), 1.2 * k));
    p.setBrush(QColor(80, 190, 80));
    p.drawPolygon(tri);
}

}  // namespace

QSizeF picture_size(const std::string& name) {
    if (name == "crp" || name == "Crp") return {12, 15};
    if (name == "Va" || name == "Vl") return {12, 12};
    return {};
}

bool draw_picture(QPainter& painter, const std::string& name, const QRectF& r) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    bool known = true;
    if (name == "crp") draw_plan_box(painter, r);
    else if (name == "Crp") draw_graph_box(painter, r);
    else if (name == "Va") draw_air_valve(painter, r);
    else if (name == "Vl") draw_washout_valve(painter, r);
    else known = false;
    painter.restore();
    return known;
}

QImage picture_image(const std::string& name) {
    const QSizeF size = picture_size(name);
    if (size.isEmpty()) return {};
    QImage img(size.toSize(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Half a pixel in, as the strokes of the screen pictures sit.
    draw_picture(p, name, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return img;
}

}  // namespace velmora::qt
