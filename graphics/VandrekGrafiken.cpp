/*
 * Gives the 3D, plan, side and result views their own camera, standard direction, text plane and
 * drawing steps on top of the shared design view. The constructors set the camera style.
 * InitViewDirection lets the base apply its turns first and then adds those for the channel
 * position, while the build overrides in the same way run the base step before a builder adds this
 * view's part. The text methods depend on those turns, because orientation, corner rectangle and
 * height must fit the plane that the view faces. The build steps dereference the position, so they
 * need one to be set, whereas the direction methods simply stop after the base part without one.
 */
#include "VandrekGrafiken.h"

#include <algorithm>
#include <cmath>

#include "AnbauteilFactory.h"
#include "BracketAnbauteil.h"
#include "CADDocument.h"
#include "CADLimits.h"
#include "CADUtilities.h"
#include "CADView.h"
#include "CADZoom.h"
#include "Channel.h"
#include "ConstructionSortOrders.h"
#include "Containment.h"
#include "Geometry.h"
#include "MatrixMath.h"
#include "PraxorParameter.h"
#include "VandrekUnits.h"

using CADUtilities::AddPoint3D;
using CADUtilities::MaxPoint3D;
using CADUtilities::MinPoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::ViewDimensionsCorners;

namespace {

// The axes have length 1, which Along and MassTextCorners rely on when they measure and shift
// along them.
constexpr TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
constexpr TPoint3D NegX{-1, 0, 0}, NegY{0, -1, 0}, NegZ{0, 0, -1};

void SetOrientation(TPoint3D& E, TPoint3D& D, double& A, const TPoint3D& e, const TPoint3D& d, double a) {
    E = e;
    D = d;
    A = a;
}

// The dot product: the signed distance of p along a, a true length only while a is a unit vector.
double Along(const TPoint3D& p, const TPoint3D& a) { return p.x * a.x + p.y * a.y + p.z * a.z; }

// Called from the constructors, when no position is known yet. The view and the zoom tool are each
// tested for null, so either may be missing. The 300 given to the zoom tool is a starting value
// that the 3D view replaces in SetPosition.
void SetCamera(TCustomGrafik& v, TGLCameraStyle Style, double FocalLength) {
    if (TCAD_View* view = v.View()) {
        TCADCamera& cam = view->ClientAreaCamera();
        cam.CameraStyle = Style;
        view->SetCameraFocallength(FocalLength);
    }
    if (TCAD_Zoom* z = v.ZoomTool()) z->SetBrennweite(300);
}

}  // namespace

// Builds the rectangle round a text from its extents, in the order start, along A, opposite
// corner, back. A is the unit direction in which the rectangle's first side runs, and U and V are
// the directions of the margin. With A = U = X, V = Y and extents (0,0,0) to (100,20,0), the
// corners are (0,0), (100,0), (100,20), (0,20) before the margin and (-0.5,-0.5), (100.5,-0.5),
// (100.5,20.5), (-0.5,20.5) after it.
void MassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, const TPoint3D& A, const TPoint3D& U,
                     const TPoint3D& V, TPoint3D& C1, TPoint3D& C2, TPoint3D& C3, TPoint3D& C4) {
    // Only the share of the diagonal that lies along A; what remains of it separates C1 from C4
    // and C2 from C3.
    const TPoint3D span = ScaleVector(A, Along(EMax, A) - Along(EMin, A));
    C1 = EMin;
    C2 = AddPoint3D(C1, span);
    C3 = EMax;
    C4 = SubPoint3D(C3, span);
    // Half a unit outwards on each side. The signs below assume that U points the same way as A
    // and V from C1 towards C4; otherwise the margin would shrink the rectangle.
    const TPoint3D u = ScaleVector(U, 0.5), v = ScaleVector(V, 0.5);
    C1 = SubPoint3D(SubPoint3D(C1, u), v);
    C2 = SubPoint3D(AddPoint3D(C2, u), v);
    C3 = AddPoint3D(AddPoint3D(C3, u), v);
    C4 = AddPoint3D(SubPoint3D(C4, u), v);
}

// ---- 3D ----

