#pragma once
// The printed pages of every program, laid out in points (1/72 inch) so a
// document prints the same on any printer resolution and in a PDF.
//
// A Printout is a list of parts -- drawings and tables -- on pages of one size.
// Each drawing is scaled with one factor (its true aspect ratio) to fill the
// page body; each table continues over as many pages as its rows need, with
// its header rows repeated on every page and its columns as wide as their
// widest text (a table wider than the page continues in column bands, the
// leading key columns repeated). Every page carries a title block: project
// name, program, date and "Page n of N", and for a drawing its scale.
//
// The page count depends on the text widths of the device's fonts, so the
// pages are laid out against the canvas they are printed on: paginate() with
// that canvas, then draw_page() for each page.
#include "common/canvas.h"
#include "common/grid.h"
#include "common/table_display.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora {

// Draws on a target canvas through x' = left + k x, y' = top + k y. Pens
// and pictures scale with k; fonts keep their point size (never less than
// `min_font`), so labels stay readable on a reduced drawing. With
// `avoid_overlaps`, a text that would overlap one already drawn through this
// canvas, or leave `bounds`, is left out: a reduced drawing loses a label
// rather than printing two over each other; the texts kept are drawn last
// (finish()), above every line and fill of the drawing, so a label's
// background drawn later for a neighbour cannot hide it.
class ScaledCanvas : public Canvas {
public:
    ScaledCanvas(Canvas& target, double k, double left = 0, double top = 0);

    double min_font = 0;
    bool avoid_overlaps = false;
    RectF bounds{-1e300, -1e300, 1e300, 1e300};  // in target units

    void set_pen(const Pen& pen) override;
    void set_brush(const Brush& brush) override;
    void set_font(const Font& font) override;
    void line(double x1, double y1, double x2, double y2) override;
    void polyline(const std::vector<PointF>& points) override;
    void polygon(const std::vector<PointF>& points) override;
    void rectangle(const RectF& r) override;
    void ellipse(const RectF& r) override;
    void text(double x, double y, const std::string& text) override;
    void text_clipped(const RectF& clip, double x, double y, const std::string& text) override;
    void image(const std::string& name, double x, double y) override;
    double text_width(const std::string& text) const override;
    double text_height(const std::string& text) const override;
    double dpi() const override { return target_.dpi() / k_; }

    // Draws the texts kept back by avoid_overlaps.
    void finish();

    // The box a text would take on the target (axis-aligned around the
    // rotated text).
    RectF text_box(double x, double y, const std::string& text) const;

    // The texts kept by avoid_overlaps, with their boxes on the target.
    struct Label {
        RectF box;
        std::string text;
    };
    const std::vector<Label>& labels() const { return drawn_; }

private:
    PointF map(double x, double y) const { return {left_ + k_ * x, top_ + k_ * y}; }
    RectF map(const RectF& r) const;
    std::vector<PointF> map(const std::vector<PointF>& points) const;
    Canvas& target_;
    double k_, left_, top_;
    std::vector<Label> drawn_;
    struct Pending {
        PointF at;
        Font font;
        std::string text;
    };
    std::vector<Pending> pending_;
};

bool overlaps(const RectF& a, const RectF& b);

struct PageSize {
    double width = 841.89;  // A4 landscape, points
    double height = 595.28;
    double margin = 28.35;  // 10 mm
};

struct TitleBlock {
    std::string project;  // the project's name, not a file path
    std::string program;  // "Kelvaro", "Marulet", "Tosquin"
    std::string date;     // as printed, e.g. "2026-12-13"
};

// A table to print: rows of text, the first `header_rows` of them repeated on
// every page. A merged header cell spans `cols` columns from its first.
struct PrintTable {
    std::string caption;
    std::vector<std::vector<std::string>> rows;
    int header_rows = 1;
    int key_columns = 1;  // repeated on every column band
    struct Span {
        int row = 0, col = 0, cols = 1;
    };
    std::vector<Span> spans;
    // Numbers are set flush right; text flush left.
    std::vector<bool> right_aligned;  // per column; empty: decided per cell
    // (row, column) of the cells printed in red, as the table on screen shows
    // them (a pressure below the minimum).
    std::set<std::pair<int, int>> flagged;
};

// The visible columns of a grid, its first `header_rows` rows (default: its
// fixed rows, at least one) as header rows, its merges over header rows as
// spans. Trailing empty rows are left out. With a `display`, the cells are
// printed as the window shows them: its decimals and flagged cells. Header
// cells (the grid's fixed rows and columns and the header rows) that are no
// number are printed translated ("Table" context), as the window shows them.
PrintTable table_from_grid(const Grid& grid, const std::string& caption, int header_rows = -1,
                           const TableDisplay* display = nullptr);

