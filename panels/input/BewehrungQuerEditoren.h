#pragma once
// The editor object of both shear reinforcement panels (European and US): binds the kind of
// reinforcement, the rule set, bar or hook, bond condition, count per anchor, the two diameters
// with their presence switches and the spacing to the current position's TReinforcementShear.

#include "ConstructionSortOrders.h"
#include "CustomEditoren.h"

class TReinforcementShear;

class TBewehrungQuerEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;
    // Sort order of the spacing dimension in the drawing.
    static constexpr int kSortOrderAbstand = soMassQuerAbstand;

    bool InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) override;
    void Init_cbRandbewehrungQuerzug(TJvComboBox* aComboBox, int aTag);
    void Init_cbBerechnungsvorschrift(TJvComboBox* aComboBox, int aTag);
    void Init_cbVerbundbereichQuer(TJvComboBox* aComboBox, int aTag);
    void Init_cbAnzahlQuer(TJvComboBox* aComboBox, int aTag);
    // "Bar" is offered only outside the approval rule; a stored bar becomes a hook under it.
    void Init_cbTypZulageQuer(TJvComboBox* aComboBox, int aTag);
    void Init_cbDurchmesserRandstab(TJvComboBox* aComboBox, int aTag);
    void Init_cbDurchmesserZulageQuer(TJvComboBox* aComboBox, int aTag);
    void Init_chkDurchmesserRandstab(TCheckBox* aCheckBox, int aTag);
    void Init_chkDurchmesserZulageQuer(TCheckBox* aCheckBox, int aTag);
    void Init_chkRandbewehrungQuerzug(TCheckBox* aCheckBox, int aTag);

    void ValidateEditEnter(QObject* Sender) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;

  private:
    TReinforcementShear& Shear() const;
    void InitDiameterList(TJvComboBox* aComboBox, int aTag, double diameter);
    // The diameter an item of a diameter list stands for, in the position's length unit.
    double DiameterOfItem(int itemValue) const;
    // Sends the edit of the tag's value (with onlyWhenDifferent: unless the model holds it).
    void Write(int tag, double value, bool onlyWhenDifferent);
};
