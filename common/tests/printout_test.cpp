// The shared page model: every table row reaches a page, headers repeat,
// pages are numbered "Page n of N", nothing lies outside its page and no two
// texts overlap; drawings keep their aspect ratio inside the page body.
#include "common/printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace velmora {
namespace {

// A recording canvas that measures in points, as the printer's canvas does.
struct PointsCanvas : RecordingCanvas {
    double dpi() const override { return 72; }
};

// Prints every page on a recording canvas and keeps what each page drew.
struct PrintedPages {
    PointsCanvas canvas;
    std::vector<std::vector<RecordingCanvas::Op>> pages;
    std::vector<std::vector<RectF>> boxes;  // text boxes per page

    explicit PrintedPages(Printout& printout) {
        size_t from = 0;
        auto cut = [&] {
            pages.emplace_back(canvas.ops.begin() + static_cast<long>(from), canvas.ops.end());
            from = canvas.ops.size();
        };
        const int n = print_pages(printout, canvas, cut);
        cut();
        EXPECT_EQ(static_cast<int>(pages.size()), n);
        for (const auto& page : pages) {
            boxes.emplace_back();
            for (const auto& op : page) {
                if (op.kind != "text") continue;
                PointsCanvas m;
                Font f = op.font;
                m.set_font(f);
                const double w = m.text_width(op.text), h = m.text_height(op.text);
                const PointF p = op.points[0];
                // Only upright and quarter-turned texts are drawn here.
                boxes.back().push_back(op.font.angle == 0 ? RectF{p.x, p.y, p.x + w, p.y + h}
                                                          : RectF{p.x, p.y - w, p.x + h, p.y});
            }
        }
    }
    std::vector<std::string> texts(size_t page) const {
        std::vector<std::string> out;
        for (const auto& op : pages[page])
            if (op.kind == "text") out.push_back(op.text);
        return out;
    }
};

void expect_inside_and_apart(const PrintedPages& printed, const PageSize& size) {
    for (size_t p = 0; p < printed.boxes.size(); ++p) {
        const auto& boxes = printed.boxes[p];
        for (size_t i = 0; i < boxes.size(); ++i) {
            const RectF& b = boxes[i];
            EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= size.width && b.bottom <= size.height)
                << "page " << p + 1 << ": " << printed.texts(p)[i] << " outside the page";
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlaps(b, boxes[j]))
                    << "page " << p + 1 << ": \"" << printed.texts(p)[i] << "\" over \"" << printed.texts(p)[j] << "\"";
        }
    }
}

PrintTable numbered_table(int rows, int cols) {
    PrintTable t;
    t.caption = "Pipes";
    t.header_rows = 2;
    std::vector<std::string> h1, h2;
    for (int c = 0; c < cols; ++c) {
        h1.push_back(c == 0 ? "Pipe" : "Instantaneous flow " + std::to_string(c));
        h2.push_back("[m]");
    }
    t.rows = {h1, h2};
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < cols; ++c) row.push_back(std::to_string(r + 1) + "." + std::to_string(c));
        t.rows.push_back(row);
    }
    return t;
}

