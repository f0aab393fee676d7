#include "Bracket.h"

#include <cmath>

#include "UniversalObject.h"

// ---------------------------------------------------------------------------------------------
// TBracketResult

namespace {

struct TResultRow {
    int32_t Tags[TBracketResult::kLoadCases];
    TConversion Conversion;
};

// Indexed by TBracketResultValue. The centroid and offset columns are cm values converted with
// the millimetre factors (x 25, y 25.4): stored values, kept as they are; nothing reads the
// imperial companions.
constexpr TResultRow kResultRows[] = {
    {{1, 29, 39, 49}, TConversion::LengthRound},  // Schwerpunkt x
    {{2, 30, 40, 50}, TConversion::LengthExact},  // Schwerpunkt y
    {{3, 31, 41, 51}, TConversion::LengthRound},  // SchwerpunktII x
    {{4, 32, 42, 52}, TConversion::LengthExact},  // SchwerpunktII y
    {{5, 33, 43, 53}, TConversion::LengthRound},  // P0x
    {{6, 34, 44, 54}, TConversion::LengthExact},  // P0y
    {{7, 35, 45, 55}, TConversion::LengthRound},  // PIIx
    {{8, 36, 46, 56}, TConversion::LengthExact},  // PIIy
    {{9, 37, 47, 65}, TConversion::None},         // w0
    {{10, 38, 48, 66}, TConversion::None},        // w0II
    {{11, 17, 23, 59}, TConversion::Force},       // N
    {{12, 18, 24, 60}, TConversion::Force},       // Vx
    {{13, 19, 25, 61}, TConversion::Force},       // Vy
    {{14, 20, 26, 62}, TConversion::Moment},      // Mz
    {{15, 21, 27, 63}, TConversion::Moment},      // Mx
    {{16, 22, 28, 64}, TConversion::Moment},      // My
};
constexpr int kResultRowCount = static_cast<int>(sizeof(kResultRows) / sizeof(kResultRows[0]));

bool ValidCell(TBracketResultValue value, int LoadCase) {
    return static_cast<int>(value) < kResultRowCount && LoadCase >= 0 &&
           LoadCase < TBracketResult::kLoadCases;
}

}  // namespace

int32_t TBracketResult::Tag(TBracketResultValue value, int LoadCase) {
    return ValidCell(value, LoadCase) ? kResultRows[value].Tags[LoadCase] : kNoTag;
}

double TBracketResult::GetValue(TBracketResultValue value, int LoadCase) const {
    if (!ValidCell(value, LoadCase)) return 0.0;
    return GetTriple(kResultRows[value].Tags[LoadCase]);
}

void TBracketResult::SetValue(TBracketResultValue value, int LoadCase, double v) {
    if (!ValidCell(value, LoadCase)) return;
    SetTriple(kResultRows[value].Tags[LoadCase], v, kResultRows[value].Conversion);
}

void TBracketResult::SetSchwerpunkt(int LoadCase, double x, double y) {
    SetValue(rvSchwerpunktX, LoadCase, x);
    SetValue(rvSchwerpunktY, LoadCase, y);
}

void TBracketResult::SetSchwerpunktII(int LoadCase, double x, double y) {
    SetValue(rvSchwerpunktIIX, LoadCase, x);
    SetValue(rvSchwerpunktIIY, LoadCase, y);
}

// ---------------------------------------------------------------------------------------------
// TBracket

TBracket::TBracket()
    : FBracketScrewPositionList(std::make_unique<TBracketScrewPositionList>(this)),
      FPressurePointList_d(std::make_unique<TPressurePointList>(this)),
      FPressurePointList_g(std::make_unique<TPressurePointList>(this)),
      FPressurePointList_q(std::make_unique<TPressurePointList>(this)),
      FPressurePointList_s(std::make_unique<TPressurePointList>(this)),
      FBracketResult(std::make_unique<TBracketResult>()) {
    FBracketResult->SetParent(this);
}

TBracket::~TBracket() = default;

void TBracket::Initialize(TUniversalObject* UO) {
    TCustomParameter::Initialize(UO);
    // The order is part of the stored format: new children get their ids in this order.
    const auto childList = [this](int32_t typID, const char* name) -> TUniversalList* {
        TUniversalObject* child = FindOrCreateChild(typID, name);
        return child ? child->PrepareChildList() : nullptr;
    };
    FBracketScrewPositionList->Initialize(childList(1, "BracketScrewPositions"));
    FPressurePointList_d->Initialize(childList(2, "PressurePoints_d"));
    FPressurePointList_g->Initialize(childList(4, "PressurePoints_g"));
    FPressurePointList_q->Initialize(childList(5, "PressurePoints_q"));
    FPressurePointList_s->Initialize(childList(6, "PressurePoints_s"));
    FBracketResult->Initialize(FindOrCreateChild(3, "BracketResult"));
}

TPressurePointList* TBracket::GetPressurePointList(int LoadCase) const {
    switch (LoadCase) {
        case 1:
            return FPressurePointList_g.get();
        case 2:
            return FPressurePointList_q.get();
        case 3:
            return FPressurePointList_s.get();
        default:
            return FPressurePointList_d.get();
    }
}

void TBracket::ClearPressurePoints() {
    FPressurePointList_d->Clear();
    FPressurePointList_g->Clear();
    FPressurePointList_q->Clear();
    FPressurePointList_s->Clear();
}

double TBracket::GetMaxPressure() const { return FPressurePointList_d->MaxPressure(); }

double TBracket::GetMaxPressure(TSeismicType SeismicType, double SeismicValue) const {
    const double pd = FPressurePointList_d->MaxPressure();
    const double ps = FPressurePointList_s->MaxPressure();
    if (SeismicType == seiOptionD && ModelGreater(ps, 0.2 * pd)) return pd - ps + ps * SeismicValue;
    return pd;
}

