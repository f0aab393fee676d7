// The load tables: headings of the design-load and anchor-load tables and the seismic and total
// tables of the US method with their rows.

#include <gtest/gtest.h>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_load_tables_test {

using markup::Center;
using markup::Doc;
using markup::M;
using markup::Right;
using markup::ToUtf8;

namespace {

// The expected text passes through the same ToUtf8 as the built text and is wrapped as a
// right-aligned document. The tests compare whole strings, so centred cells, such as the numbers
// of the load points, need their own wrapping with Center instead of this helper.
std::string Cell(const M& text) { return ToUtf8(Doc(Right(text.str()))); }

// US imperial, option D with an over-strength factor of 2.5. Two load points:
//   1: x 4 in, Nd 1000 lbs with a seismic share of 400 (40 %), Vyd 500 with 50 (10 %), Vxd 0
//   2: x 8 in, Nd 600 with 100, Vyd 300 with 20, Vxd 0
// Tension share above 20 %: N total = Nd - Nue + 2.5 Nue = 1000 + 1.5 * 400 = 1600 and
// 600 + 1.5 * 100 = 750. Shear shares at most 10 %: Vy printed as designed, in italics in the
// seismic table.
class SeismicTablesUS : public ReportTest<> {
  protected:
    // Seismic type, factor, category and switch are stored first, then the loads, and Prepare
    // comes last, when all inputs are in place. Build is left to the tests, because they build
    // different sections and one changes the category beforehand.
    void SetUp() override {
        TChannelLoads& loads = probe.fixture.position->Loads();
        loads.SetSeismicType(seiOptionD);
        loads.SetSeismicValue(2.5);
        loads.SetSeismicKategorieType(seikCDEF);
        probe.SetSeismicSwitch(true);
        TLaststellungUS& ls = probe.fixture.NewLoadPositionUS();
        // The columns are x, Nd, Nue, Vyd and Vuey. Vxd is not set at all, yet the seismic table
        // is expected to print an italic 0 for it.
        const double rows[2][5] = {{4, 1000, 400, 500, 50}, {8, 600, 100, 300, 20}};
        for (const auto& r : rows) {
            TDesignLoadUS& d = *ls.Bemessungslasten().NewDesignlastUS();
            d.Setx(r[0]);
            d.SetNd(r[1]);
            d.SetNue(r[2]);
            d.SetVyd(r[3]);
            d.SetVuey(r[4]);
        }
        // One anchor load without values is enough here: the anchor table is checked only for its
        // headings and for holding one record.
        ls.Ankerlasten().NewDesignlastUS();
        probe.Prepare();
    }
    TReportProbe probe{pmUSA_imperial, 100};
};

// The tension share 400 / 1000 = 40 % puts Omega into the N heading. The V heading stays plain,
// because the largest shear share is 50 / 500 = 10 %.
TEST_F(SeismicTablesUS, AnchorTableHeadingsCarryOmegaWhereTheShareIsAbove20Percent) {
    probe.Build<TAnchorLoadsSection>();
    EXPECT_EQ(ToUtf8(probe.RichText("SubNAnkerlasten_H3")), Cell(M("N").supsub("a", "ua\u03A9").t(" [lbs]")));
    EXPECT_EQ(ToUtf8(probe.RichText("SubNAnkerlasten_H4")), Cell(M("V").supsub("ay", "ua").t(" [lbs]")));
    EXPECT_EQ(ToUtf8(probe.RichText("SubNAnkerlasten_H2")), Cell(M("x [in]")));
    EXPECT_EQ(ToUtf8(probe.RichText("SubNAnkerlasten_H1")), ToUtf8(Doc(Center(M("Anchor").str()))));
    // bold, numbered, Omega with its lowered 0, then the reference in brackets
    EXPECT_EQ(ToUtf8(probe.RichText("SubNAnkerlasten_Headline")),
              ToUtf8(Doc(M().raw("{\\b ")
                             .t("1. Anchor positions and resulting anchor loads including \u03A9")
                             .sub("0")
                             .t(" = 2.50 (AC232, chapter D.3.1.1.1 + D.3.1.1.4)")
                             .raw("}"))));
    EXPECT_EQ(probe.RecordCount("ppJITPipeAnkerlasten"), 1);
}

// The amplification applies to the whole column, not row by row: load point 2 has a share of only
// 100 / 600 = 16.7 %, but with point 1 at 40 % it is expected as 600 + 1.5 · 100 = 750 too.
TEST_F(SeismicTablesUS, TotalTableAmplifiesTheTensionShare) {
    probe.Build<TTotalLoadsTable>(TLoadTablePlace::Channel);
    EXPECT_TRUE(probe.IsVisible("SubLastenTotal"));
    EXPECT_EQ(ToUtf8(probe.RichText("SubLastenTotal_H3")), Cell(M("N").sub("ua\u03A9").t(" [lbs]")));
    EXPECT_EQ(ToUtf8(probe.RichText("SubLastenTotal_H4")), Cell(M("V").supsub("y", "ua").t(" [lbs]")));
    const auto& rows = probe.TotalLoads();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ToUtf8(rows[0].s1), ToUtf8(Doc(Center(M("1").str()))));
    EXPECT_EQ(ToUtf8(rows[0].s2), Cell(M("4.000")));
    EXPECT_EQ(ToUtf8(rows[0].s3), Cell(M("1600")));
    EXPECT_EQ(ToUtf8(rows[0].s4), Cell(M("500")));
    EXPECT_EQ(ToUtf8(rows[1].s3), Cell(M("750")));
    EXPECT_EQ(probe.RecordCount("ppJITPipelineLastenTotal"), 2);
}

