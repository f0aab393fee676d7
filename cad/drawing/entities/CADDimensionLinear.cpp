/*
 * Measures and draws the horizontal or the vertical distance between Fp2 and Fp3. The place of
 * Flinedefpt decides the axis through Horizontal(), and the direction, the measured value, the
 * second line end and the text offsets follow that one answer. A rebuild formats the value, puts
 * the text at the origin to measure it, settles the fit, works out the offsets, moves the text
 * into place and then adds the lines and arrows. For copying and loading, a chooser registered at
 * start-up picks the linear or the aligned class from the type word.
 */
#include "CADDimensionLinear.h"

#include <algorithm>
#include <cmath>

#include "CADBlocks.h"
#include "CADEntityList.h"
#include "CADMText.h"
#include "CADXml.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::Distance3D;
using CADUtilities::DotProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::NegateVector;
using CADUtilities::PolarPointDeg;
using CADUtilities::RotatePointXY;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorAngleXY;

namespace {

// Margin by which the line's point must clear both points. A point level with one of them, or
// nearer than this, does not count as above or below.
constexpr double kSide = 1e-8;

TPoint3D TurnBy(const TPoint3D& V, double Deg) { return RotatePointXY(NullPoint3D, V, Deg); }

}  // namespace

TDimensionLinear_::TDimensionLinear_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr,
                                     int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                                     TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                                     const std::string& Entityhandle)
    : TDimensionAligned_(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, ParentEntityList_, EntityKind_,
                         Entityhandle) {
    // Runs after the base constructor and so replaces whatever type word that one left.
    FDimensionType = kDimTypeLinear;
}

// With Fp2 (0, 0) and Fp3 (10, 5), a line point at y = 8 is above both and gives true; y = 3 lies
// between them and gives false, so the height is measured.
bool TDimensionLinear_::Horizontal() const {
    if (SamePoint3D(Fp2, Fp3, 1e-10)) return true;
    const double y = Flinedefpt.y;
    return (y < Fp2.y - kSide && y < Fp3.y - kSide) || (y > Fp2.y + kSide && y > Fp3.y + kSide);
}

TPoint3D TDimensionLinear_::GetDimensionDirection() const { return Horizontal() ? XAxis3D : YAxis3D; }

// Pairs Fp2 with a corner point that takes one coordinate from Fp3, so the result is unsigned
// whichever way round the points were given. Points (0, 0) and (10, 5) give 10 when horizontal and
// 5 when vertical.
double TDimensionLinear_::GetActualMeasurement() const {
    return Horizontal() ? Distance3D(Fp2, {Fp3.x, Fp2.y, 0.0}) : Distance3D(Fp2, {Fp2.x, Fp3.y, 0.0});
}

// Shifts E1 along the dimension direction by the signed distance from Fp3 to Fp2. For a horizontal
// one with Fp2.x = 0 and Fp3.x = 10 the shift is -10, so E2 lies ten units to the left of E1.
TPoint3D TDimensionLinear_::E2() const {
    const TPoint3D D = GetDimensionDirection();
    return AddPoint3D(E1(), ScaleVector(D, DotProduct(SubPoint3D(Fp2, Fp3), D)));
}

void TDimensionLinear_::Assign(const TGLZorvSceneObject& Source) {
    // A source of another class, such as an aligned dimension, leaves AngleLines as it is; the
    // base then copies what the two share.
    if (const auto* S = dynamic_cast<const TDimensionLinear_*>(&Source)) AngleLines = S->AngleLines;
    TDimensionAligned_::Assign(Source);
}

// Hands out a copy of the list but not of the texts, which belong to the block. The next rebuild
// replaces them, so the pointers must be fetched again after it.
std::vector<TMText_*> TDimensionLinear_::Texts() const { return FTexts; }

bool TDimensionLinear_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // The base call has to come first: it creates the element that EntityXMLNode() returns and
    // that the extra field is written into.
    if (!TDimensionAligned_::SaveToXML(aParentNode, aName)) return false;
    FloatToXML(EntityXMLNode(), "FAngleLines", AngleLines);
    return true;
}

bool TDimensionLinear_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!aEntityNode || std::string(aEntityNode.name()) != "entity") return false;
    bool Ok = TDimensionAligned_::LoadFromXML(aEntityNode);
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        if (!GetXMLName(child, name) || name != "FAngleLines") continue;
        const double v = FloatFromXML(child, 0.0);
        // NaN or infinity leaves the old value and turns the result to false, while the other
        // fields stay loaded.
        if (std::isfinite(v))
            AngleLines = v;
        else
            Ok = false;
    }
    return Ok;
}

