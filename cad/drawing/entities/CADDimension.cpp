/*
 * Draws a dimension as a set of simple entities (lines, arrowheads, text, points) kept in a block
 * of its own in the document's block table. The constructor makes that block and the destructor
 * takes it out again, while the block's handle is the link by which it is found. Setters only
 * store values and mark the dimension dirty; DoRender rebuilds the content when needed and
 * BuildList then draws the block under the dimension's own matrix. During a rebuild the shared
 * helpers decide what fits between the extension lines, then add the parts; they rely on FBlockPtr
 * being set and on the text frame being computed before the dimension line is cut. The line's
 * definition point is held in object coordinates (OCS), the text midpoint in world coordinates
 * (WCS), so moving, picking and extents treat them differently.
 */
#include "CADDimension.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "CADBlocks.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADFace.h"
#include "CADGlobals.h"
#include "CADInsert.h"
#include "CADLWPolyline.h"
#include "CADLayer.h"
#include "CADLine.h"
#include "CADMText.h"
#include "CADPoint.h"
#include "CADXml.h"
#include "EntityHelpers.h"
#include "GLConversions.h"
#include "Intersections.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADEntities::kSame;
using CADEntities::UnitOr;
using CADUtilities::AddPoint3D;
using CADUtilities::Distance3D;
using CADUtilities::DotProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::OcsToWcs;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::StrFromXML;
using CADUtilities::StrToXML;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VectorAngleXY;

namespace {

// The object snap bit that must be set in OSMode before ClosestVertex offers the definition
// points; the same bit is reported with each candidate.
constexpr int32_t kOsModeDimensionPoints = 64;

// Quarter turn counter-clockwise in the XY plane: (1,0) becomes (0,1). The length is kept for a
// flat vector, and z is dropped.
TPoint3D TurnLeft(const TPoint3D& V) { return {-V.y, V.x, 0.0}; }

// Changes only the letters a to z, whatever the locale; other bytes pass through.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// The variable list is expanded with the same comparison for both of its entry kinds, so a
// variable added to the list is compared here without further work. Numbers are compared exactly,
// with no tolerance.
bool SameDimStyleValues(const TCAD_DimStyle& A, const TCAD_DimStyle& B) {
#define CAD_DIMSTYLE_COMPARE(name, kind, def, id) \
    if (!(A.name() == B.name())) return false;
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_COMPARE, CAD_DIMSTYLE_COMPARE)
#undef CAD_DIMSTYLE_COMPARE
    return true;
}

// With a document whose block table is alive, the new dimension at once gets an empty block;
// otherwise it has neither block nor handle and Rebuild has nothing to fill.
TDimension_::TDimension_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex,
                         int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_,
                         uint8_t EntityKind_, const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0.0, ParentEntityList_, EntityKind_,
                  Entityhandle) {
    TCAD_Document* Doc = Document();
    if (!Doc || !Doc->BlocklisteIfAlive()) return;
    TCAD_BlockList& Blocks = Doc->Blockliste();
    // The smallest free number is taken: with D1 and D3 in the table the new block is named D2.
    const std::string Name = Blocks.GetUniqueName();
    TCAD_Block* B = Blocks.NewItem();
    B->SetBlockName(Name);
    // A handle of the drawing's seed, so that the block is found again by it and by nothing else.
    B->SetHandle(Doc->Globals().IncHandseed());
    FBlockhandle = B->Handle();
    FBlockPtr = B;
}

TDimension_::~TDimension_() {
    // A dimension inside a block dies with its block while the table is being emptied: the
    // table then takes care of every block itself.
    TCAD_EntityList* L = ParentEntityList();
    if (L && L->ListType == TEntityListType::eltBlock) return;
    TCAD_Document* Doc = Document();
    TCAD_BlockList* Blocks = Doc ? Doc->BlocklisteIfAlive() : nullptr;
    if (!Blocks || FBlockhandle.empty()) return;
    // The block is looked up again by handle instead of using FBlockPtr, so a block that has
    // already left the table is not touched through a stale pointer.
    if (TCAD_Block* B = Blocks->GetBlockByHandle(FBlockhandle)) {
        // Remove hands over ownership, so the block and its entities are destroyed when Gone
        // leaves this scope.
        std::unique_ptr<TCAD_Block> Gone = Blocks->Remove(B);
    }
}

// ---- fields ----------------------------------------------------------------------------------

TCAD_Block* TDimension_::Block() {
    // The lookup happens once and is then cached; a failed one is repeated at the next call, which
    // lets a block that enters the table later still be found. Finding it makes extents and matrix
    // stale, because CalcExtents uses the bare definition points as long as there is no block.
    if (!FBlockPtr) {
        TCAD_Document* Doc = Document();
        TCAD_BlockList* Blocks = Doc ? Doc->BlocklisteIfAlive() : nullptr;
        FBlockPtr = Blocks && !FBlockhandle.empty() ? Blocks->GetBlockByHandle(FBlockhandle) : nullptr;
        if (FBlockPtr) {
            IncludeOption(TEntityOption::eoExtentsDirty);
            IncludeOption(TEntityOption::eoOCSWCSDirty);
        }
    }
    return FBlockPtr;
}

// A move within kSame counts as no change and costs no rebuild. The dirty mark is set before the
// notifications, so whoever is notified meets a dimension already marked.
void TDimension_::SetPointField(TPoint3D& Field, const TPoint3D& Value) {
    if (SamePoint3D(Field, Value, kSame)) return;
    Field = Value;
    MarkDirty();
    NotifyChange(this);
    NotifyEntityDataChange(this);
}

void TDimension_::SetLineDefPoint(const TPoint3D& Value) { SetPointField(Flinedefpt, Value); }
void TDimension_::SetTextMidPoint(const TPoint3D& Value) { SetPointField(Ftextmidpt, Value); }

