#pragma once
// The interaction of tension and shear as the verification builders print it: a title and one
// formula line in the long printout, one line in percent in the short table. Beta and eta are in
// percent, alpha is the exponent. A result beyond the limit fails the overall result. Both print
// each interaction of the governing anchor and load point at the one of the governing load
// position where it is largest, as the checks, and choose that one here once.

#include <optional>
#include <string>

#include "PraxorTypeDefs.h"
#include "ReportContext.h"
#include "ReportDecisive.h"

class TAnchorLoadEU;
class TAnchorLoadUS;
class TDesignLoadEU;
class TDesignLoadUS;

// Whether the lips' interaction of a load point leaves out its share along the channel: a load
// along the channel that only a bolt carries into the lips, with no bolt chosen, so that its lip
// check was not made. The US lips by the alternative the load point's interaction takes.
bool LongitudinalShareLeftOut(const TReportContext& c, const TDesignLoadEU& d);
bool LongitudinalShareLeftOut(const TReportContext& c, const TDesignLoadUS& d);

// The governing anchor's interactions (concrete, steel and, in the US method, the anchor-channel
// connection), each with the record of the governing load position's anchor where it is largest.
template <class Record>
struct TAnchorInteractionsAt {
    decisive::TRecordAt<Record> concrete;
    decisive::TRecordAt<Record> steel;
    std::optional<decisive::TRecordAt<Record>> connection;  // the US method's only
};
// The governing load point's interactions (channel, bolt) the same way, and whether the
// channel's leaves out the share along the channel at the load point it is taken at.
template <class Record>
struct TLoadPointInteractionsAt {
    decisive::TRecordAt<Record> rail;
    decisive::TRecordAt<Record> bolt;
    bool longitudinalShareLeftOut = false;
};
TAnchorInteractionsAt<TInteraktionResultEU> AnchorInteractionsAt(const TReportContext& c,
                                                                 const TAnchorLoadEU& own);
TAnchorInteractionsAt<TInteraktionResultUS> AnchorInteractionsAt(const TReportContext& c,
                                                                 const TAnchorLoadUS& own);
TLoadPointInteractionsAt<TInteraktionResultEU> LoadPointInteractionsAt(const TReportContext& c,
                                                                       const TDesignLoadEU& own);
TLoadPointInteractionsAt<TInteraktionResultUS> LoadPointInteractionsAt(const TReportContext& c,
                                                                       const TDesignLoadUS& own);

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
    // The governing anchor's and load point's interactions, each where it is largest
    // (AnchorInteractionsAt, LoadPointInteractionsAt) and titled with that load; the bolt's only
    // where one is chosen.
    void AddAnchorInteractionFormulas(const TAnchorLoadEU& own);
    void AddAnchorInteractionFormulas(const TAnchorLoadUS& own);
    void AddLoadPointInteractionFormulas(const TDesignLoadEU& own);
    void AddLoadPointInteractionFormulas(const TDesignLoadUS& own);

    // ---- short table: TextId names the line, Suffix (the load it was found at, where that is not
    // the line's group) follows it; nothing for an interaction that did not arise. Note, where
    // given, follows on a line of its own.
    void AddKurzInteraktionExp3(int TextId, double betaN, double betaVy, double betaVx, double alpha,
                                double eta, const std::string& Suffix = {}, const std::string& Note = {});
    void AddKurzInteraktion12(int TextId, double betaN, double betaV, double eta,
                              const std::string& Suffix = {});
    void AddKurzInteraktionExp(int TextId, double betaN, double betaV, double alpha, double eta,
                               const std::string& Suffix = {});
    void AddKurzInteraktion02(int TextId, double betaN, double betaV, const std::string& Suffix = {});
    // The anchor's concrete interaction in the form the calculation chose; none for nfFormel44.
    void AddKurzConcreteInteraction(TNachweisFormat format, double betaN, double betaV, double alpha,
                                    double eta, const std::string& Suffix = {});

    // The note under or after the lips' interaction of a load point whose load along the channel
    // only a bolt carries, with no bolt chosen: that share is not in the interaction.
    std::string LongitudinalShareNote() const;
    // The same as a row of the long printout, under the interaction's formula.
    void AddLongitudinalShareNote();

  private:
    template <class Anchor>
    void AddAnchorInteractionFormulasOf(const Anchor& own, int steelTextId);
    template <class Point>
    void AddLoadPointInteractionFormulasOf(const Point& own);
    void AddInteraktionTitle(const std::string& Text, const std::string& Suffix);
    void AddInteraktionNa();

    const TReportContext& c_;
};
