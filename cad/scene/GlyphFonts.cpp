/*
 * Turns characters into triangle geometry in em units and draws it through OpenGL, as display
 * lists or as one indexed batch. A request runs from a font entry to the outline cache, which
 * resolves the faces of a name once and flattens and tessellates each character on first use. The
 * entry then records the cached triangles into a list slot, or appends them to a caller's arrays.
 * Entries only borrow the cache, the slots and the compile counter from the manager, so they may
 * come and go while the costly results stay. Drawing needs a current OpenGL context; metrics and
 * outlines do not.
 */
#include "GlyphFonts.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QDebug>
#include <QFont>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPainterPath>
#include <QTransform>
#include <cstring>
#include <algorithm>
#include <deque>
#include <utility>

#include "FontFaces.h"

namespace glyphfonts {

namespace {

// What the tessellator callbacks fill. Only triangles come out: the edge-flag callback makes
// GLU give up fans and strips.
struct TTessOutput {
    // Borrowed from the caller of Tessellate; it must be set before the polygon begins, because
    // TessVertex writes through it unchecked.
    std::vector<float>* Triangles = nullptr;
    std::deque<std::array<GLdouble, 3>> Combined;  // stable addresses for combined vertices
    GLenum Error = 0;
};

// The primitive type can be ignored: with an edge-flag callback registered GLU sends only
// GL_TRIANGLES, so three vertices in a row are one triangle.
void TessBegin(GLenum, void*) {}
void TessEdgeFlag(GLboolean, void*) {}
void TessEnd(void*) {}
// Vertex is the data pointer given to gluTessVertex or the one TessCombine handed out. Both point
// at three GLdoubles, so one cast serves both; z is dropped because the outline is flat.
void TessVertex(void* Vertex, void* Data) {
    const auto* v = static_cast<const GLdouble*>(Vertex);
    auto* out = static_cast<TTessOutput*>(Data);
    out->Triangles->push_back(static_cast<float>(v[0]));
    out->Triangles->push_back(static_cast<float>(v[1]));
}
// GLU calls this where contours cross or points coincide and a new vertex is needed. The vertex
// must stay in place until the polygon ends, and a deque's push_back does not move the elements it
// already holds. The neighbours and weights are ignored, as position is the only vertex data.
void TessCombine(GLdouble Coords[3], void* [4], GLfloat[4], void** OutData, void* Data) {
    auto* out = static_cast<TTessOutput*>(Data);
    out->Combined.push_back({Coords[0], Coords[1], Coords[2]});
    *OutData = out->Combined.back().data();
}
// Never throw through the C library: remember the error and look at it afterwards.
void TessError(GLenum Error, void* Data) { static_cast<TTessOutput*>(Data)->Error = Error; }

using TessCallback = void (*)();

// Every triangle counter-clockwise seen from +z, whatever the contour directions of the face,
// so that back-face culling of the scene never hides a glyph.
void OrientCounterClockwise(std::vector<float>& T) {
    for (size_t i = 0; i + 5 < T.size(); i += 6) {
        // Twice the signed area, negative for a clockwise triangle. For (0,0), (0,1), (1,0) it is
        // 0*0 - 1*1 = -1, so the last two corners change places and the order becomes (0,0),
        // (1,0), (0,1).
        const float area =
            (T[i + 2] - T[i]) * (T[i + 5] - T[i + 1]) - (T[i + 4] - T[i]) * (T[i + 3] - T[i + 1]);
        if (area < 0.0f) {
            std::swap(T[i + 2], T[i + 4]);
            std::swap(T[i + 3], T[i + 5]);
        }
    }
}

// Fills Triangles, which the caller passes empty, with x, y pairs. False means that no triangle is
// left in it, either because GLU gave no tessellator or because it reported an error.
bool Tessellate(const std::vector<std::vector<float>>& Contours, std::vector<float>& Triangles) {
    GLUtesselator* tess = gluNewTess();
    if (!tess) return false;
    TTessOutput out;
    out.Triangles = &Triangles;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&TessBegin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&TessEdgeFlag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&TessVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&TessError));
    // TrueType and CFF outlines fill by the non-zero rule (overlapping contours of variable and
    // synthesised faces included).
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // Fixes the projection plane. Without it GLU would work out a normal from the points
    // themselves, and its sign could vary with the contours.
    gluTessNormal(tess, 0.0, 0.0, 1.0);
    // GLU keeps the pointers it is given until gluTessEndPolygon, so all the points are widened to
    // doubles here first. No vector grows once the first address has been taken.
    std::vector<std::vector<GLdouble>> coords;
    coords.reserve(Contours.size());
    for (const auto& c : Contours) {
        std::vector<GLdouble>& v = coords.emplace_back();
        // Two floats become three doubles: a contour of 8 floats has 4 points and needs 12
        // doubles.
        v.reserve(c.size() / 2 * 3);
        for (size_t i = 0; i + 1 < c.size(); i += 2) {
            v.push_back(c[i]);
            v.push_back(c[i + 1]);
            v.push_back(0.0);
        }
    }
    gluTessBeginPolygon(tess, &out);
    for (auto& v : coords) {
        gluTessBeginContour(tess);
        // The same address goes in as position and as vertex data, which is how TessVertex gets
        // the coordinates back.
        for (size_t i = 0; i + 2 < v.size(); i += 3) gluTessVertex(tess, &v[i], &v[i]);
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // Triangles sent before the error are thrown away, so that a glyph is never filled in part.
    if (out.Error != 0) {
        Triangles.clear();
        return false;
    }
    // Cuts the output to whole triangles of six floats, for example 20 floats to 18.
    Triangles.resize(Triangles.size() / 6 * 6);
    OrientCounterClockwise(Triangles);
    return true;
}

// Joins lower-case name and style, so "Arial" and "ARIAL" in bold both give "arial|b1|i0".
// Underline and strike-out are not part of it, as they do not change the face.
QString FaceKey(const QString& FontName, bool Bold, bool Italic) {
    return FontName.toLower() + (Bold ? "|b1" : "|b0") + (Italic ? "|i1" : "|i0");
}

}  // namespace

