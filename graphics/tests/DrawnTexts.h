#pragma once
// What a view has drawn, read back from its entities as the view shows them: every text (the
// string without its format codes, its construction, its outline), the white backgrounds behind
// texts, and what no text may cover: the load arrows, the curved arrows of moments, every line
// (the chains', the loads' and the part's), and the outlines and circles of the attachment part and
// the bolts. Outlines are convex polygons in the view's picture (the view's own projection: its
// turns, and its camera's eye in 3D); two overlap unless on some axis a sliver's move parts them.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Arrow.h"
#include "CADFace.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADUtilities.h"
#include "CADMText.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "CustomGrafik.h"
#include "MatrixMath.h"
#include "RoundArrow.h"
#include "VectorMath.h"
#include "ViewTestSupport.h"

namespace drawntexts {

inline constexpr double kMmPerUnit = 10.0;  // the adders draw one unit per 10 mm

using TOutline = std::vector<std::pair<double, double>>;  // picture points

// Where a drawing point lands in the picture.
using TProjector = std::function<std::pair<double, double>(const TPoint3D&)>;

// The view's own projection (its turns, and its camera's eye in 3D), in model millimetres.
inline TProjector ProjectorOf(const TTextProjection& projection) {
    return [projection](const TPoint3D& p) {
        double u = 0, v = 0;
        projection.Project(p, u, v);
        return std::pair<double, double>{u * kMmPerUnit, v * kMmPerUnit};
    };
}

struct TDrawnText {
    std::string text;
    std::string construction;
    TOutline box;
    int32_t sortOrder = 0;    // of its construction
    double letterHeight = 0;  // along its up direction, in the picture
};

// Something no text may cover, named for the failure message.
struct TObstacle {
    std::string what;
    TOutline outline;
};

// A flat box (a text) as the rectangle in its middle plane, any other box as its eight corners.
inline TOutline OutlineOf(const TPoint3D& mn, const TPoint3D& mx, const TProjector& project) {
    const double span[3] = {mx.x - mn.x, mx.y - mn.y, mx.z - mn.z};
    const int thin = span[0] <= span[1] && span[0] <= span[2] ? 0 : span[1] <= span[2] ? 1 : 2;
    const bool flat = span[thin] <= 0.5 * std::min(span[(thin + 1) % 3], span[(thin + 2) % 3]);
    TOutline out;
    for (int i = 0; i < 8; ++i) {
        TPoint3D p{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        if (flat)
            (thin == 0   ? p.x
             : thin == 1 ? p.y
                         : p.z) = thin == 0   ? (mn.x + mx.x) / 2
                                  : thin == 1 ? (mn.y + mx.y) / 2
                                              : (mn.z + mx.z) / 2;
        out.push_back(project(p));
    }
    return out;
}

inline TOutline ExtentsOutline(TCAD_Entity& e, const TProjector& project) {
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    if (!e.max_min_extents(mx, mn)) return {};
    return OutlineOf(mn, mx, project);
}

// The height of a text's letters in the picture: its nominal height along its up direction (its
// rotation within its plane), seen from the middle of its box.
inline double LetterHeight(TMText_& t, const TPoint3D& mn, const TPoint3D& mx, const TProjector& project) {
    const double a = t.Angle() * M_PI / 180.0;
    const TPoint3D n = t.Extrusion();
    const TPoint3D up = CADUtilities::SubPoint3D(CADUtilities::OcsToWcsPoint(n, {-std::sin(a), std::cos(a), 0}),
                                                 CADUtilities::OcsToWcsPoint(n, {0, 0, 0}));
    const TPoint3D c = CADUtilities::MidPoint3D(mn, mx);
    const auto [u0, v0] = project(c);
    const auto [u1, v1] = project(CADUtilities::AddPoint3D(c, CADUtilities::ScaleVector(up, t.TextHeight())));
    return std::hypot(u1 - u0, v1 - v0);
}

// "\fArial|b0|...;250 mm" reads "250 mm".
inline std::string PlainText(const std::string& s) {
    if (s.rfind("\\f", 0) == 0) {
        const size_t semi = s.find(';');
        if (semi != std::string::npos) return s.substr(semi + 1);
    }
    return s;
}

// Two convex outlines (any order of their points; two points are a segment) overlap when on no
// axis (the normals of their edges, from every pair of points) they can be parted by moving one of
// them less than Sliver: a segment that passes through a box meets it however thin it is.
inline bool Overlap(const TOutline& a, const TOutline& b, double sliver = 0.5) {
    if (a.empty() || b.empty()) return false;
    for (const TOutline* q : {&a, &b})
        for (size_t i = 0; i < q->size(); ++i)
            for (size_t j = i + 1; j < q->size(); ++j) {
                double nx = (*q)[i].second - (*q)[j].second, ny = (*q)[j].first - (*q)[i].first;
                const double len = std::hypot(nx, ny);
                if (len < 1e-9) continue;
                nx /= len, ny /= len;
                double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
                for (const auto& p : a)
                    a0 = std::min(a0, p.first * nx + p.second * ny),
                    a1 = std::max(a1, p.first * nx + p.second * ny);
                for (const auto& p : b)
                    b0 = std::min(b0, p.first * nx + p.second * ny),
                    b1 = std::max(b1, p.first * nx + p.second * ny);
                if (std::min(a1 - b0, b1 - a0) <= sliver) return false;
            }
    return true;
}

// Whether every point of Inner lies within the convex outline Outer (with a sliver's room).
inline bool Within(const TOutline& inner, const TOutline& outer, double sliver = 0.5) {
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    for (const auto& [u, v] : outer)
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    return std::all_of(inner.begin(), inner.end(), [&](const auto& p) {
        return p.first >= u0 - sliver && p.first <= u1 + sliver && p.second >= v0 - sliver &&
               p.second <= v1 + sliver;
    });
}

struct TDrawing {
    std::vector<TDrawnText> texts;
    std::vector<TObstacle> obstacles;
    std::vector<TOutline> backgrounds;
};

// What the view drew, as the projector shows it (by default the view's own projection).
inline TDrawing ReadDrawing(TCustomGrafik& view, TProjector project = {}) {
    if (!project) project = ProjectorOf(view.TextProjection());
    TDrawing d;
    for (TUniversalCADObject* c : Constructions(*view.Document())) {
        const bool part = c->SortOrder == soAnbauteil || c->SortOrder == soSchrauben;
        const bool loads = c->SortOrder >= soLasten_Start && c->SortOrder <= soLasten_End;
        const bool background = c->Name().find("Hintergrund") != std::string::npos;
        for (int i = 0; c->Entities() && i < c->Entities()->Count(); ++i) {
            TCAD_Entity* e = c->Entities()->Items(i);
            if (auto* t = dynamic_cast<TMText_*>(e)) {
                TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
                if (t->max_min_extents(mx, mn))
                    d.texts.push_back({PlainText(t->TextStr()), c->Name(), OutlineOf(mn, mx, project),
                                       c->SortOrder, LetterHeight(*t, mn, mx, project)});
            } else if (auto* s = dynamic_cast<TSolid_*>(e); s && background) {
                TOutline o;
                for (const TPoint3D& p : s->Corners()) o.push_back(project(p));
                d.backgrounds.push_back(o);
            } else if (dynamic_cast<TArrow_*>(e)) {
                d.obstacles.push_back({"arrow in " + c->Name(), ExtentsOutline(*e, project)});
            } else if (dynamic_cast<TRoundArrow_*>(e) && loads) {
                d.obstacles.push_back({"moment arrow in " + c->Name(), ExtentsOutline(*e, project)});
            } else if (auto* l = dynamic_cast<TLine_*>(e)) {
                // Every line is every text's to avoid: the part's, the loads', any chain's.
                d.obstacles.push_back(
                    {"line of " + c->Name(), {project(l->P1()), project(l->P2())}});
            } else if (dynamic_cast<TCircle_*>(e) && part) {
                d.obstacles.push_back({"circle of " + c->Name(), ExtentsOutline(*e, project)});
            } else if (auto* p = dynamic_cast<TLWPolyline_*>(e); p && part) {
                // Its outline at both ends of the extrusion and the edges between them.
                const TPoint3D n = p->Extrusion();
                const TPoint3D up =
                    CADUtilities::ScaleVector(CADUtilities::NormalizeVector(n), p->Thickness());
                std::vector<TPoint3D> ring;
                for (const TPoint3D& q : p->VirtualPoints())
                    ring.push_back(CADUtilities::OcsToWcsPoint(n, {q.x, q.y, p->Flag38()}));
                for (size_t k = 0; k < ring.size(); ++k) {
                    const TPoint3D a = ring[k], b = ring[(k + 1) % ring.size()];
                    const TPoint3D a2 = CADUtilities::AddPoint3D(a, up), b2 = CADUtilities::AddPoint3D(b, up);
                    if (k + 1 < ring.size() || p->Closed()) {
                        d.obstacles.push_back(
                            {"outline of " + c->Name(), {project(a), project(b)}});
                        d.obstacles.push_back({"outline of " + c->Name(),
                                               {project(a2), project(b2)}});
                    }
                    d.obstacles.push_back(
                        {"outline of " + c->Name(), {project(a), project(a2)}});
                }
            }
        }
    }
    return d;
}

// Every text that covers another text, or an obstacle it must keep clear of, and every text
// background that reaches over a text not its own: one line each.
inline std::vector<std::string> Coverings(const TDrawing& d) {
    std::vector<std::string> out;
    const auto name = [](const TDrawnText& t) { return '"' + t.text + "\" [" + t.construction + "]"; };
    for (size_t i = 0; i < d.texts.size(); ++i)
        for (size_t j = i + 1; j < d.texts.size(); ++j)
            if (Overlap(d.texts[i].box, d.texts[j].box))
                out.push_back(name(d.texts[i]) + " over " + name(d.texts[j]));
    for (const TDrawnText& t : d.texts)
        for (const TObstacle& o : d.obstacles)
            if (Overlap(t.box, o.outline)) out.push_back(name(t) + " over " + o.what);
    for (const TOutline& b : d.backgrounds)
        for (const TDrawnText& t : d.texts)
            if (Overlap(b, t.box) && !Within(t.box, b)) out.push_back("a text background over " + name(t));
    return out;
}

}  // namespace drawntexts
