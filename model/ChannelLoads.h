#pragma once
// The loads of a position: the loads part (node "Loads", type id 4) with the load settings
// (partial factors, design or characteristic input, fire, fatigue, earthquake) and the load list,
// one TLoad view per child node "Load" (type id 0), in a list class chosen by the load
// arrangement (TLoadType).
//
// For the single, pair and regular arrangements the one stored load describes the whole group;
// the calculation generates the individual loads from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PraxorCustomParameter.h"
#include "SerialClassInfo.h"

class TUniversalList;
class TUniversalObject;

// One load (node "Load", type id 0, child of the loads node); its parent is the loads part. All
// values in the mode's force and length units, 0 when absent.
class TLoad : public TCustomParameter {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // Characteristic parts: tension, transverse shear (y), longitudinal shear (x); permanent (g)
    // and variable (q).
    double Ng() const { return GetTriple(1); }
    void SetNg(double value) { SetTriple(1, value, TConversion::Force); }
    double Nq() const { return GetTriple(2); }
    void SetNq(double value) { SetTriple(2, value, TConversion::Force); }
    double Vyg() const { return GetTriple(3); }
    void SetVyg(double value) { SetTriple(3, value, TConversion::Force); }
    double Vyq() const { return GetTriple(4); }
    void SetVyq(double value) { SetTriple(4, value, TConversion::Force); }
    double Vxg() const { return GetTriple(9); }
    void SetVxg(double value) { SetTriple(9, value, TConversion::Force); }
    double Vxq() const { return GetTriple(10); }
    void SetVxq(double value) { SetTriple(10, value, TConversion::Force); }

    // Design values; Vydesign is positive towards edge c1,1.
    double Ndesign() const { return GetTriple(5); }
    void SetNdesign(double value) { SetTriple(5, value, TConversion::Force); }
    double Vydesign() const { return GetTriple(6); }
    void SetVydesign(double value) { SetTriple(6, value, TConversion::Force); }
    double Vxdesign() const { return GetTriple(8); }
    void SetVxdesign(double value) { SetTriple(8, value, TConversion::Force); }

    // Position along the channel (25 mm per inch, a Double in every tag).
    double x() const { return GetTriple(7); }
    void Setx(double value) { SetTriple(7, value, TConversion::LengthRound); }

    // Earthquake parts of the design values. Only the US rules know them: there is no Europe tag
    // (111/211, 112/212, 113/213), so they read 0 in pmEurope, and a write in any mode fills the
    // two US tags.
    double Nue() const;
    void SetNue(double value);
    double Vuex() const;
    void SetVuex(double value);
    double Vuey() const;
    void SetVuey(double value);

    // Design values as the loads are given: the design value itself, or permanent × gammag +
    // variable × gammaq.
    double Nd(double gammag, double gammaq, bool bemessungslasten) const;
    double Vxd(double gammag, double gammaq, bool bemessungslasten) const;
    double Vyd(double gammag, double gammaq, bool bemessungslasten) const;

    // Design value with the earthquake part amplified by the overstrength factor when it is
    // above 20 % of the design value: Ndesign - Nue + Nue × SeismicValue; else Ndesign.
    double GetNOmega(double SeismicValue, bool About20PercentSeismic) const;
    double GetVxOmega(double SeismicValue, bool About20PercentSeismic) const;
    double GetVyOmega(double SeismicValue, bool About20PercentSeismic) const;

  private:
    static constexpr TModeTags kNueTags{kNoTag, 111, 211};
    static constexpr TModeTags kVuexTags{kNoTag, 112, 212};
    static constexpr TModeTags kVueyTags{kNoTag, 113, 213};
};

// Orders two loads by their node's ID, ascending (-1, 0, 1): how a list finds a load's view.
struct TLoadComparer {
    static int Compare(const TLoad* Left, const TLoad* Right);
};

// The load list of one arrangement: owned views on the loads node's children. The list's parent
// is the loads part; the values of an arrangement (distance, number, tolerance) live on the
// loads node and are read and written in the loads part's mode.
class TLoadList : public TCustomList {
  public:
    explicit TLoadList(TCustomParameter* ParentParameter);
    ~TLoadList() override;

    int Count() const { return static_cast<int>(FObjects.size()); }
    // Null outside 0..Count-1.
    TLoad* GetLoad(int Index) const;

    // The table of the arrangement's own class: its values, then its loads.
    virtual TSerialObject SerialObject() = 0;

