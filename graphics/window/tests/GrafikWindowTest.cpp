// The graphics window without OpenGL: the stand-in where no context can be had, the load points a
// drawing can number, the material library and the tool bar's pictures, and the window's own
// logic over views that only record what they are asked.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ChangeItems.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "ConstructionSortOrders.h"
#include "DesignGrafikView.h"
#include "DesignSession.h"
#include "DrawnSizeLimit.h"
#include "DrawnTexts.h"
#include "Geometry.h"
#include "GetResources.h"
#include "GrafikChanges.h"
#include "GrafikFollower.h"
#include "GrafikIcons.h"
#include "GrafikMaker.h"
#include "GrafikMaterials.h"
#include "GrafikWindow.h"
#include "LabelScenes.h"
#include "LoadPointLimit.h"
#include "MaterialLibrary.h"
#include "Metafile.h"
#include "PraxorParameter.h"
#include "RecordingView.h"
#include "Results.h"
#include "ScopedTempFolder.h"
#include "TextProvider.h"
#include "UserDialogs.h"

namespace grafik_window_test {

namespace {

// Puts English texts in force for the scope it lives in. SetTextProvider receives the address of
// the member, so the destructor has to take it back before FTexts goes. It leaves no provider at
// all instead of the one that was set before, so these scopes do not nest.
class TBritish {
  public:
    TBritish() : FTexts(lseng) { SetTextProvider(&FTexts); }
    ~TBritish() { SetTextProvider(nullptr); }

