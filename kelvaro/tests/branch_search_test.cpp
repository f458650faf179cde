// The diameter search against a plain enumeration of every sequence, on
// random networks; and the number helpers it relies on.
#include "common/numtext.h"
#include "kelvaro/engine/branch_search.h"
#include "kelvaro/engine/design.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/project_files.h"
#include "kelvaro/engine/topology.h"
#include "kelvaro/tests/reference_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <set>

namespace velmora::kelvaro {
namespace {

namespace nt = velmora::numtext;

TEST(RoundtripFast, AgreesWithTextRoundTrip) {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-7, 16);
    for (int i = 0; i < 400000; ++i) {
        double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (i % 3 == 0) x = -x;
        ASSERT_EQ(roundtrip_general_fast(x), nt::roundtrip_general(x)) << x;
    }
    // Random bit patterns of ordinary magnitudes, exact ties at the 15th digit
    // (sixteen-digit values that are exact in binary) and decade boundaries.
    for (int i = 0; i < 200000; ++i) {
        uint64_t bits = rng();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        ASSERT_EQ(roundtrip_general_fast(x), nt::roundtrip_general(x)) << x;
    }
    const double ties[] = {123456789012345.5, 123456789012344.5, 12345678901234.25, 12345678901234.75,
                           1234567890123.125, 999999999999999.5, 99999999999999.95, 0.1, 0.3, 1e-4,
                           9.99999999999999949e-5, 1e14, 99999999999999.99, 2860.4 - 2.41, 2857.99 - 2860.4};
    for (double x : ties) {
        EXPECT_EQ(roundtrip_general_fast(x), nt::roundtrip_general(x)) << x;
        EXPECT_EQ(roundtrip_general_fast(-x), nt::roundtrip_general(-x)) << x;
    }
    for (int e = -6; e <= 16; ++e) {
        double p = std::pow(10.0, e);
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)})
            EXPECT_EQ(roundtrip_general_fast(x), nt::roundtrip_general(x)) << x;
    }
}

TEST(Combinaciones, CountsNonIncreasingSequences) {
    struct Case { int n, k; double expected; };
    // C(n + k - 1, k - 1) by Pascal's rule, independent of the product formula.
    auto binomial = [](int n, int r) {
        std::vector<double> row(static_cast<size_t>(n) + 1, 0.0);
        row[0] = 1;
        for (int i = 1; i <= n; ++i)
            for (int j = i; j > 0; --j) row[j] += row[j - 1];
        return row[static_cast<size_t>(r)];
    };
    for (Case c : {Case{30, 6, 0}, Case{1, 1, 0}, Case{5, 1, 0}, Case{1, 6, 0}, Case{12, 4, 0}, Case{40, 15, 0}})
        EXPECT_EQ(combinaciones(c.n, c.k), binomial(c.n + c.k - 1, c.k - 1)) << c.n << " " << c.k;
    EXPECT_EQ(combinaciones(30, 6), 324632);
}

// ---- Random networks ---------------------------------------------------------

struct Generated {
    Document doc;
    bool tuned = false;
};

std::string fixed(double x, int decimals) { return nt::format_general(nt::round_to(x, decimals)); }

