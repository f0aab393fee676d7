/*
 * Draws the current position as line constructions in a CAD form's document and passes camera,
 * zoom and selection requests on to that form. Setters only mark the drawing as stale; the zooms
 * to parts, highlighting, deselecting and the metafile rebuild it first when needed, while
 * ResetView, ZoomAll and Snapshot work on what is already drawn. Sort orders tie the steps
 * together: drawing stamps them on constructions, zooming and highlighting look up IDs by them,
 * and a click reports them back. Changes of the interaction mode go through SetState, which tells
 * the window.
 */
#include "SimpleGrafikView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "CADMainForm.h"
#include "CADPictures.h"
#include "CADView.h"
#include "CADZoom.h"
#include "ConstructionSortOrders.h"
#include "LoadPointLimit.h"
#include "Metafile.h"
#include "PraxorParameter.h"
#include "SceneViewer.h"
#include "ShownChains.h"
#include "UniCADObject.h"

namespace {

// Colour indices: outlines, channel body, tension loads, concrete.
constexpr int16_t kColChannel = 5;
constexpr int16_t kColLoad = 20;
constexpr int16_t kColConcrete = 8;

// One drawing unit is 10 mm.
constexpr double kScale = 0.1;

// Takes millimetres and gives drawing units: a height of 250 becomes 25.
TPoint3D Scaled(double x, double y, double z) { return {x * kScale, y * kScale, z * kScale}; }

void AddLine(TUniversalCADObject& construction, const TPoint3D& a, const TPoint3D& b, int16_t colour) {
    auto* line = static_cast<TLine_*>(construction.Entities()->NewItem(EntityKind::Line));
    // Without a new line entity the edge is left out and the rest of the drawing goes on.
    if (!line) return;
    line->SetP1(a);
    line->SetP2(b);
    line->SetColIndex(colour);
}

// The twelve edges of the box [x0, x1] x [y0, y1] x [z0, z1] (millimetres).
void AddBox(TUniversalCADObject& c, double x0, double x1, double y0, double y1, double z0, double z1,
            int16_t colour) {
    // Corners 0 to 3 run round the face at z0 and 4 to 7 round the face at z1 in the same order,
    // so corner i + 4 lies straight across from corner i. The loop below relies on this.
    const TPoint3D p[8] = {Scaled(x0, y0, z0), Scaled(x1, y0, z0), Scaled(x1, y1, z0), Scaled(x0, y1, z0),
                           Scaled(x0, y0, z1), Scaled(x1, y0, z1), Scaled(x1, y1, z1), Scaled(x0, y1, z1)};
    // Each pass adds one edge of either face and the edge joining them. The modulo closes the
    // ring: for i = 3 the edges are 3-0, 7-4 and 3-7.
    for (int i = 0; i < 4; ++i) {
        AddLine(c, p[i], p[(i + 1) % 4], colour);
        AddLine(c, p[i + 4], p[(i + 1) % 4 + 4], colour);
        AddLine(c, p[i], p[i + 4], colour);
    }
}

// Gives null when the document has no current floor to draw on, and callers then skip that part.
// Each call makes a new group, even for a name already used.
TUniversalCADObject* NewConstruction(TCAD_Document& doc, const std::string& group, const std::string& name,
                                     int32_t sortOrder) {
    TUniversalCADObject* floor = doc.CurrentFloor();
    if (!floor || !floor->ChildList()) return nullptr;
    TUniversalCADObject* g = floor->ChildList()->NewGroup(group);
    TUniversalCADObject* c = g->ChildList()->NewConstruction(name);
    c->SortOrder = sortOrder;
    c->ShellFang = true;
    c->PrepareEntityList();
    return c;
}

// The channel length in millimetres; a standard length the catalogue decides is drawn at 1 m.
double ChannelLengthMm(const TPosition& position) {
    double length = position.Channel().Laenge();
    // Under the imperial method the length is in inches and must be converted before the range
    // check: 10 becomes 254 mm and passes, while 1 becomes 25.4 mm, falls below 50 and is drawn as
    // 1000 mm.
    if (position.Einstellungen().Bemessungsverfahren() == pmUSA_imperial) length *= 25.4;
    return std::isfinite(length) && length >= 50.0 && length <= 20000.0 ? length : 1000.0;
}

// Walks the tree depth first and appends to ids without clearing it, so several sort orders can be
// gathered in one list. Nodes that are not constructions are searched through but not collected
// themselves, and a null list ends the branch.
void CollectBySortOrder(TUniversalCADList* nodes, int32_t sortOrder, std::vector<int32_t>& ids) {
    if (!nodes) return;
    for (int i = 0; i < nodes->Count(); ++i) {
        TUniversalCADObject* n = nodes->GetItem(i);
        if (IsConstructionTyp(n->TypID()) && n->SortOrder == sortOrder) ids.push_back(n->ID());
        CollectBySortOrder(n->ChildList(), sortOrder, ids);
    }
}

// One rotation about an axis, in degrees.
struct TTurn {
    TArtRotation axis;
    double angle;
};

// The turns from the reset view to the view's standard direction for the channel position: first
// the design view's own (the member's face towards the viewer), then the view kind's.
std::vector<TTurn> StandardDirection(TGrafikAnsicht kind, const TPosition* position) {
    constexpr TArtRotation X = TArtRotation::rotX, Y = TArtRotation::rotY, Z = TArtRotation::rotZ;
    // Without a position there is nothing to turn towards, and the reset view stays as it is.
    if (!position) return {};
    const TChannelPosition cp = position->Geometry().ChannelPosition();
    std::vector<TTurn> turns;
    switch (cp) {
        case cpWand:
            break;
        case cpBoden:
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
        case cpGeneralBracket:
            turns.push_back({X, 90});
            break;
        case cpDecke:
        case cpRippeUnten:
        case cpRippeSeitlich:
            turns.push_back({X, -90});
            break;
    }
    // Rows: channel positions in their order; columns: 3D, top, side, result.
    static const std::vector<TTurn> table[8][4] = {
        /* cpDecke */ {{{X, 45}, {Y, -5}}, {{Z, 180}}, {{Z, -90}}, {{Z, 180}}},
        /* cpWand */ {{{X, -15}, {Y, -5}}, {}, {{Y, 90}}, {{X, -90}, {Y, 90}, {Z, 180}}},
        /* cpBoden */ {{{X, -45}, {Y, -5}}, {}, {{Z, 90}}, {}},
        /* cpRippeUnten */ {{{X, 45}, {Y, -5}}, {{X, 180}, {Y, 180}}, {{Z, -90}}, {{X, 180}, {Y, 180}}},
        /* cpRippeSeitlich */
        {{{X, 105}, {Y, -5}}, {{X, 180}, {Y, 180}}, {{Z, 90}, {X, 90}, {Y, 180}}, {{X, 180}, {Y, 180}}},
        /* cpTopOfSlabBracket */ {{{X, -30}, {Z, 50}}, {{X, -90}}, {{Z, 90}}, {{X, -90}}},
        /* cpFrontFaceBracket */ {{{X, -105}, {Y, 25}}, {{X, -90}}, {{X, -90}, {Y, 90}}, {{X, -90}}},
        /* cpGeneralBracket */ {{{X, -30}, {Z, 50}}, {{X, -90}}, {{Z, 90}}, {{X, -90}}},
    };
    // Any kind other than 3D, side and result takes the top column.
    const int column = kind == gr3D ? 0 : kind == gr2DSeite ? 2 : kind == gr2DErgebnis ? 3 : 1;
    // Positions numbered above the last row share row 7, so the lookup stays inside the table.
    const auto& own = table[std::min<int>(cp, 7)][column];
    // Rotations do not commute, so the order must be kept. A slab position in 3D is turned by -90
    // about X, then by 45 about X and finally by -5 about Y.
    turns.insert(turns.end(), own.begin(), own.end());
    return turns;
}

}  // namespace

