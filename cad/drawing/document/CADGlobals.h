#pragma once
// The header variables of one drawing, above all the handle seed from which entities, line types
// and dimension styles take their handles, and the drawing's own default dimension style.

#include <cstdint>
#include <functional>
#include <string>

#include "CADDimStyles.h"

class TCAD_Document;

class TCAD_Globals {
  public:
    explicit TCAD_Globals(TCAD_Document* doc);

    // Values of a new drawing; restarts the seed at "01" and hands "01" to the default style.
    void Initialize();
    // The current seed; the seed then advances by one in upper-case hexadecimal. A seed that is
    // no hexadecimal number stays as it is and keeps being returned.
    std::string IncHandseed();

    TCAD_DimStyle& Dimstyle() { return FDimstyle; }
    void SetDimstyle(const TCAD_DimStyle& Value) { FDimstyle.assign(Value); }
    double LTScale() const { return FLTScale; }
    void SetLTScale(double Value);
    int16_t PSLTScale() const { return FPSLTScale; }
    void SetPSLTScale(int16_t Value);

    // Called when a line-type scale changes, so that cached line-type expansions are rebuilt.
    std::function<void()> OnClearLinetypeCaches;

    std::string AcadVer;
    int16_t Attmode = 0;
    int16_t OSMode = 0;
    int16_t Visretain = 0;
    int16_t PDMode = 0;
    std::string CLayer;
    double TextSize = 0.0;
    int16_t Handling = 0;
    int16_t SPLFrame = 0;
    int16_t Tilemode = 0;
    int16_t QtextMode = 0;
    std::string Handseed;
    int16_t Fillmode = 0;
    double PDSize = 0.0;

  private:
    [[maybe_unused]] TCAD_Document* FDocument;  // owner; the header variables will read it
    TCAD_DimStyle FDimstyle;
    double FLTScale = 0.0;
    int16_t FPSLTScale = 0;
};