// Tries the families of the mapped font in their order and keeps the valid ones. The order
// matters: the cache takes a character from the first face that has it.
std::vector<QRawFont> ResolveInstalledFaces(const QString& FontName, bool Bold, bool Italic) {
    std::vector<QRawFont> fonts;
    // The font database lives in the GUI application; without one there are no faces, and a
    // text draws nothing rather than taking the program down.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qWarning("no GUI application: the texts of the drawing have no faces");
        return fonts;
    }
    const QFont designed = ReportFont(FontName);
    for (const QString& family : designed.families()) {
        QFont f(family);
        f.setPixelSize(kOutlinePixelSize);
        f.setBold(Bold);
        f.setItalic(Italic);
        // Hinting would snap the outlines to the pixel grid of this one size, while the glyphs are
        // drawn at any scale.
        f.setHintingPreference(QFont::PreferNoHinting);
        QRawFont raw = QRawFont::fromFont(f);
        if (raw.isValid()) fonts.push_back(std::move(raw));
    }
    return fonts;
}

namespace {
// The tessellator's triangles share their corners: each corner is kept once (by its exact bits),
// so that the renderer transforms it once (about a third of the corners drawn).
void IndexCorners(TTessellatedGlyph& G) {
    // Works from the finished triangles, so it has to run after they are oriented; the indices
    // then keep the same winding.
    G.Corners.clear();
    G.Indices.clear();
    std::unordered_map<uint64_t, uint32_t> seen;
    // Floats divided by four is half the number of corners, a starting size for the table and not
    // a limit.
    seen.reserve(G.Triangles.size() / 4);
    for (size_t i = 0; i + 1 < G.Triangles.size(); i += 2) {
        uint32_t bx = 0, by = 0;
        std::memcpy(&bx, &G.Triangles[i], sizeof bx);
        std::memcpy(&by, &G.Triangles[i + 1], sizeof by);
        // The key packs the bits of x above the bits of y. The index offered is the next free one,
        // and emplace ignores it when the corner is known. Two triangles sharing an edge have 12
        // floats and end as 4 corners and 6 indices.
        const auto [it, fresh] = seen.emplace((uint64_t(bx) << 32) | by, uint32_t(G.Corners.size() / 2));
        if (fresh) {
            G.Corners.push_back(G.Triangles[i]);
            G.Corners.push_back(G.Triangles[i + 1]);
        }
        G.Indices.push_back(it->second);
    }
}
}  // namespace

