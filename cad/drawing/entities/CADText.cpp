/*
 * Measures, places, draws and picks single-line texts, and builds attributes and attribute
 * definitions on top of them. MeasureTextLine and PlaceTextLine turn a string into a box in em
 * units; BuildList draws with that placement and CalcExtents stores the same box as four world
 * corners, so the two must apply the same steps in the same order. Picking and window selection
 * work on those corners after projection to the window. DoRender has to fetch the font entry
 * before BuildList can draw, and a change notice clears the corners so that the next extents query
 * measures again.
 */
#include "CADText.h"

#include <GL/gl.h>

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "CADDocument.h"
#include "CADLtypeExpansion.h"
#include "EntityHelpers.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADEntities::ToQ;
using CADUtilities::AddPoint3D;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::OcsMatrix;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorLength;
using CADUtilitiesGL::MatrixToGLMatrixD;

namespace {

// Compares each axis on its own, so the tolerance spans a cube and not a sphere. A NaN coordinate
// makes the points differ.
bool SamePoint(const TPoint3D& a, const TPoint3D& b, double tol) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

}  // namespace

// ---- the point base ---------------------------------------------------------------------------

TTextPointBase_::TTextPointBase_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                                 double Angle_, const TPoint3D& P1_, int16_t ColIndex, int32_t LayerID,
                                 int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                                 const std::string& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, Thickness_, Angle_, P1_, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle) {}

// Replaces the matrix set by the base call with one that first shifts by P1 and then turns the
// axes, because P1 is given in the entity's own axis system. An axis of zero or non-finite length
// gives no direction to build axes from, so the shift alone remains.
void TTextPointBase_::init_OCS_WCS_matrix(const TPoint3D& OCSaxis) {
    TCAD_Entity::init_OCS_WCS_matrix(OCSaxis);
    const double len = VectorLength(OCSaxis);
    const Matrix ocs = len > 0.0 && std::isfinite(len) ? OcsMatrix(OCSaxis) : IdentityMatrix;
    const Matrix m = MatrixMultiply(TranslationMatrix(Fp1), ocs);
    SetOCS_WCS(&m);
}

// ---- metrics and placement ---------------------------------------------------------------------

TTextLineMetrics MeasureTextLine(TGlyphMetricsSource* Metrics, const QString& FontName, TFontStyles Styles,
                                 const QString& Text) {
    // The string is walked by code point, so a character outside the basic plane counts once and
    // not as two surrogates. A glyph with top 0.5 and box height 0.7 has its bottom at 0.5 - 0.7 =
    // -0.2 and lowers D to that. A and D start at 0, so the box always includes the baseline.
    // Without a metrics source the result is all zeros.
    TTextLineMetrics r;
    if (!Metrics) return r;
    for (char32_t ch : Text.toUcs4()) {
        TGlyphMetrics m;
        if (!Metrics->GlyphMetrics(FontName, Styles, ch, m)) continue;
        r.W += m.Advance;
        r.A = std::max(r.A, static_cast<double>(m.Top));
        r.D = std::min(r.D, static_cast<double>(m.Top) - static_cast<double>(m.BoxHeight));
    }
    return r;
}

TTextPlacement PlaceTextLine(uint8_t HorAlign, uint8_t VertAlign, double TextHeight,
                             const TTextLineMetrics& M) {
    // The offsets stay in em units because they are applied before Scale. With a height of 2.1 and
    // A = 0.7 the scale is 3; a centred line of W = 2 gets Dx = -1, which ends up as 3 drawing
    // units to the left. A height of 0 keeps the scale at 1.
    TTextPlacement p;
    if (TextHeight != 0.0) {
        // The height is that of the tallest glyph of this very text; a text with none above
        // the baseline has no height to scale by and is not drawn.
        if (!(M.A > 0.0)) {
            p.Draw = false;
            return p;
        }
        p.Scale = TextHeight / M.A;
    }
    // Alignment codes other than 1 and 2 leave Dx at 0, so the line starts at the insertion point.
    if (HorAlign == 1) p.Dx = -M.W / 2.0;
    if (HorAlign == 2) p.Dx = -M.W;
    // Code 3 puts the top of the box on the insertion point, code 1 its bottom, and code 2 its
    // middle. With A = 0.7 and D = -0.2, code 2 gives 0.1 - 0.35 = -0.25, so the box runs from
    // -0.45 to 0.45. Other codes keep the baseline on the point.
    switch (VertAlign) {
        case 3:
            p.Dy = -M.A;
            break;
        case 2:
            p.Dy = std::fabs(M.D) / 2.0 - M.A / 2.0;
            break;
        case 1:
            p.Dy = std::fabs(M.D);
            break;
        default:
            break;
    }
    return p;
}