    // Each runs over all loads. "Nonzero" and "greater" use the model's tolerance.
    // Vxdesign != 0 with design input, else Vxg != 0 or Vxq != 0.
    bool HasLaengslast(bool Bemessungslasten) const;
    bool HasLaengslastSeismic() const;  // Vuex != 0
    // Vydesign > 0 (< 0) with design input, else Vyg or Vyq > 0 (< 0).
    bool HasPositiveQuerlast(bool Bemessungslasten) const;
    bool HasNegativeQuerlast(bool Bemessungslasten) const;
    // The earthquake part is above 20 % of the design value, by magnitude: a load towards the
    // negative direction has negative design and earthquake values and must count the same as
    // its mirror image.
    bool HasNueAbout20Persent() const;
    bool HasVuexAbout20Percent() const;
    bool HasVueyAbout20Percent() const;

  protected:
    // Frees the views and binds UL (derived lists then build their views).
    void BindList(TUniversalList* UL);
    TLoad* AddView(TUniversalObject* node);
    // The operations of the free-list arrangements (non-regular and bracket).
    TLoad* AppendLoad();
    void RemoveLoadAndNode(TLoad* Value);
    void ClearLoadsAndNodes();
    // Orders the load nodes (this level) by their metric position, the Double of tag 7.
    void SortNodesByPosition();

    // Values stored on the loads node under the loads part's mode; 0 / nothing without a bound
    // loads part.
    struct TNodeTags {
        int32_t Europe, Imperial, Metric;
    };
    double GetNodeValue(const TNodeTags& tags) const;
    void SetNodeValue(const TNodeTags& tags, double value, TConversion conv, bool wholeMillimetreEurope);
    uint8_t GetNodeByte(int32_t tag) const;
    void SetNodeByte(int32_t tag, uint8_t value);

    std::vector<std::unique_ptr<TLoad>> FObjects;
};

// ltSingle (and any stored value the model does not know): exactly one view, on the first load
// node, which is created when there is none.
class TLoadSingle : public TLoadList {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() override { return {&SerialClass(), this}; }
    using TLoadList::TLoadList;
    void Initialize(TUniversalList* UL) override;

    TLoad* Load() const { return GetLoad(0); }
    // Replaces the first view (appends it to an empty list).
    void SetLoad(std::unique_ptr<TLoad> value);
};

// ltPair: as the single load, plus the distance between the two loads of the pair.
class TLoadPair : public TLoadSingle {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() override { return {&SerialClass(), this}; }
    using TLoadSingle::TLoadSingle;
    // Tags 100/200/300 on the loads node, a Double in all three, 25 mm per inch.
    double DistanceLoads() const;
    void SetDistanceLoads(double value);
};

// ltRegular: NumberOfLoads equal loads at the spacing DistanceLoads.
class TLoadRegular : public TLoadPair {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() override { return {&SerialClass(), this}; }
    using TLoadPair::TLoadPair;
    // Byte 101 on the loads node, one tag for all modes (not the imperial companion of tag 1).
    uint8_t NumberOfLoads() const;
    void SetNumberOfLoads(uint8_t value);
};

// ltnonregular: one view per load node, at least one load.
class TLoadNonRegular : public TLoadList {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() override { return {&SerialClass(), this}; }
    using TLoadList::TLoadList;
    // One view per node in node order; appends one load when there is none.
    void Initialize(TUniversalList* UL) override;

    // Appends a node "Load" (type id 0, next free id of the tree) and its view.
    TLoad* NewLoad() { return AppendLoad(); }
    // Removes and frees the view (found by node ID), then Value's node.
    void RemoveLoad(TLoad* Value) { RemoveLoadAndNode(Value); }
    void Clear() { ClearLoadsAndNodes(); }
    // Orders the load nodes by position and rebuilds the views in the new order.
    void SortAbstand();

    // Tags 102/202/302 on the loads node; whole millimetres in the Europe tag, 25 mm per inch.
    double Toleranz() const;
    void SetToleranz(double value);
};

// ltBracket: one view per load node (the bracket calculation writes one per bolt); may be empty.
class TLoadBracket : public TLoadList {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() override { return {&SerialClass(), this}; }
    using TLoadList::TLoadList;
    void Initialize(TUniversalList* UL) override;

    TLoad* NewLoad() { return AppendLoad(); }
    void RemoveLoad(TLoad* Value) { RemoveLoadAndNode(Value); }
    void Clear() { ClearLoadsAndNodes(); }
    void SortAbstand();

    // The same tags as TLoadNonRegular::Toleranz but with the exact factor 25.4: 2 in is stored
    // as 51 (from 50.8) in the Europe tag and 50.8 in the US metric tag.
    double Toleranz() const;
    void SetToleranz(double value);
};

// The loads part of a position.
class TChannelLoads : public TCustomParameter {
  public:
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    TChannelLoads();
    ~TChannelLoads() override;

    // Binds the loads node, replaces the load list by one of the class for the stored LoadType
    // (parent: this part) and binds it to the node's child list.
    void Initialize(TUniversalObject* UO) override;