TVandrekGrafik_3D::TVandrekGrafik_3D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib,
                                     bool Antialiasing)
    : TVandrekCustomGrafik(ParentPanel, MathLib, Antialiasing) {
    SetCamera(*this, TGLCameraStyle::csPerspective, 100);
    if (TCAD_View* view = View()) {
        view->ClientAreaCamera().CameraZDistance = 200;
        view->ClientAreaCamera().SceneScale = 1;
    }
    // Lets the right button rotate before a position exists; InitViewDirection chooses the axes
    // again for each position.
    EnableRotateXY(Qt::RightButton, -75, 105, -180, 180, 0.7);
}

// Replaces the whole mouse rotation state, including its last two fields, which start again at 0.
// The second flag separates this pair of axes from the X and Z pair of EnableRotateXZ, where the
// second range applies to Z.
void TVandrekGrafik_3D::EnableRotateXY(Qt::MouseButton Button, double MinX, double MaxX, double MinY,
                                       double MaxY, double Speed) {
    FMouseRotation = {true, false, Button, MinX, MaxX, MinY, MaxY, Speed, 0, 0};
}

void TVandrekGrafik_3D::EnableRotateXZ(Qt::MouseButton Button, double MinX, double MaxX, double MinZ,
                                       double MaxZ, double Speed) {
    FMouseRotation = {true, true, Button, MinX, MaxX, MinZ, MaxZ, Speed, 0, 0};
}

// Fits camera distance and focal length to the channel length after the base has taken the
// position. A null position still reaches the base, but the camera keeps its last values.
void TVandrekGrafik_3D::SetPosition(const TPosition* Value) {
    TVandrekCustomGrafik::SetPosition(Value);
    if (!Value) return;
    // Up to 1000 the camera distance stays 200; beyond that it is a fifth of the length, so the
    // two rules meet at 1000 and a length of 3000 gives 600.
    const int32_t L = LaengeEU(Value->Channel());
    if (TCAD_View* view = View())
        view->ClientAreaCamera().CameraZDistance = L <= 1000 ? 200.0f : L * 2 * 0.1f;
    // Half the length, rounded, above 500: a length of 3000 gives 1500. The cap at 65535 keeps the
    // value within the 16 bits of the cast, which would otherwise wrap for lengths above about
    // 131070.
    if (TCAD_Zoom* z = ZoomTool())
        z->SetBrennweite(L > 500 ? static_cast<uint16_t>(std::min(RoundHalfEven(L / 2.0), 65535.0)) : 300);
}

// Adds the oblique 3D turns to the base's standard direction. The order of the Turn calls matters,
// since rotations about different axes do not commute. StandardTurnMatrix depends on these same
// turns, so changing an angle here also changes text height and text projection.
void TVandrekGrafik_3D::InitViewDirection() {
    TVandrekCustomGrafik::InitViewDirection();
    if (!Position()) return;
    const TChannelPosition cp = ChannelPosition();
    switch (cp) {
        case cpDecke:
        case cpRippeUnten:
            Turn(TArtRotation::rotX, 45);
            Turn(TArtRotation::rotY, -5);
            break;
        case cpWand:
            Turn(TArtRotation::rotX, -15);
            Turn(TArtRotation::rotY, -5);
            break;
        case cpBoden:
            Turn(TArtRotation::rotX, -45);
            Turn(TArtRotation::rotY, -5);
            break;
        case cpRippeSeitlich:
            Turn(TArtRotation::rotX, 105);
            Turn(TArtRotation::rotY, -5);
            break;
        case cpTopOfSlabBracket:
        case cpGeneralBracket:
            Turn(TArtRotation::rotX, -30);
            Turn(TArtRotation::rotZ, 50);
            break;
        case cpFrontFaceBracket:
            Turn(TArtRotation::rotX, -105);
            Turn(TArtRotation::rotY, 25);
            break;
    }
    // Two of the three brackets and the floor rotate about X and Z; the front face bracket goes
    // with the remaining positions and rotates about X and Y.
    if (cp == cpBoden || cp == cpTopOfSlabBracket || cp == cpGeneralBracket)
        EnableRotateXZ(Qt::RightButton, -75, 105, -180, 180, 0.7);
    else
        EnableRotateXY(Qt::RightButton, -75, 105, -180, 180, 0.7);
    RotateNew_ResetAngles();
}

