// The design view: groups and sort orders after a rebuild, click priorities and what a click
// reports, load labels in the three product modes, load arrows, and the refusal of a position
// with more load points than the sort orders can number.

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CADText.h"
#include "CADUtilities.h"
#include "CadExportTestSupport.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "ConstructionSortOrders.h"
#include "Geometry.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "Results.h"
#include "UserDialogs.h"
#include "VandrekCustomGrafik.h"
#include "ViewTestSupport.h"

namespace vandrek_custom_grafik_test {

namespace {

// The design view as the plan view uses it, with what the builders get recorded.
class TTestDesignView : public TVandrekCustomGrafik {
  public:
    using TVandrekCustomGrafik::TVandrekCustomGrafik;
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override { return CADUtilities::ScaleVector(Dir, 15.0); }
    bool DrawsLastMassketten() const override { return true; }
    bool Is2DView() const override { return true; }
};

class TRecordingDialogs : public IUserDialogs {
  public:
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        Messages.push_back(text);
        return mbOK;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::vector<std::string> Messages;
};

struct TDesignFixture {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project;
    QWidget panel;
    std::unique_ptr<TTestDesignView> view;
    explicit TDesignFixture(TProductMode mode = pmEurope)
        : project(mode, mode == pmUSA_imperial ? 40 : 1000) {
        panel.resize(400, 300);
        view = std::make_unique<TTestDesignView>(&panel, nullptr, false);
        view->SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
        view->SetPosition(project.position);
    }
    TPosition& Pos() { return *project.position; }
    TCAD_Document& Doc() { return *view->Document(); }
    TLoadNonRegular& NonRegular(int n) {
        Pos().Loads().SetLoadType(ltnonregular);
        auto* list = dynamic_cast<TLoadNonRegular*>(Pos().Loads().LoadList());
        while (list->Count() < n) list->NewLoad();
        return *list;
    }
    // The top-level groups by name with their sort orders, in tree order.
    std::vector<std::pair<std::string, int32_t>> Groups() {
        std::vector<std::pair<std::string, int32_t>> out;
        const TUniversalCADList* l = Doc().CurrentFloor()->ChildList();
        for (int i = 0; l && i < l->Count(); ++i)
            out.emplace_back(l->GetItem(i)->Name(), l->GetItem(i)->SortOrder);
        return out;
    }
};

TEST(VandrekCustomGrafikTest, RebuildDrawsTheGroupsInTheirOrder) {
    TDesignFixture f;
    f.view->SetShowMassketten({smLasten, smBeton, smRest});
    EXPECT_TRUE(f.view->RebuildPending());
    f.view->Rebuild();
    EXPECT_FALSE(f.view->RebuildPending());
    const std::vector<std::pair<std::string, int32_t>> expected{
        {"Light", 0},     {"Schiene", 0},      {"Bewehrung", 0},          {"Lasten", 10}, {"Anbauteile", 0},
        {"Schrauben", 0}, {"Massketten", 100}, {"MasskettenLasten", 200}, {"Beton", 0}};
    EXPECT_EQ(f.Groups(), expected);
    TUniversalCADObject* schiene = ConstructionNamed(f.Doc(), "Schiene1");
    ASSERT_NE(schiene, nullptr);
    EXPECT_EQ(schiene->SortOrder, 30);
    // Two section outlines, the body, and an outline and a body per anchor.
    EXPECT_EQ(EntityCount(schiene), 3 + 2 * f.view->AnkerList().Count());
    EXPECT_EQ(ConstructionNamed(f.Doc(), "Anbauteil1")->SortOrder, 50);
    EXPECT_EQ(ConstructionNamed(f.Doc(), "Schrauben1")->SortOrder, 60);
    EXPECT_EQ(EntityCount(ConstructionNamed(f.Doc(), "Light1")), 2);
    // The load arrows start on top of the attachment, at least 30 above the concrete.
    TPoint3D origin{};
    ASSERT_TRUE(f.view->ImportantPoints().GetVIP(kVIPLastUrsprung, origin));
    EXPECT_POINT(origin, 0, 0, 30, 1e-12);
}

// Each view keeps the points its own drawing registered: the window's views and the printout's
// are built one after the other, and a view built later neither clears nor replaces them.
TEST(VandrekCustomGrafikTest, TwoViewsBuildWithoutTouchingEachOthersPoints) {
    TDesignFixture thick, thin;
    thick.Pos().Geometry().SetAnbauteildicke(45);
    thin.Pos().Geometry().SetAnbauteildicke(10);
    thick.view->Rebuild();
    TPoint3D origin{};
    ASSERT_TRUE(thick.view->ImportantPoints().GetVIP(kVIPLastUrsprung, origin));
    EXPECT_POINT(origin, 0, 0, 45, 1e-12);

    thin.view->Rebuild();
    ASSERT_TRUE(thick.view->ImportantPoints().GetVIP(kVIPLastUrsprung, origin));
    EXPECT_POINT(origin, 0, 0, 45, 1e-12);  // the later view's rebuild left the first view's point
    ASSERT_TRUE(thin.view->ImportantPoints().GetVIP(kVIPLastUrsprung, origin));
    EXPECT_POINT(origin, 0, 0, 30, 1e-12);  // at least 30 above the concrete

    // A view without a position registers nothing, and clears only its own points.
    TDesignFixture empty;
    empty.view->SetPosition(nullptr);
    empty.view->Rebuild();
    EXPECT_EQ(empty.view->ImportantPoints().Count(), 0);
    EXPECT_TRUE(thick.view->ImportantPoints().GetVIP(kVIPLastUrsprung, origin));
}

TEST(VandrekCustomGrafikTest, NoCatalogueChannelLeavesTheDrawingEmpty) {
    TDesignFixture f;
    TDBRailsList empty;
    f.view->SetCatalogues(&empty, &f.catalogue.lengths, nullptr, nullptr);
    f.view->Rebuild();
    EXPECT_TRUE(f.Groups().empty());
    EXPECT_FALSE(f.view->RebuildPending());
}

TEST(VandrekCustomGrafikTest, LoadLabelsOfAPairComeFromTheOneStoredLoad) {
    TDesignFixture f;
    f.Pos().Loads().SetBemessungslasten(false);
    f.Pos().Loads().SetLoadType(ltPair);
    auto* pair = dynamic_cast<TLoadPair*>(f.Pos().Loads().LoadList());
    ASSERT_NE(pair, nullptr);
    pair->SetDistanceLoads(300);
    pair->Load()->SetNg(12.5);
    f.view->SetShowMassketten({smLasten, smBeton});
    f.view->Rebuild();
    EXPECT_EQ(f.view->LastList(), (TGenericDoubleList{-150, 150}));
    // Six characteristic labels per load, no position label for a pair.
    const TLastMassList& masses = f.view->LastMassList();
    ASSERT_EQ(masses.size(), 12u);
    for (int m = 0; m < 12; ++m) {
        const TLastMass& r = masses.at(10000 + m);
        EXPECT_EQ(r.MassIndex, m);
        EXPECT_EQ(r.LastIndex, m / 6);
        ASSERT_NE(
            ConstructionNamed(f.Doc(), "Massketten_" + std::to_string(m) + "_Last" + std::to_string(m / 6)),
            nullptr);
    }
    EXPECT_EQ(masses.at(10000).Typ, lwNg);
    EXPECT_EQ(masses.at(10005).Typ, lwVxq);
    EXPECT_EQ(ConstructionNamed(f.Doc(), "Massketten_Last1_Hintergrund")->SortOrder, 201);
}

struct LabelCase {
    const char* name;
    TProductMode mode;
    TLastMassWert kind;
    TLoadType loadType;
    double value;
    const char* text;
};

class LastMassTextTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LastMassTextTest, ReadsAsTheModeWritesIt) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(LastMassText(c.kind, c.mode, c.loadType, c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LastMassTextTest,
    ::testing::Values(
        LabelCase{"EuropePermanentTension", pmEurope, lwNg, ltSingle, 12.5, "Ng = 12.50 kN"},
        LabelCase{"EuropeDesignShear", pmEurope, lwVd, ltSingle, -3.456, "Vyd = -3.46 kN"},
        LabelCase{"EuropeSpacing", pmEurope, lwL, ltRegular, 250, "a = 250 mm"},
        LabelCase{"EuropeIrregularPosition", pmEurope, lwL, ltnonregular, 120.4, "x = 120 mm"},
        LabelCase{"ImperialPermanentTension", pmUSA_imperial, lwNg, ltSingle, 5000, "ND = 5000 lbs"},
        LabelCase{"ImperialPosition", pmUSA_imperial, lwL, ltRegular, 11.811, "a = 11.811 in"},
        LabelCase{"ImperialLiveShearAlong", pmUSA_imperial, lwVxq, ltSingle, 20, "VxL = 20 lbs"},
        LabelCase{"UsMetricFactoredTension", pmUSA_metric, lwNd, ltSingle, 7.5, "Nua = 7.50 kN"},
        LabelCase{"ImperialFactoredShearAlong", pmUSA_imperial, lwVxd, ltSingle, 250, "Vxua = 250 lbs"}),
    [](const ::testing::TestParamInfo<LabelCase>& i) { return std::string(i.param.name); });

// ---- click priorities ----

struct PriorityCase {
    const char* name;
    std::vector<int32_t> hit;  // sort orders of the clicked constructions, in list order
    int32_t winner;
};

class FangPriorityTest : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(FangPriorityTest, TheHigherSortOrderWins) {
    TDesignFixture f;
    const PriorityCase& c = GetParam();
    f.view->AddConstruction("Test", "first", 0, true);
    std::vector<TUniversalCADObject*> nodes;
    for (size_t i = 0; i < c.hit.size(); ++i)
        nodes.push_back(f.view->AddConstruction("", "c" + std::to_string(i), c.hit[i], true));
    ASSERT_TRUE(f.view->Priorities().ResolvePriorities(nodes));
    ASSERT_FALSE(nodes.empty());
    for (const TUniversalCADObject* n : nodes) EXPECT_EQ(n->SortOrder, c.winner);
}

INSTANTIATE_TEST_SUITE_P(Clicks, FangPriorityTest,
                         ::testing::Values(PriorityCase{"BoltOverConcrete", {20, 60}, 60},
                                           PriorityCase{"LoadGroupOverBolt", {60, 10}, 10},
                                           PriorityCase{"AttachmentOverChannel", {30, 50}, 50},
                                           PriorityCase{"ChannelOverReinforcement", {43, 30, 41}, 30},
                                           PriorityCase{"ReinforcementOverConcreteEdge", {25, 42}, 42},
                                           PriorityCase{"DimensionOverLoad", {10, 104}, 104},
                                           PriorityCase{"LabelGroupOverEverything", {111, 200, 20}, 200},
                                           PriorityCase{"UnregisteredIgnored", {9999, 20}, 20}),
                         [](const ::testing::TestParamInfo<PriorityCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(VandrekCustomGrafikTest, ResolveKeepsChildrenOfTheWinnerAndRefusesUnknownSortOrders) {
    TVandrekCustomGrafik::TFangPriorities p;
    std::vector<TUniversalCADObject*> none;
    EXPECT_FALSE(p.ResolvePriorities(none));
    TDesignFixture f;
    f.view->AddConstruction("G", "x", 0, true);
    TUniversalCADObject* unknown = f.view->AddConstruction("", "u", 7777, true);
    std::vector<TUniversalCADObject*> list{unknown, unknown};
    EXPECT_FALSE(f.view->Priorities().ResolvePriorities(list));
    EXPECT_EQ(list.size(), 2u);
}

struct ClickFixture : TDesignFixture {
    std::vector<std::pair<int32_t, size_t>> reports;  // sort order, size of the label table
    ClickFixture() {
        Pos().Loads().SetBemessungslasten(true);
        view->SetShowMassketten({smLasten, smBeton});
        view->Rebuild();
        view->OnConstructionClicked = [this](int32_t so, const TLastMassList& l) {
            reports.emplace_back(so, l.size());
        };
    }
    TUniversalCADObject* Named(const std::string& n) { return ConstructionNamed(Doc(), n); }
};

TEST(VandrekCustomGrafikTest, AClickOnConcreteAndBoltSelectsAndReportsTheBolt) {
    ClickFixture f;
    f.view->AddConstruction("Beton2", "Beton", 20, true);
    TUniversalCADObject* beton = f.Named("Beton");
    f.view->HandleClickedConstructions({beton, f.Named("Schrauben1")});
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].first, 60);
    EXPECT_EQ(f.view->SelectedIDs(), (std::vector<int32_t>{f.Named("Schrauben1")->ID()}));
}

TEST(VandrekCustomGrafikTest, AClickOnALoadLabelIsReportedButNotSelected) {
    ClickFixture f;
    TUniversalCADObject* label = f.Named("Massketten_2_Last0");
    ASSERT_NE(label, nullptr);
    f.view->HandleClickedConstructions({label});
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].first, 10002);
    EXPECT_EQ(f.reports[0].second, 3u);  // the whole table of the single design load: Nd, Vyd, Vxd
    EXPECT_EQ(f.view->LastMassList().at(10002).Typ, lwVxd);
    EXPECT_TRUE(f.view->SelectedIDs().empty());
    // A label and its background: the label wins (the background is never selected either).
    f.view->HandleClickedConstructions({f.Named("Massketten_Last0_Hintergrund"), label});
    // (through its group, which outranks the background).
    EXPECT_EQ(f.reports.back().first, 10002);
    EXPECT_TRUE(f.view->SelectedIDs().empty());
}

