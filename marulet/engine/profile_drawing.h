#pragma once
// The profile of the drawn pipelines (`dibujarperfiles`): ground as a solid
// line, the pipe invert dotted, the distance and elevation grid, and the
// readout under the mouse ("Trench Level", "Trench Depth").
//
// Two kinds of profile: the overview of every drawn pipeline, where each
// pipeline continues from the node it shares with an earlier one (branches
// overlap the main line), and one route from a head node down to its outlet
// with the true chainage from the head.
#include "common/canvas.h"
#include "common/chart_axes.h"
#include "marulet/engine/document.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora::marulet {

// One piece of the profile: a results row between two consecutive nodes of a
// drawn pipeline (`xper1`, `xper2`, `yper1`, `yper2`, `pozo1`, `pozo2`,
// `eper1`, `eper2`, `diam`).
struct ProfilePiece {
    double xper1 = 0, xper2 = 0;
    double yper1 = 0, yper2 = 0;
    double pozo1 = 0, pozo2 = 0;
    std::string eper1, eper2, diam;
};

// The overview's pieces.
std::vector<ProfilePiece> profile_pieces(const Document& doc);

// The heads of the network: nodes where pipes start and none arrives, in the
// order of the results table.
std::vector<std::string> route_heads(const Document& doc);

// The route from `head` down to its outlet: at each node the pipe that leaves
// it (the first results row with that "From"), until no pipe leaves; the
// chainage runs from 0 at the head. Ground from the drawn nodes (the pipe
// table where a node is not drawn), inverts from the results. Empty for a
// node no pipe leaves.
std::vector<ProfilePiece> route_pieces(const Document& doc, const std::string& head);

// The pieces of the overview (empty head) or of the route from `head`.
std::vector<ProfilePiece> shown_pieces(const Document& doc, const std::string& head);

// Scale and extents of one drawing on an area of width x height pixels;
// `left` and `bottom` the room left for the axis labels (30, more when the
// widest label needs it). The overview spans the whole results table (lowest
// invert) and pipe table (highest ground); a route only its own pieces.
struct ProfileFrame {
    double kx = 0, ky = 0, xmax1 = 0, ymin1 = 1e10, top = 0;
    int width = 0, height = 0;
    double left = 30, bottom = 30;
    double x(double d) const;  // pixel of a distance
    double y(double z) const;  // pixel of an elevation
};
ProfileFrame profile_frame(const Document& doc, const std::vector<ProfilePiece>& pieces, int width, int height,
                           bool whole_tables = true, double left = 30, double bottom = 30);

// The frame as dibujarperfiles lays it out on `canvas` (margins for its
// labels there), without drawing.
ProfileFrame layout_profile_frame(const Document& doc, const std::vector<ProfilePiece>& pieces, Canvas& canvas,
                                  int width, int height, bool whole_tables = true);

// Draws the overview (empty `head`) or the route from `head`; nothing when
// no piece was found. Returns the frame drawn.
ProfileFrame dibujarperfiles(const Document& doc, Canvas& canvas, int SX, int SY, int width, int height, bool showgrid,
                     const std::string& head = {});

// The readout at mouse (mx, my) over the pieces drawn in frame `f`: the four
// status texts, the ground and invert points (pixels) for the marker and the
// red line. Empty outside the pieces or the readable band
// left - 1 < x < width - 70.
struct ProfileReadout {
    std::array<std::string, 4> panels;
    PointF ground, invert;
};
std::optional<ProfileReadout> profile_readout(const Document& doc, const ProfileFrame& f,
                                              const std::vector<ProfilePiece>& pieces, int mx, int my);

}  // namespace velmora::marulet
