#pragma once
// Glyph outlines for the drawing's texts: every glyph a filled outline in em units (em = 1),
// drawn from one display list per glyph that advances the model-view matrix by the glyph's
// width, so that calling the lists of a run's characters one after the other writes the run.
//
// Outlines come from the installed faces through the one face map (fonts/FontFaces.h): a
// drawing's "Arial" is drawn in Liberation Sans, and a character that face lacks comes from
// DejaVu Sans. A character no face has is skipped (drawn as nothing, advance 0) and logged once;
// nothing here throws.
//
// Two levels of cache, because the document drops every font entry before each frame and the
// multi-line texts release and prepare theirs on every frame:
//  - the outline cache (CPU): each glyph is flattened and tessellated once per face and style,
//    and shared by every manager that uses the same faces;
//  - the display lists (GPU), kept by the manager across its entries: one per glyph, and one per
//    run text, compiled from the cached triangles in the share group of the context that first
//    draws them. A run draws with one call: a frame of many labels is bound by draw calls, and
//    a call per glyph made it several times slower.
// User-interface thread only.

#include <QRawFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GLHandles.h"
#include "SceneObject.h"

enum class TFontStyle : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = TFlagSet<TFontStyle>;

// The metrics of one glyph in em units: the advance, the top of its black box above the baseline
// and the box height (so the box bottom is Top - BoxHeight).
struct TGlyphMetrics {
    float Advance = 0.0f;
    float Top = 0.0f;
    float BoxHeight = 0.0f;
};

// Where text layout reads glyph metrics from: the font manager, or a table in tests.
class TGlyphMetricsSource {
  public:
    virtual ~TGlyphMetricsSource() = default;
    // False (and zero metrics) when no face has a glyph for Ch.
    virtual bool GlyphMetrics(const QString& FontName, TFontStyles Styles, char32_t Ch, TGlyphMetrics& M) = 0;
};

// One glyph, flattened and tessellated: triangles counter-clockwise seen from +z, x and y in em
// units, y up, the pen at the origin on the baseline.
struct TTessellatedGlyph {
    bool Found = false;
    TGlyphMetrics Metrics;
    std::vector<float> Triangles;              // x, y per corner, three corners per triangle
    // The same triangles indexed, each distinct corner once: a text gathers its glyphs' corners
    // without looking every corner up again.
    std::vector<float> Corners;                // x, y per distinct corner
    std::vector<uint32_t> Indices;             // three per triangle, into Corners
    std::vector<std::vector<float>> Contours;  // x, y per point, closed implicitly
};

// The faces a font name stands for, first choice first, at a pixel size that is their em.
using TGlyphFaceResolver =
    std::function<std::vector<QRawFont>(const QString& FontName, bool Bold, bool Italic)>;

// Flattened and tessellated glyphs, each made once.
class TGlyphOutlineCache {
  public:
    explicit TGlyphOutlineCache(TGlyphFaceResolver Resolver);
    // The cache of the installed faces behind the face map, shared by all default managers.
    static std::shared_ptr<TGlyphOutlineCache> Default();
    const TTessellatedGlyph& Glyph(const QString& FontName, TFontStyles Styles, char32_t Ch);
    // How many glyphs were tessellated so far (each at most once).
    int TessellationCount() const { return FTessellations; }

  private:
    struct TFace {
        std::vector<QRawFont> Fonts;
        std::unordered_map<char32_t, TTessellatedGlyph> Glyphs;
    };
    TFace& Face(const QString& FontName, bool Bold, bool Italic);
    TGlyphFaceResolver FResolver;
    std::map<QString, TFace> FFaces;  // by lower-case name and style
    int FTessellations = 0;
};

class TGlyphFontManager;
class TGlyphFontEntry;

// A user of font entries hears when the manager drops them and must forget its pointer.
class TGlyphFontClient {
  public:
    virtual ~TGlyphFontClient() = default;
    virtual void FontEntryDropped(TGlyphFontEntry* Entry) = 0;
};

// One display list in the share group that compiled it.
struct TGlyphListSlot {
    TGLListHandle Handle;
    QOpenGLContextGroup* CompiledIn = nullptr;
};

// The display lists of one font (name, styles, extrusion): one per glyph, and one per run text
// that draws the whole run in one call (the glyphs' triangles side by side). They belong to the
// manager and outlive the entries, which the document drops before every frame.
struct TGlyphFontLists {
    std::unordered_map<char32_t, std::unique_ptr<TGlyphListSlot>> Glyphs;
    std::unordered_map<QString, std::unique_ptr<TGlyphListSlot>> Runs;
};

