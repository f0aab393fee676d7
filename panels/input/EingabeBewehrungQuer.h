#pragma once
// Shear reinforcement panel of European design: no reinforcement, rear suspended reinforcement
// at the anchor, or edge reinforcement under one of two rule sets.

#include "BewehrungQuerPanelBase.h"

class TfrmEingabeBewehrungQuer : public TfrmBewehrungQuerPanelBase {
    Q_OBJECT
  public:
    explicit TfrmEingabeBewehrungQuer(QWidget* parent = nullptr);

    void InitEvents() override;
    void InitEditoren() override;
    void LoadScreenTips() override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;

  protected:
    void RebindAfterRuleChange() override;
    void RebindAfterKindChange() override;

  private:
    TJvComboBox* cbRandbewehrungQuerzug;
    QLabel* lblAnzahlQuer;
    TFormelEditor* feAnzahlQuer;
    TJvComboBox* cbAnzahlQuer;
    QLabel* lblTypZulageQuer;
    TJvComboBox* cbTypZulageQuer;
    QLabel* lblVerbundbereichQuer;
    TJvComboBox* cbVerbundbereichQuer;
    QLabel* lblBerechnungsvorschrift;
    TJvComboBox* cbBerechnungsvorschrift;
};