Generated random_network(std::mt19937_64& rng, int index) {
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto integer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Generated g;
    Document& doc = g.doc;

    // Catalogue: ascending diameters; every tenth network gets a shuffled slice.
    const int rows = integer(3, 8);
    doc.catalogue = Grid(7, rows + 1, 1, 0);
    double nominal = 0.5, internal = uniform(25, 32);
    std::vector<std::vector<std::string>> cat;
    for (int r = 0; r < rows; ++r) {
        cat.push_back({"c" + std::to_string(r), "PVC", fixed(nominal, 2), "", fixed(internal, 2),
                       fixed(uniform(0.5, 3) * (r + 1), 2), std::to_string(20 + 10 * r)});
        nominal += integer(1, 4) * 0.25;
        internal *= uniform(1.1, 1.6);
    }
    if (index % 10 == 9) std::shuffle(cat.begin(), cat.end(), rng);
    for (int r = 0; r < rows; ++r) doc.catalogue.set_row(r + 1, cat[r]);
    doc.diammin = integer(0, rows - 1);
    doc.diammax = std::min(rows - 1, doc.diammin + integer(0, 5));
    doc.chw = integer(100, 150);
    build_catalogue_slices(doc);

    doc.Edit2 = index % 4 == 0 ? fixed(integer(5, 20) + 0.05 + 0.1 * integer(0, 9), 2) : fixed(uniform(2, 22), 2);
    doc.Edit3 = fixed(uniform(0.005, 0.03), 4);
    const double iqf[] = {0, 0.15, 0.2, 0.1234};
    doc.IQF = iqf[integer(0, 3)];

    // Tree: node j joins an earlier node; rows in order of creation.
    const int pipes = integer(1, 20);
    std::vector<int> parent(pipes + 1, -1), depth(pipes + 1, 0);
    std::vector<double> elevation(pipes + 1);
    std::vector<std::string> name(pipes + 1);
    std::vector<int> numbers(pipes + 1);
    for (int j = 0; j <= pipes; ++j) numbers[j] = j + 1;
    if (index % 3 == 0) std::shuffle(numbers.begin() + 1, numbers.end(), rng);
    for (int j = 0; j <= pipes; ++j) name[j] = std::to_string(numbers[j]);
    elevation[0] = nt::round_to(uniform(800, 3500), 2);
    for (int j = 1; j <= pipes; ++j) {
        do parent[j] = j == 1 ? 0 : integer(1, j - 1); while (depth[parent[j]] >= 10);
        depth[j] = depth[parent[j]] + 1;
        elevation[j] = nt::round_to(elevation[parent[j]] - uniform(-3, 14), 2);
    }
    std::vector<int> children(pipes + 1, 0);
    for (int j = 1; j <= pipes; ++j) ++children[parent[j]];
    Grid& t = doc.ZCSG4;
    t.set_row_count(2 + pipes);
    for (int j = 1; j <= pipes; ++j) {
        const int r = j + 1;
        const int hh = children[j] == 0 ? integer(1, 6) : integer(0, 4);
        t.set_row(r, {std::to_string(j), name[parent[j]], name[j], fixed(uniform(10, 250), 1),
                      nt::format_general(elevation[parent[j]]), nt::format_general(elevation[j]), std::to_string(hh), ""});
    }
    doc.bpbnudos = {name[0]};
    for (int j = 1; j <= pipes; ++j)
        if (children[j] > 0 && integer(0, 5) == 0) doc.bpbnudos.push_back(name[j]);
    doc.bpbx.assign(doc.bpbnudos.size(), "0");
    doc.bpby.assign(doc.bpbnudos.size(), "0");
    doc.bpblibre.assign(doc.bpbnudos.size(), "n");
    numerarredes(doc);
    return g;
}

struct ReferenceResult {
    std::vector<std::string> warnings;
    std::map<std::string, std::string> diameter;  // pipe number -> nominal
    std::map<std::string, double> largest_pressure;
    int fallbacks = 0;
};

ReferenceResult reference_design(Document doc) {
    ReferenceResult out;
    definircaudales(doc);
    const TextList networks = doc.redlista;
    for (const auto& red : networks) {
        CambiodeRed(doc);
        DefinirRamales(doc, red);
        auto net = reference::design_network(doc);
        out.warnings.insert(out.warnings.end(), net.warnings.begin(), net.warnings.end());
        for (const auto& [row, d] : net.diameter) out.diameter[doc.ZCSG2(0, row)] = d;
        for (const auto& [node, p] : net.largest_pressure) out.largest_pressure.emplace(node, p);
        out.fallbacks += net.fallbacks;
    }
    return out;
}

// Moves a terminal node so that the largest diameters leave it just below a
// minimum pressure ending in 5 at the second decimal: the check at two
// decimals passes, the one at one decimal fails, and the branch keeps no
// candidate.
void tune_for_fallback(Document& doc, const ReferenceResult& ref) {
    const double required = nt::read_lenient(doc.Edit2);
    Grid& t = doc.ZCSG4;
    for (int r = t.row_count() - 1; r >= 2; --r) {
        const std::string node = t(2, r);
        bool terminal = true;
        for (int s = 2; s < t.row_count(); ++s) terminal = terminal && t(1, s) != node;
        auto it = ref.largest_pressure.find(node);
        if (!terminal || it == ref.largest_pressure.end()) continue;
        const double shift = it->second - (required - 0.0025);
        t.set_cell(5, r, nt::format_general(nt::round_to(nt::read_lenient(t(5, r)) + shift, 4)));
        return;
    }
}

