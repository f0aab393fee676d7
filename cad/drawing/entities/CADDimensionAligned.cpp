/*
 * Measures the distance between two points and fills the dimension's block with the text, arrows
 * and lines that show it. RebuildBlock drives the work: it creates the text to learn its length,
 * lets the base decide the fit, asks GetTextOffsets for the place along and across the dimension
 * line, moves the text there and then draws the rest. The fit and the in-line flag pass from step
 * to step, so the order matters. The two measured points and the clone insertion point are the
 * only state added to the base; they are shifted, copied, saved and loaded together.
 */
#include "CADDimensionAligned.h"

#include <algorithm>
#include <cmath>

#include "CADBlocks.h"
#include "CADEntityList.h"
#include "CADMText.h"
#include "CADXml.h"
#include "EntityHelpers.h"
#include "VectorMath.h"

using CADEntities::kSame;
using CADUtilities::AddPoint3D;
using CADUtilities::Distance3D;
using CADUtilities::DotProduct;
using CADUtilities::GetXMLName;
using CADUtilities::NegateVector;
using CADUtilities::Point3DToXML;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorAngleXY;
using CADUtilities::VectorLength;

namespace {

// Falls back when the length is zero or not finite, so no division by zero or NaN reaches the
// geometry.
TPoint3D Unit(const TPoint3D& V, const TPoint3D& Fallback) {
    const double L = VectorLength(V);
    return L > 0.0 && std::isfinite(L) ? ScaleVector(V, 1.0 / L) : Fallback;
}

}  // namespace

TDimensionAligned_::TDimensionAligned_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                                       int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                                       TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                                       const std::string& Entityhandle)
    : TDimension_(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_,
                  Entityhandle) {
    // Set here because the virtual TypeBits cannot reach this class while the base constructor
    // runs.
    FDimensionType = kDimTypeAligned;
}

void TDimensionAligned_::SetCloneInsertionPoint(const TPoint3D& Value) { SetPointField(Fcloneinspt, Value); }
void TDimensionAligned_::SetP2(const TPoint3D& Value) { SetPointField(Fp2, Value); }
void TDimensionAligned_::SetP3(const TPoint3D& Value) { SetPointField(Fp3, Value); }

double TDimensionAligned_::GetActualMeasurement() const { return Distance3D(Fp2, Fp3); }

// Points from P2 to P3, thus from E2 to E1. Coinciding points give the X axis, so callers get a
// usable direction even for a zero measurement.
TPoint3D TDimensionAligned_::GetDimensionDirection() const {
    if (SamePoint3D(Fp2, Fp3, kSame)) return XAxis3D;
    return Unit(SubPoint3D(Fp3, Fp2), XAxis3D);
}

// Carries the measured vector over to E1: P2 (0,0), P3 (10,0) and E1 (10,5) give E2 (0,5).
TPoint3D TDimensionAligned_::E2() const { return AddPoint3D(SubPoint3D(E1(), Fp3), Fp2); }

void TDimensionAligned_::ShiftMeasuredPoints(const std::function<void(TPoint3D&)>& Shift) {
    Shift(Fp2);
    Shift(Fp3);
    Shift(Fcloneinspt);
}

void TDimensionAligned_::Assign(const TGLZorvSceneObject& Source) {
    // Another kind of source has none of these points; then only the base's part is copied.
    if (const auto* S = dynamic_cast<const TDimensionAligned_*>(&Source)) {
        Fcloneinspt = S->Fcloneinspt;
        Fp2 = S->Fp2;
        Fp3 = S->Fp3;
    }
    TDimension_::Assign(Source);
}

bool TDimensionAligned_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!TDimension_::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    Point3DToXML(Fcloneinspt, e, "Fcloneinspt");
    Point3DToXML(Fp2, e, "Fp2");
    Point3DToXML(Fp3, e, "Fp3");
    return true;
}