#define DIMENSION_SETTER(Name, Field, Type)   \
    void TDimension_::Set##Name(Type Value) { \
        if (Field == Value) return;           \
        Field = Value;                        \
        MarkDirty();                          \
        NotifyChange(this);                   \
        NotifyEntityDataChange(this);         \
    }
// These setters compare exactly, unlike the point setters, and setting the same value again
// neither marks the dimension dirty nor notifies anyone.
DIMENSION_SETTER(StyleHandle, FStylehandle, const std::string&)
DIMENSION_SETTER(TextAngle, FTextAngle, double)
DIMENSION_SETTER(Text, FText, const std::string&)
#undef DIMENSION_SETTER

int16_t TDimension_::WithTypeBits(int16_t Value) const {
    // Replaces the bits under kDimTypeMask by those of the actual class and keeps the remaining
    // flag bits, so the stored type cannot contradict the object's class.
    return static_cast<int16_t>((Value & ~kDimTypeMask) | TypeBits());
}

void TDimension_::SetDimensionType(int16_t Value) {
    // Normalised before the comparison, so a value that differs from the stored one only in its
    // type bits is no change.
    Value = WithTypeBits(Value);
    if (FDimensionType == Value) return;
    FDimensionType = Value;
    MarkDirty();
    NotifyChange(this);
    NotifyEntityDataChange(this);
}

// ---- style and text --------------------------------------------------------------------------

const TCAD_DimStyle* TDimension_::Style() const {
    TCAD_Document* Doc = Document();
    if (!Doc) return nullptr;
    // An unknown style handle falls back to the drawing's current settings, so the answer is null
    // only without a document.
    if (const TCAD_DimStyle* S = Doc->DimStyles().GetDimStyle_ByHandle(FStylehandle)) return S;
    return &Doc->Globals().Dimstyle();
}

std::string TDimension_::FormatNumber(double Value) {
    if (!std::isfinite(Value)) return {};
    if (Value == 0.0) Value = 0.0;  // no "-0"
    std::array<char, 64> Buf{};
    const auto R = std::to_chars(Buf.data(), Buf.data() + Buf.size(), Value, std::chars_format::general, 15);
    return std::string(Buf.data(), R.ptr);
}

// Builds the text in layers: the rounded number, then DIMPOST around it, then the alternate value,
// and last the dimension's own text, which can wrap or replace all of it. In each pattern "<>"
// marks the place of the value.
void TDimension_::FormatMeasurement(const TCAD_DimStyle& S, std::string& aText, double Value) const {
    // Half away from zero; the places are bounded so that the factor stays a finite power of ten.
    const int Places = std::clamp<int>(S.DIMDEC(), -15, 15);
    // Negative places round in front of the decimal point: with DIMDEC -1 the factor is 0.1, so 47
    // becomes 4.7, is rounded to 5 and comes back as 50.
    const double F = std::pow(10.0, Places);
    const double Scaled = Value * F;
    // Adding half with the sign of the value before cutting off the fraction treats both signs
    // alike: with no decimals 2.5 gives 3 and -2.5 gives -3.
    double Rounded = std::trunc(Scaled + (Scaled < 0.0 ? -0.5 : 0.5)) / F;
    // A huge value can overflow when scaled, such as 1e300 with 15 places; it is then shown
    // unrounded instead of being lost as infinity.
    if (!std::isfinite(Scaled)) Rounded = Value;
    std::string Num = FormatNumber(Rounded);
    const std::string& Post = S.DIMPOST();
    // Without "<>" DIMPOST is a plain suffix, so "mm" turns 3 into "3mm". With "<>" a space is put
    // on both sides of the number, so "R<>" gives "R 3 " including the last space.
    if (!Post.empty()) {
        const size_t At = Post.find("<>");
        Num =
            At == std::string::npos ? Num + Post : Post.substr(0, At) + " " + Num + " " + Post.substr(At + 2);
    }
    const std::string& APost = S.DIMAPOST();
    // The alternate value is computed from the unrounded measurement and is not subject to DIMDEC.
    // With DIMALTF 25.4 and DIMAPOST " [<>]" a measurement of 2 reads "2 [50.8]".
    if (S.DIMALT() != 0 && !APost.empty()) {
        const std::string Alt = FormatNumber(Value * S.DIMALTF());
        const size_t At = APost.find("<>");
        Num += At == std::string::npos ? Alt + APost : APost.substr(0, At) + Alt + APost.substr(At + 2);
    }
    // An own text without "<>" replaces everything built so far; "about <>" keeps it and gives
    // "about 3".
    if (!FText.empty()) {
        const size_t At = FText.find("<>");
        Num = At == std::string::npos ? FText : FText.substr(0, At) + Num + FText.substr(At + 2);
    }
    aText = Num;
}

// Tells whether the dimension line must stop behind the arrowhead. The handle "00" stands for the
// filled triangle that AddArrowHeads draws itself; it has a direction, and so has a handle that no
// block answers to. Block names are compared in upper case, so "_ArchTick" is recognised too.
bool TDimension_::ArrowHasDirection(TCAD_Document* Doc, const std::string& BlockHandle) {
    if (BlockHandle == "00" || !Doc) return true;
    const TCAD_Block* B = Doc->Blockliste().GetBlockByHandle(BlockHandle);
    if (!B) return true;
    static const std::array<const char*, 6> kNoDirection = {"_NONE",     "_ARCHTICK", "_OBLIQUE",
                                                            "_INTEGRAL", "_DOTSMALL", "_SMALL"};
    const std::string Name = Upper(B->BlockName());
    for (const char* N : kNoDirection)
        if (Name == N) return false;
    return true;
}