  private:
    TGetResources FTexts;
};

// Keeps each message instead of showing it and answers OK at once, so a test never waits on a
// dialog and can count and compare what the user would have read.
struct TMessages : IUserDialogs {
    std::vector<std::string> texts;
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        texts.push_back(text);
        return mrOk;
    }
    // An empty optional stands for no file chosen; the tests here need no file from it.
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Binds the dialogs for a scope without owning them. The dialogs object must outlive this one,
// which is why a fixture has to declare it first.
struct TBoundDialogs {
    explicit TBoundDialogs(IUserDialogs* d) { SetUserDialogs(d); }
    ~TBoundDialogs() { SetUserDialogs(nullptr); }
};

// A stand-in that only says it was made.
struct TStandIn : QWidget, TGrafik {
    // One object is both the widget and the drawing interface, so the overrides below have nothing
    // to forward to.
    QWidget* Widget() override { return this; }
    void SetProject(TProject*) override {}
    void SetPositionSource(const ICurrentPosition*) override {}
    void SetCatalogues(TDBRailsList*, TDBRailsLengthlist*, TDBScrewslist*, TDBScrewConnectionlist*) override {
    }
    void SetOnConstructionClicked(TConstructionClicked) override {}
    void SetOnXPBarCollapsed(TOnXPBarCollapsed) override {}
    void UpdateGrafik() override {}
    void UpdateGrafikAndResetZoom() override {}
    void ZoomBeton() override {}
    void ZoomSchiene() override {}
    void ZoomLasten() override {}
    void ZoomBewehrungZug() override {}
    void ZoomBewehrungQuer() override {}
    void ZoomAndHighlightLast(int) override {}
    void HighlightConstruction(int) override {}
    void UnHighlight() override {}
    void HighlightBauteilrand(TBauteilrand) override {}
    void SetIsErgebnisGrafik(bool) override {}
    void SetNextTabSheet() override {}
    bool DoOnMouseWheel(int, QPoint) override { return false; }
    void LoadResourceStrings() override {}
    void DrawToMetafile(TMetafile*&, TGrafikAnsicht) override {}
};

TEST(GrafikMaker, OnTheOffscreenPlatformTheStandInIsUsedWithoutAskingForOpenGL) {
    // The rest of the test rests on this platform: with a real display CanHostGrafikViews might
    // answer otherwise, so the test ends here if the name differs.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("offscreen"));
    EXPECT_FALSE(CanHostGrafikViews());
    int made = 0;
    std::unique_ptr<TGrafik> g = MakeGrafik([&] {
        ++made;
        return std::make_unique<TStandIn>();
    });
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<TStandIn*>(g.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TGrafikWindow*>(g.get()), nullptr);
}

// ---- load points ------------------------------------------------------------------------------

struct TLoadCase {
    const char* name;
    TLoadType type;
    int count;  // loads of a row or free list, bolts of a bracket
    // The number LoadPointCount has to return for the finished position.
    int expected;
};

class LoadPoints : public ::testing::TestWithParam<TLoadCase> {};

// Builds a position from one table row and counts its load points. The load type is set first
// because the list fetched afterwards is cast to the class that belongs to that type.
TEST_P(LoadPoints, CountAsTheDrawingPlacesThem) {
    const TLoadCase& c = GetParam();
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    position->Loads().SetLoadType(c.type);
    // The type is checked as well as the class, so the count of 0 in the Single and Pair rows is
    // never written to a list that happens to be a TLoadRegular.
    if (auto* row = dynamic_cast<TLoadRegular*>(position->Loads().LoadList()); row && c.type == ltRegular)
        row->SetNumberOfLoads(static_cast<uint8_t>(c.count));
    // Fills the list up to the count instead of adding that many, so loads a new list may already
    // hold do not spoil the total.
    if (auto* list = dynamic_cast<TLoadNonRegular*>(position->Loads().LoadList()))
        while (list->Count() < c.count) list->NewLoad();
    // Starts from the bolts the bracket already has, for the same reason: four wanted and one
    // present would add three.
    if (c.type == ltBracket)
        for (int i = position->Bracket().BracketScrewPositions()->Count(); i < c.count; ++i)
            position->Bracket().BracketScrewPositions()->NewItem();
    EXPECT_EQ(LoadPointCount(*position), c.expected);
}

// Single and Pair have a fixed number of points, 1 and 2, so their count of 0 goes unused. The
// first field becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, LoadPoints,
                         ::testing::Values(TLoadCase{"Single", ltSingle, 0, 1},
                                           TLoadCase{"Pair", ltPair, 0, 2},
                                           TLoadCase{"RegularRowOfSeven", ltRegular, 7, 7},
                                           TLoadCase{"FreeListOfThree", ltnonregular, 3, 3},
                                           TLoadCase{"BracketWithFourBolts", ltBracket, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The argument says whether the loads carry labels. The window tests below rely on the lower
// value: 5001 loads are refused with labels and drawn without them.
TEST(LoadPointLimit, LabelsHalveTheRoom) {
    EXPECT_EQ(LoadPointLimit(false), 10000);
    EXPECT_EQ(LoadPointLimit(true), 5000);
}

// ---- sizes ------------------------------------------------------------------------------------

struct TSizeCase {
    const char* name;
    // Changes the base position, a channel of 300 mm and four edges of 100 mm, into the case to be
    // tested.
    std::function<void(TPosition&)> set;
    double largest;  // mm
    bool drawable;   // within the calculation's limit of 20 m
};

class DrawnSizes : public ::testing::TestWithParam<TSizeCase> {};

// Starts from a position in which all four edges are present but shorter than the channel, so
// whatever the case changes decides the result. Both the largest length and the verdict drawn from
// it are checked.
TEST_P(DrawnSizes, TheLargestOfChannelLengthAndEdgeDistancesCountsAgainstTheLimit) {
    const TSizeCase& c = GetParam();
    TProject project;
    TPosition& p = *project.Positions().NewPosition();
    p.Channel().SetLaenge(300);
    TGeometry& g = p.Geometry();
    // Each pair joins the switch of an edge with the setter of its distance. The edge is switched
    // on before it gets its 100 mm.
    for (auto [has, set] : {std::pair{&TGeometry::SetHasC1_1, &TGeometry::SetC1_1Schiene},
                            std::pair{&TGeometry::SetHasC1_2, &TGeometry::SetC1_2Schiene},
                            std::pair{&TGeometry::SetHasC2_1, &TGeometry::SetC2_1Schiene},
                            std::pair{&TGeometry::SetHasC2_2, &TGeometry::SetC2_2Schiene}}) {
        (g.*has)(true);
        (g.*set)(100);
    }
    // Runs after the base values so that a case can overwrite a distance or switch an edge off
    // again.
    c.set(p);
    EXPECT_DOUBLE_EQ(LargestDrawnLength(p), c.largest);
    EXPECT_EQ(SizesDrawable(p), c.drawable);
}

// The limit itself is still allowed: 20000 mm is drawable, 20001 mm is not. A distance counts by
// its absolute value, so -30000 is taken as 30000 and refused. For an edge that is switched off
// the channel's 300 mm remains the largest, although the edge was given 2e9.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawnSizes,
    ::testing::Values(TSizeCase{"ChannelLongerThanEdges", [](TPosition&) {}, 300, true},
                      TSizeCase{"EveryEdgeAtTheLimit",
                                [](TPosition& p) {
                                    for (auto set : {&TGeometry::SetC1_1Schiene, &TGeometry::SetC1_2Schiene,
                                                     &TGeometry::SetC2_1Schiene, &TGeometry::SetC2_2Schiene})
                                        (p.Geometry().*set)(20000);
                                },
                                20000, true},
                      TSizeCase{"OneMillimetreBeyond",
                                [](TPosition& p) { p.Geometry().SetC1_2Schiene(20001); }, 20001, false},
                      TSizeCase{"EdgeOfTwoThousandKilometres",
                                [](TPosition& p) { p.Geometry().SetC2_2Schiene(2e9); }, 2e9, false},
                      TSizeCase{"ChannelOfTwoThousandKilometres",
                                [](TPosition& p) { p.Channel().SetLaenge(2e9); }, 2e9, false},
                      TSizeCase{"NegativeEdgeCountsByItsSize",
                                [](TPosition& p) { p.Geometry().SetC2_1Schiene(-30000); }, 30000, false},
                      TSizeCase{"AbsentEdgeIsNotDrawn",
                                [](TPosition& p) {
                                    // The distance is set first and the edge switched off
                                    // afterwards, so a huge number has been entered and the flag
                                    // alone must keep it out of the comparison.
                                    p.Geometry().SetC1_1Schiene(2e9);
                                    p.Geometry().SetHasC1_1(false);
                                },
                                300, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- materials and pictures -------------------------------------------------------------------

TEST(GrafikMaterials, TheLibraryHoldsTheDrawingsSurfacesWithTheirColoursAndTextures) {
    TGLMaterialLibrary lib;
    // A material from before shows that building replaces the contents: if it were kept, the count
    // would be 12 instead of 11 and the lookup of its name below would find it.
    lib.AddMaterial("old");
    BuildGrafikMaterials(lib);
    ASSERT_EQ(lib.Count(), 11);
    // The order counts too: the material at each index has to carry the name at the same index of
    // GrafikMaterialNames.
    for (int i = 0; i < lib.Count(); ++i) EXPECT_EQ(lib.Materials(i).Name(), GrafikMaterialNames()[i]);
    EXPECT_EQ(lib.LibMaterialByName("old"), nullptr);

    // Concrete is see-through as well as textured: the blending mode goes together with alpha
    // values near 0.4. Ambient and diffuse differ slightly, 0.405 and 0.4, and are therefore
    // checked one by one.
    const TGLLibMaterial& beton = *lib.LibMaterialByName("Beton");
    EXPECT_TRUE(beton.Material.Texture().Enabled());
    EXPECT_EQ(beton.Material.BlendingMode, TBlendingMode::bmTransparency);
    EXPECT_DOUBLE_EQ(beton.TextureScale.x, 0.005);
    EXPECT_FLOAT_EQ(beton.Material.FrontProperties().Ambient().Alpha(), 0.405f);
    EXPECT_FLOAT_EQ(beton.Material.FrontProperties().Diffuse().Alpha(), 0.4f);
    // Both concrete surfaces show the same picture.
    EXPECT_EQ(lib.LibMaterialByName("Betonkante")->Material.Texture().Image(),
              beton.Material.Texture().Image());

    const TGLLibMaterial& steel = *lib.LibMaterialByName("Steel");
    EXPECT_FALSE(steel.Material.Texture().Enabled());
    EXPECT_EQ(steel.Material.FrontProperties().Shininess(), 128);
    EXPECT_FLOAT_EQ(steel.Material.FrontProperties().Emission().Blue(), 0.157f);
    EXPECT_FLOAT_EQ(lib.LibMaterialByName("LastPfeilZug")->Material.FrontProperties().Diffuse().Red(),
                    0.792f);
    EXPECT_FLOAT_EQ(lib.LibMaterialByName("LastPfeilQuer")->Material.FrontProperties().Diffuse().Blue(),
                    0.859f);
    const TGLLibMaterial& druck = *lib.LibMaterialByName("Druck");
    EXPECT_EQ(druck.Material.BlendingMode, TBlendingMode::bmTransparency);
    EXPECT_FLOAT_EQ(druck.Material.FrontProperties().Diffuse().Alpha(), 0.619f);
    EXPECT_DOUBLE_EQ(lib.LibMaterialByName("Gewindestab")->TextureScale.y, 5.0);
    // Together with the checks above, the two loops touch all eleven materials. The name is added
    // to the message because a failure inside a loop would otherwise not tell which one is meant.
    for (const char* textured : {"Bewehrung", "Gewindestab", "Mutter", "Anbauteil", "Scheibe"})
        EXPECT_TRUE(lib.LibMaterialByName(textured)->Material.Texture().Enabled()) << textured;
    for (const char* plain : {"LastPfeilZug", "LastPfeilQuer", "Druck"})
        EXPECT_FALSE(lib.LibMaterialByName(plain)->Material.Texture().Enabled()) << plain;
}

TEST(GrafikMaterials, TexturesAreDrawnAlikeOnEveryStart) {
    // A texture that changed between runs would make two pictures of one position differ.
    EXPECT_EQ(ConcreteTexture(), ConcreteTexture());
    // Lightness runs from 0 to 255, so the bound of 80 only rules out a dark or black picture and
    // leaves the exact grain free.
    const QImage c = ConcreteTexture();
    EXPECT_FALSE(c.isNull());
    EXPECT_GT(c.pixelColor(5, 5).lightness(), 80) << "concrete is a light grey";
}

// Compares the two states of each button picture and then looks at the disabled one pixel by
// pixel. The size is asserted, not just expected, because the loops below read 32 by 32 pixels.
TEST(GrafikIcons, EveryButtonHasAnEnabledAndAGreyPicture) {
    for (TGrafikIcon icon :
         {giZoomIn, giZoomAll, giZoomOut, giRotate, giStandardView, giPan, giExportDXF, giSnapshot}) {
        const QImage on = GrafikIconPixmap(icon, true).toImage();
        const QImage off = GrafikIconPixmap(icon, false).toImage();
        ASSERT_EQ(on.size(), QSize(32, 32));
        EXPECT_NE(on, off) << icon;
        int painted = 0, coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QColor c = off.pixelColor(x, y);
                if (c.alpha() > 0) ++painted;
                // Only nearly opaque pixels are judged for colour, so soft edges do not count. A
                // saturation of up to 40 out of 255 still passes as grey.
                if (c.alpha() > 200 && c.saturation() > 40) ++coloured;
            }
        // Without this lower bound an empty picture would pass the grey check, since it has no
        // coloured pixel either. More than 40 of the 1024 pixels must be painted.
        EXPECT_GT(painted, 40) << icon;
        EXPECT_EQ(coloured, 0) << "the disabled picture is grey: " << icon;
    }
    // The two zoom pictures must differ, or the user could not tell the buttons apart.
    EXPECT_NE(GrafikIconPixmap(giZoomIn, true).toImage(), GrafikIconPixmap(giZoomOut, true).toImage());
}

// ---- the window over recording views ------------------------------------------------------------

class WindowLogic : public ::testing::Test {
  protected:
    // The order of these members matters. Texts and dialogs are bound before the window is built,
    // and as members are destroyed in reverse order they also outlive it.
    TBritish texts_;
    TMessages messages_;
    TBoundDialogs bound_{&messages_};
    TRecordingFactory factory_;
    // Built with recording views from the factory, so the window's own logic runs while each view
    // merely notes its calls.
    std::unique_ptr<TGrafikWindow> window_ = std::make_unique<TGrafikWindow>(factory_.Factory());
    TProject project_;
    // Comes from the project, so project_ has to be declared before it.
    TPosition* position_ = project_.Positions().NewPosition();
    TFixedPosition source_{position_};

    // The index follows the order in which the window made its views: 0 is the 3D view, 1 the
    // plan, 2 the side view and 3 the result view. For the first three it is also the index of the
    // tab.
    TRecordingView& V(int i) { return *factory_.views[static_cast<size_t>(i)]; }
    // Switches to the free list and fills it up to n loads. It never removes any, so a smaller n
    // leaves a longer list as it is.
    void SetLoads(int n) {
        position_->Loads().SetLoadType(ltnonregular);
        auto* list = dynamic_cast<TLoadNonRegular*>(position_->Loads().LoadList());
        while (list->Count() < n) list->NewLoad();
    }
};

TEST_F(WindowLogic, FourViewsTheResultViewInAHostOfItsOwnThatIsNeverShown) {
    // Asserted because V(i) indexes the list without a check.
    ASSERT_EQ(factory_.views.size(), 4u);
    EXPECT_EQ(V(0).kind, gr3D);
    EXPECT_EQ(V(3).kind, gr2DErgebnis);
    EXPECT_EQ(window_->CurrentView(), &V(0));
    window_->resize(600, 400);
    window_->show();
    QWidget* result = window_->HostOf(gr2DErgebnis);
    EXPECT_NE(result, window_->HostOf(gr2DOben)) << "the result view does not lie over the plan view";
    EXPECT_FALSE(result->isVisible());
    // The view is not hidden itself; it is off the screen because its host is. There are three
    // tabs for four views, as the result view has none.
    EXPECT_TRUE(V(3).widget->isVisibleTo(result));
    EXPECT_EQ(window_->Pages()->count(), 3);
    EXPECT_EQ(window_->Pages()->tabText(0), "3D-View");
    EXPECT_EQ(window_->Pages()->tabText(1), "Plan View");
    EXPECT_EQ(window_->ZoomInButton()->toolTip(), "Zoom in");
    // The button depends on a bound export function, not on a position: none has been set here,
    // and binding an empty function is enough to enable it.
    EXPECT_FALSE(window_->ExportDXFButton()->isEnabled()) << "no export bound";
    window_->SetDxfExport([](TPosition*, TDBRailsList*, TDBRailsLengthlist*) {});
    EXPECT_TRUE(window_->ExportDXFButton()->isEnabled());
}

TEST_F(WindowLogic, ATabChangeKeepsTheChainsAndOnlyThe3DViewRotates) {
    window_->SetPositionSource(&source_);
    window_->ZoomBeton();  // load chains hidden in the 3D view
    // The side view starts with all four chains, so the set found after the tab change can only
    // have come from the switch: smLasten and smSchiene, hidden by ZoomBeton in the 3D view, are
    // gone here too.
    V(2).chains = {smLasten, smSchiene, smBeton, smRest};
    window_->Pages()->setCurrentIndex(2);
    EXPECT_EQ(window_->CurrentView(), &V(2));
    EXPECT_EQ(window_->GrafikAnsicht(), gr2DSeite);
    EXPECT_EQ(V(2).chains, (TShowMassketten{smBeton, smRest}));
    EXPECT_FALSE(window_->RotateButton()->isEnabled());
    EXPECT_FALSE(window_->StandardViewButton()->isEnabled());
    // The new tab is drawn afresh from its standard direction.
    ASSERT_GE(V(2).calls.size(), 2u);
    EXPECT_EQ(V(2).calls.front(), "Rebuild");
    EXPECT_EQ(V(2).calls.back(), "ResetView");
    window_->SetNextTabSheet();
    EXPECT_EQ(window_->GrafikAnsicht(), gr3D) << "after the last tab comes the first";
    EXPECT_TRUE(window_->RotateButton()->isEnabled());
}

// One notch forward multiplies the scale by 1.1 and one back by 0.9, so a step each way ends at
// 0.99 and not at 1. The return value tells whether the wheel was used; it is false in pan and
// rotate mode.
TEST_F(WindowLogic, TheWheelZoomsOnlyWhileTheViewIsIdle) {
    EXPECT_TRUE(window_->DoOnMouseWheel(120, {}));
    EXPECT_DOUBLE_EQ(V(0).scale, 1.1);
    EXPECT_TRUE(window_->DoOnMouseWheel(-120, {}));
    EXPECT_DOUBLE_EQ(V(0).scale, 1.1 * 0.9);
    window_->PanButton()->click();
    EXPECT_EQ(V(0).state, TViewInteraction::csPan);
    const double before = V(0).scale;
    EXPECT_FALSE(window_->DoOnMouseWheel(120, {}));
    EXPECT_DOUBLE_EQ(V(0).scale, before) << "no wheel zoom while panning";
    // Rotation switches panning off, and the buttons follow the view's mode.
    window_->RotateButton()->click();
    EXPECT_EQ(V(0).state, TViewInteraction::csRotate);
    EXPECT_FALSE(window_->PanButton()->isChecked());
    EXPECT_FALSE(window_->DoOnMouseWheel(120, {}));
    // Ends the mode at the view, not through the button. The button must come up all the same, and
    // the wheel must work again.
    V(0).Cancel();
    EXPECT_FALSE(window_->RotateButton()->isChecked());
    EXPECT_TRUE(window_->DoOnMouseWheel(120, {}));
}

TEST_F(WindowLogic, HoldToZoomStopsAtTheFirstTickOffTheButtonAndStaysStopped) {
    window_->resize(600, 400);
    window_->show();
    QToolButton* in = window_->ZoomInButton();
    // The window asks this variable for the cursor position instead of the real pointer. The
    // lambda captures it by reference, so each later assignment moves the cursor for the next
    // tick.
    QPoint cursor = in->mapToGlobal(QPoint(in->width() / 2, in->height() / 2));
    window_->SetCursorSource([&] { return cursor; });
    QTest::mousePress(in, Qt::LeftButton);
    EXPECT_TRUE(window_->ZoomTimerActive());
    // The bound is about 1.147. Two steps of 5 % give 1.1025 and three give 1.1576, so the wait
    // ends only after the third. The wait also runs the event loop, without which the timer would
    // not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return V(0).scale > 1.05 * 1.05 * 1.04; }, 3000))
        << "several ticks zoomed in by 5 % each";
    // The button's corner still counts as on it.
    cursor = in->mapToGlobal(QPoint(in->width(), in->height()));
    const double atEdge = V(0).scale;
    EXPECT_TRUE(QTest::qWaitFor([&] { return V(0).scale > atEdge; }, 2000));
    // Three pixels past the right edge counts as off the button. No release has been sent, so it
    // is the position that must stop the timer.
    cursor = in->mapToGlobal(QPoint(in->width() + 3, in->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->ZoomTimerActive(); }, 2000))
        << "off the button while still held";
    const double stopped = V(0).scale;
    cursor = in->mapToGlobal(QPoint(in->width() / 2, in->height() / 2));
    // Gives a timer that was still running, or had been started again, the time to change the
    // scale.
    QTest::qWait(60);
    EXPECT_DOUBLE_EQ(V(0).scale, stopped) << "coming back does not start it again";
    QTest::mouseRelease(in, Qt::LeftButton);

    QToolButton* out = window_->ZoomOutButton();
    // The cursor moves onto the other button before the press; left where it was, the first tick
    // would find it off that button and stop.
    cursor = out->mapToGlobal(QPoint(2, 2));
    QTest::mousePress(out, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return V(0).scale < stopped; }, 2000));
    QTest::mouseRelease(out, Qt::LeftButton);
    EXPECT_FALSE(window_->ZoomTimerActive());
    EXPECT_LT(V(0).scale, stopped);
}

TEST_F(WindowLogic, TooManyLoadPointsGiveOneMessageAndAnEmptyDrawingThatIsNotRebuiltAgain) {
    // One load more than the labelled limit allows, which makes the 5001 in the message below.
    SetLoads(kMaxLabelledLoadPoints + 1);
    V(0).chains = {smLasten};  // labels drawn in the 3D view: the labelled limit counts
    window_->SetPositionSource(&source_);
    window_->UpdateGrafik();
    // Setting the source and updating lead to a single ClearDrawing between them, and no Rebuild
    // is asked of the view.
    EXPECT_EQ(V(0).calls, (std::vector<std::string>{"ClearDrawing"}));
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0],
              "The position has 5001 load points; the drawing can show at most 5000. Nothing is drawn until "
              "there are fewer.");
    // The refused drawing must not stay marked as pending, or a later call could try to build it
    // after all.
    EXPECT_FALSE(V(0).RebuildPending());
    // Four more calls that could lead to a redraw. Among them they add one ClearDrawing, for a
    // total of two, but no Rebuild and no second message.
    window_->SetPositionSource(&source_);
    window_->UpdateGrafik();
    window_->ZoomLasten();
    window_->HighlightConstruction(soSchiene);
    EXPECT_EQ(messages_.texts.size(), 1u) << "said once, not on every redraw";
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), "Rebuild"), 0);
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), "ClearDrawing"), 2);
    // Without labels the same count fits.
    V(0).chains = {smBeton, smRest};
    window_->UpdateGrafik();
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), "Rebuild"), 1);
    EXPECT_EQ(messages_.texts.size(), 1u);
}

