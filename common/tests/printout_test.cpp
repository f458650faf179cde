// The shared page model: every table row reaches a page, headers repeat,
// pages are numbered "Page n of N", nothing lies outside its page and no two
// texts overlap; drawings keep their aspect ratio inside the page body.
#include "common/printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

}  // namespace
}  // namespace velmora