TSimpleGrafikView::TSimpleGrafikView(TGrafikAnsicht kind, QWidget* parent,
                                     const TGLMaterialLibrary& materials)
    : FKind(kind), FForm(std::make_unique<TCADMainForm>(parent)) {
    FForm->setObjectName(QStringLiteral("GrafikView%1").arg(static_cast<int>(kind)));
    FForm->ChangeToVektoria(false, 0);
    TCAD_Document& doc = *FForm->Document();
    doc.SetMaterialLibrary(&materials);
    TCAD_View& view = *FForm->View();
    view.SetClientAreaColor(0xF0F0F0);
    // Only the 3D view has perspective, which is also why the fits below run twice for it alone.
    view.ClientAreaCamera().CameraStyle =
        kind == gr3D ? TGLCameraStyle::csPerspective : TGLCameraStyle::csOrthogonal;
    view.Reset_Matrix();
    FForm->Fang()->SetSearchType(TCADSearch_Type::ftObject);
    // This handler and the wheel handler below capture this object, so the destructor takes both
    // off the form again.
    FForm->Fang()->OnConstructionsSelected = [this](TCAD_Fang*) { ConstructionsSelected(); };
    FForm->Zoom()->SetBrennweite(300);
    FForm->OnMouseWheel = [this](QWheelEvent* e) {
        // The window's handler is looked up at each wheel event, so it may be set, replaced or
        // left empty after construction.
        if (FOnWheel) FOnWheel(e->angleDelta().y());
    };
    // The pan and rotate modes stay on until the window switches them off: after each move of the
    // drawing the tool waits for the next one.
    auto down = view.OnMouseDown;
    // The form's own handler is kept and runs first. A tool it has started, or one still waiting,
    // is left alone; only an idle zoom object is started again, in the mode FState names.
    view.OnMouseDown = [this, down](QMouseEvent* e, const QPoint& p) {
        if (down) down(e, p);
        TCAD_Zoom& zoom = *FForm->Zoom();
        if (zoom.ZoomStatus() != TCADZoom_Status::zsNothing) return;
        if (FState == TViewInteraction::csPan)
            zoom.Pan_Start();
        else if (FState == TViewInteraction::csRotate)
            zoom.Rotate_Start();
    };
}