TEST(BranchSearch, ChoosesWhatTheFullEnumerationChooses) {
    std::mt19937_64 rng(20261211);
    int warnings = 0, fallbacks = 0, networks_with_boxes = 0, below_largest = 0;
    for (int index = 0; index < 360; ++index) {
        Generated g = random_network(rng, index);
        if (index % 4 == 0) {
            tune_for_fallback(g.doc, reference_design(g.doc));
        }
        const ReferenceResult expected = reference_design(g.doc);

        Document doc = g.doc;
        ScriptedMessages messages;
        RecordingProgress progress;
        ASSERT_EQ(to_calculate(doc, messages, progress), CalcResult::Done)
            << "network " << index << ": " << (messages.records().empty() ? "" : messages.records().back().text);
        std::vector<std::string> seen;
        for (const auto& m : messages.records()) seen.push_back(m.text);
        EXPECT_EQ(seen, expected.warnings) << "network " << index;
        const Grid& res = doc.ZCSG5;
        for (int r = 2; r < res.row_count() - 1; ++r)
            EXPECT_EQ(res(9, r), expected.diameter.at(res(1, r))) << "network " << index << " pipe " << res(1, r);
        EXPECT_EQ(static_cast<int>(expected.diameter.size()), res.row_count() - 3);
        warnings += static_cast<int>(expected.warnings.size());
        fallbacks += expected.fallbacks;
        for (int r = 2; r < res.row_count() - 1; ++r) below_largest += res(9, r) != doc.diamnominal.back();
        networks_with_boxes += g.doc.bpbnudos.size() > 1;
    }
    // The random cases must include the situations the search has to get right.
    EXPECT_GT(warnings, 20);
    EXPECT_GT(fallbacks, 5);
    EXPECT_GT(networks_with_boxes, 20);
    EXPECT_GT(below_largest, 500);
}

// Every non-increasing sequence from the widest down; the last one accepted
// is the choice.
std::optional<std::vector<int>> enumerate_branch(const BranchProblem& p) {
    std::vector<int> cand(static_cast<size_t>(p.n), p.k - 1);
    std::optional<std::vector<int>> accepted;
    for (;;) {
        bool ok = true;
        double grade = p.root_grade;
        for (int i = 0; i < p.n; ++i) {
            grade = nt::roundtrip_general(grade - p.head_loss[static_cast<size_t>(i) * p.k + cand[i]]);
            const double pressure = nt::roundtrip_general(grade - p.elevation[i]);
            if (nt::round_to(pressure, 1) - nt::round_to(p.min_pressure[i], 1) < 0) ok = false;
            if (p.nominal[cand[i]] < p.floor[i]) ok = false;
        }
        if (ok) accepted = cand;
        if (cand[p.n - 1] > 0) {
            --cand[p.n - 1];
            continue;
        }
        int first = 0;
        while (cand[first] != 0) ++first;
        if (first == 0) break;
        const int v = cand[first - 1] - 1;
        for (int i = first - 1; i < p.n; ++i) cand[i] = v;
    }
    return accepted;
}

