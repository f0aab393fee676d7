/*
 * Builds and runs a CAD view inside a panel: callers describe a drawing in millimetres, and the
 * adders scale it by 0.1 into entities of the document's current construction. Constructions sit
 * in groups under the current floor and are found again by sort order or ID for zooming and
 * selecting. Lines, arrows and outlines are also noted as obstacles while the drawing is built,
 * and texts are queued. PlaceTexts must therefore run after the drawing is complete: it shifts
 * each queued text off the obstacles and the texts placed before it. Zooming and printing then fit
 * the picture and widen it around texts it would cut.
 */
#include "CustomGrafik.h"

#include <QPointF>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Arrow.h"
#include "CADDocument.h"
#include "CADFace.h"
#include "CADFang.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "CADMainForm.h"
#include "CADMeshes.h"
#include "CADPictures.h"
#include "CADUtilities.h"
#include "CADView.h"
#include "CADZoom.h"
#include "Circle.h"
#include "ConstructionSortOrders.h"
#include "Containment.h"
#include "Light.h"
#include "MatrixMath.h"
#include "Point3DList.h"
#include "RoundArrow.h"
#include "SceneViewer.h"
#include "UniCADObject.h"
#include "VertexList.h"

using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::Distance3D;
using CADUtilities::DotProduct;
using CADUtilities::MidPoint3D;
using CADUtilities::NormalizeVector;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VectorLengthSqr;

namespace {

constexpr double kScale = 0.1;  // one drawing unit is 10 mm

// Callers' points are millimetres and entities are in drawing units: (250, 40, 0) becomes (25, 4,
// 0). Scaling twice is the usual mistake here, so a point read back from an entity must not pass
// through this again.
TPoint3D Scaled(const TPoint3D& P) { return {P.x * kScale, P.y * kScale, P.z * kScale}; }

// Tells whether a normal is the world Z axis within 1e-10, in which case a solid's own coordinate
// system is the world's and its corners need no conversion.
bool IsWorldZ(const TPoint3D& n) {
    return std::fabs(n.x) <= 1e-10 && std::fabs(n.y) <= 1e-10 && std::fabs(n.z - 1.0) <= 1e-10;
}

TPoint3D Unit(const TPoint3D& v) {
    // A null vector has no direction; it is passed on as it is rather than divided by zero.
    return VectorLengthSqr(v) > 0.0 ? NormalizeVector(v) : v;
}

// A text's background reaches this far (drawing units) beyond its extents on every side.
constexpr double kBackgroundMargin = 0.5;

}  // namespace

// Creates the form and sets up its document, view and selection tool before any drawing exists.
// With a null ParentPanel the form keeps its own size and window frame. The material library is
// passed on as a pointer.
TCustomGrafik::TCustomGrafik(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib, bool Antialiasing) {
    FCADForm = new TCADMainForm(ParentPanel, Antialiasing);
    FCADForm->ChangeToVektoria(false, 0);
    TCAD_Document& doc = *FCADForm->Document();
    TCAD_View& view = *FCADForm->View();
    view.SetClientAreaColor(0xF0F0F0);
    // The views redraw themselves after a click; the snap tool must not repaint in between.
    FCADForm->Fang()->DrawAfterSearchForConstruction = false;
    view.Reset_Matrix();
    doc.SetMaterialLibrary(MathLib);
    // The form fills the panel, without border.
    if (ParentPanel) {
        FCADForm->setGeometry(ParentPanel->rect());
        FCADForm->setWindowFlags(FCADForm->windowFlags() | Qt::FramelessWindowHint);
    }
    FCADForm->show();
    TCAD_Fang& fang = *FCADForm->Fang();
    fang.SetSearchType(TCADSearch_Type::ftObject);
    fang.SetFangStyle(TCADFang_Style::fsRed_and_Bold);
    doc.Fang().SelectionColor = 172;
    fang.SelectionPrioryList.push_back(0);
    // Bound to the virtual operation, so that a derived view receives the clicks.
    fang.OnConstructionsSelected = [this](TCAD_Fang* Sender) { ConstructionsSelected(Sender); };
    FCADForm->Zoom()->ZoomDetailAvailable = false;
    InitViewDirection();
}

// Ends the form only if it still exists. The accessors below return null once it is gone, which is
// why the methods check what they get from them.
TCustomGrafik::~TCustomGrafik() {
    // The panel may have gone first and taken the form with it.
    if (FCADForm) {
        // The handler holds this object's address, so it is taken off before the form is torn
        // down; a selection event during the teardown would otherwise call into an object already
        // being destroyed.
        if (TCAD_Fang* f = FCADForm->Fang()) f->OnConstructionsSelected = nullptr;
        delete FCADForm.data();
    }
}

TCAD_Document* TCustomGrafik::Document() const { return FCADForm ? FCADForm->Document() : nullptr; }
TCAD_View* TCustomGrafik::View() const { return FCADForm ? FCADForm->View() : nullptr; }
TCAD_Fang* TCustomGrafik::Fang() const { return FCADForm ? FCADForm->Fang() : nullptr; }
TCAD_Zoom* TCustomGrafik::ZoomTool() const { return FCADForm ? FCADForm->Zoom() : nullptr; }

// The mode is remembered even when the form is gone. The document knows just two states: 1 for
// fmshaded and 0 for any other value.
void TCustomGrafik::SetFillmode(TCADFillmode Value) {
    FFillmode = Value;
    if (TCAD_Document* doc = Document()) doc->Globals().Fillmode = Value == fmshaded ? 1 : 0;
    if (TCAD_View* v = View()) v->Invalidate();
}

// ---- virtual operations ----

void TCustomGrafik::GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) {
    // The default is a plan view: text lies in the XY plane, facing +Z. A derived view that looks
    // along another axis overrides this, and text projection, dimension texts and their
    // backgrounds all follow from it.
    Extrusion = ZAxis3D;
    Direction = YAxis3D;
    Angle = 0.0;
}

void TCustomGrafik::GetMassTextCorners(const TPoint3D&, const TPoint3D&, TPoint3D&, TPoint3D&, TPoint3D&,
                                       TPoint3D&) {}

// In millimetres, like other input to NewText, so a dimension text is 4 drawing units high by
// default.
double TCustomGrafik::GetMassTextHeight() { return 40.0; }

// Reduces the text normal to the axis it leans on most, which is the axis the flat picture for
// text placing drops. A normal of (0.6, -0.8, 0) gives axis 1, and the default +Z gives 2. On a
// tie the lower axis wins, so (1, 1, 0) gives 0.
TTextProjection TCustomGrafik::TextProjection() {
    TPoint3D n, d;
    double angle = 0.0;
    GetTextOrientation(n, d, angle);
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    TTextProjection p;
    p.NormalAxis = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
    return p;
}

void TCustomGrafik::ConstructionsSelected(TCAD_Fang*) {}

// The list that holds the groups of the current floor, created on first use. Null when the form is
// gone or there is no current floor, so callers have to check it.
TUniversalCADList* TCustomGrafik::FloorNodes() const {
    TCAD_Document* doc = Document();
    TUniversalCADObject* floor = doc ? doc->CurrentFloor() : nullptr;
    if (!floor) return nullptr;
    if (!floor->ChildList()) floor->PrepareChildList();
    return floor->ChildList();
}

// A group as the design views list them: the tree's own new group brings a construction
// "Standard" along, which would be found, zoomed to and highlighted with the group's real ones.
// The current group and construction stay what they were.
TUniversalCADObject* TCustomGrafik::NewBareGroup(const std::string& aName) {
    TCAD_Document* doc = Document();
    TUniversalCADList* nodes = FloorNodes();
    if (!doc || !nodes) return nullptr;
    TUniversalCADObject* group = doc->CurrentGroup();
    TUniversalCADObject* construction = doc->CurrentConstruction();
    // NewGroup may change the current group and construction, which is why both were saved above
    // and are put back below. A caller that wants to draw into the new group must make it current
    // itself, as AddConstruction and NewConstruction do.
    TUniversalCADObject* g = nodes->NewGroup(aName);
    if (!g->ChildList()) g->PrepareChildList();
    g->ChildList()->Clear();
    doc->SetCurrentGroup(group);
    doc->SetCurrentConstruction(construction);
    return g;
}

