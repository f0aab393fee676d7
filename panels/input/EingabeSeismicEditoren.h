#pragma once
// The editor object of the seismic panel: the seismic design category, the design option B, C or
// D with its load amplification factor, and the six seismic forces and moments of a bracket.

#include "CustomEditoren.h"
#include "PraxorTypeDefs.h"

class TSeismicEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;

    bool InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) override;
    // Categories A + B and C to F; nothing is selected while no category is stored.
    void Init_cbSeismicKategorie(TJvComboBox* aComboBox, int aTag);
    void Init_rbSeismischeBemessungOptionB(TRadioButton* aRadioButton, int aTag);
    void Init_rbSeismischeBemessungOptionC(TRadioButton* aRadioButton, int aTag);
    void Init_rbSeismischeBemessungOptionD(TRadioButton* aRadioButton, int aTag);

    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;
    void RadioButtonClick(QObject* Sender) override;

  private:
    void InitOptionButton(TRadioButton* aRadioButton, int aTag, TSeismicType option);
};
