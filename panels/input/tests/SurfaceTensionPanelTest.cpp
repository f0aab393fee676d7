// The surface and tension reinforcement panels: the three classes of surface reinforcement, the
// stirrup lists of the modes and the rows the presence switch shows.
#include <QLabel>

#include "BewehrungZugEditoren.h"
#include "EingabeBewehrungFlaeche.h"
#include "EingabeBewehrungZug.h"
#include "InputDefaults.h"
#include "ReinforcementPanelScreenshot.h"
#include "ReinforcementPanelTestSupport.h"

namespace surface_tension_panel_test {

namespace {

using Rows = std::vector<int>;

class SurfacePanelTest : public ReinforcementPanelFixture {
  protected:
    TReinforcement& Surface() { return position->Reinforcement(); }
};

class TensionPanelTest : public ReinforcementPanelFixture {
  protected:
    TReinforcementTension& Tension() { return position->ReinforcementTension(); }
    // Resets the position and then opens the panel, so the controls are filled from the defaults.
    // The defaults depend on the mode, so SetMode has to come before; tension values set earlier
    // may be overwritten.
    TfrmEingabeBewehrungZug* OpenReset() {
        SetInputDefaults(*position);
        return Open<TfrmEingabeBewehrungZug>();
    }
};

}  // namespace

TEST_F(SurfacePanelTest, DenseThenUnreinforcedKeepsTheBarsOfTheDenseChoice) {
    Open<TfrmEingabeBewehrungFlaeche>();
    // click() acts like the user's mouse and fires the button's event, so the model is written
    // through the panel.
    Find<TRadioButton>("rbKonstruktiveBewehrungDicht")->click();
    EXPECT_TRUE(Surface().Vorhanden());
    EXPECT_DOUBLE_EQ(Surface().ds(), 12);
    EXPECT_DOUBLE_EQ(Surface().s(), 90);
    EXPECT_EQ(Surface().GetBewehrungsTypEU(), btDicht);
    // Exactly one change is expected in the drawing list, so opening the panel must not have
    // caused any.
    EXPECT_EQ(drawing, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));

    panel->UpdateEditoren();  // the panel opened again shows the dense choice
    EXPECT_TRUE(Find<TRadioButton>("rbKonstruktiveBewehrungDicht")->isChecked());

    Find<TRadioButton>("rbKonstruktiveBewehrungKeine")->click();
    // Choosing no reinforcement clears only the presence flag. Diameter and spacing stay at 12 and
    // 90, so code that reads them has to ask Vorhanden() first.
    EXPECT_FALSE(Surface().Vorhanden());
    EXPECT_DOUBLE_EQ(Surface().ds(), 12);
    EXPECT_DOUBLE_EQ(Surface().s(), 90);
    EXPECT_FALSE(Find<TRadioButton>("rbKonstruktiveBewehrungDicht")->isChecked());
}

TEST_F(SurfacePanelTest, NormalReinforcementIsEightMillimetreBarsAtTwoHundred) {
    Open<TfrmEingabeBewehrungFlaeche>();
    Find<TRadioButton>("rbKonstruktiveBewehrungNormal")->click();
    EXPECT_TRUE(Surface().Vorhanden());
    EXPECT_DOUBLE_EQ(Surface().ds(), 8);
    EXPECT_DOUBLE_EQ(Surface().s(), 200);
    EXPECT_EQ(Surface().GetBewehrungsTypEU(), btNormal);
}