// Empties the floor and everything that refers to it. The order matters: selection and current
// pointers are dropped before the nodes are freed, and the queued texts, which are bare pointers
// into those nodes, are forgotten in the same call. Group numbers can restart at 0 because no
// queued text is left to carry an old one.
void TCustomGrafik::ClearFloor() {
    TCAD_Document* doc = Document();
    TUniversalCADList* nodes = FloorNodes();
    if (!doc || !nodes) return;
    UnSelect(false);
    doc->SetCurrentGroup(nullptr);
    doc->SetCurrentConstruction(nullptr);
    nodes->Clear();
    FTexts.Clear();
    FPending.clear();
    FZoomedIds.clear();
    FOpenGroup = -1;
    FGroups = 0;
    doc->InvalidateDrawingLimits();
}

// Adds a construction and makes it current, so the entity adders that follow write into it. A
// non-empty aGroup makes a further group even if one of that name exists; NewConstruction is the
// method that reuses it. An empty aGroup means the current group, and without one the result is
// null.
TUniversalCADObject* TCustomGrafik::AddConstruction(const std::string& aGroup, const std::string& aConstr,
                                                    int32_t aSortOrder, bool aShellfang) {
    TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    if (!aGroup.empty()) {
        if (TUniversalCADObject* g = NewBareGroup(aGroup)) doc->SetCurrentGroup(g);
    }
    TUniversalCADObject* group = doc->CurrentGroup();
    if (!group) return nullptr;
    if (!group->ChildList()) group->PrepareChildList();
    TUniversalCADObject* c = group->ChildList()->NewConstruction(aConstr);
    if (!c->Entities()) c->PrepareEntityList();
    c->ShellFang = aShellfang;
    c->SortOrder = aSortOrder;
    doc->SetCurrentConstruction(c);
    return c;
}

// Looks the group up by name and creates it only when it is missing, so several calls with one
// name collect their constructions in one group. The construction itself comes from
// AddConstruction with an empty group name, which keeps that method from making another group.
TUniversalCADObject* TCustomGrafik::NewConstruction(const std::string& aGroup, const std::string& aConstr,
                                                    int32_t aSortOrder, bool aShellfang) {
    TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    if (!aGroup.empty()) {
        if (TUniversalCADList* nodes = FloorNodes()) {
            const int i = nodes->IndexOfName(aGroup);
            TUniversalCADObject* g = i >= 0 ? nodes->GetItem(i) : nullptr;
            if (!g) {
                g = NewBareGroup(aGroup);
                g->ShellFang = aShellfang;
            }
            if (!g->ChildList()) g->PrepareChildList();
            doc->SetCurrentGroup(g);
        }
    }
    TUniversalCADObject* c = AddConstruction("", aConstr, aSortOrder, aShellfang);
    // The flag is only ever raised here. A group shared by a shell construction and a plain one
    // stays marked, whichever of the two is added last.
    if (aShellfang && doc->CurrentGroup()) doc->CurrentGroup()->ShellFang = true;
    return c;
}

// Gives an empty group of this name, so that part of a drawing can be rebuilt without clearing the
// whole floor. An existing group keeps its place in the list and loses only its children. The
// current group is not changed, so the caller must still select it, for instance through
// NewConstruction with the same name.
TUniversalCADObject* TCustomGrafik::ResetGroup(const std::string& aName) {
    TUniversalCADList* nodes = FloorNodes();
    if (!nodes) return nullptr;
    const int i = nodes->IndexOfName(aName);
    if (TUniversalCADObject* g = i >= 0 ? nodes->GetItem(i) : nullptr) {
        TCAD_Document* doc = Document();
        // The current construction may be one of those freed now.
        if (doc->CurrentConstruction() && doc->CurrentConstruction()->ParentObject() == g)
            doc->SetCurrentConstruction(nullptr);
        if (g->ChildList()) g->ChildList()->Clear();
        return g;
    }
    TUniversalCADObject* g = NewBareGroup(aName);
    g->ShellFang = false;
    return g;
}

// Switching off stops the tool only while it is panning, in either of its two stages. A zoom or
// rotation started in the meantime goes on undisturbed. EnableRotateMode follows the same rule for
// rotating.
void TCustomGrafik::EnablePanMode(bool aValue) {
    TCAD_Zoom* z = ZoomTool();
    if (!z) return;
    if (aValue) {
        z->Pan_Start();
        z->Pan_Point();
    } else if (z->ZoomStatus() == TCADZoom_Status::zsPan_From ||
               z->ZoomStatus() == TCADZoom_Status::zsPan_TO) {
        z->Pan_Stop();
    }
}

void TCustomGrafik::EnableRotateMode(bool aValue) {
    TCAD_Zoom* z = ZoomTool();
    if (!z) return;
    if (aValue)
        z->Rotate_Start();
    else if (z->ZoomStatus() == TCADZoom_Status::zsRotate_FROM ||
             z->ZoomStatus() == TCADZoom_Status::zsRotate_TO)
        z->Rotate_Stop();
}

namespace {

// A point of the drawing as the picture of a view that can project shows it: pixels, Y down.
QPointF PicturePoint(TCAD_View& View, const TPoint3D& P) {
    // The point goes through the view's current coordinate system first. Screen Y counts upwards
    // and the picture's Y downwards, hence the flip: in a view 600 high, a screen Y of 100 becomes
    // 500.
    const TPoint3D s = View.Buffer()->WorldToScreen(TransformPoint(P, View.CurrentOCS()));
    return {s.x, View.ViewerHeight() - s.y};
}

// The picture's box around the eight corners of world extents.
QRectF PictureBox(TCAD_View& View, const TPoint3D& Min, const TPoint3D& Max) {
    // Starts inside out, so the first corner sets all four sides. The bits of i choose the corner:
    // i = 5 is binary 101 and takes Max.x, Min.y and Max.z. All eight are needed because a turned
    // or perspective view can put any of them outermost.
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    for (int i = 0; i < 8; ++i) {
        const QPointF q =
            PicturePoint(View, {(i & 1) ? Max.x : Min.x, (i & 2) ? Max.y : Min.y, (i & 4) ? Max.z : Min.z});
        u0 = std::min(u0, q.x()), u1 = std::max(u1, q.x()), v0 = std::min(v0, q.y()),
        v1 = std::max(v1, q.y());
    }
    return QRectF(QPointF(u0, v0), QPointF(u1, v1));
}

// The rectangle grown about its middle to the proportions W x H.
QRectF WithProportions(const QRectF& R, int W, int H) {
    // Only the side that is too short grows, so nothing of R is lost. For a 200 x 100 view the
    // ratio is 2: a 100 x 100 rectangle becomes 200 x 100, and one of 300 x 100 becomes 300 x 150.
    // H must not be zero; the callers check that.
    const double want = double(W) / H;
    double w = R.width(), h = R.height();
    if (w < h * want)
        w = h * want;
    else
        h = w / want;
    return QRectF(R.center().x() - w / 2, R.center().y() - h / 2, w, h);
}

// Every text of the nodes and their children.
void CollectTexts(const TUniversalCADList* Nodes, std::vector<TMText_*>& Texts) {
    // A null list simply yields no texts. Recursion follows the children of each node, so texts
    // are found at any depth below the floor.
    for (int i = 0; Nodes && i < Nodes->Count(); ++i) {
        const TUniversalCADObject* n = Nodes->GetItem(i);
        if (const TCAD_EntityList* list = n->Entities())
            for (int k = 0; k < list->Count(); ++k)
                if (auto* t = dynamic_cast<TMText_*>(list->Items(k))) Texts.push_back(t);
        if (n->HasObjectChilds()) CollectTexts(n->ChildList(), Texts);
    }
}

// Room around the framed constructions, as a share of the frame's larger side.
constexpr double kFrameMargin = 0.04;
// A text within this many pixels of the frame counts as inside; the frame takes in what it cuts
// at most this often (each round can only grow it).
constexpr double kFrameSlack = 0.5;
constexpr int kFrameRounds = 32;

// The content given the picture's proportions about its middle, grown until it takes in whole
// every text of the nodes it would cut (a text wholly outside stays out); whether it grew.
std::pair<QRectF, bool> FrameTakingTextsWhole(TCAD_View& View, const TUniversalCADList* Nodes,
                                              QRectF Content) {
    // Measures each text once in the picture and then works on these boxes alone. Texts without
    // extents are left out. The view must have a size and be able to project, which PictureFrame
    // and TakeCutTextsWhole make sure of first.
    const int W = View.ViewerWidth(), H = View.ViewerHeight();
    std::vector<TMText_*> texts;
    CollectTexts(Nodes, texts);
    std::vector<QRectF> boxes;
    for (TMText_* t : texts) {
        TPoint3D tmax = MinPoint3DValue, tmin = MaxPoint3DValue;
        if (t->max_min_extents(tmax, tmin)) boxes.push_back(PictureBox(View, tmin, tmax));
    }
    QRectF frame = WithProportions(Content, W, H);
    bool grownAtAll = false;
    for (int round = 0; round < kFrameRounds; ++round) {
        bool grown = false;
        // Half a pixel of tolerance on each side: a text that sticks out by 0.4 pixels counts as
        // inside and does not start another round.
        const QRectF inside = frame.adjusted(-kFrameSlack, -kFrameSlack, kFrameSlack, kFrameSlack);
        for (const QRectF& b : boxes)
            if (frame.intersects(b) && !inside.contains(b)) {
                // The text joins the content and not the frame, so the proportions are worked out
                // afresh from what must be seen. The larger frame may now cut a text that was
                // wholly outside before, which is why the test is repeated until a round adds
                // nothing.
                Content |= b;
                grown = true;
            }
        frame = WithProportions(Content, W, H);
        grownAtAll = grownAtAll || grown;
        if (!grown) break;
    }
    return {frame, grownAtAll};
}

}  // namespace

