#pragma once
// The bracket of a position (node "Brackets", type id 10): its dimensions, the bolt positions,
// the loads at the load point with their earthquake parts, and what the bracket calculation
// writes back: the contact pressures under the plate per load case and the forces the bracket
// passes to the channel (TBracketResult).
//
// European values are in mm, kN and kNm; the US imperial tags in in, lb and lb-in.

#include <cstdint>
#include <memory>

#include "ParameterBracket.h"
#include "PraxorCustomParameter.h"
#include "SerialClassInfo.h"

// The values of TBracketResult, each stored per load case (0 design, 1 permanent, 2 variable,
// 3 earthquake). The centroids and plate offsets are plate-analysis values in cm, stored in the
// Europe tag without a change of unit.
enum TBracketResultValue : uint8_t {
    rvSchwerpunktX,
    rvSchwerpunktY,
    rvSchwerpunktIIX,
    rvSchwerpunktIIY,
    rvP0x,
    rvP0y,
    rvPIIx,
    rvPIIy,
    rvw0,    // degrees
    rvw0II,  // degrees
    rvN,     // kN
    rvVx,
    rvVy,
    rvMz,  // kNm
    rvMx,
    rvMy,
};

// The forces the bracket passes to the channel, per load case, bound to the child
// "BracketResult" (type id 3) of the bracket node. Europe tag n, 100 + n US imperial, 200 + n US
// metric; 0 when absent, for a load case outside 0..3 and for a value outside the table.
class TBracketResult : public TCustomParameter {
  public:
    // Every value is indexed by load case, so the table lists none.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    static constexpr int kLoadCases = 4;
    // Europe tag of a value for a load case; kNoTag outside the table.
    static int32_t Tag(TBracketResultValue value, int LoadCase);

    double GetValue(TBracketResultValue value, int LoadCase) const;
    // The value in the current mode's units into all three tags; nothing for a load case outside
    // 0..3. Only the bracket calculation writes results.
    void SetValue(TBracketResultValue value, int LoadCase, double v);

    double GetN(int LoadCase) const { return GetValue(rvN, LoadCase); }
    double GetVx(int LoadCase) const { return GetValue(rvVx, LoadCase); }
    double GetVy(int LoadCase) const { return GetValue(rvVy, LoadCase); }
    double GetMx(int LoadCase) const { return GetValue(rvMx, LoadCase); }
    double GetMy(int LoadCase) const { return GetValue(rvMy, LoadCase); }
    double GetMz(int LoadCase) const { return GetValue(rvMz, LoadCase); }

    void SetN(int LoadCase, double v) { SetValue(rvN, LoadCase, v); }
    void SetVx(int LoadCase, double v) { SetValue(rvVx, LoadCase, v); }
    void SetVy(int LoadCase, double v) { SetValue(rvVy, LoadCase, v); }
    void SetMx(int LoadCase, double v) { SetValue(rvMx, LoadCase, v); }
    void SetMy(int LoadCase, double v) { SetValue(rvMy, LoadCase, v); }
    void SetMz(int LoadCase, double v) { SetValue(rvMz, LoadCase, v); }
    void SetSchwerpunkt(int LoadCase, double x, double y);
    void SetSchwerpunktII(int LoadCase, double x, double y);
    void SetP0x(int LoadCase, double v) { SetValue(rvP0x, LoadCase, v); }
    void SetP0y(int LoadCase, double v) { SetValue(rvP0y, LoadCase, v); }
    void SetPIIx(int LoadCase, double v) { SetValue(rvPIIx, LoadCase, v); }
    void SetPIIy(int LoadCase, double v) { SetValue(rvPIIy, LoadCase, v); }
    void Setw0(int LoadCase, double v) { SetValue(rvw0, LoadCase, v); }
    void Setw0II(int LoadCase, double v) { SetValue(rvw0II, LoadCase, v); }
};

class TBracket : public TCustomParameter {
  public:
    // The bolts and the pressure points (tables of their own) are walked as the bracket's parts.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // The bolt list, the four pressure point lists (parent parameter: the bracket) and the
    // result part (parent: the bracket); no node yet.
    TBracket();
    ~TBracket() override;

    // Binds the bracket node and then, in the order 1, 2, 4, 5, 6, 3, finds or creates its child
    // nodes "BracketScrewPositions", "PressurePoints_d", "PressurePoints_g", "PressurePoints_q",
    // "PressurePoints_s" and "BracketResult"; the lists are bound to the child's own child list,
    // the result part to the child itself.
    void Initialize(TUniversalObject* UO) override;

    TBracketScrewPositionList* BracketScrewPositions() const { return FBracketScrewPositionList.get(); }
    TBracketResult* BracketResult() const { return FBracketResult.get(); }
    // Pressure points of load case 0 design, 1 permanent, 2 variable, 3 earthquake; any other
    // index gives the design list.
    TPressurePointList* GetPressurePointList(int LoadCase) const;
    // Clears all four pressure point lists, nodes and views.
    void ClearPressurePoints();

