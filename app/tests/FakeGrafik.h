/*
 * Takes the place of the drawing behind the TGrafik interface and paints nothing: most requests
 * become a string at the end of the caller's log, so a test can check what was asked and in what
 * order. Handlers, position and result flag are kept in public members instead, for a test to call
 * or read.
 */
#pragma once
// A drawing that records what the main window asks of it.

#include <QWidget>
#include <string>
#include <vector>

#include "Grafik.h"

class FakeGrafik : public QWidget, public TGrafik {
  public:
    // The log stays the caller's and must outlive this object; with null nothing is recorded.
    explicit FakeGrafik(std::vector<std::string>* log) : FLog(log) {}

    QWidget* Widget() override { return this; }
    void SetProject(TProject*) override {}
    // Asks the source once, here: a position chosen later is seen only after another call. A null
    // source clears the position.
    void SetPositionSource(const ICurrentPosition* source) override {
        position = source ? source->CurrentPosition() : nullptr;
        Log("Position");
    }
    void SetCatalogues(TDBRailsList*, TDBRailsLengthlist*, TDBScrewslist*, TDBScrewConnectionlist*) override {
    }
    void SetOnConstructionClicked(TConstructionClicked h) override { clicked = std::move(h); }
    void SetOnXPBarCollapsed(TOnXPBarCollapsed h) override { barCollapsed = std::move(h); }
    void UpdateGrafik() override { Log("UpdateGrafik"); }
    void UpdateGrafikAndResetZoom() override { Log("UpdateGrafikAndResetZoom"); }
    void ZoomBeton() override { Log("ZoomBeton"); }
    void ZoomSchiene() override { Log("ZoomSchiene"); }
    void ZoomLasten() override { Log("ZoomLasten"); }
    void ZoomBewehrungZug() override { Log("ZoomBewehrungZug"); }
    void ZoomBewehrungQuer() override { Log("ZoomBewehrungQuer"); }
    void ZoomAndHighlightLast(int) override { Log("ZoomAndHighlightLast"); }
    void HighlightConstruction(int) override { Log("HighlightConstruction"); }
    void UnHighlight() override { Log("UnHighlight"); }
    void HighlightBauteilrand(TBauteilrand) override { Log("HighlightBauteilrand"); }
    void SetIsErgebnisGrafik(bool v) override { ergebnis = v; }
    void SetNextTabSheet() override { Log("SetNextTabSheet"); }
    bool DoOnMouseWheel(int, QPoint) override {
        Log("DoOnMouseWheel");
        return true;
    }
    void LoadResourceStrings() override {}
    // Adds the view's enum number to the entry, so view 2 gives "DrawToMetafile 2". The metafile
    // is left as it came.
    void DrawToMetafile(TMetafile*&, TGrafikAnsicht view) override {
        if (FLog) FLog->push_back("DrawToMetafile " + std::to_string(static_cast<int>(view)));
    }

    TConstructionClicked clicked;
    TOnXPBarCollapsed barCollapsed;
    TPosition* position = nullptr;
    bool ergebnis = true;

  private:
    void Log(const char* call) {
        if (FLog) FLog->push_back(call);
    }
    std::vector<std::string>* FLog;
};
