/*
 * Turns mouse events in a view into picked constructions, snapped points and window-chosen
 * entities of its document. A small state decides what a left click means: a construction pick, a
 * window corner or a point for a drawing operation. Picks go into the selection held by the
 * document, and the entity window later reads that selection to limit its own search. Snapping is
 * delayed: moves only record the position and restart a timer, whose search stores the point that
 * the next click reports and the marker shows. Every search projects through the view's current
 * coordinate system, so window pixels are compared with window pixels.
 */
#include "CADFang.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADText.h"
#include "CADView.h"
#include "UniCADObject.h"

namespace {

bool Contains(const std::vector<int32_t>& L, int32_t v) { return std::find(L.begin(), L.end(), v) != L.end(); }

// Two type numbers are accepted for each level of the tree. The search by ID branches on the floor
// and group tests, while the construction test filters what ID 0 collects.
bool IsFloor(uint8_t t) { return t == 1 || t == 100; }
bool IsGroup(uint8_t t) { return t == 2 || t == 101; }
bool IsConstruction(uint8_t t) { return t == 3 || t == 102; }

}  // namespace

// ---- option stack -----------------------------------------------------------------------------

TFangStackItem& TFangStack::Add() {
    // The returned reference points into the vector, so it holds only until the next Add, Delete
    // or Pop.
    FItems.emplace_back();
    // Numbers are never reused: after adding items 0 and 1 and popping 1, the next item gets 2. An
    // ID kept from a removed item therefore finds nothing instead of a newer item.
    FItems.back().FID = FNextID++;
    return FItems.back();
}

TFangStackItem* TFangStack::FindItemID(int ID) {
    for (TFangStackItem& i : FItems)
        if (i.ID() == ID) return &i;
    return nullptr;
}

void TFangStack::Delete(int Index) {
    // Takes a position, not an ID; one out of range is ignored.
    if (Index < 0 || Index >= Count()) return;
    FItems.erase(FItems.begin() + Index);
}

void TFangStack::Push(bool AShowAttribs, bool AZoomAvailable, TCADSearch_Type ASearchTyp, uint16_t ABrennweite) {
    TFangStackItem& i = Add();
    i.ShowAttribs = AShowAttribs;
    i.ZoomAvailable = AZoomAvailable;
    i.SearchType = ASearchTyp;
    i.Brennweite = ABrennweite;
}

bool TFangStack::Pop(bool& AShowAttribs, bool& AZoomAvailable, TCADSearch_Type& ASearchTyp, uint16_t& ABrennweite) {
    if (FItems.empty()) return false;
    // This refers to the item inside the vector, so all four values must be copied out before
    // pop_back destroys it.
    const TFangStackItem& i = FItems.back();
    AShowAttribs = i.ShowAttribs;
    AZoomAvailable = i.ZoomAvailable;
    ASearchTyp = i.SearchType;
    ABrennweite = i.Brennweite;
    FItems.pop_back();
    return true;
}

// ---- snap tool --------------------------------------------------------------------------------

TCAD_Fang::TCAD_Fang(TCAD_Document& Document, TCAD_View& View) : FDocument(Document), FView(View) {
    // Single shot with restart on each move makes a delay, not a beat: a mouse that keeps moving
    // puts the search off until it has rested for the whole interval.
    FFangTimer.setSingleShot(true);
    FFangTimer.setInterval(kSnapDelayMs);
    connect(&FFangTimer, &QTimer::timeout, this, [this] { FangTimerTimer(); });
}

TCAD_Fang::~TCAD_Fang() {
    // Stopped first so that no search starts while the object is being taken down.
    FFangTimer.stop();
    OnConstructionsSelected = nullptr;
    OnSeparationConstructionSelected = nullptr;
    OnFangPoint = nullptr;
}

// A reference to the document's own list, not a copy: whatever changes it here is what TCAD_Choose
// and other users of the document see next.
std::vector<int32_t>& TCAD_Fang::SelectedConstr() { return FDocument.Fang().SelectedConstr; }
TCADFang_Style TCAD_Fang::FangStyle() const { return FDocument.Fang().FangStyle; }
void TCAD_Fang::SetFangStyle(TCADFang_Style Value) { FDocument.Fang().FangStyle = Value; }