// Works out which part of the fitted view's picture holds the given constructions. IDs that are
// not found, or that have no entities, are passed over. There is no answer when the view cannot
// project or nothing was left to frame, and callers then leave the picture as it is.
std::optional<QRectF> TCustomGrafik::PictureFrame(TCAD_View& Fitted, const std::vector<int32_t>& Ids) {
    TCAD_Document* doc = Document();
    const int W = Fitted.ViewerWidth(), H = Fitted.ViewerHeight();
    if (!doc || !Fitted.Buffer() || !Fitted.CanProject() || W <= 0 || H <= 0) return std::nullopt;
    // Each construction's box as the picture shows it: the box around them all in the drawing
    // would stand out much further in a perspective picture.
    QRectF content;
    for (const int32_t id : Ids) {
        const TUniversalCADObject* node = doc->Floors().SearchObjectByID(id, false);
        if (!node || !node->HasObjectEntities(false)) continue;
        // The limits start inside out, so a construction that adds nothing fails the test two
        // lines on and cannot stretch the content.
        TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
        node->UpdateLimits(emax, emin, true);
        if (emin.x <= emax.x && emin.y <= emax.y && emin.z <= emax.z)
            content |= PictureBox(Fitted, emin, emax);
    }
    if (content.isNull()) return std::nullopt;
    // Taken from the larger side and applied to both directions: content of 500 x 200 pixels gets
    // 20 pixels on each of its four sides.
    const double margin = kFrameMargin * std::max(content.width(), content.height());
    content.adjust(-margin, -margin, margin, margin);
    return FrameTakingTextsWhole(Fitted, FloorNodes(), content).first;
}

// Starts from what the view shows now, the whole window, and widens it only if some text is cut at
// its edge. When nothing grew the view is left alone, so calling this on a picture that already
// fits changes nothing.
void TCustomGrafik::TakeCutTextsWhole() {
    TCAD_View* v = View();
    if (!v || !v->Buffer() || !v->CanProject() || v->ViewerWidth() <= 0 || v->ViewerHeight() <= 0) return;
    const auto [frame, grown] =
        FrameTakingTextsWhole(*v, FloorNodes(), QRectF(0, 0, v->ViewerWidth(), v->ViewerHeight()));
    if (grown) v->ShowPart(frame.left(), frame.top(), frame.right(), frame.bottom());
}

// Prints only the given constructions without moving the view on screen, in contrast to
// DrawToMetafile. False means the form is gone; otherwise the answer is the one from DrawMetafile.
bool TCustomGrafik::DrawFramedToMetafile(TMetafile& aMetafile, const std::vector<int32_t>& Ids) {
    TCAD_Document* doc = Document();
    TCAD_View* view = View();
    if (!doc || !view) return false;
    TCAD_PictureSource source;
    source.Screen = view;
    // Fitted to the whole drawing first and then narrowed to the frame: the eye stays where the
    // view's own fit puts it, for which the texts were placed.
    source.UpdateLimit = [doc](bool t, TCAD_ViewDimensions& l) { doc->UpdateTLimit(t, l); };
    source.Render = [doc](TRenderContextInfo& rci, bool s, bool c) { doc->Render(rci, s, c); };
    // The IDs are copied into the callback, which is run with the fitted view of the picture and
    // not with the one on screen. If PictureFrame has no answer, the callback passes that on.
    source.Part = [this, Ids](TCAD_View& fitted) { return PictureFrame(fitted, Ids); };
    source.Drawn = OnPictureDrawn;
    return DrawMetafile(source, aMetafile, 1.0);
}

bool TCustomGrafik::DrawToMetafile(TMetafile& aMetafile) {
    TCAD_Document* doc = Document();
    TCAD_View* view = View();
    if (!doc || !view) return false;
    // Fits the view on screen first, so printing this way changes what the user sees and also
    // replaces a fit still waiting for the first frame.
    ZoomAll();
    TCAD_PictureSource source;
    source.Screen = view;
    source.UpdateLimit = [doc](bool t, TCAD_ViewDimensions& l) { doc->UpdateTLimit(t, l); };
    source.Render = [doc](TRenderContextInfo& rci, bool s, bool c) { doc->Render(rci, s, c); };
    source.Drawn = OnPictureDrawn;
    return DrawMetafile(source, aMetafile, 1.0);
}

// Clears the selection list itself. Callers that change the selection or the drawing straight
// afterwards pass false and save a redraw.
void TCustomGrafik::UnSelect(bool aInvalidate) {
    if (TCAD_Fang* f = Fang()) f->SelectedConstr().clear();
    if (aInvalidate)
        if (TCAD_View* v = View()) v->Invalidate();
}

void TCustomGrafik::ZoomIn(double aFaktor) {
    // Counting up makes a fit that still waits for the first frame out of date, so it cannot undo
    // this zoom later. ZoomOut does the same. The factor is relative: 0.25 calls Zoom with 1.25
    // here and with 0.75 in ZoomOut.
    ++FFitRequests;
    if (TCAD_Zoom* z = ZoomTool()) z->Zoom_Cancel();
    if (TCAD_View* v = View()) v->Zoom(1.0 + aFaktor);
}

void TCustomGrafik::ZoomOut(double aFaktor) {
    ++FFitRequests;
    if (TCAD_Zoom* z = ZoomTool()) z->Zoom_Cancel();
    if (TCAD_View* v = View()) v->Zoom(1.0 - aFaktor);
}

// ---- entity adders ----

TCAD_EntityList* TCustomGrafik::CurrentEntities() const {
    // Where the adders write. Without a current construction there is no list, and each adder then
    // returns null without creating anything; a caller that uses the result must be ready for
    // that.
    TCAD_Document* doc = Document();
    TUniversalCADObject* c = doc ? doc->CurrentConstruction() : nullptr;
    if (!c) return nullptr;
    if (!c->Entities()) c->PrepareEntityList();
    return c->Entities();
}

template <class T>
T* TCustomGrafik::Append(std::unique_ptr<T> Entity) {
    // The entity names its own list, so it has to be built with a non-null parent. The list takes
    // ownership, and the returned pointer stays good only until the list is cleared. Discarding
    // the drawing limits makes the next fit take the new entity into account.
    TCAD_EntityList* list = Entity->ParentEntityList();
    auto* e = static_cast<T*>(list->AddEntity(std::move(Entity)));
    Document()->InvalidateDrawingLimits();
    return e;
}

// Takes millimetres and scales them. AddWorldLine below expects drawing units, as is needed for
// leaders whose ends come from text boxes already in the drawing.
TLine_* TCustomGrafik::AddLine(const TPoint3D& aP1_WCS, const TPoint3D& aP2_WCS, int aColor, int aLinewidth) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    return AddWorldLine(*list, Scaled(aP1_WCS), Scaled(aP2_WCS), aColor, aLinewidth);
}