// ---- TText_ ------------------------------------------------------------------------------------

TText_::TText_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
               const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
               const std::string& TextStyleName_, double TextHeight_, double XScale_, double ObliqueAngle_,
               int Flag71_, int HorAlign_, int Flag73_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
               TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TTextPointBase_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, ColIndex, LayerID, LinetypeID,
                      ParentEntityList_, EntityKind_, Entityhandle),
      FTextStr(TextString_),
      FTextStyleName(TextStyleName_),
      FAlign_pt(SamePoint(AlignmentPoint_, NullPoint3D, 1e-10) ? P1_ : AlignmentPoint_),
      FTextHeight(TextHeight_),
      FXScale(XScale_),
      FObliqueAngle(ObliqueAngle_),
      FFlag71(static_cast<uint8_t>(Flag71_)),
      FHor_Align(static_cast<uint8_t>(HorAlign_)),
      FFlag73(static_cast<uint8_t>(Flag73_)) {}

// The font entry was requested with this object as its client, so it is given back under the same
// pointer before the object goes. After DestroyHandle there is normally nothing left to release.
TText_::~TText_() { ReleaseFontEntry(); }

// An equal value returns early, which keeps the measured corners and sends no notice. Numbers are
// compared exactly, without a tolerance. None of the fields set this way affects which font entry
// is held, so the entry stays.
#define TEXT_SETTER(Name, Field, Type)   \
    void TText_::Set##Name(Type Value) { \
        if (Value == Field) return;      \
        Field = Value;                   \
        NotifyChange(this);              \
    }
TEXT_SETTER(TextHeight, FTextHeight, double)
TEXT_SETTER(ObliqueAngle, FObliqueAngle, double)
TEXT_SETTER(XScale, FXScale, double)
TEXT_SETTER(Flag71, FFlag71, uint8_t)
TEXT_SETTER(Flag73, FFlag73, uint8_t)
TEXT_SETTER(Hor_Align, FHor_Align, uint8_t)
TEXT_SETTER(TextStyleName, FTextStyleName, const std::string&)
#undef TEXT_SETTER

void TText_::SetTextStr(const std::string& Value) {
    if (Value == FTextStr) return;
    FTextStr = Value;
    NotifyChange(this);
}

// A move within the tolerance is ignored. Unlike the constructor, which takes P1 when the
// alignment point is the origin, this stores the origin as given.
void TText_::SetAlign_pt(const TPoint3D& Value) {
    if (SamePoint(Value, FAlign_pt, 1e-10)) return;
    FAlign_pt = Value;
    NotifyChange(this);
}

// Null without a document. MeasureTextLine then returns zeros, and PlaceTextLine refuses to draw a
// text that has a height.
TGlyphMetricsSource* TText_::Metrics() const {
    TCAD_Document* doc = Document();
    return doc ? &doc->TextMetrics() : nullptr;
}

// Passes this text as the client, which is also the pointer Release needs later. An entry already
// held is kept, so repeated draws do not request it again.
void TText_::AcquireFontEntry() {
    if (FTextFontEntry) return;
    TCAD_Document* doc = Document();
    if (!doc) return;
    FTextFontEntry =
        doc->GLFontManager().GetFontBase(FFontName, TFontStyles{}, static_cast<float>(FTextExtrusion), this);
}

// The field is cleared before the manager is called, so a callback that arrives during Release
// finds no entry and cannot lead to a second release. Without a document the pointer is simply
// forgotten.
void TText_::ReleaseFontEntry() {
    if (!FTextFontEntry) return;
    TGlyphFontEntry* e = FTextFontEntry;
    FTextFontEntry = nullptr;
    if (TCAD_Document* doc = Document()) doc->GLFontManager().Release(e, this);
}

// Only the entry held now is dropped; a notice about another entry leaves the current one in
// place.
void TText_::FontEntryDropped(TGlyphFontEntry* Entry) {
    if (Entry == FTextFontEntry) FTextFontEntry = nullptr;
}

