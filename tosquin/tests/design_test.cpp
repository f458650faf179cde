#include "tosquin/tests/fixture.h"

#include <gtest/gtest.h>

#include "common/commatext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace velmora::tosquin::testing {
namespace {

using numtext::format_fixed;
using numtext::read_lenient;

TEST(HydraulicsTest, WorkedNumbers) {
    EXPECT_EQ(format_fixed(head_loss(1, 150, 25.4, 100), 2), "16.43");
    EXPECT_EQ(format_fixed(equivalent_diameter(2, 150, 1000, 50), 2), "42.20");
    // The loss of the equivalent diameter spends exactly the head.
    EXPECT_NEAR(head_loss(2, 150, equivalent_diameter(2, 150, 1000, 50), 1000), 50, 1e-9);
}

TEST(GraphTest, ScalesAndCoordinateTransform) {
    Fixture f;
    f.doc.graph.width = 1100;
    f.doc.graph.height = 400;
    f.profile({{0, 1000}, {500, 950}, {1000, 900}}, 1, 3);
    const GraphState& g = f.doc.graph;
    EXPECT_DOUBLE_EQ(g.sx, 1);
    EXPECT_DOUBLE_EQ(g.sy, 3.2);
    EXPECT_EQ(convertirxy(g, 1000, 0), (PointF{70, 30}));
    EXPECT_EQ(convertirxy(g, 950, 500), (PointF{570, 190}));
    EXPECT_EQ(convertirxy(g, 900, 1000), (PointF{1070, 350}));
    ASSERT_FALSE(f.canvas.ops.empty());
    EXPECT_EQ(f.canvas.ops[0].kind, "polyline");  // the ground
    EXPECT_EQ(f.canvas.ops[0].points, (std::vector<PointF>{{70, 30}, {570, 190}, {1070, 350}}));

    // First station at the lowest point: drawn flat, never with an infinite
    // scale.
    Fixture flat;
    flat.profile({{0, 900}, {500, 950}, {1000, 920}}, 1, 3);
    EXPECT_TRUE(flat.doc.graph.present);
    EXPECT_EQ(flat.doc.graph.sy, 0);
    for (const auto& op : flat.canvas.ops)
        for (const auto& p : op.points) EXPECT_TRUE(std::isfinite(p.y));
}

TEST(CalculocotaTest, InterpolatesClampsAndNeedsAGraph) {
    Fixture f;
    f.profile({{0, 1000}, {500, 950}, {500, 940}, {1000, 900}}, 1, 3);
    struct Case {
        double cam, z;
    } cases[] = {{-50, 1000}, {0, 1000}, {250, 975}, {500, 950}, {750, 920}, {1000, 900}, {2000, 900}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(calculocota(f.doc, c.cam), c.z) << c.cam;
    clear_graph(f.doc);
    EXPECT_EQ(calculocota(f.doc, 250), 0);
}

TEST(CatalogueLookupTest, LastMatchAndCatalogueOrder) {
    Fixture f;
    ReferenceData& ref = f.doc.ref;
    EXPECT_EQ(diametrointerno(ref, "2", "200"), "54.58");
    EXPECT_EQ(diametrointerno(ref, "2.0", "200"), "");  // compared as text
    EXPECT_EQ(coeficientehw(ref, "160"), "150");
    ref.presiones.set_row_count(ref.presiones.row_count() + 1);
    ref.presiones.set_row(ref.presiones.row_count() - 1, {"PVC", "160", "89", "140"});
    EXPECT_EQ(coeficientehw(ref, "160"), "140");
    auto classes = class_list(ref, 2);
    ASSERT_EQ(classes.size(), 5u);  // 125, 160 (twice), 200, 250
    std::vector<int> p;
    for (const auto& c : classes) p.push_back(c.p);
    EXPECT_EQ(p, (std::vector<int>{70, 89, 89, 112, 140}));
    EXPECT_EQ(classes[4].id, "53.23");
}

// One section on the shipped catalogue: the bisection must spend the whole
// head, lay two adjacent diameters (the larger first) and give every stretch
// a class that covers its static pressure.
TEST(DisenarseccionTest, SpendsTheHeadWithTwoAdjacentDiameters) {
    for (double q : {1.5, 3.5, 8.0}) {
        Fixture f;
        f.profile(falling_line(2500, 130, 100), q, 5);
        Section s;
        s.xs = 0, s.xe = 2500, s.zs = 1000, s.ze = 870, s.lr = 2500;
        const double h = s.zs - s.ze - 5;
        const double deq = equivalent_diameter(q, 150, s.lr, h);
        int il = -1;
        for (size_t i = 0; i < f.doc.ref.ld.size(); ++i)
            if (il < 0 && read_lenient(f.doc.ref.ld[i]) > deq) il = static_cast<int>(i);
        ASSERT_GT(il, 0);
        const auto& ldn = f.doc.ref.ldn;
        ASSERT_TRUE(disenarseccion(f.doc, s, read_lenient(ldn[static_cast<size_t>(il)]),
                                   read_lenient(ldn[static_cast<size_t>(il - 1)])))
            << q;

        double hf = 0, x = s.xs;
        std::vector<std::string> diameters;
        for (const auto& st : s.stretches) {
            EXPECT_DOUBLE_EQ(st.start, x);
            x = st.end;
            hf += head_loss(q, read_lenient(st.hwc), read_lenient(st.id), st.end - st.start);
            if (diameters.empty() || diameters.back() != st.nd) diameters.push_back(st.nd);
            double static_pressure = s.zs - calculocota(f.doc, st.start);
            int p = 0;
            for (const auto& c : class_list(f.doc.ref, read_lenient(st.nd)))
                if (c.wp == st.wp) p = c.p;
            EXPECT_GE(p, std::round(static_pressure)) << st.start;
        }
        EXPECT_DOUBLE_EQ(x, s.xe);
        EXPECT_NEAR(s.zs - hf, s.ze + 5, 0.001);
        ASSERT_LE(diameters.size(), 2u);
        if (diameters.size() == 2) {
            auto pos = [&](const std::string& nd) { return std::find(ldn.begin(), ldn.end(), nd) - ldn.begin(); };
            EXPECT_EQ(pos(diameters[0]), pos(diameters[1]) + 1);
        }
    }
}

TEST(CalcularTest, SheetRowsFollowTheirColumns) {
    Fixture f;
    f.profile(falling_line(3000, 140, 150), 2.5, 5);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    EXPECT_TRUE(f.messages.records().empty());
    const Grid& g = f.doc.StringGrid1;
    EXPECT_EQ(g(0, 1), "Section 1 ---");
    EXPECT_EQ(g(1, 1), "Q= 2.50 l/s");
    auto rows = f.stretch_rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(g(0, rows.front()), "0.00");
    EXPECT_EQ(g(1, rows.back()), "3000.00");
    EXPECT_EQ(g(10, rows.front()), "1000.00");
    // The residual pressure at the end, up to the rounding of every loss.
    EXPECT_NEAR(f.cell(13, rows.back()), 5, 0.005 * static_cast<double>(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k) {
        int r = rows[k];
        EXPECT_NEAR(f.cell(2, r), f.cell(1, r) - f.cell(0, r), 0.0051);
        EXPECT_NEAR(f.cell(11, r), f.cell(10, r) - f.cell(6, r), 1e-9);
        EXPECT_NEAR(f.cell(12, r), f.cell(10, r) - f.cell(8, r), 1e-9);
        EXPECT_NEAR(f.cell(13, r), f.cell(11, r) - f.cell(9, r), 1e-9);
        double id = f.cell(3, r) / 1000;
        EXPECT_EQ(g(7, r), format_fixed(2.5 / 1000 / (std::numbers::pi / 4 * id * id), 2));
        if (k > 0) {
            EXPECT_EQ(g(10, r), g(11, rows[k - 1]));
        }
    }
    EXPECT_EQ(g.row_count(), rows.back() + 1);
    EXPECT_EQ(cost_text(f.doc).rfind("Cost $=", 0), 0u);
}

TEST(CalcularTest, FixedCostsOfBoxesAndValves) {
    Fixture f;
    f.profile(falling_line(4000, 220, 200), 3, 5);
    f.box(1200);
    f.box(2600);
    f.doc.nvalvulasaire = 1;
    f.doc.xva = {"1800.00"};
    f.doc.yva = {"900.00"};
    f.doc.ref.preciocaja = f.doc.ref.precioaire = f.doc.ref.preciolavado = 0;
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    double pipes = read_lenient(cost_text(f.doc).substr(7));
    f.doc.ref.preciocaja = 850;
    f.doc.ref.precioaire = 320;
    f.doc.ref.preciolavado = 280;
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    EXPECT_EQ(read_lenient(cost_text(f.doc).substr(7)), pipes + 2 * 850 + 320);

    // Each box starts its section at atmospheric pressure, marked by a dotted
    // line from the ground.
    int dotted = 0;
    for (const auto& op : f.canvas.ops)
        if (op.kind == "line" && op.pen.style == PenStyle::Dot) ++dotted;
    EXPECT_EQ(dotted, 2);
    int sections = 0;
    for (int r = 1; r < f.doc.StringGrid1.row_count(); ++r)
        if (f.doc.StringGrid1(0, r).rfind("Section", 0) == 0) {
            ++sections;
            EXPECT_EQ(f.cell(12, r + 1), 0) << r;  // "From P" at the box
        }
    EXPECT_EQ(sections, 3);
}

TEST(CalcularTest, GradeLineAndLabelsOnTheGraph) {
    Fixture f;
    f.profile(falling_line(2000, 120, 100), 2, 5);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    const auto& g = f.doc.graph;
    std::vector<const RecordingCanvas::Op*> hgl, labels;
    for (const auto& op : f.canvas.ops) {
        if (op.kind == "polyline") hgl.push_back(&op);
        if (op.kind == "text") labels.push_back(&op);
    }
    ASSERT_EQ(hgl.size(), 1u);
    auto rows = f.stretch_rows();
    ASSERT_EQ(hgl[0]->points.size(), rows.size() + 1);
    EXPECT_EQ(hgl[0]->points.front(), convertirxy(g, 1000, 0));
    EXPECT_EQ(hgl[0]->points.back(), convertirxy(g, 885, 2000));
    ASSERT_EQ(labels.size(), rows.size());
    const Grid& s = f.doc.StringGrid1;
    // Each label stands 3 pixels right of its stretch's mark; the short
    // stretches' labels, too close for that, move apart along the axis, and
    // the crowded run is lifted 12 pixels with a leader line from each mark.
    // No two labels share a pixel column.
    RecordingCanvas metrics;
    metrics.set_font(labels[0]->font);
    const double h = metrics.text_height("0");
    const double foot = convertirxy(g, g.zmin, g.xmin).y - 10;
    int moved = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        int r = rows[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(labels[k]->text, format_fixed(f.cell(2, r), 0) + " M " + s(4, r) + "\" " + s(5, r) + " PSI");
        EXPECT_EQ(labels[k]->font.angle, 90);
        const double mark = convertirxy(g, 0, f.cell(0, r)).x;
        const PointF at = labels[k]->points[0];
        if (at.x != mark + 3) ++moved;
        if (at.y == foot) {
            EXPECT_EQ(at.x, mark + 3);
        } else {
            EXPECT_EQ(at.y, foot - 12);
            bool leader = false;
            for (const auto& op : f.canvas.ops)
                leader = leader || (op.kind == "line" && op.points[0] == PointF{mark, foot} &&
                                    op.points[1] == PointF{at.x + h / 2, foot - 12});
            EXPECT_TRUE(leader);
        }
        if (k > 0) EXPECT_GE(at.x - labels[k - 1]->points[0].x, h);
    }
    EXPECT_GT(moved, 0);  // this line has stretches shorter than a label
}

TEST(CalcularTest, DiameterAndClassColumnsFollowTheUnits) {
    struct Case {
        std::string nd_unit, p_unit;
        int diameter_col, class_col;
    } cases[] = {{"\"", "PSI", 2, 3},   {"mm", "PSI", 6, 3},   {"mm", "Kg/cm2", 6, 7}, {"mm", "Bar", 6, 8},
                 {"mm", "Mpa", 6, 9},   {"\"", "Kg/cm2", 2, 7}, {"\"", "Bar", 2, 8},    {"\"", "Mpa", 2, 9}};
    for (const auto& c : cases) {
        Fixture f;
        f.profile(falling_line(2000, 120, 100), 2, 5);
        f.doc.ref.units.nominal_diameter = c.nd_unit;
        f.doc.ref.units.pressure = c.p_unit;
        ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
        int r = f.stretch_rows().front();
        const Grid& cat = f.doc.ref.catalogo;
        int row = -1;
        for (int k = 1; k < cat.row_count(); ++k)
            if (cat(4, k) == f.doc.StringGrid1(3, r)) row = k;
        ASSERT_GT(row, 0);
        EXPECT_EQ(f.doc.StringGrid1(4, r), cat(c.diameter_col, row)) << c.nd_unit << c.p_unit;
        EXPECT_EQ(f.doc.StringGrid1(5, r), cat(c.class_col, row)) << c.nd_unit << c.p_unit;
        std::string mark = c.nd_unit == "mm" ? " mm " : "\" ";
        std::string label;
        for (const auto& op : f.canvas.ops)
            if (op.kind == "text" && label.empty()) label = op.text;
        EXPECT_EQ(label, format_fixed(f.cell(2, r), 0) + " M " + cat(c.diameter_col, row) + mark +
                             cat(c.class_col, row) + " " + c.p_unit);
    }
    // A catalogue ND written differently matches nothing in millimetres.
    Fixture f;
    f.profile(falling_line(2000, 120, 100), 2, 5);
    f.doc.ref.units.nominal_diameter = "mm";
    Grid& cat = f.doc.ref.catalogo;
    auto trailing_zero = [](const std::string& nd) { return nd + (nd.find('.') == std::string::npos ? ".0" : "0"); };
    for (int k = 1; k < cat.row_count(); ++k) cat.set_cell(2, k, trailing_zero(cat(2, k)));
    for (auto& nd : f.doc.ref.ldn) nd = trailing_zero(nd);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    int r = f.stretch_rows().front();
    EXPECT_EQ(f.doc.StringGrid1(4, r), "");
    EXPECT_EQ(f.doc.StringGrid1(5, r), "");
}

TEST(CalcularTest, PredeterminedDiameterAndSections) {
    Fixture f;
    f.profile(falling_line(1000, 100, 100), 2, 5);
    Grid& pre = f.doc.predeterminados;
    pre.set_row(1, {"0", "0.00", "200", "3", "80"});
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    auto rows = f.stretch_rows();
    EXPECT_EQ(f.doc.StringGrid1(4, rows[0]), "3");
    EXPECT_EQ(f.doc.StringGrid1(1, rows[0]), "200.00");
    EXPECT_NE(f.doc.StringGrid1(4, rows[1]), "3");

    // "To" before "From": no predetermined stretch.
    pre.set_row(1, {"0", "100", "50", "3", "80"});
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    EXPECT_NE(f.doc.StringGrid1(4, f.stretch_rows()[0]), "3");

    // A forced class from the section start: the start is inserted after
    // the existing breakpoint (a stretch of length 0); the stretch starting
    // at "To" keeps its own class.
    pre.clear_rows_from(1);
    f.doc.tramosfijos.set_row(1, {"0", "300", "PVC", "250"});
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    rows = f.stretch_rows();
    const Grid& s = f.doc.StringGrid1;
    EXPECT_EQ(s(2, rows[0]), "0.00");
    EXPECT_EQ(s(6, rows[0]), "0.00");
    bool after = false;
    for (int r : rows) {
        if (f.cell(0, r) < 300) {
            EXPECT_EQ(s(5, r), "250") << r;
        }
        if (s(0, r) == "300.00") {
            after = true;
            EXPECT_EQ(s(5, r), "125");
        }
    }
    EXPECT_TRUE(after);
}

TEST(CalcularTest, UndergroundWarning) {
    Fixture f;
    f.profile({{0, 1000}, {400, 930}, {700, 985}, {1000, 900}}, 2, 5);
    ASSERT_EQ(f.run(false), RunResult::Completed);
    EXPECT_TRUE(f.messages.records().empty());
    ASSERT_EQ(f.run(true), RunResult::Completed) << f.messages_text();
    ASSERT_EQ(f.messages.records().size(), 1u);
    const std::string text = f.messages.records()[0].text;
    const std::string head = "HGL underground in X: ";
    ASSERT_EQ(text.rfind(head, 0), 0u) << text;
    auto points = commatext::read_line(text.substr(head.size()));
    ASSERT_FALSE(points.empty());
    for (const auto& p : points) {
        double x = read_lenient(p);
        EXPECT_GT(x, 400) << p;
        EXPECT_LT(x, 1000) << p;
    }
}

TEST(CalcularTest, NoConvergenceAsksToContinue) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        Fixture f;
        // Nearly the whole line at the highest class, whose coefficient is
        // far rougher than the first estimate assumes.
        f.profile({{0, 1000}, {10, 870}, {1000, 869}, {1010, 868}}, 3, 5);
        Grid& p = f.doc.ref.presiones;
        p.set_cell(3, p.row_count() - 1, "5");
        f.messages.answer_next(answer);
        RunResult result = f.run();
        ASSERT_FALSE(f.messages.records().empty());
        EXPECT_EQ(f.messages.records()[0].text,
                  "The conditions do not allow a design by deafault. Do you want to continue?");
        EXPECT_EQ(f.messages.records()[0].kind, "question");
        if (answer == Answer::No) {
            EXPECT_EQ(result, RunResult::Stopped);
            EXPECT_EQ(cost_text(f.doc), "");
        } else {
            EXPECT_EQ(result, RunResult::Completed);
            EXPECT_NE(f.doc.StringGrid1(13, f.stretch_rows().back()), "5.00");
        }
    }
}

// Data the design cannot use is refused with a message; nothing is computed
// with undefined values.
TEST(CalcularTest, RefusesDataItCannotUse) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setup;
        std::string message_fragment;
    } cases[] = {
        {"uphill", [](Fixture& f) { f.profile({{0, 900}, {500, 950}, {1000, 1000}}, 2, 5); },
         "its end is not lower than its start"},
        {"head used by the residual pressure", [](Fixture& f) { f.profile(falling_line(1000, 5, 100), 2, 5); },
         "available head 0.00 m"},
        {"no larger diameter", [](Fixture& f) { f.profile(falling_line(3000, 20, 100), 300, 5); },
         "larger than the largest"},
        {"no smaller diameter",
         [](Fixture& f) {
             f.profile(falling_line(100, 140, 10), 0.05, 5);
             f.doc.ref.diametrominimo = 0;
         },
         "smaller than the smallest"},
        {"static pressure above every class", [](Fixture& f) { f.profile(falling_line(2000, 200, 100), 3, 5); },
         "exceeds the highest pressure class (140 m)"},
        {"too short", [](Fixture& f) { f.profile({{0, 1000}, {0.3, 990}}, 2, 5); }, "too short"},
        {"predetermined diameter without class",
         [](Fixture& f) {
             f.profile(falling_line(1000, 100, 100), 2, 5);
             f.doc.predeterminados.set_row(1, {"0", "0", "100", "7", "175"});
         },
         "predetermined diameter 7"},
        {"HWC not a number",
         [](Fixture& f) {
             f.profile(falling_line(1000, 100, 100), 2, 5);
             for (int r = 1; r < f.doc.ref.presiones.row_count(); ++r) f.doc.ref.presiones.set_cell(3, r, "n/a");
         },
         "HWC"},
        {"forced class missing for the diameter",
         [](Fixture& f) {
             f.profile(falling_line(1000, 100, 100), 2, 5);
             f.doc.tramosfijos.set_row(1, {"100", "300", "PVC", "315"});
         },
         "'315'"},
        {"diameters listed from the largest",
         [](Fixture& f) {
             f.profile(falling_line(1000, 100, 100), 2, 5);
             std::reverse(f.doc.ref.ld.begin(), f.doc.ref.ld.end());
             std::reverse(f.doc.ref.ldn.begin(), f.doc.ref.ldn.end());
         },
         "from the smallest up"},
    };
    for (const auto& c : cases) {
        Fixture f;
        c.setup(f);
        EXPECT_EQ(f.run(), RunResult::Stopped) << c.name;
        ASSERT_EQ(f.messages.records().size(), 1u) << c.name;
        EXPECT_NE(f.messages.records()[0].text.find(c.message_fragment), std::string::npos)
            << c.name << ": " << f.messages.records()[0].text;
        EXPECT_EQ(cost_text(f.doc), "") << c.name;
    }
}