TLine_* TCustomGrafik::AddWorldLine(TCAD_EntityList& List, const TPoint3D& A, const TPoint3D& B, int aColor,
                                    int aLinewidth) {
    // The colour goes through the document: it is set as current first and then read back, with
    // layer and line type, by GetCurrentIndexValues. Reversing the two would give the line the
    // colour of the entity before it. The other adders with a colour parameter rely on the same
    // order.
    Document()->CurrentColIndex = aColor;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    List.GetCurrentIndexValues(col, layer, ltype, handle);
    auto e = std::make_unique<TLine_>(static_cast<uint8_t>(aLinewidth), 1.0, true, ZAxis3D, 0.0, A, B, col,
                                      layer, ltype, &List);
    e->EnableLightning(false);
    // No line crosses a text: a chain's own lines, another chain's, the part's and the loads'.
    KeepClearOfEdge(A, B);
    return Append(std::move(e));
}

TLWPolyline_* TCustomGrafik::AddPolyline(int Col, const TPoint3D& Extrusion, const TPoint3DList& Points,
                                         const TBulgelist& Bulges, double Thickness, int16_t Flag70) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list || Points.Count() == 0) return nullptr;
    Document()->CurrentColIndex = Col;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    TPointList pts;
    pts.reserve(static_cast<size_t>(Points.Count()));
    for (int i = 0; i < Points.Count(); ++i) {
        // Only X and Y of each point are kept, since the outline is flat. The height of the whole
        // polyline comes from the Z of the first point, passed below as its elevation; the Z of
        // later points has no effect.
        const TPoint3D p = Points.GetItem(i);
        pts.push_back({p.x * kScale, p.y * kScale, 0.0});
    }
    TBulgelist bulges = Bulges;
    // One bulge for each point: missing ones become 0, a straight segment, and surplus ones are
    // cut off. The copy leaves the caller's list as it was.
    bulges.resize(pts.size(), 0.0);
    auto e = std::make_unique<TLWPolyline_>(1, 1.0, true, Extrusion, Thickness * kScale, pts, bulges,
                                            Points.GetItem(0).z * kScale, 0.0, Flag70, col, layer, ltype,
                                            list, EntityKind::LWPolyline, "");
    TLWPolyline_* added = Append(std::move(e));
    // Becomes an obstacle for texts only while the part itself is being drawn. The outline is
    // registered edge by edge, so that a text may still stand in the open area inside it.
    if (FKeptClear == TKeptClear::Part) KeepClearOfOutline(*added);
    return added;
}

TCircle_* TCustomGrafik::AddCircle(const TPoint3D& Extrusion, double Thickness, double Angle,
                                   const TPoint3D& P1, double Radius) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    auto e = std::make_unique<TCircle_>(list, Scaled(P1), Radius * kScale, Thickness * kScale, Angle * kScale,
                                        Extrusion, col, layer, ltype);
    TCircle_* added = Append(std::move(e));
    // A circle is kept clear by its whole box, corners and inside included, unlike a polyline, of
    // which only the edges count.
    if (FKeptClear == TKeptClear::Part) KeepClearOfExtents(*added);
    return added;
}

TSolid_* TCustomGrafik::AddSolid(int Col, const TFourPoints& Points, const TPoint3D& Extrusion_) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    Document()->CurrentColIndex = Col;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    auto e = std::make_unique<TSolid_>(1, 1.0, true, Scaled(Points[0]), Scaled(Points[1]), Scaled(Points[2]),
                                       Scaled(Points[3]), Extrusion_, 0.0, col, layer, ltype, list);
    return Append(std::move(e));
}

TSolid_* TCustomGrafik::AddExtrudedSolid(int Col, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                                         const TPoint3D& P4, double Thickness) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    Document()->CurrentColIndex = Col;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    // The normal comes from the edges P1-P2 and P1-P4, so the order of the corners decides which
    // way the thickness goes. With P1 at the origin, P2 on +X and P4 on +Y it is +Z; swapping P2
    // and P4 turns it to -Z.
    const TPoint3D n = Unit(CrossProduct(SubPoint3D(P2, P1), SubPoint3D(P4, P1)));
    TFourPoints c{Scaled(P1), Scaled(P2), Scaled(P3), Scaled(P4)};
    // A solid stores its corners in the coordinate system of its normal. They are given in world
    // coordinates and so have to be converted, except for the Z axis, where both systems agree.
    if (!IsWorldZ(n))
        for (TPoint3D& p : c) p = CADUtilitiesGL::WcsPointToOcs(n, p);
    auto e = std::make_unique<TSolid_>(1, 1.0, true, c[0], c[1], c[2], c[3], n, 0.0, col, layer, ltype, list);
    TSolid_* s = Append(std::move(e));
    s->SetThickness(Thickness * kScale);
    return s;
}

TPolygon_mesh_* TCustomGrafik::AddPolygonMesh(int Col, const TVertexList& VertexList, uint8_t Flag70,
                                              uint8_t Flag71, uint8_t Flag72) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    Document()->CurrentColIndex = Col;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    auto e = std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D, NullPoint3D, VertexList, Flag70, Flag71,
                                              Flag72, 0, 0, 0, col, layer, ltype, list);
    return Append(std::move(e));
}

TArrow_* TCustomGrafik::AddArrow(const TPoint3D& P, const TPoint3D& Extr, int Color, int RadiusSchaft,
                                 int RadiusSpitze, int LengthSpitze, int LengthSchaft) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    Document()->CurrentColIndex = Color;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    auto e = std::make_unique<TArrow_>(list, Scaled(P), 16, LengthSchaft * kScale, RadiusSchaft * kScale,
                                       RadiusSpitze * kScale, LengthSpitze * kScale, Extr, col, layer);
    // A load arrow crosses no label.
    TArrow_* added = Append(std::move(e));
    // Registered whatever FKeptClear says, while a round arrow is left out when it is Nothing, and
    // circles and polylines count only when it is Part.
    KeepClearOfExtents(*added);
    return added;
}

TRoundArrow_* TCustomGrafik::AddRoundArrow(const TPoint3D& Extr, int ASegments, double AStartAngle,
                                           double AEndAngle, double ARadius, double ARadiusSchaft,
                                           double ARadiusSpitze, double ALengthSpitze, const TPoint3D& P1_) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    // The entity squares its shaft radius: the square root keeps the drawn radius at r x 0.1.
    static const double kShaftScale = std::sqrt(kScale);
    auto e = std::make_unique<TRoundArrow_>(list, Scaled(P1_), ASegments, AStartAngle, AEndAngle,
                                            ARadius * kScale, ARadiusSchaft * kShaftScale,
                                            ARadiusSpitze * kScale, ALengthSpitze * kScale, Extr, col, layer);
    TRoundArrow_* added = Append(std::move(e));
    if (FKeptClear != TKeptClear::Nothing) KeepClearOfExtents(*added);
    return added;
}

TLight_* TCustomGrafik::AddLight(const TPoint3D& P, const TPoint3D& SpotDirection, float LinearAttenuation,
                                 float QuadraticAttenuation, float SpotCutOff, float SpotExponent,
                                 float ConstAttenuation, TColor Specular, TColor Diffuse, TColor Ambient,
                                 TLightStyle LightStyle) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    auto e = std::make_unique<TLight_>(list, Scaled(P), true, LightStyle, col, layer);
    // The light is configured before it is handed to the list, because Append moves the pointer
    // away and the local one is empty afterwards.
    e->SetSpotDirection(SpotDirection);
    e->SetLinearAttenuation(LinearAttenuation);
    e->SetQuadraticAttenuation(QuadraticAttenuation);
    e->SetSpotCutOff(SpotCutOff);
    e->SetSpotExponent(SpotExponent);
    e->SetConstAttenuation(ConstAttenuation);
    e->SetSpecular(Specular);
    e->SetDiffuse(Diffuse);
    e->SetAmbient(Ambient);
    return Append(std::move(e));
}

TMText_* TCustomGrafik::NewText(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                                int Flag71, double Textheight, double Angle) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    Document()->CurrentColIndex = 7;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    // Scaled first and then turned into the coordinate system of the text's normal, in which the
    // entity keeps its insertion point. P1_WCS itself is a world point in millimetres.
    const TPoint3D p = CADUtilitiesGL::WcsPointToOcs(Extrusion, Scaled(P1_WCS));
    auto e = std::make_unique<TMText_>(
        1, 1.0, true, Extrusion, 0.0, Angle, p, p, "\\fArial|b0|i0|c0|p34;" + Text, "", Textheight * kScale,
        1000.0, 1.0, 1.0, 1.0, 0.0, Flag71, 0, 0, col, layer, ltype, list, EntityKind::MText, "");
    e->EnableLightning(false);
    return Append(std::move(e));
}

