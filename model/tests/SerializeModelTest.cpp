// The model's property tables: a position written as XML, and every setter run once over a
// position so that values stored in an older layout are stored again in the current one.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "Geometry.h"
#include "ModelTestSupport.h"
#include "PraxorParameter.h"
#include "PropertyLists.h"
#include "Serialize.h"
#include "ShortPropAccess.h"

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
