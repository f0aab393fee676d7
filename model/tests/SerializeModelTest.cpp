// The model's property tables: a position written as XML, and every setter run once over a
// position so that values stored in an older layout are stored again in the current one.

#include <gtest/gtest.h>

#include <cstdio>
#include <pugixml.hpp>

#include "Geometry.h"
#include "ModelTestSupport.h"
#include "ParameterNachweis.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PropertyLists.h"
#include "Results.h"
#include "Serialize.h"
#include "ShortPropAccess.h"

namespace serialize_model_test {

namespace {

TEST(SerializeModel, ValueToValueStoresAnOldSingleTagValueInAllThreeModes) {
    Bound<TGeometry> g;
    // An older file kept the thickness in the European tag only.
    SetShortProp_LongInt(&g.node, 250, TGeometry::kTagBetondicke);
    ASSERT_EQ(FindShortProperty(&g.node, 100 + TGeometry::kTagBetondicke), nullptr);
    TSerialize().ValueToValue(g.view.SerialObject());
    EXPECT_NE(FindShortProperty(&g.node, 100 + TGeometry::kTagBetondicke), nullptr);
    EXPECT_NE(FindShortProperty(&g.node, 200 + TGeometry::kTagBetondicke), nullptr);
    EXPECT_DOUBLE_EQ(g.In(pmUSA_imperial).Betondicke(), 250 / 25.4);
    EXPECT_DOUBLE_EQ(g.In(pmEurope).Betondicke(), 250.0);
}

TEST(SerializeModel, GeometryAsXml) {
    Bound<TGeometry> g;
    g.view.SetBetondicke(300);
    g.view.SetHasC1_1(true);
    g.view.SetChannelPosition(static_cast<TChannelPosition>(2));
    pugi::xml_document doc;
    TSerialize().SerializeToXML(g.view.SerialObject(), doc);
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "TGeometry");
    EXPECT_STREQ(root.child("Betondicke").text().get(), "300");
    EXPECT_STREQ(root.child("Betondicke").attribute("type").value(), "Double");
    EXPECT_STREQ(root.child("HasC1_1").text().get(), "1");
    EXPECT_STREQ(root.child("ChannelPosition").text().get(), "2");
    EXPECT_STREQ(root.child("ChannelPosition").attribute("type").value(), "TChannelPosition");
}

TEST(SerializeModel, PositionWritesItsPartsAsChildren) {
    TUniversalObject node(1, 0, 0, 0, 0, "Position", nullptr);
    TPosition position;
    position.Initialize(&node);
    position.Geometry().SetBetondicke(200);
    position.ReinforcementShear().Setds(12);
    pugi::xml_document doc;
    TSerialize().SerializeToXML(position.SerialObject(), doc);
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "TPosition");
    EXPECT_STREQ(root.child("Geometry").attribute("class").value(), "TGeometry");
    EXPECT_STREQ(root.child("Geometry").child("Betondicke").text().get(), "200");
    EXPECT_STREQ(root.child("ReinforcementShear").child("ds").text().get(), "12");
    EXPECT_TRUE(root.child("Einstellungen").child("Bemessungsverfahren"));
}

}  // namespace

namespace {

struct BoundPosition {
    TUniversalObject node{1, 0, 0, 0, 0, "Position", nullptr};
    TPosition position;
    BoundPosition() { position.Initialize(&node); }
};

// Re-storing every property of an opened project must keep a free load arrangement, its loads
// and their values, and the bracket's bolts.
TEST(SerializeModel, ValueToValueKeepsTheLoadsAndTheBracketBolts) {
    BoundPosition p;
    TChannelLoads& loads = p.position.Loads();
    loads.SetLoadType(ltnonregular);
    auto* free = static_cast<TLoadNonRegular*>(loads.LoadList());
    free->NewLoad()->SetNg(12);
    free->GetLoad(0)->Setx(150);
    free->SetToleranz(25);
    p.position.Bracket().BracketScrewPositions()->NewItem()->Setx(40);

    TSerialize().ValueToValue(p.position.SerialObject());

    ASSERT_EQ(loads.LoadType(), ltnonregular);
    ASSERT_EQ(loads.LoadList(), free);
    ASSERT_EQ(free->Count(), 2);
    EXPECT_DOUBLE_EQ(free->GetLoad(0)->x(), 150);
    EXPECT_DOUBLE_EQ(free->GetLoad(1)->Ng(), 12);
    EXPECT_DOUBLE_EQ(free->Toleranz(), 25);
    ASSERT_EQ(p.position.Bracket().BracketScrewPositions()->Count(), 1);
    EXPECT_DOUBLE_EQ(p.position.Bracket().BracketScrewPositions()->Items(0)->x(), 40);
}

// Re-storing runs the partial factors' setters in the position's own mode: the factors the
// engineer sees there stay; the other modes take their method defaults, as after any edit.
TEST(SerializeModel, ValueToValueKeepsThePartialFactorsOfTheCurrentMode) {
    BoundPosition p;
    p.position.Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    p.position.Loads().SetGammag(1.4);
    p.position.Loads().SetGammaq(1.55);

    TSerialize().ValueToValue(p.position.SerialObject());

    EXPECT_DOUBLE_EQ(p.position.Loads().Gammag(), 1.4);
    EXPECT_DOUBLE_EQ(p.position.Loads().Gammaq(), 1.55);
    p.position.Einstellungen().SetBemessungsverfahren(pmEurope);
    EXPECT_DOUBLE_EQ(p.position.Loads().Gammag(), 1.35);
    EXPECT_DOUBLE_EQ(p.position.Loads().Gammaq(), 1.5);
}

// The loads of a list are written into the list's own element, one property set per load.
TEST(SerializeModel, LoadsAndBracketAsXml) {
    BoundPosition p;
    p.position.Loads().SetLoadType(ltRegular);
    auto* regular = static_cast<TLoadRegular*>(p.position.Loads().LoadList());
    regular->SetNumberOfLoads(3);
    regular->GetLoad(0)->SetNdesign(8);
    p.position.Bracket().Setb(120);
    p.position.Bracket().GetPressurePointList(0)->NewItem()->SetSigma(-4.5);

    pugi::xml_document doc;
    TSerialize().SerializeToXML(p.position.SerialObject(), doc);
    pugi::xml_node loads = doc.document_element().child("Loads");
    EXPECT_STREQ(loads.attribute("class").value(), "TChannelLoads");
    EXPECT_STREQ(loads.child("LoadType").text().get(), "2");
    EXPECT_STREQ(loads.child("Loads").attribute("class").value(), "TLoadRegular");
    EXPECT_STREQ(loads.child("Loads").child("NumberOfLoads").text().get(), "3");
    EXPECT_STREQ(loads.child("Loads").child("Ndesign").text().get(), "8");
    pugi::xml_node bracket = doc.document_element().child("Bracket");
    EXPECT_STREQ(bracket.child("b").text().get(), "120");
    EXPECT_STREQ(bracket.child("PressurePoints_d").child("Sigma").text().get(), "-4.5");
    EXPECT_STREQ(bracket.child("BracketResult").attribute("class").value(), "TBracketResult");
}

}  // namespace