TSimpleGrafikView::~TSimpleGrafikView() {
    FForm->OnMouseWheel = nullptr;
    if (FForm->Fang()) FForm->Fang()->OnConstructionsSelected = nullptr;
    // Destroyed here by hand while the other members still exist. Left to the implicit order, the
    // form would go after the members declared below it, such as the picture context and the
    // handlers.
    FForm.reset();
}

TGrafikViewFactory TSimpleGrafikView::Factory() {
    return [](TGrafikAnsicht kind, QWidget* parent, const TGLMaterialLibrary& materials) {
        return std::unique_ptr<IGrafikView>(new TSimpleGrafikView(kind, parent, materials));
    };
}

QWidget* TSimpleGrafikView::Widget() { return FForm.get(); }

double TSimpleGrafikView::SceneScale() const { return FForm->View()->ClientAreaCamera().SceneScale; }

// The source is not owned and is asked for its position at each use. A change inside the position
// is not noticed here, so the caller has to ask for Rebuild after one.
void TSimpleGrafikView::SetPositionSource(const ICurrentPosition* source) {
    FSource = source;
    FRebuildPending = true;
}

void TSimpleGrafikView::SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist*, TDBScrewslist*,
                                      TDBScrewConnectionlist*) {
    FRails = rails;
    FRebuildPending = true;
}

void TSimpleGrafikView::SetShowMassketten(TShowMassketten value) {
    // Reduced to what the current role shows before the comparison, so a request that differs only
    // in hidden chains causes no rebuild.
    value = ShownChains(value, FIsErgebnisGrafik);
    if (value == FShowMassketten) return;
    FShowMassketten = value;
    FRebuildPending = true;
}

void TSimpleGrafikView::SetIsErgebnisGrafik(bool value) {
    if (value == FIsErgebnisGrafik) return;
    FIsErgebnisGrafik = value;
    // The role must be stored before this call, which filters the chains by it. The drawing is
    // then marked stale in any case, since the chains may come out equal while the channel is
    // drawn in one role and not in the other.
    SetShowMassketten(ChainsOfRole(value));
    FRebuildPending = true;
}

void TSimpleGrafikView::ClearScene() {
    TCAD_Document& doc = *FForm->Document();
    // A running tool and the selection are dropped before the constructions go, so that neither
    // refers to removed ones. The current group and construction are reset for the same reason.
    FForm->Zoom()->Zoom_Cancel();
    doc.Fang().SelectedConstr.clear();
    if (TUniversalCADObject* floor = doc.CurrentFloor(); floor && floor->ChildList()) {
        floor->ChildList()->Clear();
        doc.SetCurrentGroup(nullptr);
        doc.SetCurrentConstruction(nullptr);
    }
    FLastMassList.clear();
    doc.InvalidateDrawingLimits();
}

void TSimpleGrafikView::Rebuild() {
    // Clearing and drawing are bracketed as one update. Without a position the scene stays empty,
    // yet the rebuild counts as done.
    FForm->View()->BeginUpdate();
    ClearScene();
    if (Position()) DrawPosition();
    FRebuildPending = false;
    ++FRebuildCount;
    FForm->Document()->InvalidateDrawingLimits();
    FForm->View()->EndUpdate();
    FForm->View()->Invalidate();
}

