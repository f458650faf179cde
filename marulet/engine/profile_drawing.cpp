#include "marulet/engine/profile_drawing.h"

#include "common/numtext.h"
#include "common/translate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace velmora::marulet {
namespace nt = velmora::numtext;

namespace {

double lenient(const std::vector<std::vector<std::string>>& lists, size_t k, size_t i) {
    if (k >= lists.size() || i >= lists[k].size()) return 0;
    return nt::read_lenient(lists[k][i]);
}

std::string two_decimals(double v) { return nt::format_general(nt::round_to(v, 2)); }

}  // namespace

std::vector<ProfilePiece> profile_pieces(const Document& doc) {
    std::vector<ProfilePiece> pieces;
    const Grid& res = doc.ZCSG5;
    const PlanLists& plan = doc.plan;
    for (size_t p = 0; p < plan.tramosnudos.size(); ++p) {
        const auto& nodes = plan.tramosnudos[p];
        for (size_t i = 0; i + 1 < nodes.size(); ++i) {
            const std::string& A = nodes[i];
            const std::string& B = nodes[i + 1];
            for (int r = 2; r < res.row_count(); ++r) {
                const bool forward = res(kResFrom, r) == A && res(kResTo, r) == B;
                const bool backward = res(kResFrom, r) == B && res(kResTo, r) == A;
                if (!forward && !backward) continue;
                ProfilePiece piece;
                piece.eper1 = A;
                piece.eper2 = B;
                if (!pieces.empty()) {
                    // A later piece continues from the first earlier one that
                    // ends at A, else at B; unconnected, it starts at 0.
                    auto ends_at = [&](const std::string& n) {
                        return std::find_if(pieces.begin(), pieces.end(),
                                            [&](const ProfilePiece& q) { return q.eper2 == n; });
                    };
                    auto it = ends_at(A);
                    if (it == pieces.end()) it = ends_at(B);
                    if (it != pieces.end()) piece.xper1 = it->xper2;
                }
                piece.xper2 = piece.xper1 + valor(res, kResLength, r);
                piece.yper1 = lenient(plan.tramosz, p, i);
                piece.yper2 = lenient(plan.tramosz, p, i + 1);
                const double start = valor(res, kResStartLevel, r), end = valor(res, kResEndLevel, r);
                piece.pozo1 = forward ? start : end;
                piece.pozo2 = forward ? end : start;
                piece.diam = res(kResDiameter, r) + " " + res(kResMaterial, r);
                pieces.push_back(std::move(piece));
            }
        }
    }
    return pieces;
}

std::vector<std::string> route_heads(const Document& doc) {
    const Grid& res = doc.ZCSG5;
    std::set<std::string> arriving;
    for (int r = 2; r < res.row_count(); ++r)
        if (!res(kResTo, r).empty()) arriving.insert(res(kResTo, r));
    std::vector<std::string> heads;
    for (int r = 2; r < res.row_count(); ++r) {
        const std::string& from = res(kResFrom, r);
        if (from.empty() || res(kResTo, r).empty() || arriving.count(from)) continue;
        if (std::find(heads.begin(), heads.end(), from) == heads.end()) heads.push_back(from);
    }
    return heads;
}