TEST(VandrekCustomGrafikTest, NothingIsReportedWithoutAHandlerOrAWinner) {
    ClickFixture f;
    f.view->AddConstruction("X", "unknown", 7777, true);
    f.view->HandleClickedConstructions({f.Named("unknown"), f.Named("unknown")});
    EXPECT_TRUE(f.reports.empty());
    f.view->OnConstructionClicked = nullptr;
    f.view->HandleClickedConstructions({f.Named("Schiene1")});
    EXPECT_TRUE(f.reports.empty());
}

TEST(VandrekCustomGrafikTest, HighlightSkipsNeverSelectedAndTakesTheWholeLoadGroup) {
    ClickFixture f;
    f.view->HighlightConstruction(soLastMassHintergrund);
    EXPECT_TRUE(f.view->SelectedIDs().empty());
    f.view->HighlightConstruction(soSchiene);
    EXPECT_EQ(f.view->SelectedIDs(), (std::vector<int32_t>{f.Named("Schiene1")->ID()}));
}

// ---- load arrows ----

TEST(VandrekCustomGrafikTest, LoadArrowsTrackTheirFarthestEnds) {
    TDesignFixture f;
    f.view->AddConstruction("Lasten", "Last", 20000, true);
    f.view->AddLastPfeil({0, 0, 30}, {0, 0, 1}, 300, 20);
    EXPECT_POINT(f.view->LastMaxPos(), 0, 0, 330, 1e-9);
    // A negative length starts at the far end: (100, 0, 30) - (-1, 0, 0) x 200 ... pointing back.
    f.view->AddLastPfeil({100, 0, 30}, {1, 0, 0}, -200, 94);
    EXPECT_POINT(f.view->LastMaxPos(), 300, 0, 330, 1e-9);
    f.view->AddLastPfeil({0, 0, 0}, {0, 1, 0}, 0, 150);  // too short: nothing drawn
    TUniversalCADObject* c = ConstructionNamed(f.Doc(), "Last");
    ASSERT_EQ(EntityCount(c), 2);
    EXPECT_EQ(c->Entities()->Items(1)->ColIndex(), 94);
    f.view->AddLastToleranz({0, 0, 0}, {100, 0, 0}, {0, 0, 0}, 20);
    EXPECT_EQ(EntityCount(c), 2);
    f.view->AddLastToleranz({0, 0, 0}, {100, 0, 0}, {0, 10, 0}, 20);
    EXPECT_EQ(EntityCount(c), 5);
}