void TSimpleGrafikView::ClearDrawing() {
    ClearScene();
    // The empty drawing counts as up to date. Otherwise the next zoom to a part or highlight would
    // bring the position back.
    FRebuildPending = false;
    FForm->View()->Invalidate();
}

// Needs a position and an already emptied scene: Position() is dereferenced unchecked, and the
// parts are added to whatever is there.
void TSimpleGrafikView::DrawPosition() {
    TCAD_Document& doc = *FForm->Document();
    // More load points than the sort orders can number: nothing at all, rather than a drawing
    // that looks finished and is not.
    const bool labels = FShowMassketten.Contains(smLasten) && (FKind == gr3D || FKind == gr2DOben);
    if (LoadPointCount(*Position()) > LoadPointLimit(labels)) return;
    const double length = ChannelLengthMm(*Position());
    const double half = length / 2.0;
    // The channel is left out both for the result kind and for any view in the result role.
    if (!FIsErgebnisGrafik && FKind != gr2DErgebnis) {
        if (TUniversalCADObject* c = NewConstruction(doc, "Schiene", "Schiene1", soSchiene))
            AddBox(*c, -half, half, -20, 20, -30, 0, kColChannel);
    }
    // Load points evenly along the channel: where exactly they stand is the design view's part.
    const int points = std::min(LoadPointCount(*Position()), kMaxDrawnLoadPoints);
    if (points > 0 && FKind != gr2DErgebnis) {
        if (TUniversalCADObject* floor = doc.CurrentFloor()) {
            TUniversalCADObject* group = floor->ChildList()->NewGroup("Lasten");
            group->SortOrder = soLasten;
            for (int i = 0; i < points; ++i) {
                // Each arrow stands in the middle of its equal share of the channel. For 1000 mm
                // and two points they are at -250 and 250; a single point stands at 0.
                const double x = -half + length * (i + 0.5) / points;
                TUniversalCADObject* c = group->ChildList()->NewConstruction("Last" + std::to_string(i));
                // ZoomLasten, ZoomAndHighlightLast and HighlightConstruction work out the same
                // numbers to find an arrow again, so all of them must change together.
                c->SortOrder = soLasten_Start + i;
                c->PrepareEntityList();
                AddLine(*c, Scaled(x, 0, 0), Scaled(x, 0, 250), kColLoad);
                // The two short strokes run back from the tip at 250 mm, so the arrow points away
                // from the concrete face at z = 0.
                AddLine(*c, Scaled(x, 0, 250), Scaled(x - 12, 0, 220), kColLoad);
                AddLine(*c, Scaled(x, 0, 250), Scaled(x + 12, 0, 220), kColLoad);
            }
        }
    }
    if (TUniversalCADObject* c = NewConstruction(doc, "Beton", "Beton1", soBeton))
        AddBox(*c, -half - 150, half + 150, -200, 200, -250, 0, kColConcrete);
}

void TSimpleGrafikView::RebuildIfPending() {
    if (FRebuildPending) Rebuild();
}

void TSimpleGrafikView::KeepCamera() { FKeptCamera = FForm->View()->ViewState(); }

void TSimpleGrafikView::PutCameraBack() {
    FForm->View()->RestoreViewState(FKeptCamera);
    // The kept camera is given up once it has been put back; a default state takes its place until
    // the next KeepCamera.
    FKeptCamera = {};
}

void TSimpleGrafikView::ResetView() {
    TCAD_View& view = *FForm->View();
    FForm->Zoom()->Zoom_Cancel();
    SetState(TViewInteraction::csNone);
    // The standard turns are meant from the reset view, so the earlier rotation has to go first.
    // The fit comes last because the extent seen depends on the direction.
    view.Reset_Matrix();
    for (const TTurn& turn : StandardDirection(FKind, Position())) view.RotateAxis(turn.axis, turn.angle);
    ZoomAll();
}

void TSimpleGrafikView::ZoomIn(double factor) {
    FForm->Zoom()->Zoom_Cancel();
    SetState(TViewInteraction::csNone);
    // A factor of 0.2 passes 1.2 here and 0.8 in ZoomOut. Their product is 0.96, so one step in
    // and one step out are not exact opposites.
    FForm->View()->Zoom(1.0 + factor);
}

void TSimpleGrafikView::ZoomOut(double factor) {
    FForm->Zoom()->Zoom_Cancel();
    SetState(TViewInteraction::csNone);
    FForm->View()->Zoom(1.0 - factor);
}

