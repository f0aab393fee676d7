#pragma once
// The bases of the design model. A model object is a view: it holds no data of its own and reads
// and writes the short properties of one node of the project's object tree by numeric id. Two
// views on one node therefore always agree, and the tree alone is saved, handed over and loaded.
//
// Accessors never fail: a view without a node, a missing property, or a property of another kind
// than the accessor's reads as the accessor's default; a setter on a view without a node writes
// nothing.
//
// Unit-bearing values are stored three times on the node, once per product mode, already
// converted (the "triple tag"): tag n holds the metric value for pmEurope (mm, kN, kNm, N/mm²; a
// whole-millimetre value as a rounded LongInt), 100 + n the imperial value for pmUSA_imperial
// (in, lb, lb-in, psi) and 200 + n the unrounded metric value for pmUSA_metric, all Doubles. A
// getter reads the tag of the view's ProductMode(); a setter takes the value in the units of that
// mode and writes all three, so switching the mode never changes a stored value, only which tag
// is read. The helpers below implement this rule and its recurring exceptions; model classes stay
// one-liners:
//
//   double Randabstand() const { return GetTriple(1); }
//   void SetRandabstand(double v) { SetTriple(1, v, TConversion::LengthExact, true); }

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PraxorTypeDefs.h"
#include "UniTypes.h"
#include "VandrekUnits.h"

class TUniversalObject;
class TUniversalList;

class TCustomParameter {
  public:
    TCustomParameter() = default;
    // Clears both references and frees neither.
    virtual ~TCustomParameter();
    TCustomParameter(const TCustomParameter&) = delete;
    TCustomParameter& operator=(const TCustomParameter&) = delete;

    // Binds the node (rebinding is allowed at any time); derived views bind their children too.
    virtual void Initialize(TUniversalObject* UO);
    // The mode that governs unit conversion: the parent's. The position and the settings part
    // override it. A view without a parent and without an override is a wiring error: it asserts
    // in debug builds and answers pmEurope otherwise.
    virtual TProductMode ProductMode() const;

    TUniversalObject* UO() const { return FUO; }
    TCustomParameter* Parent() const { return FParent; }
    void SetParent(TCustomParameter* value) { FParent = value; }

  protected:
    // ---- triple tags: n / 100 + n / 200 + n -------------------------------------------------

    // Tags of one value per mode. Metric/Imperial may differ from the triple pattern (the partial
    // factors use 1/14/16), and a tag may be kNoTag (the US-only seismic parts have no Europe tag).
    struct TModeTags {
        int32_t Europe;
        int32_t Imperial;
        int32_t Metric;
    };
    struct TModeValues {
        double Europe;
        double Imperial;
        double Metric;
    };
    static constexpr int32_t kNoTag = std::numeric_limits<int32_t>::min();
    static constexpr TModeTags TripleTags(int32_t n) { return {n, 100 + n, 200 + n}; }
    // n, 100 + n or 200 + n for the mode; kNoTag for a value outside the three.
    static constexpr int32_t ModeTag(int32_t n, TProductMode mode) {
        return mode == pmEurope         ? n
               : mode == pmUSA_imperial ? 100 + n
               : mode == pmUSA_metric   ? 200 + n
                                        : kNoTag;
    }

    // Reads tag n, 100 + n or 200 + n by ProductMode(). A tag holding a LongInt (the whole-
    // millimetre Europe tags) reads as a double. Absent (or of a non-numeric kind) reads as
    // absentDefault; a mode outside the three reads as 0.
    double GetTriple(int32_t tag, double absentDefault = 0.0) const;
    // The same in a given mode, whatever the view's mode (the calculation reads European values
    // of a position in a US mode).
    double GetTripleIn(int32_t tag, TProductMode mode, double absentDefault = 0.0) const;
    // Value in the units of ProductMode():
    //   pmEurope, pmUSA_metric: n := value, 100 + n := MetricToImperial(value), 200 + n := value
    //   pmUSA_imperial:         n := ImperialToMetric(value), 100 + n := value,
    //                           200 + n := ImperialToMetric(value)
    //   any other mode:         nothing is written.
    // wholeMillimetreEurope stores tag n as a LongInt rounded half to even (200 + n stays exact).
    void SetTriple(int32_t tag, double value, TConversion conv, bool wholeMillimetreEurope = false);
    // As SetTriple, but from imperial input both metric tags are rounded to whole millimetres and
    // all three stay Doubles (Anbauteildicke); metric input is stored as given.
    void SetTripleMetricRoundedFromImperial(int32_t tag, double value, TConversion conv);

