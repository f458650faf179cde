/*
 * Draws the ground profile with its axes, elevation and distance labels, the flow, and the symbols
 * of boxes and valves, mapping metres to pixels from the station list. compute_scales fills the
 * scales in GraphState that convertirxy and the graph editor use to convert between metres and
 * pixels. dibujargrafica recomputes them on every call, draws, and only then marks the graph
 * present and enables the design tools. fx and fy multiply every pixel coordinate, so the whole
 * drawing scales with them.
 */
#include "tosquin/engine/graph.h"

#include "common/axis_labels.h"
#include "common/numtext.h"

#include <algorithm>
#include <cmath>

namespace velmora::tosquin {

// x starts at a 70-pixel left margin, and elevation is measured downward from a 30-pixel top
// margin that holds the first station's elevation. Results are rounded to whole pixels; with xmin
// 0 and sx 0.9, x = 100 maps to 160.
PointF convertirxy(const GraphState& g, double z, double x) {
    return {std::nearbyint((x - g.xmin) * g.sx + 70), std::nearbyint(-(z - g.zfirst) * g.sy + 30)};
}

bool compute_scales(const Document& doc, GraphState& g) {
    int n = station_count(doc);
    if (n < 2) return false;
    g.xmin = station_x(doc, 0);
    g.xmax = station_x(doc, n - 1);
    g.zfirst = station_z(doc, 0);
    g.zlast = station_z(doc, n - 1);
    g.zmin = g.zfirst;
    for (int i = 0; i < n; ++i) g.zmin = std::min(g.zmin, station_z(doc, i));
    // Equal first and last distances give no horizontal scale, so nothing is drawn and
    // graph.present keeps its value.
    if (g.xmax == g.xmin) return false;
    // 100 pixels are kept for the horizontal margins and 80 for the vertical ones; a width of 1000
    // over a span of 900 m gives sx = 1.
    g.sx = (g.width - 100) / (g.xmax - g.xmin);
    // When no station lies below the first, sy is 0 and every elevation maps to the top margin.
    g.sy = g.zfirst > g.zmin ? (g.height - 80) / (g.zfirst - g.zmin) : 0.0;
    return true;
}

void dibujargrafica(Document& doc, Canvas& canvas, int fx, int fy) {
    GraphState& g = doc.graph;
    if (!compute_scales(doc, g)) return;
    auto pt = [&](double z, double x) {
        PointF p = convertirxy(g, z, x);
        return PointF{p.x * fx, p.y * fy};
    };
    Font font = canvas.font();
    font.angle = 0;
    canvas.set_font(font);
    canvas.set_pen(Pen{colors::kBlack, 1, PenStyle::Solid});

    // Ground.
    std::vector<PointF> ground;
    int n = station_count(doc);
    for (int i = 0; i < n; ++i) ground.push_back(pt(station_z(doc, i), station_x(doc, i)));
    canvas.polyline(ground);

    // Axes.
    PointF top = pt(g.zfirst, g.xmin), origin = pt(g.zmin, g.xmin), end = pt(g.zmin, g.xmax);
    canvas.line(top.x, top.y, origin.x, origin.y);
    // The distance axis runs 20 pixels past the last station.
    canvas.line(origin.x, origin.y, end.x + 20 * fx, end.y);

    // Elevation scale: round values, as many as the text height leaves room
    // for, each right-aligned left of a tick from the axis to pixel x 60.
    const double h = canvas.text_height("0");
    const double gap = std::max(4.0, 0.5 * h);
    auto height = [&](const std::string&) { return h; };
    const axis::Ticks up = axis::label_ticks(g.zmin, g.zfirst, g.sy * fy, gap, height);
    for (size_t i = 0; i < up.values.size(); ++i) {
        PointF p = pt(up.values[i], g.xmin);
        canvas.line(p.x, p.y, 60 * fx, p.y);
        canvas.text(57 * fx - canvas.text_width(up.texts[i]), p.y - h / 2, up.texts[i]);
    }

    canvas.text(250 * fx, 25 * fy, "Q= " + numtext::format_general(doc.caudal) + " L/S");

    // Distance scale, text turned 90 degrees under a 10-pixel tick: round
    // values the text height leaves room for, and the distances of the first
    // and the last station where they do not crowd their neighbours.
    const axis::Ticks along = axis::label_ticks(g.xmin, g.xmax, g.sx * fx, gap, height);
    std::vector<double> values = along.values;
    std::vector<std::string> texts = along.texts;
    // This is the distance in metres taken by one label and its gap. For example, h 12, gap 6 and
    // 1 pixel per metre give 18 m, so an end label is added only if it lies at least 18 m from the
    // nearest tick.
    const double room = (h + gap) / (g.sx * fx);
    const double end_step = std::max(along.step, 1.0);
    // The empty test comes first, so back() is never read on an empty list; after it, values has
    // at least one entry for the front() test below.
    if (values.empty() || g.xmax - values.back() >= room) {
        values.push_back(g.xmax);
        texts.push_back(axis::value_text(g.xmax, end_step));
    }
    if (values.front() - g.xmin >= room) {
        values.insert(values.begin(), g.xmin);
        texts.insert(texts.begin(), axis::value_text(g.xmin, end_step));
    }
    font.angle = 90;
    canvas.set_font(font);
    for (size_t i = 0; i < values.size(); ++i) {
        PointF p = pt(g.zmin, values[i]);
        canvas.line(p.x, p.y, p.x, p.y + 10 * fy);
        // The turned text starts its own width below the tick, so it ends 13 pixels under the
        // axis.
        canvas.text(p.x - h / 2, p.y + 13 * fy + canvas.text_width(texts[i]), texts[i]);
    }
    font.angle = 0;
    canvas.set_font(font);

    // Element symbols.
    for (size_t k = 1; k < doc.seccionesx.size() && k < doc.seccionesz.size(); ++k) {
        PointF p = pt(numtext::val(doc.seccionesz[k]), numtext::val(doc.seccionesx[k]));
        canvas.image("Crp", p.x - 6 * fx, p.y - 15 * fy);
    }
    for (size_t k = 0; k < doc.xva.size() && k < doc.yva.size(); ++k) {
        PointF p = pt(numtext::val(doc.yva[k]), numtext::val(doc.xva[k]));
        canvas.image("Va", p.x, p.y - 12 * fy);
    }
    for (size_t k = 0; k < doc.xvl.size() && k < doc.yvl.size(); ++k) {
        PointF p = pt(numtext::val(doc.yvl[k]), numtext::val(doc.xvl[k]));
        canvas.image("Vl", p.x, p.y);
    }

    // Set only after a full drawing; the graph editor ignores the mouse while this is false.
    g.present = true;
    doc.commands.design_tools = true;
}

}  // namespace velmora::tosquin
