#pragma once
// The interaction of tension and shear as the verification builders print it: a title and one
// formula line in the long printout, one line in percent in the short table. Beta and eta are in
// percent, alpha is the exponent. A result beyond the limit fails the overall result.

#include <string>

#include "PraxorTypeDefs.h"
#include "ReportContext.h"

class TInteractionRows {
  public:
    explicit TInteractionRows(const TReportContext& context) : c_(context) {}

    // ---- long printout: Text + Suffix is the title row.
    void AddInteraktionFormelExp(const std::string& Text, const std::string& Suffix, double betaN,
                                 double betaV, double alpha, double eta);
    void AddInteraktionFormelExp3(const std::string& Text, const std::string& Suffix, double betaN,
                                  double betaVy, double betaVx, double alpha, double eta);
    void AddInteraktionFormel12(const std::string& Text, const std::string& Suffix, double betaN,
                                double betaV, double eta);
    void AddInteraktionFormel02(const std::string& Text, const std::string& Suffix, double betaN,
                                double betaV);
    // The anchor's concrete interaction in the form the calculation chose; none for nfFormel44.
    void AddConcreteFormel(TNachweisFormat format, const std::string& Text, const std::string& Suffix,
                           double betaN, double betaV, double alpha, double eta);

    // ---- short table: TextId names the line, Suffix (the load it was found at, where that is not
    // the line's group) follows it; nothing for an interaction that did not arise.
    void AddKurzInteraktionExp3(int TextId, double betaN, double betaVy, double betaVx, double alpha,
                                double eta, const std::string& Suffix = {});
    void AddKurzInteraktion12(int TextId, double betaN, double betaV, double eta,
                              const std::string& Suffix = {});
    void AddKurzInteraktionExp(int TextId, double betaN, double betaV, double alpha, double eta,
                               const std::string& Suffix = {});
    void AddKurzInteraktion02(int TextId, double betaN, double betaV, const std::string& Suffix = {});
    // The anchor's concrete interaction in the form the calculation chose; none for nfFormel44.
    void AddKurzConcreteInteraction(TNachweisFormat format, double betaN, double betaV, double alpha,
                                    double eta, const std::string& Suffix = {});

  private:
    void AddInteraktionTitle(const std::string& Text, const std::string& Suffix);
    void AddInteraktionNa();

    const TReportContext& c_;
};
