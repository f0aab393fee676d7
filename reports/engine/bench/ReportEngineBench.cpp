/*
 * Times the layout of one fixture report, once with its PDF and once alone, so the difference is
 * the cost of the PDF. Each fixture is built before the timed loop and stays out of the figures.
 * The application object must exist before the benchmarks run, since laying out measures text.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "FixtureReport.h"
#include "Layout.h"
#include "Output.h"

// A 40-page fixture report: both layout passes and the PDF, as one print run does.
static void BM_FixtureReport40PagesToPdf(benchmark::State& state) {
    auto fixture = MakeFixtureReport(static_cast<int>(state.range(0)));
    std::size_t pages = 0;
    for (auto _ : state) {
        const report::Document document = report::LayoutReport(fixture->report);
        pages = document.pages.size();
        const QByteArray pdf = report::PdfBytes(document);
        benchmark::DoNotOptimize(pdf.size());
    }
    state.counters["pages"] = static_cast<double>(pages);
}
// 356 is the number of master records, read through range(0); the pages counter shows how many
// pages they fill.
BENCHMARK(BM_FixtureReport40PagesToPdf)->Arg(356)->Unit(benchmark::kMillisecond);

// The preview shows the first page once both passes are done.
static void BM_FixtureReport40PagesLayoutOnly(benchmark::State& state) {
    auto fixture = MakeFixtureReport(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const report::Document document = report::LayoutReport(fixture->report);
        benchmark::DoNotOptimize(document.pages.size());
    }
}
BENCHMARK(BM_FixtureReport40PagesLayoutOnly)->Arg(356)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before the application object, which reads the variable; a platform already set is
    // kept.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