double TBracket::GetTorsionsschwerpunkt() const {
    const int n = FBracketScrewPositionList->Count();
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += FBracketScrewPositionList->Items(i)->x();
    return sum / n;
}

double TBracket::GetIP() const {
    const double xs = GetTorsionsschwerpunkt();
    double ip = 0.0;
    for (int i = 0; i < FBracketScrewPositionList->Count(); ++i) {
        const double r = FBracketScrewPositionList->Items(i)->x() - xs;
        ip += r * r;
    }
    return ip;
}

bool TBracket::HasLaengslast(bool bemessungslasten) const { return bemessungslasten && !ModelIsZero(Vy()); }

// ---------------------------------------------------------------------------------------------
// Property tables of the object-to-XML writer. The bolt and pressure point classes belong to
// the bracket calculation, which knows nothing of the writer, so their tables are kept here.

namespace {

const TSerialClassInfo& ScrewPositionClass() {
    // The forces per load case are indexed and so not listed.
    static const TSerialClassInfo info =
        TSerialClassBuilder<TBracketScrewPosition>("TBracketScrewPosition")
            .Float("x", &TBracketScrewPosition::x, &TBracketScrewPosition::Setx)
            .Build();
    return info;
}

const TSerialClassInfo& ScrewPositionListClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TBracketScrewPositionList>("TBracketScrewPositionList")
            .Field("FObjects",
                   [](TBracketScrewPositionList& list) {
                       std::vector<TSerialObject> bolts;
                       for (int i = 0; i < list.Count(); ++i)
                           bolts.push_back({&ScrewPositionClass(), list.Items(i)});
                       return bolts;
                   })
            .Build();
    return info;
}

const TSerialClassInfo& PressurePointClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TPressurePoint>("TPressurePoint")
            .Float("x", &TPressurePoint::x, &TPressurePoint::Setx)
            .Float("y", &TPressurePoint::y, &TPressurePoint::Sety)
            .Float("Sigma", &TPressurePoint::Sigma, &TPressurePoint::SetSigma)
            .Build();
    return info;
}

const TSerialClassInfo& PressurePointListClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TPressurePointList>("TPressurePointList")
            .Field("FObjects",
                   [](TPressurePointList& list) {
                       std::vector<TSerialObject> points;
                       for (int i = 0; i < list.Count(); ++i)
                           points.push_back({&PressurePointClass(), list.Items(i)});
                       return points;
                   })
            .Build();
    return info;
}

TSerialObject PressurePoints(TBracket& bracket, int loadCase) {
    return {&PressurePointListClass(), bracket.GetPressurePointList(loadCase)};
}

}  // namespace

const TSerialClassInfo& TBracketResult::SerialClass() {
    static const TSerialClassInfo info = TSerialClassBuilder<TBracketResult>("TBracketResult").Build();
    return info;
}

const TSerialClassInfo& TBracket::SerialClass() {
    using B = TBracket;
    static const TSerialClassInfo info =
        TSerialClassBuilder<B>("TBracket")
            .Float("b", &B::b, &B::Setb)
            .Float("d", &B::d, &B::Setd)
            .Float("h", &B::h, &B::Seth)
            .Float("Ue", &B::Ue, &B::SetUe)
            .Float("x1", &B::x1, &B::Setx1)
            .Float("y1", &B::y1, &B::Sety1)
            .Float("z1", &B::z1, &B::Setz1)
            .Float("Phase", &B::Phase, &B::SetPhase)
            .Float("startX", &B::startX, &B::SetstartX)
            .Float("a", &B::a, &B::Seta)
            .Float("bp", &B::bp, &B::Setbp)
            .Float("cp", &B::cp, &B::Setcp)
            .Float("hp", &B::hp, &B::Sethp)
            .Float("Schraubendurchmesser", &B::Schraubendurchmesser, &B::SetSchraubendurchmesser)
            .Float("N", &B::N, &B::SetN)
            .Float("Vy", &B::Vy, &B::SetVy)
            .Float("Vz", &B::Vz, &B::SetVz)
            .Float("Mx", &B::Mx, &B::SetMx)
            .Float("My", &B::My, &B::SetMy)
            .Float("Mz", &B::Mz, &B::SetMz)
            .Float("NuE", &B::NuE, &B::SetNuE)
            .Float("VyuE", &B::VyuE, &B::SetVyuE)
            .Float("VzuE", &B::VzuE, &B::SetVzuE)
            .Float("MxuE", &B::MxuE, &B::SetMxuE)
            .Float("MyuE", &B::MyuE, &B::SetMyuE)
            .Float("MzuE", &B::MzuE, &B::SetMzuE)
            .Object("BracketScrewPositions", "TBracketScrewPositionList",
                    [](B& b) {
                        return TSerialObject{&ScrewPositionListClass(), b.BracketScrewPositions()};
                    })
            .Object("PressurePoints_d", "TPressurePointList", [](B& b) { return PressurePoints(b, 0); })
            .Object("PressurePoints_g", "TPressurePointList", [](B& b) { return PressurePoints(b, 1); })
            .Object("PressurePoints_q", "TPressurePointList", [](B& b) { return PressurePoints(b, 2); })
            .Object("PressurePoints_s", "TPressurePointList", [](B& b) { return PressurePoints(b, 3); })
            .Object(
                "BracketResult", "TBracketResult",
                [](B& b) { return b.BracketResult() ? b.BracketResult()->SerialObject() : TSerialObject{}; })
            .Build();
    return info;
}
