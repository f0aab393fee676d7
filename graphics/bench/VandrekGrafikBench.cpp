// An edit to a drawn position: the 3D view rebuilt after a load value changed, on a channel with
// 20 irregular loads, then one frame drawn. Needs an X server (xvfb-run -a).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "Channel.h"
#include "ChannelLoads.h"
#include "CommonFolders.h"
#include "Geometry.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "VandrekGrafiken.h"

namespace {

constexpr const char* kRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";

void BM_UpdateGrafikTwentyLoads(benchmark::State& state) {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    if (!rails.Initialize(GetDataDir() + kRailsFileName) ||
        !lengths.Initialize(GetDataDir() + kRailsLengthFileName)) {
        state.SkipWithError("sample catalogue missing");
        return;
    }
    TProject project;
    TPosition* p = project.Positions().NewPosition();
    p->Channel().SetTyp(kRailGUID);
    p->Channel().SetChannelLength(clUser);
    p->Channel().SetLaenge(2000);
    p->Loads().SetBemessungslasten(false);
    p->Loads().SetLoadType(ltnonregular);
    auto* loads = dynamic_cast<TLoadNonRegular*>(p->Loads().LoadList());
    while (loads->Count() < 20) loads->NewLoad();
    for (int i = 0; i < 20; ++i) {
        loads->GetLoad(i)->Setx(50 + 95 * i);
        loads->GetLoad(i)->SetNg(5 + i);
    }
    QWidget panel;
    panel.resize(800, 600);
    TVandrekGrafik_3D view(&panel, nullptr, true);
    view.CADForm()->resize(panel.size());
    view.SetCatalogues(&rails, &lengths, nullptr, nullptr);
    view.SetPosition(p);
    view.SetShowMassketten({smLasten, smBeton, smRest});
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel)) {
        state.SkipWithError("no window system");
        return;
    }
    view.Rebuild();
    view.ResetView();
    QApplication::processEvents();
    double ng = 5;
    for (auto _ : state) {
        ng += 0.5;
        loads->GetLoad(0)->SetNg(ng);
        view.UpdateGrafik();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_UpdateGrafikTwentyLoads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
