#pragma once
// The OpenGL widget of a CAD view: a compatibility-profile context with depth 24, stencil 8 and
// (on screen, unless switched off) 4 samples, drawing its buffer's scene on every paint. Sizes are
// device pixels (the widget's size times devicePixelRatioF).
//
// Display lists and textures are shared with every context of the application's share group, so
// the program sets Qt::AA_ShareOpenGLContexts before it creates its application object; then the
// same scene renders on screen and off screen (RenderToImage) from the same lists.
//
// When no OpenGL context can be had the viewer says so (InitialisationError, ContextUnavailable)
// and stays uninitialised: it draws nothing and renders no pictures.

#include <QImage>
#include <QOpenGLWidget>
#include <QString>
#include <QSurfaceFormat>

#include "SceneBuffer.h"

class TGLSceneViewer : public QOpenGLWidget {
    Q_OBJECT

  public:
    // Antialiasing: 4 samples on screen; tests switch it off.
    explicit TGLSceneViewer(QWidget* Parent = nullptr, bool Antialiasing = true);
    ~TGLSceneViewer() override;

    // The surface format of viewers and of the off-screen test context.
    static QSurfaceFormat DefaultFormat(bool Antialiasing);
    // Whether a context of that format can be created here at all.
    static bool ProbeContext();

    TGLSceneBuffer& Buffer() { return FBuffer; }
    const TGLSceneBuffer& Buffer() const { return FBuffer; }
    bool IsInitialised() const { return FInitialised; }
    // Why the viewer has no context; empty while nothing went wrong.
    const QString& InitialisationError() const { return FError; }

    int DeviceWidth() const;
    // A widget position (as mouse events give it) in device pixels, Y still down.
    QPoint ToDevicePixels(const QPointF& P) const;
    int DeviceHeight() const;

    // Repaints are held back while updates are open; the last EndUpdate repaints once.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // Asks for a repaint (unless updates are open).
    void Invalidate();

    // The scene drawn into a W x H picture at DPI with this viewer's context (see
    // TGLSceneBuffer::RenderToImage); a null picture while uninitialised.
    QImage RenderToImage(int W, int H, int DPI);

  signals:
    void MouseDown(QMouseEvent* Event);
    void MouseMove(QMouseEvent* Event);
    void MouseUp(QMouseEvent* Event);
    void MouseWheel(QWheelEvent* Event);
    // Device pixels.
    void Resized(int W, int H);
    void ContextUnavailable(const QString& Reason);
    // A drawing step failed; the frame was finished without the rest of it.
    void RenderFailed(const QString& Reason);

  protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

  private:
    void SyncSize();
    TGLSceneBuffer FBuffer;
    bool FInitialised = false;
    bool FProbed = false;
    QString FError;
    int FUpdateCount = 0;
};