void TCAD_Fang::SetSearchType(TCADSearch_Type Value) {
    // Setting the type it already has does nothing, so it does not clear the selection a second
    // time.
    if (Value == FSearchType) return;
    FSearchType = Value;
    // With an empty selection the entity window searches the whole document; constructions left
    // selected would confine it to their entities. No callback is told of this clearing.
    if (Value == TCADSearch_Type::ftEntities) SelectedConstr().clear();
}

TFangContextInfo TCAD_Fang::Context(const Matrix& Ocs) {
    // The matrix is kept in a member because the returned context only points to it; a local one
    // would be gone when the caller starts its search. The next call overwrites it, so a context
    // is good for one search at a time and must not outlive this object.
    FContextOCS = Ocs;
    TFangContextInfo c;
    c.Fangrectwidth = FangRectWidth;
    c.map_fn = [this](const TPoint3D& p, const Matrix* m) { return FView.CAD_to_Screen(p, m); };
    // The entities multiply their own matrix with this one; the view's coordinate system is
    // applied by the projection itself when it gets no matrix, so the product carries it.
    c.OCS = &FContextOCS;
    return c;
}

// ---- picking constructions --------------------------------------------------------------------

bool TCAD_Fang::IsConstructionAtPoint(int x, int y, std::vector<int32_t>* AList) {
    const TFangContextInfo c = Context(FView.CurrentOCS());
    // Half the square's side: with the default width 10, a click at (100, 80) searches from (95,
    // 75) to (105, 85).
    const int h = FangRectWidth / 2;
    std::vector<int32_t> found;
    FDocument.Floors().SearchConstruction_FromCAD3D({x, y}, c, {x - h, y - h}, {x + h, y + h}, found);
    // Asked before the list is moved away, since a moved-from vector no longer tells whether
    // anything was found.
    const bool any = !found.empty();
    if (AList) *AList = std::move(found);
    return any;
}

std::vector<int32_t> TCAD_Fang::SearchForConstr_FromCAD(bool DeleteOldSelection, const TWinPoint& P_) {
    std::vector<int32_t>& sel = SelectedConstr();
    // A real copy, needed because the search below writes straight into the document's selection
    // after it was emptied.
    const std::vector<int32_t> old = sel;
    sel.clear();
    const TFangContextInfo c = Context(FView.CurrentOCS());
    const int h = FangRectWidth / 2;
    FDocument.Floors().SearchConstruction_FromCAD3D(P_, c, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h}, sel);
    if (!DeleteOldSelection) {
        // Ctrl: what was under the mouse toggles, the rest of the old selection stays.
        for (int32_t id : old) {
            // Old {1, 2} with hits {2, 3}: 1 is not among the hits and is appended, giving {2, 3,
            // 1}; 2 is among them and is removed, leaving {3, 1}. So 3 was added, 2 dropped and 1
            // kept, with new hits ahead of old ones.
            auto it = std::find(sel.begin(), sel.end(), id);
            if (it == sel.end())
                sel.push_back(id);
            else
                sel.erase(it);
        }
    }
    std::vector<int32_t> result;
    // Without priorities all hits count. With them, the click is narrowed to a hit whose parent
    // group is listed.
    if (SelectionPrioryList.empty()) {
        // Both ways report the pick, even an empty one; they differ in that the first also zooms
        // to the selection or redraws.
        if (DrawAfterSearchForConstruction)
            MakeGrayAndHighlight(true, true);
        else if (OnConstructionsSelected)
            OnConstructionsSelected(this);
        // Copied after the callback, so a selection changed by the host there is what the caller
        // gets and what decides about dragging.
        result = sel;
        if (!sel.empty()) {
            if (OnSeparationConstructionSelected) OnSeparationConstructionSelected(this);
            // A drag starts only while none is running; otherwise this click would start a second
            // one over it.
            if (FDocument.Dragging().VisibleMoving && FDocument.Dragging().MoveStatus() == TMoveStatus::msNone)
                StartMoving(P_);
        }
    } else {
        bool matched = false;
        // The order of the priorities beats the order of the hits: with {7, 4} and hits in groups
        // 4 and 7, the one in group 7 wins. Within a group the search runs from the end, so the
        // last hit is taken.
        for (int32_t prio : SelectionPrioryList) {
            for (int i = static_cast<int>(sel.size()) - 1; i >= 0 && !matched; --i) {
                TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(sel[size_t(i)], false);
                TUniversalCADObject* group = node ? node->ParentObject() : nullptr;
                // A hit that has no node or no parent group can't match a priority and is passed
                // over.
                if (!group || group->ID() != prio) continue;
                matched = true;
                if (DeleteOldSelection) {
                    // A plain click keeps just the matching construction, whatever else lay under
                    // the mouse.
                    sel = {sel[size_t(i)]};
                } else {
                    std::vector<int32_t> kept;
                    for (int j = 0; j < static_cast<int>(sel.size()); ++j) {
                        if (j < i) {
                            TUniversalCADObject* n = FDocument.Floors().SearchObjectByID(sel[size_t(j)], false);
                            if (!n || !n->ParentObject() || n->ParentObject()->ID() != prio) continue;
                        }
                        kept.push_back(sel[size_t(j)]);
                    }
                    sel = kept;
                }
                result = sel;
                if (OnConstructionsSelected) OnConstructionsSelected(this);
                if (FDocument.Dragging().VisibleMoving && FDocument.Dragging().MoveStatus() == TMoveStatus::msNone &&
                    node->CanMove)
                    StartMoving(P_);
            }
            if (matched) break;
        }
        // The hits stay in the document's selection and are reported, although the returned list
        // is empty.
        if (!matched) MakeGrayAndHighlight(true, true);
    }
    FView.Invalidate();
    return result;
}

