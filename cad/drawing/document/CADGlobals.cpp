#include "CADGlobals.h"

#include <cmath>
#include <cstdio>

TCAD_Globals::TCAD_Globals(TCAD_Document* doc) : FDocument(doc), FDimstyle("Standard", nullptr) {
    Initialize();
}

void TCAD_Globals::Initialize() {
    Handling = 1;
    OSMode = 0;
    Fillmode = 1;
    Handseed = "01";
    FLTScale = 1.0;
    TextSize = 3.5;
    FPSLTScale = 1;
    AcadVer.clear();
    FDimstyle.SetDimStyle_Handle(IncHandseed());
    FDimstyle.FillWithDefault();
    // The drawing's own default differs from a new table style in this one value.
    FDimstyle.SetDIMTDEC(4);
    FDimstyle.SetDimStyle_Name("Standard");
}

std::string TCAD_Globals::IncHandseed() {
    const std::string result = Handseed;
    // Up to 16 hexadecimal digits (a signed 64-bit value); anything else leaves the seed alone.
    if (Handseed.empty() || Handseed.size() > 16) return result;
    uint64_t v = 0;
    for (char c : Handseed) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return result;
        v = v * 16 + static_cast<uint64_t>(d);
    }
    if (v >= static_cast<uint64_t>(INT64_MAX)) return result;  // the next value would not fit
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v + 1));
    Handseed = buf;
    return result;
}

void TCAD_Globals::SetLTScale(double Value) {
    if (!std::isfinite(Value)) return;  // a scale that cannot be drawn is refused
    if (Value != FLTScale && OnClearLinetypeCaches) OnClearLinetypeCaches();
    FLTScale = std::fabs(Value) <= 1e-12 ? 1.0 : Value;
}

void TCAD_Globals::SetPSLTScale(int16_t Value) {
    if (Value == FPSLTScale) return;
    FPSLTScale = Value;
    if (OnClearLinetypeCaches) OnClearLinetypeCaches();
}
