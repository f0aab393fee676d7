#pragma once
// What the top-of-slab and the front-face bracket panels share: brackets of a fixed shape whose
// bolts are given as a spacing and a count, three design load components and the grids below
// the bracket's own rows.

#include "BracketPanelBase.h"
#include "ChangeItems.h"

struct TFixedBracketTexts {
    int boltsHeading, slidingTolerance, loadsHeading, gammaG, gammaQ, normalForce, shearVz, shearVy;
};

class TFixedBracketPanel : public TBracketPanelBase {
    Q_OBJECT
  public:
    explicit TFixedBracketPanel(QWidget* parent = nullptr);

    void InitEvents() override;
    void LoadResourceStrings() override;
    void UpdateVisibilities() override;

    TGridPanel* gpBelastung = nullptr;
    QLabel* lblH1 = nullptr;

    // gpSchrauben: bolts as spacing and count, sliding tolerance
    TGridPanel* gpSchrauben = nullptr;
    QLabel *lblH3 = nullptr, *lblSchraubenabstand = nullptr, *lblSchraubenanzahl = nullptr;
    TFormelEditor *feSchraubenabstand = nullptr, *feSchraubenanzahl = nullptr, *feVerschiebebereich = nullptr;
    TJvValidateEdit *edtSchraubenabstand = nullptr, *edtSchraubenanzahl = nullptr,
                    *edtVerschiebebereich = nullptr;
    TCheckBox* chkVerschiebebereich = nullptr;

    // gpLasten: heading, two load point rows (by panel), partial factors, design-load switch
    TGridPanel* gpLasten = nullptr;
    QLabel *lblH2 = nullptr, *lblBeiwertYg = nullptr, *lblBeiwertYq = nullptr;
    TFormelEditor *feBeiwertYg = nullptr, *feBeiwertYq = nullptr;
    TJvValidateEdit *edtBeiwertYg = nullptr, *edtBeiwertYq = nullptr;
    TCheckBox* chkBemessungslasten = nullptr;

    // gpKraefte: design loads
    TGridPanel* gpKraefte = nullptr;
    QLabel *lblNormalkraft = nullptr, *lblQuerkraftVzd = nullptr, *lblQuerkraftVyd = nullptr;
    TFormelEditor *feNormalkraft = nullptr, *feQuerkraftVzd = nullptr, *feQuerkraftVyd = nullptr;
    TJvValidateEdit *edtNormalkraft = nullptr, *edtQuerkraftVzd = nullptr, *edtQuerkraftVyd = nullptr;

    // gpKraefteErweitert: dead and live parts of N and Vz, never shown for a bracket; the edits
    // only record their tags.
    TGridPanel* gpKraefteErweitert = nullptr;
    std::vector<TJvValidateEdit*> edtLastanteile;
    static constexpr int kPartTags[] = {ciBracketNg, ciBracketNq, ciBracketVzg, ciBracketVzq};

  protected:
    void BuildBoltRows();
    void BuildLoadGrid();
    void BuildForceGrids();
    // Bindings both panels make: spacing, count and tolerance; then, after their load point,
    // the forces, the hidden parts, the partial factors and the fire lists.
    void BindBoltEdits();
    void BindForcesFactorsAndFire();
    virtual TFixedBracketTexts Texts() const = 0;
    // Rows of the pressure strip, shown while it is switched on; the front-face bracket has none.
    virtual void UpdatePressureStripRows() {}
};