TEST(CalcularTest, ClassMissingOnTheSmallerDiameterIsRefused) {
    Fixture f;
    f.profile(falling_line(2500, 130, 100), 3.5, 5);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    const std::string smaller = f.doc.StringGrid1(4, f.stretch_rows().back());
    ASSERT_EQ(f.doc.StringGrid1(5, f.stretch_rows().back()), "250");
    Grid& cat = f.doc.ref.catalogo;
    for (int r = cat.row_count() - 1; r >= 1; --r)
        if (cat(2, r) == smaller && cat(3, r) == "250") cat.delete_row(r);
    EXPECT_EQ(f.run(), RunResult::Stopped);
    ASSERT_EQ(f.messages.records().size(), 1u);
    EXPECT_NE(f.messages.records()[0].text.find("smaller diameter " + smaller + " has no pressure class number 4"),
              std::string::npos)
        << f.messages.records()[0].text;
}

TEST(CalcularTest, MinimumDiameterStopsTheRun) {
    Fixture f;
    f.profile(falling_line(2000, 120, 100), 2, 5);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    f.doc.ref.diametrominimo = read_lenient(f.doc.StringGrid1(4, f.stretch_rows().front()));
    f.doc.status_panels[3].clear();
    EXPECT_EQ(f.run(), RunResult::Stopped);
    ASSERT_EQ(f.messages.records().size(), 1u);
    EXPECT_EQ(f.messages.records()[0].text,
              "The design demands a smaller diameter than the minimun specified. Allow smaller diameters in "
              "Options->Minimun Diameter menu");
    EXPECT_EQ(f.doc.StringGrid1.row_count(), 1);
    EXPECT_EQ(cost_text(f.doc), "");
}


