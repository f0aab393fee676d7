#pragma once
// The concrete panel: normal or lightweight concrete, grade, density, the reduced partial factor of
// precast elements, cracked or not, member thickness, cover, the four edge distances (each of which
// can be switched off) and the chamfer of the edge under a bracket.

#include <QLabel>
#include <memory>

#include "CustomEingabe.h"
#include "EditControls.h"
#include "EingabeBetonEditoren.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "ScreenTips.h"

class TfrmEingabeBeton : public TfrmCustomEingabe {
  public:
    explicit TfrmEingabeBeton(QWidget* parent = nullptr);
    ~TfrmEingabeBeton() override;

    void InitEvents() override;
    void FreeEditoren() override;
    void InitEditoren() override;
    void InitRandabstaende();
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;
    using TfrmCustomEingabe::ConstructionClicked;
    void ConstructionClicked(int aSortOrder) override;

    TBetonEditoren* Editoren() const { return FEditoren.get(); }

    // Rows of gpBeton.
    enum Row {
        rowNormalbeton,
        rowLeichtbeton,
        rowBetonguete,
        rowBetonRohdichte,
        rowUseGammaCRed,
        rowVerankerungsgrund,
        rowBetonDicke,
        rowBetonDeckung,
        rowRandabstandc11,
        rowRandabstandc12,
        rowRandabstandc21,
        rowRandabstandc22,
        rowBetonFase,
        kRowCount
    };

    TGridPanel* gpBeton;
    TRadioButton* rbNormalbeton;
    TRadioButton* rbLeichtbeton;
    QLabel* lblBetonguete;
    TJvComboBox* cbBetonguete;
    QLabel* lblBetonRohdichte;
    TJvComboBox* cbBetonRohdichte;
    TCheckBox* chkUseGammaCRed;
    QLabel* lblVerankerungsgrund;
    TJvComboBox* cbVerankerungsgrund;
    QLabel* lblBetonDicke;
    TFormelEditor* feBetonDicke;
    TJvValidateEdit* edtBetonDicke;
    QLabel* lblBetonDeckung;
    TFormelEditor* feBetonDeckung;
    TJvValidateEdit* edtBetonDeckung;
    TCheckBox* chkRandabstandc11;
    TFormelEditor* feRandabstandc11;
    TJvValidateEdit* edtRandabstandc11;
    TCheckBox* chkRandabstandc12;
    TFormelEditor* feRandabstandc12;
    TJvValidateEdit* edtRandabstandc12;
    TCheckBox* chkRandabstandc21;
    TFormelEditor* feRandabstandc21;
    TJvValidateEdit* edtRandabstandc21;
    TCheckBox* chkRandabstandc22;
    TFormelEditor* feRandabstandc22;
    TJvValidateEdit* edtRandabstandc22;
    QLabel* lblBetonFase;
    TFormelEditor* feBetonFase;
    TJvValidateEdit* edtBetonFase;
    TScreenTipsPopup* stpBetonguete;
    TScreenTipsPopup* stpUseGammaCRed;
    TScreenTipsPopup* stpVerankerungsgrund1;   // over the list
    TScreenTipsPopup* stpVerankerungsgrund2;   // over its label
    TScreenTipsPopup* stpRandabstandCheck[4];  // over the check boxes of c1,1, c1,2, c2,1 and c2,2
    TScreenTipsPopup* stpRandabstandEdit[4];   // over their edits
    TScreenTipsPopup* stpBetonfase;

  private:
    void BuildControls();
    void BuildScreenTips();
    // Captions and formulas that follow the position's design method.
    void LoadModeTexts();
    TCheckBox* EdgeCheckBox(int index) const;
    TJvValidateEdit* EdgeEdit(int index) const;
    // A click on the face of edge index (c1,1, c1,2, c2,1, c2,2) switches the edge.
    void ToggleEdgeFromDrawing(int index);

    std::unique_ptr<TBetonEditoren> FEditoren;
};

void RegisterBetonPanel();