    // The general forms behind GetTriple/SetTriple for tags that do not follow n/100+n/200+n.
    // kNoTag entries read as absentDefault and are skipped when writing.
    double GetModeValue(const TModeTags& tags, double absentDefault = 0.0) const;
    double GetModeValueIn(const TModeTags& tags, TProductMode mode, double absentDefault = 0.0) const;
    void SetModeValue(const TModeTags& tags, double value, TConversion conv,
                      bool wholeMillimetreEurope = false);
    // No conversion: the value goes into the current mode's tag only and the two other tags are
    // reset to their entries of `resets` (partial factors, density, yield strength). Nothing is
    // written for a mode outside the three.
    void SetModeValueResetOthers(const TModeTags& tags, double value, const TModeValues& resets,
                                 bool wholeMillimetreEurope = false);

    // ---- single-tag values ------------------------------------------------------------------
    // Each getter reads the short property of exactly that kind; absent or another kind gives
    // the default. Each setter creates the property when absent and writes nothing when the id
    // already holds another kind.

    bool HasValue(int32_t tag) const;  // any kind
    double GetDouble(int32_t tag, double absentDefault = 0.0) const;
    void SetDouble(int32_t tag, double value);
    float GetSingle(int32_t tag, float absentDefault = 0.0f) const;
    void SetSingle(int32_t tag, float value);
    int32_t GetInt(int32_t tag, int32_t absentDefault = 0) const;  // LongInt
    void SetInt(int32_t tag, int32_t value);
    int16_t GetSmallInt(int32_t tag, int16_t absentDefault = 0) const;
    void SetSmallInt(int32_t tag, int16_t value);
    uint8_t GetByte(int32_t tag, uint8_t absentDefault = 0) const;
    void SetByte(int32_t tag, uint8_t value);
    bool GetBool(int32_t tag, bool absentDefault = false) const;
    void SetBool(int32_t tag, bool value);
    std::string GetText(int32_t tag, const std::string& absentDefault = std::string()) const;
    void SetText(int32_t tag, const std::string& value);
    TDateTime GetDate(int32_t tag, TDateTime absentDefault) const;
    void SetDate(int32_t tag, TDateTime value);
    // A number of either numeric kind (Double first, then LongInt); absentDefault otherwise.
    double GetNumber(int32_t tag, double absentDefault = 0.0) const;
    // For the few accessors that must tell "absent" from a stored 0: false (value untouched) when
    // the property is absent or of another kind.
    bool TryGetDouble(int32_t tag, double& value) const;
    bool TryGetInt(int32_t tag, int32_t& value) const;
    bool TryGetByte(int32_t tag, uint8_t& value) const;
    bool TryGetBool(int32_t tag, bool& value) const;

    // Enumerations stored as their ordinal: an absent value reads as absentDefault, an unknown
    // code as the enumeration's first value (FromStoredCode).
    template <typename E>
    E GetEnumByte(int32_t tag, E absentDefault = static_cast<E>(0)) const {
        uint8_t code = 0;
        return TryGetByte(tag, code) ? FromStoredCode<E>(code) : absentDefault;
    }
    template <typename E>
    void SetEnumByte(int32_t tag, E value) {
        SetByte(tag, static_cast<uint8_t>(value));
    }
    template <typename E>
    E GetEnumInt(int32_t tag, E absentDefault = static_cast<E>(0)) const {
        int32_t code = 0;
        return TryGetInt(tag, code) ? FromStoredCode<E>(code) : absentDefault;
    }
    template <typename E>
    void SetEnumInt(int32_t tag, E value) {
        SetInt(tag, static_cast<int32_t>(value));
    }

    // ---- child nodes ------------------------------------------------------------------------
    // The first child of this node with the type id (own level only); null when none or unbound.
    TUniversalObject* FindChild(int32_t typID) const;
    // The same, creating the child (next free id of the tree, the given name) when missing.
    TUniversalObject* FindOrCreateChild(int32_t typID, const std::string& name);

    TUniversalObject* FUO = nullptr;      // not owned
    TCustomParameter* FParent = nullptr;  // not owned

  private:
    void WriteNumber(int32_t tag, double value, bool asLongInt);
};

// A view on one list of nodes.
class TCustomList {
  public:
    // Stores the parent; no list yet.
    explicit TCustomList(TCustomParameter* ParentParameter);
    // Clears the list reference and does not free the list.
    virtual ~TCustomList();
    TCustomList(const TCustomList&) = delete;
    TCustomList& operator=(const TCustomList&) = delete;

    virtual void Initialize(TUniversalList* UL);

    TUniversalList* UL() const { return FUL; }
    TCustomParameter* Parent() const { return FParent; }
    void SetParent(TCustomParameter* value) { FParent = value; }