TFangSearchStatus TCAD_Fang::SearchForConstr_FromID(int32_t ID, bool DeleteOldSelection, bool DatabaseSearch,
                                                     bool dozoom) {
    std::vector<int32_t>& sel = SelectedConstr();
    // Done before the ID is looked up, so a search that fails still drops the old selection.
    if (DeleteOldSelection) sel.clear();
    TFangSearchStatus status = TFangSearchStatus::Selected;
    if (ID != 0) {
        TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(ID, false);
        if (!node) {
            status = TFangSearchStatus::NothingFound;
        } else if (IsFloor(node->TypID())) {
            TUniversalCADList* groups = node->ChildList();
            TUniversalCADObject* group = groups && groups->Count() > 0 ? groups->GetItem(0) : nullptr;
            TUniversalCADList* constrs = group ? group->ChildList() : nullptr;
            // Checked before anything is set: a floor whose first group is missing or empty leaves
            // the current floor, group and construction as they were. Later groups are not tried.
            if (!group || !constrs || constrs->Count() == 0) {
                status = TFangSearchStatus::BadStructure;
            } else {
                // The current floor, group and construction are set together so that they belong
                // to one branch, going down to the first child at each level.
                FDocument.SetCurrentFloor(node);
                FDocument.SetCurrentGroup(group);
                FDocument.SetCurrentConstruction(constrs->GetItem(0));
                // The floor's own ID is selected, not those of the constructions below it.
                sel.push_back(node->ID());
            }
        } else if (IsGroup(node->TypID())) {
            TUniversalCADList* constrs = node->ChildList();
            if (!constrs || constrs->Count() == 0) {
                status = TFangSearchStatus::BadStructure;
            } else {
                FDocument.SetCurrentGroup(node);
                // From a group the way goes up for the floor and down for the construction; again
                // the group's own ID is what gets selected.
                FDocument.SetCurrentFloor(node->ParentObject());
                FDocument.SetCurrentConstruction(constrs->GetItem(0));
                sel.push_back(node->ID());
            }
        } else {
            FDocument.SetCurrentConstruction(node);
            TUniversalCADObject* group = node->ParentObject();
            FDocument.SetCurrentGroup(group);
            // A node without a parent clears the floor as well, so no floor of an earlier search
            // stays current beside it.
            FDocument.SetCurrentFloor(group ? group->ParentObject() : nullptr);
            sel.push_back(node->ID());
        }
    } else {
        // ID 0 stands for all constructions of all floors. The current floor, group and
        // construction are left alone here.
        TUniversalCADList& floors = FDocument.Floors();
        for (int f = 0; f < floors.Count(); ++f) {
            TUniversalCADList* groups = floors.GetItem(f)->ChildList();
            // A floor or group may have no child list; the null test in the loop condition skips
            // it without ending the search.
            for (int g = 0; groups && g < groups->Count(); ++g) {
                TUniversalCADList* constrs = groups->GetItem(g)->ChildList();
                for (int k = 0; constrs && k < constrs->Count(); ++k)
                    if (IsConstruction(constrs->GetItem(k)->TypID())) sel.push_back(constrs->GetItem(k)->ID());
            }
        }
    }
    // Runs after a failed search too, so the host hears of a selection that has just become empty.
    MakeGrayAndHighlight(DatabaseSearch, dozoom);
    // A failure is answered even if an old selection was kept and is not empty; only then does the
    // selection itself decide.
    if (status != TFangSearchStatus::Selected) return status;
    return sel.empty() ? TFangSearchStatus::NothingFound : TFangSearchStatus::Selected;
}