TEST_F(SurfacePanelTest, TheResetLeavesTheConcreteUnreinforcedAndTheBarFitsThreeRows) {
    // Set beforehand so that the reset has something to clear; otherwise the check below could
    // pass without the reset doing anything.
    Surface().SetVorhanden(true);
    SetInputDefaults(*position);
    EXPECT_FALSE(Surface().Vorhanden());
    Open<TfrmEingabeBewehrungFlaeche>();
    EXPECT_TRUE(Find<TRadioButton>("rbKonstruktiveBewehrungKeine")->isChecked());
    // Three rows of 24 pixels each, at the 96 pixels per inch the fixture sets.
    EXPECT_EQ(panel->GetGridPanelHeight(Find<TGridPanel>("gpBewehrungFlaeche")), 72);
    EXPECT_EQ(Find<TRadioButton>("rbKonstruktiveBewehrungDicht")->text(),
              "Concrete with dense reinforcement");
    auto* dense = Find<TScreenTipsPopup>("stpkonstruktiveBewehrungDicht");
    EXPECT_EQ(dense->Associate(), Find<TRadioButton>("rbKonstruktiveBewehrungDicht"));
    EXPECT_EQ(dense->Manager(), panel->stmMain());
    EXPECT_EQ(dense->Header, "Reinforcement");
    EXPECT_EQ(dense->Description,
              QStringList{"Dense reinforcement reduces the capacity of the anchorage in concrete."});
    EXPECT_FALSE(dense->Picture.isNull());
    auto* normal = Find<TScreenTipsPopup>("stpkonstruktiveBewehrungNormal");
    EXPECT_EQ(normal->Header, "Reinforcement");
    // The tip for normal reinforcement has only a heading and a picture, and still counts as a
    // hint to show below.
    EXPECT_TRUE(normal->Description.isEmpty());
    EXPECT_FALSE(normal->Picture.isNull());
    for (auto* tip : {dense, normal, Find<TScreenTipsPopup>("stpkonstruktiveBewehrungKeine")}) {
        EXPECT_FALSE(tip->Visible);
        EXPECT_FALSE(tip->ShowFooter);
    }
    EXPECT_TRUE(ShowHint(Find<TRadioButton>("rbKonstruktiveBewehrungDicht")));
    EXPECT_TRUE(ShowHint(Find<TRadioButton>("rbKonstruktiveBewehrungNormal")));
    EXPECT_FALSE(ShowHint(Find<TRadioButton>("rbKonstruktiveBewehrungKeine")));
}

TEST_F(SurfacePanelTest, ScreenTipsFollowTheOption) {
    TPraxorRegistry options;
    // Loading first keeps the other options as they are when the set is saved. The file lies in
    // the fixture's temporary folder, so the user's own options are not touched.
    options.Load();
    options.HintsAnzeigen = false;
    ASSERT_TRUE(options.SaveOptions());
    // The option has to be saved before the panel opens, because the panel decides on its hints
    // while it is being set up.
    Open<TfrmEingabeBewehrungFlaeche>();
    EXPECT_FALSE(ShowHint(Find<TRadioButton>("rbKonstruktiveBewehrungDicht")));
    EXPECT_FALSE(ShowHint(Find<TRadioButton>("rbKonstruktiveBewehrungNormal")));
    // Switching the hints off does not empty the tips; only the controls' hint flag changes.
    EXPECT_EQ(Find<TScreenTipsPopup>("stpkonstruktiveBewehrungDicht")->Header, "Reinforcement");
}

TEST_F(TensionPanelTest, ThePresenceSwitchShowsTheStirrupRowsAndZooms) {
    OpenReset();
    // Hidden rows stay in the grid with height 0, so the row indices do not shift. The first row
    // holds the switch itself.
    EXPECT_EQ(RowHeights("gpBewehrungZug"), (Rows{24, 0, 0, 0, 0}));
    EXPECT_FALSE(Shown("cbAnzahlZug"));
    Find<TCheckBox>("chkBewehrungVorhandenZug")->setChecked(true);
    EXPECT_EQ(Tension().Typ(), rttZulage);
    EXPECT_EQ(RowHeights("gpBewehrungZug"), (Rows{24, 24, 24, 24, 24}));
    EXPECT_TRUE(Shown("cbVerbundbereichZug"));
    EXPECT_EQ(drawing, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBewehrungZug}));

    // Emptied so that the comparison below sees only what switching off causes: a zoom back to the
    // concrete instead of to the reinforcement.
    drawing.clear();
    Find<TCheckBox>("chkBewehrungVorhandenZug")->setChecked(false);
    EXPECT_EQ(Tension().Typ(), rttNone);
    EXPECT_EQ(RowHeights("gpBewehrungZug"), (Rows{24, 0, 0, 0, 0}));
    EXPECT_EQ(panel->GetGridPanelHeight(Find<TGridPanel>("gpBewehrungZug")), 24);
    EXPECT_FALSE(Shown("cbDurchmesserBuegelZug"));
    EXPECT_EQ(drawing, (std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomBeton}));
}

