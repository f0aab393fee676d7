// The long report of a four-anchor European position with supplementary reinforcement: the rows
// of every section, both layout passes and the PDF, as one print run does. Stored results only.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "GetResources.h"
#include "Metafile.h"
#include "Output.h"
#include "ReportDataModul.h"
#include "SectionFixture.h"

namespace {

void NoPicture(void*, TMetafile*& metafile, TGrafikAnsicht) {
    if (!metafile) metafile = new TMetafile(QSize(640, 400));
}

void FillFourAnchors(TSectionFixture& f) {
    f.position->Channel().SetAnkeranzahl(4);
    f.result->SetAnkeranzahl(4);
    f.position->Reinforcement().SetVorhanden(true);
    f.position->Loads().SetCharaktSchwingbreiteN(10);
    TLaststellungEU& ls = f.NewLoadPositionEU();
    for (int i = 0; i < 4; ++i) {
        TAnchorLoadEU& a = *ls.Ankerlasten().NewDesignlastEU();
        const double n = 4 + i;
        Performed(a.ZugAnker(), n * 100 / 19.44).SetNEda(n);
        a.ZugAnker().SetNrks_a(35);
        a.ZugAnker().SetGammaMs(1.8);
        a.ZugAnker().SetNRds_a(19.44);
        Performed(a.ZugAnkerSchiene(), n * 100 / 20).SetNEda(n);
        a.ZugAnkerSchiene().SetNRds_c(20);
        Performed(a.ZugHerausziehen(), n * 100 / 33.6).SetNEda(n);
        a.ZugHerausziehen().SetNRdp(33.6);
        Performed(a.ZugZusatzbewehrung(), n * 100 / 37.83).SetNEdrea(n);
        a.ZugZusatzbewehrung().SetNRdre(37.83);
        Performed(a.ZugVerbundbewehrung(), n * 100 / 30).SetNEdrea(n);
        a.ZugVerbundbewehrung().SetNrda(30);
        Performed(a.ZugBetonausbruch(), n * 100 / 15).SetNEda(n);
        a.ZugBetonausbruch().SetNRdc(15);
        Performed(a.QuerYAnkerSchiene(), 10).SetVEda(1);
        a.QuerYAnkerSchiene().SetVRdsc(10);
        Performed(a.QuerPryOut(), 5).SetVEda(1);
        a.QuerPryOut().SetVRdc(20);
        for (TQuerBetonkantenbruchEU* e : {&a.QuerBetonkantenbruch1_1(), &a.QuerBetonkantenbruch1_2(),
                                           &a.QuerBetonkantenbruch2_1(), &a.QuerBetonkantenbruch2_2()}) {
            Performed(*e, 8).SetVEda(1);
            e->SetVRdc(12.5);
        }
    }
    TDesignLoadEU& d = *ls.Bemessungslasten().NewDesignlastEU();
    Performed(d.ZugSchraube(), 40).SetNEd(16);
    d.ZugSchraube().SetNRds(40);
    Performed(d.ZugProfilschenkel(), 50).SetNEd(16);
    d.ZugProfilschenkel().SetNRds_l(32);
    Performed(d.ZugBiegungSchiene(), 60).SetMEd(600);
    d.ZugBiegungSchiene().SetMRds_flex(1000);
    Performed(d.QuerySchraube(), 10).SetVEd(2);
    d.QuerySchraube().SetVRds(20);
    Performed(ls.DynamicNW(), 50).SetbetaN(30);
    ls.DynamicNW().SetbetaV(20);
}

void BM_LongReportEuropeFourAnchorsToPdf(benchmark::State& state) {
    TGetResources texts(lseng);
    SetTextProvider(&texts);
    TSectionFixture fixture(pmEurope);
    FillFourAnchors(fixture);
    std::size_t pages = 0;
    for (auto _ : state) {
        // every print run builds a new module from the model, as the program does
        TdataModulReport module;
        module.SetDrawToMetafile(NoPicture);
        module.UpdateReport(fixture.project, *fixture.position, &fixture.rails, &fixture.screws,
                            &fixture.lengths);
        module.SetReportType(rtLang);
        const report::Document document = module.Run();
        pages = document.pages.size();
        const QByteArray pdf = report::PdfBytes(document);
        benchmark::DoNotOptimize(pdf.size());
    }
    SetTextProvider(nullptr);
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_LongReportEuropeFourAnchorsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
