/*
 * Ties each numeric entry of the load and bracket panels, known by its change item, to a table row
 * with a metric and an imperial format, a reader and a writer. The public functions look the row
 * up and call through it, so a plain new entry needs only a new row. The writers for the bracket's
 * width and height and for the bolt count also move what depends on them. The format carries the
 * bounds to the caller; the write path does not check a value against them. Two items have rules
 * outside their row: the load distance and the bracket start.
 */
#include "LoadEdits.h"

#include <algorithm>
#include <cmath>

#include "Bracket.h"
#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "ParameterBracket.h"

namespace {

using TUnit = TLoadFieldUnit;
using TRead = double (*)(const TPosition&);
using TWrite = void (*)(TPosition&, double);

// The reader and writer are plain function pointers, so a row's lambdas cannot capture anything
// and must take all they need from the position.
struct TLoadField {
    int item;
    TLoadFieldFormat metric;
    TLoadFieldFormat imperial;
    TRead read;
    TWrite write;
};

// The braces fill TLoadFieldFormat by position, so the order of these arguments has to follow the
// order of its members.
constexpr TLoadFieldFormat F(bool integer, int decimals, double min, double max, TUnit unit) {
    return {integer, decimals, min, max, unit};
}

// Both the distance's reader and WriteLoadField ask this, so a load type that shows the fixed
// distance also refuses a new one.
bool HasOwnDistance(const TPosition& p) {
    return p.Loads().LoadType() == ltPair || p.Loads().LoadType() == ltRegular;
}

// Equality of the bracket's linked dimensions (height and load point, width and load point).
bool LinkedEqual(double p, double q) {
    // The tolerance scales with the smaller magnitude, and the floor of 1e-16 keeps it above zero
    // when one of the two is 0.
    return std::fabs(p - q) <= std::max(std::min(std::fabs(p), std::fabs(q)) * 1e-16, 1e-16);
}

// Null when the load list is missing or of another kind. That is how a field learns whether the
// arrangement has its value, so each caller tests the result.
template <typename List>
const List* ListAs(const TPosition& p) {
    return dynamic_cast<const List*>(p.Loads().LoadList());
}
template <typename List>
List* ListAs(TPosition& p) {
    return dynamic_cast<List*>(p.Loads().LoadList());
}

// The bolt list may be null; callers test it before they use it.
const TBracketScrewPositionList* Bolts(const TPosition& p) { return p.Bracket().BracketScrewPositions(); }
TBracketScrewPositionList* Bolts(TPosition& p) { return p.Bracket().BracketScrewPositions(); }

// A new width keeps a load point in the middle there, and re-centres the bolts and the bracket of
// the two fixed bracket kinds.
void WriteBracketWidth(TPosition& p, double value) {
    TBracket& bracket = p.Bracket();
    // Compares with the old width, so it must come before Setb. With b 200 and x1 100, a new width
    // of 300 moves x1 to 150; an x1 of 80 is off the middle and stays.
    if (LinkedEqual(bracket.x1(), bracket.b() / 2)) bracket.Setx1(value / 2);
    bracket.Setb(value);
    const TChannelPosition cp = p.Geometry().ChannelPosition();
    TBracketScrewPositionList* bolts = Bolts(p);
    if ((cp == cpTopOfSlabBracket || cp == cpFrontFaceBracket) && bolts) {
        // The bolts keep their first distance as the spacing, while b() is read after Setb so that
        // the layout fits the new width.
        bolts->Arrange(bolts->GetFirstDistance(), bracket.b());
        // Puts the bracket's middle on the channel's middle: a channel of 1000 and a width of 300
        // give a start of 350.
        bracket.SetstartX(p.Channel().Laenge() / 2 - bracket.b() / 2);
    }
}

// A new count lays the bolts out again at the spacing of before.
void WriteBoltCount(TPosition& p, double value) {
    TBracketScrewPositionList* bolts = Bolts(p);
    if (!bolts) return;
    // Must be taken before Clear empties the list it is asked of.
    const double spacing = bolts->GetFirstDistance();
    bolts->Clear();
    // Rounds to the nearest whole number, so 3.9 gives four bolts. The range of 2 to 10 stands
    // only in the field's format; a count of 0 or less would leave the list empty.
    const int count = static_cast<int>(std::nearbyint(value));
    // The bolts go in at 0 and get their places from Arrange, which therefore has to follow the
    // loop.
    for (int i = 0; i < count; ++i)
        if (TBracketScrewPosition* bolt = bolts->NewItem()) bolt->Setx(0);
    bolts->Arrange(spacing, p.Bracket().b());
}

constexpr auto kLen = TUnit::Length;
constexpr auto kForce = TUnit::Force;
constexpr auto kMoment = TUnit::Moment;
// Bracket lengths: whole millimetres (or not) up to 500, three decimals of an inch.
constexpr TLoadFieldFormat kBracketMm = F(true, 0, 0, 500, kLen);
constexpr TLoadFieldFormat kBracketMmReal = F(false, 0, 0, 500, kLen);
constexpr TLoadFieldFormat kBracketIn = F(false, 3, 0, 500, kLen);
// Forces and moments have the same limit on both sides of zero, since they can act in either
// direction.
constexpr TLoadFieldFormat kBracketForceKN = F(false, 2, -1000, 1000, kForce);
constexpr TLoadFieldFormat kBracketForceLb = F(false, 0, -100000, 100000, kForce);
constexpr TLoadFieldFormat kBracketMomentKNm = F(false, 2, -1000, 1000, kMoment);
constexpr TLoadFieldFormat kBracketMomentLbIn = F(false, 0, -100000, 100000, kMoment);
constexpr TLoadFieldFormat kFactor = F(false, 2, 0, 5, TUnit::None);
constexpr TLoadFieldFormat kDistanceMm = F(true, 0, 0, 10000, kLen);
constexpr TLoadFieldFormat kDistanceIn = F(false, 3, 0, 10000, kLen);

// Several items may share one value, as ciBracketUe and ciBracketUeFrontFace share Ue, but a
// second row for the same item would never be reached. Reader and writer must mirror each other:
// with Ue 50 and d 200, ciBracketD shows 150, and entering 180 stores a d of 230.
const TLoadField kLoadFields[] = {
    // Loads.
    {ciGammag, kFactor, kFactor, [](const TPosition& p) { return p.Loads().Gammag(); },
     [](TPosition& p, double v) { p.Loads().SetGammag(v); }},
    {ciGammaq, kFactor, kFactor, [](const TPosition& p) { return p.Loads().Gammaq(); },
     [](TPosition& p, double v) { p.Loads().SetGammaq(v); }},
    {ciLastabstand, kDistanceMm, kDistanceIn,
     [](const TPosition& p) {
         const auto* pair = ListAs<TLoadPair>(p);
         // The cast alone does not decide: the load type must also be one with its own distance,
         // otherwise the fixed one is shown.
         return HasOwnDistance(p) && pair ? pair->DistanceLoads() : FixedLoadDistance(p.ProductMode());
     },
     [](TPosition& p, double v) {
         // The load type is not tested here, because WriteLoadField has done so before it calls
         // this.
         if (auto* pair = ListAs<TLoadPair>(p)) pair->SetDistanceLoads(v);
     }},
    {ciCharaktSchwingbreiteN, F(false, 2, 0, 100, kForce), F(false, 0, 0, 10000, kForce),
     [](const TPosition& p) { return p.Loads().CharaktSchwingbreiteN(); },
     [](TPosition& p, double v) { p.Loads().SetCharaktSchwingbreiteN(v); }},
    {ciCharaktSchwingbreiteV, F(false, 2, 0, 100, kForce), F(false, 0, 0, 10000, kForce),
     [](const TPosition& p) { return p.Loads().CharaktSchwingbreiteV(); },
     [](TPosition& p, double v) { p.Loads().SetCharaktSchwingbreiteV(v); }},
    {ciAnzahlLasten, F(true, 0, 0, 100, TUnit::None), F(true, 0, 0, 100, TUnit::None),
     [](const TPosition& p) {
         const auto* regular = ListAs<TLoadRegular>(p);
         return regular ? double(regular->NumberOfLoads()) : 0.0;
     },
     [](TPosition& p, double v) {
         // Clamping comes before the narrowing cast, so 300 becomes 255 instead of wrapping round
         // to 44.
         if (auto* regular = ListAs<TLoadRegular>(p))
             regular->SetNumberOfLoads(static_cast<uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0)));
     }},
    {ciToleranzfeld, kDistanceMm, kDistanceIn,
     [](const TPosition& p) {
         const auto* free = ListAs<TLoadNonRegular>(p);
         return free ? free->Toleranz() : 0.0;
     },
     [](TPosition& p, double v) {
         if (auto* free = ListAs<TLoadNonRegular>(p)) free->SetToleranz(v);
     }},
    {ciBracketToleranz, kDistanceMm, kDistanceIn,
     [](const TPosition& p) {
         const auto* brackets = ListAs<TLoadBracket>(p);
         return brackets ? brackets->Toleranz() : 0.0;
     },
     [](TPosition& p, double v) {
         if (auto* brackets = ListAs<TLoadBracket>(p)) brackets->SetToleranz(v);
     }},
    // Bracket dimensions.
    {ciBracketUe, kBracketMm, kBracketIn, [](const TPosition& p) { return p.Bracket().Ue(); },
     [](TPosition& p, double v) { p.Bracket().SetUe(v); }},
    {ciBracketUeFrontFace, kBracketMm, kBracketIn, [](const TPosition& p) { return p.Bracket().Ue(); },
     [](TPosition& p, double v) { p.Bracket().SetUe(v); }},
    // The depth below the overhang: stored as the whole depth.
    {ciBracketD, kBracketMm, kBracketIn,
     [](const TPosition& p) { return p.Bracket().d() - p.Bracket().Ue(); },
     [](TPosition& p, double v) { p.Bracket().Setd(p.Bracket().Ue() + v); }},
    {ciBracketDFrontFace, kBracketMm, kBracketIn,
     [](const TPosition& p) { return p.Bracket().d() - p.Bracket().Ue(); },
     [](TPosition& p, double v) { p.Bracket().Setd(p.Bracket().Ue() + v); }},
    {ciBracketX1, kBracketMmReal, kBracketIn, [](const TPosition& p) { return p.Bracket().x1(); },
     [](TPosition& p, double v) { p.Bracket().Setx1(v); }},
    // A load point 10 below the top follows the height.
    {ciBracketH, F(true, 0, 20, 500, kLen), kBracketIn, [](const TPosition& p) { return p.Bracket().h(); },
     [](TPosition& p, double v) {
         TBracket& bracket = p.Bracket();
         // Uses the old height, so it must run before Seth. With h 100 and z1 90, a new height of
         // 150 moves z1 to 140; a z1 of 60 stays.
         if (LinkedEqual(bracket.z1(), bracket.h() - 10)) bracket.Setz1(v - 10);
         bracket.Seth(v);
     }},
    {ciBracketStartX, F(false, 0, 0, 0, kLen), F(false, 3, 0, 0, kLen),
     [](const TPosition& p) { return p.Bracket().startX(); },
     [](TPosition& p, double v) { p.Bracket().SetstartX(v); }},
    {ciBracketZ1, kBracketMmReal, kBracketIn, [](const TPosition& p) { return p.Bracket().z1(); },
     [](TPosition& p, double v) { p.Bracket().Setz1(v); }},
    {ciBracketZ1FrontFace, kBracketMmReal, kBracketIn, [](const TPosition& p) { return p.Bracket().z1(); },
     [](TPosition& p, double v) { p.Bracket().Setz1(v); }},
    {ciBracketB, kBracketMm, kBracketIn, [](const TPosition& p) { return p.Bracket().b(); },
     WriteBracketWidth},
    {ciBracketY1, kBracketMmReal, kBracketIn, [](const TPosition& p) { return p.Bracket().y1(); },
     [](TPosition& p, double v) { p.Bracket().Sety1(v); }},
    {ciBracketA, kBracketMmReal, F(false, 4, 0, 500, kLen),
     [](const TPosition& p) { return p.Bracket().a(); }, [](TPosition& p, double v) { p.Bracket().Seta(v); }},
    {ciBracketBp, F(false, 0, 5, 1000, kLen), F(false, 3, 0, 1000, kLen),
     [](const TPosition& p) { return p.Bracket().bp(); },
     [](TPosition& p, double v) { p.Bracket().Setbp(v); }},
    {ciBracketCp, F(false, 0, 0, 1000, kLen), F(false, 3, 0, 1000, kLen),
     [](const TPosition& p) { return p.Bracket().cp(); },
     [](TPosition& p, double v) { p.Bracket().Setcp(v); }},
    {ciBoltSpacing, kBracketMmReal, kBracketIn,
     [](const TPosition& p) {
         const TBracketScrewPositionList* bolts = Bolts(p);
         // A spacing takes two bolts; with fewer, or without a list, the field shows 0.
         return bolts && bolts->Count() >= 2 ? bolts->GetFirstDistance() : 0.0;
     },
     [](TPosition& p, double v) {
         if (TBracketScrewPositionList* bolts = Bolts(p)) bolts->Arrange(v, p.Bracket().b());
     }},
    {ciBoltCount, F(true, 0, 2, 10, TUnit::None), F(true, 0, 2, 10, TUnit::None),
     [](const TPosition& p) {
         const TBracketScrewPositionList* bolts = Bolts(p);
         return bolts ? double(bolts->Count()) : 0.0;
     },
     WriteBoltCount},
    // Bracket forces and moments.
    {ciBracketN, kBracketForceKN, kBracketForceLb, [](const TPosition& p) { return p.Bracket().N(); },
     [](TPosition& p, double v) { p.Bracket().SetN(v); }},
    {ciBracketVy, kBracketForceKN, kBracketForceLb, [](const TPosition& p) { return p.Bracket().Vy(); },
     [](TPosition& p, double v) { p.Bracket().SetVy(v); }},
    {ciBracketVz, kBracketForceKN, kBracketForceLb, [](const TPosition& p) { return p.Bracket().Vz(); },
     [](TPosition& p, double v) { p.Bracket().SetVz(v); }},
    {ciBracketMx, kBracketMomentKNm, kBracketMomentLbIn, [](const TPosition& p) { return p.Bracket().Mx(); },
     [](TPosition& p, double v) { p.Bracket().SetMx(v); }},
    {ciBracketMy, kBracketMomentKNm, kBracketMomentLbIn, [](const TPosition& p) { return p.Bracket().My(); },
     [](TPosition& p, double v) { p.Bracket().SetMy(v); }},
    {ciBracketMz, kBracketMomentKNm, kBracketMomentLbIn, [](const TPosition& p) { return p.Bracket().Mz(); },
     [](TPosition& p, double v) { p.Bracket().SetMz(v); }},
};

