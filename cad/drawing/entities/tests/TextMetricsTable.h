#pragma once
// Glyph metrics from a small table, so that text layout is tested without a font file. Every
// font name and style reads the same table.

#include <cmath>
#include <map>

#include "CADDocument.h"
#include "GlyphFonts.h"
#include "MatrixMath.h"

class TTextMetricsTable : public TGlyphMetricsSource {
  public:
    // 'A' tall cap, 'g' with a descender, 'x' x-height, ' ' no ink.
    std::map<char32_t, TGlyphMetrics> Glyphs{{U'A', {0.6f, 0.75f, 0.75f}},
                                             {U'g', {0.5f, 0.5f, 0.75f}},
                                             {U'x', {0.5f, 0.5f, 0.5f}},
                                             {U' ', {0.25f, 0.0f, 0.0f}}};
    bool GlyphMetrics(const QString&, TFontStyles, char32_t Ch, TGlyphMetrics& M) override {
        const auto it = Glyphs.find(Ch);
        M = it == Glyphs.end() ? TGlyphMetrics{} : it->second;
        return it != Glyphs.end();
    }
};

// A document whose texts measure with the table; window pixels are drawing units (x right,
// y up, no matrix applied beyond the one given).
struct TTextDocument {
    TCAD_Document doc;
    TTextMetricsTable metrics;
    std::unique_ptr<TCAD_EntityList> list;
    TTextDocument() {
        doc.New(true);
        doc.SetTextMetrics(&metrics);
        list = std::make_unique<TCAD_EntityList>(&doc, TEntityListType::eltStandard);
    }
    static TFangContextInfo Window() {
        TFangContextInfo f;
        f.map_fn = [](const TPoint3D& p, const Matrix* m) {
            const TPoint3D q = m ? CADUtilities::TransformPoint(p, *m) : p;
            return TWinPoint{static_cast<int32_t>(std::lround(q.x)), static_cast<int32_t>(std::lround(q.y))};
        };
        return f;
    }
};