TFangSearchStatus TCAD_Fang::SearchForConstr_FromIDs(const std::vector<int32_t>& aList, bool DeleteOldSelection,
                                                      bool DatabaseSearch, bool dozoom) {
    std::vector<int32_t>& sel = SelectedConstr();
    if (DeleteOldSelection) sel.clear();
    bool missing = false;
    for (int32_t id : aList) {
        TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(id, false);
        // Each ID replaces the current construction, so the last one in the list decides it. The
        // current floor and group are not moved along.
        FDocument.SetCurrentConstruction(node);
        if (node)
            sel.push_back(node->ID());
        else
            missing = true;
    }
    MakeGrayAndHighlight(DatabaseSearch, dozoom);
    if (sel.empty()) return TFangSearchStatus::NothingFound;
    // One unknown ID is enough for NothingFound, but the others stay selected: for {5, 99} with 99
    // unknown, 5 is selected all the same. Callers can't take this answer to mean an empty
    // selection.
    return missing ? TFangSearchStatus::NothingFound : TFangSearchStatus::Selected;
}

void TCAD_Fang::MakeGrayAndHighlight(bool DatabaseSearch, bool dozoom) {
    if (!SelectedConstr().empty()) {
        // A zoom that answers true is taken to have brought the view up to date; without a zoom,
        // or when it answers false, the redraw is asked for here.
        if (!(dozoom && ZoomToSelection && ZoomToSelection())) FView.Invalidate();
        // DatabaseSearch governs the report only while something is selected; an empty selection
        // is reported regardless, so the host can clear what it shows.
        if (DatabaseSearch && OnConstructionsSelected) OnConstructionsSelected(this);
    } else if (OnConstructionsSelected) {
        OnConstructionsSelected(this);
    }
}

// Silent: neither the host is told nor the view redrawn, so the caller sees to both.
void TCAD_Fang::DoSelectionConstrCancel() { SelectedConstr().clear(); }

// ---- window pick ------------------------------------------------------------------------------

void TCAD_Fang::FangFenster_Point(const TPoint3D& P1, bool Ctrl) {
    if (FFangState == TCADFang_Status::fsWindow_FROM) {
        // The exact corner is kept for the comparison with the second one, the rounded corner for
        // drawing. Both band ends start at the same pixel, so the band has no size until the mouse
        // moves.
        FP1 = P1;
        FRubberFrom = FRubberTo = {int32_t(std::lround(P1.x)), int32_t(std::lround(P1.y))};
        FFangState = TCADFang_Status::fsWindow_TO;
        return;
    }
    // A window without width or height picks nothing and leaves the selection untouched, even
    // without Ctrl; the mode ends all the same.
    if (FFangState == TCADFang_Status::fsWindow_TO && P1.x != FP1.x && P1.y != FP1.y)
        FangFenster({int32_t(std::lround(FP1.x)), int32_t(std::lround(FP1.y))},
                    {int32_t(std::lround(P1.x)), int32_t(std::lround(P1.y))}, Ctrl);
    FangFenster_Stop();
}