// The pointer leads into the static table, so it stays valid and callers need not copy the row.
const TLoadField* FindLoadField(int item) {
    for (const TLoadField& field : kLoadFields)
        if (field.item == item) return &field;
    return nullptr;
}

}  // namespace

double FixedLoadDistance(TProductMode mode) { return mode == pmUSA_imperial ? 4 : 100; }

// On false, format is left as the caller passed it.
bool LoadFieldFormat(int item, const TPosition& position, TLoadFieldFormat& format) {
    const TLoadField* field = FindLoadField(item);
    if (!field) return false;
    format = position.ProductMode() == pmUSA_imperial ? field->imperial : field->metric;
    // The row holds 0 for both bounds because they depend on the position. A bracket 200 wide on a
    // channel of 1000.4 may start from -200 to 1000.
    if (item == ciBracketStartX) {
        format.min = -position.Bracket().b();
        format.max = std::nearbyint(position.Channel().Laenge());
    }
    return true;
}

// True means that the item has a field. Where the arrangement lacks the value, such as a tolerance
// for a load pair, the result is still true and the value 0.
bool ReadLoadField(const TPosition& position, int item, double& value) {
    const TLoadField* field = FindLoadField(item);
    if (!field) return false;
    value = field->read(position);
    return true;
}

bool WriteLoadField(TPosition& position, int item, double value) {
    const TLoadField* field = FindLoadField(item);
    // The distance is refused here so that the caller hears of it; the writers themselves return
    // nothing.
    if (!field || (item == ciLastabstand && !HasOwnDistance(position))) return false;
    field->write(position, value);
    return true;
}

// Item and value are captured by copy, so the edit can run after the caller has returned. The
// result of WriteLoadField is dropped, and the edit carries its item either way.
TSessionEdit LoadFieldEdit(int item, double value) {
    return {item, [item, value](TPosition& position) { WriteLoadField(position, item, value); }};
}
