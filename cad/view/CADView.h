#pragma once
// The window control that shows one CAD document: an OpenGL viewer filling the client area, the
// scene with the CAD camera and the root object the drawing hangs from, a bar of up to nine
// zoom buttons at the bottom and a scroll bar at the bottom and on the right.
//
// The view does not know the document. The document (or whoever hosts the view) binds
// UpdateLimit to hand over the drawing limits and OnRender to draw the drawing in every frame.
//
// Pixel positions are device pixels of the viewer, Y counted downwards from the top edge as the
// mouse gives them (except for the plane form of Screen_to_CAD3D, see there). The current
// coordinate system is the arcball's matrix times the root object's: a drawing point p appears at
// p * arcball * root.
//
// The viewer is created only when an OpenGL context can be had on this platform; otherwise the
// view keeps no viewer, says why (GLError) and every conversion answers zero.

#include <QWidget>
#include <functional>
#include <memory>
#include <mutex>

#include "CADCamera.h"
#include "CADLimits.h"
#include "GLZorvObjects.h"
#include "PointTypes.h"
#include "SceneBuffer.h"

class QScrollBar;
class QToolButton;
class TGLSceneViewer;
class TGLLightSource;

// Text ids of the view.
constexpr int kTextViewNoOpenGL = 29002450;
// The nine button hints, "short|long", in button order.
constexpr int kTextZoomButtonHintFirst = 29002451;

enum class TCADViewStatus : uint8_t { vsNothing, vsPan };


// The nine zoom buttons in bar order; the bit of VisibleZoomButtons is 1 << index.
enum class TZoomButton : uint8_t {
    ZoomAlles,
    ZoomVorher,
    ZoomFenster,
    ZoomGroesser,
    ZoomKleiner,
    Pan,
    Rotate,
    Origin,
    Special,
};
inline constexpr int kZoomButtonCount = 9;

// What a view shows of its drawing, held apart from the view: the camera with its arcball and
// the turn of the drawing. Empty until taken from a view.
struct TCAD_ViewState {
    std::shared_ptr<const TCADCamera> Camera;
    std::shared_ptr<const TGLBaseSceneObject> Turn;
    bool Empty() const { return !Camera; }
};

class TCAD_View : public QWidget {
    Q_OBJECT

  public:
    using TUpdateLimit = std::function<void(bool ATransformed, TCAD_ViewDimensions& ACADLimits)>;
    using TOnRootRender = TGLZorvBaseRootClass::TGLOnBaseRootRender;
    using TMouseHandler = std::function<void(QMouseEvent* Event, const QPoint& DevicePos)>;

    // Antialiasing: 4 samples on screen; tests switch it off so that pixels are exact.
    explicit TCAD_View(QWidget* Parent = nullptr, bool Antialiasing = true);
    ~TCAD_View() override;
    // A view without a window for pictures: W x H device pixels, no bars, no buttons; it draws
    // only when a caller makes a context of the share group current (RenderPicture).
    static std::unique_ptr<TCAD_View> CreateOffscreen(int W, int H);
    bool IsOffscreen() const { return FOffBuffer != nullptr; }
    // The buffer that draws the scene: the viewer's, or the off-screen one; null without either.
    TGLSceneBuffer* Buffer() const;
    // Takes the camera (with the arcball) and the root object's orientation and lights of
    // another view; this view's own frame stays bound to its own events.
    void AssignViewFrom(TCAD_View& Source);

    bool Initialized() const { return FInitialized; }
    // Null when no OpenGL context can be had here.
    TGLSceneViewer* ClientAreaGL() const { return FViewer; }
    const QString& GLError() const { return FGLError; }
    TCADCamera& ClientAreaCamera() { return *FCamera; }
    TGLZorvBaseRootClass& RootGLObject() { return *FRoot; }
    TGLScene& ClientAreaScene() { return FScene; }
    // The viewer's size in device pixels (0 x 0 without viewer).
    int ViewerWidth() const;
    int ViewerHeight() const;

