#pragma once
// The calculated results of a position: one TResult per candidate channel (and bolt) that the
// calculation library examined, each with the load positions it generated along the channel;
// a load position holds one anchor load per anchor and one design load per load point
// (AnchorLoads.h), and those hold the verification objects.
//
// Stored layout (file and hand-over format; children found by TypID, the name written only when
// a child is created):
//   "Results" (TypID 8, child of the position)     TResultList over its child list
//     "Result" (0)                                 TResult
//       "Laststelllung" (0; three l, stored name)  TLaststellungEU in pmEurope, else ...US
//         "AnkerLastList" (0)                      TAnchorLoadList over its child list
//         "BemessungsLastList" (21)                TDesignLoadList over its child list
//         "Dynamic" (24, no child list)            fatigue check of the load position
//         "BetonDruckSpannung" (26, no child list) bearing pressure under a bracket
//
// Utilisations, statuses, the governing load position and interaction records are never
// stored: every reader derives them again from the stored verification values. "Greater" and
// "equal" are the model's comparisons (ModelGreater, ModelSameValue).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AnchorLoads.h"
#include "ParameterNachweisEU.h"
#include "ParameterNachweisUS.h"
#include "Plausibility.h"
#include "PraxorCustomParameter.h"
#include "PraxorTypeDefs.h"

class TGeometry;
class TUniversalList;
class TUniversalObject;

// ---------------------------------------------------------------------------------------------
// Load positions

// One position of the load group along the channel. Its parent is the result; the loads' parent
// is the load position.
class TCustomLaststellung : public TCustomParameter {
  public:
    TCustomLaststellung();
    ~TCustomLaststellung() override;

    // Binds the item, gives it a child list, finds or creates "AnkerLastList" (TypID 0) and
    // "BemessungsLastList" (TypID 21), each with a child list, and binds the two load lists to
    // their child lists.
    void Initialize(TUniversalObject* UO) override;

    TDesignLoadList& Bemessungslasten() { return *FBemessungslasten; }
    const TDesignLoadList& Bemessungslasten() const { return *FBemessungslasten; }
    TAnchorLoadList& Ankerlasten() { return *FAnkerlasten; }
    const TAnchorLoadList& Ankerlasten() const { return *FAnkerlasten; }

    // Shift of the load group along the channel, 25 mm per inch (1 / 101 / 201).
    double DeltaX() const { return GetTriple(1); }
    void SetDeltaX(double value) { SetTriple(1, value, TConversion::LengthRound); }
    // Anchorage lengths of the tension / shear reinforcement governing here (one tag each).
    double lb_Zug() const { return GetDouble(1000); }
    void Setlb_Zug(double value) { SetDouble(1000, value); }
    double lb_Quer() const { return GetDouble(1001); }
    void Setlb_Quer(double value) { SetDouble(1001, value); }
    bool BewehrungMassgebendN() const { return GetBool(1002); }
    void SetBewehrungMassgebendN(bool value) { SetBool(1002, value); }
    bool BewehrungMassgebendV() const { return GetBool(1003); }
    void SetBewehrungMassgebendV(bool value) { SetBool(1003, value); }

    // Largest utilisation of the load position in percent, at least 0: the anchor part, the
    // load-point part and, in the EU and US classes, the load position's own checks.
    virtual double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                    int Limit) const;
    // The largest anchor utilisation, starting at 0 (list order; sets the anchors' flags).
    double GetMaxAuslastungAnkerlasten(TBemessungsvorschrift Bemessungsvorschrift, int Limit) const;
    // The largest load-point utilisation, starting at 0.
    double GetMaxAuslastungBemessungslasten(bool IncludeScrews) const;

  protected:
    // Finds the child with the TypID or creates it, its id taken from this load position's
    // own subtree (see AnchorLoads.h on why).
    TUniversalObject* FindOrCreateOwnChild(int32_t typID, const std::string& name, bool withChildList);
    // The larger of the base maximum and the two checks of the load position: the fatigue check
    // and the bearing pressure under a bracket, each by its stored Eta.
    double MaxWithOwnChecks(double base, const TNachweis& dynamic, const TNachweis& pressure) const;

  private:
    std::unique_ptr<TDesignLoadList> FBemessungslasten;
    std::unique_ptr<TAnchorLoadList> FAnkerlasten;
};

class TLaststellungEU : public TCustomLaststellung {
  public:
    using TRecord = TInteraktionResultEU;

    TLaststellungEU();
    // The base binding, then "Dynamic" (24) and "BetonDruckSpannung" (26), without child lists.
    void Initialize(TUniversalObject* UO) override;

