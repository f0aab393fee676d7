#pragma once
// Shear reinforcement panel of the two US design methods: edge reinforcement on or off, its bar
// sizes and spacing.

#include "BewehrungQuerPanelBase.h"

class TfrmEingabeBewehrungQuerUS : public TfrmBewehrungQuerPanelBase {
    Q_OBJECT
  public:
    explicit TfrmEingabeBewehrungQuerUS(QWidget* parent = nullptr);

    void InitEditoren() override;
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;

  private:
    TCheckBox* chkRandbewehrungQuerzug;
};