// Width of the first text line only: each run's measured width is multiplied by its own text
// height, and the sum is widened by a quarter. Runs of 3 and 2 units at height 2 give (6 + 4) *
// 1.25 = 12.5. Without a line or a metrics source the length is 0.
double TDimension_::TextLength(TMText_& T) {
    const TGLTextLines& Lines = T.DecodedText();
    const TGLTextItemList* First = Lines.Item(0);
    TGlyphMetricsSource* M = T.Document() ? &T.Document()->TextMetrics() : nullptr;
    if (!First || !M) return 0.0;
    double W = 0.0;
    for (int r = 0; r < First->Count(); ++r) {
        const TGLTextItem* Run = First->Item(r);
        const TGLTextDescription& D = Run->TextDescription();
        W += MeasureTextLine(M, D.Fontname(), D.TextStyle(), Run->Text()).W * D.TextHeight();
    }
    return W * 1.25;
}

// The tallest run of the first line decides, and unlike TextLength no extra factor is applied.
double TDimension_::TextAscent(TMText_& T) {
    const TGLTextLines& Lines = T.DecodedText();
    const TGLTextItemList* First = Lines.Item(0);
    TGlyphMetricsSource* M = T.Document() ? &T.Document()->TextMetrics() : nullptr;
    if (!First || !M) return 0.0;
    double A = 0.0;
    for (int r = 0; r < First->Count(); ++r) {
        const TGLTextItem* Run = First->Item(r);
        const TGLTextDescription& D = Run->TextDescription();
        A = std::max(A, MeasureTextLine(M, D.Fontname(), D.TextStyle(), Run->Text()).A * D.TextHeight());
    }
    return A;
}

// ---- directions and decisions ----------------------------------------------------------------

TPoint3D TDimension_::E1() const {
    // The dimension line passes through the definition point parallel to D: E1 is where it
    // crosses the extension line of P3, wherever along the line the point was given.
    const TPoint3D& P3 = MeasuredP3();
    const TPoint3D N = TurnLeft(GetDimensionDirection());
    // Only the part of the offset across the line counts. With direction (1,0), P3 = (10,0) and
    // the definition point (4,5), the offset (-6,5) has the share 5 along N, which gives E1 =
    // (10,5). N needs unit length for this.
    return AddPoint3D(P3, ScaleVector(N, DotProduct(SubPoint3D(Flinedefpt, P3), N)));
}

// Points from the measured point to the dimension line, on whichever side that lies. If the line
// passes through P3 itself there is no such vector, and the left normal of the dimension direction
// is used.
TPoint3D TDimension_::GetExtensionDirection() const {
    return UnitOr(SubPoint3D(E1(), MeasuredP3()), TurnLeft(GetDimensionDirection()));
}

// Len is the length that arrowheads need between the extension lines. NoDir1 and DIMBLK1 belong to
// the E2 end, NoDir2 and DIMBLK2 to the E1 end. With DIMASZ 2.5 and DIMSCALE 2 an arrow takes 5:
// two with direction need 10, one beside an "_OBLIQUE" needs 5.
void TDimension_::GetArrowSpace(const TCAD_DimStyle& S, TDimArrowSpace& Space) const {
    const double A = S.DIMASZ() * S.DIMSCALE();
    Space = {};
    Space.Len = 2.0 * A;
    // Ticks replace every arrow block; they have no direction, yet the room of two arrows stays
    // reserved.
    if (S.DIMTSZ() != 0.0) {
        Space.NoDir1 = Space.NoDir2 = true;
        return;
    }
    Space.Len = 0.0;
    TCAD_Document* Doc = Document();
    if (S.DIMSAH() == 1) {
        Space.NoDir1 = !ArrowHasDirection(Doc, S.DIMBLK1());
        Space.NoDir2 = !ArrowHasDirection(Doc, S.DIMBLK2());
        if (!Space.NoDir1) Space.Len += A;
        if (!Space.NoDir2) Space.Len += A;
    } else {
        const bool Dir = ArrowHasDirection(Doc, S.DIMBLK());
        Space.NoDir1 = Space.NoDir2 = !Dir;
        if (Dir) Space.Len += 2.0 * A;
    }
}

// Decides what moves outside the extension lines and returns it as kFit bits. T is the text
// length, Len the arrow room, G the gap and M the measured distance. TextInLine is only ever set
// here, not cleared, so the caller must initialise it.
uint16_t TDimension_::GetFit(const TCAD_DimStyle& S, bool& TextInLine, double T,
                             const TDimArrowSpace& Space) const {
    const double M = GetActualMeasurement();
    const double G = std::fabs(S.DIMGAP()) * S.DIMSCALE();
    const double Len = Space.Len;
    const double Mx = std::max(T, Len), Mn = std::min(T, Len);
    bool Arrows = false, Texts = false;
    // A false condition leaves both flags alone, so a decision taken earlier in the same case
    // survives.
    const auto Both = [&](bool c) {
        if (c) Arrows = Texts = true;
    };
    // DIMTIX 1 keeps the text inside whatever happens; only the arrows can go out. With G = 1, T =
    // 6 and Len = 5, text above the line needs M of at least 8, while text in the line must share
    // it with the arrows and needs 13.
    if (S.DIMTIX() == 1) {
        if (S.DIMTAD() == 1) {
            Arrows = 2 * G + T > M;
        } else {
            TextInLine = true;
            Arrows = 2 * G + T + Len > M;
        }
    } else if (S.DIMTAD() == 1) {
        // Text above the line can overlap the arrows lengthwise, so each is tested alone against
        // M. DIMATFIT 1 sends the arrows out first, 2 the text, 3 the longer of the two; both go
        // when even the shorter does not fit. With G = 1, T = 6, Len = 4, M = 7 and DIMATFIT 3 the
        // text needs 8 and leaves, the arrows need 6 and stay.
        switch (S.DIMATFIT()) {
            case 0:
                Both(2 * G + Mx > M);
                break;
            case 1:
                if (2 * G + Mx > M) Arrows = true;
                Both(2 * G + Mn > M);
                break;
            case 2:
                if (2 * G + Mx > M) Texts = true;
                Both(2 * G + Mn > M);
                break;
            case 3:
                if (T == Len) {
                    Both(2 * G + T > M);
                } else {
                    if (2 * G + Mx > M) (Len > T ? Arrows : Texts) = true;
                    Both(2 * G + Mn > M);
                }
                break;
            default:
                break;
        }
    } else {
        // Text that is not above the line shares the length with the arrows, so both lengths and
        // four gaps must fit together before everything may stay inside.
        const bool Crowded = 4 * G + T + Len > M;
        switch (S.DIMATFIT()) {
            case 0:
                Both(Crowded);
                break;
            case 1:
                if (Crowded) {
                    Arrows = true;
                    Texts = 2 * G + T > M;
                }
                break;
            case 2:
                if (Crowded) {
                    Texts = true;
                    Arrows = 2 * G + Len > M;
                }
                break;
            case 3:
                if (T == Len) {
                    Both(Crowded);
                } else if (Crowded) {
                    // The shorter part goes out first. If the longer one still does not fit, it
                    // goes out instead and the shorter may return. With G = 1, T = 6 and Len = 4,
                    // M = 10 moves only the arrows, whereas M = 7 is too little for the text (8)
                    // but enough for the arrows (6), so only the text moves.
                    if (Len < T) {
                        Arrows = true;
                        if (2 * G + T > M) {
                            Texts = true;
                            Arrows = 2 * G + Len > M;
                        }
                    } else {
                        Texts = true;
                        if (2 * G + Len > M) {
                            Arrows = true;
                            Texts = 2 * G + T > M;
                        }
                    }
                }
                break;
            default:
                break;
        }
    }
    return static_cast<uint16_t>((Arrows ? kFitArrowsOutside : 0) | (Texts ? kFitTextOutside : 0));
}

