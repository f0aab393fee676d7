#pragma once
// The camera of a CAD view: the scene camera with the operations that place it in front of the
// drawing limits, its arcball (free rotation, Arcball.h) and the memory of view states behind
// "zoom previous".
//
// It needs nothing of the document: the limits come as a plain record, a view state is the
// camera, the root object and the arcball, and the arcball's state goes into a persistence
// object. So it lives in the scene layer, where the view control and the off-screen pictures
// of the view library find it.

#include <functional>
#include <memory>
#include <vector>

#include "Arcball.h"
#include "CADLimits.h"
#include "Camera.h"
#include "CubePoints.h"

class TGLZorvBaseRootClass;
class TUniversalObject;

enum class TViewDirection : uint8_t { vdFront, vdBack, vdLeft, vdRight, vdTop, vdBottom };
// cmMiddleExtents: centre on the middle of the limits; cmPoint: on the host's point.
enum class TCenterMode : uint8_t { cmMiddleExtents, cmPoint };
using TOnGetCenterPoint = std::function<TPoint3D()>;

// One saved view state: the camera, the root object's orientation and the arcball.
class TViewMemoryItem {
  public:
    TViewMemoryItem();
    ~TViewMemoryItem();
    TViewMemoryItem(const TViewMemoryItem&) = delete;
    TViewMemoryItem& operator=(const TViewMemoryItem&) = delete;

    float PositionX = 0, PositionY = 0, PositionZ = 0, PositionW = 0;
    float UpX = 0, UpY = 0, UpZ = 0, UpW = 0;
    float DirectionX = 0, DirectionY = 0, DirectionZ = 0, DirectionW = 0;
    float Focallength = 0, DepthOfView = 0, Scenescale = 0;
    TGLCameraStyle CameraStyle = TGLCameraStyle::csOrthogonal;
    float RootGLaobjectUpX = 0, RootGLaobjectUpY = 0, RootGLaobjectUpZ = 0, RootGLaobjectUpW = 0;
    float RootGLaobjectDirX = 0, RootGLaobjectDirY = 0, RootGLaobjectDirZ = 0, RootGLaobjectDirW = 0;
    // The arcball state (short properties 1000-1039); identifier 0, no name, no parent.
    TUniversalObject* ArcballInfo() const { return FAcrballInfo.get(); }

    // Puts the saved state back: the arcball, the camera's position, up, direction, focal
    // length, depth of view, scene scale and style, the root object's up and direction.
    void RestoreTo(TGLCamera& Cam, TGLZorvBaseRootClass& RootObject, TArcball& Arcball) const;

  private:
    std::unique_ptr<TUniversalObject> FAcrballInfo;
};

// The states behind "zoom previous": at most 100, the oldest dropped first.
class TViewMemory {
  public:
    static constexpr int MaxItems = 100;
    void Add(const TGLCamera& Cam, const TGLZorvBaseRootClass& RootObject, const TArcball& Arcball);
    // The newest state, taken out of the memory; nullptr when it is empty.
    std::unique_ptr<TViewMemoryItem> Pop();
    int Count() const { return static_cast<int>(FList.size()); }
    const TViewMemoryItem* Item(int i) const {
        return i >= 0 && i < Count() ? FList[static_cast<size_t>(i)].get() : nullptr;
    }
    void Clear();

  private:
    std::vector<std::unique_ptr<TViewMemoryItem>> FList;
};

class TCADCamera : public TGLCamera {
  public:
    TCADCamera();

    TArcball& Arcball() { return FArcball; }
    const TArcball& Arcball() const { return FArcball; }
    TViewMemory& Viewmemory() { return FViewMemory; }
    // Distance of the camera in front of the top of the drawing.
    float CameraZDistance = 1000.0f;
    TCenterMode Centermode = TCenterMode::cmMiddleExtents;
    TOnGetCenterPoint OnGetCenterPoint;

    // Looking down -z from (0, 0, 1000), orthographic, focal length 1, depth of view 2000.
    void Initialize();
    void AddViewMemoryItem(const TGLZorvBaseRootClass& Root) { FViewMemory.Add(*this, Root, FArcball); }
    // Depth = Z extent + 100. Depth of view only: the view reaches depth beyond the top of the
    // drawing, the camera stays. Otherwise the camera goes CameraZDistance above the top.
    void ReSetCameraWithLimits(const TCAD_ViewDimensions& Limits, bool aDepthOfViewOnly);
    void CenterCameraWithLimits(const TCAD_ViewDimensions& Limits);
    void CenterCameraWithCubePoints(const TCubePoints& CP);

    // The camera's settings and the arcball state of another CAD camera (other cameras: the
    // scene object's part only). The view memory is not copied.
    void Assign(const TGLBaseSceneObject& Source) override;

  private:
    void CenterCamera(double XMin, double XMax, double YMin, double YMax, double ZMin, double ZMax);
    TArcball FArcball;
    TViewMemory FViewMemory;
};