// ---- Pressure classes and the minimum diameter ------------------------------

// The profile of a line that falls 250 m over 2 km, steeply at first.
const std::vector<Station> kSteep = {{0, 1500}, {900, 1400}, {1000, 1300}, {2000, 1250}};

std::vector<int> pressures_of(const std::vector<PipeClass>& classes) {
    std::vector<int> p;
    for (const auto& c : classes) p.push_back(c.p);
    return p;
}

TEST(PressureClassTest, FirstClassThatCoversThePressure) {
    std::vector<PipeClass> classes = {{70, "125", "150", "1"}, {89, "160", "150", "1"}, {112, "200", "150", "1"},
                                      {140, "250", "150", "1"}};
    struct Case {
        double pressure;
        int index;
    } cases[] = {{-5, 0}, {0, 0}, {69.9, 0}, {70, 0}, {70.01, 1}, {89, 1}, {111.999, 2}, {140, 3}, {140.001, -1}};
    for (const auto& c : cases) EXPECT_EQ(covering_class(classes, c.pressure), c.index) << c.pressure;
    // Listed out of order, the first in list order that covers it.
    std::swap(classes[1], classes[2]);
    EXPECT_EQ(covering_class(classes, 75), 1);
    EXPECT_EQ(covering_class(classes, {}), 0);
    EXPECT_EQ(covering_class({}, 10), -1);
}

