#pragma once
// The four views of a position in the graphics window: 3D, plan (2D top), side and result. All
// build the same scene in the same order (VandrekCustomGrafik.h); they differ only in the camera,
// the standard view direction per channel position, the plane, size and background of dimension
// texts, the concrete and dimension chains they ask the builders for, and, in the result view,
// which groups are drawn at all.

#include <QWidget>
#include <memory>

#include "VandrekCustomGrafik.h"

// How the mouse turns a view: which pair of axes, with which button, within which angles (degrees)
// and how fast. The 3D view binds it; the 2D views pan with the left button and never turn.
struct TMouseRotation {
    bool Enabled = false;
    bool PlaneXZ = false;  // false: about X and Y
    Qt::MouseButton Button = Qt::RightButton;
    double MinFirst = 0, MaxFirst = 0;    // about X
    double MinSecond = 0, MaxSecond = 0;  // about Y, or Z in the XZ plane
    double Speed = 1.0;
    // What the mouse has turned since the standard direction.
    double AngleFirst = 0, AngleSecond = 0;
};

class TVandrekGrafik_3D : public TVandrekCustomGrafik {
  public:
    TVandrekGrafik_3D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib, bool Antialiasing = true);

    void SetPosition(const TPosition* Value) override;
    void InitViewDirection() override;
    void GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) override;
    void GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1, TPoint3D& C2,
                            TPoint3D& C3, TPoint3D& C4) override;
    double GetMassTextHeight() override;
    // The texts are kept apart as the standard direction shows them, whatever the mouse has turned.
    TTextProjection TextProjection() override;
    void BuildBeton() override;
    void BuildMassketten() override;
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;
    bool MassLinienUnten() override;
    bool DrawsLastMassketten() const override { return true; }

    const TMouseRotation& MouseRotation() const { return FMouseRotation; }
    void EnableRotateXY(Qt::MouseButton Button, double MinX, double MaxX, double MinY, double MaxY,
                        double Speed);
    void EnableRotateXZ(Qt::MouseButton Button, double MinX, double MaxX, double MinZ, double MaxZ,
                        double Speed);
    void RotateNew_ResetAngles() { FMouseRotation.AngleFirst = FMouseRotation.AngleSecond = 0; }

  private:
    // The turns of the standard direction, found without turning the view.
    Matrix StandardTurnMatrix();
    TMouseRotation FMouseRotation;
};

class TVandrekGrafik_2D : public TVandrekCustomGrafik {
  public:
    TVandrekGrafik_2D(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib, bool Antialiasing = true);
    bool Is2DView() const override { return true; }
};

class TVandrekGrafik_2D_Oben : public TVandrekGrafik_2D {
  public:
    using TVandrekGrafik_2D::TVandrekGrafik_2D;
    void InitViewDirection() override;
    void GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) override;
    void GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1, TPoint3D& C2,
                            TPoint3D& C3, TPoint3D& C4) override;
    double GetMassTextHeight() override { return ReadableHeight(1.3 * 40.0); }
    void BuildBeton() override;
    void BuildMassketten() override;
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;
    bool DrawsLastMassketten() const override { return true; }
};

class TVandrekGrafik_2D_Seite : public TVandrekGrafik_2D {
  public:
    using TVandrekGrafik_2D::TVandrekGrafik_2D;
    void InitViewDirection() override;
    void GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) override;
    void GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1, TPoint3D& C2,
                            TPoint3D& C3, TPoint3D& C4) override;
    void BuildBeton() override;
    void BuildMassketten() override;
    // The side view's load builders draw their extension lines without offset.
    TPoint3D GetMaszHilfslinie(const TPoint3D&) override { return {0, 0, 0}; }
    // The plan view's height scaled to the smaller extent of the cross-section, so that both
    // views' dimension texts print at one size when each picture fills its frame.
    double GetMassTextHeight() override;
};

// The result view draws the light, the attachment in its result form and empty groups. It is
// never shown in the window, only drawn into pictures: its form lives in a host of its own that
// never appears on screen (shown in the window's panel it would lie over the plan view).
class TVandrekGrafik_2D_Ergebnis : public TVandrekGrafik_2D {
  public:
    // ParentPanel only sizes the picture host.
    TVandrekGrafik_2D_Ergebnis(QWidget* ParentPanel, const TGLMaterialLibrary* MathLib,
                               bool Antialiasing = true);
    ~TVandrekGrafik_2D_Ergebnis() override;
    QWidget* Host() const { return FHost.get(); }

    void InitViewDirection() override;
    void GetTextOrientation(TPoint3D& Extrusion, TPoint3D& Direction, double& Angle) override;
    void GetMassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, TPoint3D& C1, TPoint3D& C2,
                            TPoint3D& C3, TPoint3D& C4) override;
    double GetMassTextHeight() override { return 0.5 * 40.0; }
    void BuildMassketten() override;
    void BuildBewehrung() override {}
    void BuildSchiene() override {}
    void BuildLasten() override {}
    void BuildAnbauteil() override;
    void BuildSchrauben() override {}
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override;

  private:
    TVandrekGrafik_2D_Ergebnis(QWidget* Host, const TGLMaterialLibrary* MathLib, bool Antialiasing, int);
    std::unique_ptr<QWidget> FHost;
};

// The corners of a text background: along axis A from EMin to EMax, widened by half a unit along
// U and V (drawing units).
void MassTextCorners(const TPoint3D& EMax, const TPoint3D& EMin, const TPoint3D& A, const TPoint3D& U,
                     const TPoint3D& V, TPoint3D& C1, TPoint3D& C2, TPoint3D& C3, TPoint3D& C4);