// The same for every channel position: texts lie in the X-Y plane with Y as their up direction.
// GetMassTextCorners and GetMassTextHeight read that up direction from here instead of repeating
// it.
void TVandrekGrafik_3D::GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) {
    SetOrientation(Extrusion, Direction, Angle, Z, Y, 0);
}

void TVandrekGrafik_3D::GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1,
                                           TPoint3D& C2, TPoint3D& C3, TPoint3D& C4) {
    TPoint3D e, up;
    double a;
    GetTextOrientation(e, up, a);
    MassTextCorners(EMax, EMin, X, X, up, C1, C2, C3, C4);
}

// The standard direction as a matrix, independent of how the user has rotated the view at the
// moment. It replays the recorded turns on a root node of its own.
Matrix TVandrekGrafik_3D::StandardTurnMatrix() {
    // Finding the turns runs through InitViewDirection, which sets the mouse rotation anew. The
    // copy is put back afterwards so that merely asking for the matrix leaves the user's rotation
    // state as it was.
    const TMouseRotation mouse = FMouseRotation;
    const auto turns = StandardTurns();
    FMouseRotation = mouse;
    // The view's root node turned as a reset view turns it.
    TGLZorvBaseRootClass root;
    // The turns must be replayed from a node without rotation and in their recorded order, or the
    // matrix would differ from the view's.
    root.ResetRotations();
    for (const auto& [axis, degrees] : turns) {
        if (axis == TArtRotation::rotX) root.Pitch(degrees);
        if (axis == TArtRotation::rotY) root.Turn(degrees);
        if (axis == TArtRotation::rotZ) root.Roll(degrees);
    }
    return root.LocalMatrix();
}

// At least 52, and more on large members. If the member's extent is 4200, the readable height is
// 4200 / 60 = 70; seen at a share of 0.7 it needs 70 / 0.7 = 100.
double TVandrekGrafik_3D::GetMassTextHeight() {
    // The texts lie in the drawing's plane, which the view sees aslant: their height shows
    // shortened by the share of their up direction that lies across the line of sight.
    TPoint3D n, up;
    double angle = 0;
    GetTextOrientation(n, up, angle);
    // Transforming the origin as well and subtracting it removes any translation, so that only the
    // turned direction is measured. The clamp below limits the enlargement to double, even where
    // the text is seen almost edge-on, and prevents a division by zero.
    const Matrix turns = StandardTurnMatrix();
    const TPoint3D turned = TransformPoint(up, turns), origin = TransformPoint({0, 0, 0}, turns);
    const double shown = std::hypot(turned.x - origin.x, turned.y - origin.y);
    // The readable height as the view shows it (ReadableHeight of nothing is the least one).
    return std::max(1.3 * 40.0, ReadableHeight(0.0) / std::clamp(shown, 0.5, 1.0));
}

// Describes how the standard 3D view projects texts: the turns, and the eye where it can be found.
// Without a document, with an empty drawing or with unusable numbers the result carries the turns
// only, so callers must expect a missing Eye.
TTextProjection TVandrekGrafik_3D::TextProjection() {
    TTextProjection p;
    p.Turns = StandardTurnMatrix();
    // The perspective camera stands over the middle of the turned drawing, its distance above
    // the drawing's top as the zoom to the whole drawing puts it.
    TCAD_Document* doc = Document();
    if (!doc) return p;
    TCAD_ViewDimensions world;
    doc->UpdateTLimit(false, world);
    // A minimum above the maximum marks limits that no element has widened, that is, an empty
    // drawing.
    if (world.X().Min() > world.X().Max()) return p;
    // Start values beyond any real coordinate, so the first corner replaces them. All corners of
    // the box are turned, because the turned box's limits can come from any of them.
    TPoint3D lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (const TPoint3D& corner : ViewDimensionsCorners(world)) {
        const TPoint3D q = TransformPoint(corner, *p.Turns);
        MinPoint3D(lo, q);
        MaxPoint3D(hi, q);
    }
    TCAD_View* view = View();
    // Falls back to the distance the constructor sets. The negated comparison in the next test
    // also rejects a distance that is not a number.
    const double distance = view ? view->ClientAreaCamera().CameraZDistance : 200.0;
    if (!std::isfinite(lo.x) || !std::isfinite(hi.x) || !(distance > 0)) return p;
    // The middle of the turned box, then the camera's height: with z from -100 to 300 and a
    // distance of 200 these last two values are 100 and 500.
    p.Eye = TTextProjection::TEye{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2, hi.z + distance};
    return p;
}