void TCAD_Fang::FangFenster(const TWinPoint& P1, const TWinPoint& P2, bool Ctrl) {
    std::vector<int32_t>& sel = SelectedConstr();
    if (!Ctrl) sel.clear();
    const TFangContextInfo c = Context(FView.CurrentOCS());
    std::vector<int32_t> hit;
    FDocument.Floors().SearchConstruction_FromCAD3D(P1, c, P1, P2, hit);
    // Adding a construction twice would make a second Ctrl pick of it toggle it off again.
    for (int32_t id : hit)
        if (!Contains(sel, id)) sel.push_back(id);
    // Reported even without a hit, because a window over empty space has just cleared the
    // selection.
    if (OnConstructionsSelected) OnConstructionsSelected(this);
    FView.Invalidate();
}

void TCAD_Fang::FangFenster_Stop() {
    FFangState = TCADFang_Status::fsNothing;
    FView.Invalidate();
}

// ---- dragging ---------------------------------------------------------------------------------

void TCAD_Fang::StartMoving(const TWinPoint& P) {
    // The drag itself refuses an empty selection and a construction that may not move, and hides
    // the construction's labels while it runs.
    FDocument.Dragging().StartMoving(SelectedConstr(), FView.Screen_to_CAD3D(P));
}

// ---- object snap ------------------------------------------------------------------------------

void TCAD_Fang::FangCancel() {
    if (OnAbortFang) OnAbortFang();
    ResetFang();
}

void TCAD_Fang::DrawStart() {
    // From here clicks deliver points instead of picking constructions, until DrawStop.
    FFangState = TCADFang_Status::fsExpectPoint;
    FPunktGefangen = false;
    // Cleared at the start, so an operation that wants its own entity left out of the snap must
    // set it after this call.
    CurrentDrawEntity = nullptr;
    // Starts a first search at the last known mouse position, so a mouse already resting on a
    // point can snap without being moved. Unlike in FangMouseMove, the snap modes are not asked
    // here.
    FFangTimer.start();
}

void TCAD_Fang::DrawStop() {
    CurrentDrawEntity = nullptr;
    FPunktGefangen = false;
    // A pending search would otherwise still run after the end and could catch a point that nobody
    // expects.
    FFangTimer.stop();
    FFangState = TCADFang_Status::fsNothing;
}

void TCAD_Fang::FangMouseMove(int Maus_X, int Maus_Y) {
    FMausX = Maus_X;
    FMausY = Maus_Y;
    if (FDocument.Globals().OSMode > 0) FFangTimer.start();  // restarts: 200 ms after the last move
}

void TCAD_Fang::FangTimerTimer() {
    FFangTimer.stop();
    // Asks for the old marker to be wiped; if this search finds nothing, no later step would
    // redraw the view.
    if (FPunktGefangen) FView.Invalidate();
    FPunktGefangen = false;
    TFangResult result;
    // Starts far beyond any pixel distance in a window, so the first candidate compared with it is
    // nearer.
    result.Distance = 1e10;
    TFangContextInfo c = Context(FView.CurrentOCS());
    c.P = &LastPoint;
    // The entity being drawn is handed over as the one to leave out, so that it need not snap to
    // itself.
    c.ExcludeEntity = CurrentDrawEntity;
    FDocument.Floors().PunktFang({FMausX, FMausY}, c, result, false);
    // Intersections come second: they are tried only when bit 32 is set and the direct search took
    // no entity. With OSMode 33 (32 + 1) the bit is set, with 31 it is not.
    if ((FDocument.Globals().OSMode & 32) == 32 && !result.Entity) FangIntersections(result.EList, {FMausX, FMausY}, c, result);
    if (result.Entity) {
        // Set before the callback, so a host that asks PunktGefangen or FangPunkt from there
        // already sees the new point.
        FPunktGefangen = true;
        FFangPunkt = result.closest_vertex;
        FFangTag = result.OsModeFlag;
        if (OnFangPoint) OnFangPoint(FFangPunkt, TOnFangState::ofsMove);
        FView.Invalidate();
    }
    emit SnapSearched();
}