TEST(Printout, LongAndWideTablesReachPaperWithTheirHeadersOnEveryPage) {
    struct Case {
        int rows, cols;
        bool bands;
    };
    for (const Case c : {Case{300, 8, false}, Case{40, 45, true}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        Printout printout({"villa_alta", "Kelvaro", "2026-12-13"});
        printout.add_table(numbered_table(c.rows, c.cols));
        PrintedPages printed(printout);
        const size_t n = printed.pages.size();
        ASSERT_GT(n, 1u);
        std::map<std::string, int> seen;
        for (size_t p = 0; p < n; ++p) {
            const auto texts = printed.texts(p);
            for (const auto& t : texts) ++seen[t];
            // Header rows and the key column's header on every page.
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Pipe"), texts.end()) << "page " << p + 1;
            EXPECT_NE(std::find(texts.begin(), texts.end(), "[m]"), texts.end()) << "page " << p + 1;
            const std::string number = "Page " + std::to_string(p + 1) + " of " + std::to_string(n);
            EXPECT_NE(std::find(texts.begin(), texts.end(), number), texts.end()) << number;
            EXPECT_NE(std::find(texts.begin(), texts.end(), "villa_alta"), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Kelvaro"), texts.end());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "2026-12-13"), texts.end());
        }
        // Every cell exactly once, the key column once per band.
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) {
                const std::string cell = std::to_string(r) + "." + std::to_string(col);
                if (col == 0) {
                    EXPECT_GE(seen[cell], 1) << cell;
                } else {
                    EXPECT_EQ(seen[cell], 1) << cell;
                }
            }
        EXPECT_EQ(seen["1.0"] > 1, c.bands);
        // The caption: alone on the first page, "(continued)" after it, and
        // the band of columns named when the table is cut into bands.
        const std::string bands = std::to_string(seen["1.0"]);
        if (c.bands) {
            EXPECT_EQ(std::to_string(n), bands);
        }
        for (size_t p = 0; p < n; ++p) {
            const auto texts = printed.texts(p);
            const auto caption = std::find_if(texts.begin(), texts.end(),
                                              [](const std::string& t) { return t.rfind("Pipes", 0) == 0; });
            ASSERT_NE(caption, texts.end()) << "page " << p + 1;
            if (!c.bands) {
                EXPECT_EQ(*caption, p == 0 ? "Pipes" : "Pipes (continued)");
            } else if (p == 0) {
                EXPECT_EQ(*caption, "Pipes, columns 1 of " + bands);
            } else {
                // Forty rows fit a page: one page per band.
                EXPECT_EQ(*caption, "Pipes (continued), columns " + std::to_string(p + 1) + " of " + bands);
            }
        }
        expect_inside_and_apart(printed, printout.page());
        for (const auto& op : printed.canvas.ops) {
            if (op.kind != "text") continue;
            EXPECT_GE(op.font.size, Printout::kMinFont);
        }
    }
}

TEST(Printout, DrawingsFitTheBodyWithOneFactorAndDropCollidingLabels) {
    struct Case {
        double width, height;
    };
    for (const Case c : {Case{4000, 500}, Case{300, 2400}, Case{50, 40}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Printout printout({"p", "Tosquin", "d"});
        printout.add_drawing("Graph", c.width, c.height, [&](Canvas& canvas) {
            canvas.rectangle({0, 0, c.width, c.height});
            canvas.text(10, 10, "label");
            canvas.text(10.5, 10.2, "label over it");  // would overlap: left out
            canvas.text(c.width * 10, c.height * 10, "far outside");  // would leave the page: left out
        });
        PrintedPages printed(printout);
        ASSERT_EQ(printed.pages.size(), 1u);
        const RectF body = printout.body();
        const auto& frame = *std::find_if(printed.pages[0].begin(), printed.pages[0].end(),
                                          [](const auto& op) { return op.kind == "rectangle"; });
        const RectF r{frame.points[0].x, frame.points[0].y, frame.points[1].x, frame.points[1].y};
        EXPECT_NEAR(r.width() / r.height(), c.width / c.height, 1e-9);
        EXPECT_GE(r.left, body.left - 1e-9);
        EXPECT_LE(r.right, body.right + 1e-9);
        EXPECT_LE(r.bottom, body.bottom + 1e-9);
        // One side fills the body.
        EXPECT_TRUE(std::abs(r.width() - body.width()) < 1e-6 || std::abs(r.bottom - body.bottom) < 1e-6);
        const auto texts = printed.texts(0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "label"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "label over it"), 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "far outside"), 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Page 1 of 1"), 1);
        expect_inside_and_apart(printed, printout.page());
    }
}

TEST(Printout, TableFromGridKeepsVisibleColumnsHeaderSpansAndDropsTrailingEmptyRows) {
    Grid g(4, 6, 2, 0);
    g.set_cell(0, 0, "Node");
    g.set_cell(1, 0, "Flow");
    g.merge(1, 0, 2, 1);
    g.set_cell(3, 0, "hidden");
    g.set_hidden(3, true);
    g.set_cell(0, 2, "1");
    g.set_cell(2, 3, "9.5");
    const PrintTable t = table_from_grid(g, "Nodes");
    EXPECT_EQ(t.header_rows, 2);
    ASSERT_EQ(t.rows.size(), 4u);  // rows 4 and 5 are empty
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"Node", "Flow", ""}));
    EXPECT_EQ(t.rows[3][2], "9.5");
    ASSERT_EQ(t.spans.size(), 1u);
    EXPECT_EQ(t.spans[0].col, 1);
    EXPECT_EQ(t.spans[0].cols, 2);
}