// ---- the block's content ---------------------------------------------------------------------

void TDimension_::Rebuild() {
    // Block() must run first: the Add helpers called by RebuildBlock use FBlockPtr without testing
    // it.
    if (Block()) {
        TCAD_EntityList& L = FBlockPtr->EntityList();
        L.BeginWrite();
        // Ends the write section on every way out of this scope, including an exception thrown by
        // RebuildBlock.
        struct TEnd {
            TCAD_EntityList& L;
            ~TEnd() { L.EndWrite(); }
        } End{L};
        L.Clear();
        // The frame belongs to the old text; left in place, it could cut the new dimension line at
        // the wrong spot.
        FTextFramePoints.clear();
        RebuildBlock();
        IncludeOption(TEntityOption::eoExtentsDirty);
    }
    if (const TCAD_DimStyle* S = Style()) {
        // A copy of the values is kept, not a pointer, because a style edited in place would
        // otherwise always equal itself and StyleChangedSinceBuild could not notice the edit.
        if (!FBuiltStyle) FBuiltStyle = std::make_unique<TCAD_DimStyle>(S->DimStyle_Name(), nullptr);
        FBuiltStyle->assign(*S);
    }
    // Cleared last, so a rebuild that throws leaves the dimension marked as dirty.
    DimOptions.Exclude(TDimensionOption::doDimensionDirty);
}

// False as long as nothing has been built or there is no style to compare with.
bool TDimension_::StyleChangedSinceBuild() const {
    const TCAD_DimStyle* S = Style();
    return S && FBuiltStyle && !SameDimStyleValues(*S, *FBuiltStyle);
}

// The parts are flat entities in the dimension's object coordinates; BuildList's matrix brings
// them into the world. They take over the dimension's layer.
void TDimension_::AddLine(const TPoint3D& A, const TPoint3D& B, int16_t Col) {
    TCAD_EntityList& L = FBlockPtr->EntityList();
    L.AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, A, B, Col, LayerID(), 0, &L));
}

// The block's list owns the text. The returned pointer serves for measuring and placing during the
// rebuild and ends with the next Clear of the list.
TMText_* TDimension_::AddText(const TCAD_DimStyle& S, const std::string& aText, const TPoint3D& At,
                              const TPoint3D& Dir) {
    TCAD_EntityList& L = FBlockPtr->EntityList();
    auto T = std::make_unique<TMText_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, At, Dir, aText, "",
                                       S.DIMTXT() * S.DIMSCALE(), 0.0, 0.0, 0.0, 1.0, 0.0, 5, 0, 1,
                                       S.DIMCLRT(), LayerID(), 0, &L, EntityKind::MText, "");
    // The direction decides the rotation even where it equals the insertion point.
    T->SetAngle(VectorAngleXY(Dir));
    auto* Raw = static_cast<TMText_*>(L.AddEntity(std::move(T)));
    Raw->EnableLightning(!EntitiyOptions().Contains(TEntityOption::eoNoLightning));
    return Raw;
}

// Writes the field directly: SetTextMidPoint would mark the dimension dirty and notify in the
// middle of its own rebuild. The conversion is needed because the text midpoint is kept in world
// coordinates.
void TDimension_::StoreTextMidPoint(const TPoint3D& P) { Ftextmidpt = OcsToWcs(P, Extrusion()); }

// Corners of the text box around At, widened by the gap, in the order upper left, lower left,
// lower right, upper right as seen along the text. With T = 10, gap 1 and text height 2.5 they lie
// at ±6 along and ±2.25 across. The gap counts by its size, since its sign only says whether
// AddTextFrame draws the box.
void TDimension_::BuildTextFrame(const TCAD_DimStyle& S, double T, const TPoint3D& TextDir,
                                 const TPoint3D& At) {
    const double G = std::fabs(S.DIMGAP()) * S.DIMSCALE();
    const double h = S.DIMTXT() * S.DIMSCALE() / 2.0;
    const TPoint3D U = UnitOr(TextDir, XAxis3D), V = TurnLeft(U);
    const std::array<std::pair<double, double>, 4> C = {
        {{-T / 2 - G, h + G}, {-T / 2 - G, -h - G}, {T / 2 + G, -h - G}, {T / 2 + G, h + G}}};
    FTextFramePoints.clear();
    for (const auto& [x, y] : C)
        FTextFramePoints.push_back(AddPoint3D(At, AddPoint3D(ScaleVector(U, x), ScaleVector(V, y))));
}