bool FangIntersections(std::vector<TCAD_Entity*>& EList, const TWinPoint& P, const TFangContextInfo& FCI,
                       TFangResult& Result) {
    // Filtering must come before the loop: each entity is given its index in the shortened list.
    // The snap passes Result.EList itself, so that list shrinks with it and the indices fit both.
    EList.erase(std::remove_if(EList.begin(), EList.end(),
                               [](TCAD_Entity* e) {
                                   return e->ParentEntityList() &&
                                          e->ParentEntityList()->ListType == TEntityListType::eltBlock;
                               }),
                EList.end());
    // The first entity that fills Result.Entity ends the loop, so list order decides, not the
    // nearest of all intersections. A Result that already holds an entity is left as it is.
    for (size_t i = 0; i < EList.size() && !Result.Entity; ++i) EList[i]->IsIntersection(P, static_cast<int>(i), FCI, Result);
    return Result.Entity != nullptr;
}

TPoint3D TCAD_Fang::MouseToCAD(int X, int Y) {
    // The orthogonal camera takes the window position as it is. Otherwise Y is counted from the
    // bottom edge, and the origin and Z direction are passed along to settle the depth that a
    // single pixel leaves open.
    if (FView.ClientAreaCamera().CameraStyle == TGLCameraStyle::csOrthogonal)
        return FView.Screen_to_CAD3D(TWinPoint{X, Y});
    return FView.Screen_to_CAD3D(TWinPoint{X, FView.ViewerHeight() - Y}, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 1});
}

void TCAD_Fang::RenderFangPoint() {
    if (!FPunktGefangen) return;
    const int W = FView.ViewerWidth(), H = FView.ViewerHeight();
    // Also keeps the divisions by W and H below from dividing by zero.
    if (W <= 0 || H <= 0) return;
    const TWinPoint s = FView.CAD_to_Screen(FFangPunkt);
    // Window pixels to normalised device coordinates, so the marker keeps its size whatever the zoom.
    auto nx = [W](double x) { return 2.0 * x / W - 1.0; };
    // Y is turned over because window rows count downwards and OpenGL upwards: with H = 600, row 0
    // becomes 1, row 300 becomes 0 and row 600 becomes -1.
    auto ny = [H](double y) { return 2.0 * (H - y) / H - 1.0; };
    const double d = 5.0;
    const double x = s.X, y = s.Y;
    // Both matrices are saved and set to identity, so vertices are taken directly as device
    // coordinates and the view's camera is back in force afterwards.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor4f(0.5f, 0.5f, 1.0f, 0.0f);
    glLineWidth(2.0f);
    // Offsets are in pixels from the snap point, Y down. With W = 800 and the point at column 400,
    // an offset of -5 is column 395 and gives -0.0125.
    auto loop = [&](std::initializer_list<std::pair<double, double>> pts) {
        glBegin(GL_LINE_LOOP);
        for (const auto& [px, py] : pts) glVertex2d(nx(x + px), ny(y + py));
        glEnd();
    };
    auto line = [&](double x0, double y0, double x1, double y1) {
        glBegin(GL_LINES);
        glVertex2d(nx(x + x0), ny(y + y0));
        glVertex2d(nx(x + x1), ny(y + y1));
        glEnd();
    };
    auto circle = [&](int n) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * M_PI * i / n;
            glVertex2d(nx(x + d * std::cos(a)), ny(y + d * std::sin(a)));
        }
        glEnd();
    };
    // The shape follows the kind of snap that the search reported: (0, -d) is above the point, so
    // 2 gives a triangle standing on its base. A tag without a case of its own gets the square.
    switch (FFangTag) {
        case 2: loop({{-d, d}, {d, d}, {0, -d}}); break;
        case 4: circle(8); break;
        case 8:
            circle(16);
            line(-d, -d, d, d);
            line(-d, d, d, -d);
            break;
        case 16: loop({{0, -d}, {d, 0}, {0, d}, {-d, 0}}); break;
        case 32:
            line(-d, -d, d, d);
            line(-d, d, d, -d);
            break;
        // This kind is caught and reported like the others but draws no marker.
        case 64: break;
        case 128:
            line(-d, d, d, d);
            line(-d, d, -d, -d);
            line(-d, 0, 0, 0);
            line(0, 0, 0, d);
            break;
        default: loop({{-d, -d}, {d, -d}, {d, d}, {-d, d}}); break;
    }
    // The modelview matrix is popped first because its stack is the current one. Each push needs
    // its pop, or the stack would fill up over the frames; the mode is left on modelview as the
    // following code expects of it.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void TCAD_Fang::RenderRubberBand() {
    if (!RubberBandActive()) return;
    const int W = FView.ViewerWidth(), H = FView.ViewerHeight();
    if (W <= 0 || H <= 0) return;
    auto nx = [W](double x) { return 2.0 * x / W - 1.0; };
    auto ny = [H](double y) { return 2.0 * (H - y) / H - 1.0; };
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    // The pattern gives dashes of four pixels with gaps of four.
    glLineStipple(1, 0xF0F0);
    glBegin(GL_LINE_LOOP);
    glVertex2d(nx(FRubberFrom.X), ny(FRubberFrom.Y));
    glVertex2d(nx(FRubberTo.X), ny(FRubberFrom.Y));
    glVertex2d(nx(FRubberTo.X), ny(FRubberTo.Y));
    glVertex2d(nx(FRubberFrom.X), ny(FRubberTo.Y));
    glEnd();
    // Switched off again, or every line drawn later would be dashed too.
    glDisable(GL_LINE_STIPPLE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// ---- mouse ------------------------------------------------------------------------------------

bool TCAD_Fang::HandleMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    if (Button != Qt::LeftButton) return false;
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    switch (FFangState) {
        case TCADFang_Status::fsWindow_FROM:
        case TCADFang_Status::fsWindow_TO: FangFenster_Point({double(X), double(Y), 0.0}, ctrl); return true;
        case TCADFang_Status::fsExpectPoint:
            if (!OnFangPoint) return false;
            // A caught snap point takes precedence over the plain mouse position, so the click
            // lands exactly on what the marker shows.
            OnFangPoint(FPunktGefangen ? FFangPunkt : MouseToCAD(FMausX, FMausY), TOnFangState::ofsselect);
            return true;
        case TCADFang_Status::fsNothing:
            if (FSearchType != TCADSearch_Type::ftObject) return false;
            SearchForConstr_FromCAD(!ctrl, {X, Y});
            // A click that leaves nothing selected is not claimed, so the host may use it
            // otherwise.
            return !SelectedConstr().empty();
    }
    return false;
}