std::vector<ProfilePiece> route_pieces(const Document& doc, const std::string& head) {
    const Grid& res = doc.ZCSG5;
    // Ground of each drawn node; the pipe table's for a node not drawn.
    std::map<std::string, double> ground;
    const PlanLists& plan = doc.plan;
    for (size_t p = 0; p < plan.tramosnudos.size(); ++p)
        for (size_t i = 0; i < plan.tramosnudos[p].size(); ++i)
            ground.emplace(plan.tramosnudos[p][i], lenient(plan.tramosz, p, i));
    for (int r = 2; r < doc.SG4.row_count(); ++r) {
        ground.emplace(doc.SG4(kFrom, r), valor(doc.SG4, kGroundFrom, r));
        ground.emplace(doc.SG4(kTo, r), valor(doc.SG4, kGroundTo, r));
    }
    auto ground_of = [&](const std::string& node) {
        const auto it = ground.find(node);
        return it == ground.end() ? 0.0 : it->second;
    };
    std::vector<ProfilePiece> pieces;
    std::set<std::string> visited{head};
    std::string node = head;
    double chainage = 0;
    for (;;) {
        int row = -1;
        for (int r = 2; r < res.row_count() && row < 0; ++r)
            if (res(kResFrom, r) == node && !res(kResTo, r).empty()) row = r;
        if (row < 0) break;
        ProfilePiece piece;
        piece.eper1 = node;
        piece.eper2 = res(kResTo, row);
        piece.xper1 = chainage;
        piece.xper2 = chainage + valor(res, kResLength, row);
        piece.yper1 = ground_of(piece.eper1);
        piece.yper2 = ground_of(piece.eper2);
        piece.pozo1 = valor(res, kResStartLevel, row);
        piece.pozo2 = valor(res, kResEndLevel, row);
        piece.diam = res(kResDiameter, row) + " " + res(kResMaterial, row);
        chainage = piece.xper2;
        node = piece.eper2;
        pieces.push_back(std::move(piece));
        if (!visited.insert(node).second) break;  // a loop in the table: the route ends where it closes
    }
    return pieces;
}

std::vector<ProfilePiece> shown_pieces(const Document& doc, const std::string& head) {
    return head.empty() ? profile_pieces(doc) : route_pieces(doc, head);
}

double ProfileFrame::x(double d) const { return std::round(d * kx + left); }
double ProfileFrame::y(double z) const { return std::round(height - bottom - 20 - (z - ymin1) * ky); }

ProfileFrame profile_frame(const Document& doc, const std::vector<ProfilePiece>& pieces, int width, int height,
                           bool whole_tables, double left, double bottom) {
    ProfileFrame f;
    f.width = width;
    f.height = height;
    f.left = left;
    f.bottom = bottom;
    for (const ProfilePiece& p : pieces) f.xmax1 = std::max(f.xmax1, p.xper2);
    if (whole_tables) {
        for (int r = 2; r < doc.ZCSG5.row_count(); ++r)
            for (int c : {kResStartLevel, kResEndLevel})
                if (!doc.ZCSG5(c, r).empty()) f.ymin1 = std::min(f.ymin1, valor(doc.ZCSG5, c, r));
        for (int r = 2; r < doc.SG4.row_count(); ++r)
            for (int c : {kGroundFrom, kGroundTo}) f.top = std::max(f.top, valor(doc.SG4, c, r));
    } else {
        for (const ProfilePiece& p : pieces) {
            f.ymin1 = std::min({f.ymin1, p.pozo1, p.pozo2});
            f.top = std::max({f.top, p.yper1, p.yper2});
        }
    }
    const ChartAxes scales = chart_scales(width, height, f.xmax1, f.ymin1, f.top, left, bottom);
    f.kx = scales.kx;
    f.ky = f.top != f.ymin1 ? scales.ky : 0;
    return f;
}

namespace {

Font label_font() {
    Font label;
    label.size = 7;
    return label;
}

// Distances every 10 m and elevations every 1 m, thinned and labelled at
// round values as the room allows.
ChartAxes frame_axes(const ProfileFrame& f, Canvas& canvas, int SX, int SY) {
    return layout_chart_axes(canvas, label_font(), f.width, f.height, f.xmax1, f.ymin1, f.top, 10, 1, SX, SY);
}

}  // namespace

ProfileFrame layout_profile_frame(const Document& doc, const std::vector<ProfilePiece>& pieces, Canvas& canvas,
                                  int width, int height, bool whole_tables) {
    const ProfileFrame f = profile_frame(doc, pieces, width, height, whole_tables);
    const ChartAxes axes = frame_axes(f, canvas, 1, 1);
    return profile_frame(doc, pieces, width, height, whole_tables, axes.left, axes.bottom);
}

