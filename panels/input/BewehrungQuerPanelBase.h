#pragma once
// What the European and the US shear reinforcement panels share: the editor object, the rows of
// the two diameters and the spacing, and what they show again once the session has coupled kind,
// rule set and presence switches after a change of the kind or the rule.

#include <memory>

#include "BewehrungQuerEditoren.h"
#include "CustomEingabe.h"
#include "ScreenTips.h"

class QLabel;
class TFormelEditor;
class TGridPanel;

class TfrmBewehrungQuerPanelBase : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmBewehrungQuerPanelBase(int rowCount, QWidget* parent = nullptr);
    ~TfrmBewehrungQuerPanelBase() override;

    void FreeEditoren() override;
    void InitEvents() override;
    void NotifyChange(int item) override;
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;

    TBewehrungQuerEditoren* Editoren() const { return FEditoren.get(); }
    TGridPanel* GridPanel() const { return gpBewehrungQuer; }

  protected:
    // The European panel rebuilds its type list (and rule list) from what the coupling wrote.
    virtual void RebindAfterRuleChange() {}
    virtual void RebindAfterKindChange() {}
    // Binds the presence switches, the diameter lists and the spacing edit.
    void InitCommonEditoren();
    void LoadCommonCaptions();
    // Enabled states of rows 1 to 3, which both panels derive alike.
    void EnableCommonRows();
    void ShowCommonRows(bool visible);
    bool Bound() const { return FEditoren && CurrentPosition(); }

    std::unique_ptr<TBewehrungQuerEditoren> FEditoren;
    TGridPanel* gpBewehrungQuer;
    TCheckBox* chkDurchmesserRandstab;
    TFormelEditor* feDurchmesserRandstab;
    TJvComboBox* cbDurchmesserRandstab;
    TCheckBox* chkDurchmesserZulageQuer;
    TFormelEditor* feDurchmesserZulageQuer;
    TJvComboBox* cbDurchmesserZulageQuer;
    QLabel* lblAbstandQuer;
    TFormelEditor* feAbstandQuer;
    TJvValidateEdit* edtAbstandQuer;
    // The European panel shows it over its kind list; the US panel only hides it.
    TScreenTipsPopup* stpRandbewehrungQuerzug;
};