bool TCAD_Fang::HandleMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    (void)Shift;
    if (FFangState == TCADFang_Status::fsWindow_TO) {
        // Only the second corner follows the mouse; before the first click there is no band and
        // the move is left to the host.
        FRubberTo = {X, Y};
        FView.Invalidate();
        return true;
    }
    if (FFangState == TCADFang_Status::fsExpectPoint) {
        // The point reported is where the mouse is now, not where the previous move left it.
        if (OnFangPoint) OnFangPoint(MouseToCAD(X, Y), TOnFangState::ofsMove);
        FangMouseMove(X, Y);
        return true;
    }
    return false;
}

// ---- window selection of entities -------------------------------------------------------------

int TCAD_ChooseList::Add(TCAD_Entity* Entity) {
    // The list borrows the entities: they must outlive it, since leaving it writes to them, even
    // from the destructor. Duplicates are not refused here; ChooseFenster asks IndexOf first.
    FList.push_back(Entity);
    Entity->SetChoosed(true);
    return Count() - 1;
}

void TCAD_ChooseList::Delete(int Index) {
    // Also takes the -1 that IndexOf gives for an unknown entity, so Remove does nothing for one
    // that is not listed.
    if (Index < 0 || Index >= Count()) return;
    FList[size_t(Index)]->SetChoosed(false);
    FList.erase(FList.begin() + Index);
}

