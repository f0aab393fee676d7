/*
 * Lays out, measures and draws a block of formatted text lines. A change that reaches NotifyChange
 * parses the string again into FDecodedText and marks the measures dirty; the next DoRender or
 * BuildList measures every run once and keeps the widths and advances for later frames. BuildList
 * then places the runs from these stored numbers and draws them as one batch, or run by run when
 * the batch cannot be had. CalcExtents measures on its own and applies the same alignment rules
 * through MTextLocalBox, so the box and the drawn text have to be changed together.
 */
#include "CADMText.h"

#include <GL/gl.h>

#include <cmath>

#include "CADDocument.h"
#include "EntityHelpers.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADEntities::ToQ;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::VectorAngleXY;
using CADUtilities::WcsToOcsPoint;
using CADUtilitiesGL::MatrixToGLMatrixD;

namespace {

// Null without a list or without a document.
TGlyphFontManager* FontManagerOf(TCAD_EntityList* L) {
    TCAD_Document* doc = L ? L->Document() : nullptr;
    return doc ? &doc->GLFontManager() : nullptr;
}

}  // namespace

// Codes count row by row from the top left: 5 gives row 1, column 1, centred both ways; 9 gives
// row 2, column 2, bottom right. Code 0 keeps the defaults.
TMTextAlignment MTextAlignment(uint8_t Attachment) {
    TMTextAlignment a;
    if (Attachment < 1 || Attachment > 9) return a;
    const int row = (Attachment - 1) / 3, col = (Attachment - 1) % 3;
    a.Vert = row == 0 ? TGLTextVertAdjust::vaTop
                      : (row == 1 ? TGLTextVertAdjust::vaCenter : TGLTextVertAdjust::vaBottom);
    a.Horz = col == 0 ? TGLTextHorzAdjust::haLeft
                      : (col == 1 ? TGLTextHorzAdjust::haCenter : TGLTextHorzAdjust::haRight);
    return a;
}

// With Width 10 and Height 4, centred both ways gives (-5, -2) to (5, 2), and bottom right gives
// (-10, 0) to (0, 4). BuildList reaches the same place by its translations.
void MTextLocalBox(const TMTextAlignment& Al, double Width, double Height, TPoint3D& Lo, TPoint3D& Hi) {
    double x0 = 0.0;
    if (Al.Horz == TGLTextHorzAdjust::haCenter) x0 = -Width / 2.0;
    if (Al.Horz == TGLTextHorzAdjust::haRight) x0 = -Width;
    double y1 = 0.0;  // top and base line: the first line's glyph tops on the insertion point
    if (Al.Vert == TGLTextVertAdjust::vaCenter) y1 = Height / 2.0;
    if (Al.Vert == TGLTextVertAdjust::vaBottom) y1 = Height;
    Lo = {x0, y1 - Height, 0.0};
    Hi = {x0 + Width, y1, 0.0};
}

TMText_::TMText_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
                 const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
                 const std::string& TextStyleName_, double TextHeight_, double XScale_, double Flag42_,
                 double Flag43_, double Flag44_, double ObliqueAngle_, int Flag71_, int HorAlign_,
                 int Flag73_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TText_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, AlignmentPoint_, TextString_, TextStyleName_,
             TextHeight_, XScale_, ObliqueAngle_, Flag71_, HorAlign_, Flag73_, ColIndex, LayerID, LinetypeID,
             ParentEntityList_, EntityKind_, Entityhandle),
      FFlag_42(Flag42_),
      FFlag_43(Flag43_),
      FFlag_44(Flag44_),
      FLineSpace(std::make_unique<TGLTextLineSpace>()) {
    FDecodedText = std::make_unique<TGLTextLines>(FontManagerOf(ParentEntityList_));
    // The handler holds a bare this, which is why the destructor unhooks it before the lines are
    // released.
    FDecodedText->OnChange = [this](const void*) {
        FOptions.Include(TMTextOption::mtoTextAttribsDirty);
        NotifyEntityDataChange(this);
    };
    // A direction vector decides the rotation.
    const TPoint3D& d = FAlign_pt;
    if (std::fabs(d.x - Fp1.x) > 1e-10 || std::fabs(d.y - Fp1.y) > 1e-10 || std::fabs(d.z - Fp1.z) > 1e-10)
        FAngle = VectorAngleXY(d);
    FTextStr.clear();
    FOptions.Include(TMTextOption::mtoTextAttribsDirty);
    SetTextStr(TextString_);
}

TMText_::~TMText_() {
    // The runs give their font entries back while the document's font manager still stands.
    if (FDecodedText) FDecodedText->OnChange = nullptr;
    // Done by hand in the body because members would otherwise go in reverse order of declaration,
    // after the run batch and the placed runs.
    FDecodedText.reset();
}

