// The printouts of the three designers as the command line writes them with
// --pdf (the pages "All" prints): read back with pdftotext -bbox, every
// results row's length and cost are on paper, no word lies outside its page
// and no two words are printed over each other. The expected texts come from
// the CSV export of the same run.
#include "common/commatext.h"
#include "common/table_display.h"
#include "common/textfile.h"
#include "test_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kData = VELMORA_DATA_DIR;

struct Word {
    double x0, y0, x1, y1;
    std::string text;
};
struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
};

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, std::string(from).size(), to);
    return s;
}

std::vector<Page> read_pdf_words(const fs::path& pdf) {
    const fs::path html = fs::path(pdf).replace_extension(".bbox.html");
    EXPECT_EQ(run("pdftotext -bbox " + quoted(pdf) + " " + quoted(html)), 0) << "pdftotext (poppler-utils) failed";
    std::ifstream in(html);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::vector<Page> pages;
    const std::regex page_re(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    const std::regex word_re(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, m, page_re)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word_re) && !pages.empty()) {
            pages.back().words.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), unescape(m[5])});
        }
    }
    return pages;
}

// The cells of `columns` in the CSV's rows from the line after `after`
// (skipping `header_rows`) up to the line `until` (or the end), as the
// printed tables show them: a column listed in `decimals` with that many.
std::vector<std::string> csv_cells(const fs::path& csv, const std::string& after, int header_rows,
                                   const std::string& until, const std::vector<int>& columns,
                                   const std::map<int, int>& decimals = {}) {
    std::vector<std::string> out;
    const auto lines = velmora::textfile::read_lines(csv);
    bool inside = after.empty();
    int skip = after.empty() ? header_rows : 0;
    for (const auto& line : lines) {
        if (!inside) {
            if (line == after) {
                inside = true;
                skip = header_rows;
            }
            continue;
        }
        if (!until.empty() && line == until) break;
        if (skip > 0) {
            --skip;
            continue;
        }
        const auto cells = velmora::commatext::read_line(line, velmora::commatext::Dialect::CommasOnly);
        for (int c : columns)
            if (c < static_cast<int>(cells.size()) && !cells[static_cast<size_t>(c)].empty() &&
                cells[static_cast<size_t>(c)].find(' ') == std::string::npos) {
                const auto d = decimals.find(c);
                out.push_back(d == decimals.end() ? cells[static_cast<size_t>(c)]
                                                  : velmora::display_number(cells[static_cast<size_t>(c)], d->second));
            }
    }
    return out;
}

// Every expected text as a word, as often as expected; every word inside its
// page; no two words over each other (a tenth of a point of touching allowed).
void check_pdf(const fs::path& pdf, const std::vector<std::string>& expected, size_t min_pages,
               const std::string& name) {
    // Page images to look at, beside the window grabs.
    if (const char* shots = std::getenv("VELMORA_SCREENSHOT_DIR")) {
        fs::create_directories(shots);
        run("pdftoppm -png -r 60 -l 4 " + quoted(pdf) + " " + quoted(fs::path(shots) / ("print_" + name)));
    }
    const auto pages = read_pdf_words(pdf);
    ASSERT_GE(pages.size(), min_pages);
    std::multiset<std::string> words;
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        EXPECT_NE(std::find_if(page.words.begin(), page.words.end(),
                               [&](const Word& w) { return w.text == "Page"; }),
                  page.words.end())
            << "page " << p + 1 << " has no page number";
        for (size_t i = 0; i < page.words.size(); ++i) {
            const Word& a = page.words[i];
            words.insert(a.text);
            EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= page.width && a.y1 <= page.height)
                << "page " << p + 1 << ": \"" << a.text << "\" outside the page";
            for (size_t j = 0; j < i; ++j) {
                const Word& b = page.words[j];
                const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                EXPECT_FALSE(w > 0.1 && h > 0.1) << "page " << p + 1 << ": \"" << a.text << "\" at " << a.x0 << ","
                                                 << a.y0 << " over \"" << b.text << "\" at " << b.x0 << "," << b.y0;
            }
        }
    }
    std::multiset<std::string> wanted(expected.begin(), expected.end());
    for (auto it = wanted.begin(); it != wanted.end(); it = wanted.upper_bound(*it))
        EXPECT_GE(words.count(*it), wanted.count(*it)) << "\"" << *it << "\" missing from the printout";
}

