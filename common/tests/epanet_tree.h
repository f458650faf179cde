#pragma once
// Steady state of a tree-shaped EPANET network (reservoirs, junctions, pipes,
// "Units LPS", "Headloss H-W") as the simulator would find it: in a tree the
// flow of every pipe is the sum of the demands beyond it, so no iteration is
// needed; heads follow from each reservoir down with the simulator's own
// Hazen-Williams form (US units inside: 4.727 L Q^1.852 / (C^1.852 d^4.871),
// feet and cubic feet per second). Test code only.
#include "common/tests/inp_reader.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmora::testing {

struct TreeSolution {
    std::map<std::string, double> head;      // every node reached, m
    std::map<std::string, double> pressure;  // junctions, m
    std::map<std::string, double> flow;      // pipes, L/s
    std::vector<std::string> problems;       // junctions no reservoir reaches, loops
};

inline double epanet_hw_loss(double length_m, double flow_lps, double c, double diameter_mm) {
    constexpr double kFoot = 0.3048;
    constexpr double kCfsInLps = 28.316846592;
    const double q = std::abs(flow_lps) / kCfsInLps;
    const double loss_ft =
        4.727 * (length_m / kFoot) * std::pow(q, 1.852) / (std::pow(c, 1.852) * std::pow(diameter_mm / 1000 / kFoot, 4.871));
    return std::copysign(loss_ft * kFoot, flow_lps);
}

inline TreeSolution solve_tree(const InpFile& f) {
    TreeSolution s;
    std::map<std::string, double> demand, elevation;
    for (const auto& r : f["JUNCTIONS"]) {
        elevation[r[0]] = std::stod(r.at(1));
        demand[r[0]] = r.size() > 2 ? std::stod(r[2]) : 0.0;
    }
    struct Pipe {
        std::string id, to;
        double length, diameter, c;
    };
    std::map<std::string, std::vector<Pipe>> leaving;
    std::map<std::string, int> entering;
    for (const auto& r : f["PIPES"]) {
        leaving[r.at(1)].push_back(Pipe{r[0], r.at(2), std::stod(r.at(3)), std::stod(r.at(4)), std::stod(r.at(5))});
        ++entering[r[2]];
    }
    for (const auto& [node, n] : entering)
        if (n > 1) s.problems.push_back("node " + node + " is fed by " + std::to_string(n) + " pipes");
    // Demand beyond each node (itself included), depth first.
    std::map<std::string, double> beyond;
    std::function<double(const std::string&, int)> total = [&](const std::string& node, int depth) -> double {
        if (depth > 100000) return 0;
        double sum = demand.count(node) ? demand[node] : 0.0;
        for (const auto& p : leaving[node]) sum += total(p.to, depth + 1);
        return beyond[node] = sum;
    };
    std::function<void(const std::string&, double)> descend = [&](const std::string& node, double h) {
        s.head[node] = h;
        if (elevation.count(node)) s.pressure[node] = h - elevation[node];
        for (const auto& p : leaving[node]) {
            const double q = beyond[p.to];
            s.flow[p.id] = q;
            descend(p.to, h - epanet_hw_loss(p.length, q, p.c, p.diameter));
        }
    };
    for (const auto& r : f["RESERVOIRS"]) {
        total(r[0], 0);
        descend(r[0], std::stod(r.at(1)));
    }
    for (const auto& [node, e] : elevation)
        if (!s.head.count(node)) s.problems.push_back("junction " + node + " is reached from no reservoir");
    return s;
}

}  // namespace velmora::testing
