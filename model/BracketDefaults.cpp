/*
 * Resets a bracket position to its starting inputs. A table row picked by bracket shape and unit
 * system supplies the numbers, and small helpers write them into the position's geometry, loads
 * and bracket. The placement check runs last, because it reads back the start and width written
 * just before. The pressure strip height is also set on its own, from the strip switch in the
 * loads.
 */
#include "BracketDefaults.h"

#include "Bracket.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"

namespace {

// One column of the starting-value tables; lengths in the mode's unit.
struct TBracketStart {
    // The rows below fill these fields by position. Reordering or inserting a field shifts the
    // numbers after it, and because nearly all are doubles the compiler would hardly notice.
    double c11, c12, c21, c22;
    double betondicke, anbauteildicke;
    double b, d, h, ue;
    bool setA;
    double a;
    double x1, y1, z1, startX;
    double bp, cp;
    double bolt1, bolt2;
};

// US metric counts as not imperial, so it shares the millimetre rows with Europe.
bool Imperial(const TPosition& position) { return position.ProductMode() == pmUSA_imperial; }

TBracketStart GeneralStart(bool imperial) {
    if (imperial) return {4, 20, 20, 20, 10, 0.4, 8, 7, 0, 1, false, 0, 4, 3, 0, 2, 1, 0.5, 1, 7};
    return {100, 500, 500, 500, 240, 10, 200, 170, 0, 30, false, 0, 100, 75, 0, 50, 20, 10, 25, 175};
}

// The bolts at 50 and 150 average 100, which is both x1 and half of b = 200; y1 = 87.5 is half of
// d = 175.
TBracketStart TopOfSlabStart(bool imperial) {
    if (imperial) return {4, 20, 20, 20, 10, 0.4, 8, 7, 2, 2, false, 0, 4, 3.5, 1.5, 2, 1, 0.5, 2, 6};
    return {100, 500, 500, 500, 240, 10, 200, 175, 40, 35, false, 0, 100, 87.5, 30, 50, 20, 10, 50, 150};
}

// Only this shape sets a, and its c12 equals c11 because SetEdgesAndMember switches that second
// edge on as well.
TBracketStart FrontFaceStart(bool imperial) {
    if (imperial) return {4, 4, 20, 20, 10, 0.4, 8, 5, 3, 2, true, 3, 4, 3, 2, 2, 0, 0, 1, 7};
    return {100, 100, 500, 500, 240, 10, 200, 130, 70, 50, true, 65, 100, 80, 50, 50, 0, 0, 25, 175};
}

TBracketStart StartOf(TBracketShape shape, bool imperial) {
    switch (shape) {
        case TBracketShape::TopOfSlab:
            return TopOfSlabStart(imperial);
        case TBracketShape::FrontFace:
            return FrontFaceStart(imperial);
        case TBracketShape::General:
            break;
    }
    // Reached for General, and for a value outside the enumeration too, so a row is always
    // returned.
    return GeneralStart(imperial);
}

void ClearLoads(TBracket& bracket) {
    bracket.SetN(0), bracket.SetVy(0), bracket.SetVz(0);
    bracket.SetMx(0), bracket.SetMy(0), bracket.SetMz(0);
    bracket.SetNuE(0), bracket.SetVyuE(0), bracket.SetVzuE(0);
    bracket.SetMxuE(0), bracket.SetMyuE(0), bracket.SetMzuE(0);
}

void ResetLoadSwitches(TChannelLoads& loads, TBracketShape shape) {
    // The front face shape keeps the strip switch as it was before the reset.
    if (shape != TBracketShape::FrontFace) loads.SetDruckleiste(false);
    loads.SetBemessungslasten(true);
    loads.SetVerschiebebereich(false);
    loads.SetDynamischeBelastung(false);
    loads.SetCharaktSchwingbreiteN(0);
    loads.SetCharaktSchwingbreiteV(0);
}

void SetEdgesAndMember(TGeometry& geometry, const TBracketStart& s, TBracketShape shape) {
    geometry.SetHasC1_1(true);
    geometry.SetHasC1_2(shape == TBracketShape::FrontFace);
    geometry.SetHasC2_1(false);
    geometry.SetHasC2_2(false);
    geometry.SetAbstandsmontage(false);
    geometry.SetAbstand(0);
    // Distances are written for switched-off edges too, so no value from before the reset stays
    // behind a switch.
    geometry.SetC1_1Schiene(s.c11);
    geometry.SetC1_2Schiene(s.c12);
    geometry.SetC2_1Schiene(s.c21);
    geometry.SetC2_2Schiene(s.c22);
    geometry.SetBetondicke(s.betondicke);
    geometry.SetAnbauteildicke(s.anbauteildicke);
}

void SetSeismicAndFire(TChannelLoads& loads, TProductMode mode) {
    loads.SetSeismicKategorieType(mode == pmEurope ? seikNone : seikAB);
    loads.SetSeismicType(seiNone);
    // The US modes keep a stored fire state; fire resistance is a European verification.
    if (mode == pmEurope) {
        loads.SetFeuerwiderstandsdauer(fwdNone);
        loads.SetBeflammungsrichtung(brEinseitig);
    }
}

void SetDimensions(TBracket& bracket, const TBracketStart& s) {
    bracket.Setb(s.b);
    bracket.Setd(s.d);
    bracket.Seth(s.h);
    bracket.SetUe(s.ue);
    // For the other shapes the row's 0 is only a placeholder, and the bracket keeps its stored a.
    if (s.setA) bracket.Seta(s.a);
    bracket.Setx1(s.x1);
    bracket.Sety1(s.y1);
    bracket.Setz1(s.z1);
    bracket.SetstartX(s.startX);
    bracket.Setbp(s.bp);
    bracket.Setcp(s.cp);
    bracket.SetPhase(0);
    bracket.Sethp(0);
}

void SetTwoBolts(TBracket& bracket, const TBracketStart& s) {
    TBracketScrewPositionList* bolts = bracket.BracketScrewPositions();
    if (!bolts) return;
    // Without this, a repeated reset would add two more bolts to the existing ones.
    bolts->Clear();
    for (double x : {s.bolt1, s.bolt2})
        if (TBracketScrewPosition* bolt = bolts->NewItem()) bolt->Setx(x);
    bolts->Sort();
}

// The table's place leaves the channel's ends as much room as it leaves its start on the default
// channel (300 mm, 12 in). On a shorter channel the outer bolt stood beyond the channel's usable
// length there: the bracket then stands in the middle, with the same room at both ends.
void FitOnChannel(TBracket& bracket, double channelLength) {
    const double start = bracket.startX();
    if (start + bracket.b() + start <= channelLength) return;
    // With start 50 and b 200 the bracket needs 50 + 200 + 50 = 300, so a 300 channel keeps the
    // table's place. On a 250 channel the start becomes 125 - 100 = 25.
    bracket.SetstartX(channelLength / 2 - bracket.b() / 2);
}

}  // namespace

// The product mode and the channel length must be set beforehand: the first selects the row, the
// second is only read here.
void InitBracketValues(TPosition& position, TBracketShape shape) {
    const TBracketStart s = StartOf(shape, Imperial(position));
    SetEdgesAndMember(position.Geometry(), s, shape);
    ResetLoadSwitches(position.Loads(), shape);
    SetSeismicAndFire(position.Loads(), position.ProductMode());
    ClearLoads(position.Bracket());
    SetDimensions(position.Bracket(), s);
    SetTwoBolts(position.Bracket(), s);
    FitOnChannel(position.Bracket(), position.Channel().Laenge());
}

// The height is stored, not derived on reading, so this has to run again after the switch changes.
void UpdatePressureStripHeight(TPosition& position) {
    const double on = Imperial(position) ? 0.25 : 5.0;
    position.Bracket().Sethp(position.Loads().Druckleiste() ? on : 0.0);
}
