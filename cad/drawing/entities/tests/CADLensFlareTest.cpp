// Lens flares without OpenGL: the settings a new flare starts with and the circle tables.

#include <gtest/gtest.h>

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLensFlare.h"

namespace cad_lens_flare_test {

namespace {

// Every test gets its own document, filled by New(true) before a flare is added. Add() asks the
// list for an entity by kind, and the cast to TLensFlare_ is unchecked, so it relies on that kind
// yielding this class.
struct LensFlareFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }
    TLensFlare_* Add() { return static_cast<TLensFlare_*>(list.NewItem(EntityKind::LensFlare)); }
};

// The checks are non-fatal, so one wrong colour reports each channel that differs, not just the
// first.
void ExpectColour(const TGLZorvColor& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.Red(), r);
    EXPECT_FLOAT_EQ(c.Green(), g);
    EXPECT_FLOAT_EQ(c.Blue(), b);
    EXPECT_FLOAT_EQ(c.Alpha(), a);
}

}  // namespace

TEST_F(LensFlareFixture, NewFlareDefaults) {
    TLensFlare_* f = Add();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Size(), 50);
    EXPECT_EQ(f->Seed(), 1465);
    EXPECT_FLOAT_EQ(f->Squeeze(), 1.0f);
    EXPECT_EQ(f->NumStreaks(), 4);
    EXPECT_FLOAT_EQ(f->StreakWidth(), 2.0f);
    EXPECT_EQ(f->NumSecs(), 8);
    EXPECT_EQ(f->Resolution(), 64);
    EXPECT_TRUE(f->AutoZTest());
    EXPECT_FALSE(f->Dynamic());
    EXPECT_TRUE(f->FlareIsNotOccluded());
    EXPECT_EQ(f->Elements(), (TFlareElements{TFlareElement::feGlow, TFlareElement::feRing, TFlareElement::feStreaks,
                                             TFlareElement::feRays, TFlareElement::feSecondaries}));
    EXPECT_TRUE(f->ObjectStyle().Contains(TGLObjectStyle::osDirectDraw));
    EXPECT_TRUE(f->ObjectStyle().Contains(TGLObjectStyle::osNoVisibilityCulling));
    ExpectColour(f->GlowGradient().FromColor(), 1, 1, 0.8f, 0.3f);
    ExpectColour(f->GlowGradient().ToColor(), 1, 0.2f, 0, 0);
    ExpectColour(f->RingGradient().ToColor(), 0.5f, 0.4f, 0, 0.1f);
    ExpectColour(f->StreaksGradient().ToColor(), 0.2f, 0, 1, 0);
    ExpectColour(f->RaysGradient().FromColor(), 1, 0.8f, 0.5f, 0.05f);
    ExpectColour(f->SecondariesGradient().ToColor(), 0, 0.8f, 0.2f, 0.15f);
}

// The tables hold Resolution (and 20 x Resolution) angles over one full turn and are computed
// again only for a different resolution.
TEST_F(LensFlareFixture, ResolutionTablesAreRebuiltOnlyOnChange) {
    TLensFlare_* f = Add();
    // Builds are counted from here, so it does not matter how many the construction of the flare
    // took.
    const int builds = f->TableBuilds();
    // 64 is what a new flare already has, so this call must not build the tables again.
    f->SetResolution(64);
    EXPECT_EQ(f->TableBuilds(), builds);
    f->SetResolution(8);
    EXPECT_EQ(f->TableBuilds(), builds + 1);
    ASSERT_EQ(f->SinRes().size(), 8u);
    ASSERT_EQ(f->Sin20Res().size(), 160u);
    // With 8 angles the step is 360 / 8 = 45 degrees, so index 2 is 90 degrees and index 4 is 180.
    EXPECT_NEAR(f->SinRes()[2], 1.0f, 1e-6);   // 90 degrees
    EXPECT_NEAR(f->CosRes()[4], -1.0f, 1e-6);  // 180 degrees
    // A resolution too small for a circle (or absurdly large) is kept within bounds.
    f->SetResolution(0);
    EXPECT_EQ(f->Resolution(), 3);
    // The upper bound keeps the finer tables at 20 x 4096 = 81920 angles; 20 x 2^30 would not even
    // fit a 32-bit int.
    f->SetResolution(1 << 30);
    EXPECT_EQ(f->Resolution(), 4096);
}

// The values set on the source differ from a new flare's (50, 1465, 64 and all five elements), so
// the target cannot pass on its own defaults.
TEST_F(LensFlareFixture, AssignCopiesSettingsAndGradients) {
    TLensFlare_* a = Add();
    a->SetSize(20);
    a->SetSeed(7);
    a->SetResolution(16);
    a->SetElements({TFlareElement::feGlow});
    TGLFlareGradient g(nullptr);
    TGLZorvColor red(nullptr);
    red.Initialize({1, 0, 0, 1});
    g.SetFromColor(red);
    a->SetGlowGradient(g);
    TLensFlare_* b = Add();
    b->Assign(*a);
    EXPECT_EQ(b->Size(), 20);
    EXPECT_EQ(b->Seed(), 7);
    EXPECT_EQ(b->Resolution(), 16);
    // The table length shows that assigning brings the tables in line with the new resolution, not
    // just the number.
    EXPECT_EQ(b->SinRes().size(), 16u);
    EXPECT_EQ(b->Elements(), TFlareElements{TFlareElement::feGlow});
    ExpectColour(b->GlowGradient().FromColor(), 1, 0, 0, 1);
}

}  // namespace cad_lens_flare_test