TEST_F(TensionPanelTest, TheListsWriteTheModelOnlyWhenTheValueDiffers) {
    OpenReset();
    Find<TCheckBox>("chkBewehrungVorhandenZug")->setChecked(true);
    // Switching the reinforcement on has already raised an event, so the picks are counted from
    // here.
    const int before = changeEvents;
    // The reset has set one stirrup per bolt, so picking 1 changes nothing and sends no edit. The
    // four picks after it all differ from the defaults and count once each.
    Pick("cbAnzahlZug", 1);
    EXPECT_EQ(changeEvents, before);
    Pick("cbAnzahlZug", 2);
    Pick("cbDurchmesserBuegelZug", 12);
    Pick("cbVerbundbereichZug", VBII);
    Pick("cbZugBuegelForm", zbfWinkelBuegl);
    EXPECT_EQ(changeEvents, before + 4);
    EXPECT_EQ(Tension().AnzahlProBolzen(), 2);
    EXPECT_DOUBLE_EQ(Tension().ds(), 12);
    EXPECT_EQ(Tension().VB(), VBII);
    EXPECT_EQ(Tension().BuegelForm(), zbfWinkelBuegl);
}

TEST_F(TensionPanelTest, AnUnlistedDiameterShowsTheFirstItemAndKeepsTheModel) {
    OpenReset();
    // 20 is written straight to the model and is not in the list. The box then falls back to its
    // first item, but filling it must not write that 6 back, or opening the panel would alter the
    // design.
    Tension().Setds(20);
    panel->UpdateEditoren();
    EXPECT_EQ(SelectedText("cbDurchmesserBuegelZug"), "6 mm");
    EXPECT_DOUBLE_EQ(Tension().ds(), 20);
}

TEST_F(TensionPanelTest, TheResetGivesTheDefaultsOfEachMode) {
    struct Case {
        TProductMode mode;
        double ds;
        double fyk;
        const char* item;
    };
    // Both US modes default to the same bar in different units: 0.375 * 25.4 = 9.525, shown as "#
    // 3" either way.
    for (const Case& c : {Case{pmEurope, 8, 500, "8 mm"}, Case{pmUSA_imperial, 0.375, 60000, "# 3"},
                          Case{pmUSA_metric, 9.525, 414, "# 3"}}) {
        SetMode(c.mode);
        // Type and shape are set away from their defaults in each round, so the reset has to
        // restore them. The mode is printed with each check to tell which round failed.
        Tension().SetTyp(rttZulage);
        Tension().SetBuegelForm(zbfWinkelBuegl);
        OpenReset();
        EXPECT_EQ(Tension().Typ(), rttNone) << c.mode;
        EXPECT_DOUBLE_EQ(Tension().ds(), c.ds) << c.mode;
        EXPECT_DOUBLE_EQ(Tension().fyk(), c.fyk) << c.mode;
        EXPECT_EQ(Tension().BuegelForm(), zbfGeraderBuegel) << c.mode;
        EXPECT_EQ(Tension().AnzahlProBolzen(), 1) << c.mode;
        EXPECT_EQ(SelectedText("cbDurchmesserBuegelZug"), c.item) << c.mode;
    }
}

TEST_F(TensionPanelTest, UsModesHideTheBondConditionAndWriteBarSizes) {
    SetMode(pmUSA_metric);
    OpenReset();
    // 12.7 is half an inch in millimetres and so a number 4 bar. The write bypasses the panel,
    // which shows it only after UpdateEditoren.
    Tension().Setds(12.7);
    panel->UpdateEditoren();
    EXPECT_EQ(SelectedText("cbDurchmesserBuegelZug"), "# 4");
    Find<TCheckBox>("chkBewehrungVorhandenZug")->setChecked(true);
    // The fourth row, the bond condition, stays at height 0 although the reinforcement is switched
    // on; the shape row after it is shown.
    EXPECT_EQ(RowHeights("gpBewehrungZug"), (Rows{24, 24, 24, 0, 24}));
    EXPECT_FALSE(Shown("cbVerbundbereichZug"));
    EXPECT_TRUE(Shown("cbZugBuegelForm"));
    // In the US modes the items carry bar sizes, not diameters, and the write converts them to the
    // unit of the mode: number 5 is 5/8 inch, 0.625 * 25.4 = 15.875 in metric, while number 4
    // below gives 0.5 in imperial.
    Pick("cbDurchmesserBuegelZug", rbst5);
    EXPECT_DOUBLE_EQ(Tension().ds(), 15.875);

    SetMode(pmUSA_imperial);
    // SetMode changes only the model, so the open panel has to be refreshed before a pick is
    // written in the new unit.
    panel->UpdateEditoren();
    Pick("cbDurchmesserBuegelZug", rbst4);
    EXPECT_DOUBLE_EQ(Tension().ds(), 0.5);
}