    // ---- locks (re-entrant for the holding thread) ----
    void Lock();
    void UnLock();
    bool TryLock();

    // ---- coordinates ----
    Matrix CurrentOCS();
    // Window pixel of a drawing point (times OCS, or the current coordinate system for nullptr).
    // (0, 0) before the first frame and for a point that does not project to a finite pixel.
    TWinPoint CAD_to_Screen(const TPoint3D& P, const Matrix* OCS = nullptr);
    // Whether CAD_to_Screen answers real pixels: an on-screen view after its first frame, an
    // off-screen view always.
    bool CanProject() const;
    // The scene point under a viewer pixel (Y down), on the near plane; OCS is not used.
    TPoint3D Screen_to_CAD3D(const TWinPoint& P1, const Matrix* OCS = nullptr);
    // The drawing point where the view ray through P1 (Y counted UP from the bottom edge) meets
    // the plane through PlanePoint with PlaneNormal (drawing coordinates). (0, 0, 0) when the ray
    // misses the plane.
    TPoint3D Screen_to_CAD3D(const TWinPoint& P1, const TPoint3D& PlanePoint, const TPoint3D& PlaneNormal);
    Matrix BaseProjectionMatrix() const;

    // ---- zoom, pan, rotation ----
    // The picture enlarged by Faktor about its middle.
    void Zoom(double Faktor);
    void Zoom_Groesser();
    void Zoom_Kleiner();
    void Zoom_Alles();
    void Zoom_Selected(const TPoint3D& Myemin, const TPoint3D& Myemax);
    // The box's eight corners turned by the current coordinate system fill the view (perspective:
    // the untransformed corners, fitted under the stored coordinate system).
    void Zoom_SelectedNew(const TPoint3D& Myemin, const TPoint3D& Myemax);
    void Zoom_Vorher();
    // Narrows the picture to the pixel rectangle (X0, Y0)-(X1, Y1) of what it shows now (Y down),
    // which then fills the view; the eye stays where it is, so that part is seen exactly as in the
    // whole picture. The caller gives the rectangle the view's proportions. Every fit shows the
    // whole picture again.
    void ShowPart(double X0, double Y0, double X1, double Y1);
    // Moves the drawing by the mouse from the pan start point to (Ax, Ay), which becomes the new
    // start point.
    void Pan(int Ax, int Ay);
    QPoint AktPanStartpunkt() const { return FAktPanStartpunkt; }
    void SetAktPanStartpunkt(const QPoint& P) { FAktPanStartpunkt = P; }
    void Move(double Ax, double Ay, double Az);
    void CenterPicture();
    void Ansicht(TViewDirection ViewDirection);
    void RotateAxis(TArtRotation ArtRotation, double ArtAngle);
    void RotateAxis(const TPoint3D& Vector, double Angle);
    void Reset_Matrix();
    void ReSetCamera(bool aDepthOfViewOnly);
    void ReSet_ScrollParams();
    double ZoomSchrittweite() const { return FZoomSchrittweite; }
    // The view as it stands, and the view put back exactly so (scroll bars following): a caller
    // that moves the view for a while returns what the engineer saw. Nothing for an empty state.
    // Neither touches the memory behind "zoom previous".
    TCAD_ViewState ViewState() const;
    void RestoreViewState(const TCAD_ViewState& State);