// The entry goes back before the base class tears down its own part. A later DoRender can fetch a
// new one.
void TText_::DestroyHandle() {
    ReleaseFontEntry();
    TTextPointBase_::DestroyHandle();
}

// The font manager is recognised by its address. Its notice concerns the glyphs alone, so the
// entry is forgotten without a release, while the corners stay and the base class is not told. Any
// other sender means that the text itself may have changed, so the corners are cleared before the
// notice goes on.
void TText_::NotifyChange(const void* Sender) {
    if (Document() && Sender == &Document()->GLFontManager()) {
        FTextFontEntry = nullptr;
        return;
    }
    ExtentPoints.clear();
    TTextPointBase_::NotifyChange(Sender);
}

void TText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                      TParentDrawStates ParentDrawStates) {
    // Must come before the base call, since BuildList draws nothing while the entry is null. An
    // empty text never asks for a font.
    if (!FTextStr.empty()) AcquireFontEntry();
    TTextPointBase_::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
}

void TText_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
    if (!FTextFontEntry || FTextStr.empty()) return;
    const QString text = ToQ(FTextStr);
    const TTextPlacement p =
        PlaceTextLine(FHor_Align, FFlag73, FTextHeight, MeasureTextLine(Metrics(), FFontName, {}, text));
    if (!p.Draw) return;
    // OpenGL applies the matrix given last to the glyphs first: they are shifted by Dx and Dy,
    // scaled to height, rotated, stretched along X and then carried into the world. StoreCorners
    // repeats the rotation and stretch in this order; changing one side alone would separate the
    // drawn text from its pick box.
    glPushMatrix();
    const auto m = MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(m.data());
    // A factor of 0 means that none was set. Scaling by it would flatten the text to a line.
    if (FXScale != 0.0) glScaled(FXScale, 1.0, 1.0);
    if (FAngle != 0.0) glRotated(FAngle, 0.0, 0.0, 1.0);
    glScaled(p.Scale, p.Scale, 1.0);
    glTranslated(p.Dx, p.Dy, 0.0);
    // Keeps polygon state set by the glyph list, such as fill mode or culling, from reaching
    // whatever is drawn next.
    glPushAttrib(GL_POLYGON_BIT);
    // One call for the whole text; a glyph no face has is skipped (and logged) by the font.
    if (const uint32_t list = FTextFontEntry->RunList(text)) glCallList(list);
    glPopAttrib();
    glPopMatrix();
}

// Corners are stored as upper left, lower left, lower right, upper right, so neighbours in the
// list share an edge, which the edge tests and the polygon test need. At 90 degrees the corner (4,
// 1) turns to (-1, 4), and a width factor of 0.5 then makes it (-0.5, 4). The stretch follows the
// rotation, as in BuildList.
void TText_::StoreCorners(const TPoint3D& Lo, const TPoint3D& Hi, double AngleDeg, double XScale) {
    ExtentPoints.clear();
    const double a = AngleDeg * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const Matrix* m = OCS_WCS();
    const TPoint3D local[4] = {
        {Lo.x, Hi.y, Hi.z}, {Lo.x, Lo.y, Hi.z}, {Hi.x, Lo.y, Hi.z}, {Hi.x, Hi.y, Hi.z}};
    for (const TPoint3D& q : local) {
        TPoint3D r{q.x * c - q.y * s, q.x * s + q.y * c, q.z};
        if (XScale != 0.0) r.x *= XScale;
        ExtentPoints.push_back(m ? TransformPoint(r, *m) : r);
    }
    // Both start at the opposite extreme, so the first corner replaces them.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    for (const TPoint3D& w : ExtentPoints) {
        MaxPoint3D(mx, w);
        MinPoint3D(mn, w);
    }
    SetExtents(mx, mn);
}

