#pragma once
// The extents record that the document, the view and the zoom tools exchange: one range per
// axis of a box in drawing units, kept in extended precision.

class TCAD_ViewDimension {
  public:
    long double Min() const { return FMin; }
    void SetMin(long double Value) { FMin = Value; }
    long double Max() const { return FMax; }
    void SetMax(long double Value) { FMax = Value; }
    void Init(long double AMax, long double AMin) {
        FMax = AMax;
        FMin = AMin;
    }
    void Assign(const TCAD_ViewDimension& Source) { *this = Source; }

  private:
    long double FMin = 0.0L;
    long double FMax = 0.0L;
};

class TCAD_ViewDimensions {
  public:
    TCAD_ViewDimension& X() { return FXDimension; }
    TCAD_ViewDimension& Y() { return FYDimension; }
    TCAD_ViewDimension& Z() { return FZDimension; }
    const TCAD_ViewDimension& X() const { return FXDimension; }
    const TCAD_ViewDimension& Y() const { return FYDimension; }
    const TCAD_ViewDimension& Z() const { return FZDimension; }
    void Assign(const TCAD_ViewDimensions& Source) { *this = Source; }
    void Init(long double XMax, long double YMax, long double ZMax, long double XMin, long double YMin,
              long double ZMin) {
        FXDimension.Init(XMax, XMin);
        FYDimension.Init(YMax, YMin);
        FZDimension.Init(ZMax, ZMin);
    }

  private:
    TCAD_ViewDimension FYDimension;
    TCAD_ViewDimension FXDimension;
    TCAD_ViewDimension FZDimension;
};
