#pragma once
// The channel and bolt panel: how the load enters the channel, where the channel sits in the member
// (or which bracket carries it), the channel material, the channel itself, standard or free length,
// the anchor count of a free length, the fixture thickness and stand-off mounting.

#include <QLabel>
#include <memory>

#include "CustomEingabe.h"
#include "EditControls.h"
#include "EingabeSchieneSchraubeEditoren.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "ScreenTips.h"

class TfrmEingabeSchieneSchraube : public TfrmCustomEingabe {
  public:
    explicit TfrmEingabeSchieneSchraube(QWidget* parent = nullptr);
    ~TfrmEingabeSchieneSchraube() override;

    void InitEvents() override;
    void FreeEditoren() override;
    void InitEditoren() override;
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;
    using TfrmCustomEingabe::ConstructionClicked;
    void ConstructionClicked(int aSortOrder) override;

    TSchieneSchraubeEditoren* Editoren() const { return FEditoren.get(); }

    // Rows of gpSchieneSchraube.
    enum Row {
        rowLasteinleitung,
        rowLasteinleitungSchiene,
        rowLasteinleitungBracket,
        rowSchienenPosition,
        rowMaterial,
        rowSchiene,
        rowLaengenTyp,
        rowLaenge,
        rowAnkeranzahl,
        rowAnbauteildicke,
        rowAbstandsmontage,
        rowAbstand,
        rowEinspanngrad,
        kRowCount
    };

    TGridPanel* gpSchieneSchraube;
    QLabel* lblLasteinleitung;
    TRadioButton* rbLasteinleitungSchiene;
    TRadioButton* rbLasteinleitungBracket;
    QLabel* lblSchienenPosition;
    TJvComboBox* cbSchienenPosition;
    QLabel* lblMaterial;
    TJvComboBox* cbMaterial;
    QLabel* lblSchiene;
    TJvComboBox* cbSchiene;
    QLabel* lblLaengenTyp;
    TJvComboBox* cbLaengenTyp;
    QLabel* lblLaenge;
    TFormelEditor* feLaenge;
    TJvComboBox* cbLaenge;
    TCheckBox* chkAnkeranzahl;
    TFormelEditor* feAnkeranzahl;
    TJvValidateEdit* edtAnkeranzahl;
    QLabel* lblAnbauteildicke;
    TFormelEditor* feAnbauteildicke;
    TJvValidateEdit* edtAnbauteildicke;
    TCheckBox* chkAbstandsmontage;
    QLabel* lblAbstand;
    TJvValidateEdit* edtAbstand;
    QLabel* lblEinspanngrad;
    TFormelEditor* feEinspanngrad;
    TJvValidateEdit* edtEinspanngrad;
    TScreenTipsPopup* stpAbstandsmontage;

  private:
    void BuildControls();
    // Captions that differ between a member and a bracket design.
    void LoadDesignTexts();

    std::unique_ptr<TSchieneSchraubeEditoren> FEditoren;
};

void RegisterSchieneSchraubePanel();