void TText_::CalcExtents() {
    // Measured from the glyph metrics, so that a text counts in zoom-all and window selection.
    ExtentPoints.clear();
    // Leaves the corner list empty, which ProjectedCorners takes as nothing to pick.
    if (FTextStr.empty()) return;
    const TTextLineMetrics lm = MeasureTextLine(Metrics(), FFontName, {}, ToQ(FTextStr));
    const TTextPlacement p = PlaceTextLine(FHor_Align, FFlag73, FTextHeight, lm);
    // A is at least 0 and D at most 0, so they are equal only when both are 0. Together with a
    // zero width this means that no glyph was measured.
    if (!p.Draw || (lm.W == 0.0 && lm.A == lm.D)) return;
    // From here on the box is in drawing units: Dx = -1, W = 2 and a scale of 3 give x from -3 to
    // 3.
    const TPoint3D lo{(p.Dx) * p.Scale, (p.Dy + lm.D) * p.Scale, 0.0};
    const TPoint3D hi{(p.Dx + lm.W) * p.Scale, (p.Dy + lm.A) * p.Scale, 0.0};
    StoreCorners(lo, hi, FAngle, FXScale);
}

void TText_::Assign(const TGLZorvSceneObject& Source) {
    TTextPointBase_::Assign(Source);
    // A source that is not a text supplies only what the base class copies. The font entry is not
    // taken over, because it is held in the name of the source.
    if (const auto* t = dynamic_cast<const TText_*>(&Source)) {
        Fp1 = t->Fp1;
        // Degrees on both sides, for attributes too, since their constructor has already converted
        // the angle.
        FAngle = t->FAngle;
        FTextHeight = t->FTextHeight;
        FTextStr = t->FTextStr;
        FTextStyleName = t->FTextStyleName;
        FAlign_pt = t->FAlign_pt;
        FHor_Align = t->FHor_Align;
        FFlag71 = t->FFlag71;
        FFlag73 = t->FFlag73;
        FXScale = t->FXScale;
        FObliqueAngle = t->FObliqueAngle;
        NotifyChange(this);
    }
}

// Both points shift by the same amount, so the offset between them that ClosestVertex uses stays
// the same.
void TText_::Move_(const TPoint3D& d) {
    FAlign_pt = AddPoint3D(FAlign_pt, d);
    Fp1 = AddPoint3D(Fp1, d);
    NotifyChange(this);
}

bool TText_::ProjectedCorners(const TFangContextInfo& FCI, std::array<TWinPoint, 4>& W) const {
    // Current corners: the extents query measures when they are stale.
    auto* self = const_cast<TText_*>(this);
    // The call is made for its side effect of measuring stale corners; the returned limits are not
    // used. The corners are already in world coordinates, so the mapping gets only the context's
    // matrix and not the text's own.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    self->max_min_extents(mx, mn);
    if (ExtentPoints.size() != 4 || !FCI.map_fn) return false;
    for (size_t i = 0; i < 4; ++i) W[i] = FCI.map_fn(ExtentPoints[i], FCI.OCS);
    return true;
}

bool TText_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) {
    std::array<TWinPoint, 4> w;
    if (!ProjectedCorners(FangContext, w)) return false;
    // The test runs on the projected outline, so for a rotated text the empty corners of its
    // upright bounding rectangle do not count as a hit.
    TPointList poly;
    for (const TWinPoint& q : w) poly.push_back({static_cast<double>(q.X), static_cast<double>(q.Y), 0.0});
    return CADUtilities::PointInPolygon({static_cast<double>(p.X), static_cast<double>(p.Y), 0.0}, poly);
}

bool TText_::IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                           const TWinPoint& RectP2) {
    std::array<TWinPoint, 4> w;
    if (!ProjectedCorners(FangContext, w)) return false;
    // Walks the closed outline edge by edge, 3-2, 2-1, 1-0, 0-3. Only the edges are tested here;
    // whether a point lies within the box is left to Is_Point_Inside_Object3D.
    return CADUtilities::SegmentTouchesWinRect(w[3], w[2], RectP1, RectP2) ||
           CADUtilities::SegmentTouchesWinRect(w[2], w[1], RectP1, RectP2) ||
           CADUtilities::SegmentTouchesWinRect(w[1], w[0], RectP1, RectP2) ||
           CADUtilities::SegmentTouchesWinRect(w[0], w[3], RectP1, RectP2);
}

