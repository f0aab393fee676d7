// The long report of a four-anchor European position with supplementary reinforcement: the rows
// of every section, both layout passes and the PDF, as one print run does; and the verification
// sections of both reports of a long US channel. Stored results only.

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

// A long US imperial channel's stored load position: 73 anchors and 200 load points, each check
// carried out with a utilisation of its own, both alternatives of every pair of stored variants
// with their exponents, so that the papers look for each check's largest value over all of them.
void FillLongChannelUS(TSectionFixture& f) {
    f.position->Channel().SetAnkeranzahl(73);
    f.result->SetAnkeranzahl(73);
    TLaststellungUS& ls = f.NewLoadPositionUS();
    for (int i = 0; i < 73; ++i) {
        TAnchorLoadUS& a = *ls.Ankerlasten().NewDesignlastUS();
        a.Setx(1 + 9.0 * i);
        const double eta = 5 + (i * 37) % 60;
        Performed(a.ZugAnker(), eta).SetNuaa(eta * 20);
        Performed(a.ZugAnkerSchiene(), eta * 0.9).SetNuaa(eta * 20);
        Performed(a.ZugHerausziehen(), eta * 0.8).SetNuaa(eta * 20);
        Performed(a.ZugBetonausbruch(), eta * 0.7).SetNuaa(eta * 20);
        for (TQuerAnkerUS* q : {&a.QuerYAnker1(), &a.QuerYAnker2(), &a.QuerXAnker1(), &a.QuerXAnker2()})
            Performed(*q, eta * 0.5).SetAlpha(q == &a.QuerXAnker1() ? 1 : 2);
        for (TQuerAnkerSchieneUS* q : {&a.QuerYAnkerSchiene1(), &a.QuerYAnkerSchiene2(),
                                       &a.QuerXAnkerSchiene1(), &a.QuerXAnkerSchiene2()})
            Performed(*q, eta * 0.6).SetAlpha(q == &a.QuerXAnkerSchiene1() ? 1 : 2);
        Performed(a.QuerPryOut(), eta * 0.3);
        for (TQuerBetonkantenbruchUS* e : {&a.QuerBetonkantenbruch1_1(), &a.QuerBetonkantenbruch1_2(),
                                           &a.QuerBetonkantenbruch2_1(), &a.QuerBetonkantenbruch2_2()})
            Performed(*e, eta * 0.4);
    }
    for (int j = 0; j < 200; ++j) {
        TDesignLoadUS& d = *ls.Bemessungslasten().NewDesignlastUS();
        d.Setx(2 + 3.2 * j);
        const double eta = 4 + (j * 53) % 70;
        Performed(d.ZugProfilschenkel(), eta);
        Performed(d.ZugSchraube(), eta * 0.8);
        Performed(d.ZugBiegungSchiene(), eta * 0.9);
        Performed(d.QuerySchraube(), eta * 0.3);
        Performed(d.QuerYProfilschenkel1(), eta * 0.3).SetAlpha(1);
        Performed(d.QuerYProfilschenkel2(), eta * 0.35).SetAlpha(2);
    }
}

// The verification sections of the short and the long report of that channel (the rows only, no
// layout): what the papers add to a print run where they look for each check's largest value.
void BM_VerificationSectionsLongChannelUS(benchmark::State& state) {
    TGetResources texts(lseng);
    SetTextProvider(&texts);
    TSectionFixture fixture(pmUSA_imperial);
    FillLongChannelUS(fixture);
    TdataModulReport module;
    module.SetDrawToMetafile(NoPicture);
    module.UpdateReport(fixture.project, *fixture.position, &fixture.rails, &fixture.screws,
                        &fixture.lengths);
    for (auto _ : state) {
        module.SetReportType(rtKurz);
        module.BeforePrint();
        module.SetReportType(rtLang);
        module.BeforePrint();
    }
    SetTextProvider(nullptr);
}
BENCHMARK(BM_VerificationSectionsLongChannelUS)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