// Setting the present value again returns early and so saves a new parse. Any other value reaches
// Reparse through NotifyChange before the entity's data change is reported.
#define MTEXT_SETTER(Name, Field)           \
    void TMText_::Set##Name(double Value) { \
        if (Value == Field) return;         \
        Field = Value;                      \
        NotifyChange(this);                 \
        NotifyEntityDataChange(this);       \
    }
MTEXT_SETTER(flag_42, FFlag_42)
MTEXT_SETTER(flag_43, FFlag_43)
MTEXT_SETTER(flag_44, FFlag_44)
#undef MTEXT_SETTER

void TMText_::SetTextStr(const std::string& Value) {
    SetAndNotify(FTextStr, Value);
}

// FTextHeight goes into the parse as the base height, so a new height needs a new parse just as a
// new string does. The dirty flag is set here because the stored widths and advances belong to the
// old runs.
void TMText_::Reparse() {
    if (!FDecodedText) return;
    TGLTextACTextParser parser(FDecodedText->Fontmanager());
    parser.Parse(ToQ(FTextStr), FTextHeight, FDecodedText.get());
    FOptions.Include(TMTextOption::mtoTextAttribsDirty);
}

void TMText_::NotifyChange(const void* Sender) {
    TText_::NotifyChange(Sender);
    Reparse();
}

// Fills FLineWidths and FRunAdvances in the shape of FDecodedText, one entry per line and one per
// run; BuildList indexes them with the same l and r. A run's measured width is for height 1, so W
// 3.2 at text height 2.5 advances by 8. Without a metrics source the block measure is all
// defaults.
void TMText_::UpdateTextAttributes() {
    TGlyphMetricsSource* m = Metrics();
    FTextAttributes.BlackBox = m ? MeasureTextLines(*FDecodedText, *m) : TTextMeasure{};
    FLineWidths.assign(static_cast<size_t>(FDecodedText->Count()), 0.0);
    FRunAdvances.assign(static_cast<size_t>(FDecodedText->Count()), {});
    for (int l = 0; l < FDecodedText->Count(); ++l) {
        const TGLTextItemList* line = FDecodedText->Item(l);
        for (int r = 0; r < line->Count(); ++r) {
            const TGLTextItem* run = line->Item(r);
            const TGLTextDescription& d = run->TextDescription();
            const double adv =
                MeasureTextLine(m, d.Fontname(), d.TextStyle(), run->Text()).W * d.TextHeight();
            FRunAdvances[static_cast<size_t>(l)].push_back(adv);
            FLineWidths[static_cast<size_t>(l)] += adv;
        }
    }
    FOptions.Exclude(TMTextOption::mtoTextAttribsDirty);
}

void TMText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                       TParentDrawStates ParentDrawStates) {
    if (FDecodedText->Count() > 0 && FOptions.Contains(TMTextOption::mtoTextAttribsDirty))
        UpdateTextAttributes();
    // The runs are released and prepared anew in each frame, before the base class draws, because
    // BuildList takes their font entries as it finds them.
    FDecodedText->ReleaseAll();
    FDecodedText->PrepareAll();
    TText_::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
}