bool TText_::IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                            const TWinPoint& RectP2) {
    // Never inside a window without a measured box.
    std::array<TWinPoint, 4> w;
    if (!ProjectedCorners(FangContext, w)) return false;
    // The rectangle may be dragged in any direction. Corners (10, 5) and (2, 20) give x from 2 to
    // 10 and y from 5 to 20, and a text corner exactly on the border counts as outside.
    const int32_t x0 = std::min(RectP1.X, RectP2.X), x1 = std::max(RectP1.X, RectP2.X);
    const int32_t y0 = std::min(RectP1.Y, RectP2.Y), y1 = std::max(RectP1.Y, RectP2.Y);
    return std::all_of(w.begin(), w.end(),
                       [&](const TWinPoint& q) { return q.X > x0 && q.X < x1 && q.Y > y0 && q.Y < y1; });
}

void TText_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Integer division: widths of 10 and 11 both give a window reaching 5 to each side.
    const int32_t h = FCI.Fangrectwidth / 2;
    const TWinPoint a{P_.X - h, P_.Y - h}, b{P_.X + h, P_.Y + h};
    if (!IsTouchRect3D(FCI, a, b)) return;
    // The text is reported as touched before the snap mode is looked at, so it can be picked even
    // when its points are not offered.
    Fangresult.EList.push_back(this);
    TCAD_Document* doc = Document();
    if (!doc || !FCI.map_fn || (doc->Globals().OSMode & 64) == 0) return;
    const Matrix* m = OCS_WCS();
    // Inside a block the text's matrix leads only to block coordinates, so the parent matrix is
    // added to get the world point that is reported.
    Matrix parent = IdentityMatrix;
    if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
        parent = ParentEntityList()->parentMatrix();
    const std::optional<Matrix> own = CADUtilities::CombineMatrices(m, &parent);
    // Two candidates in the text's own coordinates, whose origin is P1. With P1 at (10, 5, 0) and
    // the alignment point at (14, 5, 0) they are (0, 0, 0) and (4, 0, 0).
    for (const TPoint3D& local :
         {NullPoint3D, TPoint3D{FAlign_pt.x - Fp1.x, FAlign_pt.y - Fp1.y, FAlign_pt.z - Fp1.z}}) {
        const TPoint3D world = own ? TransformPoint(local, *own) : local;
        const std::optional<Matrix> pm = CADUtilities::CombineMatrices(m, FCI.OCS);
        const TWinPoint wp = FCI.map_fn(local, pm ? &*pm : nullptr);
        // The entity is recorded only when the check accepts the candidate, so an earlier, better
        // hit keeps its place.
        if (Check_closest_vertex(wp, P_, Fangresult, 64, world)) Fangresult.Entity = this;
    }
}

// ---- attributes --------------------------------------------------------------------------------

TAttrib_::TAttrib_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
                   const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
                   const std::string& TagStr_, const std::string& TextStyle_, double TextHeight_,
                   double XScale_, double ObliqueAngle_, int Flag70_, int Flag71_, int HorAlign_, int Flag73_,
                   int Flag74_, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                   TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TText_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, AlignmentPoint_, TextString_, TextStyle_,
             TextHeight_, XScale_, ObliqueAngle_, Flag71_, HorAlign_, Flag74_, ColIndex, LayerID, LinetypeID,
             ParentEntityList_, EntityKind_, Entityhandle),
      FTagStr(TagStr_),
      FAttribFlag(static_cast<uint8_t>(Flag70_)),
      FFlag74(static_cast<uint8_t>(Flag74_)) {
    (void)Flag73_;  // the field length of the exchange file; not kept
    // Passed in radians, kept in degrees.
    FAngle = Angle1_ * 180.0 / std::numbers::pi;
}

// Unlike the text setters this one does not compare first, so both notices go out even for an
// unchanged value. The class is a parameter so that TAttdef_ can share it.
#define ATTRIB_SETTER(Cls, Name, Field, Type) \
    void Cls::Set##Name(Type Value) {         \
        Field = Value;                        \
        NotifyChange(this);                   \
        NotifyEntityDataChange(this);         \
    }
ATTRIB_SETTER(TAttrib_, TagStr, FTagStr, const std::string&)
ATTRIB_SETTER(TAttrib_, AttribFlag, FAttribFlag, uint8_t)
ATTRIB_SETTER(TAttrib_, Flag74, FFlag74, uint8_t)
ATTRIB_SETTER(TAttrib_, InsertRotation, FInsertRotation, double)
ATTRIB_SETTER(TAttdef_, Promptstr, FPromptStr, const std::string&)
#undef ATTRIB_SETTER

