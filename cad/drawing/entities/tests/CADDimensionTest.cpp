/*
 * Checks aligned and linear dimensions: the text they format, the private block they draw into,
 * their geometry, and how they survive copying, saving and loading. The tests share a fixture that
 * owns a text document with its entity list and adds a dimension from two measured points and a
 * point on the dimension line. Changing a dimension or its style marks it for rebuilding; Rebuild
 * then fills the block with lines, solids and texts, which the tests pick out by class and compare
 * with coordinates worked out by hand. Class-dependent tests run once for each parameter row, and
 * damaged XML must be answered with false.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "CADBlocks.h"
#include "CADDimensionLinear.h"
#include "CADFace.h"
#include "CADGlobals.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "TextMetricsTable.h"
#include "VectorMath.h"

namespace cad_dimension_test {

using namespace CADUtilities;

namespace {

// Digits half an em wide and 0.7 em tall: "100" at height 2.5 is 3.75 wide, 4.6875 as text length.
struct DimensionFixture : ::testing::Test {
    TTextDocument td;
    // The list is a reference into td, so td has to stay declared first: members are initialised
    // in declaration order.
    TCAD_EntityList& list = *td.list;
    void SetUp() override {
        for (char32_t c = U'0'; c <= U'9'; ++c) td.metrics.Glyphs[c] = {0.5f, 0.7f, 0.7f};
        td.metrics.Glyphs[U'.'] = {0.25f, 0.1f, 0.1f};
    }
    // Returns the document's default style by reference, so a change made here also affects
    // dimensions that were added before it.
    TCAD_DimStyle& Style() { return td.doc.Globals().Dimstyle(); }
    // The list owns the new dimension; the returned pointer stays usable until the entity is
    // removed or the fixture ends. P2 is the point under E2 and P3 the one under E1, so swapping
    // the two arguments reverses the dimension.
    template <class K>
    K* Add(const TPoint3D& P2, const TPoint3D& P3, const TPoint3D& L) {
        auto* d = static_cast<K*>(list.AddEntity(std::make_unique<K>(1, 1.0, true, ZAxis3D, 5, 0, 0, &list)));
        d->SetP2(P2);
        d->SetP3(P3);
        d->SetLineDefPoint(L);
        return d;
    }
    // Picks the entities of class K out of the dimension's block, in block order, which is why
    // tests can address Solids[0] and Solids[1]. It doesn't build anything: without a Rebuild
    // beforehand it returns whatever the block holds at that moment.
    template <class K>
    static std::vector<K*> Of(TDimension_& d) {
        std::vector<K*> r;
        TCAD_EntityList& L = d.Block()->EntityList();
        for (int i = 0; i < L.Count(); ++i)
            if (auto* e = dynamic_cast<K*>(L[i])) r.push_back(e);
        return r;
    }
};

// z is not compared; a test that cares about it has to check it separately, as the copy tests do
// for the clone insertion point.
void ExpectPoint(const TPoint3D& P, double x, double y, const std::string& what) {
    EXPECT_NEAR(P.x, x, 1e-9) << what;
    EXPECT_NEAR(P.y, y, 1e-9) << what;
}

// Ends may come in either order, so the tests don't fix the direction in which a line is drawn.
// Finding one match is enough, hence extra or doubled lines go unnoticed here.
bool HasLine(const std::vector<TLine_*>& Lines, const TPoint3D& A, const TPoint3D& B) {
    for (const TLine_* l : Lines)
        if ((SamePoint3D(l->P1(), A, 1e-9) && SamePoint3D(l->P2(), B, 1e-9)) ||
            (SamePoint3D(l->P1(), B, 1e-9) && SamePoint3D(l->P2(), A, 1e-9)))
            return true;
    return false;
}

// ---- FormatMeasurement ---------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    double value;
    int16_t dimdec;
    const char* post;
    int16_t alt;
    const char* apost;
    const char* text;
    const char* expected;
};

class FormatMeasurementTest : public DimensionFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatMeasurementTest, BuildsTheText) {
    const FormatCase& c = GetParam();
    auto* d = Add<TDimensionAligned_>({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    TCAD_DimStyle S("t", nullptr);
    S.SetDIMDEC(c.dimdec);
    S.SetDIMPOST(c.post);
    S.SetDIMALT(c.alt);
    S.SetDIMAPOST(c.apost);
    // Set for each row, but it shows just where alt is 1 and DIMAPOST has a pattern: 100 * 0.0394
    // = 3.94 gives 100[3.94].
    S.SetDIMALTF(0.0394);
    d->SetText(c.text);
    std::string out;
    d->FormatMeasurement(S, out, c.value);
    EXPECT_EQ(out, c.expected);
}

// 2.5 and -2.5 are exact in binary, so these rows are true ties; rounding half to even would give
// 2 and -2 and fail. DIMPOST with a placeholder gets a space on each side of the number, whereas a
// suffix without one is joined directly and the dimension's own text adds no spaces. A value that
// isn't a number yields an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMeasurementTest,
    ::testing::Values(FormatCase{"RoundsUp", 12.346, 2, "", 0, "", "", "12.35"},
                      FormatCase{"NoTrailingZero", 12.3, 2, "", 0, "", "", "12.3"},
                      FormatCase{"HalfAwayFromZero", 2.5, 0, "", 0, "", "", "3"},
                      FormatCase{"NegativeHalfAwayFromZero", -2.5, 0, "", 0, "", "", "-3"},
                      FormatCase{"PostWithPlaceholder", 12.346, 2, "R<>mm", 0, "", "", "R 12.35 mm"},
                      FormatCase{"PostWithoutPlaceholder", 12.346, 2, "mm", 0, "", "", "12.35mm"},
                      FormatCase{"TextWithPlaceholder", 12.346, 2, "", 0, "", "L = <>", "L = 12.35"},
                      FormatCase{"TextWithoutPlaceholder", 12.346, 2, "", 0, "", "free", "free"},
                      FormatCase{"AlternateWithoutPost", 100.0, 2, "", 1, "", "", "100"},
                      FormatCase{"AlternateInBrackets", 100.0, 2, "", 1, "[<>]", "", "100[3.94]"},
                      FormatCase{"NotFinite", std::nan(""), 2, "", 0, "", "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The process's number format must not reach the drawing: DIMDSEP is stored, not applied.
TEST_F(DimensionFixture, FormatUsesAPointWhateverTheLocale) {
    const char* Old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the string setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string Saved = Old ? Old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "nl_NL.UTF-8") &&
        !std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    auto* d = Add<TDimensionAligned_>({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    TCAD_DimStyle S("t", nullptr);
    std::string out;
    d->FormatMeasurement(S, out, 12.346);
    // The locale belongs to the whole process, so it is put back before the checks; otherwise
    // tests that run later would inherit the decimal comma.
    std::setlocale(LC_NUMERIC, Saved.c_str());
    EXPECT_EQ(out, "12.35");
    EXPECT_EQ(S.DIMDSEP(), 44);
}

// ---- the private block ---------------------------------------------------------------------------

TEST_F(DimensionFixture, BlockHasARealHandleAndGoesWithTheDimension) {
    const int Before = td.doc.Blockliste().Count();
    auto* d = Add<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {50, 20, 0});
    ASSERT_EQ(td.doc.Blockliste().Count(), Before + 1);
    TCAD_Block* B = d->Block();
    ASSERT_NE(B, nullptr);
    EXPECT_FALSE(B->Handle().empty());
    EXPECT_EQ(d->BlockHandle(), B->Handle());
    EXPECT_NE(B->Handle(), B->BlockName());
    EXPECT_EQ(td.doc.Blockliste().GetBlockByHandle(d->BlockHandle()), B);
    // A second dimension gets another block under another handle.
    auto* e = Add<TDimensionAligned_>({0, 0, 0}, {10, 0, 0}, {5, 2, 0});
    EXPECT_NE(e->BlockHandle(), d->BlockHandle());
    EXPECT_NE(e->Block(), B);
    // Copied before the removal, since d must not be used afterwards.
    const std::string H = d->BlockHandle();
    EXPECT_TRUE(list.RemoveEntity(d, true));
    EXPECT_EQ(td.doc.Blockliste().GetBlockByHandle(H), nullptr);
    EXPECT_EQ(td.doc.Blockliste().Count(), Before + 1);
}

// Each change is made on a freshly rebuilt dimension. Without the Rebuild in between, the mark
// left by the previous change would satisfy the next check.
TEST_F(DimensionFixture, ChangesMarkTheDimensionDirty) {
    auto* d = Add<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {50, 20, 0});
    EXPECT_TRUE(d->NeedsRebuild());
    d->Rebuild();
    EXPECT_FALSE(d->NeedsRebuild());
    d->SetP2({1, 0, 0});
    EXPECT_TRUE(d->NeedsRebuild());
    d->Rebuild();
    d->SetLineDefPoint({50, 30, 0});
    EXPECT_TRUE(d->NeedsRebuild());
    d->Rebuild();
    d->SetText("<> mm");
    EXPECT_TRUE(d->NeedsRebuild());
    d->Rebuild();
    // A change of the style's values is seen at the next frame.
    Style().SetDIMASZ(5.0);
    EXPECT_TRUE(d->NeedsRebuild());
    d->Rebuild();
    EXPECT_FALSE(d->NeedsRebuild());
    TCAD_DimStyle* Other = td.doc.DimStyles().NewDimStyleEx("Other");
    ASSERT_NE(Other, nullptr);
    d->SetStyleHandle(Other->DimStyle_Handle());
    EXPECT_TRUE(d->NeedsRebuild());
    d->Rebuild();
    d->Move_({0, 5, 0});
    EXPECT_TRUE(d->NeedsRebuild());
    ExpectPoint(d->P3(), 100, 5, "moved P3");
}

TEST_F(DimensionFixture, RegisteredWithTheFactory) {
    // The cast also accepts the linear class, which derives from the aligned one; the type word 0
    // tells that the factory made a linear dimension.
    auto* d = dynamic_cast<TDimensionAligned_*>(list.NewItem(EntityKind::Dimension));
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->Block(), nullptr);
    EXPECT_EQ(d->DimensionType(), 0);
}

// ---- aligned dimension ---------------------------------------------------------------------------

// The default style: extension lines from 0.625 off the points to 1.25 beyond the dimension line,
// filled triangles 2.5 long and 2.5/6 half wide with their tips on E1 and E2.
TEST_F(DimensionFixture, AlignedDefaultCase) {
    auto* d = Add<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {50, 20, 0});
    d->Rebuild();
    EXPECT_DOUBLE_EQ(d->ActualMeasurement(), 100.0);
    ExpectPoint(d->GetDimensionDirection(), 1, 0, "D");
    ExpectPoint(d->GetExtensionDirection(), 0, 1, "X");
    ExpectPoint(d->E1(), 100, 20, "E1");
    ExpectPoint(d->E2(), 0, 20, "E2");
    const auto Lines = Of<TLine_>(*d);
    EXPECT_TRUE(HasLine(Lines, {100, 0.625, 0}, {100, 21.25, 0}));
    EXPECT_TRUE(HasLine(Lines, {0, 0.625, 0}, {0, 21.25, 0}));
    // The dimension line between the pulled-back ends.
    EXPECT_TRUE(HasLine(Lines, {2.5, 20, 0}, {97.5, 20, 0}));
    const auto Solids = Of<TSolid_>(*d);
    ASSERT_EQ(Solids.size(), 2u);
    const double w = 2.5 / 6.0;
    // The solids come in a fixed order, the one at E2 first. In each, P1 and P2 are the base
    // corners and P3 is the tip; another order in the block would break these indices.
    ExpectPoint(Solids[0]->GetP1(), 2.5, 20 - w, "E2 base -w");
    ExpectPoint(Solids[0]->GetP2(), 2.5, 20 + w, "E2 base +w");
    ExpectPoint(Solids[0]->GetP3(), 0, 20, "E2 tip");
    ExpectPoint(Solids[1]->GetP1(), 97.5, 20 - w, "E1 base -w");
    ExpectPoint(Solids[1]->GetP3(), 100, 20, "E1 tip");
    const auto Texts = Of<TMText_>(*d);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0]->TextStr(), "100");
    // Above the line: gap 0.625 plus half the text height.
    ExpectPoint(Texts[0]->P1(), 50, 21.875, "text");
    ExpectPoint(d->TextMidPoint(), 50, 21.875, "text mid point");
    EXPECT_TRUE(Of<TLWPolyline_>(*d).empty());
}

TEST_F(DimensionFixture, TicksSuppressionAndFrame) {
    // A tick size above zero replaces the filled arrows by slanted strokes. Each runs half the
    // size to both sides in x and y, so at E2 (0, 20) from (-0.5, 19.5) to (0.5, 20.5).
    Style().SetDIMTSZ(1.0);
    Style().SetDIMSE1(1);
    // The sign of the gap is a switch: negative asks for a frame around the text, which appears as
    // one closed polyline with four corner points.
    Style().SetDIMGAP(-1.0);
    auto* d = Add<TDimensionAligned_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    d->Rebuild();
    TDimArrowSpace Space;
    d->GetArrowSpace(Style(), Space);
    EXPECT_TRUE(Space.NoDir1 && Space.NoDir2);
    EXPECT_TRUE(Of<TSolid_>(*d).empty());
    const auto Lines = Of<TLine_>(*d);
    EXPECT_TRUE(HasLine(Lines, {-0.5, 19.5, 0}, {0.5, 20.5, 0})) << "tick at E2";
    EXPECT_TRUE(HasLine(Lines, {99.5, 19.5, 0}, {100.5, 20.5, 0})) << "tick at E1";
    EXPECT_FALSE(HasLine(Lines, {100, 0.625, 0}, {100, 21.25, 0})) << "DIMSE1 drops the line at P3";
    EXPECT_TRUE(HasLine(Lines, {0, 0.625, 0}, {0, 21.25, 0}));
    ASSERT_EQ(Of<TLWPolyline_>(*d).size(), 1u);
    EXPECT_TRUE(Of<TLWPolyline_>(*d)[0]->Closed());
    EXPECT_EQ(d->TextFramePoints().size(), 4u);
}

// Equal points: direction X, measure 0, nothing fits.
TEST_F(DimensionFixture, EqualPointsFitNothing) {
    // With no distance between the points there is no direction to derive, so the fallback (1, 0)
    // is expected and the measure must be exactly 0, not NaN.
    auto* d = Add<TDimensionAligned_>({5, 5, 0}, {5, 5, 0}, {5, 10, 0});
    ExpectPoint(d->GetDimensionDirection(), 1, 0, "D");
    EXPECT_EQ(d->ActualMeasurement(), 0.0);
    TDimArrowSpace Space;
    d->GetArrowSpace(Style(), Space);
    bool InLine = false;
    const uint16_t Fit = d->GetFit(Style(), InLine, 4.0, Space);
    EXPECT_EQ(Fit, kFitArrowsOutside | kFitTextOutside);
    // Nothing is compared afterwards; building with a zero length just has to finish.
    d->Rebuild();
}

// ---- linear dimension ----------------------------------------------------------------------------

TEST_F(DimensionFixture, LinearChoosesHorizontalOrVertical) {
    // The position of the line point picks the axis. At (50, 20) it lies above both points and
    // between them in x, so x is measured.
    auto* d = Add<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {50, 20, 0});
    EXPECT_TRUE(d->Horizontal());
    EXPECT_DOUBLE_EQ(d->ActualMeasurement(), 100.0);
    // Now x = 150 lies outside 0 to 100 while y = 10 lies within 0 to 30, so the dimension turns
    // vertical and measures the y difference, 30. The answer follows the current points without a
    // Rebuild.
    d->SetP3({100, 30, 0});
    d->SetLineDefPoint({150, 10, 0});
    EXPECT_FALSE(d->Horizontal());
    ExpectPoint(d->GetDimensionDirection(), 0, 1, "D vertical");
    EXPECT_DOUBLE_EQ(d->ActualMeasurement(), 30.0);
    ExpectPoint(d->E1(), 150, 30, "E1");
    ExpectPoint(d->E2(), 150, 0, "E2");
    d->Rebuild();
    const auto Lines = Of<TLine_>(*d);
    EXPECT_TRUE(HasLine(Lines, {100.625, 30, 0}, {151.25, 30, 0}));
    EXPECT_TRUE(HasLine(Lines, {0.625, 0, 0}, {151.25, 0, 0}));
}

// "\X" splits the text; the second part sits 5/3 of the text height below the first.
TEST_F(DimensionFixture, LinearSplitsTheTextAtX) {
    auto* d = Add<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    d->SetText("<>\\X55");
    d->Rebuild();
    const auto Texts = d->Texts();
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0]->TextStr(), "100");
    EXPECT_EQ(Texts[1]->TextStr(), "55");
    EXPECT_NEAR(Texts[1]->P1().x, Texts[0]->P1().x, 1e-9);
    EXPECT_NEAR(Texts[0]->P1().y - Texts[1]->P1().y, 5.0 / 3.0 * 2.5, 1e-9);
    EXPECT_EQ(Of<TMText_>(*d).size(), 2u);
}

// DIMTAD 0, DIMJUST 1, text inside and fitting: Along is T/2 + S(|gap| + asz) from the reversed
// side, M minus that from the other; M/2 when it does not fit.
TEST_F(DimensionFixture, LinearAlongForRightJustifiedText) {
    Style().SetDIMTAD(0);
    Style().SetDIMJUST(1);
    auto* d = Add<TDimensionLinear_>({100, 0, 0}, {0, 0, 0}, {0, 20, 0});
    TDimArrowSpace Space;
    d->GetArrowSpace(Style(), Space);
    // The text length T is passed in, not measured. With gap 0.625 and arrow size 2.5 this makes K
    // = 2.5 + 3.125 = 5.625, so the turned dimension further down gives 100 - 5.625 = 94.375.
    const double T = 5.0, K = T / 2 + (0.625 + 2.5);
    bool InLine = false;
    EXPECT_NEAR(d->GetLinearTextOffsets(Style(), InLine, 0, Space, T).Along, K, 1e-12);
    d->SetP2({0, 0, 0});
    d->SetP3({100, 0, 0});
    d->SetLineDefPoint({100, 20, 0});
    EXPECT_NEAR(d->GetLinearTextOffsets(Style(), InLine, 0, Space, T).Along, 100 - K, 1e-12);
    // A measure of 8 leaves too little room for the text with its arrows, so the text is centred
    // at 8 / 2 = 4.
    d->SetP3({8, 0, 0});
    d->SetLineDefPoint({8, 20, 0});
    EXPECT_NEAR(d->GetLinearTextOffsets(Style(), InLine, 0, Space, T).Along, 4.0, 1e-12);
}

// DIMTAD 1, DIMJUST 3, text outside: M + B, or M - 0.6 B reversed; a text angle gives 0 in line.
TEST_F(DimensionFixture, LinearAlongForTextOverTheFirstExtensionLine) {
    Style().SetDIMJUST(3);
    auto* d = Add<TDimensionLinear_>({0, 0, 0}, {100, 0, 0}, {100, 20, 0});
    TDimArrowSpace Space;
    d->GetArrowSpace(Style(), Space);
    // Gap 0.625 plus the 1.25 by which the extension line passes the dimension line, 1.875
    // together. The results are 100 + 1.875 = 101.875 and, reversed, 100 - 1.125 = 98.875.
    const double B = 0.625 + 1.25;
    bool InLine = false;
    EXPECT_NEAR(d->GetLinearTextOffsets(Style(), InLine, kFitTextOutside, Space, 5).Along, 100 + B, 1e-12);
    d->SetP2({100, 0, 0});
    d->SetP3({0, 0, 0});
    d->SetLineDefPoint({0, 20, 0});
    EXPECT_NEAR(d->GetLinearTextOffsets(Style(), InLine, kFitTextOutside, Space, 5).Along, 100 - 0.6 * B,
                1e-12);
    d->SetTextAngle(0.5);
    // InLine is an output that earlier calls may have set; clearing it makes sure that the check
    // below sees the effect of the text angle.
    InLine = false;
    EXPECT_EQ(d->GetLinearTextOffsets(Style(), InLine, kFitTextOutside, Space, 5).Along, 0.0);
    EXPECT_TRUE(InLine);
    Style().SetDIMTAD(3);
    d->SetTextAngle(0.0);
    EXPECT_EQ(d->GetLinearTextOffsets(Style(), InLine, 0, Space, 5).Along, 0.0);
}

// ---- the class, copies and XML -------------------------------------------------------------------

// P2 (0, 0), P3 (30, 40): the aligned dimension measures 50; the linear one 30 with its line above
// both points (horizontal) and 40 with its line right of both (vertical).
struct ClassCase {
    const char* name;
    bool linear;
    TPoint3D line;
    double measured;
};

class DimensionClasses : public DimensionFixture, public ::testing::WithParamInterface<ClassCase> {
  protected:
    // Gives the stored fields recognisable values, so a field lost on the way shows up. The source
    // is left unbuilt: in the default case Rebuild writes a calculated text middle, which could
    // replace the (7, 8) set here.
    TDimensionAligned_* MakeSource() {
        const ClassCase& c = GetParam();
        TDimensionAligned_* d = c.linear
                                    ? static_cast<TDimensionAligned_*>(Add<TDimensionLinear_>({0, 0, 0}, {30, 40, 0}, c.line))
                                    : Add<TDimensionAligned_>({0, 0, 0}, {30, 40, 0}, c.line);
        d->SetText("L = <>");
        d->SetTextAngle(0.25);
        d->SetTextMidPoint({7, 8, 0});
        d->SetCloneInsertionPoint({1, 2, 3});
        d->SetDimensionType(128);
        TCAD_DimStyle* Other = td.doc.DimStyles().NewDimStyleEx("Other");
        d->SetStyleHandle(Other->DimStyle_Handle());
        if (auto* l = dynamic_cast<TDimensionLinear_*>(d)) l->AngleLines = 0.5;
        return d;
    }
    // The definition is compared before Rebuild, which may write fields of its own. A failed
    // ASSERT leaves this helper but not the test that called it.
    void ExpectLikeSource(TCAD_Entity* e, TDimensionAligned_& src) {
        const ClassCase& c = GetParam();
        auto* d = dynamic_cast<TDimensionAligned_*>(e);
        ASSERT_NE(d, nullptr);
        auto* l = dynamic_cast<TDimensionLinear_*>(d);
        EXPECT_EQ(l != nullptr, c.linear) << "the class of the source";
        EXPECT_EQ(d->DimensionType(), c.linear ? 128 : 129);
        EXPECT_NEAR(d->ActualMeasurement(), c.measured, 1e-12);
        ExpectPoint(d->P2(), 0, 0, "P2");
        ExpectPoint(d->P3(), 30, 40, "P3");
        ExpectPoint(d->LineDefPoint(), c.line.x, c.line.y, "line point");
        ExpectPoint(d->TextMidPoint(), 7, 8, "text middle");
        EXPECT_NEAR(d->CloneInsertionPoint().z, 3.0, 1e-12);
        EXPECT_EQ(d->Text(), "L = <>");
        EXPECT_DOUBLE_EQ(d->TextAngle(), 0.25);
        EXPECT_EQ(d->StyleHandle(), src.StyleHandle());
        if (l) EXPECT_DOUBLE_EQ(l->AngleLines, 0.5);
        // Its own block, built afresh from the definition.
        ASSERT_NE(d->Block(), nullptr);
        EXPECT_NE(d->Block(), src.Block());
        EXPECT_NE(d->BlockHandle(), src.BlockHandle());
        EXPECT_TRUE(d->NeedsRebuild());
        d->Rebuild();
        EXPECT_GT(d->Block()->EntityList().Count(), 0);
    }
};

TEST_P(DimensionClasses, CopyKeepsTheClassAndTheDefinition) {
    TDimensionAligned_* src = MakeSource();
    // The second list belongs to the same document, so the style handle still names a style there,
    // while the block needs a handle of its own in the shared block table.
    TCAD_EntityList other(&td.doc, TEntityListType::eltStandard);
    ExpectLikeSource(other.CopyItem(src), *src);
}

TEST_P(DimensionClasses, XmlRoundTripKeepsTheClassAndTheDefinition) {
    TDimensionAligned_* src = MakeSource();
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, "L"));
    TCAD_EntityList back(&td.doc, TEntityListType::eltStandard);
    ASSERT_TRUE(back.LoadFromXML(xml.child("entitylist")));
    ASSERT_EQ(back.Count(), 1);
    ExpectLikeSource(back[0], *src);
    EXPECT_EQ(back[0]->ColIndex(), 5) << "the entity base's fields come along";
}

INSTANTIATE_TEST_SUITE_P(Dimensions, DimensionClasses,
                         ::testing::Values(ClassCase{"aligned", false, {60, 0, 0}, 50.0},
                                           ClassCase{"linear_horizontal", true, {15, 60, 0}, 30.0},
                                           ClassCase{"linear_vertical", true, {50, 20, 0}, 40.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The type word's low bits name the class, whatever is written into it; bit 128 is kept.
TEST_F(DimensionFixture, TypeBitsFollowTheClass) {
    auto* a = Add<TDimensionAligned_>({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    auto* l = Add<TDimensionLinear_>({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(a->DimensionType(), TDimension_::kDimTypeAligned);
    EXPECT_EQ(l->DimensionType(), TDimension_::kDimTypeLinear);
    // The aligned class adds its bit: 128 becomes 129. The linear class strips it: 129 becomes
    // 128.
    a->SetDimensionType(128);
    l->SetDimensionType(128 + 1);
    EXPECT_EQ(a->DimensionType(), 129);
    EXPECT_EQ(l->DimensionType(), 128);
    // A copy made through Assign keeps the target's class bits.
    l->Assign(*a);
    EXPECT_EQ(l->DimensionType(), 128);
    EXPECT_NE(dynamic_cast<TDimensionLinear_*>(list.NewItem(EntityKind::Dimension)), nullptr)
        << "a fresh dimension (type word 0) is a linear one";
}

// Bad stored values are refused (the load answers false), never calculated with.
struct BadDimensionCase {
    const char* name;
    const char* field;
    const char* attribute;
    const char* value;
    bool created;  // whether the list still makes the entity
};

class BadDimensionXml : public DimensionFixture, public ::testing::WithParamInterface<BadDimensionCase> {};

// Saves a valid dimension, damages one attribute in the XML and loads it into a second list. The
// load must answer false even where an entity is created; what was kept then has to be finite and
// fit for a Rebuild.
TEST_P(BadDimensionXml, RefusedAndAnswered) {
    const BadDimensionCase& c = GetParam();
    auto* src = Add<TDimensionLinear_>({1, 2, 0}, {30, 40, 0}, {15, 60, 0});
    src->SetTextAngle(0.25);
    src->AngleLines = 0.5;
    pugi::xml_document xml;
    ASSERT_TRUE(list.SaveToXML(xml, ""));
    pugi::xml_node field = xml.child("entitylist").child("entity").find_child_by_attribute("name", c.field);
    ASSERT_TRUE(field) << c.field;
    // set_value on a missing attribute does nothing, so it is added first; otherwise a row could
    // load undamaged data.
    if (!field.attribute(c.attribute)) field.append_attribute(c.attribute);
    field.attribute(c.attribute).set_value(c.value);

    TCAD_EntityList back(&td.doc, TEntityListType::eltStandard);
    EXPECT_FALSE(back.LoadFromXML(xml.child("entitylist")));
    ASSERT_EQ(back.Count(), c.created ? 1 : 0);
    if (!c.created) return;
    auto* d = dynamic_cast<TDimensionLinear_*>(back[0]);
    ASSERT_NE(d, nullptr);
    for (const TPoint3D& P : {d->P2(), d->P3(), d->LineDefPoint(), d->TextMidPoint(), d->CloneInsertionPoint()})
        EXPECT_TRUE(std::isfinite(P.x) && std::isfinite(P.y) && std::isfinite(P.z));
    EXPECT_TRUE(std::isfinite(d->TextAngle()));
    EXPECT_TRUE(std::isfinite(d->AngleLines));
    EXPECT_TRUE(std::isfinite(d->ActualMeasurement()));
    d->Rebuild();
}

// 65536 is the first value that doesn't fit in 16 bits; cut down it would be 0 and pass for a
// plain linear dimension, so it has to be refused before narrowing. There the entity is still
// made, whereas 2 and -1 lead to no entity at all.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, BadDimensionXml,
    ::testing::Values(BadDimensionCase{"measured_point_not_a_number", "Fp2", "x", "NAN", true},
                      BadDimensionCase{"line_point_infinite", "Flinedefpt", "y", "-INF", true},
                      BadDimensionCase{"clone_point_infinite", "Fcloneinspt", "z", "INF", true},
                      BadDimensionCase{"text_angle_infinite", "FTextAngle", "value", "INF", true},
                      BadDimensionCase{"angle_lines_not_a_number", "FAngleLines", "value", "NAN", true},
                      BadDimensionCase{"type_word_beyond_16_bits", "FDimensionType", "value", "65536", true},
                      // angular: a kind of dimension not built here
                      BadDimensionCase{"angular_dimension", "FDimensionType", "value", "2", false},
                      BadDimensionCase{"negative_type_word", "FDimensionType", "value", "-1", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Read directly: another element, or an element of the other class, is answered with false.
TEST_F(DimensionFixture, DirectReadOfAForeignElement) {
    auto* l = Add<TDimensionLinear_>({0, 0, 0}, {30, 40, 0}, {15, 60, 0});
    auto* a = Add<TDimensionAligned_>({0, 0, 0}, {3, 4, 0}, {1, 1, 0});
    pugi::xml_document xml;
    ASSERT_TRUE(l->SaveToXML(xml, ""));
    // The element is a good one for the linear class, but the object already exists and can't
    // change its class, so it must refuse and keep its own type bits.
    EXPECT_FALSE(a->LoadFromXML(xml.child("entity"))) << "the type word names a linear dimension";
    EXPECT_EQ(a->DimensionType(), TDimension_::kDimTypeAligned);
    EXPECT_FALSE(a->LoadFromXML(pugi::xml_node{}));
    pugi::xml_document other;
    EXPECT_FALSE(l->LoadFromXML(other.append_child("cadlist")));
    ExpectPoint(l->P3(), 30, 40, "unchanged");
}

}  // namespace

}  // namespace cad_dimension_test
