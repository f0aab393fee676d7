#pragma once
// What a picture of a view shows where: the view's drawing (DrawnTexts.h) read through the camera
// the picture was drawn with, in the picture's pixels (Y down). The checks a picture on paper or on
// screen must pass: no text meets another text, a line or an arrow (DrawnTexts.h's coverings of the
// texts in the picture); the picture's edge cuts no text; and every text in the picture prints at
// least a readable height.

#include <QRectF>
#include <string>
#include <vector>

#include "CADUtilities.h"
#include "CADView.h"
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
};

// The view's drawing as the camera of View shows it.
inline TPicture Read(TCustomGrafik& view, TCAD_View& camera) {
    return {camera.ViewerWidth(), camera.ViewerHeight(), drawntexts::ReadDrawing(view, ProjectorOf(camera))};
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

}  // namespace picturegeometry