void TDimension_::AddDefinitionPoints(const TCAD_DimStyle& S) {
    TCAD_EntityList& L = FBlockPtr->EntityList();
    for (const TPoint3D& P : {MeasuredP2(), MeasuredP3()})
        L.AddEntity(
            std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, P, S.DIMCLRE(), LayerID(), 0, &L));
}

void TDimension_::AddExtensionLines(const TCAD_DimStyle& S) {
    const double Sc = S.DIMSCALE();
    const TPoint3D X = GetExtensionDirection();
    // Each line starts DIMEXO away from the measured point and overshoots the dimension line by
    // DIMEXE. From (10,0) to a dimension line at y = 5, with 1 and 2 at scale 1, it runs from
    // (10,1) to (10,7).
    const TPoint3D O = ScaleVector(X, S.DIMEXO() * Sc), V = ScaleVector(X, S.DIMEXE() * Sc);
    if (S.DIMSE1() != 1) AddLine(AddPoint3D(MeasuredP3(), O), AddPoint3D(E1(), V), S.DIMCLRE());
    if (S.DIMSE2() != 1) AddLine(AddPoint3D(MeasuredP2(), O), AddPoint3D(E2(), V), S.DIMCLRE());
}

void TDimension_::AddArrowHeads(const TCAD_DimStyle& S, bool Outside, const TPoint3D& Dd,
                                const TDimArrowSpace& Space) {
    (void)Space;
    const double Sc = S.DIMSCALE(), A = S.DIMASZ() * Sc;
    const TPoint3D X = GetExtensionDirection();
    // Dd runs from E2 towards E1: "inwards" at E2, "outwards" at E1.
    const TPoint3D a = ScaleVector(Dd, A), w = ScaleVector(X, A / 6.0);
    const TPoint3D e1 = E1(), e2 = E2();
    TCAD_EntityList& L = FBlockPtr->EntityList();
    const bool Light = !EntitiyOptions().Contains(TEntityOption::eoNoLightning);
    // A tick is a slanted stroke centred on the line's end. With DIMTSZ 2 at scale 1, Dd = (1,0)
    // and X = (0,1) it runs from (-1,-1) to (1,1) relative to that end.
    if (S.DIMTSZ() != 0.0) {
        const TPoint3D t =
            AddPoint3D(ScaleVector(X, S.DIMTSZ() * Sc / 2.0), ScaleVector(Dd, S.DIMTSZ() * Sc / 2.0));
        if (S.DIMSD1() != 1) AddLine(SubPoint3D(e2, t), AddPoint3D(e2, t), S.DIMCLRD());
        if (S.DIMSD2() != 1) AddLine(SubPoint3D(e1, t), AddPoint3D(e1, t), S.DIMCLRD());
        return;
    }
    // VectorAngleXY answers in degrees, the insert's rotation is given in radians.
    const double Angle = VectorAngleXY(Dd) * std::numbers::pi / 180.0;
    const auto One = [&](const TPoint3D& End, const std::string& Handle, const TPoint3D& Base, double Rot) {
        TCAD_Entity* E = nullptr;
        if (Handle != "00") {
            TCAD_Document* Doc = Document();
            const std::string Name = Doc ? Doc->Blockliste().GetBlockNameByHandle(Handle) : std::string();
            // The block is scaled by the arrow size, so an arrow block one unit long comes out A
            // long.
            E = L.AddEntity(std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, End, TPoint3D{A, A, A},
                                                       Rot, 0.0, 0.0, 0, 1, 1, Name, S.DIMCLRD(), LayerID(),
                                                       0, &L, EntityKind::Insert, ""));
        } else {
            // The last two corners coincide at the tip, which makes the solid a triangle. Its base
            // is A/3 wide, for example 1 for an arrow of length 3.
            E = L.AddEntity(std::make_unique<TSolid_>(1, 1.0, true, SubPoint3D(Base, w), AddPoint3D(Base, w),
                                                      End, End, ZAxis3D, 0.0, S.DIMCLRD(), LayerID(), 0, &L));
        }
        if (E) E->EnableLightning(Light);
    };
    const std::string& H1 = S.DIMSAH() == 1 ? S.DIMBLK1() : S.DIMBLK();
    const std::string& H2 = S.DIMSAH() == 1 ? S.DIMBLK2() : S.DIMBLK();
    const double Pi = std::numbers::pi;
    // An inside arrow has its base between the two ends and points outwards; an outside arrow is
    // mirrored at its tip. Hence the half turn is swapped between the two cases, and between E2
    // and E1.
    if (S.DIMSD1() != 1)
        One(e2, H1, Outside ? SubPoint3D(e2, a) : AddPoint3D(e2, a), Outside ? Angle : Angle + Pi);
    if (S.DIMSD2() != 1)
        One(e1, H2, Outside ? AddPoint3D(e1, a) : SubPoint3D(e1, a), Outside ? Angle + Pi : Angle);
}

