// A check that the governing anchor or load point does not make but another anchor or load point
// of the governing load position does is printed where it is decisive, with that one's label and
// utilisation, never as "Not decisive" at the governing one. Every named position
// (PaperPositions.h), its long report in British English read back by pdftotext; what is decisive
// where comes from the calculated load position.

#include <gtest/gtest.h>

#include <functional>

#include "GetResources.h"
#include "NumberFormat.h"
#include "PaperPositions.h"

namespace papers_elsewhere_test {

namespace {

// A check of an anchor or a load point: its long title (text id and what follows it) and where a
// load keeps it.
template <typename Load>
struct TCheck {
    int title;
    const char* suffix;
    std::function<const TNachweis&(const Load&)> of;
    // 'N' or 'V': printed only when the governing anchor's tension (cone) or shear reinforcement
    // (edges c11, c12) does not take over.
    char takenOverBy = 0;
};

template <typename Anchor, typename Point>
struct TChecks {
    std::vector<TCheck<Anchor>> anchor;
    std::vector<TCheck<Point>> point;
};

TChecks<TAnchorLoadEU, TDesignLoadEU> ChecksEU() {
    using A = TAnchorLoadEU;
    using D = TDesignLoadEU;
    return {{{1337, "", [](const A& a) -> const TNachweis& { return a.ZugAnker(); }},
             {1338, "", [](const A& a) -> const TNachweis& { return a.ZugAnkerSchiene(); }},
             {1342, "", [](const A& a) -> const TNachweis& { return a.ZugHerausziehen(); }},
             {1343, "", [](const A& a) -> const TNachweis& { return a.ZugBetonausbruch(); }, 'N'},
             {1338, " Y", [](const A& a) -> const TNachweis& { return a.QuerYAnkerSchiene(); }},
             {1338, " X", [](const A& a) -> const TNachweis& { return a.QuerXAnkerSchiene(); }},
             {1347, "", [](const A& a) -> const TNachweis& { return a.QuerPryOut(); }},
             {1348, " c11", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch1_1(); }, 'V'},
             {1348, " c12", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch1_2(); }, 'V'},
             {1348, " c21", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch2_1(); }},
             {1348, " c22", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch2_2(); }}},
            {{1339, "", [](const D& d) -> const TNachweis& { return d.ZugProfilschenkel(); }},
             {1341, "", [](const D& d) -> const TNachweis& { return d.ZugBiegungSchiene(); }},
             {1346, " Y", [](const D& d) -> const TNachweis& { return d.QuerYProfilschenkel(); }}}};
}

TChecks<TAnchorLoadUS, TDesignLoadUS> ChecksUS() {
    using A = TAnchorLoadUS;
    using D = TDesignLoadUS;
    return {
        {{1337, "", [](const A& a) -> const TNachweis& { return a.ZugAnker(); }},
         {1338, "", [](const A& a) -> const TNachweis& { return a.ZugAnkerSchiene(); }},
         {1342, "", [](const A& a) -> const TNachweis& { return a.ZugHerausziehen(); }},
         {1343, "", [](const A& a) -> const TNachweis& { return a.ZugBetonausbruch(); }, 'N'},
         {1347, "", [](const A& a) -> const TNachweis& { return a.QuerPryOut(); }},
         {1348, " ca1,1", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch1_1(); }, 'V'},
         {1348, " ca1,2", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch1_2(); }, 'V'},
         {1348, " ca2,1", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch2_1(); }},
         {1348, " ca2,2", [](const A& a) -> const TNachweis& { return a.QuerBetonkantenbruch2_2(); }}},
        {{1339, "", [](const D& d) -> const TNachweis& { return d.ZugProfilschenkel(); }},
         {1341, "", [](const D& d) -> const TNachweis& { return d.ZugBiegungSchiene(); }}}};
}

