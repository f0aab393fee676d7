/*
 * Renders a drawing into pixels for reports through a temporary off-screen view whose frame is
 * read back as an image. RenderViewPicture does the work: it copies the screen view's camera and
 * turn, fits the drawing, applies the extra factor, may narrow the picture to a part, and draws in
 * the screen viewer's context. The metafile functions and DrawBitmap2 build on it and differ in
 * where they put the result, while DrawBitmap has the screen viewer render its own picture. A null
 * image is the sign of failure that callers must test.
 */
#include "CADPictures.h"

#include <QPainter>
#include <cmath>

#include "SceneViewer.h"

namespace {

QImage AsPicture(QImage Image) {
    if (Image.isNull()) return Image;
    Image = Image.convertToFormat(QImage::Format_RGB32);
    Image.setDotsPerMeterX(kPictureDotsPerMetre);
    Image.setDotsPerMeterY(kPictureDotsPerMetre);
    return Image;
}

}  // namespace

QImage RenderViewPicture(const TCAD_PictureSource& Source, int W, int H, double Korrekturfaktor) {
    if (!Source.Screen || W <= 0 || H <= 0 || !std::isfinite(Korrekturfaktor) || Korrekturfaktor <= 0.0)
        return {};
    TGLSceneViewer* screen = Source.Screen->ClientAreaGL();
    if (!screen || !screen->IsInitialised()) return {};
    std::unique_ptr<TCAD_View> off = TCAD_View::CreateOffscreen(W, H);
    // Only the limits and the drawing: no rubber band, no snap marker in a report.
    off->UpdateLimit = Source.UpdateLimit;
    off->OnRender = Source.Render;
    off->AssignViewFrom(*Source.Screen);
    screen->makeCurrent();
    // The destructor gives the context back on every way out, also when a callback of Source
    // throws.
    struct TDone {
        TGLSceneViewer* v;
        ~TDone() { v->doneCurrent(); }
    } done{screen};
    TGLSceneBuffer& buf = *off->Buffer();
    // The perspective's angle depends on the resolution: the fit measures projected corners at
    // the resolution the picture is drawn at.
    buf.SetRenderDPI(kPictureDPI);
    // The order matters: Zoom multiplies the scale that Zoom_Alles has just fitted, and
    // Source.Part comes last because its pixels refer to that finished picture. A fit after
    // ShowPart would undo it, as it sets the window back to -1..1.
    off->Zoom_Alles();
    off->Zoom(Korrekturfaktor);
    if (Source.Part)
        if (const std::optional<QRectF> part = Source.Part(*off))
            off->ShowPart(part->left(), part->top(), part->right(), part->bottom());
    QImage image = buf.RenderToImage(W, H, kPictureDPI);
    if (Source.Drawn) Source.Drawn(*off);
    off->RemoveAllLightSources();
    return AsPicture(image);
}

bool DrawMetafile(const TCAD_PictureSource& Source, TMetafile& AMetafile, double Korrekturfaktor) {
    const QSize size = AMetafile.PixelSize();
    const QImage image = RenderViewPicture(Source, size.width(), size.height(), Korrekturfaktor);
    if (image.isNull()) return false;
    QPainter p(&AMetafile);
    p.drawImage(QRect(QPoint(0, 0), size), image);
    return p.end();
}

bool DrawMetafile(const TCAD_PictureSource& Source, TMetafilePrint& metaarray, double Korrekturfaktor) {
    if (metaarray.mfiles.empty() || !metaarray.mfiles.front() || metaarray.mcols == 0 || metaarray.mrows == 0)
        return false;
    const QSize tile = metaarray.mfiles.front()->PixelSize();
    const int bigW = tile.width() * metaarray.mcols, bigH = tile.height() * metaarray.mrows;
    const QImage big = RenderViewPicture(Source, bigW, bigH, Korrekturfaktor);
    if (big.isNull()) return false;
    const int tw = bigW / metaarray.mcols, th = bigH / metaarray.mrows;
    int i = 0, r = 0;
    for (TMetafile* mf : metaarray.mfiles) {
        if (!mf) return false;
        const QImage part = AsPicture(big.copy(i * tw, r * th, tw, th));
        QPainter p(mf);
        p.drawImage(QRect(0, 0, tw, th), part);
        p.end();
        // With 3 columns, 2 rows and tiles of 100 x 50 the big picture is 300 x 100. i wraps after
        // 2, so the fourth metafile has i = 0, r = 1 and gets the piece from (0, 50).
        if (++i > metaarray.mcols - 1) {
            i = 0;
            ++r;
        }
    }
    return true;
}

void DrawBitmap(TCAD_View& Screen, QImage* ABitmap, int dpi) {
    if (!ABitmap || !Screen.ClientAreaGL()) return;
    // A null bitmap takes the viewer's size, another keeps its own. If rendering fails, the
    // caller's bitmap stays as it was.
    const QSize size = ABitmap->isNull() ? QSize(Screen.ViewerWidth(), Screen.ViewerHeight()) : ABitmap->size();
    const QImage image = Screen.ClientAreaGL()->RenderToImage(size.width(), size.height(), dpi);
    if (!image.isNull()) *ABitmap = AsPicture(image);
}

bool DrawBitmap2(const TCAD_PictureSource& Source, QImage& aBitmap, double aZoomFactor) {
    const QImage image = RenderViewPicture(Source, aBitmap.width(), aBitmap.height(), aZoomFactor);
    if (image.isNull()) return false;
    aBitmap = image;
    return true;
}