TPoint3D TVandrekGrafik_3D::GetMaszHilfslinie(const TPoint3D& Dir) { return ScaleVector(Dir, 15.0); }

// Floor and bracket positions put the concrete chains on the lower side; without a position the
// answer is false.
bool TVandrekGrafik_3D::MassLinienUnten() {
    const TChannelPosition cp = ChannelPosition();
    return Position() && (cp == cpBoden || IsBracketPosition(cp));
}

void TVandrekGrafik_3D::BuildBeton() {
    TVandrekCustomGrafik::BuildBeton();
    Builder(TAnbauteilSlots::Beton)
        ->BuildBeton3D(*PositionGrafik(), Rail(), AreaBeton(), IsRippeUnten(), IsRippeSeitlich(), Adders());
}

// The bolt diameter is asked for in the European mode here whatever the position's product mode,
// while the plan and side views pass the position's own mode.
void TVandrekGrafik_3D::BuildMassketten() {
    TVandrekCustomGrafik::BuildMassketten();
    Builder(TAnbauteilSlots::Anbauteil)
        ->BuildMassketten3d({*PositionGrafik(), Rail(), ShowMassketten(), LastList(), MassLinienUnten(),
                             AreaBeton(), ChainScrewDiameter(pmEurope), IsErgebnisGrafik(), Adders()});
}

// ---- 2D ----

TVandrekGrafik_2D::TVandrekGrafik_2D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib,
                                     bool Antialiasing)
    : TVandrekCustomGrafik(ParentPanel, MathLib, Antialiasing) {
    // An orthogonal camera shows lengths without perspective, so no override here adapts it to the
    // channel length as the 3D view does.
    SetCamera(*this, TGLCameraStyle::csOrthogonal, 1);
}

// ---- 2D top ----

void TVandrekGrafik_2D_Oben::InitViewDirection() {
    TVandrekCustomGrafik::InitViewDirection();
    if (!Position()) return;
    switch (ChannelPosition()) {
        case cpDecke:
            Turn(TArtRotation::rotZ, 180);
            break;
        case cpWand:
        case cpBoden:
            break;
        case cpRippeUnten:
        case cpRippeSeitlich:
            Turn(TArtRotation::rotX, 180);
            Turn(TArtRotation::rotY, 180);
            break;
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
        case cpGeneralBracket:
            Turn(TArtRotation::rotX, -90);
            break;
    }
}

// Ceiling, rib and floor texts lie in the X-Z plane, wall and bracket texts in the X-Y plane.
// GetMassTextCorners makes the same distinction, so a position moved from one group to the other
// has to be changed in both.
void TVandrekGrafik_2D_Oben::GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) {
    switch (ChannelPosition()) {
        case cpDecke:
        case cpRippeUnten:
        case cpRippeSeitlich:
            return SetOrientation(Extrusion, Direction, Angle, NegY, NegZ, 180);
        case cpBoden:
            return SetOrientation(Extrusion, Direction, Angle, NegY, Z, 0);
        default:
            return SetOrientation(Extrusion, Direction, Angle, Z, Y, 0);
    }
}

// The text runs along X in every position; only the direction across it changes, Y for wall and
// brackets and Z for the others.
void TVandrekGrafik_2D_Oben::GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1,
                                                TPoint3D& C2, TPoint3D& C3, TPoint3D& C4) {
    const TChannelPosition cp = ChannelPosition();
    MassTextCorners(EMax, EMin, X, X, cp == cpWand || IsBracketPosition(cp) ? Y : Z, C1, C2, C3, C4);
}

TPoint3D TVandrekGrafik_2D_Oben::GetMaszHilfslinie(const TPoint3D& Dir) { return ScaleVector(Dir, 15.0); }

void TVandrekGrafik_2D_Oben::BuildBeton() {
    TVandrekCustomGrafik::BuildBeton();
    Builder(TAnbauteilSlots::Beton)
        ->BuildBetonOben(*PositionGrafik(), AreaBeton(), IsRippeUnten(), IsRippeSeitlich(), Adders());
}