void TSimpleGrafikView::ZoomAll() {
    FForm->Zoom()->Zoom_Cancel();
    SetState(TViewInteraction::csNone);
    FForm->Zoom()->Zoom_Alles();
    // A perspective fit measures the projected corners of the last frame: after a frame with the
    // new scale it is fitted once more.
    TGLSceneViewer* viewer = FForm->View()->ClientAreaGL();
    if (FForm->View()->ClientAreaCamera().CameraStyle == TGLCameraStyle::csPerspective && viewer &&
        viewer->IsInitialised() && viewer->isVisible()) {
        // repaint draws at once, where update would only queue the frame, so the second fit
        // already has the corners of the new scale. A hidden or uninitialised viewer gets the
        // first fit only.
        viewer->repaint();
        FForm->Zoom()->Zoom_Alles();
    }
    FForm->View()->Invalidate();
}

void TSimpleGrafikView::ZoomSortOrders(const std::vector<int32_t>& sortOrders) {
    std::vector<int32_t> ids;
    // Sort orders without a construction in the drawing add nothing, so the list may end up
    // shorter than the request or empty.
    if (TUniversalCADObject* floor = FForm->Document()->CurrentFloor())
        for (int32_t so : sortOrders) CollectBySortOrder(floor->ChildList(), so, ids);
    FForm->Zoom()->Zoom_Cancel();
    SetState(TViewInteraction::csNone);
    FForm->Zoom()->Zoom_Selected(ids, false);
    TGLSceneViewer* viewer = FForm->View()->ClientAreaGL();
    // The same second fit as in ZoomAll, again for a visible perspective view only.
    if (FForm->View()->ClientAreaCamera().CameraStyle == TGLCameraStyle::csPerspective && viewer &&
        viewer->IsInitialised() && viewer->isVisible()) {
        viewer->repaint();
        FForm->Zoom()->Zoom_Selected(ids, false);
    }
    FForm->View()->Invalidate();
}

void TSimpleGrafikView::ZoomBeton() {
    // The chains are set first because they may mark the drawing as stale, and the rebuild must
    // come before the fit. UnSelect need not repaint, as ZoomAll does so at its end.
    SetShowMassketten({smBeton, smRest});
    RebuildIfPending();
    UnSelect(false);
    ZoomAll();
}

void TSimpleGrafikView::ZoomSchiene() {
    SetShowMassketten({smSchiene, smBeton, smRest});
    RebuildIfPending();
    // IDs are looked up only after the rebuild, which replaces the constructions. Of these sort
    // orders DrawPosition gives out soSchiene alone; the others find nothing in this view.
    ZoomSortOrders(
        {soSchiene, soSchrauben, soAnbauteil, soMassSchieneLaenge, soMassAnbauteildicke, soMassAbstand});
}

void TSimpleGrafikView::ZoomLasten() {
    SetShowMassketten({smLasten});
    RebuildIfPending();
    std::vector<int32_t> loads;
    // The same cap as in DrawPosition, so the list names exactly the arrows that can have been
    // drawn.
    const int points = Position() ? std::min(LoadPointCount(*Position()), kMaxDrawnLoadPoints) : 0;
    for (int i = 0; i < points; ++i) loads.push_back(soLasten_Start + i);
    ZoomSortOrders(loads);
}

void TSimpleGrafikView::ZoomBewehrungZug() {
    SetShowMassketten({smBeton, smRest});
    RebuildIfPending();
    ZoomSortOrders({soBewehrungZug});
}

void TSimpleGrafikView::ZoomBewehrungQuer() {
    SetShowMassketten({smBeton, smRest});
    RebuildIfPending();
    ZoomSortOrders({soBewehrungQuer});
}

void TSimpleGrafikView::ZoomAndHighlightLast(int lastIndex) {
    SetShowMassketten({smLasten});
    RebuildIfPending();
    // The index counts from 0, so the third load has index 2. An index without an arrow leaves the
    // zoom with an empty list.
    ZoomSortOrders({soLasten_Start + lastIndex});
}