    // ---- dimensions (whole millimetres in the Europe tag where noted; 25 = round, 25.4 = exact
    // length factor)
    double b() const { return GetTriple(1); }  // width along the channel; whole mm, 25
    void Setb(double v) { SetTriple(1, v, TConversion::LengthRound, true); }
    double d() const { return GetTriple(2); }  // overall depth; whole mm, 25.4
    void Setd(double v) { SetTriple(2, v, TConversion::LengthExact, true); }
    double h() const { return GetTriple(4); }  // whole mm, 25.4
    void Seth(double v) { SetTriple(4, v, TConversion::LengthExact, true); }
    double Ue() const { return GetTriple(5); }  // projection behind the channel; whole mm, 25.4
    void SetUe(double v) { SetTriple(5, v, TConversion::LengthExact, true); }
    double x1() const { return GetTriple(9); }  // load point from the left edge; 25
    void Setx1(double v) { SetTriple(9, v, TConversion::LengthRound); }
    double y1() const { return GetTriple(10); }  // load point from the front; 25.4
    void Sety1(double v) { SetTriple(10, v, TConversion::LengthExact); }
    double z1() const { return GetTriple(11); }  // 25.4
    void Setz1(double v) { SetTriple(11, v, TConversion::LengthExact); }
    double Phase() const { return GetTriple(12); }  // chamfer; whole mm, 25.4
    void SetPhase(double v) { SetTriple(12, v, TConversion::LengthExact, true); }
    double startX() const { return GetTriple(13); }  // left edge along the channel; whole mm, 25
    void SetstartX(double v) { SetTriple(13, v, TConversion::LengthRound, true); }
    double a() const { return GetTriple(17); }  // 25.4
    void Seta(double v) { SetTriple(17, v, TConversion::LengthExact); }
    double bp() const { return GetTriple(29); }  // pressure strip width; 25.4
    void Setbp(double v) { SetTriple(29, v, TConversion::LengthExact); }
    double cp() const { return GetTriple(30); }  // pressure strip distance; 25.4
    void Setcp(double v) { SetTriple(30, v, TConversion::LengthExact); }
    double hp() const { return GetTriple(31); }  // pressure strip height; 25.4
    void Sethp(double v) { SetTriple(31, v, TConversion::LengthExact); }
    double Schraubendurchmesser() const { return GetTriple(44); }  // whole mm, 25.4
    void SetSchraubendurchmesser(double v) { SetTriple(44, v, TConversion::LengthExact, true); }

    // ---- design loads at the load point and their earthquake parts
    double N() const { return GetTriple(6); }
    void SetN(double v) { SetTriple(6, v, TConversion::Force); }
    double Vy() const { return GetTriple(7); }  // along the channel
    void SetVy(double v) { SetTriple(7, v, TConversion::Force); }
    double Vz() const { return GetTriple(8); }
    void SetVz(double v) { SetTriple(8, v, TConversion::Force); }
    double Mx() const { return GetTriple(14); }  // torsion
    void SetMx(double v) { SetTriple(14, v, TConversion::Moment); }
    double My() const { return GetTriple(15); }
    void SetMy(double v) { SetTriple(15, v, TConversion::Moment); }
    double Mz() const { return GetTriple(16); }
    void SetMz(double v) { SetTriple(16, v, TConversion::Moment); }
    double NuE() const { return GetTriple(45); }
    void SetNuE(double v) { SetTriple(45, v, TConversion::Force); }
    double VyuE() const { return GetTriple(46); }
    void SetVyuE(double v) { SetTriple(46, v, TConversion::Force); }
    double VzuE() const { return GetTriple(47); }
    void SetVzuE(double v) { SetTriple(47, v, TConversion::Force); }
    double MxuE() const { return GetTriple(48); }
    void SetMxuE(double v) { SetTriple(48, v, TConversion::Moment); }
    double MyuE() const { return GetTriple(49); }
    void SetMyuE(double v) { SetTriple(49, v, TConversion::Moment); }
    double MzuE() const { return GetTriple(50); }
    void SetMzuE(double v) { SetTriple(50, v, TConversion::Moment); }

    // Largest contact pressure magnitude of the design points; 0 without points.
    double GetMaxPressure() const;
    // With p_d, p_s the largest magnitudes of the design and the earthquake points: option D
    // with p_s above 20 % of p_d gives p_d - p_s + p_s × SeismicValue, anything else p_d.
    double GetMaxPressure(TSeismicType SeismicType, double SeismicValue) const;
    // Mean x of the bolts, in the mode's units; 0 without bolts.
    double GetTorsionsschwerpunkt() const;
    // Polar moment of the bolt group about that centre: sum of (x_i - x_s)².
    double GetIP() const;
    // A longitudinal load exists: only with design input, when Vy != 0.
    bool HasLaengslast(bool bemessungslasten) const;

  private:
    std::unique_ptr<TBracketScrewPositionList> FBracketScrewPositionList;
    std::unique_ptr<TPressurePointList> FPressurePointList_d;
    std::unique_ptr<TPressurePointList> FPressurePointList_g;
    std::unique_ptr<TPressurePointList> FPressurePointList_q;
    std::unique_ptr<TPressurePointList> FPressurePointList_s;
    std::unique_ptr<TBracketResult> FBracketResult;
};