// A language switch draws the view on screen anew (its notes are in the language); a refusal said
// before is not said again in the new language's words.
TEST_F(WindowLogic, ALanguageSwitchRedrawsTheViewOnScreenAndRepeatsNoRefusal) {
    window_->SetPositionSource(&source_);
    window_->UpdateGrafik();
    // Forgets the first drawing, so the one Rebuild counted below belongs to the language switch.
    V(0).calls.clear();
    window_->LoadResourceStrings();
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), "Rebuild"), 1);
    EXPECT_TRUE(V(1).calls.empty()) << "the plan draws when it is shown";

    // Second half: the same switch while the drawing is refused. The refusal is said once before
    // the language changes.
    SetLoads(kMaxLabelledLoadPoints + 1);
    V(0).chains = {smLasten};
    window_->UpdateGrafik();
    ASSERT_EQ(messages_.texts.size(), 1u);
    TGetResources dutch(lsnld);
    SetTextProvider(&dutch);
    window_->LoadResourceStrings();
    // The Dutch provider is local and ends before the fixture's members do, so it is unbound while
    // it still exists.
    SetTextProvider(nullptr);
    EXPECT_EQ(messages_.texts.size(), 1u);
    // The switch did reach the view, which was cleared again instead of rebuilt.
    EXPECT_EQ(V(0).calls.back(), "ClearDrawing");
}