TTessellatedGlyph TessellateGlyph(const QRawFont& Font, char32_t Ch) {
    TTessellatedGlyph g;
    if (!Font.isValid() || !Font.supportsCharacter(static_cast<uint>(Ch))) return g;
    const QList<quint32> indexes = Font.glyphIndexesForString(QString::fromUcs4(&Ch, 1));
    // Index 0 is the missing-glyph box of a face. Treating it as not found lets the next face be
    // tried.
    if (indexes.size() != 1 || indexes.front() == 0) return g;
    const quint32 index = indexes.front();
    const double em = Font.pixelSize();
    if (em <= 0.0) return g;
    const QList<QPointF> advances = Font.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    const QPainterPath path = Font.pathForGlyph(index);
    // Set before the outline is looked at, so a blank such as the space counts as found: it has an
    // advance but no triangles.
    g.Found = true;
    g.Metrics.Advance = advances.isEmpty() ? 0.0f : static_cast<float>(advances.front().x() / em);
    if (!path.isEmpty()) {
        // Qt's paths run y down; the drawing's y runs up.
        const QRectF box = path.boundingRect();
        // With y running down, a box above the baseline has a negative top. At an em of 1024, a
        // top of -768 and a height of 768 give 0.75 for both, so the box ends on the baseline.
        g.Metrics.Top = static_cast<float>(-box.top() / em);
        g.Metrics.BoxHeight = static_cast<float>(box.height() / em);
        // Qt flattens curves to within half a unit of the space it flattens in; flattening at an
        // em of kFlattenPixelSize keeps the chord error at 0.4 % of the text height, below a
        // pixel even for the large labels of 300-dpi pictures, with a fraction of the
        // triangles a full-size flattening gives.
        const double f = kFlattenPixelSize / em;
        // With an em of 1024 the factor is 64 / 1024 = 0.0625. A point at x = 512 is flattened at
        // 32, and dividing by 64 below makes it 0.5 em.
        for (const QPolygonF& poly : path.toSubpathPolygons(QTransform::fromScale(f, f))) {
            std::vector<float> c;
            c.reserve(static_cast<size_t>(poly.size()) * 2);
            for (const QPointF& p : poly) {
                c.push_back(static_cast<float>(p.x() / kFlattenPixelSize));
                c.push_back(static_cast<float>(-p.y() / kFlattenPixelSize));
            }
            // The flattened subpath repeats its first point at the end.
            if (c.size() >= 4 && c[0] == c[c.size() - 2] && c[1] == c[c.size() - 1]) c.resize(c.size() - 2);
            // Fewer than three points enclose no area. EmitWalls also relies on this, since it
            // takes a remainder by the number of points.
            if (c.size() >= 6) g.Contours.push_back(std::move(c));
        }
        // After a failure Found and the metrics stay, so the pen still moves past the character.
        if (!Tessellate(g.Contours, g.Triangles)) {
            qWarning("glyph U+%04X of %s could not be tessellated; it is drawn empty",
                     static_cast<unsigned>(Ch), qPrintable(Font.familyName()));
        }
        IndexCorners(g);
    }
    return g;
}

}  // namespace glyphfonts

TGlyphOutlineCache::TGlyphOutlineCache(TGlyphFaceResolver Resolver) : FResolver(std::move(Resolver)) {}

// Made on the first call and kept by the static pointer, so the glyphs survive the managers that
// used them.
std::shared_ptr<TGlyphOutlineCache> TGlyphOutlineCache::Default() {
    static const std::shared_ptr<TGlyphOutlineCache> cache =
        std::make_shared<TGlyphOutlineCache>(&glyphfonts::ResolveInstalledFaces);
    return cache;
}

