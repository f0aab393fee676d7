/*
 * Places the camera in front of a drawing and keeps earlier views so that they can be brought
 * back. TViewMemory::Add copies camera, root object and arcball into a new item; Pop hands the
 * newest one to the caller, who applies it with RestoreTo. The centring methods end in one private
 * CenterCamera, which works along z and leaves the viewing direction alone. Arcball state travels
 * as short properties, both for saved views and for Assign.
 */
#include "CADCamera.h"

#include "GLZorvObjects.h"
#include "UniversalObject.h"

TViewMemoryItem::TViewMemoryItem()
    : FAcrballInfo(std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, std::string(), nullptr)) {}

// Defined here, where TUniversalObject is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TViewMemoryItem::~TViewMemoryItem() = default;

void TViewMemoryItem::RestoreTo(TGLCamera& Cam, TGLZorvBaseRootClass& RootObject, TArcball& Arcball) const {
    // Also ends a drag in progress, because loading finishes with EndDrag.
    Arcball.LoadFromUniobject(FAcrballInfo.get());
    Cam.SetPosition({PositionX, PositionY, PositionZ});
    Cam.SetUp({UpX, UpY, UpZ});
    Cam.SetDirection({DirectionX, DirectionY, DirectionZ});
    Cam.FocalLength = Focallength;
    Cam.DepthOfView = DepthOfView;
    Cam.SceneScale = Scenescale;
    Cam.CameraStyle = CameraStyle;
    RootObject.SetUp({RootGLaobjectUpX, RootGLaobjectUpY, RootGLaobjectUpZ});
    RootObject.SetDirection({RootGLaobjectDirX, RootGLaobjectDirY, RootGLaobjectDirZ});
}

void TViewMemory::Add(const TGLCamera& Cam, const TGLZorvBaseRootClass& RootObject, const TArcball& Arcball) {
    auto item = std::make_unique<TViewMemoryItem>();
    // Items hold single precision, so large coordinates come back rounded: 1234567.89 as
    // 1234567.875.
    const auto f = [](double v) { return static_cast<float>(v); };
    const TPoint3D p = Cam.Position(), u = Cam.Up(), d = Cam.Direction();
    item->PositionX = f(p.x);
    item->PositionY = f(p.y);
    item->PositionZ = f(p.z);
    item->PositionW = 1.0f;
    item->UpX = f(u.x);
    item->UpY = f(u.y);
    item->UpZ = f(u.z);
    item->DirectionX = f(d.x);
    item->DirectionY = f(d.y);
    item->DirectionZ = f(d.z);
    item->Focallength = f(Cam.FocalLength);
    item->DepthOfView = f(Cam.DepthOfView);
    item->Scenescale = f(Cam.SceneScale);
    item->CameraStyle = Cam.CameraStyle;
    const TPoint3D ru = RootObject.Up(), rd = RootObject.Direction();
    item->RootGLaobjectUpX = f(ru.x);
    item->RootGLaobjectUpY = f(ru.y);
    item->RootGLaobjectUpZ = f(ru.z);
    item->RootGLaobjectDirX = f(rd.x);
    item->RootGLaobjectDirY = f(rd.y);
    item->RootGLaobjectDirZ = f(rd.z);
    Arcball.SaveToUniObject(item->ArcballInfo());
    FList.push_back(std::move(item));
    // One item is added per call, so dropping one is enough to return from 101 to 100.
    if (Count() > MaxItems) FList.erase(FList.begin());
}

std::unique_ptr<TViewMemoryItem> TViewMemory::Pop() {
    if (FList.empty()) return nullptr;
    auto item = std::move(FList.back());
    FList.pop_back();
    return item;
}

void TViewMemory::Clear() {
    while (!FList.empty()) FList.pop_back();
}

TCADCamera::TCADCamera() = default;

void TCADCamera::Initialize() {
    DepthOfView = 2000.0;
    FocalLength = 1.0;
    CameraStyle = TGLCameraStyle::csOrthogonal;
    SetPosition({0.0, 0.0, 1000.0});
    SetDirection({0.0, 0.0, -1.0});
    SetUp({0.0, 1.0, 0.0});
}

void TCADCamera::ReSetCameraWithLimits(const TCAD_ViewDimensions& Limits, bool aDepthOfViewOnly) {
    const double zMax = static_cast<double>(Limits.Z().Max());
    const double depth = static_cast<double>(Limits.Z().Max() - Limits.Z().Min()) + 100.0;
    TPoint3D p = Position();
    if (aDepthOfViewOnly) {
        // The view ends 100 below the lowest Z in both modes. For Z 0..50 depth is 150: a camera
        // staying at 2000 gets 2100, and a moved one, at 1050, gets 1150 with the default
        // distance.
        DepthOfView = p.z - zMax + depth;
        return;
    }
    DepthOfView = depth + CameraZDistance;
    p.z = zMax + CameraZDistance;
    SetPosition(p);
}

void TCADCamera::CenterCamera(double XMin, double XMax, double YMin, double YMax, double ZMin, double ZMax) {
    double cx = (XMin + XMax) / 2.0;
    double cy = (YMin + YMax) / 2.0;
    DepthOfView = (ZMax - ZMin) + 100.0 + CameraZDistance;
    // Without a callback, cmPoint falls back to the middle of the limits. Only x and y of the
    // point count; the height comes from ZMax.
    if (Centermode == TCenterMode::cmPoint && OnGetCenterPoint) {
        const TPoint3D c = OnGetCenterPoint();
        cx = c.x;
        cy = c.y;
    }
    SetPosition({cx, cy, ZMax + CameraZDistance});
}

void TCADCamera::CenterCameraWithLimits(const TCAD_ViewDimensions& Limits) {
    const auto d = [](long double v) { return static_cast<double>(v); };
    CenterCamera(d(Limits.X().Min()), d(Limits.X().Max()), d(Limits.Y().Min()), d(Limits.Y().Max()),
                 d(Limits.Z().Min()), d(Limits.Z().Max()));
}

void TCADCamera::CenterCameraWithCubePoints(const TCubePoints& CP) {
    CenterCamera(CP.MinX(), CP.MaxX(), CP.MinY(), CP.MaxY(), CP.MinZ(), CP.MaxZ());
}

void TCADCamera::Assign(const TGLBaseSceneObject& Source) {
    TGLCamera::Assign(Source);
    const auto* c = dynamic_cast<const TCADCamera*>(&Source);
    if (!c) return;
    CameraZDistance = c->CameraZDistance;
    Centermode = c->Centermode;
    OnGetCenterPoint = c->OnGetCenterPoint;
    TUniversalObject state(0, 0, 0, 0, 0, std::string(), nullptr);
    // A drag open in the source arrives finished, since loading applies and ends it. The window
    // radii are not part of the state, so this arcball keeps its own.
    c->FArcball.SaveToUniObject(&state);
    FArcball.LoadFromUniobject(&state);
}
