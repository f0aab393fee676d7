#pragma once
// The editor object of the four load panels (direct loads and the three bracket panels). It turns a
// control's tag into a value of the current position's loads part or bracket: fills the control's
// items, sets its number format, bounds and unit suffix for the product mode (the numeric fields
// are those of session/LoadEdits.h), shows the model value, and on user input sends the edit to
// the session (only when the value differs).
//
// Tags the panels use: check boxes 6001 fatigue, 6008 design loads, 6009 sliding area, 6010
// pressure strip, 6022 fire; combo boxes 6011 load type, 6023 fire duration, 6024 fire exposure;
// numeric edits 6012 to 6018 and 7001 (loads), 7002 to 7019, 7022, 7025, 7029, 7032, 7035
// (bracket). Any other tag only records itself as the last changed item.

#include "CustomEditoren.h"
#include "PraxorTypeDefs.h"

class TEingabeBelastungEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;

    void ValidateEditEnter(QObject* Sender) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
    // True for the tags of the loads and the bracket; other edits keep the base binding only.
    bool InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) override;

    void Init_chkBemessungslasten(TCheckBox* box, int aTag);
    void Init_chkDynamischeBelastung(TCheckBox* box, int aTag);
    void Init_chkVerschiebebereich(TCheckBox* box, int aTag);
    void Init_chkDruckleiste(TCheckBox* box, int aTag);
    void InitBrandbelastung(TCheckBox* box, int aTag);
    void Init_cbLasttyp(TJvComboBox* box, int aTag);
    void InitFeuerwiderstandsdauer(TJvComboBox* box, int aTag);
    void InitBeflammungsrichtung(TJvComboBox* box, int aTag);

    // The distance shown for load types without a distance of their own: 100 mm or 4 in.
    static double FixedDistanceDisplay(TProductMode mode);
    // The construction the drawing highlights while a bracket edit has the focus; 0 for none.
    static int BracketSortOrder(int tag);
};
