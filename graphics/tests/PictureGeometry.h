#pragma once
// What a picture of a view shows where, read from the view's entities through the camera the
// picture was drawn with: every text as its box in the picture (pixels, Y down) with the height its
// letters are drawn at, and every line, arrow and outline edge. The checks a picture on paper or on
// screen must pass: no text box meets another text, a line or an arrow; the picture's edge cuts no
// text; and every text in the picture prints at least a readable height.

#include <QPointF>
#include <QRectF>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Arrow.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "CADUtilities.h"
#include "CADView.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "DrawnTexts.h"
#include "MatrixMath.h"
#include "RoundArrow.h"
#include "SceneBuffer.h"
#include "VectorMath.h"

namespace picturegeometry {

using drawntexts::TOutline;

// Where a drawing point lands in the picture (pixels, Y down).
using TProjector = std::function<QPointF(const TPoint3D&)>;

// The projector of a view as it stands (an on-screen view after its first frame, or the view a
// picture was drawn with).
inline TProjector ProjectorOf(TCAD_View& View) {
    return [&View](const TPoint3D& p) {
        const TPoint3D s = View.Buffer()->WorldToScreen(CADUtilities::TransformPoint(p, View.CurrentOCS()));
        return QPointF(s.x, View.ViewerHeight() - s.y);
    };
}

struct TText {
    std::string text;
    std::string construction;
    int32_t sortOrder = 0;
    TOutline box;
    double letterHeight = 0;  // pixels: the text's height along its up direction
};

struct TObstacle {
    std::string what;
    TOutline outline;
};

struct TPicture {
    int width = 0, height = 0;
    std::vector<TText> texts;
    std::vector<TObstacle> obstacles;
};

inline std::pair<double, double> At(const TProjector& project, const TPoint3D& p) {
    const QPointF q = project(p);
    return {q.x(), q.y()};
}

// A flat box (a text) as the rectangle in its middle plane, any other as its eight corners.
inline TOutline BoxOutline(const TPoint3D& mn, const TPoint3D& mx, const TProjector& project) {
    const double span[3] = {mx.x - mn.x, mx.y - mn.y, mx.z - mn.z};
    const int thin = span[0] <= span[1] && span[0] <= span[2] ? 0 : span[1] <= span[2] ? 1 : 2;
    const bool flat = span[thin] <= 0.5 * std::min(span[(thin + 1) % 3], span[(thin + 2) % 3]);
    TOutline out;
    for (int i = 0; i < 8; ++i) {
        TPoint3D p{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        if (flat) {
            const double mid = thin == 0   ? (mn.x + mx.x) / 2
                               : thin == 1 ? (mn.y + mx.y) / 2
                                           : (mn.z + mx.z) / 2;
            (thin == 0 ? p.x : thin == 1 ? p.y : p.z) = mid;
        }
        out.push_back(At(project, p));
    }
    return out;
}

// The height of a text's letters in the picture: its nominal height along its up direction (its
// rotation within its plane), seen from the middle of its box.
inline double LetterHeight(TMText_& t, const TPoint3D& mn, const TPoint3D& mx, const TProjector& project) {
    const double a = t.Angle() * M_PI / 180.0;
    const TPoint3D n = t.Extrusion();
    const TPoint3D up =
        CADUtilities::SubPoint3D(CADUtilities::OcsToWcsPoint(n, {-std::sin(a), std::cos(a), 0}),
                                 CADUtilities::OcsToWcsPoint(n, {0, 0, 0}));
    const TPoint3D c = CADUtilities::MidPoint3D(mn, mx);
    const QPointF p0 = project(c),
                  p1 = project(CADUtilities::AddPoint3D(c, CADUtilities::ScaleVector(up, t.TextHeight())));
    return std::hypot(p1.x() - p0.x(), p1.y() - p0.y());
}

inline void AddSegment(TPicture& d, const std::string& what, const TPoint3D& a, const TPoint3D& b,
                       const TProjector& project) {
    d.obstacles.push_back({what, {At(project, a), At(project, b)}});
}

// Everything of the view's drawing as the projector shows it. Lines, arrows and curved arrows of
// every construction, and the outlines and circles of the attachment part and the bolts, are what
// no text may meet.
inline TPicture Read(TCustomGrafik& view, const TProjector& project, int width, int height) {
    TPicture d;
    d.width = width, d.height = height;
    for (TUniversalCADObject* c : Constructions(*view.Document())) {
        const bool part = c->SortOrder == soAnbauteil || c->SortOrder == soSchrauben;
        for (int i = 0; c->Entities() && i < c->Entities()->Count(); ++i) {
            TCAD_Entity* e = c->Entities()->Items(i);
            TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
            if (auto* t = dynamic_cast<TMText_*>(e)) {
                if (t->max_min_extents(mx, mn))
                    d.texts.push_back({drawntexts::PlainText(t->TextStr()), c->Name(), c->SortOrder,
                                       BoxOutline(mn, mx, project), LetterHeight(*t, mn, mx, project)});
            } else if (auto* l = dynamic_cast<TLine_*>(e)) {
                AddSegment(d, "line of " + c->Name(), l->P1(), l->P2(), project);
            } else if (dynamic_cast<TArrow_*>(e) || dynamic_cast<TRoundArrow_*>(e)) {
                if (e->max_min_extents(mx, mn))
                    d.obstacles.push_back({"arrow in " + c->Name(), BoxOutline(mn, mx, project)});
            } else if (dynamic_cast<TCircle_*>(e) && part) {
                if (e->max_min_extents(mx, mn))
                    d.obstacles.push_back({"circle of " + c->Name(), BoxOutline(mn, mx, project)});
            } else if (auto* p = dynamic_cast<TLWPolyline_*>(e); p && part) {
                const TPoint3D n = p->Extrusion();
                const TPoint3D up =
                    CADUtilities::ScaleVector(CADUtilities::NormalizeVector(n), p->Thickness());
                std::vector<TPoint3D> ring;
                for (const TPoint3D& q : p->VirtualPoints())
                    ring.push_back(CADUtilities::OcsToWcsPoint(n, {q.x, q.y, p->Flag38()}));
                for (size_t k = 0; k < ring.size(); ++k) {
                    const TPoint3D a = ring[k], b = ring[(k + 1) % ring.size()];
                    if (k + 1 < ring.size() || p->Closed()) {
                        AddSegment(d, "outline of " + c->Name(), a, b, project);
                        AddSegment(d, "outline of " + c->Name(), CADUtilities::AddPoint3D(a, up),
                                   CADUtilities::AddPoint3D(b, up), project);
                    }
                    AddSegment(d, "outline of " + c->Name(), a, CADUtilities::AddPoint3D(a, up), project);
                }
            }
        }
    }
    return d;
}

inline std::string Name(const TText& t) { return '"' + t.text + "\" [" + t.construction + "]"; }

inline QRectF Bounds(const TOutline& o) {
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    for (const auto& [u, v] : o)
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    return QRectF(QPointF(u0, v0), QPointF(u1, v1));
}

inline bool InPicture(const TPicture& d, const TText& t) {
    return Bounds(t.box).intersects(QRectF(0, 0, d.width, d.height));
}

// Every text in the picture that meets another text, a line or an arrow (a sliver of half a pixel
// counts as touching, not meeting): one line each.
inline std::vector<std::string> Crossings(const TPicture& d) {
    std::vector<std::string> out;
    for (size_t i = 0; i < d.texts.size(); ++i) {
        if (!InPicture(d, d.texts[i])) continue;
        for (size_t j = i + 1; j < d.texts.size(); ++j)
            if (drawntexts::Overlap(d.texts[i].box, d.texts[j].box))
                out.push_back(Name(d.texts[i]) + " over " + Name(d.texts[j]));
        for (const TObstacle& o : d.obstacles)
            if (drawntexts::Overlap(d.texts[i].box, o.outline))
                out.push_back(Name(d.texts[i]) + " over " + o.what);
    }
    return out;
}

// Every text the picture's edge cuts (partly inside).
inline std::vector<std::string> Cut(const TPicture& d) {
    std::vector<std::string> out;
    const QRectF frame(0, 0, d.width, d.height);
    for (const TText& t : d.texts) {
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
    for (const TText& t : d.texts) {
        if (!InPicture(d, t)) continue;
        const double mm = t.letterHeight * mmWide / d.width;
        if (mm < minimum) out.push_back(Name(t) + " prints " + std::to_string(mm) + " mm high");
    }
    return out;
}

}  // namespace picturegeometry
