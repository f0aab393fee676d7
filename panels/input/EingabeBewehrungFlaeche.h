#pragma once
// Surface reinforcement panel: whether the concrete around the anchors is unreinforced, normally
// or densely reinforced. Its bar is shown only for European design.

#include <memory>

#include "BewehrungFlaecheEditoren.h"
#include "CustomEingabe.h"
#include "ScreenTips.h"

class TGridPanel;

class TfrmEingabeBewehrungFlaeche : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBewehrungFlaeche(QWidget* parent = nullptr);
    ~TfrmEingabeBewehrungFlaeche() override;

    void FreeEditoren() override;
    void InitEvents() override;
    void InitEditoren() override;
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;

    TGridPanel* GridPanel() const { return gpBewehrungFlaeche; }

  private:
    std::unique_ptr<TBewehrungFlaecheEditoren> FEditoren;
    TGridPanel* gpBewehrungFlaeche;
    TRadioButton* rbKonstruktiveBewehrungKeine;
    TRadioButton* rbKonstruktiveBewehrungNormal;
    TRadioButton* rbKonstruktiveBewehrungDicht;
    TScreenTipsPopup* stpkonstruktiveBewehrungKeine;
    TScreenTipsPopup* stpkonstruktiveBewehrungNormal;
    TScreenTipsPopup* stpkonstruktiveBewehrungDicht;
};
