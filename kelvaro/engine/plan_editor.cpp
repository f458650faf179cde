#include "kelvaro/engine/plan_editor.h"

#include "common/numtext.h"
#include "kelvaro/engine/input_table.h"
#include "kelvaro/engine/project_files.h"
#include "kelvaro/engine/topology.h"
#include "terrain/survey_import.h"
#include "common/translate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace velmora::kelvaro {
namespace nt = velmora::numtext;

namespace {

const char* const kDeleteSectionsQuestion =
    VT_NOOP("Kelvaro", "Do you want to delete the nodes in red? If so, all the data will be reset");
const char* const kInstallBoxQuestion = VT_NOOP("Kelvaro", "Do you want to install a BPB in the selected position?");

bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

std::string whole(double v) { return nt::format_general(v); }

double lenient_at(const TextLists& lists, size_t k, size_t i) {
    if (k >= lists.size() || i >= lists[k].size()) return 0;
    return nt::read_lenient(lists[k][i]);
}

bool contains(const TextList& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

PlanArea plan_drawing_size(const Document& doc) {
    double mx = 0, my = 0;
    for (const TextList& p : doc.tramosx)
        for (const std::string& v : p) mx = std::max(mx, nt::read_strict(v));
    for (const TextList& p : doc.tramosy)
        for (const std::string& v : p) my = std::max(my, nt::read_strict(v));
    return {static_cast<int>(std::lround(mx)) + 50, static_cast<int>(std::lround(my)) + 50};
}

// ---------------------------------------------------------------------------
// The editor.

PlanEditor::PlanEditor(Document& doc, Messages& messages)
    : terrain::PlanEditor({doc.tramosx, doc.tramosy, doc.tramosz, doc.tramosnudos, nullptr, doc.numnudos, doc.cambios},
                          messages, {terrain::Designer::Kelvaro, vtr("Kelvaro", kDeleteSectionsQuestion), false}),
      doc_(doc) {}

void PlanEditor::choose_own_tool(PlanTool tool) {
    if (!doc_.plan_tools_enabled) return;
    if (tool == PlanTool::InstallBox) {
        cursor_ = PlanCursor::Box;
        has_candidate_ = false;  // the plan may have changed since the last one
    } else if (tool == PlanTool::DeleteBox) {
        cursor_ = PlanCursor::Cross;
    }
}

void PlanEditor::choose_motion(BoxMotion motion) {
    if (doc_.plan_tools_enabled) motion_ = motion;
}

void PlanEditor::own_click(int x, int y) {
    if (cursor_ == PlanCursor::Box)
        install_box();
    else if (cursor_ == PlanCursor::Cross)
        delete_box(x, y);
}

// --- Drawing pipelines -------------------------------------------------------

bool PlanEditor::reserved_node(const std::string& node) const { return contains(doc_.bpbnudos, node); }

void PlanEditor::first_pipeline_point() {
    // The first point of the plan is the source, box entry 0.
    if (!doc_.bpbx.empty()) return;
    doc_.bpbx.push_back(cx().back());
    doc_.bpby.push_back(cy().back());
    doc_.bpbnudos.push_back(nn().back());
    doc_.bpblibre.push_back("n");
}

void PlanEditor::rewrite_rows_from_pipelines(bool network_one) {
    Grid& g = doc_.ZCSG4;
    int row = kFirstPipeRow;
    for (const TextList& nodes : doc_.tramosnudos) {
        for (size_t i = 0; i + 1 < nodes.size(); ++i, ++row) {
            if (row >= g.row_count()) {
                g.set_row_count(row + 1);
                g.clear_row(row);
            }
            g.set_cell(col::kPipe, row, std::to_string(row - 1));
            g.set_cell(col::kFrom, row, nodes[i]);
            g.set_cell(col::kTo, row, nodes[i + 1]);
            if (network_one) g.set_cell(col::kNetwork, row, "1");
        }
    }
    // The table keeps at least one (empty) pipe row below its headers.
    g.set_row_count(std::max(row, kFirstPipeRow + 1));
    if (row == kFirstPipeRow) g.clear_row(kFirstPipeRow);
}

void PlanEditor::pipeline_added() {
    doc_.delete_sections_enabled = true;
    rewrite_rows_from_pipelines(true);
    // With boxes installed, network 1 everywhere would run through them:
    // the networks are numbered again from the source and the boxes.
    if (doc_.bpbnudos.size() > 1) numerarredes(doc_);
    // The new points take their elevations from the table now, so a box
    // candidate over them reads the same values a key release would give.
    rebuild_plan_elevations(doc_);
}

// --- Deleting sections -------------------------------------------------------

void PlanEditor::sections_deleted(const std::vector<std::pair<std::string, std::string>>& renamed) {
    // Boxes follow their nodes; a box whose node was deleted goes with it.
    std::unordered_map<std::string, std::string> fresh(renamed.begin(), renamed.end());
    TextList bx, by, bn, bl;
    for (size_t b = 0; b < doc_.bpbnudos.size(); ++b) {
        auto it = fresh.find(doc_.bpbnudos[b]);
        if (it == fresh.end()) continue;
        bx.push_back(doc_.bpbx[b]);
        by.push_back(doc_.bpby[b]);
        bn.push_back(it->second);
        bl.push_back(doc_.bpblibre[b]);
    }
    doc_.bpbx = std::move(bx);
    doc_.bpby = std::move(by);
    doc_.bpbnudos = std::move(bn);
    doc_.bpblibre = std::move(bl);
    Grid& g = doc_.ZCSG4;
    g.clear_rows_from(kFirstPipeRow);
    rewrite_rows_from_pipelines(false);
    numerarredes(doc_);
    if (!has_pipelines()) {
        doc_.delete_sections_enabled = false;
        doc_.ZCSG4.clear_row(kFirstPipeRow);
    }
}

// --- Box candidate -----------------------------------------------------------

bool PlanEditor::find_node_candidate(int x, int y) {
    double best = 1e300;
    PointRef found;
    for (size_t k = 0; k < doc_.tramosx.size(); ++k) {
        for (size_t i = 0; i + 1 < doc_.tramosx[k].size(); ++i) {
            const double dx = nt::read_strict(doc_.tramosx[k][i]) - x;
            const double dy = nt::read_strict(doc_.tramosy.at(k).at(i)) - y;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < best) {
                best = d;
                found = {static_cast<int>(k), static_cast<int>(i)};
            }
        }
    }
    if (found.pipeline < 0) return false;
    xbpb_ = nt::read_strict(doc_.tramosx[found.pipeline][found.index]);
    ybpb_ = nt::read_strict(doc_.tramosy[found.pipeline][found.index]);
    zbpb_ = lenient_at(doc_.tramosz, found.pipeline, found.index);
    nudobpb_ = doc_.tramosnudos[found.pipeline][found.index];
    return true;
}

bool PlanEditor::find_free_candidate(int x, int y) {
    double best = 1e300;
    bool found = false;
    for (size_t k = 0; k < doc_.tramosx.size(); ++k) {
        for (size_t i = 0; i + 1 < doc_.tramosx[k].size(); ++i) {
            const double x1 = nt::read_strict(doc_.tramosx[k][i]), x2 = nt::read_strict(doc_.tramosx[k][i + 1]);
            const double y1 = nt::read_strict(doc_.tramosy[k][i]), y2 = nt::read_strict(doc_.tramosy[k][i + 1]);
            if (!within(x, x1, x2)) continue;
            // Share of the segment from its upstream point to the point
            // straight above or below the mouse; on a vertical segment the
            // mouse y, kept within the segment.
            double t;
            if (x1 == x2)
                t = y1 == y2 ? 0 : (std::clamp<double>(y, std::min(y1, y2), std::max(y1, y2)) - y1) / (y2 - y1);
            else
                t = (x - x1) / (x2 - x1);
            const double py = y1 + (y2 - y1) * t;
            const double d = std::abs(py - y);
            if (d >= best) continue;
            best = d;
            found = true;
            const double z1 = lenient_at(doc_.tramosz, k, i), z2 = lenient_at(doc_.tramosz, k, i + 1);
            xbpb_ = x1 + (x2 - x1) * t;
            ybpb_ = nt::round_to(py, 0);  // plan positions are whole pixels
            zbpb_ = z1 + (z2 - z1) * t;
            nanterior_ = doc_.tramosnudos[k][i];
            nposterior_ = doc_.tramosnudos[k][i + 1];
            fdanterior_ = t;
        }
    }
    if (found) nudobpb_ = std::to_string(doc_.ultimonudo + 1);
    return found;
}

void PlanEditor::nudosred() {
    tred_ = {nudobpb_};
    if (motion_ == BoxMotion::Free) tred_.push_back(nposterior_);
    for (const TextList& nodes : doc_.tramosnudos) {
        for (size_t i = 0; i + 1 < nodes.size(); ++i) {
            if (!contains(tred_, nodes[i])) continue;
            // Nodes past another box are fed by that box.
            if (nodes[i] != nudobpb_ && contains(doc_.bpbnudos, nodes[i])) break;
            if (!contains(tred_, nodes[i + 1])) tred_.push_back(nodes[i + 1]);
        }
    }
}

void PlanEditor::fed_elevations() {
    lowest_ = 1e10;
    highest_ = 0;
    for (size_t k = 0; k < doc_.tramosnudos.size(); ++k) {
        const TextList& nodes = doc_.tramosnudos[k];
        for (size_t i = 1; i < nodes.size(); ++i) {
            // The candidate's own node is where the box would stand, not a
            // node it feeds.
            if (nodes[i] == nudobpb_ || !contains(tred_, nodes[i])) continue;
            const double z = lenient_at(doc_.tramosz, k, i);
            lowest_ = std::min(lowest_, z);
            highest_ = std::max(highest_, z);
        }
    }
}

void PlanEditor::static_pressure_from_prior_box() {
    // In nodes motion the walk starts at the candidate node itself; in free
    // motion at the upstream node of the candidate's segment.
    const std::string start = motion_ == BoxMotion::Nodes ? nudobpb_ : nanterior_;
    const Grid& g = doc_.ZCSG4;
    const int last = g.row_count() - 1;
    const std::string& source = g(col::kFrom, kFirstPipeRow);
    std::unordered_set<std::string> starts;
    for (int r = kFirstPipeRow; r <= last; ++r) starts.insert(g(col::kFrom, r));
    std::optional<double> pressure;
    for (int t = kFirstPipeRow; t <= last && !pressure; ++t) {
        if (g(col::kFrom, t).empty() || starts.count(g(col::kTo, t))) continue;
        // The branch of terminal row t: rows from the terminal end to the source.
        std::vector<int> branch;
        std::string current = g(col::kTo, t);
        while (current != source) {
            const size_t before = branch.size();
            for (int r = kFirstPipeRow; r <= last; ++r)
                if (g(col::kTo, r) == current) {
                    branch.push_back(r);
                    current = g(col::kFrom, r);
                }
            if (branch.size() == before || branch.size() > static_cast<size_t>(last)) break;
        }
        auto at = std::find_if(branch.begin(), branch.end(), [&](int r) { return g(col::kFrom, r) == start; });
        for (; at != branch.end(); ++at) {
            if (g(col::kFrom, *at) == source || contains(doc_.bpbnudos, g(col::kFrom, *at))) {
                pressure = nt::round_to(nt::read_lenient(g(col::kElevFrom, *at)), 2) - nt::round_to(zbpb_, 2);
                break;
            }
        }
    }
    if (pressure) {
        status_[3] = vtr("Kelvaro", "Static pressure from prior BPB= ") + nt::format_general(*pressure);
        red_[3] = *pressure < doc_.presmin || *pressure > doc_.presmax;
    } else {
        status_[3].clear();
        red_[3] = false;
    }
}

void PlanEditor::moved(int x, int y) {
    if (cursor_ != PlanCursor::Box) return;
    const bool found = motion_ == BoxMotion::Nodes ? find_node_candidate(x, y) : find_free_candidate(x, y);
    if (!found) return;
    has_candidate_ = true;
    nudosred();
    fed_elevations();
    static_pressure_from_prior_box();
    const double z = nt::round_to(zbpb_, 2);
    status_[1] = vtr("Kelvaro", "BPB X:Y:Z [m]= ") + whole(xbpb_) + " : " + whole(ybpb_) + " : " + nt::format_general(z);
    const double most = nt::round_to(zbpb_ - lowest_, 2);
    const double least = nt::round_to(zbpb_ - highest_, 2);
    status_[2] = vtr("Kelvaro", "Static Pressure From BPB-Max:Min [m]=") + nt::format_general(most) + ":" +
                 nt::format_general(least);
    red_[2] = most > doc_.presmax || least < doc_.presmin;
}

// --- Installing and deleting boxes --------------------------------------------

void PlanEditor::install_box() {
    if (!has_candidate_) return;
    // A node holds one box: a second one there would number its networks twice.
    if (motion_ == BoxMotion::Nodes && contains(doc_.bpbnudos, nudobpb_)) return;
    if (messages_.question(vtr("Kelvaro", kInstallBoxQuestion), "Warning") != Answer::Yes) return;
    doc_.cambios = true;
    doc_.bpbx.push_back(whole(xbpb_));
    doc_.bpby.push_back(whole(ybpb_));
    std::string node = nudobpb_;
    if (motion_ == BoxMotion::Nodes) {
        doc_.bpblibre.push_back("n");
    } else {
        // The first number from H + 100 (H = numnudos rounded down to a
        // multiple of 100) that no box and no plan point holds.
        int n = doc_.numnudos / 100 * 100 + 100;
        auto taken = [&](int v) {
            const std::string s = std::to_string(v);
            for (size_t b = 1; b < doc_.bpbnudos.size(); ++b)
                if (doc_.bpbnudos[b] == s) return true;
            return node_in_use(s);
        };
        while (taken(n)) ++n;
        node = std::to_string(n);
        doc_.bpblibre.push_back("y");
        doc_.ultimonudo = std::max(doc_.ultimonudo + 1, n);
        const std::string z = nt::format_general(nt::round_to(zbpb_, 2));
        doc_.tramosz.resize(doc_.tramosnudos.size());
        for (size_t k = 0; k < doc_.tramosnudos.size(); ++k) {
            TextList& nodes = doc_.tramosnudos[k];
            for (size_t i = 0; i + 1 < nodes.size(); ++i) {
                if (nodes[i] != nanterior_ || nodes[i + 1] != nposterior_) continue;
                doc_.tramosx[k].insert(doc_.tramosx[k].begin() + i + 1, whole(xbpb_));
                doc_.tramosy[k].insert(doc_.tramosy[k].begin() + i + 1, whole(ybpb_));
                doc_.tramosz[k].resize(nodes.size());
                doc_.tramosz[k].insert(doc_.tramosz[k].begin() + i + 1, z);
                nodes.insert(nodes.begin() + i + 1, node);
                ++i;
            }
        }
        Grid& g = doc_.ZCSG4;
        for (int r = kFirstPipeRow; r < g.row_count(); ++r) {
            if (g(col::kFrom, r) != nanterior_ || g(col::kTo, r) != nposterior_) continue;
            const double length = nt::read_lenient(g(col::kLength, r));
            const double first = nt::round_to(length * fdanterior_, 2);
            g.insert_row(r + 1);
            g.set_row(r + 1, g.row(r));
            g.set_cell(col::kTo, r, node);
            g.set_cell(col::kElevTo, r, z);
            g.set_cell(col::kLength, r, nt::format_general(first));
            g.set_cell(col::kFrom, r + 1, node);
            g.set_cell(col::kElevFrom, r + 1, z);
            g.set_cell(col::kLength, r + 1, nt::format_general(length - first));
            // The households are taken at the pipe's downstream node, which the
            // second half still ends at; the box node takes none.
            g.set_cell(col::kHouseholds, r, "0");
            ++r;
        }
    }
    doc_.bpbnudos.push_back(node);
    numerarredes(doc_);
    to_default();
}

void PlanEditor::delete_box(int x, int y) {
    int hit = -1;
    for (size_t b = 0; b < doc_.bpbx.size(); ++b) {
        const double bx = nt::read_strict(doc_.bpbx[b]), by = nt::read_strict(doc_.bpby.at(b));
        if (bx - 15 < x && x < bx + 15 && by - 30 < y && y < by + 30) hit = static_cast<int>(b);
    }
    if (hit <= 0) return;
    const std::string node = doc_.bpbnudos[hit];
    const bool free = doc_.bpblibre[hit] == "y";
    doc_.bpbx.erase(doc_.bpbx.begin() + hit);
    doc_.bpby.erase(doc_.bpby.begin() + hit);
    doc_.bpbnudos.erase(doc_.bpbnudos.begin() + hit);
    doc_.bpblibre.erase(doc_.bpblibre.begin() + hit);
    doc_.cambios = true;
    if (free) {
        // The rows on either side of the inserted node are joined again.
        Grid& g = doc_.ZCSG4;
        int out = -1;
        for (int r = kFirstPipeRow; r < g.row_count(); ++r)
            if (g(col::kFrom, r) == node) out = r;
        const int in = out - 1;
        if (out > kFirstPipeRow && g(col::kTo, in) == node) {
            const double length = nt::read_lenient(g(col::kLength, in)) + nt::read_lenient(g(col::kLength, out));
            // The joined pipe serves the households of both halves.
            const double households_in = nt::read_lenient(g(col::kHouseholds, in));
            g.set_cell(col::kHouseholds, in,
                       households_in == 0 ? g(col::kHouseholds, out)
                                          : nt::format_general(households_in + nt::read_lenient(g(col::kHouseholds, out))));
            g.set_cell(col::kTo, in, g(col::kTo, out));
            g.set_cell(col::kElevTo, in, g(col::kElevTo, out));
            g.set_cell(col::kLength, in, nt::format_general(length));
            g.delete_row(out);
        }
        for (size_t k = 0; k < doc_.tramosnudos.size(); ++k) {
            TextList& nodes = doc_.tramosnudos[k];
            for (size_t i = nodes.size(); i-- > 0;) {
                if (nodes[i] != node) continue;
                nodes.erase(nodes.begin() + i);
                doc_.tramosx[k].erase(doc_.tramosx[k].begin() + i);
                doc_.tramosy[k].erase(doc_.tramosy[k].begin() + i);
                if (k < doc_.tramosz.size() && i < doc_.tramosz[k].size())
                    doc_.tramosz[k].erase(doc_.tramosz[k].begin() + i);
            }
        }
        --doc_.ultimonudo;
    }
    numerarredes(doc_);
    to_default();
}

// --- Zoom ----------------------------------------------------------------------

void PlanEditor::plan_scaled(double factor) {
    // Box positions are scaled without rounding.
    for (TextList* boxes : {&doc_.bpbx, &doc_.bpby})
        for (std::string& p : *boxes) p = nt::format_general(nt::read_strict(p) * factor);
    area_ = plan_drawing_size(doc_);
}

// --- Survey import -----------------------------------------------------------------

bool PlanEditor::import_survey(const terrain::SurveyBook& book, PlanArea client_area,
                               const std::filesystem::path& last_file, FileDialogs& dialogs) {
    if (!book.exported()) return false;
    const std::string name = doc_.Edit1;
    doc_.Edit1 = last_file.stem().string();
    if (!new_command(doc_, dialogs, messages_)) {
        // The unsaved project stays as it was, its name included.
        doc_.Edit1 = name;
        return false;
    }
    terrain::PlanLists plan;
    terrain::BoxLists boxes;
    if (!terrain::import_survey_kelvaro(book.ZCSG1, book.exported_view(), client_area, doc_.ZCSG4, plan, boxes))
        return false;
    doc_.tramosx = std::move(plan.tramosx);
    doc_.tramosy = std::move(plan.tramosy);
    doc_.tramosz = std::move(plan.tramosz);
    doc_.tramosnudos = std::move(plan.tramosnudos);
    doc_.bpbx = std::move(boxes.bpbx);
    doc_.bpby = std::move(boxes.bpby);
    doc_.bpbnudos = std::move(boxes.bpbnudos);
    doc_.bpblibre = std::move(boxes.bpblibre);
    plan_replaced();
    doc_.calculate_enabled = true;
    doc_.delete_sections_enabled = has_pipelines();
    doc_.cambios = true;
    permitir(doc_, true);
    return true;
}

}  // namespace velmora::kelvaro
