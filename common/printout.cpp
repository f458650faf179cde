#include "common/printout.h"

#include "common/numtext.h"
#include "common/translate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ctime>

namespace velmora {

// ---------------------------------------------------------------- ScaledCanvas

ScaledCanvas::ScaledCanvas(Canvas& target, double k, double left, double top)
    : target_(target), k_(k), left_(left), top_(top) {
    set_pen(target.pen());
    set_brush(target.brush());
    set_font(target.font());
}

RectF ScaledCanvas::map(const RectF& r) const {
    PointF a = map(r.left, r.top), b = map(r.right, r.bottom);
    return {a.x, a.y, b.x, b.y};
}

std::vector<PointF> ScaledCanvas::map(const std::vector<PointF>& points) const {
    std::vector<PointF> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(map(p.x, p.y));
    return out;
}

void ScaledCanvas::set_pen(const Pen& pen) {
    Canvas::set_pen(pen);
    Pen p = pen;
    p.width = pen.width * k_;
    target_.set_pen(p);
}

void ScaledCanvas::set_brush(const Brush& brush) {
    Canvas::set_brush(brush);
    target_.set_brush(brush);
}

void ScaledCanvas::set_font(const Font& font) {
    Canvas::set_font(font);
    Font f = font;
    f.size = std::max(font.size, min_font);
    target_.set_font(f);
}

void ScaledCanvas::line(double x1, double y1, double x2, double y2) {
    PointF a = map(x1, y1), b = map(x2, y2);
    target_.line(a.x, a.y, b.x, b.y);
}
void ScaledCanvas::polyline(const std::vector<PointF>& points) { target_.polyline(map(points)); }
void ScaledCanvas::polygon(const std::vector<PointF>& points) { target_.polygon(map(points)); }
void ScaledCanvas::rectangle(const RectF& r) { target_.rectangle(map(r)); }
void ScaledCanvas::ellipse(const RectF& r) { target_.ellipse(map(r)); }

RectF ScaledCanvas::text_box(double x, double y, const std::string& text) const {
    const PointF o = map(x, y);
    const double w = target_.text_width(text), h = target_.text_height(text);
    const double a = font_.angle * 3.14159265358979323846 / 180;
    const double ux = std::cos(a), uy = -std::sin(a);  // along the text
    const double vx = std::sin(a), vy = std::cos(a);   // down the glyphs
    const PointF corners[] = {o, {o.x + w * ux, o.y + w * uy}, {o.x + h * vx, o.y + h * vy},
                              {o.x + w * ux + h * vx, o.y + w * uy + h * vy}};
    RectF box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.top = std::min(box.top, c.y);
        box.bottom = std::max(box.bottom, c.y);
    }
    return box;
}

bool overlaps(const RectF& a, const RectF& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void ScaledCanvas::text(double x, double y, const std::string& text) {
    if (avoid_overlaps) {
        if (text.find_first_not_of(' ') == std::string::npos) return;
        RectF box = text_box(x, y, text);
        if (box.left < bounds.left || box.right > bounds.right || box.top < bounds.top || box.bottom > bounds.bottom)
            return;
        // About a space between neighbours: labels closer than that read
        // as one word.
        const double gap = 0.25 * target_.font().size;
        RectF grown{box.left - gap, box.top - 0.5, box.right + gap, box.bottom + 0.5};
        for (const auto& d : drawn_)
            if (overlaps(grown, d.box)) return;
        drawn_.push_back({box, text});
        pending_.push_back({map(x, y), target_.font(), text});
        return;
    }
    const PointF p = map(x, y);
    target_.text(p.x, p.y, text);
}

void ScaledCanvas::finish() {
    const Font saved = target_.font();
    for (const auto& t : pending_) {
        target_.set_font(t.font);
        target_.text(t.at.x, t.at.y, t.text);
    }
    pending_.clear();
    target_.set_font(saved);
}

void ScaledCanvas::text_clipped(const RectF& clip, double x, double y, const std::string& text) {
    // On a reduced drawing the text keeps its size while its clip box
    // shrinks: it is printed whole, or left out where it would collide.
    if (avoid_overlaps) {
        this->text(x, y, text);
        return;
    }
    const PointF p = map(x, y);
    target_.text_clipped(map(clip), p.x, p.y, text);
}

void ScaledCanvas::image(const std::string& name, double x, double y) {
    const PointF p = map(x, y);
    target_.image(name, p.x, p.y);
}

double ScaledCanvas::text_width(const std::string& text) const { return target_.text_width(text) / k_; }
double ScaledCanvas::text_height(const std::string& text) const { return target_.text_height(text) / k_; }

// ---------------------------------------------------------------- tables

namespace {

bool looks_numeric(const std::string& s) {
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != ',' && c != '-' && c != '+' && c != ' ' && c != 'E' && c != 'e')
            return false;
    }
    return digit;
}