// The reference stays good while other faces are added, because std::map does not move its
// elements and nothing here erases them.
TGlyphOutlineCache::TFace& TGlyphOutlineCache::Face(const QString& FontName, bool Bold, bool Italic) {
    const QString key = glyphfonts::FaceKey(FontName, Bold, Italic);
    auto it = FFaces.find(key);
    if (it == FFaces.end()) {
        // The face is entered even if the resolver returns nothing, so a name without faces is not
        // looked up again.
        it = FFaces.emplace(key, TFace{}).first;
        if (FResolver) it->second.Fonts = FResolver(FontName, Bold, Italic);
    }
    return it->second;
}

// Answers from the face's table, or tries its fonts in order and stores the outcome. A miss is
// stored too, which keeps its warning to one per face and character. References remain valid when
// the table grows, as std::unordered_map keeps its elements in place; RunList holds pointers to
// several glyphs on that ground.
const TTessellatedGlyph& TGlyphOutlineCache::Glyph(const QString& FontName, TFontStyles Styles, char32_t Ch) {
    // Only bold and italic choose the outlines; an underlined text shares the glyphs of the plain
    // one.
    TFace& face = Face(FontName, Styles.Contains(TFontStyle::fsBold), Styles.Contains(TFontStyle::fsItalic));
    if (const auto it = face.Glyphs.find(Ch); it != face.Glyphs.end()) return it->second;
    TTessellatedGlyph g;
    for (const QRawFont& font : face.Fonts) {
        g = glyphfonts::TessellateGlyph(font, Ch);
        if (g.Found) break;
    }
    // Counts lookups that missed the table, including those for characters that no face has.
    ++FTessellations;
    if (!g.Found) {
        qWarning("no face for %s has a glyph for U+%04X; the character is skipped", qPrintable(FontName),
                 static_cast<unsigned>(Ch));
    }
    return face.Glyphs.emplace(Ch, std::move(g)).first->second;
}

// Cache, Lists and Compilations are kept as references and must outlive the entry.
TGlyphFontEntry::TGlyphFontEntry(TGlyphOutlineCache& Cache, TGlyphFontLists& Lists, int& Compilations,
                                 QString Name, TFontStyles Styles, float Extrusion)
    : FCache(Cache),
      FLists(Lists),
      FCompilations(Compilations),
      FName(std::move(Name)),
      FStyles(Styles),
      FExtrusion(Extrusion) {}

// For a character without a glyph, M is overwritten with zeros rather than left as it was.
bool TGlyphFontEntry::GlyphMetrics(char32_t Ch, TGlyphMetrics& M) const {
    const TTessellatedGlyph& g = FCache.Glyph(FName, FStyles, Ch);
    M = g.Metrics;
    return g.Found;
}

// A list name means something only within its share group, so a slot is reused only if both its
// own record and its handle name the current group. Otherwise Compile is recorded under the name
// the handle allocates. Returns 0, with nothing recorded, without a context or a name.
template <typename Body>
uint32_t TGlyphFontEntry::Ensure(TGlyphListSlot& Slot, const Body& Compile) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return 0;
    QOpenGLContextGroup* group = context->shareGroup();
    if (Slot.Handle.Handle() != 0 && Slot.CompiledIn == group && Slot.Handle.ShareGroup() == group) {
        return Slot.Handle.Handle();
    }
    const uint32_t name = Slot.Handle.AllocateHandle();
    if (name == 0) return 0;
    // GL_COMPILE records without drawing, so the caller still has to call the list, on the first
    // use as well.
    glNewList(name, GL_COMPILE);
    Compile();
    glEndList();
    // Marks the slot as valid for this group only once the list is complete.
    Slot.CompiledIn = group;
    ++FCompilations;
    return name;
}

uint32_t TGlyphFontEntry::GlyphList(char32_t Ch) {
    if (!QOpenGLContext::currentContext()) return 0;
    std::unique_ptr<TGlyphListSlot>& slot = FLists.Glyphs[Ch];
    if (!slot) slot = std::make_unique<TGlyphListSlot>();
    // Every character of every frame comes here: a compiled list answers before the cache is asked.
    if (slot->Handle.Handle() != 0 && slot->CompiledIn == QOpenGLContext::currentContext()->shareGroup() &&
        slot->Handle.ShareGroup() == slot->CompiledIn) {
        return slot->Handle.Handle();
    }
    const TTessellatedGlyph& g = FCache.Glyph(FName, FStyles, Ch);
    // The slot stays empty, so a missing character comes back to the cache each time, where the
    // stored miss answers it.
    if (!g.Found) return 0;
    return Ensure(*slot, [&] {
        glBegin(GL_TRIANGLES);
        EmitGlyph(g, 0.0f);
        glEnd();
        // Comes after glEnd because the walls open their own glBegin, and these must not nest.
        EmitWalls(g);
        // Recorded as part of the list: calling it leaves the matrix moved, so a caller that needs
        // the old position must save the matrix.
        glTranslatef(g.Metrics.Advance, 0.0f, 0.0f);
    });
}

