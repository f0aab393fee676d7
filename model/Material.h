#pragma once
// The concrete of a position: grade, cracking, density of lightweight concrete and the switch for
// the reduced partial factor, with every concrete property the verifications derive from them.
// Node "Matreial" (stored spelling), type id 2.
//
// The grade is not converted between the modes but kept per family: the Europe tag holds a
// European grade, the two US tags share one psi grade. Writing in one family resets the other
// to its standard grade of the same kind (normal-weight or lightweight), so a mode switch keeps
// the kind of concrete.

#include "SerialClassInfo.h"
#include <string>

#include "CommonTypeDefs.h"
#include "PraxorCustomParameter.h"

class TMaterial : public TCustomParameter {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // Absent reads bgC12_15 in pmEurope and bgPsi2500 in the US modes; an unknown stored code
    // reads bgC30_37 (Europe) or bgPsi2500 (US). A grade of the other family written here is
    // stored as this family's standard grade of its kind (see SetBetonguete in the .cpp).
    TBetonGuete Betonguete() const;
    void SetBetonguete(TBetonGuete value);

    bool Gerissen() const { return GetBool(kTagGerissen, true); }
    void SetGerissen(bool value) { SetBool(kTagGerissen, value); }

    // kg/m³, not converted. Absent reads 1600 in pmEurope and 0 in the US modes; a write resets
    // the two other modes' tags to those defaults.
    double Rohdichte() const;
    void SetRohdichte(double value);

    bool UseGammaCRed() const { return GetBool(kTagUseGammaCRed, false); }
    void SetUseGammaCRed(bool value) { SetBool(kTagUseGammaCRed, value); }

    // Normal-weight grade of the current mode (bgC12_15..bgCube40, bgPsi2500..bgPsi8500).
    bool IsNormalBeton() const { return IsNormalBetonGrade(Betonguete()); }

    // Derived values in the units of the current mode (N/mm² or psi).
    // Characteristic cube strength; the concrete strength of every verification.
    double Getfck_cube() const;
    // 5 % fractile of the tensile strength, N/mm².
    double Getfctk0_5() const;
    // Modulus of elasticity of the concrete and of reinforcing steel.
    double getEBeton() const;
    double GetEStahl() const;
    // Bond strength of reinforcement: fbk = 2.25 fctk0.05, fbd0 = fbk / 1.5.
    double Getfbk() const;
    double Getfbd0() const;
    // Lightweight-concrete factor: 1 for normal-weight concrete; never zero or negative.
    double Lambda() const;

    // Display text of the current grade. The two cube grades are texts of the language module,
    // so this is only meaningful in the program (empty texts elsewhere).
    std::string BetongueteAsString() const { return GradeText(Betonguete()); }

    // Grade table helpers, usable without a node (input lists, reports).
    static bool IsNormalBetonGrade(TBetonGuete grade);
    // The European lightweight classes bgLC12_13..bgLC80_88.
    static bool IsLightweightClass(TBetonGuete grade);
    // Specified strength in psi of a psi grade (both kinds); 0 for every other grade.
    static double PsiOfGrade(TBetonGuete grade);
    static std::string GradeText(TBetonGuete grade);

    // The lightweight density the design rules cover. The factor Lambda is positive only above
    // 1000 kg/m³, and concrete above 2200 kg/m³ is not lightweight concrete: the plausibility
    // check must refuse a European lightweight design outside (1000, 2200].
    static constexpr double kMinLightweightDensity = 1000.0;  // exclusive
    static constexpr double kMaxLightweightDensity = 2200.0;  // inclusive
    // False only for a lightweight grade in pmEurope whose Rohdichte lies outside the range above
    // (the US modes take a fixed lightweight factor and never read the density).
    bool IsDensityInRange() const;
    // Floor of Lambda for densities the formula gives no positive factor for: small enough that
    // such a design fails its concrete checks instead of skipping them as "no resistance".
    static constexpr double kMinLambda = 0.01;

    static constexpr int32_t kTagBetonguete = 1;  // US 101 / 201
    static constexpr int32_t kTagGerissen = 2;
    static constexpr int32_t kTagRohdichte = 3;  // US 103 / 203
    static constexpr int32_t kTagUseGammaCRed = 4;
};
