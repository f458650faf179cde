#pragma once
// Networks made up for tests and benchmarks: a main line from the source and
// side lines hanging off it (and off each other), on a terrain that falls
// along the main line with random bumps, over a catalogue of up to 15 PVC
// diameters. None of them is a project of this repository; a seed gives the
// same network every time.
#include "common/numtext.h"
#include "kelvaro/engine/document.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/topology.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace velmora::kelvaro::synthetic {

struct Shape {
    int pipes = 300;      // pipes in all
    int main_line = 120;  // pipes of the main line, from the source
    int diameters = 15;   // allowed diameters: the smallest of the catalogue
    unsigned seed = 1;
    double fall = 0.8;    // mean fall of the main line per pipe, metres
    int boxes = 0;        // break pressure boxes spread along the main line
};

// Nominal inches, internal millimetres and a cost per metre that grows
// faster than the diameter.
inline Grid catalogue15() {
    static const char* nominal[] = {"0.5", "0.75", "1", "1.25", "1.5", "2", "2.5", "3",
                                    "4",   "5",    "6", "8",    "10",  "12", "14"};
    static const double internal[] = {18.18, 23.63, 30.36, 38.92, 44.54, 55.69, 67.41, 82.06,
                                      105.5, 130.4, 155.34, 202.22, 252.1, 299.2, 328.6};
    Grid cat(7, 16, 1, 0);
    cat.set_row(0, {"Code", "Class", "Nominal [in]", "Outside [mm]", "Internal [mm]", "Cost per m", "Nominal [mm]"});
    for (int i = 0; i < 15; ++i) {
        const double d = internal[i];
        cat.set_row(i + 1, {"P" + std::to_string(i), "SDR", nominal[i], "",
                            numtext::format_general(d),
                            numtext::format_fixed(0.4 + 0.0035 * d * d / 10 + 0.02 * d, 2),
                            numtext::format_general(std::round(d * 1.1))});
    }
    return cat;
}

inline Document network(const Shape& shape) {
    Document doc;
    doc.catalogue = catalogue15();
    doc.diammin = 0;
    doc.diammax = shape.diameters - 1;
    doc.chw = 140;
    build_catalogue_slices(doc);
    doc.unidaddiametro = "\"";
    doc.Edit2 = "10";
    doc.Edit3 = "0.0157";
    doc.IQF = 0.15;

    std::mt19937 rng(shape.seed);
    std::uniform_real_distribution<double> length(30, 150);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::vector<std::string>> rows;
    std::vector<double> elevation{2000};
    std::vector<double> top{2000};  // ground of the source or box that feeds the node
    std::vector<bool> box{false};
    auto add = [&](int from, double drop) {
        const int to = static_cast<int>(elevation.size());
        // Every node at least 14 m below the source or box that feeds it, so
        // that the largest diameters can serve it.
        top.push_back(box[from] ? elevation[from] : top[from]);
        box.push_back(false);
        elevation.push_back(numtext::round_to(std::min(elevation[from] - drop, top.back() - 14), 2));
        rows.push_back({std::to_string(rows.size() + 1), std::to_string(from + 1), std::to_string(to + 1),
                        numtext::format_general(numtext::round_to(length(rng), 1)),
                        numtext::format_general(elevation[from]), numtext::format_general(elevation[to]), "", "1"});
        return to;
    };
    std::vector<int> main_nodes{0};
    int node = add(0, 18);
    main_nodes.push_back(node);
    for (int i = 1; i < shape.main_line; ++i) {
        // Mostly downhill, now and then a rise the pipes must push over.
        const double drop = unit(rng) < 0.15 ? -2.5 * unit(rng) : shape.fall * 2.2 * unit(rng);
        main_nodes.push_back(node = add(node, drop));
        if (shape.boxes > 0 && i % (shape.main_line / (shape.boxes + 1)) == 0 &&
            i / (shape.main_line / (shape.boxes + 1)) <= shape.boxes)
            box[node] = true;
    }
    std::vector<int> side_nodes;
    while (static_cast<int>(rows.size()) < shape.pipes) {
        int at = side_nodes.empty() || unit(rng) < 0.6
                     ? main_nodes[1 + static_cast<size_t>(unit(rng) * (main_nodes.size() - 1))]
                     : side_nodes[static_cast<size_t>(unit(rng) * side_nodes.size())];
        const int run = 1 + static_cast<int>(unit(rng) * 6);
        for (int s = 0; s < run && static_cast<int>(rows.size()) < shape.pipes; ++s) {
            at = add(at, unit(rng) < 0.2 ? -1.5 * unit(rng) : 3.0 * unit(rng));
            side_nodes.push_back(at);
        }
    }
    // Households: 1 to 3 at every terminal node, 0 to 2 elsewhere.
    std::vector<bool> starts(elevation.size(), false);
    for (const auto& r : rows) starts[static_cast<size_t>(std::stoi(r[1]) - 1)] = true;
    for (auto& r : rows) {
        const bool terminal = !starts[static_cast<size_t>(std::stoi(r[2]) - 1)];
        r[6] = std::to_string(terminal ? 1 + static_cast<int>(unit(rng) * 3) : static_cast<int>(unit(rng) * 3));
    }
    doc.ZCSG4.set_row_count(2 + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) doc.ZCSG4.set_row(2 + static_cast<int>(i), rows[i]);
    if (shape.boxes > 0) {
        doc.bpbnudos = {"1"};
        for (size_t n = 0; n < box.size(); ++n)
            if (box[n]) doc.bpbnudos.push_back(std::to_string(n + 1));
        doc.bpbx.assign(doc.bpbnudos.size(), "0");
        doc.bpby.assign(doc.bpbnudos.size(), "0");
        doc.bpblibre.assign(doc.bpbnudos.size(), "n");
        numerarredes(doc);
    }
    return doc;
}

}  // namespace velmora::kelvaro::synthetic