// Checks one kind of load (anchors or load points) against the long report; the number of checks
// printed at another load than the governing one.
template <typename Load, typename List>
int ExpectPrintedWhereDecisive(const std::vector<TCheck<Load>>& checks, const List& loads, int governing,
                               int labelId, const std::string& longRaw, const TCustomAnchorLoad* anchor) {
    int elsewhere = 0;
    const auto label = [labelId](int index) {
        return " (" + FormatText(GetRes(labelId), {static_cast<long long>(index) + 1}) + ")";
    };
    const auto* own = dynamic_cast<const Load*>(loads.Items(governing));
    if (!own) return 0;
    for (const TCheck<Load>& check : checks) {
        if (anchor && ((check.takenOverBy == 'N' && anchor->BewehrungMassgebendN()) ||
                       (check.takenOverBy == 'V' && anchor->BewehrungMassgebendV())))
            continue;
        const std::string title = GetRes(check.title) + check.suffix;
        SCOPED_TRACE(title);
        if (check.of(*own).NachweisGefuehrt()) continue;
        // the largest utilisation of the check at another load, the first on a tie
        int decisive = -1;
        for (int i = 0; i < loads.Count(); ++i) {
            const auto* other = dynamic_cast<const Load*>(loads.Items(i));
            if (!other || !check.of(*other).NachweisGefuehrt()) continue;
            if (decisive < 0 ||
                check.of(*other).Eta() > check.of(*dynamic_cast<const Load*>(loads.Items(decisive))).Eta())
                decisive = i;
        }
        if (decisive < 0) continue;
        ++elsewhere;
        const double eta = check.of(*dynamic_cast<const Load*>(loads.Items(decisive))).Eta();
        const std::string block = BlockOf(longRaw, title + label(decisive));
        EXPECT_NE(block.find(FormatFixed(eta / 100, 2) + (eta <= 100 ? " \u2264 1" : " > 1")),
                  std::string::npos)
            << "the check made at" << label(decisive) << " is printed there with its utilisation " << eta
            << "\n"
            << longRaw;
        EXPECT_EQ(BlockOf(longRaw, title + label(governing)).find(GetRes(1335)), std::string::npos)
            << "a check made elsewhere is called not decisive at" << label(governing);
    }
    return elsewhere;
}

class PapersElsewhere : public testing::TestWithParam<TPaperPosition> {};

TEST_P(PapersElsewhere, AChecksBlockIsPrintedWhereItIsDecisive) {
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
    const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
    ASSERT_FALSE(longRaw.empty());

    int elsewhere = 0;
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls)) {
        const TInteraktionResultEU r = eu->GetInteraktion(rules, true, 100);
        const TChecks<TAnchorLoadEU, TDesignLoadEU> checks = ChecksEU();
        const auto* anchor = dynamic_cast<const TAnchorLoadEU*>(eu->Ankerlasten().Items(r.AnchorID));
        if (anchor) {
            elsewhere += ExpectPrintedWhereDecisive(checks.anchor, eu->Ankerlasten(), r.AnchorID, 1333,
                                                    longRaw, anchor);
        }
        if (r.LoadID >= 0)
            elsewhere += ExpectPrintedWhereDecisive(checks.point, eu->Bemessungslasten(), r.LoadID, 1332,
                                                    longRaw, nullptr);
    } else if (const auto* us = dynamic_cast<const TLaststellungUS*>(ls)) {
        const TInteraktionResultUS r = us->GetInteraktion(rules, true, 100);
        const TChecks<TAnchorLoadUS, TDesignLoadUS> checks = ChecksUS();
        const auto* anchor = dynamic_cast<const TAnchorLoadUS*>(us->Ankerlasten().Items(r.AnchorID));
        if (anchor) {
            elsewhere += ExpectPrintedWhereDecisive(checks.anchor, us->Ankerlasten(), r.AnchorID, 1333,
                                                    longRaw, anchor);
        }
        if (r.LoadID >= 0)
            elsewhere += ExpectPrintedWhereDecisive(checks.point, us->Bemessungslasten(), r.LoadID, 1332,
                                                    longRaw, nullptr);
    }
    // The positions built for it show the fault: the end edge is checked at an anchor nearer to it,
    // the channel's bending under R30 at the load point in tension beside the one in shear.
    if (position.name.find("elsewhere") != std::string::npos) EXPECT_GE(elsewhere, 1) << longRaw;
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