class Printout {
public:
    static constexpr double kTitleFont = 9;    // title block, points
    static constexpr double kCaptionFont = 11;  // part captions
    static constexpr double kTableFont = 8;     // preferred cell size
    static constexpr double kMinFont = 7;       // nothing smaller on paper
    static constexpr double kScaleBarHeight = 18;  // the strip under a plan to scale

    Printout(TitleBlock title, PageSize page = {});

    // A drawing of `width` x `height` drawing units (pixels of the screen
    // view) made by `draw`. A plan gives `metres_per_unit`: above 0 the page
    // shows its scale ("Scale 1:2,350" in the title block, the ratio on this
    // page size) and a scale bar under the drawing (true however the page is
    // reproduced); 0 marks a plan not drawn to scale ("Not to scale"). A
    // drawing with its own axes (a profile, a graph) gives nothing.
    void add_drawing(std::string caption, double width, double height, std::function<void(Canvas&)> draw,
                     std::optional<double> metres_per_unit = std::nullopt);
    void add_table(PrintTable table);
    bool empty() const { return parts_.empty(); }

    const PageSize& page() const { return page_; }
    // The device's page, as its printer was set up; paginate() again after.
    void set_page(const PageSize& page) { page_ = page; }
    const TitleBlock& title() const { return title_; }
    // The area left for a part: inside the margins, above the title block.
    RectF body() const;

    // Lays out every part against `measure` (the canvas the pages go to, in
    // points) and returns the page count.
    int paginate(const Canvas& measure);
    int page_count() const { return static_cast<int>(pages_.size()); }
    // Draws page `index` (0-based) with its title block; paginate() first.
    void draw_page(int index, Canvas& canvas) const;

private:
    struct Part {
        std::string caption;
        double width = 0, height = 0;
        std::function<void(Canvas&)> draw;
        std::optional<double> metres_per_unit;
        bool is_table = false;
        PrintTable table;
    };
    struct TableLayout {
        double font = kTableFont;
        double row_height = 0;
        std::vector<double> widths;
        std::vector<std::vector<std::string>> header_lines;  // per header cell, wrapped
        std::vector<double> header_heights;
    };
    struct Page {
        int part = 0;
        int first_row = 0, end_row = 0;  // body rows (after the headers)
        std::vector<int> columns;        // the columns on this page
        int band = 0, bands = 1;         // its band of columns, of how many
    };
    void layout_table(const Part& part, const Canvas& measure, TableLayout& layout) const;
    void draw_drawing(const Part& part, Canvas& canvas, std::string& scale) const;
    void draw_scale_bar(Canvas& canvas, double metres_per_point, double left, double top) const;
    void draw_table(const Part& part, const TableLayout& layout, const Page& page, Canvas& canvas) const;
    void draw_title_block(Canvas& canvas, int index, const std::string& caption, const std::string& scale) const;

    TitleBlock title_;
    PageSize page_;
    std::vector<Part> parts_;
    std::vector<TableLayout> layouts_;  // per part
    std::vector<Page> pages_;
};

// Sends every page of `printout` to `canvas`, calling `new_page` between
// pages. Returns the page count.
int print_pages(Printout& printout, Canvas& canvas, const std::function<void()>& new_page);

// A plan segment between two nodes: its length on the plan (drawing units),
// its pipe's length from the table (metres, along the ground) and the
// elevation difference of its two ends (metres).
struct PlanSegment {
    double units = 0;
    double length = 0;
    double rise = 0;
};
// Metres per drawing unit when the plan is drawn to scale: every segment of
// some length agrees with its pipe's horizontal length (within 5% and a
// unit and a half of rounding) on one ratio. Nothing when fewer than two
// segments can be compared or they disagree -- a plan sketched by hand, or
// laid out from a survey with different x and y factors.
std::optional<double> plan_scale(const std::vector<PlanSegment>& segments);

// The segments of a plan -- pipelines of points with plan positions and node
// names, as both designers keep them -- matched with the pipes of a table
// holding, per row below its fixed rows, the "From" and "To" node names, the
// length and the two ground elevations in columns `from`, `from` + 1, ...,
// `from` + 4. Segments whose pipe is not in the table are left out.
using PlanPoints = std::vector<std::vector<std::string>>;
std::vector<PlanSegment> plan_segments(const PlanPoints& x, const PlanPoints& y, const PlanPoints& nodes,
                                       const Grid& pipes, int from = 1);

// A scale's denominator rounded for print (3 significant figures) with
// thousands separators: "1:2,350".
std::string scale_text(double denominator);

// Today's date as printed in title blocks (YYYY-MM-DD).
std::string print_date();

}  // namespace velmora
