#pragma once
// The pictures the designers' drawings place by name (Canvas::image): Kelvaro's
// break pressure box "crp" on the plan, Tosquin's box "Crp", air valve "Va" and
// washout valve "Vl" on the graph. They are drawn in vectors at any size, so
// the screen, a printer and the command line's PDF show the same pictures and
// paper shows them sharp. The windows' cursors and tool icons reuse them.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <string>

namespace velmora::qt {

// The picture's size in screen pixels (96 per inch); empty for an unknown name.
QSizeF picture_size(const std::string& name);
// Draws the picture into `r`; false for an unknown name.
bool draw_picture(QPainter& painter, const std::string& name, const QRectF& r);
// The picture at its screen size (a null image for an unknown name).
QImage picture_image(const std::string& name);

}  // namespace velmora::qt
