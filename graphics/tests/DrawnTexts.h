#pragma once
// Every text a view has drawn, as the view shows it: the string without its format codes, and
// its outline from the text's measured extents, turned as the view looks at the drawing; the
// pairs of texts whose outlines overlap; and a sketch of the drawing for a person.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CADLine.h"
#include "CADMText.h"
#include "CADView.h"
#include "CustomGrafik.h"
#include "MatrixMath.h"
#include "VandrekCustomGrafik.h"
#include "ViewTestSupport.h"

namespace drawntexts {

inline constexpr double kMmPerUnit = 10.0;  // the adders draw one unit per 10 mm

// A text's outline as the view shows it: its four corners in the view's screen axes (u right, v up,
// model millimetres; the view's turns applied, its perspective left out), and their bounds.
struct TQuad {
    std::array<std::pair<double, double>, 4> c{};
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct TDrawnText {
    std::string text;
    std::string construction;
    TQuad box;
};

// The view's standard turns as a matrix (identity without a view).
inline Matrix ViewTurns(TCustomGrafik& view) {
    if (auto* v = dynamic_cast<TVandrekCustomGrafik*>(&view)) v->ResetView();
    return view.View() ? view.View()->CurrentOCS() : IdentityMatrix;
}

inline std::pair<double, double> OnScreen(const TPoint3D& p, const Matrix& turns) {
    const TPoint3D q = CADUtilities::TransformPoint(p, turns);
    return {q.x * kMmPerUnit, q.y * kMmPerUnit};
}

// A text lies flat in its plane: the axis of its world extents that has the least span is its
// normal, the other two span the rectangle.
inline TQuad QuadOf(const TPoint3D& mn, const TPoint3D& mx, const Matrix& turns) {
    const double sx = mx.x - mn.x, sy = mx.y - mn.y, sz = mx.z - mn.z;
    std::array<TPoint3D, 4> w;
    if (sx <= sy && sx <= sz) {
        const double x = (mn.x + mx.x) / 2;
        w = {TPoint3D{x, mn.y, mn.z}, {x, mx.y, mn.z}, {x, mx.y, mx.z}, {x, mn.y, mx.z}};
    } else if (sy <= sz) {
        const double y = (mn.y + mx.y) / 2;
        w = {TPoint3D{mn.x, y, mn.z}, {mx.x, y, mn.z}, {mx.x, y, mx.z}, {mn.x, y, mx.z}};
    } else {
        const double z = (mn.z + mx.z) / 2;
        w = {TPoint3D{mn.x, mn.y, z}, {mx.x, mn.y, z}, {mx.x, mx.y, z}, {mn.x, mx.y, z}};
    }
    TQuad q;
    q.u0 = q.v0 = 1e300;
    q.u1 = q.v1 = -1e300;
    for (size_t i = 0; i < 4; ++i) {
        q.c[i] = OnScreen(w[i], turns);
        q.u0 = std::min(q.u0, q.c[i].first), q.u1 = std::max(q.u1, q.c[i].first);
        q.v0 = std::min(q.v0, q.c[i].second), q.v1 = std::max(q.v1, q.c[i].second);
    }
    return q;
}

// "\fArial|b0|...;250 mm" reads "250 mm".
inline std::string PlainText(const std::string& s) {
    if (s.rfind("\\f", 0) == 0) {
        const size_t semi = s.find(';');
        if (semi != std::string::npos) return s.substr(semi + 1);
    }
    return s;
}

// Every text of the view's drawing, after the view has taken its standard direction.
inline std::vector<TDrawnText> DrawnTexts(TCustomGrafik& view) {
    const Matrix turns = ViewTurns(view);
    std::vector<TDrawnText> out;
    for (TUniversalCADObject* c : Constructions(*view.Document())) {
        for (int i = 0; c->Entities() && i < c->Entities()->Count(); ++i) {
            auto* t = dynamic_cast<TMText_*>(c->Entities()->Items(i));
            if (!t) continue;
            TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
            if (!t->max_min_extents(mx, mn)) continue;
            out.push_back({PlainText(t->TextStr()), c->Name(), QuadOf(mn, mx, turns)});
        }
    }
    return out;
}

// Two outlines overlap when no edge direction of either separates them by more than a sliver
// (0.5 mm): touching or nearly touching texts are apart.
inline bool Overlap(const TQuad& a, const TQuad& b) {
    constexpr double sliver = 0.5;
    for (const TQuad* q : {&a, &b})
        for (size_t i = 0; i < 4; ++i) {
            const auto& p0 = q->c[i];
            const auto& p1 = q->c[(i + 1) % 4];
            double nx = p0.second - p1.second, ny = p1.first - p0.first;
            const double len = std::hypot(nx, ny);
            if (len == 0) continue;
            nx /= len, ny /= len;
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const auto& p : a.c)
                a0 = std::min(a0, p.first * nx + p.second * ny),
                a1 = std::max(a1, p.first * nx + p.second * ny);
            for (const auto& p : b.c)
                b0 = std::min(b0, p.first * nx + p.second * ny),
                b1 = std::max(b1, p.first * nx + p.second * ny);
            if (std::min(a1, b1) - std::max(a0, b0) <= sliver) return false;
        }
    return true;
}

// "250 mm" [Massketten_Beton_Dicke] over "150 mm" [Massketten_Beton_C12], one line a pair.
inline std::vector<std::string> OverlappingPairs(const std::vector<TDrawnText>& texts) {
    std::vector<std::string> out;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(texts[i].box, texts[j].box))
                out.push_back('"' + texts[i].text + "\" [" + texts[i].construction + "] over \"" +
                              texts[j].text + "\" [" + texts[j].construction + "]");
    return out;
}