TEST_F(WindowLogic, AnAbsurdSizeGivesOneMessageAndAnEmptyDrawingUntilANormalSizeDrawsAgain) {
    position_->Geometry().SetHasC1_1(true);
    position_->Geometry().SetC1_1Schiene(2e9);  // 2,000 km
    window_->SetPositionSource(&source_);
    window_->UpdateGrafik();
    EXPECT_EQ(V(0).calls, (std::vector<std::string>{"ClearDrawing"}));
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0],
              "The position is larger than the drawing can show: its channel length or a distance to an edge "
              "of the member exceeds 20 m. Nothing is drawn until it is smaller.");
    // Another tab and back, and a new source: the drawing stays empty and nothing is said again.
    window_->Pages()->setCurrentIndex(1);
    window_->Pages()->setCurrentIndex(0);
    window_->SetPositionSource(&source_);
    window_->UpdateGrafik();
    EXPECT_EQ(messages_.texts.size(), 1u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::count(V(i).calls.begin(), V(i).calls.end(), "Rebuild"), 0) << i;
    // A normal size draws.
    position_->Geometry().SetC1_1Schiene(150);
    window_->UpdateGrafik();
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), "Rebuild"), 1);
    EXPECT_EQ(messages_.texts.size(), 1u);
}

TEST_F(WindowLogic, PicturesForThePrintoutComeFromTheAskedViewAndLeaveTheTabAlone) {
    window_->SetPositionSource(&source_);
    // A null pointer asks the window to make the metafile. It is passed by reference and comes
    // back set, and ownership goes to the caller, hence the unique_ptr below.
    TMetafile* none = nullptr;
    window_->DrawToMetafile(none, gr2D);
    ASSERT_NE(none, nullptr) << "a metafile is made for the caller";
    std::unique_ptr<TMetafile> owned(none);
    EXPECT_EQ(owned->size(), 0u) << "the plain 2D view records nothing";
    for (auto& v : factory_.views)
        EXPECT_EQ(std::count(v->calls.begin(), v->calls.end(), "DrawToMetafile"), 0);

    TMetafile picture(QSize(300, 200));
    // With a metafile of the caller's own, the pointer must come back unchanged and the picture
    // keeps its size.
    TMetafile* p = &picture;
    window_->DrawToMetafile(p, gr2DErgebnis);
    EXPECT_EQ(p, &picture);
    EXPECT_EQ(picture.PixelSize(), QSize(300, 200)) << "the caller's size";
    // The order is the point: the camera is kept before ResetView changes it and put back after
    // the picture is drawn. The view rebuilds first, so the picture does not show an outdated
    // drawing.
    EXPECT_EQ(V(3).calls, (std::vector<std::string>{"KeepCamera", "Rebuild", "ResetView", "DrawToMetafile",
                                                    "PutCameraBack"}));
    EXPECT_EQ(window_->GrafikAnsicht(), gr3D);
    EXPECT_EQ(window_->Pages()->currentIndex(), 0);
}

