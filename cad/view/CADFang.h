#pragma once
// The snap and pick tool of a document shown in a view: clicks and windows pick the
// constructions of the object tree into the document's selection, and while a drawing
// operation expects a point the nearest snap point of the entities near the resting mouse is
// marked (200 ms after the last move). TCAD_Choose selects entities by a window.
//
// Window positions are the view's device pixels, Y down.

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "CADEntity.h"
#include "CADFangSettings.h"
#include "CADZoom.h"
#include "PointTypes.h"

class TCAD_Document;
class TCAD_View;

enum class TCADSearch_Type : uint8_t { ftNone, ftObject, ftEntities, ftObjectAndEntities };
enum class TCADFang_Status : uint8_t { fsNothing, fsWindow_FROM, fsWindow_TO, fsExpectPoint };
enum class TOnFangState : uint8_t { ofsMove, ofsselect };

// What a search by identifier answers instead of swallowing what went wrong.
enum class TFangSearchStatus : uint8_t {
    Selected,      // the selection is not empty
    NothingFound,  // no node of that identifier (or none at all for 0)
    BadStructure,  // a floor without groups, a group without constructions
};

// The snap options a zoom mode saves on entry and gives back on exit, newest last.
class TFangStackItem {
  public:
    bool ShowAttribs = false;
    bool ZoomAvailable = false;
    TCADSearch_Type SearchType = TCADSearch_Type::ftNone;
    uint16_t Brennweite = 0;
    // Identifies the item within its stack, counted from 0 in the order of adding.
    int ID() const { return FID; }
    void Assign(const TFangStackItem& Source) {
        ShowAttribs = Source.ShowAttribs;
        ZoomAvailable = Source.ZoomAvailable;
        SearchType = Source.SearchType;
        Brennweite = Source.Brennweite;
    }

  private:
    friend class TFangStack;
    int FID = 0;
};

class TFangStack {
  public:
    TFangStackItem& Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TFangStackItem& Item(int Index) { return FItems.at(static_cast<size_t>(Index)); }
    // Null when no item has that ID.
    TFangStackItem* FindItemID(int ID);
    void Delete(int Index);
    void Push(bool AShowAttribs, bool AZoomAvailable, TCADSearch_Type ASearchTyp, uint16_t ABrennweite);
    // Takes the newest item into the four values; with none they stay as they are (false).
    bool Pop(bool& AShowAttribs, bool& AZoomAvailable, TCADSearch_Type& ASearchTyp, uint16_t& ABrennweite);

  private:
    std::vector<TFangStackItem> FItems;
    int FNextID = 0;
};

class TCAD_Fang : public QObject {
    Q_OBJECT

  public:
    static constexpr int kSnapDelayMs = 200;

    TCAD_Fang(TCAD_Document& Document, TCAD_View& View);
    ~TCAD_Fang() override;

    uint8_t FangRectWidth = 10;
    TCADSearch_Type SearchType() const { return FSearchType; }
    void SetSearchType(TCADSearch_Type Value);
    TCADFang_Style FangStyle() const;
    void SetFangStyle(TCADFang_Style Value);
    TCADFang_Status Fangstatus() const { return FFangState; }
    std::vector<int32_t>& SelectedConstr();
    // Group identifiers in order of pick priority; empty by default.
    std::vector<int32_t> SelectionPrioryList;
    bool DrawAfterSearchForConstruction = true;
    TPoint3D LastPoint{};
    TCAD_Entity* CurrentDrawEntity = nullptr;

    std::function<void(TCAD_Fang* Sender)> OnConstructionsSelected;
    std::function<void(TCAD_Fang* Sender)> OnSeparationConstructionSelected;
    std::function<void(const TPoint3D& P, TOnFangState State)> OnFangPoint;

    // ---- picking constructions ----
    // The constructions under the pick square about (x, y), in tree order, each once; the
    // selection is not changed. AList (when given) is replaced by them.
    bool IsConstructionAtPoint(int x, int y, std::vector<int32_t>* AList);
    // The click pick; without DeleteOldSelection (Ctrl held) it toggles what is under the mouse.
    // Answers the selection, or an empty list when priorities were set and none matched.
    std::vector<int32_t> SearchForConstr_FromCAD(bool DeleteOldSelection, const TWinPoint& P_);
    TFangSearchStatus SearchForConstr_FromID(int32_t ID, bool DeleteOldSelection, bool DatabaseSearch, bool dozoom);
    TFangSearchStatus SearchForConstr_FromIDs(const std::vector<int32_t>& aList, bool DeleteOldSelection,
                                              bool DatabaseSearch, bool dozoom);
    void MakeGrayAndHighlight(bool DatabaseSearch, bool dozoom);
    void DoSelectionConstrCancel();
    // Zoom to the selection (bound by the zoom tool); without it the view is only redrawn.
    std::function<bool()> ZoomToSelection;

    // ---- window pick ----
    void FangFenster_Start() { FFangState = TCADFang_Status::fsWindow_FROM; }
    void FangFenster_Point(const TPoint3D& P1, bool Ctrl);
    // Without Ctrl the selection is replaced; with Ctrl the constructions in the window that are
    // not yet selected are added.
    void FangFenster(const TWinPoint& P1, const TWinPoint& P2, bool Ctrl);
    void FangFenster_Stop();
    // The rubber band of the window (window pixels), while one is drawn.
    bool RubberBandActive() const { return FFangState == TCADFang_Status::fsWindow_TO; }
    TWinPoint RubberFrom() const { return FRubberFrom; }
    TWinPoint RubberTo() const { return FRubberTo; }