namespace {

// The type word of the entity copied or of the element read names the class; a fresh dimension
// (type word 0) is a linear one. Kinds of dimension not built here (angular, radius, ...) give
// nothing, so that a load says it was incomplete.
std::unique_ptr<TCAD_Entity> ChooseDimension(TCAD_EntityList& L, const TCAD_EntitySource& Source) {
    // Stays linear when the source names neither a dimension nor an element with a type field.
    int32_t Type = TDimension_::kDimTypeLinear;
    // An entity to copy takes precedence over an element; the cast yields null for no entity or
    // for one that is not a dimension.
    if (const auto* D = dynamic_cast<const TDimension_*>(Source.Entity)) {
        Type = D->DimensionType();
    } else if (Source.Element) {
        for (pugi::xml_node child : Source.Element.children()) {
            std::string name;
            if (GetXMLName(child, name) && name == "FDimensionType") Type = IntFromXML(child, 0);
        }
    }
    // The mask cuts out the bits that name the class, so flags kept in the same word do not affect
    // the choice.
    switch (Type & TDimension_::kDimTypeMask) {
        case TDimension_::kDimTypeLinear:
            return std::make_unique<TDimensionLinear_>(1, 1.0, true, ZAxis3D, 0, 0, 0, &L);
        case TDimension_::kDimTypeAligned:
            return std::make_unique<TDimensionAligned_>(1, 1.0, true, ZAxis3D, 0, 0, 0, &L);
        default:
            return nullptr;
    }
}

// The variable exists so that the registration runs during static initialisation. CreateFor then
// prefers this chooser to the plain creator registered at the end of the file.
const bool DimensionChooser = TCAD_EntityFactory::RegisterChooser(EntityKind::Dimension, ChooseDimension);

}  // namespace

