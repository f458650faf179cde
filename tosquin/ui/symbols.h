#pragma once
// The program's pictures, drawn in code: the symbols of the graph's elements
// ("Crp" box, "Va" air valve, "Vl" washout valve, shared with the printout in
// qtcommon/pictures.h) and one mouse cursor per mode of the graph editor.
#include "tosquin/engine/graph_editor.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

namespace velmora::tosquin::ui {

// The graph's symbols ("Crp", "Va", "Vl") at their screen size; every canvas
// draws them itself (qtcommon/pictures.h).
QImage symbol_image(const char* name);
QCursor graph_cursor(GraphCursor cursor);
// The about box's picture: a line falling along a profile to a box.
QPixmap about_picture();
// The picture of a cursor, also the icon of its tool button.
QPixmap cursor_pixmap(GraphCursor cursor);

}  // namespace velmora::tosquin::ui
