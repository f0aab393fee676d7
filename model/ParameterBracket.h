#pragma once
// The bolts of a bracket and the contact pressure under its plate, as kept in the design model.
// The main program, the channel calculation and the bracket calculation all use these classes on
// the same stored tree: the input panels create and arrange the bolts, the bracket calculation
// fills the per-bolt forces and the pressure points, the drawing and the reports read them.
//
// Like every model class they are views on stored nodes; the only data of their own are the
// per-bolt force records of TBracketScrewPosition, which the bracket calculation needs between
// its steps and which are never stored.

#include <cstdint>
#include <memory>
#include <vector>

#include "PraxorCustomParameter.h"
#include "PraxorTypeDefs.h"

class TUniversalList;
class TUniversalObject;

// One bolt of a bracket, stored as a node "BracketScrewPosition".
class TBracketScrewPosition : public TCustomParameter {
  public:
    // Position along the bracket from its start, in the length unit of the mode (tags 1/101/201,
    // 25 mm per inch so that the round spacings of the input survive a change of mode).
    double x() const;
    void Setx(double value);

    // Forces of load case 0 (design), 1 (permanent), 2 (variable) or 3 (seismic), in N. Another
    // index reads 0 and is ignored when written.
    double GetFN(int LoadCase) const;  // tension, positive = tension
    void SetFN(int LoadCase, double value);
    double GetFviyvy(int LoadCase) const;  // direct shear share along y
    void SetFviyvy(int LoadCase, double value);
    double GetFvizvz(int LoadCase) const;  // direct shear share along z
    void SetFvizvz(int LoadCase, double value);
    double GetFviyMx(int LoadCase) const;  // torsion share along y
    void SetFviyMx(int LoadCase, double value);
    double GetFvizMx(int LoadCase) const;  // torsion share along z
    void SetFvizMx(int LoadCase, double value);
    double GetFVy(int LoadCase) const;  // total shear along y
    void SetFVy(int LoadCase, double value);
    double GetFVz(int LoadCase) const;  // total shear along z
    void SetFVz(int LoadCase, double value);

  private:
    TLFRecord FN, Fviyvy, Fvizvz, FviyMx, FvizMx, FVy, FVz;
};

// Orders two bolts by x, ascending; positions that agree within the model's tolerance compare
// equal (0). Result -1, 0 or 1.
struct TBracketScrewPositionComparer {
    static int Compare(const TBracketScrewPosition* Left, const TBracketScrewPosition* Right);
};

// Compares the IDs of the two bolts' nodes: how the list finds a bolt for IndexOf and Remove.
struct TBracketScrewComparer {
    static int Compare(const TBracketScrewPosition* Left, const TBracketScrewPosition* Right);
};

// The bolts of a bracket: one owned view per node, sorted by x when bound. The stored order is
// never changed, so the views and the nodes need not be in the same order.
class TBracketScrewPositionList : public TCustomList {
  public:
    explicit TBracketScrewPositionList(TCustomParameter* ParentParameter);
    ~TBracketScrewPositionList() override;

    // Binds the node list, frees the old views, creates one view per node (parent: the list's
    // parent) and sorts them by x.
    void Initialize(TUniversalList* UL) override;

    // Appends a node "BracketScrewPosition" (type id 0, next free id of the tree) and a view on
    // it; no re-sort. Null when the list is not bound.
    TBracketScrewPosition* NewItem();
    int Count() const { return static_cast<int>(FObjects.size()); }
    // Null outside 0..Count-1.
    TBracketScrewPosition* Items(int Index) const;
    // Index of the view whose node has Value's node ID; -1 when none.
    int IndexOf(const TBracketScrewPosition* Value) const;
    // Deletes the view at Index and that view's own node.
    void Delete(int Index);
    // Removes (and frees) the view found by node ID, then Value's node.
    void Remove(TBracketScrewPosition* Value);
    // Frees all views and all bolt nodes.
    void Clear();
    // Sorts the views by x (stable); the stored order stays as it is.
    void Sort();
    // Spacing b, centred on s/2: bolt i (list order) gets x := s/2 - (n - 1)·b/2 + i·b.
    void Arrange(double b, double s);
    // x of bolt 1 minus x of bolt 0; -1 with fewer than two bolts.
    double GetFirstDistance() const;

  private:
    std::vector<std::unique_ptr<TBracketScrewPosition>> FObjects;
};

// One contact pressure point: x, y in mm (tags 1, 2) and Sigma in N/mm², negative for
// compression (tag 3). Plate coordinates, the same in every mode, so one tag each.
class TPressurePoint : public TCustomParameter {
  public:
    double x() const { return GetDouble(1); }
    void Setx(double value) { SetDouble(1, value); }
    double y() const { return GetDouble(2); }
    void Sety(double value) { SetDouble(2, value); }
    double Sigma() const { return GetDouble(3); }
    void SetSigma(double value) { SetDouble(3, value); }
};

// Compares the IDs of the two points' nodes.
struct TPressurePointComparer {
    static int Compare(const TPressurePoint* Left, const TPressurePoint* Right);
};

// The pressure points of one load case: one owned view per node, in stored order.
class TPressurePointList : public TCustomList {
  public:
    explicit TPressurePointList(TCustomParameter* ParentParameter);
    ~TPressurePointList() override;

    void Initialize(TUniversalList* UL) override;

    // Appends a node "PressurePoint" (type id 0, next free id of the tree) and a view on it.
    // Null when the list is not bound.
    TPressurePoint* NewItem();
    int Count() const { return static_cast<int>(FObjects.size()); }
    TPressurePoint* Items(int Index) const;
    // Frees all views and all point nodes.
    void Clear();
    // The largest |Sigma|; 0 for an empty list.
    double MaxPressure() const;

  private:
    std::vector<std::unique_ptr<TPressurePoint>> FObjects;
};