// The distance axis of the drawing captioned `caption`: its labels, hanging
// from the axis (the most numbers with one common top), are every multiple of
// one 1-2-5 step from the first to the last, none left out for want of room;
// a last one may give the line's own end.
void check_distance_axis(const fs::path& pdf, const std::string& caption, bool from_zero) {
    SCOPED_TRACE(caption);
    const auto pages = read_pdf_words(pdf);
    const Page* page = nullptr;
    for (const Page& p : pages)
        for (const Word& w : p.words)
            if (w.text == caption && w.y0 < 50) page = &p;
    ASSERT_NE(page, nullptr) << "no page captioned " << caption;
    const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
    std::map<long, std::vector<const Word*>> by_top;  // numbers by their top, in tenths of a point
    for (const Word& w : page->words)
        if (std::regex_match(w.text, number)) by_top[std::lround(w.y0 * 10)].push_back(&w);
    ASSERT_FALSE(by_top.empty());
    auto axis = std::max_element(by_top.begin(), by_top.end(),
                                 [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    std::vector<const Word*> labels = axis->second;
    std::sort(labels.begin(), labels.end(), [](const Word* a, const Word* b) { return a->x0 < b->x0; });
    std::vector<double> values;
    for (const Word* w : labels) values.push_back(std::stod(w->text));
    ASSERT_GE(values.size(), 4u);
    if (from_zero) EXPECT_EQ(values.front(), 0);
    const double step = values[1] - values[0];
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
        << "step " << step;
    for (size_t i = 1; i + 1 < values.size(); ++i) EXPECT_NEAR(values[i] - values[i - 1], step, 1e-9) << values[i];
    EXPECT_GT(values.back(), values[values.size() - 2]);
    EXPECT_LE(values.back() - values[values.size() - 2], step + 1e-9);
}

// The shipped reference files of a program in a folder of the test's own.
fs::path database(const velmora::testing::TempDir& dir, const std::string& program) {
    const fs::path db = dir / ("db_" + program);
    fs::create_directories(db);
    for (const auto& e : fs::directory_iterator(kData / program))
        if (e.is_regular_file()) fs::copy_file(e.path(), db / e.path().filename());
    return db;
}

std::string velmora_cli() { return quoted(VELMORA_CLI); }

// A Kelvaro project of 300 pipes: a main line of 120 pipes across the plan
// and 60 side lines of 3 pipes hanging from it, every pipeline drawn.
fs::path kelvaro_300(const fs::path& dir) {
    std::vector<std::string> ghd, ghc;
    std::vector<double> x{40}, y{60}, z{3000};
    int pipe = 0;
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
        return s;
    };
    auto num = [](double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    auto add = [&](int from, double nx, double ny, double drop, int network) {
        const int to = static_cast<int>(z.size());
        x.push_back(nx);
        y.push_back(ny);
        z.push_back(z[static_cast<size_t>(from)] - drop);
        const double length = 40 + (pipe * 37) % 80 + 0.5;
        ++pipe;
        ghd.push_back(join({std::to_string(pipe), std::to_string(from + 1), std::to_string(to + 1), num(length),
                            num(z[static_cast<size_t>(from)]), num(z[static_cast<size_t>(to)]), "1",
                            std::to_string(network)}));
        return to;
    };
    auto pipeline = [&](const std::vector<int>& nodes) {
        std::vector<std::string> xs, ys, zs, ns;
        for (int n : nodes) {
            xs.push_back(num(x[static_cast<size_t>(n)]));
            ys.push_back(num(y[static_cast<size_t>(n)]));
            zs.push_back(num(z[static_cast<size_t>(n)]));
            ns.push_back(std::to_string(n + 1));
        }
        for (const auto& l : {xs, ys, zs, ns}) ghc.push_back(join(l));
    };
    std::vector<int> main{0};
    for (int i = 0; i < 120; ++i) main.push_back(add(main.back(), 40 + 12.0 * (i + 1), 60 + 2.0 * (i + 1), 0.8, 1));
    pipeline(main);
    for (int j = 0; j < 60; ++j) {
        const int at = main[static_cast<size_t>(1 + (j * 116) / 59)];
        std::vector<int> side{at};
        for (int s = 1; s <= 3; ++s)
            side.push_back(add(side.back(), x[static_cast<size_t>(at)] + 3.0 * s,
                               y[static_cast<size_t>(at)] + (j % 2 ? 25.0 : -25.0) * s, 1.5, 1));
        pipeline(side);
    }
    const fs::path bra = dir / "network300.bra";
    velmora::textfile::write_lines(bra, {"Network of 300 pipes", "10", "0.0157", "0"});
    velmora::textfile::write_lines(fs::path(dir / "network300.ghd"), ghd);
    velmora::textfile::write_lines(fs::path(dir / "network300.ghc"), ghc);
    return bra;
}

TEST(PrintPdf, KelvaroExampleAnd300Pipes) {
    velmora::testing::TempDir dir;
    const fs::path db = database(dir, "kelvaro");
    struct Case {
        fs::path project;
        size_t pipes;
    };
    for (const Case& c : {Case{kData / "kelvaro" / "examples" / "villa_alta.bra", 31}, Case{kelvaro_300(dir.path()), 300}}) {
        SCOPED_TRACE(c.project.filename().string());
        const fs::path csv = dir / "k.csv", pdf = dir / "k.pdf";
        ASSERT_EQ(run(velmora_cli() + " kelvaro calc " + quoted(c.project) + " --data " + quoted(db) + " --csv " +
                      quoted(csv) + " --pdf " + quoted(pdf)),
                  0);
        // Length and cost of every pipe, and the totals.
        const auto cells = csv_cells(csv, "Pipelines design", 2, "Nodes hydraulic conditions", {4, 12}, {{4, 2}, {12, 0}});
        ASSERT_EQ(cells.size(), 2 * (c.pipes + 1));
        check_pdf(pdf, cells, 4, "kelvaro_" + c.project.stem().string());
        check_distance_axis(pdf, "Profiles", true);
    }
}

TEST(PrintPdf, MaruletExample) {
    velmora::testing::TempDir dir;
    const fs::path db = database(dir, "marulet");
    const fs::path csv = dir / "m.csv", pdf = dir / "m.pdf";
    ASSERT_EQ(run(velmora_cli() + " marulet calc " + quoted(kData / "marulet" / "examples" / "hillside_community.sew") +
                  " --data " + quoted(db) + " --csv " + quoted(csv) + " --pdf " + quoted(pdf)),
              0);
    // Pipe number and length of every pipe; both tables print them.
    auto cells = csv_cells(csv, "Spreadsheet", 2, "", {0, 5}, {{5, 2}});
    ASSERT_GE(cells.size(), 2 * 30u);
    const auto once = cells;
    cells.insert(cells.end(), once.begin(), once.end());
    check_pdf(pdf, cells, 4, "marulet_example");
    check_distance_axis(pdf, "Profiles", true);
}

TEST(PrintPdf, TosquinExample) {
    velmora::testing::TempDir dir;
    const fs::path db = database(dir, "tosquin");
    const fs::path csv = dir / "t.csv", pdf = dir / "t.pdf";
    ASSERT_EQ(run(velmora_cli() + " tosquin calc " + quoted(kData / "tosquin" / "examples" / "quebrada_honda.lin") +
                  " --data " + quoted(db) + " --csv " + quoted(csv) + " --pdf " + quoted(pdf)),
              0);
    // Every number of the sheet: chainages, lengths, diameters, pressures.
    std::vector<int> all;
    for (int c = 0; c < 14; ++c) all.push_back(c);
    std::map<int, int> decimals;
    for (int c : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13}) decimals[c] = 2;
    const auto cells = csv_cells(csv, "", 1, "", all, decimals);
    ASSERT_GT(cells.size(), 20u);
    check_pdf(pdf, cells, 2, "tosquin_example");
    check_distance_axis(pdf, "Graph", false);
}

}  // namespace
