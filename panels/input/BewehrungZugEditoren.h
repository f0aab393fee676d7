#pragma once
// The editor object of the tension reinforcement panel: whether supplementary stirrups take the
// anchors' tension, and their count per anchor, diameter or US bar size, bond condition and shape.

#include "CustomEditoren.h"

class TReinforcementTension;

class TBewehrungZugEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;

    // Each list is rebuilt and shows the model's item, or its first item when none matches.
    void Init_cbAnzahlZug(TJvComboBox* aComboBox, int aTag);
    void Init_cbDurchmesserBuegelZug(TJvComboBox* aComboBox, int aTag);
    void Init_cbVerbundbereichZug(TJvComboBox* aComboBox, int aTag);
    void Init_cbZugBuegelForm(TJvComboBox* aComboBox, int aTag);
    void Init_chkBewehrungVorhandenZug(TCheckBox* aCheckBox, int aTag);

    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;

  private:
    TReinforcementTension& Tension() const;
};