// Draws the line in pieces according to the fit bits, the suppressed halves and the text position.
// DIMSD1 and NoDir1 concern the half at E2, DIMSD2 and NoDir2 the half at E1. FTextPos must be set
// beforehand, and so must the text frame if the text interrupts the line.
void TDimension_::AddDimensionLines(const TCAD_DimStyle& S, const TDimTextOffsets& Off, double T,
                                    bool TextInLine, const TDimArrowSpace& Space, uint16_t Fit,
                                    const TPoint3D& Dd) {
    const double Sc = S.DIMSCALE(), A = S.DIMASZ() * Sc;
    const int16_t Col = S.DIMCLRD();
    const TPoint3D e1 = E1(), e2 = E2();
    const TPoint3D a = ScaleVector(Dd, A);
    const bool ArrowsOut = (Fit & kFitArrowsOutside) != 0, TextOut = (Fit & kFitTextOutside) != 0;
    const bool SD1 = S.DIMSD1() == 1, SD2 = S.DIMSD2() == 1;
    // The line ends, pulled back behind arrows with direction.
    const TPoint3D End2 = Space.NoDir1 ? e2 : AddPoint3D(e2, a);
    const TPoint3D End1 = Space.NoDir2 ? e1 : SubPoint3D(e1, a);
    // The text's ends on the line: Ef towards E1, Fe towards E2.
    // The text centre projected onto the line.
    const TPoint3D C0 = AddPoint3D(e1, ScaleVector(Dd, DotProduct(SubPoint3D(FTextPos, e1), Dd)));
    // With e1 = (10,5), Dd = (1,0), the text centre at (5,7) and T = 4, C0 is (5,5), Ef is (7,5)
    // and Fe is (3,5).
    TPoint3D Ef = AddPoint3D(C0, ScaleVector(Dd, T / 2.0)), Fe = SubPoint3D(C0, ScaleVector(Dd, T / 2.0));
    // Text in the line cuts it where the line crosses the frame, so the gap is included and turned
    // text gets the right opening. The probe line reaches far past both ends to meet the frame
    // even when the text is not between them.
    if (TextInLine && FTextFramePoints.size() == 4) {
        const double Far = 2.0 * (GetActualMeasurement() + Distance3D(e1, e2) + T + 1.0);
        const TPoint3D From = SubPoint3D(e2, ScaleVector(Dd, Far)), To = AddPoint3D(e1, ScaleVector(Dd, Far));
        std::vector<TPoint3D> Hits;
        for (int i = 0; i < 4; ++i) {
            TPoint3D X;
            if (Intersections::IntersectSegments(From, To, FTextFramePoints[(i + 3) % 4], FTextFramePoints[i],
                                                 kSame, true, X))
                Hits.push_back(X);
        }
        // A crossing through a corner can be reported for both adjoining sides, so the nearest and
        // farthest hits are taken instead of the first two. With fewer than two hits the projected
        // text ends stay in use.
        if (Hits.size() >= 2) {
            std::sort(Hits.begin(), Hits.end(), [&](const TPoint3D& P, const TPoint3D& Q) {
                return Distance3D(P, e2) < Distance3D(Q, e2);
            });
            Fe = Hits.front();
            Ef = Hits.back();
        }
    }
    const int Just = S.DIMJUST();
    // For DIMJUST 3 and 4 the line is drawn whole, without regard to the fit bits. The text stands
    // beside an extension line, at E2 for 3 and at E1 for 4, and that side gets an additional line
    // towards it.
    if (Just == 3 || Just == 4) {
        AddLine(End2, End1, Col);
        const TPoint3D X = GetExtensionDirection();
        const TPoint3D& Base = Just == 3 ? e2 : e1;
        AddLine(AddPoint3D(Base, ScaleVector(X, S.DIMEXE())),
                AddPoint3D(Base, ScaleVector(X, T / 2 + Off.Across)), S.DIMCLRE());
    } else if (!ArrowsOut && !TextOut) {
        if (!SD1 && !SD2 && !TextInLine) {
            AddLine(End2, End1, Col);
        } else {
            // A remaining half stops before text that interrupts the line, but runs on beneath
            // text that does not. With the text ends at 3 and 7 and the E1 half suppressed, the E2
            // half ends at 3 in the first case and at 7 in the second.
            if (!SD1) AddLine(End2, SD2 && !TextInLine ? Ef : Fe, Col);
            if (!SD2) AddLine(SD1 && !TextInLine ? Fe : Ef, End1, Col);
        }
    } else {
        // Once the arrows are outside, the stretch between the extension lines is drawn only on
        // request by DIMTOFL or when exactly one half is suppressed.
        const bool Between = !ArrowsOut || S.DIMTOFL() == 1 || (SD1 != SD2);
        if (Between) {
            // Outside arrows take no room between the ends, so the line then reaches the extension
            // lines themselves.
            const TPoint3D B2 = ArrowsOut ? e2 : End2, B1 = ArrowsOut ? e1 : End1;
            if (TextInLine && !TextOut) {
                AddLine(B2, Fe, Col);
                AddLine(Ef, B1, Col);
            } else {
                AddLine(B2, B1, Col);
            }
        }
        if (ArrowsOut) {
            if (!SD1)
                Space.NoDir1 ? AddLine(e2, AddPoint3D(e2, a), Col)
                             : AddLine(SubPoint3D(e2, ScaleVector(a, 2.0)), SubPoint3D(e2, a), Col);
            if (!SD2)
                Space.NoDir2 ? AddLine(e1, SubPoint3D(e1, a), Col)
                             : AddLine(AddPoint3D(e1, ScaleVector(a, 2.0)), AddPoint3D(e1, a), Col);
        }
        if (TextOut) {
            // The line carries the text beyond E2 (DIMJUST 1) or beyond E1.
            const double Run = T + (2.0 * S.DIMGAP() + S.DIMASZ()) * Sc;
            // The run begins behind the arrowhead and is long enough for the text, two gaps and
            // one arrow: T = 6, DIMGAP 1 and DIMASZ 2 at scale 1 give 10.
            if (Just == 1) {
                const TPoint3D Start = SubPoint3D(e2, Space.NoDir1 ? ScaleVector(Dd, S.DIMDLE() * Sc) : a);
                AddLine(Start, SubPoint3D(Start, ScaleVector(Dd, Run)), Col);
            } else {
                const TPoint3D Start = AddPoint3D(e1, Space.NoDir2 ? ScaleVector(Dd, S.DIMDLE() * Sc) : a);
                AddLine(Start, AddPoint3D(Start, ScaleVector(Dd, Run)), Col);
            }
        }
    }
    if (S.DIMDLE() != 0.0) {
        AddLine(e1, AddPoint3D(e1, ScaleVector(Dd, S.DIMDLE())), Col);
        AddLine(e2, SubPoint3D(e2, ScaleVector(Dd, S.DIMDLE())), Col);
    }
}

