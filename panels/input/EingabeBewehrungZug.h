/*
 * Shows a check box and, while tension reinforcement is present, the rows that describe it. The
 * panel works in two stages: widgets exist from construction on, but they edit a position only
 * after InitEvents and then InitEditoren have run.
 */
#pragma once
// Tension reinforcement panel: supplementary stirrups that take the anchors' tension.

#include <memory>

#include "BewehrungZugEditoren.h"
#include "CustomEingabe.h"
#include "ScreenTips.h"

class QLabel;
class TFormelEditor;
class TGridPanel;

class TfrmEingabeBewehrungZug : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeBewehrungZug(QWidget* parent = nullptr);
    ~TfrmEingabeBewehrungZug() override;

    void FreeEditoren() override;
    void InitEvents() override;
    void InitEditoren() override;
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;

    TGridPanel* GridPanel() const { return gpBewehrungZug; }

  private:
    // Null until InitEvents and again after FreeEditoren.
    std::unique_ptr<TBewehrungZugEditoren> FEditoren;
    // The grid is a child of the panel and the controls are children of the grid, so Qt deletes
    // them.
    TGridPanel* gpBewehrungZug;
    TCheckBox* chkBewehrungVorhandenZug;
    QLabel* lblDurchmesserBuegelZug;
    TFormelEditor* feDurchmesserBuegelZug;
    TJvComboBox* cbDurchmesserBuegelZug;
    QLabel* lblAnzahlZug;
    TFormelEditor* feAnzahlZug;
    TJvComboBox* cbAnzahlZug;
    QLabel* lblVerbundbereichZug;
    TJvComboBox* cbVerbundbereichZug;
    QLabel* lblZugBuegelForm;
    TJvComboBox* cbZugBuegelForm;
    TScreenTipsPopup* stpBewehrungVorhandenZug;
};