// Queues the text with a null direction, which lets PlaceTexts move it to the nearest free place
// in its plane. AddTextClear queues it with a direction instead, and it then moves that way only.
TMText_* TCustomGrafik::AddText(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                                int Flag71, double Textheight, double Angle) {
    return Pending(NewText(Text, P1_WCS, Extrusion, Flag71, Textheight, Angle), {0, 0, 0});
}

TMText_* TCustomGrafik::AddTextClear(const std::string& Text, const TPoint3D& P1_WCS, const TPoint3D& Extrusion,
                                     int Flag71, double Textheight, double Angle, const TPoint3D& Direction) {
    return Pending(NewText(Text, P1_WCS, Extrusion, Flag71, Textheight, Angle), Direction);
}

// Puts a text in the queue of PlaceTexts, which moves it later; until then it stands where it was
// asked for. The open group's number is stored with it, or -1 outside a group. A null text is
// passed through, so callers need not test the result of NewText.
TMText_* TCustomGrafik::Pending(TMText_* Text, const TPoint3D& Direction, std::vector<TPoint3D> Ways) {
    if (!Text) return nullptr;
    TPendingText p;
    p.Text = Text;
    p.Direction = Direction;
    p.Ways = std::move(Ways);
    p.Group = FOpenGroup;
    FPending.push_back(std::move(p));
    return Text;
}

std::vector<TPoint3D> TCustomGrafik::WaysInPlane(const TMText_* Text) {
    const TPoint3D n = Unit(const_cast<TMText_*>(Text)->Extrusion());
    // Two unit vectors across the normal: from the world axis least along it.
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The axis least along the normal is never parallel to it, so the cross product cannot vanish
    // for a real normal. For n = +Z the seed is X, which gives e1 = +Y and e2 = -X.
    const TPoint3D seed = ax <= ay && ax <= az ? XAxis3D : ay <= az ? YAxis3D : ZAxis3D;
    const TPoint3D e1 = Unit(CrossProduct(n, seed));
    const TPoint3D e2 = Unit(CrossProduct(n, e1));
    const double r = std::sqrt(0.5);
    std::vector<TPoint3D> ways;
    // Four ways and their opposites, eight in all at 45 degrees to one another. The factor of
    // about 0.707 brings the diagonals to length 1, so that distances along all of them compare
    // fairly.
    for (const TPoint3D& w :
         {e1, e2, ScaleVector(AddPoint3D(e1, e2), r), ScaleVector(SubPoint3D(e1, e2), r)}) {
        ways.push_back(w);
        ways.push_back(ScaleVector(w, -1.0));
    }
    return ways;
}

// Set on first use, so that texts can be measured while the drawing is still being built.
// PlaceTexts sets it again for the finished drawing.
const TTextProjection& TCustomGrafik::Projection() {
    if (!FTexts.HasProjection()) FTexts.SetProjection(TextProjection());
    return FTexts.Projection();
}

void TCustomGrafik::KeepClearOfEdge(const TPoint3D& A, const TPoint3D& B) { FTexts.AddEdge(A, B); }

void TCustomGrafik::KeepClearOfExtents(TCAD_Entity& Entity) {
    // An entity without extents adds no obstacle. The box is in drawing units, as are all
    // obstacles and text boxes that FTexts holds.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    if (Entity.max_min_extents(emax, emin)) FTexts.Add({emin, emax});
}

void TCustomGrafik::KeepClearOfOutline(TLWPolyline_& Outline) {
    // The outline (arcs as drawn) at both ends of its extrusion and the edges between them.
    const TPointList& points = Outline.VirtualPoints();
    const TPoint3D n = Outline.Extrusion();
    const TPoint3D up = ScaleVector(Unit(n), Outline.Thickness());
    std::vector<TPoint3D> ring;
    for (const TPoint3D& p : points) ring.push_back(OcsToWcsPoint(n, {p.x, p.y, Outline.Flag38()}));
    // Without thickness the top ring would lie on the bottom one, and the uprights would have no
    // length, so only the flat outline is registered.
    const bool walls = Outline.Thickness() != 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const TPoint3D& a = ring[i];
        // The index wraps round to the first point. The test below drops that closing edge for an
        // open outline: four points give three edges when open and four when closed. The upright
        // at each point is added either way.
        const TPoint3D& b = ring[(i + 1) % ring.size()];
        if (i + 1 < ring.size() || Outline.Closed()) {
            KeepClearOfEdge(a, b);
            if (walls) KeepClearOfEdge(AddPoint3D(a, up), AddPoint3D(b, up));
        }
        if (walls) KeepClearOfEdge(a, AddPoint3D(a, up));
    }
}

// Texts queued from here to EndTextGroup move as one block. The numbers are not reused until
// ClearFloor, so two groups next to each other in the queue stay apart. Groups do not nest: a
// second call simply starts another one.
void TCustomGrafik::BeginTextGroup() { FOpenGroup = FGroups++; }

// The direction is known only at the end, so it is written back into the group's texts. Walking
// backwards stops at the first text of another group; with no group open nothing is changed.
void TCustomGrafik::EndTextGroup(const TPoint3D& Direction) {
    // The group's texts are the last ones added.
    for (auto it = FPending.rbegin(); FOpenGroup >= 0 && it != FPending.rend() && it->Group == FOpenGroup;
         ++it)
        it->Direction = Direction;
    FOpenGroup = -1;
}

// Makes an entity, such as a text's background, move by the same shift as the text. It has to be
// attached before PlaceTexts runs, because the shift is applied only once. The search starts at
// the end, as the text wanted is usually the one just added.
void TCustomGrafik::AttachToText(const TMText_* Text, TCAD_Entity* Follower) {
    if (!Text || !Follower) return;
    for (auto it = FPending.rbegin(); it != FPending.rend(); ++it)
        if (it->Text == Text) {
            it->Followers.push_back(Follower);
            return;
        }
}

// Ties a text to the segment it belongs to, given in millimetres and stored in drawing units. The
// pin affects a text that stands alone and has no fixed direction; PlaceTexts then uses
// PinnedPlace.
void TCustomGrafik::PinText(const TMText_* Text, const TPoint3D& A, const TPoint3D& B) {
    if (!Text) return;
    for (auto it = FPending.rbegin(); it != FPending.rend(); ++it)
        if (it->Text == Text) {
            it->Pin = std::pair{Scaled(A), Scaled(B)};
            return;
        }
}

