/*
 * Declares the widgets of this panel and the overrides it adds to its fixed-bracket base; each
 * dimension has a label, a formula editor and a numeric edit, all null until they are created.
 */
#pragma once
// Load panel of a position whose loads come through an angle bracket on top of a slab.

#include "EingabeFixedBracket.h"

class TfrmEingabeTopOfSlabBracket : public TFixedBracketPanel {
    Q_OBJECT
  public:
    explicit TfrmEingabeTopOfSlabBracket(QWidget *parent = nullptr);

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    // Declaring this overload hides the others of the same name, so the using-declaration below
    // brings those of TfrmCustomEingabe back into reach.
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;

    // The three pointer groups list the same eight dimensions in the same order; keep them in step
    // when adding one.
    QLabel *lblUeberstandHinten = nullptr, *lblUeberstandVorn = nullptr, *lblHoehe = nullptr,
           *lblBreite = nullptr, *lblDruckleisteBreite = nullptr, *lblDruckleisteAbstand = nullptr,
           *lblLastabstandLinks = nullptr, *lblLastabstandUnten = nullptr;
    TFormelEditor *feUeberstandHinten = nullptr, *feUeberstandVorn = nullptr, *feHoehe = nullptr,
                  *feBreite = nullptr, *feDruckleisteBreite = nullptr, *feDruckleisteAbstand = nullptr,
                  *feLastabstandLinks = nullptr, *feLastabstandUnten = nullptr;
    TJvValidateEdit *edtUeberstandHinten = nullptr, *edtUeberstandVorn = nullptr, *edtHoehe = nullptr,
                    *edtBreite = nullptr, *edtDruckleisteBreite = nullptr, *edtDruckleisteAbstand = nullptr,
                    *edtLastabstandLinks = nullptr, *edtLastabstandUnten = nullptr;
    TCheckBox *chkDruckleiste = nullptr;

  protected:
    TFixedBracketTexts Texts() const override;
    void UpdatePressureStripRows() override;
};
