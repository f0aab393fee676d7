#pragma once
// Splines (kind 19): a NURBS curve from control points with weights, knots and a degree, or a
// cubic laid through fit points. The curve is cached as a polyline of spline points, which is
// what the spline draws and picks; hatch boundaries and viewport clips read it too. A spline is
// always in world coordinates: its matrix uses the Z axis whatever its extrusion.
//
// Tangents are stored as the exchange format has them: P3 points forward along the curve at its
// start, P4 forward at its end. The kernel's fitting takes the end tangent pointing back into the
// curve, so the spline hands it P4 negated.

#include "CADEntity.h"

enum class TSplineOption : uint32_t { soPointsDirty = 1 };
using TSplineOptions = TFlagSet<TSplineOption>;

class TSpline_ : public TCAD_Entity {
  public:
    TSpline_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, const TPoint3D& P3_,
             const TPoint3D& P4_, int32_t Degree_, uint8_t SplineFlag_, int16_t ColIndex, int32_t LayerID,
             int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Spline,
             const std::string& Entityhandle = "");
    ~TSpline_() override;

    // Recomputes the cached curve when it is dirty. A spline given fit points and no control
    // points gets its control points, knots and a changed fit-point list on this first read.
    const TPointList& SplinePoints();
    const TPointList4D& ControlPoints() const { return FControlPoints; }
    const TPointList& FitPoints() const { return FFitPoints; }
    const TDoubleArray& KnotValue() const { return FKnotValue; }
    // Copy the values, then notify (which marks the cache dirty: written spline points last only
    // until the next read).
    void SetControlPoints(const TPointList4D& Value);
    void SetFitPoints(const TPointList& Value);
    void SetKnotValue(const TDoubleArray& Value);
    void SetSplinePoints(const TPointList& Value);
    // Take the value without notification and without marking the cache dirty.
    void hardSetFitPoints(const TPointList& fp) { FFitPoints = fp; }
    void hardSetControlPoints(const TPointList4D& cp) { FControlPoints = cp; }
    void hardSetKnotValue(const TDoubleArray& kv) { FKnotValue = kv; }
    void hardSetP3(const TPoint3D& p) { FP3 = p; }
    void hardSetP4(const TPoint3D& p) { FP4 = p; }

    const TPoint3D& P3() const { return FP3; }
    const TPoint3D& P4() const { return FP4; }
    // A point within 1e-10 per coordinate of the present one is ignored.
    void SetP3(const TPoint3D& Value);
    void SetP4(const TPoint3D& Value);
    int32_t Degree() const { return FDegree; }
    void SetDegree(int32_t Value);
    uint8_t SplineFlag() const { return FSplineFlag; }
    void SetSplineFlag(uint8_t Value);
    double KnoteTolerance() const { return FKnoteTolerance; }
    void SetKnoteTolerance(double Value);
    double ControlPointsTolerance() const { return FControlPointsTolerance; }
    void SetControlPointsTolerance(double Value);
    double FitTolerance() const { return FFitTolerance; }
    void SetFitTolerance(double Value);
    TSplineOptions SplineOptions() const { return FSplineOptions; }
    // Flag value 1, the closed bit of the drawing format.
    bool Closed() const { return (FSplineFlag & 1) != 0; }

    // Control points from the fit points with the tangents P3 and P4 on the entity's own arrays,
    // then the curve again. The argument is not used.
    void calcDeBoor(int s);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                        TFangResult& Fangresult) override;

  protected:
    void CalcExtents() override;

  private:
    void RecomputeSplinePoints();
    void BuildFromFitPoints();
    void Evaluate(TPointList& Out) const;
    // Entity matrix times the context's (a block reference's) matrix.
    Matrix PickMatrix(const TFangContextInfo& FCI);

    TPointList FSplinePoints;
    TPointList4D FControlPoints;
    TPointList FFitPoints;
    TDoubleArray FKnotValue;
    TDoubleArray FWeights;
    TPoint3D FP3;
    TPoint3D FP4;
    double FKnoteTolerance = 0.0;
    double FControlPointsTolerance = 0.0;
    double FFitTolerance = 0.0;
    uint8_t FSplineFlag;
    int32_t FDegree;
    TSplineOptions FSplineOptions{TSplineOption::soPointsDirty};
};
