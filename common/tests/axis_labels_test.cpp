// Axis labels: the 1-2-5 series, labels on grid lines that never touch, the
// texts of the values, grid thinning and labels pushed aside along an axis.
#include "common/axis_labels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora::axis {
namespace {

// A label's extent: 6 pixels a character, as a small font would.
double six_per_char(const std::string& s) { return 6.0 * static_cast<double>(s.size()); }

TEST(AxisLabels, NiceStepIsTheNextOfTheSeries) {
    const std::vector<std::pair<double, double>> cases{
        {1, 1}, {1.01, 2}, {2, 2}, {2.5, 5}, {5.01, 10}, {0.07, 0.1}, {0.3, 0.5}, {130, 200}, {4999, 5000},
        {0, 1}, {-3, 1}, {INFINITY, 1}};
    for (const auto& [at_least, step] : cases) EXPECT_DOUBLE_EQ(nice_step(at_least), step) << at_least;
}

TEST(AxisLabels, ValuesWrittenWithTheDecimalsOfTheStep) {
    EXPECT_EQ(value_text(2850, 10), "2850");
    EXPECT_EQ(value_text(2850.5, 0.5), "2850.5");
    EXPECT_EQ(value_text(0.30000000000000004, 0.1), "0.3");
    EXPECT_EQ(value_text(0.25, 0.05), "0.25");
    EXPECT_EQ(value_text(-0.0, 1), "0");
    EXPECT_EQ(multiples(-0.5, 2.01, 0.5), (std::vector<double>{-0.5, 0, 0.5, 1, 1.5, 2}));
    EXPECT_EQ(multiples(2812.3, 2906.4, 10).front(), 2820);
    EXPECT_TRUE(multiples(1, 2, 0).empty());
}

struct LabelCase {
    double lo, hi, pixels_per_unit, base;
    double step;
};

TEST(AxisLabels, StepFitsTheTextsAndSitsOnTheGrid) {
    // The Kelvaro example's 3.2 km of profile over 1266 pixels with labels
    // turned across the axis (13 px) would be labelled every 10 m as before,
    // a black band; now the labels keep apart.
    const std::vector<LabelCase> cases{
        {0, 3200, 1266.0 / 3200, 10, 50},    // 13 + 4 px need 43 m: the next multiple of 10 in the series
        {0, 3200, 1266.0 / 3200, 20, 100},   // 40 and 60 would fit but are not of the series
        {0, 3200, 1266.0 / 3200, 250, 500},  // labels on the 250 m lines that are round
        {0, 150, 1000.0 / 150, 10, 10},      // room for every grid line
        {0, 150, 1000.0 / 150, 0.5, 5},      // a fine grid, labels every tenth line
        {0, 150, 4, 3, 6},                   // no round multiple of 3: every 2nd line
        {2812.3, 2906.4, 500 / 94.1, 10, 10},
        {2812.3, 2906.4, 500 / 94.1, 250, 5},  // no 250 line on the axis: round labels all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " over " + std::to_string(c.hi - c.lo));
        const Ticks t = label_ticks(c.lo, c.hi, c.pixels_per_unit, 4, [](const std::string&) { return 13.0; }, c.base);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        ASSERT_GE(t.values.size(), 2u);
        for (size_t i = 1; i < t.values.size(); ++i)
            EXPECT_GE((t.values[i] - t.values[i - 1]) * c.pixels_per_unit, 13 + 4);
        EXPECT_GE(t.values.front(), c.lo);
        EXPECT_LE(t.values.back(), c.hi);
    }
}

TEST(AxisLabels, WideTextsGetAWiderStep) {
    // Elevations written along the axis: "2850.5" is wider than "2850", and
    // the step grows until the widest label has room.
    const Ticks t = label_ticks(2800, 2900, 3, 4, six_per_char);
    for (size_t i = 1; i < t.values.size(); ++i)
        EXPECT_GE((t.values[i] - t.values[i - 1]) * 3, six_per_char(t.texts[i]) + 4) << t.texts[i];
    EXPECT_DOUBLE_EQ(t.step, 10);  // 24 + 4 px at 3 px/m: 9.3 m
    EXPECT_EQ(t.texts.front(), "2800");
    // A tiny axis without length gets one label; nothing is divided by zero.
    const Ticks flat = label_ticks(5, 5, 0, 4, six_per_char, 10);
    EXPECT_EQ(flat.texts, (std::vector<std::string>{"5"}));
}

TEST(AxisLabels, GridLinesThinnedWhereTheyWouldMerge) {
    EXPECT_DOUBLE_EQ(grid_step(10, 1, 4), 10);
    EXPECT_DOUBLE_EQ(grid_step(0.5, 1, 4), 5);
    EXPECT_DOUBLE_EQ(grid_step(1e-9, 0.4, 4), 10);
    EXPECT_DOUBLE_EQ(grid_step(3, 0.5, 4), 15);
}

TEST(AxisLabels, SpreadPushesCrowdedLabelsAside) {
    // Three labels of 10 px wanting 100, 103 and 200: the second moves on to
    // 112; near the end of the axis the last ones are pushed back.
    EXPECT_EQ(spread({100, 103, 200}, {10, 10, 10}, 2, 0, 1000), (std::vector<double>{100, 112, 200}));
    EXPECT_EQ(spread({100, 103, 106}, {10, 10, 10}, 2, 0, 120), (std::vector<double>{86, 98, 110}));
    EXPECT_TRUE(spread({}, {}, 2, 0, 10).empty());
}

}  // namespace
}  // namespace velmora::axis
