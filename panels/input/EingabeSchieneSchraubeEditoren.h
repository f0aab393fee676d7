#pragma once
// Binds the channel and bolt panel's controls to the position's geometry and channel parts and
// reads the channel catalogue for the channel and length lists.

#include <functional>
#include <string>

#include "CommonTypeDefs.h"
#include "CustomEditoren.h"

class TDBRail;
class TDBRailsList;
class TDBRailsLengthlist;

// The stand-in GUID for "no channel".
inline constexpr const char* kNoChannelGuid = " ";

class TSchieneSchraubeEditoren : public TCustomEditoren {
  public:
    using TCustomEditoren::TCustomEditoren;

    TDBRailsList* DBRailsList() const { return FDBRailsList; }
    void SetDBRailsList(TDBRailsList* value) { FDBRailsList = value; }
    TDBRailsLengthlist* DBRailsLengthList() const { return FDBRailsLengthList; }
    void SetDBRailsLengthList(TDBRailsLengthlist* value) { FDBRailsLengthList = value; }
    // Where a new load introduction goes (the program asks before it switches anything); unbound,
    // the choice is sent as an edit that writes nothing.
    std::function<void(int item)> OnLoadIntroduction;

    void Init_rbLasteinleitungSchiene(TRadioButton* aRadioButton, int aTag);
    void Init_rbLasteinleitungBracket(TRadioButton* aRadioButton, int aTag);
    void Init_chkAnkeranzahl(TCheckBox* aCheckBox, int aTag);
    void Init_chkAbstandsmontage(TCheckBox* aCheckBox, int aTag);
    void Init_cbSchienenPosition(TJvComboBox* aComboBox, int aTag);
    void Init_cbMaterial(TJvComboBox* aComboBox, int aTag);
    void Init_cbLaengenTyp(TJvComboBox* aComboBox, int aTag);
    // Refills the channel list with the position's channel choices and selects its channel; a
    // single channel the list does not offer gives way to all channels (an edit of the channel).
    void Init_cbSchiene(TJvComboBox* aComboBox, int aTag);
    void Init_cbLaenge(TJvComboBox* aComboBox, int aTag);

    bool InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) override;

    void ValidateEditEnter(QObject* Sender) override;
    void ValidateEditExit(QObject* Sender) override;
    void ComboBoxChange(QObject* Sender) override;
    void ComboBoxExit(QObject* Sender) override;
    void CheckBoxClick(QObject* Sender) override;
    void RadioButtonClick(QObject* Sender) override;

  private:
    void TypedLength(TJvComboBox* box);
    // A typed free length: whole millimetres from the text's digits, or inches with their
    // fraction; held within the catalogue's lengths (limit -1 raised to the shortest, 1 lowered
    // to the longest). False when the text holds no digit.
    struct TTypedLength {
        double value = 0;
        int limit = 0;
    };
    bool ReadTypedLength(const QString& text, double typed, bool imperial, TTypedLength& length) const;

    TDBRailsList* FDBRailsList = nullptr;
    TDBRailsLengthlist* FDBRailsLengthList = nullptr;
};