TEST_F(TensionPanelTest, CaptionsComeFromTheTexts) {
    OpenReset();
    EXPECT_EQ(Find<TCheckBox>("chkBewehrungVorhandenZug")->text(), "Additional reinforcement available?");
    EXPECT_EQ(Find<QLabel>("lblDurchmesserBuegelZug")->text(), "Diameter of stirrups");
    EXPECT_EQ(Find<QLabel>("lblZugBuegelForm")->text(), "Stirrup shape");
    // The values are compared in list order: the straight stirrup is the default, yet it stands
    // second.
    EXPECT_EQ(ItemValues("cbZugBuegelForm"), (Rows{zbfWinkelBuegl, zbfGeraderBuegel}));
    EXPECT_EQ(SelectedText("cbZugBuegelForm"), "Straight stirrup");
}

TEST_F(SurfacePanelTest, Screenshots) {
    Open<TfrmEingabeBewehrungFlaeche>();
    Find<TRadioButton>("rbKonstruktiveBewehrungNormal")->click();
    WritePanelScreenshot(*panel, "surface-reinforcement-europe");
    // The editors are released before the panel is destroyed, in the same order as in TearDown.
    // The mode then changes while no panel is open, and the next one is built for it.
    panel->FreeEditoren();
    panel.reset();
    SetMode(pmUSA_imperial);
    Open<TfrmEingabeBewehrungFlaeche>();
    WritePanelScreenshot(*panel, "surface-reinforcement-us-imperial");
}

TEST_F(TensionPanelTest, Screenshots) {
    OpenReset();
    // Switched on so that the picture shows the stirrup rows and not just the switch.
    Find<TCheckBox>("chkBewehrungVorhandenZug")->setChecked(true);
    WritePanelScreenshot(*panel, "tension-reinforcement-europe");
    panel->FreeEditoren();
    panel.reset();
    SetMode(pmUSA_imperial);
    OpenReset();
    Find<TCheckBox>("chkBewehrungVorhandenZug")->setChecked(true);
    WritePanelScreenshot(*panel, "tension-reinforcement-us-imperial");
}

TEST_F(TensionPanelTest, ThePresenceSwitchCarriesTheTensionTipWhileTheOptionIsOn) {
    OpenReset();
    auto* tip = Find<TScreenTipsPopup>("stpBewehrungVorhandenZug");
    EXPECT_EQ(tip->Associate(), Find<TCheckBox>("chkBewehrungVorhandenZug"));
    EXPECT_EQ(tip->Manager(), panel->stmMain());
    EXPECT_EQ(tip->Header, "Additional reinforcement for tension");
    // The two empty entries before the text belong to the description and must be kept when the
    // tip is filled.
    EXPECT_EQ(tip->Description, (QStringList{"", "", "additional reinforcement tension"}));
    EXPECT_FALSE(tip->Picture.isNull());
    EXPECT_FALSE(tip->Visible);
    EXPECT_TRUE(ShowHint(Find<TCheckBox>("chkBewehrungVorhandenZug")));

    TPraxorRegistry options;
    options.Load();
    options.HintsAnzeigen = false;
    ASSERT_TRUE(options.SaveOptions());
    // Loading the texts again also reads the option again, so an open panel follows a changed
    // setting without being reopened.
    panel->LoadResourceStrings();
    EXPECT_FALSE(ShowHint(Find<TCheckBox>("chkBewehrungVorhandenZug")));
}

}  // namespace surface_tension_panel_test
