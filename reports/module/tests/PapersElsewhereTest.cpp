// Each check of the governing load position is printed where it is largest: at the anchor or load
// point whose utilisation of that check is the largest (the governing one on a tie), with that
// one's label and utilisation, in the long report and in the short table, never only at the
// governing one with a smaller value nor as "Not decisive" there. A check counts only where it is
// part of the anchor's verification (the cone not where the tension reinforcement takes over, the
// edges c11 and c12 not where the shear reinforcement does), and an interaction where it arises.
// Every named position (PaperPositions.h), its reports in British English read back by pdftotext;
// what is largest where comes from the calculated load position.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>

#include "EdgeOptimisation.h"
#include "GetResources.h"
#include "Interaction.h"
#include "NumberFormat.h"
#include "PaperPositions.h"
#include "TextIds.h"

namespace papers_elsewhere_test {

namespace {

// A check of an anchor or a load point: its long and its short title (text id and what follows
// it), where a load keeps it (null where the load has none).
template <typename Load>
struct TCheck {
    int title;
    std::string suffix;
    int shortTitle;
    std::string shortSuffix;
    std::function<const TNachweis*(const Load&)> of;
    // 'N' or 'V': counted only where the anchor's tension (cone) or shear reinforcement (edges
    // c11, c12) does not take over.
    char takenOverBy = 0;
};

template <typename Anchor, typename Point>
struct TChecks {
    std::vector<TCheck<Anchor>> anchor;
    std::vector<TCheck<Point>> point;
};

template <typename Load, typename Check>
std::function<const TNachweis*(const Load&)> Of(const Check& (Load::*check)() const) {
    return [check](const Load& l) -> const TNachweis* { return &(l.*check)(); };
}

TChecks<TAnchorLoadEU, TDesignLoadEU> ChecksEU() {
    using A = TAnchorLoadEU;
    using D = TDesignLoadEU;
    return {{{1337, "", 1220, "", Of(&A::ZugAnker)},
             {1338, "", 1221, "", Of(&A::ZugAnkerSchiene)},
             {1342, "", 1222, "", Of(&A::ZugHerausziehen)},
             {1343, "", 1223, "", Of(&A::ZugBetonausbruch), 'N'},
             {1338, " Y", kTextConnectionShear, " Y", Of(&A::QuerYAnkerSchiene)},
             {1338, " X", kTextConnectionShear, " X", Of(&A::QuerXAnkerSchiene)},
             {1347, "", 1230, "", Of(&A::QuerPryOut)},
             {1348, " c11", 1231, " c11", Of(&A::QuerBetonkantenbruch1_1), 'V'},
             {1348, " c12", 1231, " c12", Of(&A::QuerBetonkantenbruch1_2), 'V'},
             {1348, " c21", 1231, " c21", Of(&A::QuerBetonkantenbruch2_1)},
             {1348, " c22", 1231, " c22", Of(&A::QuerBetonkantenbruch2_2)}},
            {{1339, "", 1226, "", Of(&D::ZugProfilschenkel)},
             {1340, "", 1227, "", Of(&D::ZugSchraube)},
             {1341, "", 1228, "", Of(&D::ZugBiegungSchiene)},
             {1346, " Y", 1236, " Y", Of(&D::QuerYProfilschenkel)},
             {1340, " Y", 1235, " Y", Of(&D::QuerySchraube)}}};
}

// The US pairs of stored variants: the one each load's own interaction takes.
TChecks<TAnchorLoadUS, TDesignLoadUS> ChecksUS(TBemessungsvorschrift rules) {
    using A = TAnchorLoadUS;
    using D = TDesignLoadUS;
    const auto anchorY = [rules](const A& a) -> const TNachweis* {
        return a.GetInteraktion(rules, 100).NachweisAnchorStahl == tna1 ? &a.QuerYAnker1() : &a.QuerYAnker2();
    };
    const auto lipY = [](const D& d) -> const TNachweis* {
        return d.GetInteraktion(true).NachweisLoadRail == tna1 ? &d.QuerYProfilschenkel1()
                                                               : &d.QuerYProfilschenkel2();
    };
    const auto edge = [](TBauteilrand rand) { return " " + EdgeName(rand, pmUSA_metric); };
    return {{{1337, "", 1220, "", Of(&A::ZugAnker)},
             {1338, "", 1221, "", Of(&A::ZugAnkerSchiene)},
             {1342, "", 1222, "", Of(&A::ZugHerausziehen)},
             {1343, "", 1223, "", Of(&A::ZugBetonausbruch), 'N'},
             {1337, " Y", 1229, " Y", anchorY},
             {1347, "", 1230, "", Of(&A::QuerPryOut)},
             {1348, edge(brC11), 1231, edge(brC11), Of(&A::QuerBetonkantenbruch1_1), 'V'},
             {1348, edge(brC12), 1231, edge(brC12), Of(&A::QuerBetonkantenbruch1_2), 'V'},
             {1348, edge(brC21), 1231, edge(brC21), Of(&A::QuerBetonkantenbruch2_1)},
             {1348, edge(brC22), 1231, edge(brC22), Of(&A::QuerBetonkantenbruch2_2)}},
            {{1339, "", 1226, "", Of(&D::ZugProfilschenkel)},
             {1341, "", 1228, "", Of(&D::ZugBiegungSchiene)},
             {1346, " Y", 1236, " Y", lipY}}};
}

std::string Label(int captionId, int index) {
    return " (" + FormatText(GetRes(captionId), {static_cast<long long>(index) + 1}) + ")";
}

// Where a value is largest over the loads, by the test's own walk: the governing load's on a tie,
// -1 where no load has one.
template <typename Load, typename List>
int LargestAt(const List& loads, int governing,
              const std::function<std::optional<double>(const Load&)>& value) {
    int best = -1;
    double bestValue = 0;
    for (int step = 0; step < loads.Count(); ++step) {
        const int i = step == 0 ? governing : step <= governing ? step - 1 : step;  // the governing first
        const auto* load = dynamic_cast<const Load*>(loads.Items(i));
        const std::optional<double> v = load ? value(*load) : std::nullopt;
        if (v && (best < 0 || *v > bestValue + 1e-9)) {
            best = i;
            bestValue = *v;
        }
    }
    return best;
}

struct TPapers {
    std::string longRaw, shortRaw;
};

// How many checks are printed at another load than the governing one, and how many of them the
// governing one makes too, with a smaller utilisation.
struct TElsewhere {
    int printed = 0;
    int largerThanGoverning = 0;
};

// Checks one kind of load (anchors or load points) against both reports.
template <typename Load, typename List>
TElsewhere ExpectPrintedWhereLargest(const std::vector<TCheck<Load>>& checks, const List& loads,
                                     int governing, int labelId, const TPapers& papers) {
    TElsewhere elsewhere;
    for (const TCheck<Load>& check : checks) {
        const std::string title = GetRes(check.title) + check.suffix;
        SCOPED_TRACE(title);
        const int at = LargestAt<Load>(loads, governing, [&](const Load& l) -> std::optional<double> {
            if constexpr (std::is_base_of_v<TCustomAnchorLoad, Load>) {
                if ((check.takenOverBy == 'N' && l.BewehrungMassgebendN()) ||
                    (check.takenOverBy == 'V' && l.BewehrungMassgebendV()))
                    return std::nullopt;
            }
            const TNachweis* n = check.of(l);
            if (!n || !n->NachweisGefuehrt()) return std::nullopt;
            return n->Eta();
        });
        if (at < 0) continue;
        const double eta = check.of(*dynamic_cast<const Load*>(loads.Items(at)))->Eta();
        const std::string block = BlockOf(papers.longRaw, title + Label(labelId, at));
        EXPECT_NE(block.find(FormatFixed(eta / 100, 2) + (eta <= 100 ? " \u2264 1" : " > 1")),
                  std::string::npos)
            << "the check largest at" << Label(labelId, at) << " is printed there with its utilisation "
            << eta << "\n"
            << papers.longRaw;
        const std::string shortTitle = GetRes(check.shortTitle) + check.shortSuffix;
        EXPECT_NE(papers.shortRaw.find(FormatFixed(eta, 2) + " %"), std::string::npos) << papers.shortRaw;
        if (at == governing) continue;
        ++elsewhere.printed;
        const TNachweis* own = check.of(*dynamic_cast<const Load*>(loads.Items(governing)));
        if (own && own->NachweisGefuehrt()) ++elsewhere.largerThanGoverning;
        EXPECT_EQ(BlockOf(papers.longRaw, title + Label(labelId, governing)), "")
            << "the smaller value at the governing" << Label(labelId, governing) << " is printed instead\n"
            << papers.longRaw;
        EXPECT_NE(papers.shortRaw.find(shortTitle + Label(labelId, at)), std::string::npos)
            << "the short table names where the check is largest\n"
            << papers.shortRaw;
    }
    return elsewhere;
}

// The concrete interaction of the anchors: printed at the anchor where it is largest among those
// where it arises (both betas act), in both reports.
template <typename Anchor, typename Record, typename List>
int ExpectConcreteInteractionWhereLargest(const List& anchors, int governing, TBemessungsvorschrift rules,
                                          const TPapers& papers) {
    const int at = LargestAt<Anchor>(anchors, governing, [&](const Anchor& a) -> std::optional<double> {
        const Record r = a.GetInteraktion(rules, 100);
        if (r.NachweisFormatBeton == nfFormel44 || ModelIsZero(r.betaNAnchorBeton) ||
            ModelIsZero(r.betaVAnchorBeton))
            return std::nullopt;
        return r.ValueAnchorBeton;
    });
    if (at < 0) return 0;
    EXPECT_NE(papers.longRaw.find(GetRes(1087) + Label(1333, at) + " \u03B7"), std::string::npos)
        << papers.longRaw;
    if (at == governing) return 0;
    EXPECT_NE(papers.shortRaw.find(GetRes(1379) + Label(1333, at)), std::string::npos) << papers.shortRaw;
    return 1;
}

class PapersElsewhere : public testing::TestWithParam<TPaperPosition> {};

TEST_P(PapersElsewhere, EachCheckIsPrintedWhereItIsLargest) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    const TPaperPosition& position = GetParam();
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, position), 0);
    TPosition& p = *project.Positions().Position(0);
    const TBemessungsvorschrift rules = p.ReinforcementShear().Bemessungsvorschrift();
    const TCustomLaststellung* ls =
        p.Results().Items(0)->Laststellungslist().GetMaxLaststellung(rules, true, 100);
    ASSERT_NE(ls, nullptr);
    TReportFolder folder;
    const TPapers papers{Squeezed(folder.ReportText(project, "long", "GBR", false)),
                         Squeezed(folder.ReportText(project, "short", "GBR", false))};
    ASSERT_FALSE(papers.longRaw.empty() || papers.shortRaw.empty());

    TElsewhere elsewhere;
    const auto add = [&elsewhere](const TElsewhere& more) {
        elsewhere.printed += more.printed;
        elsewhere.largerThanGoverning += more.largerThanGoverning;
    };
    int interactions = 0;
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls)) {
        const TInteraktionResultEU r = eu->GetInteraktion(rules, true, 100);
        const TChecks<TAnchorLoadEU, TDesignLoadEU> checks = ChecksEU();
        if (r.AnchorID >= 0) {
            add(ExpectPrintedWhereLargest(checks.anchor, eu->Ankerlasten(), r.AnchorID, 1333, papers));
            interactions += ExpectConcreteInteractionWhereLargest<TAnchorLoadEU, TInteraktionResultEU>(
                eu->Ankerlasten(), r.AnchorID, rules, papers);
        }
        if (r.LoadID >= 0)
            add(ExpectPrintedWhereLargest(checks.point, eu->Bemessungslasten(), r.LoadID, 1332, papers));
    } else if (const auto* us = dynamic_cast<const TLaststellungUS*>(ls)) {
        const TInteraktionResultUS r = us->GetInteraktion(rules, true, 100);
        const TChecks<TAnchorLoadUS, TDesignLoadUS> checks = ChecksUS(rules);
        if (r.AnchorID >= 0) {
            add(ExpectPrintedWhereLargest(checks.anchor, us->Ankerlasten(), r.AnchorID, 1333, papers));
            interactions += ExpectConcreteInteractionWhereLargest<TAnchorLoadUS, TInteraktionResultUS>(
                us->Ankerlasten(), r.AnchorID, rules, papers);
        }
        if (r.LoadID >= 0)
            add(ExpectPrintedWhereLargest(checks.point, us->Bemessungslasten(), r.LoadID, 1332, papers));
    }
    // The positions built for it show the faults: the end edge checked only at an anchor nearer
    // to it, the channel's bending under R30 only at the load point in tension beside the one in
    // shear; a single load near the end of a channel loads the end anchor's cone, pry-out, end
    // edge and concrete interaction more than those of the governing anchor, which makes them too.
    if (position.name.find("elsewhere") != std::string::npos)
        EXPECT_GE(elsewhere.printed, 1) << papers.longRaw;
    if (position.name == "europe-end-edge") {
        EXPECT_GE(elsewhere.largerThanGoverning, 3) << papers.longRaw;
        EXPECT_EQ(interactions, 1) << papers.longRaw;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PapersElsewhere, testing::ValuesIn(PaperPositions()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace

}  // namespace papers_elsewhere_test