uint32_t TGlyphFontEntry::RunList(const QString& Text) {
    if (Text.isEmpty() || !QOpenGLContext::currentContext()) return 0;
    // Only a new text can empty the table: with 16384 runs stored, a known text is still served
    // from its slot.
    if (FLists.Runs.size() >= TGlyphFontManager::kMaxRunListsPerFont && !FLists.Runs.contains(Text))
        FLists.Runs.clear();
    std::unique_ptr<TGlyphListSlot>& slot = FLists.Runs[Text];
    if (!slot) slot = std::make_unique<TGlyphListSlot>();
    return Ensure(*slot, [&] {
        // Looks the glyphs up once for both passes below; characters without a glyph are left out
        // and take no room.
        std::vector<const TTessellatedGlyph*> glyphs;
        for (const char32_t c : Text.toUcs4()) {
            const TTessellatedGlyph& g = FCache.Glyph(FName, FStyles, c);
            if (g.Found) glyphs.push_back(&g);
        }
        float pen = 0.0f;
        // One glBegin covers the whole run. The matrix cannot change inside it, so the pen is
        // added to x instead: with advances 0.5 and 0.25 the second glyph starts at 0.5 and the
        // run ends at 0.75.
        glBegin(GL_TRIANGLES);
        for (const TTessellatedGlyph* g : glyphs) {
            EmitGlyph(*g, pen);
            pen += g->Metrics.Advance;
        }
        glEnd();
        if (FExtrusion != 0.0f) {
            // The second pass walks the run again from its start. Each wall strip is a primitive
            // of its own, so here the matrix can carry the pen.
            pen = 0.0f;
            for (const TTessellatedGlyph* g : glyphs) {
                glPushMatrix();
                glTranslatef(pen, 0.0f, 0.0f);
                EmitWalls(*g);
                glPopMatrix();
                pen += g->Metrics.Advance;
            }
        }
        glTranslatef(pen, 0.0f, 0.0f);
    });
}

// The front (and with an extrusion the back) triangles of a glyph, inside glBegin(GL_TRIANGLES).
void TGlyphFontEntry::EmitGlyph(const TTessellatedGlyph& G, float PenX) const {
    const std::vector<float>& t = G.Triangles;
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i + 1 < t.size(); i += 2) glVertex3f(PenX + t[i], t[i + 1], 0.0f);
    // Without extrusion the glyph is one flat face at z = 0 and has no back.
    if (FExtrusion == 0.0f) return;
    // The back face, reversed so that it faces -z.
    const float z = -FExtrusion;
    glNormal3f(0.0f, 0.0f, -1.0f);
    for (size_t i = 0; i + 5 < t.size(); i += 6) {
        glVertex3f(PenX + t[i], t[i + 1], z);
        glVertex3f(PenX + t[i + 4], t[i + 5], z);
        glVertex3f(PenX + t[i + 2], t[i + 3], z);
    }
}

// The walls of an extruded glyph along -z, one quad strip per contour; nothing without extrusion.
void TGlyphFontEntry::EmitWalls(const TTessellatedGlyph& G) const {
    if (FExtrusion == 0.0f) return;
    const float z = -FExtrusion;
    for (const std::vector<float>& c : G.Contours) {
        const size_t n = c.size() / 2;
        glBegin(GL_QUAD_STRIP);
        // Goes one step past the last point to close the strip. Four points give k = 0 to 4, that
        // is points 0, 1, 2, 3, 0, and so four quads.
        for (size_t k = 0; k <= n; ++k) {
            const size_t i = (k % n) * 2, j = ((k + 1) % n) * 2;
            glNormal3f(c[j + 1] - c[i + 1], c[i] - c[j], 0.0f);
            glVertex3f(c[i], c[i + 1], 0.0f);
            glVertex3f(c[i], c[i + 1], z);
        }
        glEnd();
    }
}