    // ---- painting and state ----
    void BeginUpdate();
    void EndUpdate();
    bool PaintLocked() const { return FPaintLock > 0; }
    // Asks for a new frame.
    void Invalidate();
    TCADViewStatus ViewStatus() const { return FSollViewStatus; }
    void SetViewStatus(TCADViewStatus Value);
    bool ScrollsVisible() const { return FScrollsVisible; }
    void SetScrollsVisible(bool Value);
    int VisibleZoomButtons() const;
    void SetVisibleZoomButtons(int Value);
    QToolButton* ZoomButton(TZoomButton B) const { return FButtons[static_cast<int>(B)]; }
    QScrollBar* ScrollBarRechts() const { return FScrollBar_rechts; }
    QScrollBar* ScrollBarUnten() const { return FScrollBar_unten; }
    QWidget* ScrollPanelUnten() const { return FScrollpanel_unten; }
    QWidget* ScrollPanelRechts() const { return FScrollpanel_rechts; }
    int ScrollPosRechts() const;
    int ScrollPosUnten() const;
    TColor ClientAreaColor() const;
    void SetClientAreaColor(TColor Value);
    double CameraFocallength() const { return FCameraFocallength; }
    void SetCameraFocallength(double Value);
    bool ForceMouseMoveEvent = false;
    void AddLightSource(std::unique_ptr<TGLLightSource> Item);
    void RemoveAllLightSources();
    // The current coordinate system as the last zoom or rotation left it.
    const Matrix& StoredOCS() const { return FCurrentOCS; }

    // ---- events ----
    TUpdateLimit UpdateLimit;
    TOnRootRender OnBeforeRender, OnRender, OnAfterRender;
    TMouseHandler OnMouseDown, OnMouseMove, OnMouseUp;
    std::function<void(QWheelEvent* Event)> OnMouseWheel;
    std::function<void()> OnCancelZoom;
    // Raised by the buttons; Sender is the button, or nullptr when the view raises it itself
    // (Ansicht asks the host to zoom to the whole drawing).
    std::function<void(QObject* Sender)> OnZoomAllesBtnClick, OnZoomVorherBtnClick, OnZoomFensterClick,
        OnZoomGroesserBtnClick, OnZoomKleinerBtnClick, OnPanClick, OnRotateClick, OnZoomOriginBtnClick,
        OnZoomSpecialBtnClick;

    // The button glyphs (14 x 14), drawn here rather than loaded.
    static QPixmap ButtonGlyph(TZoomButton B);

  protected:
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void CreateGLScene(bool Antialiasing);
    void CreateBars();
    void DoRootRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    void DoCancelZoom();
    void PushViewState();
    void ButtonClicked(TZoomButton B);
    void Mouse_Move(QMouseEvent* Event);
    void ScrollBarMoved(QScrollBar* Bar, int Position);
    void ScrollBarReleased();
    // Zoom_Alles and Zoom_Selected share this frame around the fitting step.
    void ZoomFrame(const std::function<void()>& Fit);
    void LayoutChildren();
    void SetHorizontalBarVisible(bool Visible);

    struct TOffscreenTag {};
    TCAD_View(TOffscreenTag, int W, int H);

    bool FInitialized = false;
    std::unique_ptr<TGLSceneBuffer> FOffBuffer;
    QString FGLError;
    TGLScene FScene;
    TCADCamera* FCamera = nullptr;
    TGLZorvBaseRootClass* FRoot = nullptr;
    TGLSceneViewer* FViewer = nullptr;
    std::recursive_mutex FLock;
    int FLockCount = 0;
    Matrix FCurrentOCS = IdentityMatrix;
    int FPaintLock = 0;
    bool FPanActive = false;
    QPoint FAktPanStartpunkt;
    TCADViewStatus FSollViewStatus = TCADViewStatus::vsNothing;
    double FZoomSchrittweite = 1.25;
    double FCameraFocallength = 100.0;
    bool FScrollsVisible = true;
    bool FScrollbarlocked = false;
    bool FScrollHandlersOff = false;
    int FLastScrollPos[2] = {500, 500};
    int FVisibleButtonMask = 511;
    QWidget* FScrollpanel_rechts = nullptr;
    QWidget* FScrollpanel_unten = nullptr;
    QScrollBar* FScrollBar_rechts = nullptr;
    QScrollBar* FScrollBar_unten = nullptr;
    QToolButton* FButtons[kZoomButtonCount] = {};
};