// The report's pictures show the result whatever the screen shows (the result bar closed, any
// input bar open): the view draws in the result state and goes back to its own state and chains,
// and the view on screen is drawn again as it was.
TEST_F(WindowLogic, PicturesAreTheResultWhateverTheScreenShows) {
    // Before a calculation there is no result to show: the picture is what the view shows.
    window_->SetPositionSource(&source_);
    TMetafile before(QSize(300, 200));
    TMetafile* b = &before;
    window_->DrawToMetafile(b, gr3D);
    EXPECT_FALSE(V(0).resultWhenDrawn);
    // A calculated position: one load position on its channel.
    TResult* result = position_->Results().NewResult();
    result->SetRailGUID(position_->Channel().Typ());
    result->Laststellungslist().NewLaststellungEU();
    for (const bool resultOnScreen : {false, true}) {
        window_->SetIsErgebnisGrafik(resultOnScreen);
        // A set chosen for this test, so that finding it again after the picture shows it was
        // restored.
        V(0).chains = {smSchiene, smRest};
        V(0).calls.clear();
        TMetafile picture(QSize(300, 200));
        TMetafile* p = &picture;
        window_->DrawToMetafile(p, gr3D);
        EXPECT_TRUE(V(0).resultWhenDrawn) << "on screen: " << resultOnScreen;
        EXPECT_EQ(V(0).IsErgebnisGrafik(), resultOnScreen) << "the screen's state again";
        EXPECT_EQ(V(0).ShowMassketten(), (TShowMassketten{smSchiene, smRest}));
        if (!resultOnScreen) {
            // The picture needed the result state while the screen had another, so the drawing
            // made for it cannot stay: a last Rebuild follows once the camera is back.
            EXPECT_EQ(V(0).calls, (std::vector<std::string>{"KeepCamera", "Rebuild", "ResetView",
                                                            "DrawToMetafile", "PutCameraBack", "Rebuild"}))
                << "the tab on screen drawn again in its own state, under the engineer's camera";
        }
    }
}