bool TDimensionAligned_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!aEntityNode || std::string(aEntityNode.name()) != "entity") return false;
    // A failure is remembered but does not stop the loop, so the readable points are still taken.
    // A point missing from the node keeps its value and is no failure.
    bool Ok = TDimension_::LoadFromXML(aEntityNode);
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name)) continue;
        // The read stands left of && so that it runs even when Ok is already false.
        if (name == "Fcloneinspt")
            Ok = FinitePointFromXML(child, Fcloneinspt) && Ok;
        else if (name == "Fp2")
            Ok = FinitePointFromXML(child, Fp2) && Ok;
        else if (name == "Fp3")
            Ok = FinitePointFromXML(child, Fp3) && Ok;
    }
    return Ok;
}

TPoint3D TDimensionAligned_::GetTextDirection(const TCAD_DimStyle& S) const {
    // An explicit angle, in radians, is used as given and never turned round; zero means none is
    // set.
    if (FTextAngle != 0.0) return {std::cos(FTextAngle), std::sin(FTextAngle), 0.0};
    TPoint3D Dir = S.DIMJUST() == 3 || S.DIMJUST() == 4 ? XAxis3D : GetDimensionDirection();
    // Texts read from left to right, and upwards where they stand upright.
    const double a = VectorAngleXY(Dir);
    // A direction of 180 degrees becomes 0 and 270 becomes 90, while 90 stays. The tolerance keeps
    // rounding from flipping an upright text.
    if (a > 90.0 + 1e-9 && a <= 270.0 + 1e-9) Dir = NegateVector(Dir);
    return Dir;
}

// Along is 0 at E1 and M at E2; negative values lie past E1. TextInLine arrives with GetFit's
// answer and is only ever raised here, never cleared.
TDimTextOffsets TDimensionAligned_::GetTextOffsets(const TCAD_DimStyle& S, bool& TextInLine, uint16_t Fit,
                                                   const TDimArrowSpace& Space, double T) const {
    const double Sc = S.DIMSCALE(), M = GetActualMeasurement();
    const double G = std::fabs(S.DIMGAP()) * Sc, A = S.DIMASZ() * Sc;
    // A negative gap counts double: -0.5 gives 1.0.
    const double gp = S.DIMGAP() > 0.0 ? S.DIMGAP() : 2.0 * std::fabs(S.DIMGAP());
    const bool ArrowsOut = (Fit & kFitArrowsOutside) != 0, TextOut = (Fit & kFitTextOutside) != 0;
    const int Just = S.DIMJUST();
    TDimTextOffsets O;
    if (TextOut) {
        double Beyond;
        // Outside arrows need room for two arrow lengths unless neither end has direction. With
        // gap 0.5, arrow 1, scale 1, T 4 and M 10, Beyond is 2.5: Just 0 gives -4.5, Just 1 gives
        // 14.5.
        if (ArrowsOut)
            Beyond = !Space.NoDir1 || !Space.NoDir2 ? Sc * std::fabs(S.DIMGAP() + 2.0 * S.DIMASZ()) : G;
        else
            Beyond = Sc * std::fabs(S.DIMGAP() + S.DIMASZ());
        switch (Just) {
            case 1:
                O.Along = M + T / 2.0 + Beyond;
                break;
            case 0:
            case 2:
                O.Along = -(T / 2.0 + Beyond);
                break;
            case 3:
                O.Along = M + Sc * (gp + S.DIMTXT() / 2.0);
                break;
            case 4:
                O.Along = Sc * (gp + S.DIMTXT() / 2.0);
                break;
            default:
                O.Along = 0.0;
                break;
        }
    } else {
        // Without room to push the text to one side it is centred. M 10, T 4, Len 2 and G 0.5 need
        // 7, so it fits; with arrow 1, Just 1 gives 6.5 and Just 2 gives 3.5.
        const bool Crowded = T + Space.Len + 2.0 * G > M;
        switch (Just) {
            case 0:
                O.Along = M / 2.0;
                // With an arrow at one end only, the free room is off centre, so the text moves
                // half an arrow towards the end without one.
                if (Space.NoDir1 != Space.NoDir2) O.Along += Space.NoDir1 ? A / 2.0 : -A / 2.0;
                break;
            case 1:
                O.Along = Crowded ? M / 2.0 : M - T / 2.0 - Sc * (std::fabs(S.DIMGAP()) + S.DIMASZ());
                break;
            case 2:
                O.Along = Crowded ? M / 2.0 : Sc * (S.DIMASZ() + std::fabs(S.DIMGAP())) + T / 2.0;
                break;
            case 3:
                O.Along = M + Sc * (gp + S.DIMTXT() / 2.0);
                break;
            case 4:
                O.Along = Sc * (gp + S.DIMTXT() / 2.0);
                break;
            default:
                O.Along = 0.0;
                break;
        }
    }
    if ((Just == 3 || Just == 4) && FTextAngle != 0.0) {
        TextInLine = true;
        O.Along = 0.0;
    }
    if (Just == 3 || Just == 4) {
        O.Across = 0.0;
    } else if (S.DIMTAD() == 1) {
        O.Across = Sc * (gp + S.DIMTXT() / 2.0);
        const double a = VectorAngleXY(GetDimensionDirection());
        if (a >= 90.0 && a <= 270.0) O.Across = -O.Across;
    } else {
        O.Across = S.DIMTVP() * S.DIMTXT() * Sc;
        // Below 0.7 text heights from the line the text counts as standing in it.
        if (std::fabs(S.DIMTVP()) < 0.7) TextInLine = true;
    }
    // Comes last because a text with its own angle sits on the line whatever the style asked for.
    if (FTextAngle != 0.0) {
        TextInLine = true;
        O.Across = 0.0;
    }
    return O;
}