// A counted use of one font (name, styles, extrusion) by its clients.
class TGlyphFontEntry {
  public:
    TGlyphFontEntry(TGlyphOutlineCache& Cache, TGlyphFontLists& Lists, int& Compilations, QString Name,
                    TFontStyles Styles, float Extrusion);
    const QString& Name() const { return FName; }
    TFontStyles Styles() const { return FStyles; }
    float Extrusion() const { return FExtrusion; }
    // The list that draws Ch and moves the pen by its advance, compiled in the current context's
    // share group when it has none there; 0 for a character no face has or with no context.
    uint32_t GlyphList(char32_t Ch);
    // The list that draws the whole text as the glyph lists one after the other would, and
    // moves the pen by the sum of the advances (characters no face has taking no room); 0 for
    // no text or no context.
    uint32_t RunList(const QString& Text);
    bool GlyphMetrics(char32_t Ch, TGlyphMetrics& M) const;
    int RefCount() const { return FRefCount; }
    // The front triangles of the run's glyphs (x, y pairs, three corners a triangle), the pen
    // starting at (X, Y) and everything scaled by Scale, as the run list drawn there would draw
    // them; characters no face has take no room.
    void AppendRunTriangles(const QString& Text, double X, double Y, double Scale, std::vector<float>& Out) const;
    // The same triangles indexed: the glyphs' distinct corners appended to Corners (x, y pairs)
    // and three indices a triangle, counted from the start of Corners, appended to Indices.
    void AppendRunMesh(const QString& Text, double X, double Y, double Scale, std::vector<float>& Corners,
                       std::vector<uint32_t>& Indices) const;

  private:
    friend class TGlyphFontManager;
    // Compiles into Slot when it has no list in the current share group; answers its name.
    template <typename Body>
    uint32_t Ensure(TGlyphListSlot& Slot, const Body& Compile);
    void EmitGlyph(const TTessellatedGlyph& G, float PenX) const;
    void EmitWalls(const TTessellatedGlyph& G) const;
    TGlyphOutlineCache& FCache;
    TGlyphFontLists& FLists;
    int& FCompilations;
    QString FName;
    TFontStyles FStyles;
    float FExtrusion;
    std::map<TGlyphFontClient*, int> FClients;
    int FRefCount = 0;
};

class TGlyphFontManager : public TGlyphMetricsSource {
  public:
    // The installed faces through the face map.
    TGlyphFontManager();
    explicit TGlyphFontManager(std::shared_ptr<TGlyphOutlineCache> Cache);
    ~TGlyphFontManager() override;
    TGlyphFontManager(const TGlyphFontManager&) = delete;
    TGlyphFontManager& operator=(const TGlyphFontManager&) = delete;

    // The entry of the font (name compared without case), counted once more for Client.
    TGlyphFontEntry* GetFontBase(const QString& Name, TFontStyles Styles, float Extrusion,
                                 TGlyphFontClient* Client);
    // One use less; the entry goes with its last use. An unknown entry is ignored.
    void Release(TGlyphFontEntry* Entry, TGlyphFontClient* Client);
    // Drops every entry and tells their clients; the outline cache stays.
    void Clear();
    int EntryCount() const { return static_cast<int>(FEntries.size()); }
    TGlyphOutlineCache& Cache() { return *FCache; }
    // Display lists compiled so far (glyph and run lists); a warm frame compiles none.
    int ListCompilations() const { return FListCompilations; }
    // Run lists kept per font; past this many the font's run lists are all dropped.
    static constexpr size_t kMaxRunListsPerFont = 16384;

    bool GlyphMetrics(const QString& FontName, TFontStyles Styles, char32_t Ch, TGlyphMetrics& M) override;

  private:
    friend class TGlyphFontEntry;
    std::shared_ptr<TGlyphOutlineCache> FCache;
    std::vector<std::unique_ptr<TGlyphFontEntry>> FEntries;
    std::map<QString, std::unique_ptr<TGlyphFontLists>> FLists;  // by font key
    int FListCompilations = 0;
};

// A run placed in a text: its glyphs drawn from (X, Y), scaled from em units by Scale.
struct TGlyphPlacedRun {
    TGlyphFontEntry* Entry = nullptr;
    QString Text;
    double X = 0.0, Y = 0.0, Scale = 1.0;
};

// The runs of one text drawn with one indexed call rather than one list call (and a few matrix
// changes) per run, each shared corner of the glyphs' triangles transformed once: a frame of
// hundreds of labels is bound by the renderer's work per corner and per call. The triangles are
// gathered again only when the runs (font, text, place) differ from the last ones. Runs of
// extruded fonts are not batched.
class TGlyphRunBatch {
  public:
    // False (nothing drawn) without a context, without runs, or with an extruded font: the
    // caller then draws the runs one by one.
    bool Draw(const std::vector<TGlyphPlacedRun>& Runs);
    // How often the triangles were gathered; a text that did not change gathers none.
    int Compilations() const { return FCompilations; }

  private:
    struct TKey {
        QString Font;
        TFontStyles Styles;
        QString Text;
        double X = 0.0, Y = 0.0, Scale = 1.0;
        bool operator==(const TKey&) const = default;
    };
    std::vector<TKey> FKeys;
    std::vector<float> FVertices;      // x, y per corner, each corner once
    std::vector<uint32_t> FIndices;    // three per triangle
    int FCompilations = 0;
};

namespace glyphfonts {
// The em of the faces the default resolver loads, in pixels: metrics and outlines are read at
// this size and scaled to em = 1.
inline constexpr int kOutlinePixelSize = 1024;
// The em at which curves are flattened (see TessellateGlyph).
inline constexpr double kFlattenPixelSize = 64.0;
// The default resolver: the face map's candidates for the name, then DejaVu Sans.
std::vector<QRawFont> ResolveInstalledFaces(const QString& FontName, bool Bold, bool Italic);
// One glyph of a face: flattened, tessellated and measured (Found false when the face lacks it).
TTessellatedGlyph TessellateGlyph(const QRawFont& Font, char32_t Ch);
}  // namespace glyphfonts