// A picture for the printout is drawn from the standard view, and the view on screen keeps the zoom
// the engineer gave it, before a calculation and after one (when the picture shows the result).
TEST_F(WindowLogic, APictureLeavesTheViewAtTheEngineersZoom) {
    window_->SetPositionSource(&source_);
    window_->UpdateGrafik();
    ASSERT_TRUE(window_->DoOnMouseWheel(120, {}));
    const double zoomed = V(0).scale;
    // The view starts at 1.0, so without a changed zoom the comparisons below would also pass for
    // a view that had merely been reset.
    ASSERT_NE(zoomed, 1.0);
    // The uncalculated pass has to come first, because the result added in the second one stays
    // with the position.
    for (const bool calculated : {false, true}) {
        if (calculated) {
            TResult* result = position_->Results().NewResult();
            result->SetRailGUID(position_->Channel().Typ());
            result->Laststellungslist().NewLaststellungEU();
        }
        TMetafile picture(QSize(300, 200));
        TMetafile* p = &picture;
        window_->DrawToMetafile(p, gr3D);
        EXPECT_EQ(V(0).resultWhenDrawn, calculated);
        // Compared exactly, not within a tolerance: the scale must be put back, not worked out
        // again.
        EXPECT_EQ(V(0).scale, zoomed) << "calculated: " << calculated;
        EXPECT_FALSE(V(0).IsErgebnisGrafik());
    }
}