// A section end in the middle of a station segment keeps the class limits
// on its side of the end (a box at 950 m on the segment 900-1000 m).
TEST(PressureClassTest, ClassLimitsOfSegmentsCutByTheSectionEnds) {
    Fixture f;
    f.profile(kSteep, 1, 3);
    const auto classes = class_list(f.doc.ref, 1);
    ASSERT_EQ(pressures_of(classes), (std::vector<int>{70, 89, 112, 140}));
    auto limits = [&](double xs, double xe, double zs) {
        std::vector<std::string> out;
        for (double x : class_limits(f.doc, xs, xe, zs, classes)) out.push_back(format_fixed(x, 2));
        return out;
    };
    EXPECT_EQ(limits(0, 950, 1500), (std::vector<std::string>{"630.00", "801.00", "912.00", "940.00"}));
    EXPECT_EQ(limits(950, 2000, 1350), (std::vector<std::string>{"1400.00", "1780.00"}));
    // A section starting mid-segment (a box at 450 m).
    EXPECT_EQ(limits(450, 1000, 1450), (std::vector<std::string>{"920.00", "939.00", "962.00", "990.00"}));
}

// The limits against a plain scan: wherever the class needed changes between
// two points a centimetre apart, a limit lies between them, and every limit
// lies where the static pressure equals a design pressure.
TEST(PressureClassTest, ClassLimitsAgreeWithAPlainScan) {
    struct Case {
        std::vector<Station> stations;
        double xs, xe;
    } cases[] = {
        {kSteep, 0, 950},
        {kSteep, 455.5, 1999},
        {{{0, 1000}, {300, 900}, {500, 950}, {900, 860}, {1200, 880}, {1500, 790}}, 0, 1500},
        {{{0, 1000}, {300, 900}, {500, 950}, {900, 860}, {1200, 880}, {1500, 790}}, 150, 1333},
        // Levels crossed and touched exactly at stations.
        {{{0, 1000}, {200, 950}, {400, 930}, {600, 911}, {800, 925}, {900, 888}, {1000, 870}}, 0, 1000},
        {{{0, 1000}, {100, 995}, {100, 940}, {800, 880}, {1000, 870}}, 0, 1000},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.profile(c.stations, 1, 3);
        const double zs = calculocota(f.doc, c.xs);
        const auto classes = class_list(f.doc.ref, 1);
        const auto limits = class_limits(f.doc, c.xs, c.xe, zs, classes);
        EXPECT_TRUE(std::is_sorted(limits.begin(), limits.end()));
        for (double x : limits) {
            EXPECT_GT(x, c.xs);
            EXPECT_LT(x, c.xe);
            const double pressure = zs - calculocota(f.doc, x);
            bool on_a_limit = false;
            for (const auto& cls : classes) on_a_limit |= std::fabs(pressure - cls.p) < 1e-6;
            EXPECT_TRUE(on_a_limit) << x << " " << pressure;
        }
        auto needed = [&](double x) { return covering_class(classes, zs - calculocota(f.doc, x)); };
        for (double x = c.xs + 0.005; x + 0.01 <= c.xe; x += 0.01) {
            if (needed(x) == needed(x + 0.01)) continue;
            const bool found = std::any_of(limits.begin(), limits.end(),
                                           [&](double l) { return l >= x - 1e-9 && l <= x + 0.01 + 1e-9; });
            EXPECT_TRUE(found) << "no limit between " << x << " and " << x + 0.01;
        }
    }
}

