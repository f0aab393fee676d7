// The bolt choice on the sample catalogue.

#include <gtest/gtest.h>

#include "BoltChoice.h"
#include "CalcDriverTextsTestSupport.h"
#include "CalcTestPosition.h"
#include "CommonFolders.h"
#include "GetResources.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

namespace bolt_choice_test {

namespace {

class BoltChoice : public WithBritishTexts<> {
  protected:
    void SetUp() override {
        rails_.Initialize(GetDataDir() + "VRails.db");
        lengths_.Initialize(GetDataDir() + "VRailsLength.db");
        screws_.Initialize(GetDataDir() + "VScrews.db");
        connections_.Initialize(GetDataDir() + "VScrewConnect.db");
    }
    TBoltChoiceContext Context(const TPosition& position, bool nonLagerware = false) {
        rails_.SetProductMode(position.ProductMode());
        screws_.SetProductMode(position.ProductMode());
        connections_.SetProductMode(position.ProductMode());
        TBoltChoiceContext c;
        c.position = &position;
        c.catalogues = {&rails_, &lengths_, &screws_, &connections_};
        c.nonLagerware = nonLagerware;
        return c;
    }
    TDBRailsList rails_;
    TDBRailsLengthlist lengths_;
    TDBScrewslist screws_;
    TDBScrewConnectionlist connections_;
};

constexpr const char* kStainlessRail = "{0420A272-FEF2-5296-AB70-A1F48B4680CD}";

// A small bolt catalogue of our own, connected to the galvanised VC 38/17 and a stainless channel.
class BoltChoiceCatalogue : public BoltChoice {
  protected:
    void SetUp() override {
        BoltChoice::SetUp();
        plain40 = Add("M12", sg8_8, sagv, 40, svLager, 0);
        a4_40 = Add("M12", sgA4_70, sanone, 40, svLager, 0);
        plain60 = Add("M12", sg8_8, sagv, 60, svLager, 0);
        toothed60 = Add("M12", sg8_8, sagv, 60, svLager, 12);
        onRequest = Add("M16", sg8_8, sagv, 60, svAnfrage, 0);
        fixture.position->Channel().SetTyp(kVC3817GUID);
        fixture.position->Geometry().SetAnbauteildicke(5);
    }
    TDBScrew* Add(const char* dm, TScrewGuete grade, TScrewAusfuehrung finish, double length,
                  TScrewVerfuegbarkeit availability, double vrkslx) {
        TDBScrew* s = own_.NewItem();
        s->SetDurchmesser(dm);
        s->SetGuete(grade);
        s->SetAusfuehrung(finish);
        s->SetVerfuegbarkeit(availability);
        s->EU()->SetLaenge(length);
        s->US_imperial()->SetLaenge(length / 25.4);
        s->US_metrisch()->SetLaenge(length);
        s->EU()->SetVrkslx(vrkslx);
        s->EU()->SetgammaMslx(vrkslx > 0 ? 1.8 : 0);
        for (const char* rail : {kVC3817GUID, kStainlessRail})
            ownConnections_.AddConnection(rails_.GetRailByGUID(rail)->ID(), s->ID());
        return s;
    }
    TBoltChoiceContext Own(bool nonLagerware = false) {
        TBoltChoiceContext c = Context(*fixture.position, nonLagerware);
        c.catalogues.screws = &own_;
        c.catalogues.connections = &ownConnections_;
        return c;
    }
    void LongitudinalLoad(double vx) {
        static_cast<TLoadSingle*>(fixture.position->Loads().LoadList())->Load()->SetVxdesign(vx);
    }

