#pragma once
// Load panel of a position whose loads come through a bracket with two lips on the front face of
// a member. It has no pressure strip.

#include "EingabeFixedBracket.h"

class TfrmEingabeFrontFaceBracket : public TFixedBracketPanel {
    Q_OBJECT
  public:
    explicit TfrmEingabeFrontFaceBracket(QWidget *parent = nullptr);

    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;

    QLabel *lblUeberstandOben = nullptr, *lblUeberstandUnten = nullptr, *lblBreite = nullptr,
           *lblHoehe = nullptr, *lblAbstandLaschen = nullptr, *lblLastabstandOben = nullptr,
           *lblLastabstandVorn = nullptr;
    TFormelEditor *feUeberstandOben = nullptr, *feUeberstandUnten = nullptr, *feBreite = nullptr,
                  *feHoehe = nullptr, *feAbstandLaschen = nullptr, *feLastabstandOben = nullptr,
                  *feLastabstandVorn = nullptr;
    TJvValidateEdit *edtUeberstandOben = nullptr, *edtUeberstandUnten = nullptr, *edtBreite = nullptr,
                    *edtHoehe = nullptr, *edtAbstandLaschen = nullptr, *edtLastabstandOben = nullptr,
                    *edtLastabstandVorn = nullptr;

  protected:
    TFixedBracketTexts Texts() const override;
};
