#pragma once
// Load panel of a position whose loads come through a general bracket: the bracket's position
// along the channel, its protrusions and width, an optional pressure strip, the load point, the
// six design load components, the sliding tolerance, the fire exposure and the free list of bolt
// positions, edited in a grid with add and delete commands.

#include <QAction>
#include <functional>

#include "BracketPanelBase.h"

class TBracketScrewModel;
class TBracketScrewTree;
class TBracketScrewToolBar;
class TVSTBracketEditLink;

class TfrmEingabeGeneralBracket : public TBracketPanelBase {
    Q_OBJECT
  public:
    explicit TfrmEingabeGeneralBracket(QWidget* parent = nullptr);
    ~TfrmEingabeGeneralBracket() override;

    void InitEvents() override;
    void InitEditoren() override;
    void LoadResourceStrings() override;
    void NotifyChange(int item) override;
    void UpdateVisibilities() override;
    void ConstructionClicked(int aSortOrder) override;
    using TfrmCustomEingabe::ConstructionClicked;

    void actAddNodeExecute();
    void actDeleteNodeExecute();

    // Asks whether the selected bolt is to be deleted; the program asks in a warning box, tests
    // answer themselves.
    std::function<bool(const QString& question)> AskDeleteBolt;

    // gpBelastung: bracket and load point
    TGridPanel* gpBelastung = nullptr;
    QLabel *lblH1 = nullptr, *lblPositionLinks = nullptr, *lblUeberstandHinten = nullptr,
           *lblUeberstandVorn = nullptr, *lblBreite = nullptr, *lblDruckleisteBreite = nullptr,
           *lblDruckleisteAbstand = nullptr, *lblH2 = nullptr, *lblLastabstandLinks = nullptr,
           *lblLastabstandVorn = nullptr, *lblBeiwertYg = nullptr, *lblBeiwertYq = nullptr;
    TFormelEditor *fePositionLinks = nullptr, *feUeberstandHinten = nullptr, *feUeberstandVorn = nullptr,
                  *feBreite = nullptr, *feDruckleisteBreite = nullptr, *feDruckleisteAbstand = nullptr,
                  *feLastabstandLinks = nullptr, *feLastabstandUnten = nullptr, *feBeiwertYg = nullptr,
                  *feBeiwertYq = nullptr;
    TJvValidateEdit *edtPositionLinks = nullptr, *edtUeberstandHinten = nullptr, *edtUeberstandVorn = nullptr,
                    *edtBreite = nullptr, *edtDruckleisteBreite = nullptr, *edtDruckleisteAbstand = nullptr,
                    *edtLastabstandLinks = nullptr, *edtLastabstandVorn = nullptr, *edtBeiwertYg = nullptr,
                    *edtBeiwertYq = nullptr;
    TCheckBox *chkDruckleiste = nullptr, *chkBemessungslasten = nullptr;

    // gpLasten: the six design load components
    TGridPanel* gpLasten = nullptr;
    QLabel *lblNormalkraft = nullptr, *lblQuerkraftVzd = nullptr, *lblQuerkraftVyd = nullptr,
           *lblTorsionsmoment = nullptr, *lblBiegemomentY = nullptr, *lblBiegemomentZ = nullptr;
    TFormelEditor *feNormalkraft = nullptr, *feQuerkraftVzd = nullptr, *feQuerkraftVyd = nullptr,
                  *feTorsionsmoment = nullptr, *feBiegemomentY = nullptr, *feBiegemomentZ = nullptr;
    TJvValidateEdit *edtNormalkraft = nullptr, *edtQuerkraftVzd = nullptr, *edtQuerkraftVyd = nullptr,
                    *edtTorsionsmoment = nullptr, *edtBiegemomentY = nullptr, *edtBiegemomentZ = nullptr;

    // gpLastenErweitert: dead and live parts, for loads that are not design loads (never for a
    // bracket, whose loads are always design loads); the edits only record their tags.
    TGridPanel* gpLastenErweitert = nullptr;
    std::vector<TJvValidateEdit*> edtLastanteile;

    // gpSchrauben: bolt heading and sliding tolerance
    TGridPanel* gpSchrauben = nullptr;
    QLabel* lblH3 = nullptr;
    TCheckBox* chkVerschiebebereich = nullptr;
    TFormelEditor* feVerschiebebereich = nullptr;
    TJvValidateEdit* edtVerschiebebereich = nullptr;

    TBracketScrewTree* vstScrewPosition = nullptr;
    TBracketScrewModel* ScrewModel() const { return FScrewModel; }
    TBracketScrewToolBar* tlbMenu = nullptr;
    QAction* actAddNode = nullptr;
    QAction* actDeleteNode = nullptr;
    QAction* btnSeparator = nullptr;

  private:
    void BuildBracketGrid();
    void BuildLoadGrid();
    void BuildPartsGrid();
    void BuildBoltRows();
    void BuildBoltGrid();
    void RefillGrid();
    void UpdateDeleteButton();
    void SetLoadFormulas();

    TBracketScrewModel* FScrewModel = nullptr;
    TVSTBracketEditLink* FBoltEditor = nullptr;
};