// ---- too many load points ----

TEST(VandrekCustomGrafikTest, TooManyLoadPointsAreRefusedOnceWithNothingDrawn) {
    TDesignFixture f;
    TRecordingDialogs dialogs;
    f.view->SetDialogs(&dialogs);
    f.NonRegular(10001);
    f.view->Rebuild();
    EXPECT_TRUE(f.Groups().empty());
    EXPECT_FALSE(f.view->RebuildPending());
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0], GetRes(kTextZuvieleLasten));
    EXPECT_FALSE(dialogs.Messages[0].empty());
    // Zooming and highlighting do not rebuild (and ask) again; a new rebuild of the same
    // position does not ask again either.
    f.view->ZoomBeton();
    f.view->HighlightConstruction(soSchiene);
    f.view->Rebuild();
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

TEST(VandrekCustomGrafikTest, LabelsThatWouldRunIntoTheLoadSortOrdersAreRefused) {
    TDesignFixture f;
    TRecordingDialogs dialogs;
    f.view->SetDialogs(&dialogs);
    // 1500 irregular loads: 7 labels each would number 10000 ... 20499 and collide with the loads.
    f.Pos().Loads().SetBemessungslasten(false);
    f.NonRegular(1500);
    f.view->SetShowMassketten({smBeton});
    f.view->Rebuild();
    EXPECT_FALSE(f.Groups().empty());  // without labels they fit
    EXPECT_TRUE(dialogs.Messages.empty());
    f.view->SetShowMassketten({smLasten, smBeton});
    f.view->Rebuild();
    EXPECT_TRUE(f.Groups().empty());
    EXPECT_EQ(dialogs.Messages.size(), 1u);
}