// Branches whose nodes sit within a hair of the point where the pressure
// rounds to the minimum: the search must walk such completions through text
// instead of trusting plain arithmetic.
TEST(BranchSearch, PressuresOnTheRoundingEdgeMatchTheFullEnumeration) {
    std::mt19937_64 rng(7);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto integer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    int with_choice = 0, without = 0;
    for (int index = 0; index < 800; ++index) {
        BranchProblem p;
        p.n = integer(1, 10);
        p.k = integer(1, 5);
        p.root_grade = nt::round_to(uniform(500, 4000), 2);
        double internal = uniform(18, 30);
        for (int i = 0; i < p.k; ++i) {
            p.internal.push_back(internal);
            p.nominal.push_back(0.5 + 0.25 * i);
            internal *= uniform(1.15, 1.5);
        }
        for (int q = 0; q < p.n; ++q) {
            const double length = nt::round_to(uniform(20, 200), 1), flow = uniform(0.05, 2);
            for (int i = 0; i < p.k; ++i) p.head_loss.push_back(head_loss(length, flow, 140, p.internal[i]));
            p.min_pressure.push_back(10);
            p.floor.push_back(-INFINITY);
        }
        // A random non-increasing candidate; most nodes are placed so that it
        // leaves their pressure on, or a hair either side of, 9.95, where it
        // stops rounding to the minimum of 10.
        std::vector<int> cand(static_cast<size_t>(p.n));
        int upper = p.k - 1;
        for (int q = 0; q < p.n; ++q) cand[q] = upper = integer(0, upper);
        const double hairs[] = {0, 1e-9, -1e-9, 3e-12, -3e-12, 1e-7, -1e-7};
        double grade = p.root_grade;
        for (int q = 0; q < p.n; ++q) {
            grade = nt::roundtrip_general(grade - p.head_loss[static_cast<size_t>(q) * p.k + cand[q]]);
            const double pressure = integer(0, 3) == 0 ? uniform(5, 20) : 9.95 + hairs[integer(0, 6)];
            p.elevation.push_back(nt::roundtrip_general(grade - pressure));
        }
        const auto fast = choose_branch_diameters(p);
        const auto all = enumerate_branch(p);
        ASSERT_EQ(fast, all) << "branch " << index;
        (all ? with_choice : without) += 1;
    }
    EXPECT_GT(with_choice, 250);
    EXPECT_GT(without, 25);
}

TEST(BranchSearch, ShippedExampleMatchesTheFullEnumeration) {
    const std::filesystem::path data = KELVARO_DATA_DIR;
    Document doc;
    doc.catalogue = load_catalogue(data / "pipes_branch.csv");
    doc.diammin = 0;
    doc.diammax = 5;
    doc.chw = 140;
    doc.IQF = 0.15;
    build_catalogue_slices(doc);
    apply_project(doc, read_project(data / "examples" / "villa_alta.bra", true));
    after_open(doc);
    const ReferenceResult expected = reference_design(doc);
    ScriptedMessages messages;
    NullProgress progress;
    ASSERT_EQ(to_calculate(doc, messages, progress), CalcResult::Done);
    EXPECT_TRUE(messages.records().empty());
    EXPECT_TRUE(expected.warnings.empty());
    ASSERT_EQ(doc.ZCSG5.row_count(), 2 + 31 + 1);
    std::set<std::string> sizes;
    for (int r = 2; r < doc.ZCSG5.row_count() - 1; ++r) {
        EXPECT_EQ(doc.ZCSG5(9, r), expected.diameter.at(doc.ZCSG5(1, r))) << "pipe " << doc.ZCSG5(1, r);
        sizes.insert(doc.ZCSG5(9, r));
        EXPECT_GE(nt::read_strict(doc.ZCSG5(18, r)), 10) << "pipe " << doc.ZCSG5(1, r);
    }
    EXPECT_GE(sizes.size(), 4u);  // a real design, not one diameter everywhere
}

TEST(BranchSearch, ProgressRunsFromZeroToHundredPerNetwork) {
    std::mt19937_64 rng(7);
    Generated g = random_network(rng, 1);
    ScriptedMessages messages;
    RecordingProgress progress;
    ASSERT_EQ(to_calculate(g.doc, messages, progress), CalcResult::Done);
    ASSERT_FALSE(progress.positions.empty());
    // Within each network the bar never goes back, ends at 100, then is cleared.
    int last = 0, hundreds = 0;
    for (size_t i = 1; i < progress.positions.size(); ++i) {
        const int p = progress.positions[i];
        if (p == 0 && last == 100) { last = 0; continue; }
        EXPECT_GE(p, last);
        if (p == 100) ++hundreds;
        last = p;
    }
    EXPECT_EQ(hundreds, static_cast<int>(g.doc.redlista.size()));
}

}  // namespace
}  // namespace velmora::kelvaro