// The view's lines and its text boxes with their strings, fitted into a picture for a person to
// look at (no OpenGL needed: the sketch is painted from the entities).
inline QImage Sketch(TCustomGrafik& view, const std::vector<TDrawnText>& texts, int size = 900) {
    const Matrix turns = ViewTurns(view);
    struct TSeg {
        double u0, v0, u1, v1;
    };
    std::vector<TSeg> segs;
    for (TUniversalCADObject* c : Constructions(*view.Document()))
        for (int i = 0; c->Entities() && i < c->Entities()->Count(); ++i)
            if (auto* l = dynamic_cast<TLine_*>(c->Entities()->Items(i))) {
                const auto a = OnScreen(l->P1(), turns), b = OnScreen(l->P2(), turns);
                segs.push_back({a.first, a.second, b.first, b.second});
            }
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    auto widen = [&](double u, double v) {
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    };
    for (const TSeg& s : segs) widen(s.u0, s.v0), widen(s.u1, s.v1);
    for (const TDrawnText& t : texts) widen(t.box.u0, t.box.v0), widen(t.box.u1, t.box.v1);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (u1 <= u0 || v1 <= v0) return image;
    const double scale = (size - 40) / std::max(u1 - u0, v1 - v0);
    auto X = [&](double u) { return 20 + (u - u0) * scale; };
    auto Y = [&](double v) { return size - 20 - (v - v0) * scale; };
    QPainter p(&image);
    p.setPen(QColor(150, 150, 150));
    for (const TSeg& s : segs) p.drawLine(QPointF(X(s.u0), Y(s.v0)), QPointF(X(s.u1), Y(s.v1)));
    for (size_t i = 0; i < texts.size(); ++i) {
        const TQuad& b = texts[i].box;
        bool hit = false;
        for (size_t j = 0; j < texts.size(); ++j) hit = hit || (i != j && Overlap(b, texts[j].box));
        QPolygonF outline;
        for (const auto& c : b.c) outline << QPointF(X(c.first), Y(c.second));
        const QRectF r(QPointF(X(b.u0), Y(b.v1)), QPointF(X(b.u1), Y(b.v0)));
        p.setPen(hit ? Qt::red : Qt::blue);
        p.drawPolygon(outline);
        // A text taller than wide reads upwards.
        p.save();
        p.translate(r.center());
        if (r.height() > r.width()) p.rotate(-90);
        p.drawText(QRectF(-300, -20, 600, 40), Qt::AlignCenter, QString::fromStdString(texts[i].text));
        p.restore();
    }
    return image;
}

}  // namespace drawntexts