    TCalcTestPosition fixture{3000, 2, {kVC3817GUID}};
    TDBScrewslist own_;
    TDBScrewConnectionlist ownConnections_;
    TDBScrew *plain40, *a4_40, *plain60, *toothed60, *onRequest;
};

TEST_F(BoltChoiceCatalogue, GalvanisedChannelPreselectsTheNonStainlessGrade) {
    const TChoiceList grades = FillGrades(Own(), "", "M12");
    ASSERT_EQ(grades.items, (std::vector<std::string>{" A4-70", "zp 8.8"}));
    EXPECT_EQ(grades.SelectedText(), "zp 8.8");
    fixture.position->Channel().SetTyp(kStainlessRail);
    EXPECT_EQ(FillGrades(Own(), "", "M12").SelectedText(), " A4-70");  // the first in order
    EXPECT_EQ(FillGrades(Own(), " A4-70", "M12").SelectedText(), " A4-70");
}

TEST_F(BoltChoiceCatalogue, StainlessBoltOnGalvanisedChannelNeedsTheCorrosionHint) {
    const TDBRail* galvanised = rails_.GetRailByGUID(kVC3817GUID);
    const TDBRail* stainless = rails_.GetRailByGUID(kStainlessRail);
    EXPECT_TRUE(StainlessHintDue(galvanised, a4_40));
    EXPECT_FALSE(StainlessHintDue(galvanised, plain40));
    EXPECT_FALSE(StainlessHintDue(stainless, a4_40));
    EXPECT_FALSE(StainlessHintDue(galvanised, nullptr));
}

// The toothed bolt carries a load along the channel; without such a load the plain one is taken.
TEST_F(BoltChoiceCatalogue, LongitudinalLoadDecidesBetweenToothedAndPlainBolt) {
    EXPECT_EQ(ChosenBoltGUID(Own(), "M12", "zp 8.8", plain60), plain60->GUID());
    LongitudinalLoad(1.5);
    EXPECT_EQ(ChosenBoltGUID(Own(), "M12", "zp 8.8", plain60), toothed60->GUID());
    // Only the plain kind exists at 40 mm: no bolt is written.
    EXPECT_EQ(ChosenBoltGUID(Own(), "M12", "zp 8.8", plain40), "");
}

TEST_F(BoltChoiceCatalogue, BoltOnRequestOnlyWithTheOption) {
    const TDiameterChoice stock = FillDiameters(Own(false), 0);
    EXPECT_EQ(stock.list.items, (std::vector<std::string>{"M12"}));
    const TDiameterChoice all = FillDiameters(Own(true), 16);
    EXPECT_EQ(all.list.items, (std::vector<std::string>{"M12", "M16"}));
    EXPECT_EQ(all.list.SelectedText(), "M16");                          // the current bolt's size
    EXPECT_EQ(FillDiameters(Own(true), 0).list.SelectedText(), "M12");  // the channel's default size
    EXPECT_EQ(ChosenBoltGUID(Own(false), "M16", "zp 8.8", onRequest), "");
    EXPECT_EQ(ChosenBoltGUID(Own(true), "M16", "zp 8.8", onRequest), onRequest->GUID());
}

TEST_F(BoltChoiceCatalogue, LengthKeptWhenOfferedElseTheShortest) {
    const TLengthChoice zp = FillLengths(Own(), "zp 8.8", "M12", 60);
    EXPECT_EQ(zp.list.items, (std::vector<std::string>{"40 mm", "60 mm"}));
    EXPECT_EQ(zp.list.SelectedText(), "60 mm");
    const TLengthChoice a4 = FillLengths(Own(), " A4-70", "M12", 60);
    EXPECT_EQ(a4.list.items, (std::vector<std::string>{"40 mm"}));
    EXPECT_EQ(a4.list.selected, 0);
}

TEST_F(BoltChoiceCatalogue, UsImperialNamesTheCataloguesMillimetres) {
    fixture.position->Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    const TLengthChoice zp = FillLengths(Own(), "zp 8.8", "M12", 0);
    // 60 mm is 2.362 in to the catalogue; 2.362 x 25 would name a 59 mm bolt that does not exist.
    EXPECT_EQ(zp.list.items, (std::vector<std::string>{"40 mm (1.575 in)", "60 mm (2.362 in)"}));
}

TEST_F(BoltChoiceCatalogue, MissingChannelOffersNothing) {
    fixture.position->Channel().SetTyp("{not in the catalogue}");
    EXPECT_TRUE(FillDiameters(Own(true), 0).list.items.empty());
    EXPECT_TRUE(FillGrades(Own(true), "", "M12").items.empty());
    EXPECT_TRUE(FillLengths(Own(true), "zp 8.8", "M12", 0).screws.empty());
    EXPECT_EQ(ChosenBoltGUID(Own(true), "M12", "zp 8.8", plain60), "");
}

struct OfferedCase {
    const char* name;
    const char* positionChannel;  // the position's channel
    const char* rail;             // the channel the bolt is offered for; null: the position's own
    double alongChannel;          // a design load along the channel, kN
    const char* offered;          // the bolt of the fixture, or "" for none
};

class OfferedBolt : public BoltChoiceCatalogue, public testing::WithParamInterface<OfferedCase> {
  protected:
    std::string Guid(const std::string& name) const {
        if (name == "plain40") return plain40->GUID();
        if (name == "a4_40") return a4_40->GUID();
        if (name == "toothed60") return toothed60->GUID();
        return name;
    }
};

// The bolt offered for a channel is the one the bolt view's three lists preselect for it, so that
// the overview's utilisation is the one the bolt view shows next.
TEST_P(OfferedBolt, IsTheOneTheListsPreselect) {
    const OfferedCase& c = GetParam();
    LongitudinalLoad(c.alongChannel);
    fixture.position->Channel().SetTyp(c.positionChannel);
    TBoltChoiceContext context = Own();
    if (c.rail) context.rail = rails_.GetRailByGUID(c.rail);
    EXPECT_EQ(OfferedBoltGUID(context), Guid(c.offered));
}

INSTANTIATE_TEST_SUITE_P(
    Channels, OfferedBolt,
    testing::Values(
        // M12 (M16 only on request), the non-stainless grade, the shortest length, no teeth
        OfferedCase{"galvanised_channel", kVC3817GUID, nullptr, 0, "plain40"},
        // another channel than the position's: its own grade order, " A4-70" first
        OfferedCase{"stainless_channel_given", kVC3817GUID, kStainlessRail, 0, "a4_40"},
        // only the toothed bolt carries the load along the channel; it is 60 mm long
        OfferedCase{"load_along_the_channel", kVC3817GUID, nullptr, 1.5, "toothed60"},
        OfferedCase{"channel_not_in_the_catalogue", "{not in the catalogue}", nullptr, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Before a run over every channel each result names the bolt offered for its channel; a run that
// keeps the current channel calculates it with the chosen bolt, and without a chosen one with the
// offered bolt as well.
TEST_F(BoltChoiceCatalogue, EveryCandidateIsCalculatedWithItsOfferedBolt) {
    TPosition& position = *fixture.position;
    position.Results().NewResult()->SetRailGUID(kStainlessRail);
    position.Results().NewResult()->SetRailGUID("{not in the catalogue}");
    const TOverviewCatalogues catalogues = Own().catalogues;
    const auto bolts = [&position] {
        std::vector<std::string> named;
        for (int i = 0; i < position.Results().Count(); ++i)
            named.push_back(position.Results().Items(i)->ScrewGUID());
        return named;
    };
    position.Channel().SetScrew(plain60->GUID());
    OfferBolts(position, catalogues, false, true);
    EXPECT_EQ(bolts(), (std::vector<std::string>{plain60->GUID(), a4_40->GUID(), ""}));
    OfferBolts(position, catalogues, false, false);
    EXPECT_EQ(bolts(), (std::vector<std::string>{plain40->GUID(), a4_40->GUID(), ""}));
    position.Channel().SetScrew("");
    OfferBolts(position, catalogues, false, true);
    EXPECT_EQ(bolts(), (std::vector<std::string>{plain40->GUID(), a4_40->GUID(), ""}));
}

TEST(BoltChoiceTexts, LengthsAndDiameters) {
    EXPECT_EQ(LengthItemText(75, 75, pmEurope), "75 mm");
    // An M16x60 in US imperial: the catalogue's 60 mm, never 2.362 in x 25 = 59 mm.
    EXPECT_EQ(LengthItemText(2.362, 60, pmUSA_imperial), "60 mm (2.362 in)");
    EXPECT_EQ(LengthItemText(3, 0, pmUSA_imperial), "76 mm (3.000 in)");  // nothing stored: 25.4 mm
    EXPECT_EQ(LengthItemText(60, 60, pmUSA_metric), "60 mm");
    EXPECT_EQ(DiameterItemText(12), "M12");
    EXPECT_EQ(DiameterItemText(10), "M10");
}

}  // namespace

}  // namespace bolt_choice_test
