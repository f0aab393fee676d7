/*
 * Paints the surface pictures and fills the material library with them. BuildGrafikMaterials
 * empties the library, then adds one material after the other by name and sets the colours,
 * shininess, blending and texture scale that each one needs. The random grain starts from constant
 * seeds, so a picture does not change from one call to the next. The names stand both there and in
 * GrafikMaterialNames, in the same order: a material added to one has to be added to the other.
 */
#include "GrafikMaterials.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <random>

#include "MaterialLibrary.h"

namespace {

using TRGBA = TGLColorVector;

// A null colour or a negative shininess leaves the material's value as it is, so a caller passes
// just what it wants changed. The shininess is narrowed to eight bits and must not exceed 255.
void SetFront(TGLLibMaterial& m, const TRGBA* ambient, const TRGBA* diffuse, const TRGBA* emission,
              const TRGBA* specular, int shininess) {
    TGLZorvFaceProperties& f = m.Material.FrontProperties();
    if (ambient) f.Ambient().SetColor(*ambient);
    if (diffuse) f.Diffuse().SetColor(*diffuse);
    if (emission) f.Emission().SetColor(*emission);
    if (specular) f.Specular().SetColor(*specular);
    if (shininess >= 0) f.SetShininess(static_cast<uint8_t>(shininess));
}

// Grey grain with a few darker pores: reads as concrete at any zoom without a visible repeat.
QImage Grain(int size, int base, int spread, int pores, unsigned seed) {
    QImage img(size, size, QImage::Format_RGB32);
    std::mt19937 rnd(seed);
    std::uniform_int_distribution<int> d(-spread, spread);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With base 190 and spread 14 the greys lie between 176 and 204; the clamp matters
            // only for a base near either end of the range. Blue is then taken 4 lower, which
            // gives the grey a slightly warm tone.
            const int g = std::clamp(base + d(rnd), 0, 255);
            img.setPixel(x, y, qRgb(g, g, std::clamp(g - 4, 0, 255)));
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pores are 35 to 70 steps darker than the base, so 120 to 155 for a base of 190, with a
    // radius of 1 to 3 pixels.
    std::uniform_int_distribution<int> pos(0, size - 1), r(1, 3), shade(base - 70, base - 35);
    for (int i = 0; i < pores; ++i) {
        const int g = std::clamp(shade(rnd), 0, 255);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(g, g, g));
        const int rr = r(rnd);
        p.drawEllipse(QPoint(pos(rnd), pos(rnd)), rr, rr);
    }
    return img;
}

}  // namespace

QImage ConcreteTexture() { return Grain(128, 190, 14, 60, 20240601u); }

QImage ReinforcementTexture() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(120, 96, 80));
    QPainter p(&img);
    p.setPen(QPen(QColor(80, 60, 50), 3));
    // Each rib moves 16 pixels to the right on its way up, so the first ones start left of the
    // picture to fill its upper left corner. Spacing 8 divides both the lean of 16 and the width
    // of 32, so the pattern continues across the edges when the picture is repeated.
    for (int x = -32; x < 64; x += 8) p.drawLine(x, 32, x + 16, 0);  // the ribs
    return img;
}

QImage ThreadTexture() {
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(170, 170, 175));
    QPainter p(&img);
    p.setPen(QPen(QColor(95, 95, 100), 2));
    // The lines begin above the picture and run on below it, so that their slant of 3 pixels
    // leaves no corner bare.
    for (int y = -8; y < 40; y += 4) p.drawLine(0, y, 32, y + 3);  // the thread's turns
    return img;
}

QImage NutTexture() {
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(150, 150, 155));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 115), 1));
    for (int i = 0; i < 64; i += 3) p.drawLine(0, i, 64, i);  // turned surface
    return img;
}

QImage PlateTexture() {
    QImage img = Grain(128, 165, 6, 0, 7u);
    QPainter p(&img);
    // The alpha of 120 lets the fine grain show through the lines, which cover every second row.
    p.setPen(QPen(QColor(150, 150, 150, 120), 1));
    for (int y = 0; y < 128; y += 2) p.drawLine(0, y, 127, y);  // brushed steel
    return img;
}