namespace {

// How far the picture shows P from the segment A-B.
double PictureDistance(const TTextProjection& Projection, const TPoint3D& P, const TPoint3D& A,
                       const TPoint3D& B) {
    double pu = 0, pv = 0, au = 0, av = 0, bu = 0, bv = 0;
    Projection.Project(P, pu, pv);
    Projection.Project(A, au, av);
    Projection.Project(B, bu, bv);
    const double du = bu - au, dv = bv - av;
    const double len2 = du * du + dv * dv;
    // The foot of the perpendicular, held to the segment. With A at (0, 0) and B at (10, 0), a
    // point at (3, 4) is 4 away; for (13, 4) t is cut to 1 and the distance to B, 5, counts. A
    // segment seen end on has no length and is treated as the point A.
    const double t = len2 > 0 ? std::clamp(((pu - au) * du + (pv - av) * dv) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(pu - (au + t * du), pv - (av + t * dv));
}

}  // namespace

TCustomGrafik::TPlaceTest TCustomGrafik::StaysNearestItsPin(const TPendingText& Text,
                                                            const TClearanceBox& Box, double Margin) {
    // An empty test means that any place will do: the text has no pin, or no other text has one it
    // could be mistaken for. Callers have to check for this before calling the result.
    if (!Text.Pin) return {};
    std::vector<std::pair<TPoint3D, TPoint3D>> others;
    for (const TPendingText& p : FPending)
        if (p.Pin && &p != &Text) others.push_back(*p.Pin);
    if (others.empty()) return {};
    const TPoint3D centre = MidPoint3D(Box.Min, Box.Max);
    // Everything is captured by value, so the test does not depend on the queue afterwards. It
    // judges the middle of the shifted box: the own pin must be nearer than each other one by more
    // than Margin. With a margin of 0.8 and an own distance of 3, another pin at 3.5 rejects the
    // place and one at 4 allows it.
    return [projection = Projection(), own = *Text.Pin, others = std::move(others), centre,
            Margin](const TPoint3D& Shift) {
        const TPoint3D at = AddPoint3D(centre, Shift);
        const double mine = PictureDistance(projection, at, own.first, own.second);
        return std::all_of(others.begin(), others.end(), [&](const auto& o) {
            return mine + Margin < PictureDistance(projection, at, o.first, o.second);
        });
    };
}

namespace {

// A leader from the edge of the box moved by Shift, Gap beyond it, to Target (world); none (its two
// ends one point) when the target lies within the box.
std::pair<TPoint3D, TPoint3D> LeaderOf(const TClearanceBox& Box, const TPoint3D& Shift,
                                       const TPoint3D& Target, double Gap) {
    const TPoint3D lo = AddPoint3D(Box.Min, Shift), hi = AddPoint3D(Box.Max, Shift);
    const TPoint3D c = MidPoint3D(lo, hi);
    const TPoint3D d = SubPoint3D(Target, c);
    // The share of the way from the middle to the target at which the line leaves the box; the
    // nearest side it meets decides. For a half width of 2 and a target 10 away along X this is
    // 0.2. A gap of 1 adds 0.1, so the leader starts 3 from the middle.
    double exit = 1e300;
    const double dv[3] = {d.x, d.y, d.z}, cv[3] = {c.x, c.y, c.z}, lov[3] = {lo.x, lo.y, lo.z},
                 hiv[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a)
        if (std::fabs(dv[a]) > 1e-12) exit = std::min(exit, ((dv[a] > 0 ? hiv[a] : lov[a]) - cv[a]) / dv[a]);
    const double length = std::sqrt(VectorLengthSqr(d));
    // A share of 1 or more means the target is reached before the box is left, so there is nothing
    // to draw a leader across.
    if (!(exit < 1.0) || length <= 0) return {Target, Target};
    const TPoint3D from = AddPoint3D(c, ScaleVector(d, std::min(1.0, exit + Gap / length)));
    return {from, Target};
}

}  // namespace

// Picks a shift for a text with a pin. The first free place at which the text is clearly nearest
// to its own pin wins, in the order FreePlaces lists them. The caller must make sure that the pin
// is set, since the second loop reads it without asking.
TPoint3D TCustomGrafik::PinnedPlace(const TPendingText& Text, const TClearanceBox& Box, double Gap) {
    const std::vector<TPoint3D> places = FTexts.FreePlaces(Box, WaysInPlane(Text.Text), Gap);
    const TPlaceTest nearest = StaysNearestItsPin(Text, Box, Gap);
    for (const TPoint3D& shift : places)
        if (!nearest || nearest(shift)) return shift;
    // Too crowded about its own pin: further out, led back to it.
    TCAD_EntityList* list = Text.Text->ParentEntityList();
    for (const TPoint3D& shift : places) {
        const auto [from, to] = LeaderOf(Box, shift, Text.Pin->second, Gap);
        // A leader running through another text would be worse than the next place out, so such a
        // place is passed over.
        if (!list || FTexts.MeetsText(from, to, Gap)) continue;
        // The leader is drawn into the construction that holds the text, not the current one,
        // which by now may be any other. AddWorldLine also registers it as an obstacle, so texts
        // placed later keep off it.
        AddWorldLine(*list, from, to, 7, 1);
        return shift;
    }
    // No place suited, so the text stays where it was asked for, even if something crosses it
    // there.
    return {0, 0, 0};
}

// Mark is a queue length noted earlier; what was queued after it will not be placed. The text
// entities themselves remain in the drawing, and a mark beyond the end does nothing.
void TCustomGrafik::ForgetTextsAfter(size_t Mark) {
    if (Mark < FPending.size()) FPending.resize(Mark);
}

// The room a text needs is its extents plus the reach of its background: a text of 10 x 4 drawing
// units takes 11 x 5. False, with Box untouched, for a null text or one without extents.
bool TCustomGrafik::TakenBox(const TMText_* Text, TClearanceBox& Box) {
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    if (!Text || !const_cast<TMText_*>(Text)->max_min_extents(emax, emin)) return false;
    const TPoint3D m{kBackgroundMargin, kBackgroundMargin, kBackgroundMargin};
    Box = {SubPoint3D(emin, m), AddPoint3D(emax, m)};
    return true;
}

// The text's rectangle in the flat picture used for placing, not in pixels. All eight corners are
// projected, because which of them end up outermost depends on the projection. The results are not
// set when the text takes no box.
bool TCustomGrafik::PictureRectOf(const TMText_* Text, double& u0, double& v0, double& u1, double& v1) {
    TClearanceBox box;
    if (!TakenBox(Text, box)) return false;
    u0 = v0 = 1e300;
    u1 = v1 = -1e300;
    for (int i = 0; i < 8; ++i) {
        double u = 0, v = 0;
        Projection().Project({(i & 1) ? box.Max.x : box.Min.x, (i & 2) ? box.Max.y : box.Min.y,
                              (i & 4) ? box.Max.z : box.Min.z},
                             u, v);
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    return true;
}

void TCustomGrafik::PictureDirection(const TPoint3D& Direction, double& du, double& dv) {
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // A projection may shift the origin, so the direction is the difference of two projected
    // points. It comes back with length 1, or as 0, 0 when it runs along the line of sight and the
    // picture shows no movement at all.
    Projection().Project({0, 0, 0}, u0, v0);
    Projection().Project(Direction, u1, v1);
    du = u1 - u0, dv = v1 - v0;
    const double len = std::hypot(du, dv);
    if (len > 1e-9) {
        du /= len, dv /= len;
    } else {
        du = dv = 0;
    }
}

void TCustomGrafik::PlaceTexts() {
    // The picture as the whole drawing now gives it.
    if (FPending.empty()) return;
    // Taken afresh each time, since texts measured during the build may have used the orientation
    // of an unfinished drawing.
    FTexts.SetProjection(TextProjection());
    for (size_t i = 0; i < FPending.size(); ++i) {
        // Placed texts stay in the queue, so this can be called again after more was added and
        // moves only the new ones. Their pins also go on counting against later texts.
        if (FPending[i].Placed) continue;
        // The text, or its whole group, with the box they take together.
        std::vector<TPendingText*> members{&FPending[i]};
        // A group's texts follow one another.
        for (size_t j = i + 1;
             FPending[i].Group >= 0 && j < FPending.size() && FPending[j].Group == FPending[i].Group; ++j)
            members.push_back(&FPending[j]);
        // Starts inside out and grows with each member that has a box. If none has one it stays
        // that way, which the test after the loop uses to skip the group.
        TClearanceBox together{MaxPoint3DValue, MinPoint3DValue};
        double height = 0;
        for (TPendingText* m : members) {
            // Marked before its box is known, so a text without extents is not tried again, and
            // the outer loop passes over the rest of a group that is handled here. The pointers
            // point into the queue, so nothing in this loop may add to it.
            m->Placed = true;
            TClearanceBox b;
            if (!TakenBox(m->Text, b)) continue;
            together.Min = {std::min(together.Min.x, b.Min.x), std::min(together.Min.y, b.Min.y),
                            std::min(together.Min.z, b.Min.z)};
            together.Max = {std::max(together.Max.x, b.Max.x), std::max(together.Max.y, b.Max.y),
                            std::max(together.Max.z, b.Max.z)};
            height = std::max(height, m->Text->TextHeight());
        }
        if (together.Min.x > together.Max.x) continue;
        // A gap of a fifth of the text's height between it and what it was moved past.
        const double gap = height / 5.0;
        const TPendingText& first = FPending[i];
        const TPoint3D& dir = first.Direction;
        const bool oneWay = dir.x != 0 || dir.y != 0 || dir.z != 0;
        // Three ways to move, in order of priority: along the given direction; by the pin, for a
        // single text; otherwise to the nearest free place, along the ways queued with the first
        // text or the eight in its plane.
        const TPoint3D shift =
            oneWay ? FTexts.Clearance(together, dir, gap)
            : first.Pin && members.size() == 1
                ? PinnedPlace(first, together, gap)
                : FTexts.NearestClearance(together, first.Ways.empty() ? WaysInPlane(first.Text) : first.Ways,
                                          gap);
        const bool moves = shift.x != 0 || shift.y != 0 || shift.z != 0;
        for (TPendingText* m : members) {
            if (!moves) continue;
            // Extents are rebuilt after the move, because fitting and framing measure texts by
            // them and would otherwise see the old position. Followers take the same shift and so
            // keep their place relative to the text.
            m->Text->Move_(shift);
            m->Text->ForceRebuildExtents();
            for (TCAD_Entity* f : m->Followers) f->Move_(shift);
        }
        // A group takes the whole of its box, gaps between its texts included: one background
        // lies behind all of them.
        FTexts.Add({AddPoint3D(together.Min, shift), AddPoint3D(together.Max, shift)}, true);
    }
    if (TCAD_Document* doc = Document()) doc->InvalidateDrawingLimits();
}

// ---- dimensions ----

TPoint3D TCustomGrafik::AddMassKette(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aDirection,
                                     TMassTextAnchorMode aAnchorMode, double aOffsetP1, double aOffsetP2) {
    const TPoint3D d = Unit(aDirection);
    const TPoint3D Q1 = AddPoint3D(aP1, ScaleVector(d, aOffsetP1));
    const TPoint3D Q2 = AddPoint3D(aP2, ScaleVector(d, aOffsetP2));
    // Points from the second end to the first, so the chain is lengthened by +u at Q1 and by -u at
    // Q2. If both ends fall together u is null, and the two extensions have no length.
    const TPoint3D u = Unit(SubPoint3D(Q1, Q2));
    // A gap of at most 5 mm between the measured point and its extension line.
    const double g1 = std::clamp(aOffsetP1 - 20.0, 0.0, 5.0);
    const double g2 = std::clamp(aOffsetP2 - 20.0, 0.0, 5.0);
    AddLine(AddPoint3D(aP1, ScaleVector(d, g1)), Q1, 7, 1);
    AddLine(AddPoint3D(aP2, ScaleVector(d, g2)), Q2, 7, 1);
    AddLine(Q1, Q2, 7, 1);
    AddLine(Q1, AddPoint3D(Q1, ScaleVector(u, 20.0)), 7, 1);
    AddLine(Q2, SubPoint3D(Q2, ScaleVector(u, 20.0)), 7, 1);
    AddLine(Q1, AddPoint3D(Q1, ScaleVector(d, 20.0)), 7, 1);
    AddLine(Q2, AddPoint3D(Q2, ScaleVector(d, 20.0)), 7, 1);
    // Kept for the AddMassText that follows, which lets its text move outwards from this chain or
    // along it. That call resets both, so one chain serves one text.
    FChainDirection = d;
    FChainAlong = u;
    TPoint3D anchor = aAnchorMode == amP1 ? Q1 : aAnchorMode == amP2 ? Q2 : MidPoint3D(Q1, Q2);
    // The result is where the text belongs, further out from the chosen end or the middle, in
    // millimetres and ready to be passed to AddMassText.
    return AddPoint3D(anchor, ScaleVector(d, GetMassTextDistance()));
}

TMText_* TCustomGrafik::AddMassText(const TPoint3D& P, const std::string& aText, int aFlag71) {
    TPoint3D N, D;
    double angle = 0.0;
    GetTextOrientation(N, D, angle);
    const TPoint3D p = AddPoint3D(P, ScaleVector(N, kMassTextLift));
    // A chain's text moves further out from its chain or along it; any other text to the nearest
    // free place.
    TMText_* text = NewText(aText, p, N, aFlag71, GetMassTextHeight(), angle);
    const TPoint3D d = FChainDirection;
    std::vector<TPoint3D> ways;
    if (d.x != 0 || d.y != 0 || d.z != 0) {
        ways.push_back(d);
        // Along the chain within the text's plane.
        const TPoint3D n = Unit(N);
        // The part of the chain's direction that lies in the text's plane. Where the chain runs
        // almost along the normal, little is left, and the sideways moves are dropped by the test
        // below.
        const TPoint3D e = Unit(SubPoint3D(FChainAlong, ScaleVector(n, DotProduct(FChainAlong, n))));
        if (VectorLengthSqr(e) > 0.25) {
            const double r = std::sqrt(0.5);
            for (const TPoint3D& w : {ScaleVector(AddPoint3D(d, e), r), ScaleVector(SubPoint3D(d, e), r), e,
                                      ScaleVector(e, -1.0)})
                ways.push_back(w);
        }
    }
    Pending(text, {0, 0, 0}, ways);
    FChainDirection = FChainAlong = {0, 0, 0};
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    if (text) text->max_min_extents(emax, emin);
    TPoint3D c1, c2, c3, c4;
    GetMassTextCorners(emax, emin, c1, c2, c3, c4);
    // The background gets a construction of its own, apart from the text. It is current from here
    // on, so a caller that goes on drawing must select or add the construction it wants first.
    AddConstruction("", "Massketten_Hintergrund", soMassketten, false);
    // The background is measured at the text's first position, so it must follow when the text is
    // moved.
    AttachToText(text, AddMassTextBackground(c1, c2, c3, c4));
    return text;
}

TSolid_* TCustomGrafik::AddMassTextBackground(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                                              const TPoint3D& D) {
    TCAD_EntityList* list = CurrentEntities();
    if (!list) return nullptr;
    TPoint3D N, Dir;
    double angle = 0.0;
    GetTextOrientation(N, Dir, angle);
    // Just behind the text; a closer camera (larger scene scale) pulls it nearer.
    const double sceneScale = View() ? View()->ClientAreaCamera().SceneScale : 1.0;
    const double s = -2.0 - (sceneScale - 0.96) * 0.5;
    // The shift runs against the text normal. At a scene scale of 0.96 the second term vanishes
    // and the background lies 0.2 drawing units behind the text.
    const TPoint3D shift = ScaleVector(N, s * kScale);
    Document()->CurrentColIndex = 255;
    int16_t col;
    int32_t layer, ltype;
    std::string handle;
    list->GetCurrentIndexValues(col, layer, ltype, handle);
    // The corners are drawing units already: no scaling here.
    auto e = std::make_unique<TSolid_>(1, 1.0, true, AddPoint3D(A, shift), AddPoint3D(B, shift),
                                       AddPoint3D(C, shift), AddPoint3D(D, shift), ZAxis3D, 0.0, col, layer,
                                       ltype, list);
    e->EnableLightning(false);
    e->SetQZFlag(7);
    return Append(std::move(e));
}

// ---- navigation ----

namespace {
bool IsPerspective(TCAD_View* v) {
    return v && v->ClientAreaCamera().CameraStyle == TGLCameraStyle::csPerspective;
}
}  // namespace

void TCustomGrafik::ZoomAll() {
    TCAD_Zoom* z = ZoomTool();
    if (!z) return;
    z->Zoom_Cancel();
    z->Zoom_Alles();
    // A perspective view needs a second fit, since how large things look depends on where the
    // first fit put the eye. For other camera styles this only outdates a waiting fit.
    FitPerspectiveAgain([](TCAD_Zoom& zoom) { zoom.Zoom_Alles(); });
}

void TCustomGrafik::ZoomToConstructionIDs(const TIntegerList* Ids) {
    TCAD_Zoom* z = ZoomTool();
    if (!Ids || Ids->empty() || !z) return;
    // Remembered for ZoomToConstructionsAgain, for instance after the view has changed its size. A
    // null or empty list returns earlier and leaves the last one standing.
    FZoomedIds = *Ids;
    z->Zoom_Cancel();
    z->Zoom_Selected(*Ids, false);
    // The IDs are copied, because this may run after the caller's list is gone. Zooming and
    // widening for cut texts belong together: the frame is measured on the fit just made.
    FitPerspectiveAgain([this, ids = *Ids](TCAD_Zoom& zoom) {
        zoom.Zoom_Selected(ids, false);
        TakeTextsWhole(ids);
    });
    // A view without perspective is right after one fit, so its texts can be taken in at once. In
    // perspective the fit above does this itself, perhaps only after the first frame.
    if (!IsPerspective(View())) TakeTextsWhole(*Ids);
}

void TCustomGrafik::ZoomToConstructionsAgain() {
    if (FZoomedIds.empty()) return;
    // A copy, because the call assigns to FZoomedIds while reading from the list it is given.
    const TIntegerList ids = FZoomedIds;
    ZoomToConstructionIDs(&ids);
}

void TCustomGrafik::TakeTextsWhole(const TIntegerList& Ids) {
    TCAD_View* v = View();
    if (!v) return;
    if (const std::optional<QRectF> frame = PictureFrame(*v, Ids))
        v->ShowPart(frame->left(), frame->top(), frame->right(), frame->bottom());
}

void TCustomGrafik::FitPerspectiveAgain(const std::function<void(TCAD_Zoom&)>& Fit) {
    TCAD_View* v = View();
    TCAD_Zoom* z = ZoomTool();
    // Each request gets a number of its own, even where nothing more is to be done, so that a
    // waiting fit of an earlier request recognises that it has been overtaken.
    const int request = ++FFitRequests;
    if (!IsPerspective(v) || !z) return;
    // The second pass measures the drawing on the first one's scale, which needs no frame drawn.
    if (v->CanProject()) {
        Fit(*z);
        return;
    }
    // A view that has not drawn a frame yet cannot measure its drawing: it is fitted again after
    // its first frame, from its own paint, so that no caller (a notice of the session among them)
    // ever has the event loop run inside it. A zoom asked for meanwhile takes the place of this one.
    TGLSceneViewer* viewer = v->ClientAreaGL();
    if (!viewer || !FCADForm) return;
    // The form is the context of the connection, so it ends with the form, which the destructor
    // deletes; the captured pointer to this object is not used after that. It fires once, for the
    // next frame.
    QObject::connect(
        viewer, &QOpenGLWidget::frameSwapped, FCADForm.data(),
        [this, request, Fit] {
            TCAD_View* view = View();
            TCAD_Zoom* zoom = ZoomTool();
            // A newer zoom, a form that has gone or a view that still cannot project all end the
            // request here; it is not tried again.
            if (request != FFitRequests || !view || !zoom || !view->CanProject()) return;
            Fit(*zoom);
            view->Invalidate();
        },
        Qt::SingleShotConnection);
}

void TCustomGrafik::ZoomToConstructions(const TConstructionList& List) {
    TIntegerList ids;
    // Records without a construction are skipped. If no ID is left, the zoom returns at once and
    // the view stays where it is.
    for (const TConstructionRecord& r : List)
        if (r.Construction) ids.push_back(r.Construction->ID());
    ZoomToConstructionIDs(&ids);
}

void TCustomGrafik::ZoomSortOrder(int32_t aSortOrder, TConstructionFind aMode) {
    TConstructionList list;
    FindConstructions(aSortOrder, FloorNodes(), true, aMode, &list);
    ZoomToConstructions(list);
}

// ---- selection ----

TCustomGrafik::TIntegerList TCustomGrafik::SelectedIDs() const {
    // Returns a copy, so a caller can keep it, or hand it back to SelectConstructionIDs, while the
    // selection changes.
    TCAD_Fang* f = Fang();
    return f ? f->SelectedConstr() : TIntegerList{};
}

void TCustomGrafik::SelectConstructionIDs(const TIntegerList* Ids) {
    // The new selection replaces the old one. A null list just clears it, without asking for a
    // redraw; an empty list clears it and redraws.
    UnSelect(false);
    if (!Ids) return;
    if (TCAD_Fang* f = Fang())
        for (int32_t id : *Ids) f->SelectedConstr().push_back(id);
    if (TCAD_View* v = View()) v->Invalidate();
}

void TCustomGrafik::SelectConstructions(const TConstructionList& List) {
    TIntegerList ids;
    for (const TConstructionRecord& r : List)
        if (r.Construction) ids.push_back(r.Construction->ID());
    SelectConstructionIDs(&ids);
}

void TCustomGrafik::HighlightSortOrder(int32_t aSortOrder, TConstructionFind aMode) {
    TConstructionList list;
    FindConstructions(aSortOrder, FloorNodes(), true, aMode, &list);
    SelectConstructions(list);
}

void TCustomGrafik::HighlightGroup(int32_t aSortOrder, TConstructionFind aMode) {
    TConstructionList list;
    // Here the sort order is that of the group, and its constructions are selected whatever their
    // own order is. HighlightSortOrder compares the constructions themselves.
    FindGroupConstructions(aSortOrder, aMode, &list);
    SelectConstructions(list);
}

// ---- searching ----

void TCustomGrafik::FindConstructionsInto(int32_t aSortOrder, const TUniversalCADList* aNodes,
                                          bool aRecursive, TConstructionFind aMode,
                                          TConstructionList& Found) {
    bool stop = false;
    for (int i = 0; i < aNodes->Count() && !stop; ++i) {
        TUniversalCADObject* node = aNodes->GetItem(i);
        if (IsConstructionTyp(node->TypID()) && node->SortOrder == aSortOrder) {
            // The distance is worked out only when the nearest is wanted, since it needs the
            // limits of the whole node; in the other modes it stays 0 and means nothing.
            Found.push_back({node, aMode == cfNearest ? DistanceToCamera(node) : 0.0});
            if (aMode == cfFirst) stop = true;
        }
        if (aRecursive && node->HasObjectChilds())
            FindConstructionsInto(aSortOrder, node->ChildList(), aRecursive, aMode, Found);
    }
}

void TCustomGrafik::FindConstructions(int32_t aSortOrder, const TUniversalCADList* aNodes, bool aRecursive,
                                      TConstructionFind aMode, TConstructionList* aList) {
    if (!aNodes || !aList) return;
    // Collected apart from the caller's list, so that choosing the nearest looks only at this
    // search. Results are appended, and what aList held before remains.
    TConstructionList found;
    FindConstructionsInto(aSortOrder, aNodes, aRecursive, aMode, found);
    if (aMode == cfNearest) {
        const TConstructionRecord r = NearestConstruction(found);
        if (r.Construction) aList->push_back(r);
    } else {
        aList->insert(aList->end(), found.begin(), found.end());
    }
}

void TCustomGrafik::FindGroupConstructions(int32_t aSortOrder, TConstructionFind aMode,
                                           TConstructionList* aList) {
    const TUniversalCADList* nodes = FloorNodes();
    if (!nodes || !aList) return;
    // The first group with this sort order is the one used; later ones with the same order are not
    // searched. Only its direct children are looked at, without going deeper.
    const TUniversalCADObject* group = nullptr;
    for (int i = 0; i < nodes->Count() && !group; ++i) {
        const TUniversalCADObject* n = nodes->GetItem(i);
        if (IsGroupTyp(n->TypID()) && n->SortOrder == aSortOrder) group = n;
    }
    if (!group || !group->HasObjectChilds()) return;
    TConstructionList found;
    const TUniversalCADList* children = group->ChildList();
    for (int i = 0; i < children->Count(); ++i) {
        TUniversalCADObject* c = children->GetItem(i);
        if (!IsConstructionTyp(c->TypID())) continue;
        found.push_back({c, aMode == cfNearest ? DistanceToCamera(c) : 0.0});
        if (aMode == cfFirst) break;
    }
    if (aMode == cfNearest) {
        const TConstructionRecord r = NearestConstruction(found);
        if (r.Construction) aList->push_back(r);
    } else {
        aList->insert(aList->end(), found.begin(), found.end());
    }
}

TCustomGrafik::TConstructionRecord TCustomGrafik::NearestConstruction(const TConstructionList& aList) {
    // For an empty list the record comes back as it was made, which is why both callers test its
    // construction before adding it.
    TConstructionRecord best;
    bool have = false;
    for (const TConstructionRecord& r : aList) {
        // Strictly nearer only: the first of equal distances wins.
        if (!have || r.Distance < best.Distance) {
            best = r;
            have = true;
        }
    }
    return best;
}

double TCustomGrafik::DistanceToCamera(const TUniversalCADObject* aNode) {
    if (!aNode) return 0.0;
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    // Measures to the middle of the node's box, not to its nearest face, so a large construction
    // can count as further away than a small one behind its front.
    aNode->UpdateLimits(emax, emin, false);
    if (emax.x < emin.x) return 0.0;  // nothing drawn
    TCAD_View* v = View();
    if (!v) return 0.0;
    // The middle is carried through the view's current coordinate system first, so that it and the
    // camera's absolute position are in the same space.
    const TPoint3D mid = TransformPoint(MidPoint3D(emax, emin), v->CurrentOCS());
    return Distance3D(mid, v->ClientAreaCamera().AbsolutePosition());
}
