/*
 * Supplies the small rules from which the US checks build their actions and strengths, without
 * keeping any state, so workers can call them at the same time.
 */
#include "ConventionsUS.h"

#include <cmath>

#include "CheckConventions.h"
#include "CommonTypeDefs.h"

bool SeismicShareAbove20Percent(double seismic, double design) {
    return ModelGreater(std::fabs(seismic), 0.2 * std::fabs(design));
}

// The seismic part is taken out of the design value and put back multiplied: a design value of 10
// with a seismic part of 4 and a factor of 2.5 gives 10 - 4 + 10 = 16.
double AmplifiedAction(const TUSInputs& in, double design, double seismic, bool about20Percent) {
    if (about20Percent && in.seismicType == seiOptionD) return design - seismic + seismic * in.seismicValue;
    return design;
}

double LambdaFactor(const TUSInputs& in, double catalogueLambda) {
    return in.normalWeight ? 1.0 : catalogueLambda;
}

double DesignStrengthUS(double phi, double lambda, double nominal) {
    return IsZeroValue(phi) ? 0.0 : phi * lambda * nominal;
}

double GetPsiUcr(const TUSInputs& in) { return in.base.Gerissen ? 1.0 : 1.25; }

bool IsSeismicOptionBC(const TUSInputs& in) {
    return in.seismicType == seiOptionB || in.seismicType == seiOptionC;
}

double SeismicConcreteTensionFactor(const TUSInputs& in, const TLoadPositionUS& lp) {
    return IsSeismicOptionBC(in) && lp.About20PercentSeismicN ? 0.75 : 1.0;
}

double BasicBreakoutUS(const TUSInputs& in, double lambda) {
    const double k = in.base.mode == pmUSA_imperial ? 24.0 : 0.01;
    return std::pow(in.rail.hef, 1.5) * in.rail.Alphachn * lambda * k * std::sqrt(in.base.fck_cube);
}
