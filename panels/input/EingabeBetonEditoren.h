#pragma once
// Binds the concrete panel's controls to the position's material, geometry and bracket parts.

#include <QPointer>
#include <QString>
#include <vector>

#include "CommonTypeDefs.h"
#include "CustomEditoren.h"

class TBetonEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;
    ~TBetonEditoren() override;

    bool InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) override;
    void Init_rbNormalbeton(TRadioButton* aRadioButton, int aTag);
    void Init_rbLeichtbeton(TRadioButton* aRadioButton, int aTag);
    void Init_chkRandabstandc11(TCheckBox* aCheckBox, int aTag);
    void Init_chkRandabstandc12(TCheckBox* aCheckBox, int aTag);
    void Init_chkRandabstandc21(TCheckBox* aCheckBox, int aTag);
    void Init_chkRandabstandc22(TCheckBox* aCheckBox, int aTag);
    void Init_chkUseGammaCRed(TCheckBox* aCheckBox, int aTag);
    void Init_cbBetonguete(TJvComboBox* aComboBox, int aTag);
    void Init_cbBetonRohdichte(TJvComboBox* aComboBox, int aTag);
    void Init_cbVerankerungsgrund(TJvComboBox* aComboBox, int aTag);

    void ValidateEditEnter(QObject* Sender) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
    void RadioButtonClick(QObject* Sender) override;
    // Leaving an edge check box with the mouse shows that edge in the drawing for a second.
    void RandabstandMouseLeave(QObject* Sender);
    void HighlightTimerElapsed(QObject* Sender);

  private:
    void InitEdgeCheckBox(TCheckBox* aCheckBox, int aTag, bool hasEdge);
    void CommitDensity(TJvComboBox* box);

    // The edge check boxes whose mouse-leave this object handles; released with it.
    std::vector<QPointer<TCheckBox>> FEdgeBoxes;
};

// The text of a density item: the whole number, a blank and the unit.
QString DensityText(double density);