    // The options the zoom modes save and restore.
    TFangStack& FangStack() { return FFangStack; }

    // ---- dragging ----
    // Starts dragging the selection from the window point P when the first selected
    // construction may move; its texts after the first are hidden for the drag.
    void StartMoving(const TWinPoint& P);

    // ---- object snap ----
    void DrawStart();
    void DrawStop();
    void ResetFang() { FPunktGefangen = false; }
    // Tells the host that a snap was given up (synchronously; no host needs it so far), then
    // forgets the snap point.
    void FangCancel();
    std::function<void()> OnAbortFang;
    void FangMouseMove(int Maus_X, int Maus_Y);
    bool PunktGefangen() const { return FPunktGefangen; }
    const TPoint3D& FangPunkt() const { return FFangPunkt; }
    int32_t FangTag() const { return FFangTag; }
    bool SnapTimerActive() const { return FFangTimer.isActive(); }
    // The snap marker and the rubber band; called with depth test and lighting off after the
    // drawing (the view's after-render step).
    void RenderFangPoint();
    void RenderRubberBand();

    // ---- mouse (offered by the host) ----
    bool HandleMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    bool HandleMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

  signals:
    // The snap search ran (whether it found a point or not).
    void SnapSearched();

  private:
    void FangTimerTimer();
    TFangContextInfo Context(const Matrix& Ocs);
    // The mouse position in drawing coordinates as the camera wants it converted.
    TPoint3D MouseToCAD(int X, int Y);

    TCAD_Document& FDocument;
    TCAD_View& FView;
    TCADSearch_Type FSearchType = TCADSearch_Type::ftNone;
    TCADFang_Status FFangState = TCADFang_Status::fsNothing;
    QTimer FFangTimer;
    int FMausX = 0, FMausY = 0;
    bool FPunktGefangen = false;
    TPoint3D FFangPunkt{};
    int32_t FFangTag = 0;
    TPoint3D FP1{};
    TWinPoint FRubberFrom{}, FRubberTo{};
    Matrix FContextOCS = IdentityMatrix;
    TFangStack FFangStack;
};

// Entities chosen by a window; choosing marks them (Choosed), leaving the list unmarks them.
class TCAD_ChooseList {
  public:
    ~TCAD_ChooseList() { Clear(); }
    int Add(TCAD_Entity* Entity);
    void Delete(int Index);
    void Remove(TCAD_Entity* Entity) { Delete(IndexOf(Entity)); }
    int IndexOf(const TCAD_Entity* Entity) const;
    int Count() const { return static_cast<int>(FList.size()); }
    TCAD_Entity* Item(int i) const { return FList[static_cast<size_t>(i)]; }
    void Clear();
    void NotifyChangeAllEntities();
    void Move_AllEntities(const TPoint3D& Relativ);

  private:
    std::vector<TCAD_Entity*> FList;
};

// The intersection pass of the object snap: entities of block lists are dropped from EList (their
// block reference answers for them), then each remaining entity in list order is asked for the
// intersections it makes with the entities after it, until one point is taken. The pairs of
// kinds are the entities' own business (TCAD_Entity::IsIntersection); this is the one place the
// snap asks them. True when Result holds an entity afterwards.
bool FangIntersections(std::vector<TCAD_Entity*>& EList, const TWinPoint& P, const TFangContextInfo& FCI,
                       TFangResult& Result);

enum class TCADChoose_Status : uint8_t { csNothing, csWindow_FROM, csWindow_TO };

// Window selection of entities: a window drawn right to left takes what it touches, left to
// right what lies inside it; with selected constructions only their entities. Started by
// ChooseFenster_Start, then two clicks give the corners.
class TCAD_Choose {
  public:
    TCAD_Choose(TCAD_Document& Document, TCAD_View& View) : FDocument(Document), FView(View) {}
    TCAD_ChooseList& ChooseSelection() { return FChooseSelection; }
    TCADChoose_Status ChooseStatus() const { return FChoose_Status; }
    void ChooseFenster_Start() { FChoose_Status = TCADChoose_Status::csWindow_FROM; }
    // The first call takes the first corner, the second the other one (a second corner on the
    // same row or column chooses nothing); then the window ends.
    void ChooseFenster_Point(const TPoint3D& P1);
    void ChooseFenster(const TWinPoint& P1, const TWinPoint& P2);
    void ChooseFenster_Stop();
    void ChooseObject_Stop() { FChoose_Status = TCADChoose_Status::csNothing; }
    void ChooseCancel();
    void DoNoSelection(bool _refresh);
    void PrepareZoomrect(const TWinPoint& P);
    TZoomrect& ZoomRect() { return FZoomRect; }
    void RenderZoomrect();

    bool HandleMouseDown(Qt::MouseButton Button, int X, int Y);
    bool HandleMouseMove(int X, int Y);
    void HandleMouseUp() {}

  private:
    TCAD_Document& FDocument;
    TCAD_View& FView;
    TCAD_ChooseList FChooseSelection;
    TCADChoose_Status FChoose_Status = TCADChoose_Status::csNothing;
    TZoomrect FZoomRect;
    TPoint3D FP1{};
};