namespace {

// Every verification view is written under the table of its own class, which lists the common
// values first and every named value of the class after them.
TEST(SerializeModel, EachVerificationKindHasTheTableOfItsClass) {
    for (int k = 0; k < 41; ++k) {
        const auto kind = static_cast<TNachweisKind>(k);
        std::unique_ptr<TNachweis> view = CreateNachweis(kind);
        ASSERT_NE(view, nullptr) << k;
        const TSerialObject o = NachweisSerialObject(*view);
        EXPECT_EQ(o.Class->ClassName, NachweisClassName(kind)) << k;
        ASSERT_GE(o.Class->Properties.size(), 2u) << k;
        EXPECT_EQ(o.Class->Properties[0].Name, "Eta") << k;
        EXPECT_EQ(o.Class->Properties[1].Name, "NachweisGefuehrt") << k;
    }
}

TEST(SerializeModel, ResultsWithTheirLoadPositionsLoadsAndChecks) {
    BoundPosition p;
    TResult* result = p.position.Results().NewResult();
    ASSERT_NE(result, nullptr);
    result->SetRailGUID("{R}");
    TLaststellungEU* lp = result->Laststellungslist().NewLaststellungEU();
    lp->SetDeltaX(75);
    TAnchorLoadEU* anchor = lp->Ankerlasten().NewDesignlastEU();
    anchor->SetNd(9);
    anchor->ZugAnker().SetEta(42.5);
    anchor->ZugAnker().SetNEda(9);

    TSerialize().ValueToValue(p.position.SerialObject());
    EXPECT_DOUBLE_EQ(anchor->ZugAnker().Eta(), 42.5);
    EXPECT_DOUBLE_EQ(anchor->Nd(), 9);

    pugi::xml_document doc;
    TSerialize().SerializeToXML(p.position.SerialObject(), doc);
    pugi::xml_node results = doc.document_element().child("Results");
    EXPECT_STREQ(results.child("RailGUID").text().get(), "{R}");
    pugi::xml_node list = results.child("Laststellungslist");
    EXPECT_STREQ(list.child("DeltaX").text().get(), "75");
    pugi::xml_node check = list.child("Ankerlasten").child("ZugAnker");
    EXPECT_STREQ(check.attribute("class").value(), "TZugAnkerEU");
    EXPECT_STREQ(check.child("Eta").text().get(), "42.5");
    EXPECT_STREQ(check.child("NEda").text().get(), "9");
}

}  // namespace

namespace {

// A catalogue channel: its own values, its data row (properties from the row's field list) and
// its outlines as parts; re-storing every value leaves the row as it was.
TEST(SerializeModel, CatalogueChannelAsXml) {
    const std::string file = ::testing::TempDir() + "serialize_rails.dat";
    struct TRemoveAfter {
        std::string path;
        ~TRemoveAfter() { std::remove(path.c_str()); }
    } removeAfter{file};
    TDBRailsList rails;
    ASSERT_TRUE(rails.Initialize(file));
    TDBRail* rail = rails.NewItem();
    rail->SetBezeichnung("VR 40/22");
    rail->SetIsDynamic(true);
    rail->EU()->Sethef(91);
    rail->RailKonturlist()->NewItem()->SetBulge(0.25);

    TSerialize().ValueToValue(CatalogueSerialObject(rails));
    EXPECT_DOUBLE_EQ(rail->EU()->hef(), 91);
    EXPECT_EQ(rail->RailKonturlist()->Count(), 1);

    pugi::xml_document doc;
    TSerialize().SerializeToXML(CatalogueSerialObject(rails), doc);
    pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "TDBRailsList");
    EXPECT_STREQ(root.child("Bezeichnung").text().get(), "VR 40/22");
    EXPECT_STREQ(root.child("IsDynamic").text().get(), "1");
    EXPECT_STREQ(root.child("EU").attribute("class").value(), "TDBRailData_EU");
    EXPECT_STREQ(root.child("EU").child("hef").text().get(), "91");
    EXPECT_STREQ(root.child("RailKonturlist").child("Bulge").text().get(), "0.25");
    EXPECT_FALSE(root.child("ID"));
}

}  // namespace

}  // namespace serialize_model_test