TGlyphFontManager::TGlyphFontManager() : TGlyphFontManager(TGlyphOutlineCache::Default()) {}

TGlyphFontManager::TGlyphFontManager(std::shared_ptr<TGlyphOutlineCache> Cache) : FCache(std::move(Cache)) {}

// Clearing here ends the entries while the lists and the cache they refer to still exist, and lets
// clients forget their pointers.
TGlyphFontManager::~TGlyphFontManager() { Clear(); }

TGlyphFontEntry* TGlyphFontManager::GetFontBase(const QString& Name, TFontStyles Styles, float Extrusion,
                                                TGlyphFontClient* Client) {
    TGlyphFontEntry* entry = nullptr;
    for (const auto& e : FEntries) {
        // Compares all the styles, so an underlined font gets an entry of its own, although the
        // key below gives it the same display lists as the plain one.
        if (e->FStyles == Styles && e->FExtrusion == Extrusion &&
            e->FName.compare(Name, Qt::CaseInsensitive) == 0) {
            entry = e.get();
            break;
        }
    }
    if (!entry) {
        // Nine significant digits tell any two different floats apart. Bold "Arial" with an
        // extrusion of 0.1 gives "arial|b1|i0|0.100000001".
        const QString key = glyphfonts::FaceKey(Name, Styles.Contains(TFontStyle::fsBold),
                                                Styles.Contains(TFontStyle::fsItalic)) +
                            QLatin1Char('|') + QString::number(static_cast<double>(Extrusion), 'g', 9);
        std::unique_ptr<TGlyphFontLists>& lists = FLists[key];
        if (!lists) lists = std::make_unique<TGlyphFontLists>();
        FEntries.push_back(
            std::make_unique<TGlyphFontEntry>(*FCache, *lists, FListCompilations, Name, Styles, Extrusion));
        entry = FEntries.back().get();
    }
    // Counts all uses, those without a client included; FClients holds the share of each client.
    ++entry->FRefCount;
    if (Client) ++entry->FClients[Client];
    return entry;
}

void TGlyphFontManager::Release(TGlyphFontEntry* Entry, TGlyphFontClient* Client) {
    // Compares addresses before anything is read through Entry, so a pointer that Clear has
    // already dropped is ignored.
    const auto it =
        std::find_if(FEntries.begin(), FEntries.end(), [&](const auto& e) { return e.get() == Entry; });
    if (it == FEntries.end()) return;
    if (Client) {
        const auto c = Entry->FClients.find(Client);
        if (c == Entry->FClients.end()) return;  // not a use of this client: nothing to give back
        if (--c->second == 0) Entry->FClients.erase(c);
    }
    // The last use destroys the entry, and Entry must not be used after that.
    if (--Entry->FRefCount <= 0) FEntries.erase(it);
}

void TGlyphFontManager::Clear() {
    // Clients are told after the list is empty, so that a client releasing its entry in the
    // notification finds nothing left to release.
    std::vector<std::unique_ptr<TGlyphFontEntry>> dropped;
    // The entries live in dropped until the function returns, so a client may still read the one
    // it is told about. A Release made from the notification finds no entry and leaves the client
    // map being walked here alone. FLists is not touched, so the compiled lists serve the next
    // entries.
    dropped.swap(FEntries);
    for (const auto& e : dropped) {
        // A client hears once per entry, however many uses it holds.
        for (const auto& [client, count] : e->FClients) client->FontEntryDropped(e.get());
    }
}

// Goes straight to the cache, so layout can measure text without an entry or a context.
bool TGlyphFontManager::GlyphMetrics(const QString& FontName, TFontStyles Styles, char32_t Ch,
                                     TGlyphMetrics& M) {
    const TTessellatedGlyph& g = FCache->Glyph(FontName, Styles, Ch);
    M = g.Metrics;
    return g.Found;
}

// ---- batches of runs ---------------------------------------------------------------------------