void TDimension_::AddTextFrame(const TCAD_DimStyle& S) {
    // A negative DIMGAP is the request for a visible frame. The corners come from BuildTextFrame,
    // which must have run in the same rebuild.
    if (S.DIMGAP() >= 0.0 || FTextFramePoints.size() != 4) return;
    TCAD_EntityList& L = FBlockPtr->EntityList();
    L.AddEntity(std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0.0, FTextFramePoints, TBulgelist{},
                                               0.0, 0.0, 1, S.DIMCLRE(), LayerID(), 0, &L));
}

// ---- drawing ---------------------------------------------------------------------------------

void TDimension_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                           TParentDrawStates ParentDrawStates) {
    // The content has to be up to date before the base class draws. Because rebuilding waits until
    // here, several setter calls in a row cost a single rebuild.
    if (NeedsRebuild()) Rebuild();
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
}

void TDimension_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    TCAD_Block* B = Block();
    if (ColIndex() == 0) SetColIndex(7);
    // Leaves before glPushMatrix, so the matrix stack stays balanced.
    if (!B) return;
    glPushMatrix();
    const Matrix* M = OCS_WCS();
    if (M) {
        const TGLMatrixD GL = CADUtilitiesGL::MatrixToGLMatrixD(*M);
        glMultMatrixd(GL.data());
    }
    TCAD_EntityList& L = B->EntityList();
    int32_t Col = ColIndex();
    // Colour 256 means "by layer" and is resolved here, because the block's list needs a concrete
    // colour for its by-block entities. Without a layer 7 is used.
    if (Col == 256) {
        TCAD_Document* Doc = Document();
        const TCAD_Layer* Layer = Doc ? Doc->Layers().GetLayer_ByID(LayerID()) : nullptr;
        Col = Layer ? Layer->ColIndex : 7;
    }
    L.BeginWrite();
    L.SetBlockColInx(Col);
    if (ParentEntityList()) L.SetDrawStyle(ParentEntityList()->DrawStyle());
    L.EndWrite();
    // A selected parent passes its state on; otherwise the dimension's own selection decides how
    // the content is shown.
    B->Render(rci, ParentDrawStates.ParentChoosed ? ParentDrawStates : TParentDrawStates{Choosed()});
    glPopMatrix();
}

void TDimension_::NotifyChange(const void* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    // Uses only a block that was already looked up; calling Block() here could set option flags in
    // the middle of a notification.
    if (!FBlockPtr) return;
    TCAD_EntityList& L = FBlockPtr->EntityList();
    for (int i = 0; i < L.Count(); ++i) L[i]->StructureChanged();
}

// Switches the entities that exist now. Text and arrowheads built later read the setting from the
// entity options in AddText and AddArrowHeads.
void TDimension_::EnableLightning(bool Value) {
    TCAD_Entity::EnableLightning(Value);
    if (!FBlockPtr) return;
    TCAD_EntityList& L = FBlockPtr->EntityList();
    for (int i = 0; i < L.Count(); ++i) L[i]->EnableLightning(Value);
}

void TDimension_::CalcExtents() {
    const Matrix* Own = OCS_WCS();
    const Matrix W = Own ? *Own : IdentityMatrix;
    // The limits start reversed, so the first point taken in replaces both.
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    bool Any = false;
    if (TCAD_Block* B = Block(); B && B->EntityList().Count() > 0) {
        TPoint3D BMax = MinPoint3DValue, BMin = MaxPoint3DValue;
        if (B->EntityList().max_min_extents(BMax, BMin)) {
            // All eight corners are transformed, because after a rotation any of them can be the
            // outermost. The bits of i choose the sides: 5 takes the largest x, the smallest y and
            // the largest z.
            for (int i = 0; i < 8; ++i) {
                const TPoint3D C{(i & 1) ? BMax.x : BMin.x, (i & 2) ? BMax.y : BMin.y,
                                 (i & 4) ? BMax.z : BMin.z};
                const TPoint3D Q = TransformPoint(C, W);
                MaxPoint3D(Max, Q);
                MinPoint3D(Min, Q);
            }
            Any = true;
        }
    }
    if (!Any) {
        for (const TPoint3D& P : {MeasuredP2(), MeasuredP3(), Flinedefpt}) {
            const TPoint3D Q = TransformPoint(P, W);
            MaxPoint3D(Max, Q);
            MinPoint3D(Min, Q);
        }
        // The text midpoint is already in world coordinates and must not pass through the matrix
        // as the other points do.
        MaxPoint3D(Max, Ftextmidpt);
        MinPoint3D(Min, Ftextmidpt);
    }
    SetExtents(Max, Min);
    // Must come after the work above, since the first successful Block() call sets this very flag.
    ExcludeOption(TEntityOption::eoExtentsDirty);
}

// ---- picking ---------------------------------------------------------------------------------

bool TDimension_::IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) {
    return false;
}

// Any single entity of the block that touches the rectangle is enough to pick the whole dimension.
bool TDimension_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                                const TWinPoint& RectP2) {
    TCAD_Block* B = Block();
    if (!B) return false;
    const Matrix* Own = OCS_WCS();
    Matrix M = Own ? *Own : IdentityMatrix;
    // The dimension's own matrix is applied first, then the one of the surrounding context. C
    // points to the local M, so the changed context is valid only during this call.
    if (FCI.OCS) M = Own ? MatrixMultiply(*Own, *FCI.OCS) : *FCI.OCS;
    TFangContextInfo C = FCI;
    C.OCS = &M;
    TCAD_EntityList& L = B->EntityList();
    for (int i = 0; i < L.Count(); ++i)
        if (L[i]->IsTouchRect3D(C, RectP1, RectP2)) return true;
    return false;
}

