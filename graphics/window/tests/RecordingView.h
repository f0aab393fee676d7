/*
 * Stands in for real views in window tests. Some requests are appended by name to a list of calls,
 * while others only change fields such as the chains, the scale or the interaction state, which a
 * test reads directly. A new position source or a changed result role marks the drawing as
 * pending, and Rebuild or ClearDrawing settles it. The factory gives ownership of each view to its
 * caller and keeps plain pointers for the test.
 */
#pragma once
// A view that draws nothing and records what the window asks of it.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "DrawingCalls.h"
#include "GrafikView.h"
#include "Metafile.h"

class TRecordingView : public IGrafikView {
  public:
    TRecordingView(TGrafikAnsicht kind, QWidget* parent) : kind(kind), widget(new QWidget(parent)) {}

    TGrafikAnsicht kind;
    // A child of the parent widget, which deletes it; the view itself never does.
    QWidget* widget;
    std::vector<std::string> calls;
    TShowMassketten chains{smBeton, smRest};
    TViewInteraction state = TViewInteraction::csNone;
    TStateChanged stateChanged;
    std::function<void(int)> wheel;
    bool pending = true;
    double scale = 1.0;
    TConstructionClicked clicked;

    QWidget* Widget() override { return widget; }
    void SetPositionSource(const ICurrentPosition*) override { pending = true; }
    void SetCatalogues(TDBRailsList*, TDBRailsLengthlist*, TDBScrewslist*, TDBScrewConnectionlist*) override {
    }
    bool result = false;
    bool resultWhenDrawn = false;  // the state at the last DrawToMetafile
    void SetIsErgebnisGrafik(bool value) override {
        // Setting the role it already has leaves pending alone, so a test can tell a real change
        // from a repeated call.
        if (value != result) pending = true;
        result = value;
    }
    bool IsErgebnisGrafik() const override { return result; }
    void SetOnConstructionClicked(TConstructionClicked h) override { clicked = std::move(h); }
    void SetOnXPBarCollapsed(TOnXPBarCollapsed) override {}
    TShowMassketten ShowMassketten() const override { return chains; }
    void SetShowMassketten(TShowMassketten v) override { chains = v; }
    void Rebuild() override {
        calls.push_back("Rebuild");
        pending = false;
    }
    void ClearDrawing() override {
        calls.push_back("ClearDrawing");
        pending = false;
    }
    bool RebuildPending() const override { return pending; }
    void ResetView() override {
        calls.push_back("ResetView");
        scale = 1.0;  // the standard view's
    }
    double keptScale = 0.0;  // the scale KeepCamera kept, 0 for none
    void KeepCamera() override {
        calls.push_back("KeepCamera");
        keptScale = scale;
    }
    void PutCameraBack() override {
        calls.push_back("PutCameraBack");
        // Without a kept scale the current one stays. The kept scale is used once, so a second
        // call changes nothing.
        if (keptScale != 0.0) scale = keptScale;
        keptScale = 0.0;
    }
    void ZoomIn(double f) override {
        // The mode ends first, so the state handler runs while the old scale still holds. From
        // 1.0, ZoomIn(0.5) gives 1.5 and ZoomOut(0.5) then gives 0.75, not 1.0.
        Cancel();
        scale *= 1 + f;
    }
    void ZoomOut(double f) override {
        Cancel();
        scale *= 1 - f;
    }
    void ZoomAll() override { calls.push_back("ZoomAll"); }
    void ZoomBeton() override { chains = {smBeton, smRest}; }
    void ZoomSchiene() override { chains = {smSchiene, smBeton, smRest}; }
    void ZoomLasten() override { chains = {smLasten}; }
    void ZoomBewehrungZug() override { calls.push_back("ZoomBewehrungZug"); }
    void ZoomBewehrungQuer() override { calls.push_back("ZoomBewehrungQuer"); }
    void ZoomAndHighlightLast(int) override { chains = {smLasten}; }
    void HighlightConstruction(int so) override { calls.push_back(HighlightCall(so)); }
    void UnSelect(bool) override { calls.push_back("UnSelect"); }
    void EnablePanMode(bool on) override { Set(on ? TViewInteraction::csPan : TViewInteraction::csNone); }
    void EnableRotateMode(bool on) override {
        Set(on ? TViewInteraction::csRotate : TViewInteraction::csNone);
    }
    TViewInteraction InteractionState() const override { return state; }
    void SetOnCurrentStateChanged(TStateChanged h) override { stateChanged = std::move(h); }
    void SetOnMouseWheel(std::function<void(int)> h) override { wheel = std::move(h); }
    bool DrawToMetafile(TMetafile&) override {
        calls.push_back("DrawToMetafile");
        resultWhenDrawn = result;
        return true;
    }
    QImage Snapshot() override { return {}; }
    bool HasRendered() const override { return false; }

    // The new state is stored before the handler runs, so a handler that asks InteractionState
    // gets the new one. Setting the same state again is silent.
    void Set(TViewInteraction s) {
        const TViewInteraction old = state;
        state = s;
        if (old != s && stateChanged) stateChanged(old, s);
    }
    void Cancel() { Set(TViewInteraction::csNone); }
};

// Makes recording views and keeps a pointer to each, in the order 3D, top, side, result.
struct TRecordingFactory {
    // Not owned: a pointer is valid only as long as the owner of that view keeps it.
    std::vector<TRecordingView*> views;
    TGrafikViewFactory Factory() {
        // The function holds a pointer to this factory, so the factory must outlive every call of
        // it.
        return [this](TGrafikAnsicht kind, QWidget* parent, const TGLMaterialLibrary&) {
            auto v = std::make_unique<TRecordingView>(kind, parent);
            views.push_back(v.get());
            return std::unique_ptr<IGrafikView>(std::move(v));
        };
    }
};
