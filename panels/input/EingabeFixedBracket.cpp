/*
 * Builds the bolt, load and force grids of a bracket panel and binds their edits to the channel
 * loads. The Build methods create the controls, the Bind methods attach them to the object from
 * Editoren(), and Texts() supplies the wording that differs between panels. UpdateVisibilities
 * then switches between design forces and load parts with partial factors, and adds up the grid
 * heights for the panel. The edits must be built before they are bound, labelled or shown.
 */
#include "EingabeFixedBracket.h"

#include <QLabel>

#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "EditControls.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "LoadEditors.h"
#include "PraxorParameter.h"

TFixedBracketPanel::TFixedBracketPanel(QWidget* parent) : TBracketPanelBase(parent) {}

void TFixedBracketPanel::BuildBoltRows() {
    TGridPanel* g = gpSchrauben = AddGrid("gpSchrauben", 4);
    lblH3 = AddHeading(g, 0, "lblH3");
    lblSchraubenabstand = AddLabel(g, 1, "lblSchraubenabstand");
    feSchraubenabstand = AddFormula(g, 1, "feSchraubenabstand", "{d}_{s}");
    edtSchraubenabstand = AddEdit(g, 1, "edtSchraubenabstand");
    lblSchraubenanzahl = AddLabel(g, 2, "lblSchraubenanzahl");
    feSchraubenanzahl = AddFormula(g, 2, "feSchraubenanzahl", "{n}_{ }");
    edtSchraubenanzahl = AddEdit(g, 2, "edtSchraubenanzahl");
    chkVerschiebebereich = AddCheckBox(g, 3, "chkVerschiebebereich", false);
    feVerschiebebereich = AddFormula(g, 3, "feVerschiebebereich", "{Δx}_{ }");
    edtVerschiebebereich = AddEdit(g, 3, "edtVerschiebebereich");
}

void TFixedBracketPanel::BuildLoadGrid() {
    // Six rows are reserved, but only 0 and 3 to 5 are filled here; rows 1 and 2 stay free in this
    // method.
    TGridPanel* g = gpLasten = AddGrid("gpLasten", 6);
    lblH2 = AddHeading(g, 0, "lblH2");
    lblBeiwertYg = AddLabel(g, 3, "lblBeiwertYg");
    feBeiwertYg = AddFormula(g, 3, "feBeiwertYg", "{γ}_{G}");
    edtBeiwertYg = AddEdit(g, 3, "edtBeiwertYg");
    lblBeiwertYq = AddLabel(g, 4, "lblBeiwertYq");
    feBeiwertYq = AddFormula(g, 4, "feBeiwertYq", "{γ}_{Q}");
    edtBeiwertYq = AddEdit(g, 4, "edtBeiwertYq");
    chkBemessungslasten = AddCheckBox(g, 5, "chkBemessungslasten", true);
}

void TFixedBracketPanel::BuildForceGrids() {
    TGridPanel* g = gpKraefte = AddGrid("gpKraefte", 3);
    lblNormalkraft = AddLabel(g, 0, "lblNormalkraft");
    // The three force symbols start empty, because LoadResourceStrings sets them according to the
    // design method.
    feNormalkraft = AddFormula(g, 0, "feNormalkraft", QString());
    edtNormalkraft = AddEdit(g, 0, "edtNormalkraft");
    lblQuerkraftVzd = AddLabel(g, 1, "lblQuerkraftVzd");
    feQuerkraftVzd = AddFormula(g, 1, "feQuerkraftVzd", QString());
    edtQuerkraftVzd = AddEdit(g, 1, "edtQuerkraftVzd");
    lblQuerkraftVyd = AddLabel(g, 2, "lblQuerkraftVyd");
    feQuerkraftVyd = AddFormula(g, 2, "feQuerkraftVyd", QString());
    edtQuerkraftVyd = AddEdit(g, 2, "edtQuerkraftVyd");

    gpKraefteErweitert = AddGrid("gpKraefteErweitert", static_cast<int>(std::size(kPartTags)));
    int r = 0;
    // One label and one edit are made for each tag, in the order of kPartTags.
    // BindForcesFactorsAndFire pairs them by index, so edit i must belong to tag i.
    for (int tag : kPartTags) {
        AddLabel(gpKraefteErweitert, r, ("lblLastanteil" + std::to_string(tag)).c_str());
        edtLastanteile.push_back(
            AddEdit(gpKraefteErweitert, r, ("edtLastanteil" + std::to_string(tag)).c_str()));
        ++r;
    }
    // Starts hidden so that both force grids do not show at once; UpdateVisibilities makes the
    // actual choice.
    gpKraefteErweitert->hide();
}