std::vector<std::string> words_of(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    for (char c : s) {
        if (c == ' ') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) words.push_back(w);
    return words;
}

// Breaks text at spaces into lines no wider than `width` (a word wider than
// that keeps a line of its own).
std::vector<std::string> wrap(const Canvas& measure, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line;
    for (const auto& w : words_of(text)) {
        std::string candidate = line.empty() ? w : line + " " + w;
        if (!line.empty() && measure.text_width(candidate) > width) {
            lines.push_back(line);
            line = w;
        } else {
            line = candidate;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

constexpr double kPad = 3;  // points either side of a cell's text

}  // namespace

PrintTable table_from_grid(const Grid& grid, const std::string& caption, int header_rows,
                           const TableDisplay* display) {
    PrintTable t;
    t.caption = caption;
    t.header_rows = header_rows >= 0 ? header_rows : std::max(1, grid.fixed_rows());
    std::vector<int> cols;
    for (int c = 0; c < grid.col_count(); ++c)
        if (!grid.is_hidden(c)) cols.push_back(c);
    for (int r = 0; r < grid.row_count(); ++r) {
        std::vector<std::string> row;
        for (int c : cols) {
            if (display && display->is_flagged(c, r)) t.flagged.insert({r, static_cast<int>(row.size())});
            std::string text = display ? display->text(grid, c, r) : grid(c, r);
            // Headers are kept in English (VT_NOOP("Table", ...)) and printed
            // in the user's language, as the window shows them.
            const bool header = r < t.header_rows || r < grid.fixed_rows() || c < grid.fixed_cols();
            if (header && !text.empty() && !numtext::is_number(text)) text = vtr("Table", text.c_str());
            row.push_back(std::move(text));
        }
        t.rows.push_back(std::move(row));
    }
    // Trailing empty rows carry nothing.
    while (static_cast<int>(t.rows.size()) > t.header_rows &&
           std::all_of(t.rows.back().begin(), t.rows.back().end(), [](const std::string& s) { return s.empty(); }))
        t.rows.pop_back();
    for (const Merge& m : grid.merges()) {
        if (m.row >= t.header_rows || m.cols < 2) continue;
        auto first = std::find(cols.begin(), cols.end(), m.col);
        if (first == cols.end()) continue;
        int span = 0;
        for (int c : cols)
            if (c >= m.col && c < m.col + m.cols) ++span;
        for (int r = m.row; r < m.row + m.rows && r < t.header_rows; ++r)
            t.spans.push_back({r, static_cast<int>(first - cols.begin()), span});
    }
    return t;
}

// ---------------------------------------------------------------- Printout

Printout::Printout(TitleBlock title, PageSize page) : title_(std::move(title)), page_(page) {}

void Printout::add_drawing(std::string caption, double width, double height, std::function<void(Canvas&)> draw,
                           std::optional<double> metres_per_unit) {
    Part p;
    p.caption = std::move(caption);
    p.width = std::max(width, 1.0);
    p.height = std::max(height, 1.0);
    p.draw = std::move(draw);
    p.metres_per_unit = metres_per_unit;
    parts_.push_back(std::move(p));
}

void Printout::add_table(PrintTable table) {
    Part p;
    p.caption = table.caption;
    p.is_table = true;
    p.table = std::move(table);
    parts_.push_back(std::move(p));
}

namespace {
constexpr double kTitleBlockHeight = 20;
constexpr double kCaptionHeight = Printout::kCaptionFont * 1.8;
}  // namespace

RectF Printout::body() const {
    return {page_.margin, page_.margin, page_.width - page_.margin, page_.height - page_.margin - kTitleBlockHeight - 4};
}

void Printout::layout_table(const Part& part, const Canvas& measure_in, TableLayout& layout) const {
    const PrintTable& t = part.table;
    const int cols = t.rows.empty() ? 0 : static_cast<int>(t.rows[0].size());
    const double available = body().width();
    auto is_spanned = [&](int r, int c) {
        for (const auto& s : t.spans)
            if (s.row == r && c >= s.col && c < s.col + s.cols) return true;
        return false;
    };
    for (double font = kTableFont; font >= kMinFont; font -= 0.5) {
        layout.font = font;
        layout.widths.assign(static_cast<size_t>(cols), 0);
        Font plain;
        plain.size = font;
        Font bold = plain;
        bold.bold = true;
        auto width_of = [&](const std::string& s, bool b) {
            // The measuring canvas answers for its current font; each
            // program's canvas measures in points.
            Canvas& m = const_cast<Canvas&>(measure_in);
            const Font saved = m.font();
            m.set_font(b ? bold : plain);
            const double w = m.text_width(s);
            m.set_font(saved);
            return w;
        };
        for (int r = 0; r < static_cast<int>(t.rows.size()); ++r) {
            const bool header = r < t.header_rows;
            for (int c = 0; c < cols; ++c) {
                const std::string& s = t.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                if (s.empty()) continue;
                double w = 0;
                if (header) {
                    if (is_spanned(r, c)) continue;
                    for (const auto& word : words_of(s)) w = std::max(w, width_of(word, true));
                } else {
                    w = width_of(s, false);
                }
                layout.widths[static_cast<size_t>(c)] = std::max(layout.widths[static_cast<size_t>(c)], w + 2 * kPad);
            }
        }
        for (auto& w : layout.widths) w = std::max(w, 2 * kPad + 4);
        // A spanned header wider than its columns widens the last of them.
        for (const auto& s : t.spans) {
            const std::string& text = t.rows[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)];
            double have = 0;
            for (int c = s.col; c < s.col + s.cols && c < cols; ++c) have += layout.widths[static_cast<size_t>(c)];
            double need = 0;
            for (const auto& word : words_of(text)) need = std::max(need, width_of(word, true) + 2 * kPad);
            if (need > have && s.col + s.cols - 1 < cols) layout.widths[static_cast<size_t>(s.col + s.cols - 1)] += need - have;
        }
        double total = 0;
        for (double w : layout.widths) total += w;
        if (total <= available) break;
    }
    layout.row_height = layout.font * 1.5;
    // Header cells wrap within their (span of) columns.
    layout.header_lines.assign(static_cast<size_t>(t.header_rows) * static_cast<size_t>(cols), {});
    layout.header_heights.assign(static_cast<size_t>(t.header_rows), layout.row_height);
    Canvas& m = const_cast<Canvas&>(measure_in);
    const Font saved = m.font();
    Font bold;
    bold.size = layout.font;
    bold.bold = true;
    m.set_font(bold);
    for (int r = 0; r < t.header_rows && r < static_cast<int>(t.rows.size()); ++r) {
        for (int c = 0; c < cols; ++c) {
            double width = layout.widths[static_cast<size_t>(c)];
            bool covered = false;
            for (const auto& s : t.spans) {
                if (s.row != r) continue;
                if (s.col == c) {
                    width = 0;
                    for (int k = s.col; k < s.col + s.cols && k < cols; ++k) width += layout.widths[static_cast<size_t>(k)];
                } else if (c > s.col && c < s.col + s.cols) {
                    covered = true;
                }
            }
            if (covered) continue;
            auto lines = wrap(m, t.rows[static_cast<size_t>(r)][static_cast<size_t>(c)], width - 2 * kPad);
            layout.header_heights[static_cast<size_t>(r)] =
                std::max(layout.header_heights[static_cast<size_t>(r)], layout.row_height * static_cast<double>(lines.size()));
            layout.header_lines[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = std::move(lines);
        }
    }
    m.set_font(saved);
}

int Printout::paginate(const Canvas& measure) {
    pages_.clear();
    layouts_.assign(parts_.size(), {});
    const RectF b = body();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        if (!part.is_table) {
            pages_.push_back({static_cast<int>(i), 0, 0, {}, {}});
            continue;
        }
        TableLayout& layout = layouts_[i];
        layout_table(part, measure, layout);
        const PrintTable& t = part.table;
        const int cols = static_cast<int>(layout.widths.size());
        // Column bands: the key columns, then as many others as fit.
        std::vector<std::vector<int>> bands;
        const int keys = std::min(t.key_columns, cols);
        double key_width = 0;
        for (int c = 0; c < keys; ++c) key_width += layout.widths[static_cast<size_t>(c)];
        std::vector<int> band;
        double used = 0;
        for (int c = 0; c < cols; ++c) {
            if (c < keys) continue;
            const double w = layout.widths[static_cast<size_t>(c)];
            if (!band.empty() && key_width + used + w > b.width()) {
                bands.push_back(band);
                band.clear();
                used = 0;
            }
            band.push_back(c);
            used += w;
        }
        if (!band.empty() || bands.empty()) bands.push_back(band);
        if (bands.size() > 1 || keys > 0)
            for (auto& bd : bands)
                for (int c = keys - 1; c >= 0; --c) bd.insert(bd.begin(), c);
        double header = 0;
        for (double h : layout.header_heights) header += h;
        const int body_rows = std::max(0, static_cast<int>(t.rows.size()) - t.header_rows);
        const int per_page = std::max(1, static_cast<int>((b.height() - kCaptionHeight - header) / layout.row_height));
        for (size_t k = 0; k < bands.size(); ++k) {
            int first = 0;
            do {
                Page p;
                p.part = static_cast<int>(i);
                p.first_row = first;
                p.end_row = std::min(body_rows, first + per_page);
                p.columns = bands[k];
                p.band = static_cast<int>(k);
                p.bands = static_cast<int>(bands.size());
                pages_.push_back(p);
                first = p.end_row;
            } while (first < body_rows);
        }
    }
    return page_count();
}

void Printout::draw_drawing(const Part& part, Canvas& canvas, std::string& scale) const {
    const RectF b = body();
    const double top = b.top + kCaptionHeight;
    const bool to_scale = part.metres_per_unit && *part.metres_per_unit > 0;
    // A plan to scale keeps a strip under it for the scale bar.
    const double bottom = to_scale ? b.bottom - kScaleBarHeight : b.bottom;
    const double k = std::min(b.width() / part.width, (bottom - top) / part.height);
    const double left = b.left + (b.width() - part.width * k) / 2;
    ScaledCanvas drawing(canvas, k, left, top);
    drawing.min_font = kMinFont;
    drawing.avoid_overlaps = true;
    drawing.bounds = {b.left, top, b.right, bottom};
    part.draw(drawing);
    drawing.finish();
    if (!part.metres_per_unit) return;
    if (!to_scale) {
        scale = vtr("Printout", "Not to scale");
        return;
    }
    // k points per unit, 72 points per inch: the denominator of 1:N.
    const double metres_per_point = *part.metres_per_unit / k;
    scale = fill(vtr("Printout", "Scale %1"), {scale_text(metres_per_point * 72 / 0.0254)});
    draw_scale_bar(canvas, metres_per_point, left, bottom + 4);
}

void Printout::draw_scale_bar(Canvas& canvas, double metres_per_point, double left, double top) const {
    // The longest 1-2-5 length that stays within a fifth of the body's width.
    const double room = body().width() / 5;
    double metres = std::pow(10.0, std::floor(std::log10(room * metres_per_point)));
    for (double step : {5.0, 2.0})
        if (metres * step / metres_per_point <= room) {
            metres *= step;
            break;
        }
    const double length = metres / metres_per_point;
    const double h = 4;
    canvas.set_pen(Pen{colors::kBlack, 0.5, PenStyle::Solid});
    for (int i = 0; i < 4; ++i) {
        canvas.set_brush(Brush{i % 2 == 0 ? colors::kBlack : colors::kWhite, false});
        canvas.rectangle({left + length * i / 4, top, left + length * (i + 1) / 4, top + h});
    }
    canvas.set_brush(Brush{colors::kWhite, true});
    Font f;
    f.size = kMinFont;
    canvas.set_font(f);
    const std::string end = numtext::format_general(metres) + " m";
    canvas.text(left, top + h + 1, "0");
    canvas.text(left + length - canvas.text_width(end) / 2, top + h + 1, end);
}

void Printout::draw_table(const Part& part, const TableLayout& layout, const Page& page, Canvas& canvas) const {
    const PrintTable& t = part.table;
    const RectF b = body();
    const int cols = static_cast<int>(layout.widths.size());
    std::vector<double> x(static_cast<size_t>(cols) + 1, -1);  // left edge of each printed column
    double at = b.left;
    for (int c : page.columns) {
        x[static_cast<size_t>(c)] = at;
        at += layout.widths[static_cast<size_t>(c)];
    }
    const double right_edge = at;
    Font plain;
    plain.size = layout.font;
    Font bold = plain;
    bold.bold = true;
    canvas.set_pen(Pen{colors::kBlack, 0.5, PenStyle::Solid});
    canvas.set_brush(Brush{colors::kWhite, true});
    double y = b.top + kCaptionHeight;
    auto right_of = [&](int c) { return x[static_cast<size_t>(c)] + layout.widths[static_cast<size_t>(c)]; };
    // Headers, repeated on every page.
    canvas.set_font(bold);
    for (int r = 0; r < t.header_rows && r < static_cast<int>(t.rows.size()); ++r) {
        const double h = layout.header_heights[static_cast<size_t>(r)];
        canvas.set_brush(Brush{Color{230, 230, 230}, false});
        canvas.rectangle({b.left, y, right_edge, y + h});
        for (int c : page.columns) {
            const auto& lines = layout.header_lines[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
            double cell_right = right_of(c);
            for (const auto& s : t.spans)
                if (s.row == r && s.col == c)
                    for (int k = s.col; k < s.col + s.cols && k < cols; ++k)
                        if (x[static_cast<size_t>(k)] >= 0) cell_right = right_of(k);
            bool covered = false;
            for (const auto& s : t.spans)
                if (s.row == r && c > s.col && c < s.col + s.cols && x[static_cast<size_t>(s.col)] >= 0) covered = true;
            if (covered) continue;
            canvas.line(x[static_cast<size_t>(c)], y, x[static_cast<size_t>(c)], y + h);
            double ly = y + (layout.row_height - layout.font * 1.2) / 2;
            for (const auto& line : lines) {
                const double w = canvas.text_width(line);
                const double cx = x[static_cast<size_t>(c)] + (cell_right - x[static_cast<size_t>(c)] - w) / 2;
                canvas.text(std::max(cx, x[static_cast<size_t>(c)] + kPad), ly, line);
                ly += layout.row_height;
            }
        }
        y += h;
    }
    // Body rows of this page.
    canvas.set_font(plain);
    const double body_top = y;
    for (int r = page.first_row; r < page.end_row; ++r) {
        const auto& row = t.rows[static_cast<size_t>(t.header_rows + r)];
        if (r % 2 == 1) {
            canvas.set_pen(Pen{colors::kBlack, 0, PenStyle::Clear});
            canvas.set_brush(Brush{Color{245, 245, 245}, false});
            canvas.rectangle({b.left, y, right_edge, y + layout.row_height});
            canvas.set_pen(Pen{colors::kBlack, 0.5, PenStyle::Solid});
        }
        for (int c : page.columns) {
            const std::string& s = row[static_cast<size_t>(c)];
            if (s.empty()) continue;
            const bool right = c < static_cast<int>(t.right_aligned.size()) ? t.right_aligned[static_cast<size_t>(c)]
                                                                             : looks_numeric(s);
            const double w = canvas.text_width(s);
            const double tx = right ? right_of(c) - kPad - w : x[static_cast<size_t>(c)] + kPad;
            const bool flagged = t.flagged.count({t.header_rows + r, c}) > 0;
            if (flagged) {
                Font red = plain;
                red.color = Color{200, 0, 0};
                canvas.set_font(red);
            }
            canvas.text(tx, y + (layout.row_height - layout.font * 1.2) / 2, s);
            if (flagged) canvas.set_font(plain);
        }
        y += layout.row_height;
    }
    canvas.set_pen(Pen{colors::kBlack, 0.5, PenStyle::Solid});
    canvas.set_brush(Brush{colors::kWhite, true});
    for (int c : page.columns) canvas.line(x[static_cast<size_t>(c)], body_top, x[static_cast<size_t>(c)], y);
    canvas.line(right_edge, b.top + kCaptionHeight, right_edge, y);
    canvas.line(b.left, y, right_edge, y);
    canvas.line(b.left, b.top + kCaptionHeight, right_edge, b.top + kCaptionHeight);
}

void Printout::draw_title_block(Canvas& canvas, int index, const std::string& caption, const std::string& scale) const {
    const RectF b = body();
    // The part's caption above it.
    Font cap;
    cap.size = kCaptionFont;
    cap.bold = true;
    canvas.set_font(cap);
    canvas.text(b.left, b.top, caption);

    const double top = page_.height - page_.margin - kTitleBlockHeight;
    canvas.set_pen(Pen{colors::kBlack, 0.75, PenStyle::Solid});
    canvas.set_brush(Brush{colors::kWhite, true});
    canvas.rectangle({b.left, top, b.right, top + kTitleBlockHeight});
    Font f;
    f.size = kTitleFont;
    const std::string page_text =
        fill(vtr("Printout", "Page %1 of %2"), {std::to_string(index + 1), std::to_string(page_count())});
    // Right to left: page, date, program, scale; the project name takes
    // what is left and is shortened with "..." when it would not fit.
    std::vector<std::string> right_items{page_text, title_.date, title_.program};
    if (!scale.empty()) right_items.push_back(scale);
    canvas.set_font(f);
    const double ty = top + (kTitleBlockHeight - canvas.text_height("Ag")) / 2;
    double x = b.right;
    for (const auto& item : right_items) {
        if (item.empty()) continue;
        const double w = canvas.text_width(item);
        x -= w + 2 * 6;
        canvas.text(x + 6, ty, item);
        canvas.line(x, top, x, top + kTitleBlockHeight);
    }
    f.bold = true;
    canvas.set_font(f);
    std::string project = title_.project;
    const double room = x - b.left - 12;
    if (canvas.text_width(project) > room) {
        while (!project.empty() && canvas.text_width(project + "...") > room) project.pop_back();
        project += "...";
    }
    canvas.text(b.left + 6, ty, project);
}

void Printout::draw_page(int index, Canvas& canvas) const {
    const Page& page = pages_.at(static_cast<size_t>(index));
    const Part& part = parts_[static_cast<size_t>(page.part)];
    std::string scale;
    std::string caption = part.caption;
    if (part.is_table) {
        draw_table(part, layouts_[static_cast<size_t>(page.part)], page, canvas);
        // A table's first page carries its caption alone; the pages after it
        // say "(continued)", and a table cut into bands of columns names the
        // band ("columns 2 of 3") on each of its pages.
        const bool first = page.first_row == 0 && page.band == 0;
        const std::string band = std::to_string(page.band + 1), bands = std::to_string(page.bands);
        if (page.bands > 1)
            caption = first ? fill(vtr("Printout", "%1, columns %2 of %3"), {caption, band, bands})
                            : fill(vtr("Printout", "%1 (continued), columns %2 of %3"), {caption, band, bands});
        else if (!first)
            caption = fill(vtr("Printout", "%1 (continued)"), {caption});
    } else {
        draw_drawing(part, canvas, scale);
    }
    draw_title_block(canvas, index, caption, scale);
}

std::optional<double> plan_scale(const std::vector<PlanSegment>& segments) {
    std::vector<std::pair<double, double>> ratios;  // (metres per unit, units)
    for (const auto& s : segments) {
        const double horizontal = std::sqrt(std::max(0.0, s.length * s.length - s.rise * s.rise));
        if (s.units >= 10 && horizontal > 0) ratios.push_back({horizontal / s.units, s.units});
    }
    if (ratios.size() < 2) return std::nullopt;
    std::vector<double> sorted;
    for (const auto& r : ratios) sorted.push_back(r.first);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double metres = 0, units = 0;
    for (const auto& [ratio, u] : ratios) {
        if (std::abs(ratio - median) > median * (0.05 + 1.5 / u)) return std::nullopt;
        metres += ratio * u;
        units += u;
    }
    return metres / units;
}

std::vector<PlanSegment> plan_segments(const PlanPoints& x, const PlanPoints& y, const PlanPoints& nodes,
                                       const Grid& pipes, int from) {
    std::map<std::pair<std::string, std::string>, PlanSegment> by_ends;
    for (int r = pipes.fixed_rows(); r < pipes.row_count(); ++r) {
        const auto length = numtext::read_shown(pipes(from + 2, r));
        if (pipes(from, r).empty() || !length) continue;
        PlanSegment s;
        s.length = length->value;
        s.rise = numtext::read_lenient(pipes(from + 4, r)) - numtext::read_lenient(pipes(from + 3, r));
        by_ends[{pipes(from, r), pipes(from + 1, r)}] = s;
        by_ends[{pipes(from + 1, r), pipes(from, r)}] = s;
    }
    std::vector<PlanSegment> out;
    for (size_t k = 0; k < nodes.size() && k < x.size() && k < y.size(); ++k) {
        const size_t n = std::min({nodes[k].size(), x[k].size(), y[k].size()});
        for (size_t i = 0; i + 1 < n; ++i) {
            const auto it = by_ends.find({nodes[k][i], nodes[k][i + 1]});
            if (it == by_ends.end()) continue;
            PlanSegment s = it->second;
            s.units = std::hypot(numtext::read_lenient(x[k][i + 1]) - numtext::read_lenient(x[k][i]),
                                 numtext::read_lenient(y[k][i + 1]) - numtext::read_lenient(y[k][i]));
            out.push_back(s);
        }
    }
    return out;
}

std::string scale_text(double denominator) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(std::max(denominator, 1.0))) - 2);
    const double rounded = std::max(1.0, std::round(denominator / magnitude) * magnitude);
    return "1:" + numtext::format_fixed(rounded, 0, true);
}

int print_pages(Printout& printout, Canvas& canvas, const std::function<void()>& new_page) {
    const int n = printout.paginate(canvas);
    for (int i = 0; i < n; ++i) {
        if (i > 0) new_page();
        printout.draw_page(i, canvas);
    }
    return n;
}

std::string print_date() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace velmora