void TSimpleGrafikView::HighlightConstruction(int sortOrder) {
    // Loads, their labels and the labels' backgrounds are never selected.
    static const int32_t kDontSelect[] = {soLasten, soLastenReserve11, soLastenReserve12,
                                          soLastMassHintergrund, soMasskettenLasten};
    // Rebuilding clears the selection and replaces the constructions, so it has to happen before
    // any ID is collected.
    RebuildIfPending();
    // soLasten passes although it is in the list, because it stands for all arrows together and is
    // resolved below. The other listed numbers return here and leave the selection as it was.
    if (std::find(std::begin(kDontSelect), std::end(kDontSelect), sortOrder) != std::end(kDontSelect) &&
        sortOrder != soLasten)
        return;
    UnSelect(false);
    std::vector<int32_t> ids;
    if (TUniversalCADObject* floor = FForm->Document()->CurrentFloor()) {
        if (sortOrder == soLasten) {
            const int points = Position() ? std::min(LoadPointCount(*Position()), kMaxDrawnLoadPoints) : 0;
            // The arrows carry soLasten_Start + i, while soLasten itself sits on their group, so
            // each arrow is looked up by its own number.
            for (int i = 0; i < points; ++i) CollectBySortOrder(floor->ChildList(), soLasten_Start + i, ids);
        } else {
            CollectBySortOrder(floor->ChildList(), sortOrder, ids);
        }
    }
    std::vector<int32_t>& selected = FForm->Document()->Fang().SelectedConstr;
    // Written straight into the document's list, which does not run the selection handler, so
    // highlighting is not reported as a click.
    selected.insert(selected.end(), ids.begin(), ids.end());
    FForm->View()->Invalidate();
}

void TSimpleGrafikView::UnSelect(bool invalidate) {
    FForm->Document()->Fang().SelectedConstr.clear();
    if (invalidate) FForm->View()->Invalidate();
    RebuildIfPending();
}

void TSimpleGrafikView::EnablePanMode(bool on) {
    TCAD_Zoom& zoom = *FForm->Zoom();
    // A tool still running is ended before the new one starts. The state is set last, so the
    // window's handler finds the tool already switched.
    zoom.Zoom_Cancel();
    if (on) zoom.Pan_Start();
    SetState(on ? TViewInteraction::csPan : TViewInteraction::csNone);
}

void TSimpleGrafikView::EnableRotateMode(bool on) {
    TCAD_Zoom& zoom = *FForm->Zoom();
    zoom.Zoom_Cancel();
    if (on) zoom.Rotate_Start();
    SetState(on ? TViewInteraction::csRotate : TViewInteraction::csNone);
}

void TSimpleGrafikView::SetState(TViewInteraction state) {
    if (state == FState) return;
    const TViewInteraction old = FState;
    // Stored before the handler runs, so a handler that asks for the state or switches it again
    // works from the new value. An unchanged state was sorted out above and is not reported.
    FState = state;
    if (FOnStateChanged) FOnStateChanged(old, state);
}

void TSimpleGrafikView::ConstructionsSelected() {
    TCAD_Document& doc = *FForm->Document();
    std::vector<int32_t> ids = doc.Fang().SelectedConstr;
    if (!FOnClicked || ids.empty()) return;
    TUniversalCADObject* floor = doc.CurrentFloor();
    // With several constructions selected only the last one is reported. An ID that is not found
    // under the floor is ignored.
    TUniversalCADObject* node =
        floor && floor->ChildList() ? floor->ChildList()->SearchObjectByID(ids.back(), false) : nullptr;
    if (!node) return;
    FOnClicked(node->SortOrder, FLastMassList);
}

bool TSimpleGrafikView::DrawToMetafile(TMetafile& metafile) {
    RebuildIfPending();
    const QSize size = metafile.PixelSize();
    // Rendered at the metafile's own pixel size, so the picture is drawn into it without scaling.
    const QImage image =
        RenderViewOffscreen(FPictures, *FForm->View(), size.width(), size.height(), true, kPictureDPI);
    if (image.isNull()) return false;
    QPainter p(&metafile);
    p.drawImage(QRect(QPoint(0, 0), size), image);
    // Ends the painting before the caller uses the metafile; false here means the painter was not
    // active on it.
    return p.end();
}

QImage TSimpleGrafikView::Snapshot() {
    TCAD_View& view = *FForm->View();
    // A view without a size yet still asks for a picture of at least 1 x 1 pixel.
    const int w = std::max(1, view.ViewerWidth()), h = std::max(1, view.ViewerHeight());
    return RenderViewOffscreen(FPictures, view, w, h, false, 96);
}

bool TSimpleGrafikView::HasRendered() const {
    const TGLSceneViewer* viewer = FForm->View()->ClientAreaGL();
    // The tests poll this while they wait for a frame, so a viewer that is absent or not yet
    // initialised must give a plain false.
    return viewer && viewer->IsInitialised() && viewer->Buffer().HasRendered();
}
