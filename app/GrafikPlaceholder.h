#pragma once
// Stands in the drawing panel until the design graphics exist: a quiet surface that says what will
// be drawn there and takes every call of the graphics interface without effect.

#include <QWidget>

#include "Grafik.h"

class TGrafikPlaceholder : public QWidget, public TGrafik {
    Q_OBJECT
  public:
    explicit TGrafikPlaceholder(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetProject(TProject*) override {}
    void SetPositionSource(const ICurrentPosition*) override {}
    void SetCatalogues(TDBRailsList*, TDBRailsLengthlist*, TDBScrewslist*, TDBScrewConnectionlist*) override {
    }
    void SetOnConstructionClicked(TConstructionClicked handler) override {
        FOnConstructionClicked = std::move(handler);
    }
    void SetOnXPBarCollapsed(TOnXPBarCollapsed handler) override { FOnXPBarCollapsed = std::move(handler); }
    void UpdateGrafik() override { update(); }
    void UpdateGrafikAndResetZoom() override { update(); }
    void ZoomBeton() override {}
    void ZoomSchiene() override {}
    void ZoomLasten() override {}
    void ZoomBewehrungZug() override {}
    void ZoomBewehrungQuer() override {}
    void ZoomAndHighlightLast(int) override {}
    void HighlightConstruction(int) override {}
    void UnHighlight() override {}
    void HighlightBauteilrand(TBauteilrand) override {}
    void SetIsErgebnisGrafik(bool) override {}
    void SetNextTabSheet() override {}
    bool DoOnMouseWheel(int, QPoint) override { return true; }
    void LoadResourceStrings() override { update(); }
    // Reports get no picture from it (an empty recording), so each picture box says that the
    // drawing could not be drawn.
    void DrawToMetafile(TMetafile*& metafile, TGrafikAnsicht view) override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    void PaintMark(QPainter& p, const QRect& area) const;

  private:
    TConstructionClicked FOnConstructionClicked;
    TOnXPBarCollapsed FOnXPBarCollapsed;
};