// Returns how far the text lies from the base point along the dimension line and how far across
// it. RebuildBlock subtracts Along from the base point, so a positive value moves left or down. T
// is the room the text takes along the line. TextInLine is raised to true here but not lowered, so
// a true from GetFit survives.
TDimTextOffsets TDimensionLinear_::GetLinearTextOffsets(const TCAD_DimStyle& S, bool& TextInLine,
                                                        uint16_t Fit, const TDimArrowSpace& Space,
                                                        double T) const {
    const double Sc = S.DIMSCALE(), M = GetActualMeasurement();
    const double GAP = S.DIMGAP(), ASZ = S.DIMASZ(), TXT = S.DIMTXT();
    const double G = std::fabs(GAP) * Sc, A = ASZ * Sc;
    const bool H = Horizontal();
    const bool ArrowsOut = (Fit & kFitArrowsOutside) != 0, TextOut = (Fit & kFitTextOutside) != 0;
    // True when the points were given right to left or top to bottom; the formulas below need it
    // because the base point changes ends with it.
    const bool rev = H ? Fp2.x > Fp3.x : Fp2.y > Fp3.y;
    // Distance from an extension line to the middle of a text placed beside it: half the text, the
    // gap and an arrow. With T = 4, scale 1, gap 0.5 and arrow 1 it is 3.5.
    const double K = T / 2.0 + Sc * (std::fabs(GAP) + ASZ);
    // A negative DIMGAP counts double here: -0.5 gives 1.0, while 0.5 stays 0.5.
    const double gp = GAP > 0.0 ? GAP : 2.0 * std::fabs(GAP);
    const double B = Sc * (gp + TXT / 2.0);
    // Clearance between the line's end and a text outside it. With scale 1, gap 0.5 and arrow 1 it
    // is 1.5 for arrows inside, 2.5 for arrows outside, and 0.5 for arrows outside when both NoDir
    // flags are set.
    const double W = !ArrowsOut ? Sc * std::fabs(GAP + ASZ)
                                : (Space.NoDir1 && Space.NoDir2 ? G : Sc * std::fabs(GAP + 2.0 * ASZ));
    // The text, the arrow space and a gap on both sides must fit into the measure: 6 + 2 + 2 * 0.5
    // = 9 does not fit into 8.
    const bool NoFit = T + Space.Len + 2.0 * G > M;
    const TPoint3D& L = Flinedefpt;
    const bool Above = L.y > Fp2.y && L.y > Fp3.y, Below = L.y < Fp2.y && L.y < Fp3.y;
    const bool Right = L.x > Fp2.x && L.x > Fp3.x, Left = L.x < Fp2.x && L.x < Fp3.x;
    const bool NotBelow = L.y >= Fp2.y || L.y >= Fp3.y;
    const double Moved = Right || Left ? std::fabs(Fp2.y - Fp3.y) / 2.0 : std::fabs(Fp2.x - Fp3.x) / 2.0;
    // Middle of the line as seen from the base point. That point is the right end when horizontal,
    // hence plus half the measure, and for text inside a vertical line it is the lower end, hence
    // minus half.
    double J0 = (L.y < Fp2.y - kSide && L.y < Fp3.y - kSide) || (L.y > Fp2.y + kSide && L.y > Fp3.y + kSide)
                    ? Distance3D(Fp3, {Fp2.x, Fp3.y, 0.0}) / 2.0
                    : -Distance3D(Fp3, {Fp3.x, Fp2.y, 0.0}) / 2.0;
    // With exactly one NoDir flag set the middle shifts by half an arrow: a horizontal measure of
    // 10 with arrow size 1 gives 5.5 or 4.5 instead of 5.
    if (Space.NoDir1 != Space.NoDir2) J0 += Space.NoDir1 ? A / 2.0 : -A / 2.0;
    const int Just = S.DIMJUST(), Tad = S.DIMTAD();
    const bool Move = S.DIMTMOVE() != 0;
    double Along = 0.0;
    // Outside these ranges Along stays 0 and the text keeps the base point's place along the line.
    if (Tad >= 0 && Tad <= 2 && Just >= 0 && Just <= 4) {
        if (!TextOut) {
            switch (Just) {
                case 0:
                    Along = J0;
                    break;
                // Beside the extension line at E2. With M = 20 and K = 3.5, a horizontal line
                // drawn left to right gives 16.5 from the right end, which is 3.5 from the left
                // one.
                case 1:
                    if (Tad == 0 && NoFit)
                        Along = M / 2.0;
                    else if (Tad == 2 && NoFit)
                        Along = rev ? M / 2.0 : T - M - GAP;
                    else
                        Along = H ? (rev ? K : M - K) : (rev ? K - M : -K);
                    break;
                // The mirror of case 1, beside the extension line at E1: the same numbers give 3.5
                // from the right end.
                case 2:
                    if (Tad == 0 && NoFit)
                        Along = M / 2.0;
                    else if (Tad == 2 && NoFit)
                        Along = rev ? M / 2.0 : M / 2.0 - T - 5.0 * GAP;
                    else if (Tad == 2 && !H) {
                        const double K2 = T / 2.0 + Sc * (2.0 * std::fabs(GAP) + ASZ);
                        Along = rev ? -K2 : K2 - M;
                    } else
                        Along = H ? (rev ? M - K : K) : (rev ? -K : K - M);
                    break;
                // Cases 3 and 4 set the text by an extension line, at E2 and E1 respectively. For
                // DIMTAD 1, M = 20 and B = 1.5, a horizontal line drawn left to right gives 21.5
                // here and 1.5 in case 4, so both texts stand 1.5 to the left of their extension
                // line.
                case 3:
                    if (Tad == 0) {
                        const double B1 = GAP > 0.0 ? Sc * (TXT / 2.0 - 2.0 * GAP) : B;
                        Along = H ? (rev ? B1 + GAP : M + B1 + GAP) : (rev ? B1 - M + GAP : -B1 - GAP);
                    } else if (Tad == 1) {
                        Along = H ? (rev ? B : M + B) : (rev ? B - M : B);
                    } else if (H) {
                        Along = NotBelow ? (rev ? B : M + B) : (rev ? -B : M - B);
                    } else {
                        Along = Right ? (rev ? -B - M : -B) : (rev ? B - M : B);
                    }
                    break;
                case 4:
                    if (Tad == 0)
                        Along = H ? (rev ? M - B + 2.0 * GAP : 2.0 * GAP - B)
                                  : (rev ? 2.0 * GAP - B : -M - B + 2.0 * GAP);
                    else if (Tad == 1)
                        Along = H ? (rev ? M + B : B) : (rev ? B : B - M);
                    else if (H)
                        Along = Above ? (rev ? M + B : B) : (rev ? M - B : -B);
                    else
                        Along = Right ? (rev ? -B : -B - M) : (rev ? B : B - M);
                    break;
                default:
                    break;
            }
        } else {
            // For text outside, the base point is the right or the upper end. Case 1 without a
            // moved text generally goes past the far end: M = 3, T = 4 and W = 1.5 give 6.5, so
            // the middle lies 3.5 beyond it.
            switch (Just) {
                case 1:
                    if (Tad != 2 && Move)
                        Along = Moved;
                    else if (Tad == 0 && ArrowsOut && !(Space.NoDir1 && Space.NoDir2))
                        Along = T / 2.0 - Sc * std::fabs(8.0 * GAP + 2.0 * ASZ);
                    else if (Tad == 0 && ArrowsOut)
                        Along = M + T / 2.0 + G;
                    else
                        Along = M + T / 2.0 + W;
                    break;
                // A centred text that does not fit inside goes the same way as case 2, past the
                // base point: T = 4 and W = 1.5 give -3.5.
                case 0:
                case 2:
                    Along = Tad != 2 && Move ? Moved : -(T / 2.0 + W);
                    break;
                case 3:
                    if (Tad == 0)
                        Along = rev ? B - M + 1.5 * GAP : M;
                    else if (Tad == 1)
                        Along = rev ? M - 0.6 * B : M + B;
                    else if (H)
                        Along = NotBelow ? (rev ? B : M + B) : (rev ? -B : M - B);
                    else
                        Along = Left ? (rev ? B : M + B) : (rev ? M - 2.0 * B - GAP : M - B);
                    break;
                case 4:
                    if (Tad == 0) {
                        Along = rev ? M - B + 2.0 * GAP : 2.0 * GAP - B;
                    } else if (Tad == 1) {
                        if (rev) {
                            Along = M + B;
                        } else {
                            Along = M - 0.6 * B;
                            if (!H && Fp3.y > Fp2.y && Left) Along = M - 0.2 * Along;
                            if (H && Fp3.x > Fp2.x && Fp3.y < Fp2.y && Above) Along = M - 0.8 * Along;
                        }
                    } else if (H) {
                        Along = Above ? (rev ? 2.0 * B + GAP : B) : (rev ? B - GAP : -B - 0.5 * GAP);
                    } else {
                        Along = Right ? (rev ? M - B : -B) : (Fp2.y < Fp3.y ? M : M + B);
                    }
                    break;
                default:
                    break;
            }
        }
    }
    // A text with an angle of its own gives up the place worked out above and sits at the base
    // point, in the line.
    if ((Just == 3 || Just == 4) && FTextAngle != 0.0) {
        Along = 0.0;
        TextInLine = true;
    }
    // Across.
    double R = 0.0;
    const double AngleRad = VectorAngleXY(GetDimensionDirection()) * M_PI / 180.0;
    const bool VerticalAngle = AngleRad >= M_PI / 2.0 && AngleRad <= 3.0 * M_PI / 2.0;
    if (Just == 3 || Just == 4) {
        if (FTextAngle != 0.0) {
            TextInLine = true;
        } else if (H) {
            R = (Tad == 0 ? 4.0 * std::fabs(GAP) + TXT : std::fabs(GAP) + TXT) * Sc;
        } else {
            R = -(std::fabs(GAP) + TXT) * Sc;
        }
    } else {
        const bool Tad12 = Tad == 1 || Tad == 2;
        // Text above the line keeps its distance from it unless it was moved outside under
        // DIMTMOVE. For DIMTAD 1 with text height 2, gap 0.5 and scale 1 the distance is 1.5; a
        // gap of -0.5 makes it 2.
        if (Tad12 && !(Move && TextOut)) {
            R = GAP > 0.0 ? (Tad == 2 ? GAP * Sc : (TXT / 2.0 + GAP) * Sc)
                          : (2.0 * std::fabs(GAP) + TXT / 2.0) * Sc;
            if (VerticalAngle) {
                if (Tad == 1) {
                    R = -R;
                    if (S.DIMTIH() == 1) {
                        R = 0.0;
                        if (std::fabs(S.DIMTVP()) < 0.7) TextInLine = true;
                    }
                } else {
                    if (S.DIMTIH() == 1 && !H && !TextOut) R = Right ? -5.0 * R : -3.0 * R;
                    if (TextOut && Left) R = -R - 5.0 * GAP;
                    if (S.DIMTIH() == 0 && !H && !TextOut && Left) R = R + GAP;
                }
            } else if (Tad == 2) {
                R = Below ? -R : -R - GAP;
            }
        } else if (Move) {
            if (TextOut) {
                const double EXO = S.DIMEXO() * Sc;
                if (S.DIMTIH() == 1 && TXT == 0.0 && L.x > Fp2.x + kSide && L.x > Fp3.x + kSide) {
                    R = 4.0 * EXO;
                    if (Tad != 2 && std::fabs(S.DIMTVP()) < 0.7) TextInLine = true;
                }
                // These three tests run in order and a later one overrides an earlier one: a line
                // both left of and above the points ends with Space.Len.
                if (L.x < Fp2.x + kSide && L.x < Fp3.x - kSide) R = S.DIMTIH() == 1 ? -4.0 * EXO : 0.0;
                if (L.y > Fp2.y + kSide && L.y > Fp3.y + kSide) R = Space.Len;
                if (L.y < Fp2.y - kSide && L.y < Fp3.y - kSide) R = -Space.Len;
            }
        } else {
            // DIMTVP shifts the text in multiples of its height. With height 2.5 and scale 1, a
            // DIMTVP of 0.5 gives 1.25 and still counts as in the line; 1.0 gives 2.5 and does
            // not.
            R = S.DIMTVP() * TXT * Sc;
            if (std::fabs(S.DIMTVP()) < 0.7) TextInLine = true;
        }
        if (FTextAngle != 0.0) {
            R = 0.0;
            TextInLine = true;
        }
    }
    // Vertical dimensions use the opposite sign, so the negative value set above for DIMJUST 3 and
    // 4 comes out positive.
    if (!H) R = -R;
    return {Along, R};
}