    TBetondruckSpannungEU& BetonDruckSpannung() { return FBetonDruckSpannung; }
    const TBetondruckSpannungEU& BetonDruckSpannung() const { return FBetonDruckSpannung; }
    TDynamicEU& DynamicNW() { return FDynamicNW; }
    const TDynamicEU& DynamicNW() const { return FDynamicNW; }

    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                            int Limit) const override;
    // The governing anchor (highest utilisation, the first on ties) and the governing load
    // point, chosen independently; AnchorID / LoadID are their list indices, -1 when none.
    TInteraktionResultEU GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                        int Limit) const;

    // Characteristic values for the reports. Each walks the carried-out checks of one kind over
    // the anchor loads or the design loads, picks the one with the highest Eta (strictly above
    // the best so far, which starts at 0; the first wins ties) and returns the named value of the
    // picked check, 0 when none is picked. GetMaxMed returns the largest MEd itself.
    double GetMaxMed() const;
    double GetMaxVrdsa() const;
    double GetMinMrdsflex() const;
    double GetMinNrda() const;
    double GetMinNrdc() const;
    double GetMinNrdp() const;
    double GetMinNrdre() const;
    double GetMinNrds() const;
    double GetMinNrdsa() const;
    double GetMinNrdsc() const;
    double GetMinNrdsl() const;
    double GetMinVrdc() const;
    // Returns Vrkcp, the characteristic pry-out resistance, not the design value VRdc that the
    // name suggests.
    double GetMinVrdcp() const;
    double GetMinVrdre() const;
    double GetMinVrdslx() const;
    double GetMinVrdsly() const;
    double GetMinVrdsmx() const;
    double GetMinVrdsmy() const;
    double GetMinVrdsx() const;
    double GetMinVrdsy() const;

  private:
    TBetondruckSpannungEU FBetonDruckSpannung;
    TDynamicEU FDynamicNW;
};

class TLaststellungUS : public TCustomLaststellung {
  public:
    using TRecord = TInteraktionResultUS;

    TLaststellungUS();
    void Initialize(TUniversalObject* UO) override;

    TBetondruckSpannungUS& BetonDruckSpannung() { return FBetonDruckSpannung; }
    const TBetondruckSpannungUS& BetonDruckSpannung() const { return FBetonDruckSpannung; }
    TDynamicUS& DynamicNW() { return FDynamicNW; }
    const TDynamicUS& DynamicNW() const { return FDynamicNW; }

    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                            int Limit) const override;
    TInteraktionResultUS GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                        int Limit) const;

    // Set by the US calculation per load position before its checks run; in memory only.
    bool About20PercentSeismicN = false;
    bool About20PercentSeismicVx = false;
    bool About20PercentSeismicVy = false;

  private:
    TBetondruckSpannungUS FBetonDruckSpannung;
    TDynamicUS FDynamicNW;
};

// Order two objects by the ID of their items, ascending (-1, 0, 1); no item counts as ID 0.
struct TLaststellungComparer {
    static int Compare(const TCustomLaststellung* Left, const TCustomLaststellung* Right);
};

// The load positions of one result, over the result's child list.
class TLaststellungList : public TCustomList {
  public:
    explicit TLaststellungList(TCustomParameter* ParentParameter);
    ~TLaststellungList() override;

    // Frees the views and builds one per stored item, in order; the class follows the parent's
    // product mode at this moment (TLaststellungEU for pmEurope, TLaststellungUS otherwise).
    void Initialize(TUniversalList* UL) override;

    int Count() const { return static_cast<int>(FObjects.size()); }
    // Null outside 0..Count-1.
    TCustomLaststellung* Items(int Index) const;
    // Frees the views, then the stored items.
    void Clear();
    // Frees the view and the stored item at Index; nothing outside the range.
    void Delete(int Index);

    // Append a stored item "Laststelllung" (TypID 0) and its load position, initialised (which
    // creates its four children); the load position's parent is the list's parent.
    TLaststellungEU* NewLaststellungEU();
    TLaststellungUS* NewLaststellungUS();

    // The load position with the greatest utilisation; between two equal ones the one with the
    // greater anchor part, and with that equal too the earlier one. Null for an empty list.
    TCustomLaststellung* GetMaxLaststellung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                            int Limit) const;

  private:
    template <typename T>
    T* NewLaststellung();
    std::vector<std::unique_ptr<TCustomLaststellung>> FObjects;
};

// ---------------------------------------------------------------------------------------------
// Results

// ErrorValue of a result that the program found a local plausibility error on.
inline constexpr int32_t kErrorValueLocalPlausibility = 8;
// ErrorValue of a result the calculation library refused: fewer than two anchors, no load
// position, or a bracket without bolts.
inline constexpr int32_t kErrorValueRefused = 9;

