#include "Material.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "TextProvider.h"
#include "VandrekUnits.h"

namespace {

// The US tags hold codes of their own: 0..12 for bgPsi2500..bgPsi8500, 50..62 for
// bgLPsi2500..bgLPsi8500.
constexpr int32_t kUsLightweightCodeBase = 50;
constexpr int32_t kPsiGradeCount = 13;

// The standard grade of each kind, which a write in the other family leaves behind.
constexpr TBetonGuete kEuropeNormalStandard = bgC30_37;
constexpr TBetonGuete kEuropeLightweightStandard = bgLC12_13;
constexpr TBetonGuete kUsNormalStandard = bgPsi2500;
constexpr TBetonGuete kUsLightweightStandard = bgLPsi2500;

constexpr int32_t kTagBetongueteImperial = 100 + TMaterial::kTagBetonguete;
constexpr int32_t kTagBetongueteMetric = 200 + TMaterial::kTagBetonguete;

bool IsPsiNormal(TBetonGuete g) { return g >= bgPsi2500 && g <= bgPsi8500; }
bool IsPsiLightweight(TBetonGuete g) { return g >= bgLPsi2500 && g <= bgLPsi8500; }
bool IsEuropeanGrade(TBetonGuete g) { return g <= bgLC80_88; }

// bgC30_37_TWK94 counts as lightweight in IsNormalBetonGrade (by its ordinal), but it names a
// normal-weight C30/37; when it has to be mapped to another family it goes to the normal grade.
bool MapsToNormal(TBetonGuete g) { return TMaterial::IsNormalBetonGrade(g) || g == bgC30_37_TWK94; }

TBetonGuete UsGradeFromCode(int32_t code) {
    if (code >= 0 && code < kPsiGradeCount) return static_cast<TBetonGuete>(bgPsi2500 + code);
    if (code >= kUsLightweightCodeBase && code < kUsLightweightCodeBase + kPsiGradeCount)
        return static_cast<TBetonGuete>(bgLPsi2500 + (code - kUsLightweightCodeBase));
    return kUsNormalStandard;
}

int32_t UsCodeOfGrade(TBetonGuete g) {
    if (IsPsiLightweight(g)) return kUsLightweightCodeBase + (g - bgLPsi2500);
    return g - bgPsi2500;
}

// Index of a European lightweight class into the tables below (bgLC12_13 = 0).
int LightweightIndex(TBetonGuete g) { return g - bgLC12_13; }

// EN 1992-1-1 Table 3.1 (fctk0.05, Ecm) by class; a lightweight class takes the values of the
// normal-weight class in the same place (LC12/13 those of C12/15), reduced by eta1 or etaE.
constexpr std::array<double, 14> kFctkNormal = {1.1, 1.3, 1.5, 1.8, 2.0, 2.2, 2.5,
                                                2.7, 2.9, 3.0, 3.1, 3.1, 3.1, 3.1};
constexpr std::array<double, 13> kFctkLightweight = {1.1, 1.3, 1.5, 1.8, 2.0, 2.2, 2.5,
                                                     2.7, 2.9, 3.0, 3.1, 3.1, 3.1};
constexpr std::array<double, 14> kEcmNormal = {27000, 29000, 30000, 31000, 33000, 34000, 35000,
                                               36000, 37000, 38000, 39000, 41000, 42000, 44000};
constexpr std::array<double, 13> kEcmLightweight = {27000, 29000, 30000, 31000, 33000, 34000, 35000,
                                                    36000, 37000, 38000, 39000, 41000, 42000};
// Cube strengths; the classes above C50/60 and LC50/55 are capped at those.
constexpr std::array<double, 14> kFckCubeNormal = {15, 20, 25, 30, 37, 45, 50, 55, 60, 60, 60, 60, 60, 60};
constexpr std::array<double, 13> kFckCubeLightweight = {13, 18, 22, 28, 33, 38, 44, 50, 55, 55, 55, 55, 55};

double FckCubeEurope(TBetonGuete g) {
    if (g <= bgC90_105) return kFckCubeNormal[g];
    if (g == bgCube35) return 35.0;
    if (g == bgCube40) return 40.0;
    if (TMaterial::IsLightweightClass(g)) return kFckCubeLightweight[LightweightIndex(g)];
    return 30.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Stored values

TBetonGuete TMaterial::Betonguete() const {
    int32_t code = 0;
    switch (ProductMode()) {
        case pmUSA_imperial:
            return TryGetInt(kTagBetongueteImperial, code) ? UsGradeFromCode(code) : kUsNormalStandard;
        case pmUSA_metric:
            return TryGetInt(kTagBetongueteMetric, code) ? UsGradeFromCode(code) : kUsNormalStandard;
        case pmEurope:
        default:
            if (!TryGetInt(kTagBetonguete, code)) return bgC12_15;
            return (code >= 0 && code <= bgLC80_88) ? static_cast<TBetonGuete>(code) : kEuropeNormalStandard;
    }
}

// Only the current family's own grades are stored. A grade of the other family (the concrete
// input never offers one) is taken as that family's standard grade of the same kind, exactly
// what a mode switch would show; the other family's tags then follow the kind of the grade
// stored.
void TMaterial::SetBetonguete(TBetonGuete value) {
    switch (ProductMode()) {
        case pmEurope: {
            TBetonGuete g = value;
            if (!IsEuropeanGrade(g)) g = MapsToNormal(g) ? kEuropeNormalStandard : kEuropeLightweightStandard;
            const int32_t usCode =
                UsCodeOfGrade(IsNormalBetonGrade(g) ? kUsNormalStandard : kUsLightweightStandard);
            SetInt(kTagBetonguete, g);
            SetInt(kTagBetongueteImperial, usCode);
            SetInt(kTagBetongueteMetric, usCode);
            break;
        }
        case pmUSA_imperial:
        case pmUSA_metric: {
            TBetonGuete g = value;
            if (!IsPsiNormal(g) && !IsPsiLightweight(g))
                g = MapsToNormal(g) ? kUsNormalStandard : kUsLightweightStandard;
            SetInt(kTagBetongueteImperial, UsCodeOfGrade(g));
            SetInt(kTagBetongueteMetric, UsCodeOfGrade(g));
            SetInt(kTagBetonguete,
                   IsNormalBetonGrade(g) ? kEuropeNormalStandard : kEuropeLightweightStandard);
            break;
        }
    }
}

double TMaterial::Rohdichte() const {
    return GetTriple(kTagRohdichte, ProductMode() == pmEurope ? 1600.0 : 0.0);
}

void TMaterial::SetRohdichte(double value) {
    SetModeValueResetOthers(TripleTags(kTagRohdichte), value, {1600.0, 0.0, 0.0});
}

// ---------------------------------------------------------------------------------------------
// Grade tables

bool TMaterial::IsNormalBetonGrade(TBetonGuete grade) { return grade < bgLC12_13 || IsPsiNormal(grade); }

bool TMaterial::IsLightweightClass(TBetonGuete grade) { return grade >= bgLC12_13 && grade <= bgLC80_88; }

double TMaterial::PsiOfGrade(TBetonGuete grade) {
    if (IsPsiNormal(grade)) return 2500.0 + 500.0 * (grade - bgPsi2500);
    if (IsPsiLightweight(grade)) return 2500.0 + 500.0 * (grade - bgLPsi2500);
    return 0.0;
}

std::string TMaterial::GradeText(TBetonGuete grade) {
    static constexpr std::array<const char*, 14> kNormal = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                                            "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                                            "C60/75", "C70/85", "C80/95", "C90/105"};
    static constexpr std::array<const char*, 13> kLightweight = {
        "LC12/13", "LC16/18", "LC20/22", "LC25/28", "LC30/33", "LC35/38", "LC40/44",
        "LC45/50", "LC50/55", "LC55/60", "LC60/66", "LC70/77", "LC80/88"};
    if (grade <= bgC90_105) return kNormal[grade];
    if (grade == bgCube35) return GetRes(1429);
    if (grade == bgCube40) return GetRes(1430);
    if (IsLightweightClass(grade)) return kLightweight[LightweightIndex(grade)];
    const double psi = PsiOfGrade(grade);
    if (psi > 0.0) return std::to_string(static_cast<int>(psi));
    return std::string();
}

// ---------------------------------------------------------------------------------------------
// Derived values

double TMaterial::Getfck_cube() const {
    const TBetonGuete g = Betonguete();
    const double psi = PsiOfGrade(g);
    switch (ProductMode()) {
        case pmEurope:
            return FckCubeEurope(g);
        case pmUSA_imperial:
            return psi > 0.0 ? psi : 2500.0;
        case pmUSA_metric:
            return psi > 0.0 ? PsiToNmm2(psi) : 17.24;
    }
    return 30.0;
}

double TMaterial::Getfctk0_5() const {
    const TBetonGuete g = Betonguete();
    if (g <= bgC90_105) return kFctkNormal[g];
    if (g == bgCube35) return 1.9;
    if (g == bgCube40) return 2.1;
    if (IsPsiNormal(g)) return 2.0;
    if (IsLightweightClass(g)) {
        // EN 1992-1-1 11.3.2: eta1 = 0.4 + 0.6 rho / 2200, kept as a double before the product.
        const double eta1 = 0.4 + 0.6 * Rohdichte() / 2200.0;
        return eta1 * kFctkLightweight[LightweightIndex(g)];
    }
    return 1.1;
}

double TMaterial::Getfbk() const { return Getfctk0_5() * 2.25; }

double TMaterial::Getfbd0() const { return Getfbk() / 1.5; }

double TMaterial::getEBeton() const {
    const TBetonGuete g = Betonguete();
    const bool normal = IsNormalBetonGrade(g);
    // ACI 318 19.2.2: Ec = 57000 sqrt(f'c) psi; the lightweight factor 0.85 is folded in.
    const double k = normal ? 57000.0 : 48450.0;
    switch (ProductMode()) {
        case pmEurope:
            if (normal) {
                if (g <= bgC90_105) return kEcmNormal[g];
                if (g == bgCube35) return 34000.0;
                if (g == bgCube40) return 35000.0;
                return 33000.0;
            }
            if (IsLightweightClass(g)) {
                // EN 1992-1-1 11.3.2: etaE = (rho / 2200)², kept as a double before the product.
                const double ratio = Rohdichte() / 2200.0;
                const double etaE = ratio * ratio;
                return etaE * kEcmLightweight[LightweightIndex(g)];
            }
            return 0.0;
        case pmUSA_imperial:
            return k * std::sqrt(Getfck_cube());
        case pmUSA_metric:
            return PsiToNmm2(k * std::sqrt(Nmm2ToPsi(Getfck_cube())));
    }
    return 33000.0;
}

double TMaterial::GetEStahl() const {
    const TProductMode mode = ProductMode();
    return (mode == pmEurope || mode == pmUSA_metric) ? 210000.0 : Nmm2ToPsi(210000.0);
}

// rho / 1200 - 5/6 reaches 0 at 1000 kg/m³ and turns negative below, which would make every
// concrete resistance zero or negative and let the checks pass as "not performed". The factor
// is therefore held at kMinLambda from below; IsDensityInRange lets the plausibility check
// refuse such densities outright.
double TMaterial::Lambda() const {
    if (IsNormalBeton()) return 1.0;
    if (ProductMode() != pmEurope) return 0.85;
    const double lambda = Rohdichte() / 1200.0 - 5.0 / 6.0;
    return std::min(0.85, std::max(kMinLambda, lambda));
}

bool TMaterial::IsDensityInRange() const {
    if (ProductMode() != pmEurope || !IsLightweightClass(Betonguete())) return true;
    const double rho = Rohdichte();
    return rho > kMinLightweightDensity && rho <= kMaxLightweightDensity;
}

const TSerialClassInfo& TMaterial::SerialClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TMaterial>("TMaterial")
            .Enumeration("Betonguete", "TBetonGuete", &TMaterial::Betonguete, &TMaterial::SetBetonguete)
            .Boolean("Gerissen", &TMaterial::Gerissen, &TMaterial::SetGerissen)
            .Float("Rohdichte", &TMaterial::Rohdichte, &TMaterial::SetRohdichte)
            .Boolean("UseGammaCRed", &TMaterial::UseGammaCRed, &TMaterial::SetUseGammaCRed)
            .Build();
    return info;
}