void TVandrekGrafik_2D_Oben::BuildMassketten() {
    TVandrekCustomGrafik::BuildMassketten();
    Builder(TAnbauteilSlots::Anbauteil)
        ->BuildMassketten2dOben({*PositionGrafik(), Rail(), ShowMassketten(), LastList(), MassLinienUnten(),
                                 AreaBeton(), ChainScrewDiameter(Position()->ProductMode()),
                                 IsErgebnisGrafik(), Adders()});
}

// ---- 2D side ----

void TVandrekGrafik_2D_Seite::InitViewDirection() {
    TVandrekCustomGrafik::InitViewDirection();
    if (!Position()) return;
    switch (ChannelPosition()) {
        case cpDecke:
        case cpRippeUnten:
            Turn(TArtRotation::rotZ, -90);
            break;
        case cpWand:
            Turn(TArtRotation::rotY, 90);
            break;
        case cpBoden:
        case cpTopOfSlabBracket:
        case cpGeneralBracket:
            Turn(TArtRotation::rotZ, 90);
            break;
        // The side rib is the only position here that needs three turns; their order is part of
        // the result.
        case cpRippeSeitlich:
            Turn(TArtRotation::rotZ, 90);
            Turn(TArtRotation::rotX, 90);
            Turn(TArtRotation::rotY, 180);
            break;
        case cpFrontFaceBracket:
            Turn(TArtRotation::rotX, -90);
            Turn(TArtRotation::rotY, 90);
            break;
    }
}

// The texts face along X in every position. The switch has no default, so a new channel position
// needs a case here, or the three outputs would keep whatever the caller passed in.
void TVandrekGrafik_2D_Seite::GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) {
    switch (ChannelPosition()) {
        case cpDecke:
        case cpRippeUnten:
            return SetOrientation(Extrusion, Direction, Angle, X, NegZ, 180);
        case cpRippeSeitlich:
        case cpWand:
        case cpFrontFaceBracket:
            return SetOrientation(Extrusion, Direction, Angle, X, Y, -90);
        case cpBoden:
        case cpTopOfSlabBracket:
        case cpGeneralBracket:
            return SetOrientation(Extrusion, Direction, Angle, X, Z, 0);
    }
}

// One rectangle in the Y-Z plane serves all positions, as it is taken from the text's extents and
// not from its reading direction.
void TVandrekGrafik_2D_Seite::GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1,
                                                 TPoint3D& C2, TPoint3D& C3, TPoint3D& C4) {
    MassTextCorners(EMax, EMin, Z, Z, Y, C1, C2, C3, C4);
}

// Starts from the readable height with 52 as its base and scales it by the concrete area and the
// member thickness. Without a position there is no thickness to ask for, so the unscaled height is
// returned.
double TVandrekGrafik_2D_Seite::GetMassTextHeight() {
    const double plan = ReadableHeight(1.3 * 40.0);
    if (!Position()) return plan;
    return plan * SideViewTextScale(AreaBeton(), BetondickeEU(Position()->Geometry()));
}

void TVandrekGrafik_2D_Seite::BuildBeton() {
    TVandrekCustomGrafik::BuildBeton();
    Builder(TAnbauteilSlots::Beton)
        ->BuildBetonSeite(*PositionGrafik(), AreaBeton(), IsRippeUnten(), IsRippeSeitlich(), Adders());
}

void TVandrekGrafik_2D_Seite::BuildMassketten() {
    TVandrekCustomGrafik::BuildMassketten();
    Builder(TAnbauteilSlots::Anbauteil)
        ->BuildMassketten2dSeite({*PositionGrafik(), Rail(), ShowMassketten(), LastList(), MassLinienUnten(),
                                  AreaBeton(), ChainScrewDiameter(Position()->ProductMode()),
                                  IsErgebnisGrafik(), Adders()});
}

// ---- 2D result ----

namespace {
// A window that is created and drawn but never appears on the screen.
QWidget* NewPictureHost(QWidget* SizeFrom) {
    // Created without a parent, so no Qt parent frees it; the view holds it in FHost. It takes the
    // panel's size at this moment only and does not follow later resizing.
    auto* host = new QWidget(nullptr);
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->resize(SizeFrom ? SizeFrom->size() : QSize(640, 480));
    return host;
}
}  // namespace