  protected:
    TUniversalList* FUL = nullptr;        // not owned
    TCustomParameter* FParent = nullptr;  // not owned
};

// One design position: Number (Text 1, empty), Anzahl (LongInt 2, pieces of this position, 1).
class TCustomPosition : public TCustomParameter {
  public:
    std::string Number() const { return GetText(1); }
    void SetNumber(const std::string& value) { SetText(1, value); }
    int32_t Anzahl() const { return GetInt(2, 1); }
    void SetAnzahl(int32_t value) { SetInt(2, value); }
};

// Orders two views by their node's ID, ascending: -1, 0 or 1. A view without a node counts as
// ID 0. The comparers of the lists order by it.
int CompareNodeIDs(const TCustomParameter* Left, const TCustomParameter* Right);

// Orders two positions by their node's ID (CompareNodeIDs).
struct TCustomPositionComparer {
    static int Compare(const TCustomPosition* Left, const TCustomPosition* Right);
};

// The positions of a project: one owned view per node, in the order of the node list.
class TCustomPositionList : public TCustomList {
  public:
    using TObjectList = std::vector<std::unique_ptr<TCustomPosition>>;

    explicit TCustomPositionList(TCustomParameter* ParentParameter);
    ~TCustomPositionList() override;

    // Binds the node list and frees all views; the derived list then creates one view per node.
    void Initialize(TUniversalList* UL) override;

    int Count() const { return static_cast<int>(FObjects.size()); }
    // The view at a 0-based index; null outside 0..Count-1.
    TCustomPosition* Items(int Index) const;
    const TObjectList& Objects() const { return FObjects; }

    // Frees all views, then clears the node list (freeing the nodes).
    void Clear();
    // Moves the entry at i1 to i2 in the node list and in the view list alike; nothing happens
    // unless both indices are valid in both lists.
    void Move(int i1, int i2);
    // Removes and frees the first view whose node has the same ID as Value's node, then removes
    // Value's node from the node list and frees it. Value must not be used afterwards.
    void RemovePosition(TCustomPosition* Value);

  protected:
    // Appends a view (derived lists use this when they build their views).
    TCustomPosition* AddObject(std::unique_ptr<TCustomPosition> view);
    TObjectList FObjects;
};

// The owner of a project's node tree: the own list whose first item is the root node "Project"
// (type id 0) with the header values and, in its child list, one node per position.
class TCustomProject {
  public:
    // Creates the own list with the root node and its (empty) child list; no handler, no
    // position list yet.
    TCustomProject();
    // Frees the position list and the own list with every node.
    virtual ~TCustomProject();
    TCustomProject(const TCustomProject&) = delete;
    TCustomProject& operator=(const TCustomProject&) = delete;

    virtual bool LoadFromFile(const std::string& Filename) = 0;
    // True when the file was written.
    virtual bool SaveToFile(const std::string& Filename) = 0;

    TUniversalList* UL() const { return FUnilist.get(); }
    TUniversalObject* UO() const { return FUO; }
    TCustomPositionList* CustomPositions() const { return FPositionList.get(); }

    int32_t LastChangedItem() const { return FLastChangedItem; }
    void SetLastChangedItem(int32_t value) { FLastChangedItem = value; }
    const TOnDataChangedEvent& OnDataChanged() const { return FOnDataChanged; }
    void SetOnDataChanged(TOnDataChangedEvent handler) { FOnDataChanged = std::move(handler); }
    bool Changed() const { return FChanged; }
    // Stores the flag; setting true raises OnDataChanged(nullptr, false) when a handler is set.
    void SetChanged(bool value);

    // Header values on the root node.
    std::string Bauvorhaben() const;  // Text 1
    void SetBauvorhaben(const std::string& value);
    std::string ProjektNummer() const;  // Text 2
    void SetProjektNummer(const std::string& value);
    std::string Anschrift() const;  // Text 3
    void SetAnschrift(const std::string& value);
    std::string Bearbeiter() const;  // Text 4
    void SetBearbeiter(const std::string& value);
    TDateTime Datum() const;  // Date 5; absent reads as the current date and time at each read
    void SetDatum(TDateTime value);
    std::string FileName() const;  // Text 6
    void SetFileName(const std::string& value);
    std::string Bauteil() const;  // Text 7
    void SetBauteil(const std::string& value);

  protected:
    std::unique_ptr<TUniversalList> FUnilist;
    TUniversalObject* FUO = nullptr;  // FUnilist's first item
    std::unique_ptr<TCustomPositionList> FPositionList;
    int32_t FLastChangedItem = 0;
    TOnDataChangedEvent FOnDataChanged;
    bool FChanged = false;
};