void TDimensionAligned_::RebuildBlock() {
    const TCAD_DimStyle* SP = Style();
    if (!SP) return;
    const TCAD_DimStyle& S = *SP;
    bool InLine = false;
    const TPoint3D Dir = GetTextDirection(S);
    std::string Value;
    FormatMeasurement(S, Value, GetActualMeasurement());
    // The position is provisional; the text must exist before its length can be measured.
    TMText_* Txt = AddText(S, Value, Ftextmidpt, Dir);
    double T = TextLength(*Txt);
    const double G = std::fabs(S.DIMGAP()) * S.DIMSCALE();
    const TPoint3D D = GetDimensionDirection();
    // Built around the origin just to get the corners for the projection below.
    BuildTextFrame(S, T, Dir, NullPoint3D);
    // A turned text takes up its frame's extent along the dimension line, less the gap at both
    // ends: corners projecting from -3 to 3 with G 0.5 give T 5.
    if (FTextAngle != 0.0) {
        double Lo = 0.0, Hi = 0.0;
        for (size_t i = 0; i < FTextFramePoints.size(); ++i) {
            const double p = DotProduct(FTextFramePoints[i], D);
            Lo = i == 0 ? p : std::min(Lo, p);
            Hi = i == 0 ? p : std::max(Hi, p);
        }
        T = Hi - Lo - 2.0 * G;
    }
    TDimArrowSpace Space;
    GetArrowSpace(S, Space);
    const uint16_t Fit = GetFit(S, InLine, T, Space);
    const TDimTextOffsets Off = GetTextOffsets(S, InLine, Fit, Space, T);
    const TPoint3D X = GetExtensionDirection();
    // The extension direction is turned to point up, so a positive Across lifts the text: E1
    // (10,5), D (1,0), Along 5 and Across 2 put it at (5,7).
    const TPoint3D Across = ScaleVector(X.y > 0.0 ? X : NegateVector(X), Off.Across);
    FTextPos = AddPoint3D(SubPoint3D(E1(), ScaleVector(D, Off.Along)), Across);
    StoreTextMidPoint(FTextPos);
    Txt->SetP1(FTextPos);
    // The text was measured at its provisional place, so its extents have to follow the move.
    Txt->ForceRebuildExtents();
    // Replaces the corners built around the origin with the final ones before the frame is drawn.
    BuildTextFrame(S, T, Dir, FTextPos);
    AddDefinitionPoints(S);
    AddExtensionLines(S);
    AddArrowHeads(S, (Fit & kFitArrowsOutside) != 0, D, Space);
    AddDimensionLines(S, Off, T, InLine, Space, Fit, D);
    AddTextFrame(S);
}
