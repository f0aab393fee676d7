// An edit to a drawn position: the 3D view rebuilt after a load value changed, then one frame
// drawn: on a 2 m channel with 20 irregular loads, and on a 6 m channel with 200, whose labels
// cannot stand side by side (only the governing loads are labelled; the rest are drawn and then
// taken back); and a general bracket with three bolts, whose numbers each keep to their bolt.
// Needs an X server (xvfb-run -a).
//
// The position asks for everything a rebuild can draw: a ceiling slab with two straight and two
// broken edges, a bolt from the catalogue, loads in all three directions with their labels and
// chains, surface, tension and edge reinforcement shown (their bars answer "not collapsed"). The
// counters say how much the rebuild drew: `entities` in all, `groups` the top groups holding any.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "CommonFolders.h"
#include "Geometry.h"
#include "ParameterBracket.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "UniCADObject.h"
#include "VandrekGrafiken.h"

namespace {

constexpr const char* kRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
constexpr const char* kScrewGUID = "{6203FA86-F192-5852-905D-43C483E670EA}";

int EntitiesBelow(const TUniversalCADObject& node) {
    int n = node.Entities() ? node.Entities()->Count() : 0;
    if (TUniversalCADList* children = node.ChildList())
        for (int i = 0; i < children->Count(); ++i) n += EntitiesBelow(*children->GetItem(i));
    return n;
}

// The position on the sample channel of Length (mm) with the sample bolt.
TPosition* SamplePosition(TProject& project, double Length) {
    TPosition* p = project.Positions().NewPosition();
    p->Channel().SetTyp(kRailGUID);
    p->Channel().SetChannelLength(clUser);
    p->Channel().SetLaenge(Length);
    p->Channel().SetScrew(kScrewGUID);
    return p;
}

struct TSampleCatalogue {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    bool Load() {
        return rails.LoadExisting(GetDataDir() + kRailsFileName) &&
               lengths.LoadExisting(GetDataDir() + kRailsLengthFileName) &&
               screws.LoadExisting(GetDataDir() + kScrewsFileName);
    }
};

// The 3D view of the position shown, drawn and reset; false without a window system.
bool ShowView(TVandrekGrafik_3D& view, QWidget& panel, TSampleCatalogue& catalogue, TPosition* p) {
    view.CADForm()->resize(panel.size());
    view.SetCatalogues(&catalogue.rails, &catalogue.lengths, &catalogue.screws, nullptr);
    view.OnXPBarCollapsed = [](TXPBarType) { return false; };
    view.SetPosition(p);
    view.SetShowMassketten({smLasten, smBeton, smRest});
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) return false;
    view.Rebuild();
    view.ResetView();
    QApplication::processEvents();
    return true;
}

// Count loads spread over Length (mm), their values rising with their number. TextsWhole: each
// rebuild is followed by what the window does after it in a view it fitted (a text its edge would
// cut taken in).
void UpdateGrafikWithLoads(benchmark::State& state, int Count, double Length, bool TextsWhole = false) {
    TSampleCatalogue catalogue;
    if (!catalogue.Load()) {
        state.SkipWithError("sample catalogue missing");
        return;
    }
    TProject project;
    TPosition* p = SamplePosition(project, Length);
    TGeometry& g = p->Geometry();
    g.SetChannelPosition(cpDecke);
    g.SetBetondicke(250);
    g.SetHasC1_1(true);
    g.SetC1_1Schiene(150);
    g.SetHasC2_1(true);
    g.SetC2_1Schiene(200);
    p->Reinforcement().SetVorhanden(true);
    p->ReinforcementTension().SetTyp(rttZulage);
    p->ReinforcementShear().SetHasRandstab(true);
    p->ReinforcementShear().SetTypZulage(rtbZulage);
    p->Loads().SetBemessungslasten(false);
    p->Loads().SetLoadType(ltnonregular);
    auto* loads = dynamic_cast<TLoadNonRegular*>(p->Loads().LoadList());
    while (loads->Count() < Count) loads->NewLoad();
    for (int i = 0; i < Count; ++i) {
        loads->GetLoad(i)->Setx(50 + (Length - 100) / Count * i);
        loads->GetLoad(i)->SetNg(5 + i);
        loads->GetLoad(i)->SetVyg(2 + 0.5 * i);
        loads->GetLoad(i)->SetVxg(1 + 0.25 * i);
    }
    QWidget panel;
    panel.resize(800, 600);
    TVandrekGrafik_3D view(&panel, nullptr, true);
    if (!ShowView(view, panel, catalogue, p)) {
        state.SkipWithError("no window system");
        return;
    }
    int entities = 0, groups = 0;
    if (TUniversalCADObject* floor = view.Document()->CurrentFloor(); floor && floor->ChildList())
        for (int i = 0; i < floor->ChildList()->Count(); ++i) {
            const int n = EntitiesBelow(*floor->ChildList()->GetItem(i));
            entities += n;
            groups += n > 0 ? 1 : 0;
        }
    double ng = 5;
    for (auto _ : state) {
        ng += 0.5;
        loads->GetLoad(0)->SetNg(ng);
        view.UpdateGrafik();
        if (TextsWhole) view.TakeCutTextsWhole();
        QApplication::processEvents();
    }
    state.counters["entities"] = entities;
    state.counters["groups"] = groups;
}
void BM_UpdateGrafikTwentyLoads(benchmark::State& state) { UpdateGrafikWithLoads(state, 20, 2000); }
BENCHMARK(BM_UpdateGrafikTwentyLoads)->Unit(benchmark::kMillisecond);

void BM_UpdateGrafikTwoHundredLoads(benchmark::State& state) { UpdateGrafikWithLoads(state, 200, 6000); }
BENCHMARK(BM_UpdateGrafikTwoHundredLoads)->Unit(benchmark::kMillisecond);

void BM_UpdateGrafikTwoHundredLoadsTextsWhole(benchmark::State& state) {
    UpdateGrafikWithLoads(state, 200, 6000, true);
}
BENCHMARK(BM_UpdateGrafikTwoHundredLoadsTextsWhole)->Unit(benchmark::kMillisecond);

// A general bracket with three bolts 75 mm apart, the middle one under the load point, rebuilt
// after its tension changed.
void BM_UpdateGrafikGeneralBracketThreeBolts(benchmark::State& state) {
    TSampleCatalogue catalogue;
    if (!catalogue.Load()) {
        state.SkipWithError("sample catalogue missing");
        return;
    }
    TProject project;
    TPosition* p = SamplePosition(project, 300);
    p->Geometry().SetChannelPosition(cpGeneralBracket);
    p->Loads().SetLoadType(ltBracket);
    InitBracketValues(*p, TBracketShape::General);
    TBracketScrewPositionList* bolts = p->Bracket().BracketScrewPositions();
    bolts->Clear();
    for (const double x : {25.0, 100.0, 175.0}) bolts->NewItem()->Setx(x);
    QWidget panel;
    panel.resize(800, 600);
    TVandrekGrafik_3D view(&panel, nullptr, true);
    if (!ShowView(view, panel, catalogue, p)) {
        state.SkipWithError("no window system");
        return;
    }
    double n = 12;
    for (auto _ : state) {
        n += 0.5;
        p->Bracket().SetN(n);
        view.UpdateGrafik();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_UpdateGrafikGeneralBracketThreeBolts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