// The window's highlights of a subject: the loads and the channel light up in the view on screen
// (and in no other), the reinforcement's highlights do nothing.
struct TSubjectHighlightCase {
    const char* name;
    // A pointer to the window's method, so a single test body serves all five subjects.
    void (TGrafikWindow::*highlight)();
    int page;          // the tab on screen: 0 3D, 1 plan, 2 side
    int32_t expected;  // the sort order the view on screen is asked to highlight, soNone for nothing
};

// WindowLogic already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class SubjectHighlight : public WindowLogic, public ::testing::WithParamInterface<TSubjectHighlightCase> {};

TEST_P(SubjectHighlight, GoesToTheViewOnScreenWithItsSortOrder) {
    const TSubjectHighlightCase& c = GetParam();
    window_->SetPositionSource(&source_);
    window_->Pages()->setCurrentIndex(c.page);
    // Cleared after the tab change, so what opening the tab caused is not taken for an effect of
    // the highlight.
    for (TRecordingView* v : factory_.views) v->calls.clear();
    (window_.get()->*c.highlight)();
    // Keeps the calls that begin with "Highlight", in their order; rfind with position 0 matches
    // at the start only.
    const auto highlights = [](const TRecordingView& v) {
        std::vector<std::string> h;
        for (const std::string& call : v.calls)
            if (call.rfind("Highlight", 0) == 0) h.push_back(call);
        return h;
    };
    for (int i = 0; i < 4; ++i) {
        // Tab and view share their index for 0 to 2. The result view, index 3, is therefore never
        // on screen and must stay without a highlight, as must all four views when soNone is
        // expected.
        const bool onScreen = i == c.page;
        EXPECT_EQ(highlights(V(i)), onScreen && c.expected != soNone
                                        ? std::vector<std::string>{HighlightCall(c.expected)}
                                        : std::vector<std::string>{})
            << "view " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, SubjectHighlight,
    ::testing::Values(
        TSubjectHighlightCase{"loads_in_3d", &TGrafikWindow::HighlightLasten, 0, soLasten},
        TSubjectHighlightCase{"loads_in_the_plan", &TGrafikWindow::HighlightLasten, 1, soLasten},
        TSubjectHighlightCase{"channel_in_3d", &TGrafikWindow::HighlightSchiene, 0, soSchiene},
        TSubjectHighlightCase{"channel_in_the_side_view", &TGrafikWindow::HighlightSchiene, 2, soSchiene},
        TSubjectHighlightCase{"surface_reinforcement", &TGrafikWindow::HighlightBewehrungFeld, 0, soNone},
        TSubjectHighlightCase{"shear_reinforcement", &TGrafikWindow::HighlightBewehrungQuer, 1, soNone},
        TSubjectHighlightCase{"tension_reinforcement", &TGrafikWindow::HighlightBewehrungZug, 2, soNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowLogic, EdgesHighlightTheirConcreteEdgeAndClicksReachEveryView) {
    // No position source has been set here; the highlights of the edges reach the 3D view all the
    // same.
    window_->HighlightBauteilrand(brC11);
    window_->HighlightBauteilrand(brC22);
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), HighlightCall(soBetonkanteC11)), 1);
    EXPECT_EQ(std::count(V(0).calls.begin(), V(0).calls.end(), HighlightCall(soBetonkanteC22)), 1);
    int clicked = 0;
    window_->SetOnConstructionClicked([&](int32_t, const TLastMassList&) { ++clicked; });
    // Calls the handler each view was given. Four clicks from four views show that the result view
    // is connected as well.
    for (auto& v : factory_.views) v->clicked(soSchiene, {});
    EXPECT_EQ(clicked, 4);
}

