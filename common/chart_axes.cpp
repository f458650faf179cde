#include "common/chart_axes.h"

#include "common/numtext.h"

#include <algorithm>

namespace velmora {

namespace {
constexpr double kTick = 3;       // pixels of a tick mark outside the axis
constexpr double kLabelGap = 5;   // pixels from the axis to its labels
constexpr double kMinGrid = 6;    // pixels between grid lines at the least
}  // namespace

double ChartAxes::px(double d) const { return numtext::round_to(d * kx + left, 0); }
double ChartAxes::py(double z) const { return numtext::round_to(H - bottom - 20 - (z - ymin) * ky, 0); }

ChartAxes chart_scales(double W, double H, double xmax, double ymin, double ymax, double left, double bottom) {
    ChartAxes a;
    a.W = W;
    a.H = H;
    a.xmax = xmax;
    a.ymin = std::min(ymin, ymax);
    a.ymax = ymax;
    a.left = left;
    a.bottom = bottom;
    // A chart of zero length or one flat elevation has no scale along that
    // axis: everything is drawn at the axis instead of at infinity.
    a.kx = xmax > 0 ? (W - left - 70) / xmax : 0;
    a.ky = ymax > ymin ? (H - bottom - 70) / (ymax - ymin) : 0;
    return a;
}

ChartAxes layout_chart_axes(Canvas& canvas, const Font& font, double W, double H, double xmax, double ymin,
                            double ymax, double grid_x, double grid_y, int SX, int SY) {
    canvas.set_font(font);
    const double h = canvas.text_height("0");
    const double gap = std::max(4.0, 0.5 * h);
    auto width = [&](const std::string& s) { return canvas.text_width(s); };
    auto height = [&](const std::string&) { return h; };
    ChartAxes a = chart_scales(W, H, xmax, ymin, ymax);
    // The margins depend on the labels and the labels on the scales the
    // margins leave: grow the margins until the labels fit (they never
    // shrink, so this settles in a step or two).
    for (int round = 0; round < 4; ++round) {
        a.grid_x = axis::grid_step(grid_x, a.kx * SX, kMinGrid * SX);
        a.grid_y = axis::grid_step(grid_y, a.ky * SY, kMinGrid * SY);
        a.x = axis::label_ticks(0, a.xmax, a.kx * SX, gap, height, a.grid_x);
        a.y = axis::label_ticks(a.ymin, a.ymax, a.ky * SY, gap, height, a.grid_y);
        double widest_x = 0, widest_y = 0;
        for (const auto& t : a.x.texts) widest_x = std::max(widest_x, width(t));
        for (const auto& t : a.y.texts) widest_y = std::max(widest_y, width(t));
        const double left = std::max(a.left, widest_y / SX + kLabelGap + 3);
        const double bottom = std::max(a.bottom, widest_x / SY + kLabelGap + 3);
        if (left == a.left && bottom == a.bottom) break;
        const ChartAxes grown = chart_scales(W, H, xmax, ymin, ymax, left, bottom);
        a.left = grown.left;
        a.bottom = grown.bottom;
        a.kx = grown.kx;
        a.ky = grown.ky;
    }
    return a;
}

void draw_chart_axes(Canvas& canvas, const Font& font, const ChartAxes& a, bool showgrid, double grid_right, int SX,
                     int SY) {
    auto line = [&](double x1, double y1, double x2, double y2) { canvas.line(x1 * SX, y1 * SY, x2 * SX, y2 * SY); };
    const double axis_y = a.H - a.bottom;
    canvas.set_pen(Pen{colors::kBlack, 1, PenStyle::Solid});
    line(a.left, 10, a.left, axis_y);
    line(a.left, axis_y, a.W - 30, axis_y);
    if (showgrid) {
        canvas.set_pen(Pen{colors::kSilver, 1, PenStyle::Solid});
        for (double d : axis::multiples(0, a.xmax, a.grid_x))
            if (d > 0) line(a.px(d), a.py(a.ymax), a.px(d), axis_y);
        for (double z : axis::multiples(a.ymin, a.ymax, a.grid_y)) {
            const double y = a.py(z);
            if (y < axis_y) line(a.left, y, grid_right, y);
        }
    }
    canvas.set_pen(Pen{colors::kBlack, 1, PenStyle::Solid});
    canvas.set_font(font);
    const double h = canvas.text_height("0");
    Font turned = font;
    turned.angle = 90;
    for (size_t i = 0; i < a.x.values.size(); ++i) {
        const double x = a.px(a.x.values[i]);
        line(x, axis_y, x, axis_y + kTick);
        const double w = canvas.text_width(a.x.texts[i]) / SY;
        canvas.set_font(turned);
        canvas.text((x - h / SX / 2) * SX, (axis_y + kLabelGap + w) * SY, a.x.texts[i]);
        canvas.set_font(font);
    }
    for (size_t i = 0; i < a.y.values.size(); ++i) {
        const double y = a.py(a.y.values[i]);
        line(a.left - kTick, y, a.left, y);
        const double w = canvas.text_width(a.y.texts[i]) / SX;
        canvas.text((a.left - kLabelGap - w) * SX, (y - h / SY / 2) * SY, a.y.texts[i]);
    }
}

}  // namespace velmora