TEST(Printout, TablesPrintWhatTheWindowShows) {
    // (stored, decimals, shown)
    struct Case {
        const char* stored;
        int decimals;
        const char* shown;
    };
    for (const Case c : {Case{"12.7399999999998", 2, "12.74"}, Case{"2860.4", 2, "2860.40"},
                         Case{"2,857.99", 2, "2857.99"}, Case{"-0.0471", 3, "-0.047"}, Case{"-0.001", 2, "0.00"},
                         Case{"610", 0, "610"}, Case{"1.9625", 3, "1.962"}, Case{"Total", 2, "Total"},
                         Case{"-----", 2, "-----"}, Case{"", 2, ""}})
        EXPECT_EQ(display_number(c.stored, c.decimals), c.shown) << c.stored;

    Grid g(3, 4, 1, 0);
    g.set_cell(0, 0, "Pressure");
    g.set_cell(1, 0, "1.5");  // a header is never reformatted
    g.set_cell(0, 1, "12.7399999999998");
    g.set_cell(0, 2, "8.0100000000002");
    g.set_cell(1, 2, "140");
    g.set_cell(2, 3, "x");
    TableDisplay display;
    display.decimals = {{0, 2}, {1, 0}};
    display.flagged = {{0, 2}};
    const PrintTable t = table_from_grid(g, "Pipes", -1, &display);
    EXPECT_EQ(t.rows[0], (std::vector<std::string>{"Pressure", "1.5", ""}));
    EXPECT_EQ(t.rows[1][0], "12.74");
    EXPECT_EQ(t.rows[2][0], "8.01");
    EXPECT_EQ(t.rows[2][1], "140");
    EXPECT_EQ(t.flagged, (std::set<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(g(0, 1), "12.7399999999998");  // the grid keeps what was computed

    // The flagged cell alone prints in red.
    Printout printout({"p", "Kelvaro", "d"});
    printout.add_table(t);
    PrintedPages printed(printout);
    for (const auto& op : printed.pages[0]) {
        if (op.kind != "text") continue;
        EXPECT_EQ(op.font.color == colors::kBlack, op.text != "8.01") << op.text;
    }
}

TEST(Printout, PlansToScaleCarryTheirScaleAndABar) {
    // Two pipelines drawn at 0.5 m per unit: 100 units for a 50 m pipe; a
    // 58.31 m pipe rising 20 m (54.77 m across) drawn 108 units long; 9 m
    // drawn 18 units.
    Grid pipes(6, 5, 2, 0);
    const char* rows[][5] = {{"1", "2", "50", "100", "100"}, {"2", "3", "58.31", "100", "80"}, {"3", "4", "9", "80", "80"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) pipes.set_cell(c + 1, r + 2, rows[r][c]);
    PlanPoints x{{"0", "100", "100"}, {"100", "118"}}, y{{"0", "0", "108"}, {"108", "108"}};
    PlanPoints nodes{{"1", "2", "3"}, {"3", "4"}};
    const auto segments = plan_segments(x, y, nodes, pipes);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_DOUBLE_EQ(segments[1].rise, -20);
    const auto metres = plan_scale(segments);
    ASSERT_TRUE(metres.has_value());
    EXPECT_NEAR(*metres, 0.5, 0.01);
    // A sketch: one pipe drawn twice too long.
    x[0][2] = "100";
    y[0][2] = "216";
    EXPECT_FALSE(plan_scale(plan_segments(x, y, nodes, pipes)).has_value());
    EXPECT_FALSE(plan_scale({}).has_value());

    EXPECT_EQ(scale_text(2347.2), "1:2,350");
    EXPECT_EQ(scale_text(498.7), "1:499");
    EXPECT_EQ(scale_text(12.3), "1:12");

    for (const double m : {0.5, 0.0}) {
        Printout printout({"p", "Kelvaro", "d"});
        printout.add_drawing("Plan", 1000, 500, [](Canvas& c) { c.rectangle({0, 0, 1000, 500}); }, m);
        printout.add_drawing("Profiles", 1000, 500, [](Canvas& c) { c.rectangle({0, 0, 1000, 500}); });
        PrintedPages printed(printout);
        const auto plan = printed.texts(0);
        const auto profile = printed.texts(1);
        EXPECT_EQ(std::count_if(profile.begin(), profile.end(), [](const auto& t) { return t.find("cale") != t.npos; }), 0);
        expect_inside_and_apart(printed, printout.page());
        if (m == 0) {
            EXPECT_EQ(std::count(plan.begin(), plan.end(), "Not to scale"), 1);
            continue;
        }
        // 1000 units over the body's 785.2 points: 0.5 m / (0.7852 pt) ...
        const RectF body = printout.body();
        const double k = std::min(body.width() / 1000, (body.height() - Printout::kCaptionFont * 1.8 - Printout::kScaleBarHeight) / 500);
        const std::string expected = "Scale " + scale_text(0.5 / k * 72 / 0.0254);
        EXPECT_EQ(std::count(plan.begin(), plan.end(), expected), 1) << expected;
        // The bar: four boxes below the drawing, its length a 1-2-5 figure.
        std::vector<RectF> boxes;
        for (const auto& op : printed.pages[0])
            if (op.kind == "rectangle") boxes.push_back({op.points[0].x, op.points[0].y, op.points[1].x, op.points[1].y});
        ASSERT_GE(boxes.size(), 5u);
        const RectF drawing = boxes[0];
        const RectF last = boxes[4];
        EXPECT_GT(last.top, drawing.bottom);
        const double bar_metres = (last.right - boxes[1].left) * 0.5 / k;
        const auto end = std::find_if(plan.begin(), plan.end(), [](const auto& t) { return t.size() > 2 && t.substr(t.size() - 2) == " m"; });
        ASSERT_NE(end, plan.end());
        EXPECT_NEAR(bar_metres, std::stod(*end), 1e-6);
    }
}

}  // namespace
}  // namespace velmora