// ---- the design views inside a notice of the session --------------------------------------------

// The drawing follows an edit inside the session's notice: the design views rebuild and zoom
// (the 3D view's perspective fit included, which cannot measure a drawing it has not drawn yet),
// and no event posted before the edit runs until the notice is over.
TEST(DesignViewsInANotice, ZoomWithoutRunningTheEventLoop) {
    // The option files are directed into a temporary folder before the session is built, so the
    // settings of the machine the test runs on do not affect it.
    const TScopedTempFolder options{"ankorade-notice-zoom"};
    ::setenv("ANKORADE_USER_OPTIONS", (options / "user.json").c_str(), 1);
    ::setenv("ANKORADE_MACHINE_OPTIONS", (options / "machine.json").c_str(), 1);
    TBritish texts;
    TDesignSession session;
    session.CreateProject("New project", 1033);
    // Real design views this time, since recording views would not show whether a zoom runs the
    // event loop.
    TGrafikWindow window(TDesignGrafikView::Factory());
    TGrafikFollower follower(session, window);
    window.SetProject(session.Project());
    window.SetPositionSource(&session);

    QObject context;
    // Notes the order of two events. The queued call waits in the event queue until something
    // processes it, so if anything inside Apply did, "posted" would stand before "notice over".
    std::vector<std::string> order;
    QMetaObject::invokeMethod(
        &context, [&order] { order.push_back("posted"); }, Qt::QueuedConnection);
    // Lets the follower redraw from within the session's notice, which is the situation being
    // tested.
    session.SetRefreshHook([&](int) { follower.Request(uaRebuild); });
    // An edge switched on: the drawing is rebuilt, zoomed to the concrete and reset.
    session.Apply({ciHasC11, nullptr});
    order.push_back("notice over");
    // Delivers the waiting call now, which shows that it was held back and not lost.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"notice over", "posted"}));
    // The hook refers to the follower, which is destroyed before the session, so it is removed
    // while both still exist.
    session.SetRefreshHook(nullptr);
    ::unsetenv("ANKORADE_USER_OPTIONS");
    ::unsetenv("ANKORADE_MACHINE_OPTIONS");
}

// ---- the drawing's texts in the interface language ----------------------------------------------

// The note of a view's drawing over loads labelled only where they govern; none when all are.
std::vector<std::string> Notes(TGrafikWindow& window, TGrafikAnsicht kind) {
    std::vector<std::string> notes;
    // The cast is unchecked, so the window must have been built with TDesignGrafikView::Factory();
    // a window over recording views must not be passed in.
    TVandrekCustomGrafik& design = static_cast<TDesignGrafikView*>(window.View(kind))->Design();
    for (const drawntexts::TDrawnText& t : drawntexts::ReadDrawing(design).texts)
        if (t.construction == "Massketten_Hinweis") notes.push_back(t.text);
    return notes;
}

// A row of 60 loads 100 mm apart labels its three governing loads and says so in a note. Drawn in
// Dutch in the 3D view and the plan and switched back to British English, the note is British at
// once in the view on screen, and in the plan when its tab opens again: no Dutch text stays.
TEST(DesignViewsLanguage, ADutchNoteTurnsBritishAtTheSwitch) {
    labelscenes::TLabelScene scene({"row", labelscenes::TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 60, 6000});
    // Both providers live to the end of the test, as the text system gets just their address at
    // each switch.
    TGetResources dutch(lsnld), british(lseng);
    TFixedPosition source(&scene.p);
    TGrafikWindow window(TDesignGrafikView::Factory());
    window.SetProject(&scene.project.project);
    window.SetCatalogues(&scene.catalogue.rails, &scene.catalogue.lengths, nullptr, nullptr);
    window.SetPositionSource(&source);
    // The note belongs to the load labels, so their chain has to be shown. The plan takes over the
    // chains at the tab change.
    window.View(gr3D)->SetShowMassketten({smLasten, smBeton, smRest});
    SetTextProvider(&dutch);
    // Opening the plan and going back draws both views in Dutch. The two asserts below make sure
    // of it, since otherwise the check for leftover Dutch text would prove nothing.
    window.Pages()->setCurrentIndex(1);
    window.Pages()->setCurrentIndex(0);
    const std::vector<std::string> inDutch{
        "Alleen de lasten met de grootste trek- of dwarskracht zijn van waarden voorzien (3 van 60 lasten)."};
    ASSERT_EQ(Notes(window, gr2DOben), inDutch);
    ASSERT_EQ(Notes(window, gr3D), inDutch);

    SetTextProvider(&british);
    // Changing the provider alone does not tell the window; this call makes it draw the view on
    // screen again.
    window.LoadResourceStrings();
    const std::vector<std::string> inBritish{
        "Only the loads with the largest tension or shear are labelled (3 of 60 loads)."};
    EXPECT_EQ(Notes(window, gr3D), inBritish) << "the view on screen";
    // Opening the tab is what redraws the plan, so its note is read only after this step.
    window.Pages()->setCurrentIndex(1);
    EXPECT_EQ(Notes(window, gr2DOben), inBritish) << "the plan, drawn when its tab opens";
    // Unbinds the provider before the local object it points to is destroyed.
    SetTextProvider(nullptr);
}

}  // namespace

}  // namespace grafik_window_test