ProfileFrame dibujarperfiles(const Document& doc, Canvas& canvas, int SX, int SY, int width, int height,
                             bool showgrid, const std::string& head) {
    const auto pieces = shown_pieces(doc, head);
    ProfileFrame f = profile_frame(doc, pieces, width, height, head.empty());
    if (f.xmax1 <= 0) return f;
    const ChartAxes axes = frame_axes(f, canvas, SX, SY);
    f = profile_frame(doc, pieces, width, height, head.empty(), axes.left, axes.bottom);
    draw_chart_axes(canvas, label_font(), axes, showgrid, f.x(f.xmax1), SX, SY);

    // A node where one piece ends and the next begins is named once.
    std::set<std::tuple<std::string, double, double>> named;
    auto node_label = [&](double x, double y, const std::string& name) {
        if (named.emplace(name, x, y).second) canvas.text(x * SX, y * SY, name);
    };
    for (const ProfilePiece& p : pieces) {
        const double x1 = f.x(p.xper1), x2 = f.x(p.xper2);
        canvas.set_font(label_font());
        node_label(x1, f.y(p.yper1) - 14, p.eper1);
        node_label(x2, f.y(p.yper2) - 14, p.eper2);
        canvas.set_pen({colors::kBlack, 2, PenStyle::Solid});
        canvas.line(x1 * SX, f.y(p.yper1) * SY, x2 * SX, f.y(p.yper2) * SY);
        canvas.set_pen({colors::kBlack, 1, PenStyle::Dot});
        canvas.line(x1 * SX, f.y(p.pozo1) * SY, x2 * SX, f.y(p.pozo2) * SY);
    }
    return f;
}

std::optional<ProfileReadout> profile_readout(const Document& doc, const ProfileFrame& f,
                                              const std::vector<ProfilePiece>& pieces, int mx, int my) {
    if (f.xmax1 <= 0 || f.ky == 0 || !(f.left - 1 < mx && mx < f.width - 70)) return std::nullopt;
    const ProfilePiece* best = nullptr;
    double best_gap = std::numeric_limits<double>::infinity();
    double ground_y = 0, invert_y = 0;
    for (const ProfilePiece& p : pieces) {
        const double x1 = f.x(p.xper1), x2 = f.x(p.xper2);
        if (mx < std::min(x1, x2) || mx > std::max(x1, x2)) continue;
        const double t = x2 == x1 ? 0 : (mx - x1) / (x2 - x1);
        const double gy = f.y(p.yper1) + t * (f.y(p.yper2) - f.y(p.yper1));
        if (std::abs(gy - my) < best_gap) {
            best_gap = std::abs(gy - my);
            best = &p;
            ground_y = std::round(gy);
            invert_y = std::round(f.y(p.pozo1) + t * (f.y(p.pozo2) - f.y(p.pozo1)));
        }
    }
    if (!best) return std::nullopt;
    const double distance = (mx - f.left) / f.kx;
    const double ground = (f.height - f.bottom - 20 - ground_y) / f.ky + f.ymin1;
    const double invert = (f.height - f.bottom - 20 - invert_y) / f.ky + f.ymin1;
    ProfileReadout out;
    out.panels = {"X:Z= " + two_decimals(distance) + ":" + two_decimals(ground),
                  fill(vtr("Marulet", "Trench Level [m]= %1"), {two_decimals(invert)}),
                  fill(vtr("Marulet", "Trench Depth [m]= %1"), {two_decimals(ground - invert)}),
                  fill(vtr("Marulet", "Diameter [%1]= %2"), {doc.unidaddiametro, best->diam})};
    out.ground = {static_cast<double>(mx), ground_y};
    out.invert = {static_cast<double>(mx), invert_y};
    return out;
}

}  // namespace velmora::marulet