// The calculated state of one candidate channel. Its parent is the position.
class TResult : public TCustomParameter {
  public:
    // The plausibility messages are in memory only and not listed.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    TResult();
    ~TResult() override;

    // Binds the item, gives it a child list and binds the load-position list to it.
    void Initialize(TUniversalObject* UO) override;

    std::string RailGUID() const { return GetText(1); }
    void SetRailGUID(const std::string& value) { SetText(1, value); }
    // 0 when none. The program sets 8 before a calculation on a result whose hardest
    // plausibility message is ptLokalError; the library calculates only results at 0 and sets
    // kErrorValueRefused on a result it cannot calculate. Any non-zero value reads rsNotOK.
    int32_t ErrorValue() const { return GetInt(2); }
    void SetErrorValue(int32_t value) { SetInt(2, value); }
    std::string ScrewGUID() const { return GetText(3); }  // empty: no bolt
    void SetScrewGUID(const std::string& value) { SetText(3, value); }
    // Edge distances of this channel, one tag each (no mode triple); the end distances c2 count
    // from the channel end plus the channel overhang.
    double C1_1() const { return GetDouble(4); }
    void SetC1_1(double value) { SetDouble(4, value); }
    double C1_2() const { return GetDouble(5); }
    void SetC1_2(double value) { SetDouble(5, value); }
    double C2_1() const { return GetDouble(6); }
    void SetC2_1(double value) { SetDouble(6, value); }
    double C2_2() const { return GetDouble(7); }
    void SetC2_2(double value) { SetDouble(7, value); }
    int32_t Ankeranzahl() const { return GetInt(8); }
    void SetAnkeranzahl(int32_t value) { SetInt(8, value); }
    // The digests of the inputs this result was saved with (InputDigest.h), by version (1: without
    // the chosen channel and bolt, 2: with them); empty when none.
    std::string InputDigest() const { return GetText(9); }
    void SetInputDigest(const std::string& value) { SetText(9, value); }
    std::string InputDigestWithChoice() const { return GetText(10); }
    void SetInputDigestWithChoice(const std::string& value) { SetText(10, value); }
    // Whether a distance above zero is stored for every edge the member has. A result built
    // before the checks stored them has none, and the calculation would take them as zero.
    bool EdgeDistancesStored(const TGeometry& geometry) const;

    // In memory only, never stored: empty after loading until the checks run again.
    TPlausibilityList& PlausibilityList() { return *FPlausibilityList; }
    const TPlausibilityList& PlausibilityList() const { return *FPlausibilityList; }
    TLaststellungList& Laststellungslist() { return *FLaststellungslist; }
    const TLaststellungList& Laststellungslist() const { return *FLaststellungslist; }

    // Clears the item's child list, the load positions and the plausibility messages.
    void Clear();

    // Largest utilisation over the load positions, 0 without any.
    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews, int Limit) const;
    // rsNotOK with an error-level plausibility message or a non-zero ErrorValue. Otherwise by the maximum x: with Limit
    // 105, x > 105 rsNotOK, x > 100 rs105, else rsOK_; with any other Limit x > 100 rsNotOK,
    // else rsOK_ (the bound is 100 then, not Limit).
    TResultStatus GetStatus(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews, int Limit) const;
    // The record of the load position of TLaststellung's family (TLaststellungEU or
    // TLaststellungUS) whose largest value is greatest (the first on ties); the initial record
    // without load positions of that family.
    template <typename TLaststellung>
    typename TLaststellung::TRecord GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                                   int Limit) const;

  private:
    std::unique_ptr<TPlausibilityList> FPlausibilityList;
    std::unique_ptr<TLaststellungList> FLaststellungslist;
};

struct TResultComparer {
    static int Compare(const TResult* Left, const TResult* Right);
};

// The results of a position, over the child list of its "Results" item. Each result's parent is
// the list's parent (the position).
class TResultList : public TCustomList {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    explicit TResultList(TCustomParameter* ParentParameter);
    ~TResultList() override;

    // Binds the list, frees the views and builds one result per stored item, in order.
    void Initialize(TUniversalList* UL) override;

    int Count() const { return static_cast<int>(FObjects.size()); }
    // Null outside 0..Count-1.
    TResult* Items(int Index) const;

    // Appends a stored item "Result" (TypID 0) with a child list and its result.
    TResult* NewResult();
    // Frees the views, then the stored items.
    void Clear();
    // Frees the result and its stored item at index; nothing outside the range.
    void DeleteResult(int index);

    // The first result whose RailGUID equals GUID exactly; null when none.
    TResult* GetResultByChannelGUID(const std::string& GUID) const;
    // Its index, -1 when none.
    int GetResultIDByChannelGUID(const std::string& GUID) const;

  private:
    std::vector<std::unique_ptr<TResult>> FObjects;
};