int TCAD_ChooseList::IndexOf(const TCAD_Entity* Entity) const {
    auto it = std::find(FList.begin(), FList.end(), Entity);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TCAD_ChooseList::Clear() {
    // Goes through Delete so each entity loses its mark, and from the end so the remaining indices
    // stay valid.
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

void TCAD_ChooseList::NotifyChangeAllEntities() {
    for (TCAD_Entity* e : FList) e->NotifyChange(nullptr);
}

void TCAD_ChooseList::Move_AllEntities(const TPoint3D& Relativ) {
    // Moves only; notifying the entities of a change is a separate call.
    for (TCAD_Entity* e : FList) e->Move_(Relativ);
}

void TCAD_Choose::ChooseFenster_Point(const TPoint3D& P1) {
    if (FChoose_Status == TCADChoose_Status::csWindow_FROM) {
        FP1 = P1;
        FZoomRect.ZoomStartPoint = FZoomRect.ZoomEndPoint = {int32_t(std::lround(P1.x)), int32_t(std::lround(P1.y))};
        FChoose_Status = TCADChoose_Status::csWindow_TO;
        return;
    }
    // The corners are passed in the order they were clicked, because their direction decides
    // between touching and inside.
    if (FChoose_Status == TCADChoose_Status::csWindow_TO && P1.x != FP1.x && P1.y != FP1.y)
        ChooseFenster({int32_t(std::lround(FP1.x)), int32_t(std::lround(FP1.y))},
                      {int32_t(std::lround(P1.x)), int32_t(std::lround(P1.y))});
    ChooseFenster_Stop();
}

void TCAD_Choose::ChooseFenster_Stop() {
    FChoose_Status = TCADChoose_Status::csNothing;
    FView.SetViewStatus(TCADViewStatus::vsNothing);
    FZoomRect.Enddrag();
    FView.Invalidate();
}

void TCAD_Choose::ChooseCancel() {
    // The view's status is reset only if a window was really in progress; otherwise it may belong
    // to another tool.
    if (FChoose_Status != TCADChoose_Status::csNothing) ChooseFenster_Stop();
    FChoose_Status = TCADChoose_Status::csNothing;
}

void TCAD_Choose::DoNoSelection(bool _refresh) {
    FChooseSelection.Clear();
    if (_refresh) FView.Invalidate();
}

void TCAD_Choose::PrepareZoomrect(const TWinPoint& P) {
    // Called for every move while the second corner is awaited; the start corner stays where the
    // first click put it.
    FZoomRect.ZoomEndPoint = P;
    FZoomRect.BeginDrag();
    FView.Invalidate();
}

void TCAD_Choose::RenderZoomrect() {
    if (FChoose_Status == TCADChoose_Status::csWindow_TO) FZoomRect.Render(FView.ViewerWidth(), FView.ViewerHeight());
}

bool TCAD_Choose::HandleMouseDown(Qt::MouseButton Button, int X, int Y) {
    if (Button != Qt::LeftButton || FChoose_Status == TCADChoose_Status::csNothing) return false;
    ChooseFenster_Point({double(X), double(Y), 0.0});
    return true;
}

bool TCAD_Choose::HandleMouseMove(int X, int Y) {
    if (FChoose_Status != TCADChoose_Status::csWindow_TO) return false;
    PrepareZoomrect({X, Y});
    return true;
}

void TCAD_Choose::ChooseFenster(const TWinPoint& P1, const TWinPoint& P2) {
    TFangContextInfo c;
    c.map_fn = [this](const TPoint3D& p, const Matrix* m) { return FView.CAD_to_Screen(p, m); };
    const Matrix ocs = FView.CurrentOCS();
    c.OCS = &ocs;
    const TWinPoint lo{std::min(P1.X, P2.X), std::min(P1.Y, P2.Y)};
    const TWinPoint hi{std::max(P1.X, P2.X), std::max(P1.Y, P2.Y)};
    // Taken from the corners as clicked, since lo and hi no longer know the direction. From (300,
    // 50) to (100, 200) the window is (100, 50) to (300, 200) and takes what it touches.
    const bool touching = P2.X < P1.X;
    std::vector<TCAD_Entity*> found;
    const std::vector<int32_t>& sel = FDocument.Fang().SelectedConstr;
    if (sel.empty()) {
        FChooseSelection.Clear();
        if (touching)
            FDocument.Floors().FindEntities_TouchedRect(c, lo, hi, found);
        else
            FDocument.Floors().FindEntities_InsideRect(c, lo, hi, found);
    } else {
        // Within the selected constructions; what was chosen before stays.
        for (int32_t id : sel) {
            TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(id, false);
            // A selected ID whose node no longer exists is skipped; the others are still searched.
            if (!node) continue;
            if (touching)
                node->FindEntities_TouchedRect(c, lo, hi, found);
            else
                node->FindEntities_InsideRect(c, lo, hi, found);
        }
    }
    for (TCAD_Entity* e : found)
        if (FChooseSelection.IndexOf(e) < 0) FChooseSelection.Add(e);
    FView.Invalidate();
}