void TAttrib_::Assign(const TGLZorvSceneObject& Source) {
    // The base call also sends the change notice. The fields copied after it do not enter the
    // measured box.
    TText_::Assign(Source);
    if (const auto* a = dynamic_cast<const TAttrib_*>(&Source)) {
        FTagStr = a->FTagStr;
        FAttribFlag = a->FAttribFlag;
        FFlag74 = a->FFlag74;
        FInsertRotation = a->FInsertRotation;
    }
}

TAttdef_::TAttdef_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle1_,
                   const TPoint3D& P1_, const TPoint3D& AlignmentPoint_, const std::string& TextString_,
                   const std::string& TagStr_, const std::string& Promptstr_, const std::string& TextStyle_,
                   double TextHeight_, double XScale_, double ObliqueAngle_, int Flag70_, int Flag71_,
                   int HorAlign_, int Flag73_, int Flag74_, int16_t ColIndex, int32_t LayerID,
                   int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                   const std::string& Entityhandle)
    : TAttrib_(LW, LTS, Visi, Extr, Thickness_, Angle1_, P1_, AlignmentPoint_, TextString_, TagStr_,
               TextStyle_, TextHeight_, XScale_, ObliqueAngle_, Flag70_, Flag71_, HorAlign_, Flag73_, Flag74_,
               ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_, Entityhandle),
      FPromptStr(Promptstr_) {}

// A source that is a plain attribute leaves the present prompt as it is.
void TAttdef_::Assign(const TGLZorvSceneObject& Source) {
    TAttrib_::Assign(Source);
    if (const auto* a = dynamic_cast<const TAttdef_*>(&Source)) FPromptStr = a->FPromptStr;
}

// ---- registration ------------------------------------------------------------------------------

namespace {
// The constructors differ in the strings they take: an attribute adds a tag, a definition a tag
// and a prompt. The result has no text, so it neither requests a font nor draws until it is
// filled.
template <typename T>
std::unique_ptr<TCAD_Entity> NewEmptyText(TCAD_EntityList& L, uint8_t Kind) {
    if constexpr (std::is_same_v<T, TText_>)
        return std::make_unique<TText_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, NullPoint3D, NullPoint3D, "", "",
                                        0.0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, &L, Kind, "");
    else if constexpr (std::is_same_v<T, TAttrib_>)
        return std::make_unique<TAttrib_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, NullPoint3D, NullPoint3D, "", "",
                                          "", 0.0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, &L, Kind, "");
    else
        return std::make_unique<TAttdef_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, NullPoint3D, NullPoint3D, "", "",
                                          "", "", 0.0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, &L, Kind, "");
}
}  // namespace

// Each factory passes the kind that belongs to its class, so the kind number and the dynamic type
// agree.
CAD_REGISTER_ENTITY_KIND(Text, EntityKind::Text,
                         [](TCAD_EntityList& L) { return NewEmptyText<TText_>(L, EntityKind::Text); })
CAD_REGISTER_ENTITY_KIND(Attrib, EntityKind::Attrib,
                         [](TCAD_EntityList& L) { return NewEmptyText<TAttrib_>(L, EntityKind::Attrib); })
CAD_REGISTER_ENTITY_KIND(Attdef, EntityKind::Attdef,
                         [](TCAD_EntityList& L) { return NewEmptyText<TAttdef_>(L, EntityKind::Attdef); })

namespace {
// The texts of complex line types: left on the base line at their place, no style of their own.
const bool TextPieceMaker = [] {
    // Installed during static initialisation, as a side effect of giving TextPieceMaker its value.
    LineTypePieceMakers().AddText = [](TCAD_EntityList& List, const TLineTypeText& T,
                                       const TLineTypePieceAttributes& At) {
        if (T.Text.empty()) return;
        // The position serves as both insertion and alignment point, and all alignment codes are
        // 0, so no offset is applied. The empty style name means the piece never keeps a text
        // style in use. The list takes ownership.
        List.AddEntity(std::make_unique<TText_>(At.LineWidth, 1.0, At.Visible, ZAxis3D, 0.0, T.RotationDeg, T.Position,
                                                T.Position, T.Text, "", T.Height, 1.0, 0.0, 0, 0, 0, At.ColIndex,
                                                At.LayerID, At.LinetypeID, &List, EntityKind::Text, ""));
    };
    return true;
}();
}  // namespace
