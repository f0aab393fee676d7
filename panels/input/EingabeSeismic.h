#pragma once
// Seismic panel (US design methods only): the seismic design category, the design option B, C or
// D with the load amplification factor, and the seismic portions of the loads, either per channel
// load in a small grid or as the six seismic forces and moments of a bracket.
//
// The bracket rows are captioned with the channel's axes while their values are the bracket's: the
// bracket's y shear is the channel's x shear, its z shear the channel's y shear, and its moments
// about x, y and z the channel's torsion and its bending about x and y.

#include <memory>

#include "CustomEingabe.h"
#include "EingabeSeismicEditoren.h"

class QLabel;
class TFormelEditor;
class TGridPanel;
class TInPlaceGrid;
class TSeismicLoadGridModel;
class TVSTSeismicEditLink;

class TfrmEingabeSeismic : public TfrmCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmEingabeSeismic(QWidget* parent = nullptr);
    ~TfrmEingabeSeismic() override;

    void FreeEditoren() override;
    void InitEvents() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;
    // The design options' texts are long and shown only for the categories C to F: the panel asks
    // for their width whether they are shown or not, so that the column never cuts them off and
    // does not change its width when they appear.
    int NeededWidth() const override;

    TInPlaceGrid* LoadGrid() const { return vstBelastung; }
    TSeismicLoadGridModel* LoadGridModel() const { return FLoadModel; }
    bool VxdEnable() const { return FVxdEnable; }
    // The height the grid takes when it is shown.
    int LoadGridHeight() const;
    // The panel's content height: the rows shown plus the grid or the bracket loads.
    int PanelHeight() const { return FPanelHeight; }

  private:
    void InitLoadGrid();
    void FillLoadGrid();
    void FocusLoadRow(int row);
    void FitHeaderToCaptions();
    void InitOptionButtons();
    bool ShowsSeismicLoads() const;
    bool IsDirectPosition() const;
    bool IsBracketPosition() const;

    std::unique_ptr<TSeismicEditoren> FEditoren;
    bool FVxdEnable = true;
    int FPanelHeight = 0;

    TGridPanel* gpSeismic;
    TJvComboBox* cbSeismicKategorie;
    QLabel* lblSeismicKategorie;
    TRadioButton* rbSeismischeBemessungOptionB;
    TRadioButton* rbSeismischeBemessungOptionC;
    TRadioButton* rbSeismischeBemessungOptionD;
    TFormelEditor* feSeismischeBemessungOptionD;
    TJvValidateEdit* edtSeismicValue;

    TGridPanel* gpBelastung;
    struct BracketRow {
        QLabel* label;
        TFormelEditor* formula;
        TJvValidateEdit* edit;
    };
    BracketRow FBracketRows[6];

    TInPlaceGrid* vstBelastung;
    TSeismicLoadGridModel* FLoadModel = nullptr;
    TVSTSeismicEditLink* FLoadLink = nullptr;
};