// The panel only lends its size. Delegating lets the host be created once and passed both to the
// base and to FHost; the extra 0 merely selects the other constructor.
TVandrekGrafik_2D_Ergebnis::TVandrekGrafik_2D_Ergebnis(QWidget* ParentPanel,
                                                       const TGLMaterialLibrary* MathLib, bool Antialiasing)
    : TVandrekGrafik_2D_Ergebnis(NewPictureHost(ParentPanel), MathLib, Antialiasing, 0) {}

TVandrekGrafik_2D_Ergebnis::TVandrekGrafik_2D_Ergebnis(QWidget* Host, const TGLMaterialLibrary* MathLib,
                                                       bool Antialiasing, int)
    : TVandrekGrafik_2D(Host, MathLib, Antialiasing), FHost(Host) {
    // Showing the host makes Qt create and lay out the window, while the attribute set in
    // NewPictureHost keeps it off the screen.
    FHost->show();
}

// The host goes first and takes the form with it; the base then finds no form to free.
TVandrekGrafik_2D_Ergebnis::~TVandrekGrafik_2D_Ergebnis() = default;

// The same turns as the plan view except on a wall, which takes three turns of its own. The text
// orientation follows suit and differs from the plan view's only on a wall.
void TVandrekGrafik_2D_Ergebnis::InitViewDirection() {
    TVandrekCustomGrafik::InitViewDirection();
    if (!Position()) return;
    switch (ChannelPosition()) {
        case cpDecke:
            Turn(TArtRotation::rotZ, 180);
            break;
        case cpWand:
            Turn(TArtRotation::rotX, -90);
            Turn(TArtRotation::rotY, 90);
            Turn(TArtRotation::rotZ, 180);
            break;
        case cpBoden:
            break;
        case cpRippeUnten:
        case cpRippeSeitlich:
            Turn(TArtRotation::rotX, 180);
            Turn(TArtRotation::rotY, 180);
            break;
        case cpTopOfSlabBracket:
        case cpFrontFaceBracket:
        case cpGeneralBracket:
            Turn(TArtRotation::rotX, -90);
            break;
    }
}

void TVandrekGrafik_2D_Ergebnis::GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) {
    switch (ChannelPosition()) {
        case cpDecke:
        case cpRippeUnten:
        case cpRippeSeitlich:
            return SetOrientation(Extrusion, Direction, Angle, NegY, NegZ, 180);
        case cpWand:
            return SetOrientation(Extrusion, Direction, Angle, NegY, NegX, -90);
        case cpBoden:
            return SetOrientation(Extrusion, Direction, Angle, NegY, Z, 0);
        default:
            return SetOrientation(Extrusion, Direction, Angle, Z, Y, 0);
    }
}

void TVandrekGrafik_2D_Ergebnis::GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1,
                                                    TPoint3D& C2, TPoint3D& C3, TPoint3D& C4) {
    MassTextCorners(EMax, EMin, Z, Z, Y, C1, C2, C3, C4);
}

TPoint3D TVandrekGrafik_2D_Ergebnis::GetMaszHilfslinie(const TPoint3D& Dir) { return ScaleVector(Dir, 15.0); }

// Adds no chains of its own to those of the base step, unlike the 3D, plan and side views.
void TVandrekGrafik_2D_Ergebnis::BuildMassketten() { TVandrekCustomGrafik::BuildMassketten(); }

// Replaces the base step instead of extending it. The construction is opened first because the
// builder's adders draw into the current one, and the load list must already be filled for the
// builder to read.
void TVandrekGrafik_2D_Ergebnis::BuildAnbauteil() {
    AddConstruction("Anbauteile", "Anbauteil1", soAnbauteil, true);
    const TGrafikAdders a = Adders();
    Builder(TAnbauteilSlots::Anbauteil)->BuildAnbauteilErgebnis(*PositionGrafik(), Rail(), LastList(), a);
    // A bracket's bolts carry the numbers of the report's load-point table.
    if (!IsBracketPosition(ChannelPosition())) return;
    // A construction of its own gives the numbers the bolts' sort order; otherwise they would be
    // added to the attachment opened above and be highlighted and clicked as part of it.
    AddConstruction("", "Schraubennummern", soSchrauben, true);
    TBracketAnbauteil::AddResultBoltNumbers(*PositionGrafik(), Rail(), LastList(), GetMassTextHeight(), a);
}