void TMText_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)ParentDrawStates;
    const int n = FDecodedText->Count();
    if (n == 0) return;
    // BuildList can be reached without DoRender, so it checks the measures itself; the size test
    // also catches a line count that no longer fits.
    if (FOptions.Contains(TMTextOption::mtoTextAttribsDirty) || FLineWidths.size() != static_cast<size_t>(n))
        UpdateTextAttributes();
    const TTextMeasure& box = FTextAttributes.BlackBox;
    const TMTextAlignment al = MTextAlignment(FFlag71);
    glPushMatrix();
    const auto m = MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(m.data());
    // OpenGL applies the last call to the vertices first: the text is lowered by the ascent,
    // aligned, turned about the insertion point and only then taken to world coordinates. Aligning
    // before the rotation would shift the block along the wrong axes.
    glRotated(FAngle, 0.0, 0.0, 1.0);
    if (al.Horz == TGLTextHorzAdjust::haCenter) glTranslated(-box.Width / 2.0, 0.0, 0.0);
    if (al.Horz == TGLTextHorzAdjust::haRight) glTranslated(-box.Width, 0.0, 0.0);
    if (al.Vert == TGLTextVertAdjust::vaBottom) glTranslated(0.0, std::fabs(box.Height), 0.0);
    if (al.Vert == TGLTextVertAdjust::vaCenter) glTranslated(0.0, box.Height / 2.0, 0.0);
    glTranslated(0.0, -box.FirstAscent, 0.0);
    // Every run's place in the block: lines go down by the line pitch, a line's runs follow one
    // another by their advances after the line's own offset.
    FPlacedRuns.clear();
    // A first ascent of 1.2 and a factor of 1 give a pitch of 2, so the third line (l = 2) sits at
    // y = -4. The fallback below steps by the same amount.
    const double pitch = box.FirstAscent * 5.0 / 3.0 * FFlag_44;
    for (int l = 0; l < n; ++l) {
        TGLTextItemList* line = FDecodedText->Item(l);
        // The line's own width, for its offset inside the block.
        const double w = FLineWidths[static_cast<size_t>(l)];
        double x = 0.0;
        if (al.Horz == TGLTextHorzAdjust::haCenter) x = (box.Width - w) / 2.0;
        if (al.Horz == TGLTextHorzAdjust::haRight) x = box.Width - w;
        if (x < 0.0) x = 0.0;
        for (int r = 0; r < line->Count(); ++r) {
            TGLTextItem* run = line->Item(r);
            // A run without font entry draws nothing (no text, or no glyphs to be had).
            if (run->TextFontEntry())
                FPlacedRuns.push_back({run->TextFontEntry(), run->Text(), x, -l * pitch, run->TextDescription().TextHeight()});
            // Added for a run without font entry as well, so the runs after it keep their places.
            x += FRunAdvances[static_cast<size_t>(l)][static_cast<size_t>(r)];
        }
    }
    // One call for the whole text when it can be had; otherwise run by run.
    if (FPlacedRuns.empty() || FRunBatch.Draw(FPlacedRuns)) {
        glPopMatrix();
        return;
    }
    for (int l = 0; l < n; ++l) {
        TGLTextItemList* line = FDecodedText->Item(l);
        glPushMatrix();
        // The line's own width, for its offset inside the block.
        const double w = FLineWidths[static_cast<size_t>(l)];
        double offset = 0.0;
        if (al.Horz == TGLTextHorzAdjust::haCenter) offset = (box.Width - w) / 2.0;
        if (al.Horz == TGLTextHorzAdjust::haRight) offset = box.Width - w;
        if (offset > 0.0) glTranslated(offset, 0.0, 0.0);
        for (int r = 0; r < line->Count(); ++r) {
            TGLTextItem* run = line->Item(r);
            const TGLTextDescription& d = run->TextDescription();
            const double h = d.TextHeight();
            glPushMatrix();
            glScaled(h, h, 1.0);
            // A glyph no face has is skipped and logged by the run; nothing throws here.
            run->BuildList(rci);
            glPopMatrix();
            // Comes after the pop because the advance already includes the text height; inside the
            // scaled matrix it would count twice.
            glTranslated(FRunAdvances[static_cast<size_t>(l)][static_cast<size_t>(r)], 0.0, 0.0);
        }
        glPopMatrix();
        // Applied outside the line's own push and pop, so the drops add up from line to line while
        // the sideways offsets do not.
        glTranslated(0.0, -box.FirstAscent * 5.0 / 3.0 * FFlag_44, 0.0);
    }
    glPopMatrix();
}

void TMText_::CalcExtents() {
    // Without lines the extents stay as they are.
    if (FDecodedText->Count() == 0) return;
    TGlyphMetricsSource* m = Metrics();
    // Without metrics, or with a block of no size, the extents are left as they are.
    if (!m) return;
    const TTextMeasure box = MeasureTextLines(*FDecodedText, *m);
    if (box.Width == 0.0 && box.Height == 0.0) return;
    TPoint3D lo, hi;
    MTextLocalBox(MTextAlignment(FFlag71), box.Width, box.Height, lo, hi);
    StoreCorners(lo, hi, FAngle, 0.0);
}

void TMText_::ForceRebuildExtents() {
    // The maximum starts at the smallest value and the minimum at the largest, so nothing of the
    // old box remains.
    FMaxExtent = MinPoint3DValue;
    FMinExtent = MaxPoint3DValue;
    CalcExtents();
    ExcludeOption(TEntityOption::eoExtentsDirty);
}

void TMText_::Assign(const TGLZorvSceneObject& Source) {
    if (const auto* t = dynamic_cast<const TMText_*>(&Source)) {
        FFlag_42 = t->FFlag_42;
        FFlag_43 = t->FFlag_43;
        FFlag_44 = t->FFlag_44;
    }
    TText_::Assign(Source);
    // Comes last, so the parse works on the text and height as they stand after the base class has
    // assigned.
    NotifyChange(this);
}

// Fp1 is in the entity's own axes while d is in world axes, hence the way there and back. With
// extrusion (0, 0, -1) a move by +1 in world x lowers Fp1.x by 1. The direction in FAlign_pt is
// not a place and stays.
void TMText_::Move_(const TPoint3D& d) {
    const TPoint3D w = OcsToWcsPoint(Extrusion(), Fp1);
    Fp1 = WcsToOcsPoint(Extrusion(), {w.x + d.x, w.y + d.y, w.z + d.z});
    // Extents, corners and picking follow the text to its new place.
    NotifyChange(this);
}

// The blank entity has a spacing factor of 1 and attachment 0, which means left and base line.
CAD_REGISTER_ENTITY_KIND(MText, EntityKind::MText, [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
    return std::make_unique<TMText_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, NullPoint3D, NullPoint3D, "", "", 0.0,
                                     0.0, 0.0, 0.0, 1.0, 0.0, 0, 0, 0, 0, 0, 0, &L, EntityKind::MText, "");
})