QImage WasherTexture() {
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(QColor(185, 185, 190));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(140, 140, 145), 1));
    p.setBrush(Qt::NoBrush);
    // The radii go up to 44, past the 32 that fit, because the corners lie about 45 pixels from
    // the centre.
    for (int r = 4; r < 46; r += 4) p.drawEllipse(QPoint(32, 32), r, r);
    return img;
}

const std::vector<QString>& GrafikMaterialNames() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<QString> names = {"Beton",        "Betonkante",    "Steel",     "Bewehrung",
                                               "Gewindestab",  "Mutter",        "Anbauteil", "Scheibe",
                                               "LastPfeilZug", "LastPfeilQuer", "Druck"};
    return names;
}

void BuildGrafikMaterials(TGLMaterialLibrary& library) {
    library.Clear();
    const QImage concrete = ConcreteTexture();
    const TRGBA white{1, 1, 1, 1};
    {
        TGLLibMaterial& m = library.AddTextureMaterial("Beton", concrete);
        const TRGBA a{0.2f, 0.2f, 0.2f, 0.405f}, d{0.8f, 0.8f, 0.8f, 0.4f};
        SetFront(m, &a, &d, nullptr, nullptr, -1);
        // The alpha of 0.4 shows only through blending.
        m.Material.BlendingMode = TBlendingMode::bmTransparency;
        m.TextureScale = {0.005, 0.005, 0.005};
    }
    {
        TGLLibMaterial& m = library.AddTextureMaterial("Betonkante", concrete);
        const TRGBA d{0.8f, 0.8f, 0.8f, 0.4f};
        SetFront(m, nullptr, &d, nullptr, nullptr, -1);
        m.Material.BlendingMode = TBlendingMode::bmTransparency;
        // The same scale as for "Beton", so that the shared picture has the same grain size on
        // both.
        m.TextureScale = {0.005, 0.005, 0.005};
    }
    {
        TGLLibMaterial& m = library.AddMaterial("Steel");
        const TRGBA d{0.588f, 0.588f, 0.588f, 1}, e{0.071f, 0.071f, 0.157f, 1}, s{0.784f, 0.784f, 0.784f, 1};
        // 128 is the highest shininess OpenGL accepts and gives the smallest, sharpest highlight.
        SetFront(m, nullptr, &d, &e, &s, 128);
    }
    {
        TGLLibMaterial& m = library.AddTextureMaterial("Bewehrung", ReinforcementTexture());
        const TRGBA a{0.2f, 0.2f, 0.2f, 0.627f}, d{0.8f, 0.8f, 0.8f, 0.698f};
        SetFront(m, &a, &d, nullptr, nullptr, -1);
    }
    library.AddTextureMaterial("Gewindestab", ThreadTexture()).TextureScale = {1, 5, 1};
    library.AddTextureMaterial("Mutter", NutTexture()).TextureScale = {0.1, 0.1, 0.1};
    library.AddTextureMaterial("Anbauteil", PlateTexture()).TextureScale = {0.01, 0.01, 0.01};
    library.AddTextureMaterial("Scheibe", WasherTexture()).TextureScale = {0.1, 0.1, 0.1};
    {
        TGLLibMaterial& m = library.AddMaterial("LastPfeilZug");
        const TRGBA d{0.792f, 0.094f, 0, 1};
        // The white specular colour keeps the highlight white on the red surface.
        SetFront(m, nullptr, &d, nullptr, &white, 128);
    }
    {
        TGLLibMaterial& m = library.AddMaterial("LastPfeilQuer");
        const TRGBA d{0, 0.392f, 0.859f, 1};
        SetFront(m, nullptr, &d, nullptr, &white, 128);
    }
    {
        TGLLibMaterial& m = library.AddMaterial("Druck");
        // The red emission keeps the surface red even where no light reaches it.
        const TRGBA a{1, 0.2f, 0.2f, 1}, d{1, 0, 0, 0.619f}, e{1, 0, 0, 1}, s{1, 0, 0, 1};
        SetFront(m, &a, &d, &e, &s, -1);
        m.Material.BlendingMode = TBlendingMode::bmTransparency;
    }
}
