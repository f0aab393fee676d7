#pragma once
// What a picture of a view shows where: the view's drawing (DrawnTexts.h) read through the camera
// the picture was drawn with, in the picture's pixels (Y down). The checks a picture on paper or on
// screen must pass: no text meets another text, a line or an arrow (DrawnTexts.h's coverings of the
// texts in the picture); the picture's edge cuts no text; every text in the picture prints at least
// a readable height; and a bolt's number stands nearest its own bolt.

#include <QRectF>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "CADUtilities.h"
#include "CADView.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "DrawnTexts.h"
#include "MatrixMath.h"
#include "SceneBuffer.h"

namespace picturegeometry {

using drawntexts::TDrawing;
using drawntexts::TDrawnText;
using drawntexts::TOutline;

// The projector of a view as it stands (an on-screen view after its first frame, or the view a
// picture was drawn with): the picture's pixels.
inline drawntexts::TProjector ProjectorOf(TCAD_View& View) {
    return [&View](const TPoint3D& p) {
        const TPoint3D s = View.Buffer()->WorldToScreen(CADUtilities::TransformPoint(p, View.CurrentOCS()));
        return std::pair<double, double>{s.x, View.ViewerHeight() - s.y};
    };
}

struct TPicture {
    int width = 0, height = 0;
    TDrawing drawing;
    // The bolts in order of x, each its axis as a segment.
    std::vector<TOutline> bolts;
};

// The bolts as the projector shows them, in order of x: each the axis through the middles of the
// circles drawn of it (shank, washers), from the lowest to the highest. The result view draws no
// bolts but their symbols: there the rings of the part (its pressure points are dots).
inline std::vector<TOutline> BoltAxes(TCustomGrafik& view, const drawntexts::TProjector& project) {
    constexpr double kRingRadius = 0.5;                          // drawing units: 5 mm
    std::map<long, std::pair<TPoint3D, TPoint3D>> bolts, rings;  // by x in hundredths of a unit
    for (TUniversalCADObject* c : Constructions(*view.Document())) {
        if ((c->SortOrder != soSchrauben && c->SortOrder != soAnbauteil) || !c->Entities()) continue;
        for (int i = 0; i < c->Entities()->Count(); ++i) {
            auto* circle = dynamic_cast<TCircle_*>(c->Entities()->Items(i));
            TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
            if (!circle || !circle->max_min_extents(mx, mn)) continue;
            if (c->SortOrder == soAnbauteil && circle->Radius() < kRingRadius) continue;
            const TPoint3D m = CADUtilities::MidPoint3D(mn, mx);
            auto& axes = c->SortOrder == soSchrauben ? bolts : rings;
            const auto [at, added] = axes.try_emplace(std::lround(m.x * 100), m, m);
            if (m.z < at->second.first.z) at->second.first = m;
            if (m.z > at->second.second.z) at->second.second = m;
        }
    }
    std::vector<TOutline> out;
    for (const auto& [x, axis] : bolts.empty() ? rings : bolts)
        out.push_back({project(axis.first), project(axis.second)});
    return out;
}

// The view's drawing as the camera of View shows it.
inline TPicture Read(TCustomGrafik& view, TCAD_View& camera) {
    return {camera.ViewerWidth(), camera.ViewerHeight(), drawntexts::ReadDrawing(view, ProjectorOf(camera)),
            BoltAxes(view, ProjectorOf(camera))};
}

inline std::string Name(const TDrawnText& t) { return '"' + t.text + "\" [" + t.construction + "]"; }

inline QRectF Bounds(const TOutline& o) {
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    for (const auto& [u, v] : o)
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    return QRectF(QPointF(u0, v0), QPointF(u1, v1));
}

inline bool InPicture(const TPicture& d, const TDrawnText& t) {
    return Bounds(t.box).intersects(QRectF(0, 0, d.width, d.height));
}

// Every text in the picture that meets another text, a line, an arrow or a background not its own.
inline std::vector<std::string> Crossings(const TPicture& d) {
    TDrawing shown = d.drawing;
    shown.texts.clear();
    for (const TDrawnText& t : d.drawing.texts)
        if (InPicture(d, t)) shown.texts.push_back(t);
    return drawntexts::Coverings(shown);
}

// Every text the picture's edge cuts (partly inside).
inline std::vector<std::string> Cut(const TPicture& d) {
    std::vector<std::string> out;
    const QRectF frame(0, 0, d.width, d.height);
    for (const TDrawnText& t : d.drawing.texts) {
        const QRectF b = Bounds(t.box);
        if (b.intersects(frame) && !frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(b))
            out.push_back(Name(t) + " cut by the picture's edge");
    }
    return out;
}

// Every text in the picture whose letters print lower than minimum (mm) when the picture is
// mmWide millimetres wide.
inline std::vector<std::string> TooSmall(const TPicture& d, double mmWide, double minimum) {
    std::vector<std::string> out;
    for (const TDrawnText& t : d.drawing.texts) {
        if (!InPicture(d, t)) continue;
        const double mm = t.letterHeight * mmWide / d.width;
        if (mm < minimum) out.push_back(Name(t) + " prints " + std::to_string(mm) + " mm high");
    }
    return out;
}

// How far the segment is from the point (pixels).
inline double DistanceToSegment(const QPointF& p, const TOutline& segment) {
    const auto [au, av] = segment.front();
    const auto [bu, bv] = segment.back();
    const double du = bu - au, dv = bv - av, len2 = du * du + dv * dv;
    const double t = len2 > 0 ? std::clamp(((p.x() - au) * du + (p.y() - av) * dv) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x() - (au + t * du), p.y() - (av + t * dv));
}

// The bolt of those nearest to the point (its index), and how near.
inline std::pair<size_t, double> NearestBolt(const QPointF& p, const std::vector<TOutline>& bolts) {
    std::pair<size_t, double> best{bolts.size(), 1e300};
    for (size_t j = 0; j < bolts.size(); ++j)
        if (const double d = DistanceToSegment(p, bolts[j]); d < best.second) best = {j, d};
    return best;
}

// Whether a line leads from beside the text (within its letters' height of its box) to the bolt:
// one end on the bolt's axis, nearer it than any other bolt.
inline bool LedTo(const TPicture& d, const TDrawnText& t, size_t bolt) {
    const QRectF near =
        Bounds(t.box).adjusted(-t.letterHeight, -t.letterHeight, t.letterHeight, t.letterHeight);
    for (const drawntexts::TObstacle& o : d.drawing.obstacles) {
        if (o.outline.size() != 2 || o.what.rfind("line of ", 0) != 0) continue;
        for (int end = 0; end < 2; ++end) {
            const QPointF here(o.outline[end].first, o.outline[end].second);
            const QPointF there(o.outline[1 - end].first, o.outline[1 - end].second);
            const auto [nearest, distance] = NearestBolt(there, d.bolts);
            if (near.contains(here) && nearest == bolt && distance < 1.0) return true;
        }
    }
    return false;
}

// Every bolt number ("1", "2", ...) whose nearest bolt in the picture is not the bolt it numbers
// (bolt k counted from 1 by x, as the load table counts them) and that no line leads to it, and
// every bolt without exactly one number.
inline std::vector<std::string> StrayBoltNumbers(const TPicture& d) {
    std::vector<std::string> out;
    std::vector<int> numbered(d.bolts.size(), 0);
    for (const TDrawnText& t : d.drawing.texts) {
        if (t.text.empty() ||
            !std::all_of(t.text.begin(), t.text.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        const size_t k = std::stoul(t.text);
        if (k < 1 || k > d.bolts.size()) {
            out.push_back(Name(t) + " numbers no bolt");
            continue;
        }
        ++numbered[k - 1];
        const QPointF centre = Bounds(t.box).center();
        const double own = DistanceToSegment(centre, d.bolts[k - 1]);
        for (size_t j = 0; j < d.bolts.size(); ++j) {
            const double other = DistanceToSegment(centre, d.bolts[j]);
            if (j != k - 1 && other <= own && !LedTo(d, t, k - 1))
                out.push_back(Name(t) + " stands nearer bolt " + std::to_string(j + 1) + " (" +
                              std::to_string(other) + " px) than its own (" + std::to_string(own) + " px)");
        }
    }
    for (size_t j = 0; j < numbered.size(); ++j)
        if (numbered[j] != 1)
            out.push_back("bolt " + std::to_string(j + 1) + " has " + std::to_string(numbered[j]) +
                          " numbers");
    return out;
}

}  // namespace picturegeometry