    // Null before Initialize.
    TLoadList* LoadList() const { return FLoads.get(); }
    // The load that load point (or grid row) `index` stands for: the one load of a single, pair or
    // regular arrangement whatever the index, the indexed load of a user-defined list; none for
    // bracket loads, before Initialize or past the list.
    TLoad* LoadFor(int index) const;

    // Partial factors, not converted, under their own tags: Gammag 1 (Europe) / 14 (US imperial)
    // / 16 (US metric), Gammaq 2 / 15 / 17; 0 when absent. A write stores the value for the
    // current mode and resets the two others to their method's default (Europe 1.35 and 1.5,
    // US 1.2 and 1.6).
    double Gammag() const;
    void SetGammag(double value);
    double Gammaq() const;
    void SetGammaq(double value);

    // The loads are given as design values instead of characteristic parts.
    bool Bemessungslasten() const { return GetBool(3); }
    void SetBemessungslasten(bool value) { SetBool(3, value); }

    // LongInt 4; an unknown value reads ltSingle. A change of arrangement wipes every load node
    // and rebuilds the list, so it starts from the new list's initial loads; the values stored
    // on the loads node itself survive. Writing the arrangement in force keeps the loads.
    TLoadType LoadType() const { return GetEnumInt<TLoadType>(4, ltSingle); }
    void SetLoadType(TLoadType value);

    // Fire exposure (LongInt 6) and resistance duration (LongInt 19, only its low byte counts).
    TBeflammungsrichtung Beflammungsrichtung() const {
        return GetEnumInt<TBeflammungsrichtung>(6, brEinseitig);
    }
    void SetBeflammungsrichtung(TBeflammungsrichtung value) { SetEnumInt(6, value); }
    TFeuerwiderstandsdauer Feuerwiderstandsdauer() const;
    void SetFeuerwiderstandsdauer(TFeuerwiderstandsdauer value) { SetEnumInt(19, value); }

    // The fire flags of the bracket calculation's view of the loads: exposed at all (Boolean 5,
    // false when absent) and how (LongInt 6, the tag of Beflammungsrichtung: 1 three-sided,
    // 2 four-sided, anything else or nothing one-sided). No mode variants.
    bool Brandbeanspruchung() const { return GetBool(5); }
    void SetBrandbeanspruchung(bool value) { SetBool(5, value); }
    TBrandbeanspruchungsart BrandbeanspruchungTyp() const {
        return GetEnumInt<TBrandbeanspruchungsart>(6, bbEinseitig);
    }
    void SetBrandbeanspruchungTyp(TBrandbeanspruchungsart value) { SetEnumInt(6, value); }

    // Fatigue loading and its characteristic ranges (force triples 8 and 9).
    bool DynamischeBelastung() const { return GetBool(7); }
    void SetDynamischeBelastung(bool value) { SetBool(7, value); }
    double CharaktSchwingbreiteN() const { return GetTriple(8); }
    void SetCharaktSchwingbreiteN(double value) { SetTriple(8, value, TConversion::Force); }
    double CharaktSchwingbreiteV() const { return GetTriple(9); }
    void SetCharaktSchwingbreiteV(double value) { SetTriple(9, value, TConversion::Force); }

    // The load group may shift along the channel by the tolerance.
    bool Verschiebebereich() const { return GetBool(10); }
    void SetVerschiebebereich(bool value) { SetBool(10, value); }
    // The bracket carries a pressure strip.
    bool Druckleiste() const { return GetBool(11); }
    void SetDruckleiste(bool value) { SetBool(11, value); }

    // Earthquake: option (LongInt 12), overstrength factor (Double 13, one tag, 1.0 when
    // absent), design category (LongInt 18).
    TSeismicType SeismicType() const { return GetEnumInt<TSeismicType>(12, seiNone); }
    void SetSeismicType(TSeismicType value) { SetEnumInt(12, value); }
    double SeismicValue() const { return GetDouble(13, 1.0); }
    void SetSeismicValue(double value) { SetDouble(13, value); }
    TSeismicKategorieType SeismicKategorieType() const {
        return GetEnumInt<TSeismicKategorieType>(18, seikNone);
    }
    void SetSeismicKategorieType(TSeismicKategorieType value) { SetEnumInt(18, value); }

    // A load of the list acts towards the edge: c1,1 for a positive, c1,2 for a negative
    // transverse design value (Vydesign), whatever Bemessungslasten says.
    // Always false for the edges c2,1 and c2,2 and without a load list.
    bool HasLoadsRichtungBauteilrand(TBauteilrand Rand) const;

    // "R30" .. "R120"; empty for fwdNone.
    std::string FeuerwiderstandsdauerToString() const;
    // Texts 20000016 (one-sided) and 20000017 (several sides); empty for the others. Needs the
    // program's text provider.
    std::string BeflammungsrichtungToString() const;

  private:
    std::unique_ptr<TLoadList> FLoads;
    TLoadType FLoadsType = ltSingle;  // the arrangement FLoads was built for
};