void TGlyphFontEntry::AppendRunTriangles(const QString& Text, double X, double Y, double Scale,
                                         std::vector<float>& Out) const {
    // The pen stays in em units and is scaled together with the corner. With X = 10, pen = 0.5, a
    // corner at 0.25 and Scale = 4, x becomes 10 + 0.75 * 4 = 13.
    double pen = 0.0;
    for (const char32_t c : Text.toUcs4()) {
        const TTessellatedGlyph& g = FCache.Glyph(FName, FStyles, c);
        if (!g.Found) continue;
        const std::vector<float>& t = g.Triangles;
        for (size_t i = 0; i + 1 < t.size(); i += 2) {
            Out.push_back(static_cast<float>(X + (pen + t[i]) * Scale));
            Out.push_back(static_cast<float>(Y + t[i + 1] * Scale));
        }
        pen += g.Metrics.Advance;
    }
}

void TGlyphFontEntry::AppendRunMesh(const QString& Text, double X, double Y, double Scale,
                                    std::vector<float>& Corners, std::vector<uint32_t>& Indices) const {
    double pen = 0.0;
    for (const char32_t c : Text.toUcs4()) {
        const TTessellatedGlyph& g = FCache.Glyph(FName, FStyles, c);
        if (!g.Found) continue;
        // Shifts the glyph's indices past the corners already present, so several runs can share
        // the arrays. With 8 floats stored base is 4, and the glyph's index 2 becomes 6.
        const uint32_t base = static_cast<uint32_t>(Corners.size() / 2);
        const std::vector<float>& t = g.Corners;
        // The same arithmetic as AppendRunTriangles, so that each corner lands on the same float.
        for (size_t i = 0; i + 1 < t.size(); i += 2) {
            Corners.push_back(static_cast<float>(X + (pen + t[i]) * Scale));
            Corners.push_back(static_cast<float>(Y + t[i + 1] * Scale));
        }
        for (const uint32_t k : g.Indices) Indices.push_back(base + k);
        pen += g.Metrics.Advance;
    }
}

bool TGlyphRunBatch::Draw(const std::vector<TGlyphPlacedRun>& Runs) {
    if (!QOpenGLContext::currentContext() || Runs.empty()) return false;
    // Checks every run before anything changes, so a refusal leaves the gathered triangles as they
    // were.
    for (const TGlyphPlacedRun& r : Runs)
        if (!r.Entry || r.Entry->Extrusion() != 0.0f) return false;
    // Runs are compared by value and in order. Entry pointers would not do, because entries are
    // dropped and made again between frames. Positions must match exactly, so moving one run
    // gathers them all again.
    bool same = FKeys.size() == Runs.size();
    for (size_t i = 0; same && i < Runs.size(); ++i) {
        const TGlyphPlacedRun& r = Runs[i];
        const TKey& k = FKeys[i];
        same = k.Text == r.Text && k.X == r.X && k.Y == r.Y && k.Scale == r.Scale &&
               k.Styles == r.Entry->Styles() && k.Font == r.Entry->Name();
    }
    if (!same) {
        FKeys.clear();
        FVertices.clear();
        FIndices.clear();
        for (const TGlyphPlacedRun& r : Runs) {
            FKeys.push_back({r.Entry->Name(), r.Entry->Styles(), r.Text, r.X, r.Y, r.Scale});
            r.Entry->AppendRunMesh(r.Text, r.X, r.Y, r.Scale, FVertices, FIndices);
        }
        ++FCompilations;
    }
    // Runs without triangles, such as blanks, count as drawn, so the caller does not fall back to
    // drawing them one by one.
    if (FIndices.empty()) return true;
    // Client arrays: nothing to free in any share group, and a buffer object was measured no faster.
    glNormal3f(0.0f, 0.0f, 1.0f);
    // Saves the vertex array state, so the pointer into FVertices does not stay set after the
    // draw.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, FVertices.data());
    // The arrays are read during this call, so the vectors may change freely afterwards. Unlike a
    // run list, the batch leaves the matrix where it was.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(FIndices.size()), GL_UNSIGNED_INT, FIndices.data());
    glPopClientAttrib();
    return true;
}