// Section start elevation of every sheet row, from the section rows.
struct SheetStretch {
    int row;
    double zs;
};
std::vector<SheetStretch> sheet_stretches(const Fixture& f) {
    std::vector<SheetStretch> out;
    double zs = 0;
    bool first = false;
    for (int r = 1; r < f.doc.StringGrid1.row_count(); ++r) {
        if (f.doc.StringGrid1(0, r).rfind("Section", 0) == 0) {
            first = true;
            continue;
        }
        if (first) zs = f.cell(10, r);
        first = false;
        out.push_back({r, zs});
    }
    return out;
}

int design_pressure_of(const Fixture& f, const std::string& wp) {
    const Grid& p = f.doc.ref.presiones;
    for (int r = 1; r < p.row_count(); ++r)
        if (p(1, r) == wp) return static_cast<int>(read_lenient(p(2, r)));
    return -1;
}

// After any design no stretch carries a class whose design pressure is below
// the static pressure at either of its ends, and no diameter is below the
// minimum; a line that cannot be designed so stops with a message.
TEST(PressureClassTest, EveryStretchIsRatedForItsStaticPressure) {
    const std::vector<Station> rolling = {{0, 1000}, {300, 900}, {500, 950}, {900, 862}, {1200, 880}, {1500, 870}};
    struct Case {
        const char* name;
        std::vector<Station> stations;
        double q;
        std::vector<double> boxes;
        const char* stop;  // the message of a run that must stop, or null
    } cases[] = {
        {"box mid-segment, static above every class", kSteep, 1, {950}, "from 940.00 m on the static pressure exceeds"},
        {"box on a segment end, static above every class downstream", kSteep, 1, {900},
         "Section 2 cannot be designed: from 1800.00 m on"},
        {"boxes on segment ends", kSteep, 3, {900, 1000}, nullptr},
        {"box on the 125 PSI limit", kSteep, 1, {630, 1000}, nullptr},
        {"box on the 200 PSI limit of the second segment", kSteep, 1, {912}, nullptr},
        {"boxes mid-segment", kSteep, 1, {450, 940}, nullptr},
        {"boxes mid-segment, more flow", kSteep, 3, {450, 940}, nullptr},
        {"rolling ground, no box", rolling, 2, {}, nullptr},
        {"rolling ground, box on a crest", rolling, 2, {500}, nullptr},
        {"rolling ground, box mid-segment", rolling, 4, {700}, nullptr},
        {"falling line, boxes on stations and between", falling_line(4000, 220, 200), 3, {1200, 2650}, nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.profile(c.stations, c.q, 3);
        for (double x : c.boxes) f.box(x);
        // Short steep sections need the smallest diameters.
        f.doc.ref.diametrominimo = 0.5;
        const RunResult result = f.run(false);
        if (c.stop) {
            EXPECT_EQ(result, RunResult::Stopped) << c.name;
            EXPECT_NE(f.messages_text().find(c.stop), std::string::npos) << c.name << ": " << f.messages_text();
            continue;
        }
        ASSERT_EQ(result, RunResult::Completed) << c.name << ": " << f.messages_text();
        const Grid& g = f.doc.StringGrid1;
        for (const auto& st : sheet_stretches(f)) {
            const int p = design_pressure_of(f, g(5, st.row));
            for (int col : {8, 9})
                EXPECT_GE(p + 0.01, st.zs - f.cell(col, st.row))
                    << c.name << ": " << g(0, st.row) << "-" << g(1, st.row) << " " << g(5, st.row) << " PSI";
            EXPECT_GE(f.cell(4, st.row), f.doc.ref.diametrominimo) << c.name;
        }
    }
}

// Along a stretch the class is the one the static pressure needs all along
// it: compared with a plain scan every metre, away from the stretch ends.
TEST(PressureClassTest, ClassesFollowTheStaticPressure) {
    struct Case {
        std::vector<Station> stations;
        double q;
        std::vector<double> boxes;
    } cases[] = {
        {kSteep, 1, {630, 1000}},
        {kSteep, 1, {450, 940}},
        {kSteep, 2.5, {912}},
        {{{0, 1000}, {300, 900}, {500, 950}, {900, 862}, {1200, 880}, {1500, 870}}, 2, {}},
        {{{0, 1000}, {200, 950}, {400, 930}, {600, 911}, {800, 925}, {900, 888}, {1000, 870}}, 1, {}},
        {falling_line(3000, 135, 150), 2.5, {}},
        {falling_line(4000, 220, 200), 3, {1200, 2650}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.profile(c.stations, c.q, 3);
        for (double x : c.boxes) f.box(x);
        f.doc.ref.diametrominimo = 0.5;
        ASSERT_EQ(f.run(false), RunResult::Completed) << f.messages_text();
        const Grid& g = f.doc.StringGrid1;
        for (const auto& st : sheet_stretches(f)) {
            const auto classes = class_list(f.doc.ref, f.cell(4, st.row));
            for (double x = std::ceil(f.cell(0, st.row) + 0.5); x <= f.cell(1, st.row) - 0.5; x += 1) {
                const double pressure = st.zs - calculocota(f.doc, x);
                std::string needed = "none";
                for (const auto& cls : classes)
                    if (cls.p >= pressure) {
                        needed = cls.wp;
                        break;
                    }
                ASSERT_EQ(g(5, st.row), needed) << "at " << x << " m, static pressure " << pressure;
            }
        }
    }
}

TEST(MinimumDiameterTest, NoPairReachesBelowTheMinimum) {
    // Q 0.5 l/s over 1 km: the pair moves down to 0.75" / 0.5" on the way.
    Fixture f;
    f.profile({{0, 1000}, {500, 966}, {1000, 932}}, 0.5, 3);
    ASSERT_EQ(f.doc.ref.diametrominimo, 0.75);
    EXPECT_EQ(f.run(), RunResult::Stopped);
    EXPECT_EQ(f.messages_text(), std::string(kMinimumDiameterMessage) + "\n");
    // Allowed, the same line is laid with the smaller pair.
    f.messages.clear();
    f.doc.ref.diametrominimo = 0.5;
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    EXPECT_EQ(f.doc.StringGrid1(4, f.stretch_rows().back()), "0.5");

    // Over a range of falls and minimums (also one that is no catalogue
    // diameter), a run either stops with the message or lays nothing below
    // the minimum.
    for (double minimum : {0.75, 0.8, 1.0})
        for (double fall = 20; fall <= 120; fall += 4) {
            Fixture g;
            g.profile({{0, 1000}, {500, 1000 - fall / 2}, {1000, 1000 - fall}}, 0.5, 3);
            g.doc.ref.diametrominimo = minimum;
            if (g.run() == RunResult::Stopped) {
                EXPECT_EQ(g.messages_text(), std::string(kMinimumDiameterMessage) + "\n") << fall << " " << minimum;
                continue;
            }
            for (int r : g.stretch_rows()) EXPECT_GE(g.cell(4, r), minimum) << fall << " " << minimum;
        }

    // A predetermined diameter below the minimum is refused too.
    Fixture p;
    p.profile(falling_line(1000, 100, 100), 2, 5);
    p.doc.predeterminados.set_row(1, {"0", "0.00", "200", "0.5", "15"});
    EXPECT_EQ(p.run(), RunResult::Stopped);
    EXPECT_NE(p.messages_text().find("Section 1: the predetermined diameter 0.5 is smaller than the minimun"),
              std::string::npos)
        << p.messages_text();
}

// A predetermined section may not force a class below the static pressure.
TEST(PressureClassTest, ForcedClassBelowTheStaticPressureIsRefused) {
    Fixture f;
    f.profile(falling_line(2000, 120, 100), 2, 5);
    f.doc.tramosfijos.set_row(1, {"1000", "2000", "PVC", "125"});
    EXPECT_EQ(f.run(), RunResult::Stopped);
    EXPECT_NE(f.messages_text().find("would carry the working pressure 125 (design pressure 70 m)"), std::string::npos)
        << f.messages_text();
}

TEST(CalcularTest, StoppedRunLeavesNoCost) {
    Fixture f;
    f.profile(falling_line(2000, 120, 100), 2, 5);
    ASSERT_EQ(f.run(), RunResult::Completed) << f.messages_text();
    ASSERT_NE(cost_text(f.doc), "");
    f.doc.ref.diametrominimo = 10;
    EXPECT_EQ(f.run(), RunResult::Stopped);
    EXPECT_EQ(cost_text(f.doc), "");
}

}  // namespace
}  // namespace velmora::tosquin::testing