TEST_F(SeismicTablesUS, SeismicTableItalicisesSharesThatAreNotUsed) {
    probe.Build<TSeismicLoadsTable>(TLoadTablePlace::Channel);
    EXPECT_TRUE(probe.IsVisible("SubSeismicLasten"));
    // The table is built without a section before it, so the chapter part of its number is still
    // 0.
    EXPECT_EQ(ToUtf8(probe.LabelText("SubSeismicLasten_Headline")), "0.1 Seismic load");
    const auto& rows = probe.SeismicLoads();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ToUtf8(rows[0].s3), Cell(M("400")));
    EXPECT_EQ(ToUtf8(rows[0].s4), Cell(M().italic("50")));
    EXPECT_EQ(ToUtf8(rows[0].s5), Cell(M().italic("0")));
    EXPECT_EQ(ToUtf8(probe.MemoText("SubSeismicLasten_M1")),
              "Loads in italic print are less than 20 % of total factored load and not considered for "
              "seismic proofs "
              "(D.3.3.4.1 and D.3.3.5.1)");
}

TEST_F(SeismicTablesUS, CategoryABHidesTheSeismicTable) {
    probe.fixture.position->Loads().SetSeismicKategorieType(seikAB);
    probe.Build<TSeismicLoadsTable>(TLoadTablePlace::Channel);
    EXPECT_FALSE(probe.IsVisible("SubSeismicLasten"));
    EXPECT_TRUE(probe.SeismicLoads().empty());
    EXPECT_EQ(probe.RecordCount("ppJITPipelineSeismicLasten"), 0);

    // The second build runs on the same probe, so it also checks that the hidden state and the
    // empty row list of the first build do not persist. Without any category the table shows again
    // with both load points.
    probe.fixture.position->Loads().SetSeismicKategorieType(seikNone);
    probe.Build<TSeismicLoadsTable>(TLoadTablePlace::Channel);
    EXPECT_TRUE(probe.IsVisible("SubSeismicLasten"));
    EXPECT_EQ(probe.SeismicLoads().size(), 2u);
}

TEST(LoadTablesEU, HeadlinesAndHeadings) {
    TReportProbe probe(pmEurope, 100);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    // One design load against two anchor loads gives the record counts 1 and 2 below, so a mix-up
    // of the two tables would be noticed.
    ls.Bemessungslasten().NewDesignlastEU();
    ls.Ankerlasten().NewDesignlastEU();
    ls.Ankerlasten().NewDesignlastEU();
    probe.Prepare();
    probe.Build<TDesignLoadsSection>();
    EXPECT_EQ(ToUtf8(probe.LabelText("SubLasten_Headline")), "1. Loads");
    EXPECT_EQ(ToUtf8(probe.RichText("SubLastpunkte_H3")), Cell(M("N").sub("Ed").t(" [kN]")));
    EXPECT_EQ(ToUtf8(probe.RichText("SubLastpunkte_H5")), Cell(M("V").supsub("x", "Ed").t(" [kN]")));
    EXPECT_EQ(probe.RecordCount("ppJITPipeLasten"), 1);
    // Built after the design loads on the same probe, the section takes the next chapter number,
    // 2. In the US test, where it is built alone, it gets 1.
    probe.Build<TAnchorLoadsSection>();
    EXPECT_EQ(
        ToUtf8(probe.RichText("SubNAnkerlasten_Headline")),
        ToUtf8(Doc(M().bold("2. Anchor positions and resulting anchor loads (CEN/TS 1992-4, chapter 5)"))));
    EXPECT_EQ(ToUtf8(probe.RichText("SubNAnkerlasten_H4")), Cell(M("V").supsub("ay", "Ed").t(" [kN]")));
    EXPECT_EQ(probe.RecordCount("ppJITPipeAnkerlasten"), 2);
}

}  // namespace

namespace {

// The level-2 headline of the design loads shows only for category C-F with the seismic switch
// on; otherwise it is hidden and the column headings move up in its place.
TEST_F(SeismicTablesUS, TotalFactoredLoadHeadlineForCategoryCToF) {
    probe.Build<TDesignLoadsSection>();
    EXPECT_EQ(ToUtf8(probe.LabelText("SubLasten_Headline")), "1. Loads");
    EXPECT_EQ(ToUtf8(probe.LabelText("SubLastpunkte_Headline")), "1.1 Total factored load");
    // The design-load heading carries no Omega although the share is 40 %: the amplification
    // belongs to the total and anchor tables.
    EXPECT_EQ(ToUtf8(probe.RichText("SubLastpunkte_H3")), Cell(M("N").sub("ua").t(" [lbs]")));
}

TEST(LoadTablesEU, WithoutSeismicCategoryTheHeadlineGivesWayToTheHeadings) {
    TReportProbe probe(pmEurope, 100);
    probe.fixture.NewLoadPositionEU().Bemessungslasten().NewDesignlastEU();
    probe.Prepare();
    probe.Build<TDesignLoadsSection>();
    EXPECT_FALSE(probe.IsVisible("SubLastpunkte_Headline"));
    for (const char* heading : {"SubLastpunkte_H1", "SubLastpunkte_H5"}) {
        const report::Element* e = probe.Module().Component(heading);
        // A missing component has to end the test here, because the next line dereferences the
        // pointer.
        ASSERT_NE(e, nullptr) << heading;
        // A top of 0 is the place the hidden headline leaves free; the first and the fifth heading
        // stand for the row.
        EXPECT_DOUBLE_EQ(e->rect.top(), 0) << heading;
    }
}

}  // namespace

}  // namespace sections_load_tables_test