void TDimensionLinear_::RebuildBlock() {
    // Emptied before the style is looked up, so that without a style no pointers from an earlier
    // rebuild remain.
    FTexts.clear();
    const TCAD_DimStyle* SP = Style();
    if (!SP) return;
    const TCAD_DimStyle& S = *SP;
    TCAD_EntityList& List = FBlockPtr->EntityList();
    const double Sc = S.DIMSCALE(), M = GetActualMeasurement();
    const bool H = Horizontal();
    const int Just = S.DIMJUST(), Tad = S.DIMTAD();
    const bool Just02 = Just >= 0 && Just <= 2;
    const TPoint3D D = GetDimensionDirection();
    TDimArrowSpace Space;
    GetArrowSpace(S, Space);
    const double Room = Space.Len + 2.0 * std::fabs(S.DIMGAP());
    const TPoint3D& L = Flinedefpt;
    const bool OutsideX = (L.x > Fp2.x && L.x > Fp3.x) || (L.x < Fp2.x && L.x < Fp3.x);

    std::string Value;
    // DIMLFAC changes the number shown, not the geometry: a measure of 5 with factor 2 reads 10
    // while the lines still span 5.
    FormatMeasurement(S, Value, M * S.DIMLFAC());
    const size_t Split = Value.find("\\X");
    const bool Two = Split != std::string::npos;
    TPoint3D Dir;
    double T = 0.0;
    // Adds the text (both parts of a split one) with the given direction; all at the origin for now.
    const auto Put = [&](const TPoint3D& d) {
        // Put runs a second time when the text has to be turned; without this the block would keep
        // the unturned text as well.
        for (TMText_* t : FTexts) List.RemoveEntity(t, true);
        FTexts.clear();
        Dir = d;
        if (Two) {
            FTexts.push_back(AddText(S, Value.substr(0, Split), NullPoint3D, d));
            FTexts.push_back(AddText(S, Value.substr(Split + 2), NullPoint3D, d));
        } else {
            FTexts.push_back(AddText(S, Value, NullPoint3D, d));
        }
    };
    // The first part of a split text stands for both, and no text measures 0.
    const auto Length = [&] { return FTexts.empty() ? 0.0 : TextLength(*FTexts.front()); };
    const auto Ascent = [&] { return FTexts.empty() ? 0.0 : TextAscent(*FTexts.front()); };
    if (Tad == 0) {
        Put(H && (Just == 3 || Just == 4) ? YAxis3D : XAxis3D);
        const bool AlongD = (H && Just02) || (!H && (Just == 3 || Just == 4));
        // Text along a horizontal line takes up its length, but level text on a vertical line with
        // DIMJUST 0 to 2 takes up its ascent.
        T = AlongD ? Length() : Ascent();
        const bool Turn1 = !H && Just02 && M < T + Room &&
                           ((S.DIMTMOVE() == 0 && S.DIMTIH() == 1) || (S.DIMTMOVE() == 2 && S.DIMTIH() == 0));
        const bool Turn2 = S.DIMTIH() == 0 && S.DIMTOH() == 0 && Just02 && T + Room < M && OutsideX;
        if (Turn1 || Turn2) {
            Put(TurnBy(Dir, 90.0));
            T = Length();
        }
    } else if (Tad >= 1 && Tad <= 3) {
        TPoint3D d = GetTextDirection(S);
        // Dropping the signs turns a direction such as (-1, 0, 0) into (1, 0, 0), so the text does
        // not read upside down.
        d = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
        Put(d);
        T = Length();
        if (!Two) {
            const bool Turn1 = S.DIMTIH() == 1 && S.DIMTOH() == 1 && Just02 && T + Room < M && OutsideX;
            const bool Turn2 = Tad != 2 && S.DIMTMOVE() == 2 && S.DIMTIH() == 1 && Just02 &&
                               SamePoint3D(Dir, YAxis3D, 1e-10);
            if (Turn1 || Turn2) {
                Put(TurnBy(Dir, -90.0));
                T = Ascent();
            }
        }
    }
    // Text set by an extension line is judged for fit by its ascent, while the offsets below still
    // get T.
    double TFit = T;
    if ((Just == 3 || Just == 4) && !FTexts.empty()) TFit = Ascent();
    bool InLine = false;
    const uint16_t Fit = GetFit(S, InLine, TFit, Space);
    const TDimTextOffsets Off = GetLinearTextOffsets(S, InLine, Fit, Space, T);
    const bool TextOut = (Fit & kFitTextOutside) != 0;
    const TPoint3D X = GetExtensionDirection();
    TPoint3D AcrossV = ScaleVector(X, Off.Across);
    // Keeps the text on one side of the line whichever way the extension direction points: with D
    // (1, 0, 0), a direction of (0, 1, 0) is flipped and (0, -1, 0) is kept, and both shift the
    // text by -Across in y.
    if (Just02 && SamePoint3D(CrossProduct(D, X), ZAxis3D, 1e-10)) AcrossV = NegateVector(AcrossV);
    // Picks the end that the Along values count from: the right end when horizontal, the lower end
    // for text inside a vertical line and the upper one for text outside. This choice and the
    // signs in GetLinearTextOffsets must change together.
    TPoint3D Base = E1();
    if ((H && Fp2.x > Fp3.x) || (!H && ((Fp2.y > Fp3.y && TextOut) || (Fp3.y > Fp2.y && !TextOut))))
        Base = E2();
    // With bit 128 set the stored middle point is kept and decides the place, and Along is not
    // used. Otherwise the computed place is stored as the new middle point.
    if (FDimensionType & 128) {
        FTextPos = AddPoint3D(CADUtilitiesGL::WcsPointToOcs(Extrusion(), Ftextmidpt), AcrossV);
    } else {
        FTextPos = AddPoint3D(SubPoint3D(Base, ScaleVector(D, Off.Along)), AcrossV);
        StoreTextMidPoint(FTextPos);
    }
    if (!FTexts.empty()) {
        FTexts[0]->SetP1(FTextPos);
        FTexts[0]->ForceRebuildExtents();
    }
    if (FTexts.size() == 2) {
        // Adding 270 degrees points below the first text as it is read. For level text of height
        // 2.5 at scale 1 the second part lies about 4.17 lower.
        const double Angle = VectorAngleXY(Dir) + 270.0;
        FTexts[1]->SetP1(PolarPointDeg(FTextPos, 5.0 / 3.0 * S.DIMTXT() * Sc, Angle));
        FTexts[1]->ForceRebuildExtents();
    }
    BuildTextFrame(S, T, Dir, FTextPos);
    // The arrows and lines run from E2 towards E1 whichever way round the points were given.
    const double Side = DotProduct(SubPoint3D(Fp3, Fp2), D);
    const TPoint3D Dd = Side < 0.0 ? NegateVector(D) : D;
    AddDefinitionPoints(S);
    AddExtensionLines(S);
    AddArrowHeads(S, (Fit & kFitArrowsOutside) != 0, Dd, Space);
    AddDimensionLines(S, Off, T, InLine, Space, Fit, Dd);
    AddTextFrame(S);
}

// A fresh dimension of the kind has the type word 0: a linear one.
CAD_REGISTER_ENTITY_KIND(Dimension, EntityKind::Dimension, [](TCAD_EntityList& L) {
    return std::make_unique<TDimensionLinear_>(1, 1.0, true, ZAxis3D, 0, 0, 0, &L);
})
