/*
 * Lets a panel run against a drawing without a window and keeps a trace of selected requests in
 * call order. Redrawing, highlighting, edge marking and the zoom to one load each append a text to
 * the shared list; the plain zooms and the setters do nothing. The list is not emptied here, so a
 * test that checks one step has to clear it first.
 */
#pragma once
// A drawing for the input panel tests: it draws nothing and records the redrawing, highlighting
// and zooming that a panel asks of it, one text per call.

#include <string>
#include <vector>

#include "DrawingCalls.h"
#include "Grafik.h"

class RecordingGrafik : public TGrafik {
  public:
    QWidget* Widget() override { return nullptr; }
    void SetProject(TProject*) override {}
    void SetPositionSource(const ICurrentPosition*) override {}
    void SetCatalogues(TDBRailsList*, TDBRailsLengthlist*, TDBScrewslist*, TDBScrewConnectionlist*) override {
    }
    void SetOnConstructionClicked(TConstructionClicked) override {}
    void SetOnXPBarCollapsed(TOnXPBarCollapsed) override {}
    void UpdateGrafik() override { calls.push_back("UpdateGrafik"); }
    void UpdateGrafikAndResetZoom() override {}
    void ZoomBeton() override {}
    void ZoomSchiene() override {}
    void ZoomLasten() override {}
    void ZoomBewehrungZug() override {}
    void ZoomBewehrungQuer() override {}
    void ZoomAndHighlightLast(int index) override {
        calls.push_back("ZoomAndHighlightLast " + std::to_string(index));
    }
    // Tests build the expected entry with HighlightCall too, so both sides agree on the text
    // without spelling it out.
    void HighlightConstruction(int sortOrder) override { calls.push_back(HighlightCall(sortOrder)); }
    void UnHighlight() override { calls.push_back("UnHighlight"); }
    void HighlightBauteilrand(TBauteilrand edge) override {
        // The edge is recorded as the number of its enum value.
        calls.push_back("Edge " + std::to_string(int(edge)));
    }
    void SetIsErgebnisGrafik(bool) override {}
    void SetNextTabSheet() override {}
    bool DoOnMouseWheel(int, QPoint) override { return false; }
    void LoadResourceStrings() override {}
    void DrawToMetafile(TMetafile*&, TGrafikAnsicht) override {}

    std::vector<std::string> calls;
};