// The position labels of the loads and their arrows.
struct LabelledArrow {
    std::string text;
    double x;
};

// Irregular loads entered at 300 mm; the calculation's governing load position has moved them to
// 35 mm. The result view draws the arrow there and its label says so; the input view draws and
// labels the entered place.
TEST(VandrekCustomGrafikTest, EveryLoadLabelGivesThePlaceWhereItsArrowIsDrawn) {
    for (const bool result : {false, true}) {
        TDesignFixture f;
        f.NonRegular(1).GetLoad(0)->Setx(300);
        TResult* r = f.Pos().Results().NewResult();
        r->SetRailGUID(f.Pos().Channel().Typ());
        TLaststellungEU* ls = r->Laststellungslist().NewLaststellungEU();
        ls->Bemessungslasten().NewDesignlastEU()->Setx(35);
        f.view->SetIsErgebnisGrafik(result);
        f.view->SetShowMassketten({smLasten, smBeton});
        f.view->Rebuild();
        const double left = -500;  // the 1000 mm channel centred on 0
        const double drawnAt = result ? 35 : 300;
        ASSERT_EQ(f.view->LastList().Count(), 1);
        EXPECT_NEAR(f.view->LastList()[0] - left, drawnAt, 1e-9) << (result ? "result" : "input");
        std::vector<std::string> labels;
        for (const auto& [so, mass] : f.view->LastMassList()) {
            if (mass.Typ != lwL) continue;
            TUniversalCADObject* c =
                ConstructionNamed(f.Doc(), "Massketten_" + std::to_string(mass.MassIndex) + "_Last" +
                                               std::to_string(mass.LastIndex));
            ASSERT_NE(c, nullptr);
            for (int i = 0; i < EntityCount(c); ++i)
                if (const auto* t = dynamic_cast<const TText_*>(c->Entities()->Items(i)))
                    labels.push_back(t->TextStr().substr(t->TextStr().rfind(';') + 1));  // after the font
        }
        EXPECT_EQ(labels, std::vector<std::string>{result ? "x = 35 mm" : "x = 300 mm"});
    }
}

TEST(VandrekCustomGrafikTest, ShowMasskettenOfTheResultView) {
    TDesignFixture f;
    f.view->Rebuild();
    f.view->SetIsErgebnisGrafik(true);
    EXPECT_TRUE(f.view->RebuildPending());
    EXPECT_EQ(f.view->ShowMassketten(), (TShowMassketten{smLasten, smBeton}));
    f.view->SetShowMassketten({smSchiene});
    EXPECT_EQ(f.view->ShowMassketten(), (TShowMassketten{smLasten, smBeton}));
    f.view->SetIsErgebnisGrafik(false);
    EXPECT_EQ(f.view->ShowMassketten(), (TShowMassketten{smLasten, smBeton, smRest}));
}

}  // namespace

}  // namespace vandrek_custom_grafik_test