void TFixedBracketPanel::InitEvents() {
    TBracketPanelBase::InitEvents();
    // Has to run before the Bind methods, which use the pointer from Editoren() without testing
    // it.
    CreateEditoren();
    feNormalkraft->SetFontColor(BracketLoadColorRed());
    feQuerkraftVyd->SetFontColor(BracketLoadColorGreen());
    feQuerkraftVzd->SetFontColor(BracketLoadColorBlue());
}

void TFixedBracketPanel::BindBoltEdits() {
    TEingabeBelastungEditoren* e = Editoren();
    e->InitValidateEdit(edtSchraubenabstand, ciBoltSpacing);
    e->InitValidateEdit(edtSchraubenanzahl, ciBoltCount);
    e->InitValidateEdit(edtVerschiebebereich, ciBracketToleranz);
}

void TFixedBracketPanel::BindForcesFactorsAndFire() {
    TEingabeBelastungEditoren* e = Editoren();
    e->InitValidateEdit(edtNormalkraft, ciBracketN);
    e->InitValidateEdit(edtQuerkraftVzd, ciBracketVz);
    e->InitValidateEdit(edtQuerkraftVyd, ciBracketVy);
    // Relies on edtLastanteile holding no more entries than kPartTags, which is the case while
    // BuildForceGrids runs once. A second run would append edits and index past the array.
    for (std::size_t i = 0; i < edtLastanteile.size(); ++i)
        e->InitValidateEdit(edtLastanteile[i], kPartTags[i]);
    e->InitValidateEdit(edtBeiwertYg, ciGammag);
    e->InitValidateEdit(edtBeiwertYq, ciGammaq);
    BindFireLists();
}

void TFixedBracketPanel::LoadResourceStrings() {
    TBracketPanelBase::LoadResourceStrings();
    const TFixedBracketTexts t = Texts();
    SetText(lblH3, t.boltsHeading);
    SetText(lblSchraubenabstand, 1480);
    SetText(lblSchraubenanzahl, 1481);
    SetText(chkVerschiebebereich, t.slidingTolerance);
    SetText(lblH2, t.loadsHeading);
    SetText(lblBeiwertYg, t.gammaG);
    SetText(lblBeiwertYq, t.gammaQ);
    SetText(chkBemessungslasten, 1479);
    SetText(lblNormalkraft, t.normalForce);
    SetText(lblQuerkraftVzd, t.shearVz);
    SetText(lblQuerkraftVyd, t.shearVy);
    LoadFireTexts();
    const bool us = IsUSA();
    // The symbols use other axis letters than the members: the Vzd edit is shown as V with y and
    // the Vyd edit as V with x. The second letter is u in US design and d otherwise.
    feNormalkraft->SetFormel(us ? "{N}_{u}" : "{N}_{d}");
    feQuerkraftVzd->SetFormel(us ? "{V}_{yu}" : "{V}_{yd}");
    feQuerkraftVyd->SetFormel(us ? "{V}_{xu}" : "{V}_{xd}");
}

void TFixedBracketPanel::UpdateVisibilities() {
    const TPosition* position = CurrentPosition();
    if (!position) return;
    const TChannelLoads& loads = position->Loads();

    // The tolerance value and its symbol appear only while the option is on; the check box in the
    // same row stays, so it can be switched on.
    edtVerschiebebereich->setVisible(loads.Verschiebebereich());
    feVerschiebebereich->setVisible(loads.Verschiebebereich());

    UpdatePressureStripRows();

    // Design loads show the three resulting forces and hide both factors. Otherwise the load parts
    // appear together with the factors for G and Q in rows 3 and 4.
    const bool design = loads.Bemessungslasten();
    SetGridPanelVisible(gpLasten, {3, 4}, !design);
    gpKraefte->setVisible(design);
    gpKraefteErweitert->setVisible(!design);
    edtBeiwertYg->setVisible(!design);
    edtBeiwertYq->setVisible(!design);
    // Row 5 is hidden and its check box disabled in either mode, so the mode shown here follows
    // the stored loads alone.
    SetGridPanelVisible(gpLasten, {5}, false);
    chkBemessungslasten->setEnabled(false);

    UpdateFireRows();

    // The sum is taken last, once all rows have their final visibility. The loop handles six grids
    // without a null test, so each one must have been built.
    int needed = 0;
    for (TGridPanel* g :
         {gpBelastung, gpSchrauben, gpLasten, gpKraefte, gpKraefteErweitert, gpFeuerwiderstand}) {
        FitGridPanelHeight(g);
        needed += GetGridPanelHeight(g);
    }
    ApplyPanelHeight(needed);
}