bool TDimension_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    // Does not look the block up; until another call has found it, the answer is false.
    if (!FBlockPtr) return false;
    const Matrix* Own = OCS_WCS();
    Matrix M = Own ? *Own : IdentityMatrix;
    if (FCI.OCS) M = Own ? MatrixMultiply(*Own, *FCI.OCS) : *FCI.OCS;
    TFangContextInfo C = FCI;
    C.OCS = &M;
    TCAD_EntityList& L = FBlockPtr->EntityList();
    for (int i = 0; i < L.Count(); ++i)
        if (L[i]->Is_Point_Inside_Object3D(p, C)) return true;
    return false;
}

void TDimension_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Half the width in whole pixels to each side: a width of 9 tests from P - 4 to P + 4.
    const int h = FCI.Fangrectwidth / 2;
    if (!FCI.map_fn || !IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    // The dimension is listed as hit even when the snap mode for its points is off.
    Fangresult.EList.push_back(this);
    TCAD_Document* Doc = Document();
    if (!Doc || !(Doc->Globals().OSMode & kOsModeDimensionPoints)) return;
    const Matrix* Own = OCS_WCS();
    Matrix M = Own ? *Own : IdentityMatrix;
    // M leads to world coordinates, so inside a block the parent's matrix is added. Pick leads to
    // the screen mapping and prefers the matrix of the pick context.
    if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
        M = MatrixMultiply(M, ParentEntityList()->parentMatrix());
    const Matrix Pick = FCI.OCS ? MatrixMultiply(Own ? *Own : IdentityMatrix, *FCI.OCS) : M;
    // Converted back to object coordinates because the loop sends it through the same matrices as
    // the other points.
    const TPoint3D Mid = CADUtilitiesGL::WcsPointToOcs(Extrusion(), Ftextmidpt);
    for (const TPoint3D& P : {Flinedefpt, Mid, MeasuredP2(), MeasuredP3()})
        if (Check_closest_vertex(FCI.map_fn(P, &Pick), P_, Fangresult, kOsModeDimensionPoints,
                                 TransformPoint(P, M)))
            Fangresult.Entity = this;
}

// The offset is given in world coordinates. Points in object coordinates are converted, shifted
// and converted back: with the extrusion (0,0,-1), whose X axis is the world's -X, a move by 3 in
// X lowers the stored x by 3. The text midpoint just takes the sum.
void TDimension_::Move_(const TPoint3D& d) {
    const TPoint3D& E = Extrusion();
    const auto Shift = [&](TPoint3D& P) {
        P = CADUtilitiesGL::WcsPointToOcs(E, AddPoint3D(OcsToWcs(P, E), d));
    };
    Shift(Flinedefpt);
    Ftextmidpt = AddPoint3D(Ftextmidpt, d);
    // The derived class holds the measured points and applies the same shift to them.
    ShiftMeasuredPoints(Shift);
    MarkDirty();
    NotifyChange(this);
}

void TDimension_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    const auto* S = dynamic_cast<const TDimension_*>(&Source);
    // Any other kind of entity contributes only what the base class copies.
    if (!S) return;
    // The copy keeps its own block; the content is rebuilt from the copied definition.
    Flinedefpt = S->Flinedefpt;
    Ftextmidpt = S->Ftextmidpt;
    FTextAngle = S->FTextAngle;
    FText = S->FText;
    FStylehandle = S->FStylehandle;
    // The kind of dimension is not taken over: the copy keeps its own type bits and receives only
    // the remaining flags.
    FDimensionType = WithTypeBits(S->FDimensionType);
    MarkDirty();
    NotifyChange(this);
}

// ---- XML -------------------------------------------------------------------------------------

bool TDimension_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // The base class has to go first, as it creates the element that EntityXMLNode returns.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    Point3DToXML(Flinedefpt, e, "Flinedefpt");
    Point3DToXML(Ftextmidpt, e, "Ftextmidpt");
    FloatToXML(e, "FTextAngle", FTextAngle);
    StrToXML(FText, e, "FText");
    StrToXML(FBlockhandle, e, "FBlockhandle");
    StrToXML(FStylehandle, e, "FStylehandle");
    IntToXML(FDimensionType, e, "FDimensionType");
    return true;
}

// Reads into a temporary, so a point with an infinite or undefined coordinate leaves the field as
// it was.
bool TDimension_::FinitePointFromXML(pugi::xml_node Node, TPoint3D& Field) {
    TPoint3D P{};
    Point3DFromXML(Node, P);
    if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(P.z)) return false;
    Field = P;
    return true;
}

// A bad value is skipped and makes the answer false, but the remaining children are still read.
// Fields without an element keep their values.
bool TDimension_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    bool Ok = true;
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        if (name == "Flinedefpt") {
            // The reading call stands before Ok, so it is carried out even after an earlier
            // failure.
            Ok = FinitePointFromXML(child, Flinedefpt) && Ok;
        } else if (name == "Ftextmidpt") {
            Ok = FinitePointFromXML(child, Ftextmidpt) && Ok;
        } else if (name == "FTextAngle") {
            const double v = FloatFromXML(child, 0.0);
            if (std::isfinite(v))
                FTextAngle = v;
            else
                Ok = false;
        } else if (name == "FText") {
            StrFromXML(child, "", FText);
        } else if (name == "FStylehandle") {
            StrFromXML(child, "", FStylehandle);
        } else if (name == "FDimensionType") {
            const int32_t v = IntFromXML(child, 0);
            // Unlike Assign, a number of another dimension kind is refused here instead of being
            // adapted, and so is one that does not fit 16 bits, such as 40000.
            if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max() ||
                (v & kDimTypeMask) != TypeBits())
                Ok = false;
            else
                FDimensionType = static_cast<int16_t>(v);
        }
        // "FBlockhandle" is not taken: the stored block belongs to the drawing the element came
        // from, and two dimensions read from one element must not share (and free) one block.
    }
    // Also needed when something failed, since other fields may already have changed.
    MarkDirty();
    return Ok;
}
