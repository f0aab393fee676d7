// The drawing's change table, and the follower that carries it out for the session.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChangeItems.h"
#include "DesignSession.h"
#include "GrafikChanges.h"
#include "GrafikFollower.h"
#include "PraxorParameter.h"
#include "ScopedTempFolder.h"

namespace grafik_changes_test {

namespace {

// The options the project reads when it makes a position come from a folder of the test's own.
class OptionsFolder {
  public:
    // setenv changes the environment of the whole process, and its last argument 1 overwrites what
    // is there. So a new OptionsFolder takes the two variables over from the one before it, and
    // code that reads them afterwards gets paths in this object's folder.
    OptionsFolder() {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_ / "machine.json").c_str(), 1);
    }

  private:
    const TScopedTempFolder folder_{"ankorade-grafik-changes"};
};

// Where the loads sit: on the channel, or on one kind of bracket.
enum class TLoads { Direct, TopOfSlab, FrontFace, General, DirectOnBracketPosition };

// Sets the load type and the channel position together, because the table's answer depends on
// both. With cpGeneralBracket, an edited grid cell zooms onto the loads for ltBracket but only
// redraws for ltSingle.
void PlaceLoads(TPosition& position, TLoads loads) {
    switch (loads) {
        case TLoads::Direct:
            position.Loads().SetLoadType(ltSingle);
            position.Geometry().SetChannelPosition(cpWand);
            break;
        case TLoads::TopOfSlab:
            position.Loads().SetLoadType(ltBracket);
            position.Geometry().SetChannelPosition(cpTopOfSlabBracket);
            break;
        case TLoads::FrontFace:
            position.Loads().SetLoadType(ltBracket);
            position.Geometry().SetChannelPosition(cpFrontFaceBracket);
            break;
        case TLoads::General:
            position.Loads().SetLoadType(ltBracket);
            position.Geometry().SetChannelPosition(cpGeneralBracket);
            break;
        case TLoads::DirectOnBracketPosition:
            // Single loads on a bracket's channel position are still loads on the channel.
            position.Loads().SetLoadType(ltSingle);
            position.Geometry().SetChannelPosition(cpGeneralBracket);
            break;
    }
}

// One row: an item, the state of the position it is asked about, and the expected answer. The rows
// in kCases fill the fields by their order, so a field moved or inserted here changes the meaning
// of the rows.
struct FollowUpCase {
    const char* name;
    int item;
    TLoads loads;
    // Whether the position has tension bars when the item is looked up, that is, after the change.
    // It decides the answer for ciZugVorhanden: true zooms onto the bars, false onto the member.
    bool tensionReinforcement;
    std::vector<TGrafikUpdateAction> actions;
    // Kept apart from the actions: a position switch has no action at all, yet asks for a rebuild
    // later.
    bool rebuildLater;
};

// GoogleTest finds this function through the type's namespace and uses it to print the row in its
// messages. Without it a failing row would be shown as raw bytes.
void PrintTo(const FollowUpCase& c, std::ostream* os) { *os << c.name; }

using A = std::vector<TGrafikUpdateAction>;
// These lists stand before kCases because globals of one source file are initialized in the order
// they are written: the rows copy from them and would otherwise copy vectors not yet built.
const A kNothing{};
const A kUpdate{uaUpdate};
const A kZoomBeton{uaUpdate, uaZoomBeton};
const A kZoomSchiene{uaUpdate, uaZoomSchiene};
const A kZoomLasten{uaUpdate, uaZoomLasten};
const A kZoomZug{uaUpdate, uaZoomBewehrungZug};
const A kZoomQuer{uaUpdate, uaZoomBewehrungQuer};
const A kRebuild{uaRebuild};

// An item appears under several load placements where the answer differs. ciGridCellEdited redraws
// for loads on the channel, does nothing for a top-of-slab bracket and zooms onto the loads for a
// general bracket.
const std::vector<FollowUpCase> kCases = {
    // The window's items.
    {"full refresh rebuilds after the events",
     ciFullRefresh,
     TLoads::Direct,
     false,
     {uaUpdateMessage},
     false},
    {"design method rebuilds", ciDesignMethodUSImperial, TLoads::Direct, false, kRebuild, false},
    {"channel position rebuilds", ciChannelPosition, TLoads::TopOfSlab, false, kRebuild, false},
    {"position switch rebuilds later", ciPositionSwitched, TLoads::Direct, false, kNothing, true},
    {"load introduction itself draws nothing", ciLoadBracket, TLoads::General, false, kNothing, false},
    {"project name draws nothing", ciProjectNameEdited, TLoads::Direct, false, kNothing, false},
    // Member and channel.
    {"edge switch c22 zooms onto the member", ciHasC22, TLoads::General, false, kZoomBeton, false},
    {"edge distance c11 only redraws", ciC11, TLoads::Direct, false, kUpdate, false},
    {"chamfer only redraws", ciBetonFase, TLoads::Direct, false, kUpdate, false},
    {"concrete grade draws nothing", ciBetonguete, TLoads::Direct, false, kNothing, false},
    {"fixture thickness zooms onto the channel", ciAnbauteildicke, TLoads::Direct, false, kZoomSchiene,
     false},
    {"restraint zooms onto the channel", ciEinspanngrad, TLoads::TopOfSlab, false, kZoomSchiene, false},
    {"channel material draws nothing", ciMaterial, TLoads::Direct, false, kNothing, false},
    {"cut length zooms onto the channel", ciLaengenTyp, TLoads::Direct, false, kZoomSchiene, false},
    // Reinforcement.
    {"shear spacing zooms onto the shear bars", ciQuerAbstand, TLoads::Direct, false, kZoomQuer, false},
    {"shear bond condition draws nothing", ciQuerVerbundbereich, TLoads::Direct, false, kNothing, false},
    {"shear supplementary bar zooms", ciQuerHasZulage, TLoads::Direct, false, kZoomQuer, false},
    {"dense surface reinforcement zooms onto the member", ciFlaecheDicht, TLoads::Direct, false, kZoomBeton,
     false},
    {"tension bar count zooms onto the tension bars", ciZugAnzahl, TLoads::Direct, false, kZoomZug, false},
    {"tension bars switched on zoom onto them", ciZugVorhanden, TLoads::Direct, true, kZoomZug, false},
    {"tension bars switched off zoom onto the member", ciZugVorhanden, TLoads::Direct, false, kZoomBeton,
     false},
    // Loads on the channel.
    {"fatigue on the channel zooms onto the loads", ciDynamischeBelastung, TLoads::Direct, false, kZoomLasten,
     false},
    {"pressure strip on the channel draws nothing", ciDruckleiste, TLoads::Direct, false, kNothing, false},
    {"load arrangement on the channel zooms", ciLasttyp, TLoads::Direct, false, kZoomLasten, false},
    {"grid cell on the channel only redraws", ciGridCellEdited, TLoads::Direct, false, kUpdate, false},
    {"load deleted on the channel zooms", ciLoadDeleted, TLoads::Direct, false, kZoomLasten, false},
    {"fire on the channel draws nothing", ciBrandbelastung, TLoads::Direct, false, kNothing, false},
    {"seismic option on the channel draws nothing", ciSeismicOptionC, TLoads::Direct, false, kNothing, false},
    {"single loads on a bracket position are channel loads", ciGridCellEdited,
     TLoads::DirectOnBracketPosition, false, kUpdate, false},
    // Top-of-slab bracket.
    {"top of slab: pressure strip zooms onto the loads", ciDruckleiste, TLoads::TopOfSlab, false, kZoomLasten,
     false},
    {"top of slab: width zooms", ciBracketB, TLoads::TopOfSlab, false, kZoomLasten, false},
    {"top of slab: start x draws nothing", ciBracketStartX, TLoads::TopOfSlab, false, kNothing, false},
    {"top of slab: seismic switch draws nothing", ciSeismicSwitch, TLoads::TopOfSlab, false, kNothing, false},
    {"top of slab: grid cell draws nothing", ciGridCellEdited, TLoads::TopOfSlab, false, kNothing, false},
    {"top of slab: Vzq zooms", ciBracketVzq, TLoads::TopOfSlab, false, kZoomLasten, false},
    {"top of slab: Mx draws nothing", ciBracketMx, TLoads::TopOfSlab, false, kNothing, false},
    // Front-face bracket.
    {"front face: design loads switch draws nothing", ciBemessungslasten, TLoads::FrontFace, false, kNothing,
     false},
    {"front face: tolerance zooms", ciBracketToleranz, TLoads::FrontFace, false, kZoomLasten, false},
    {"front face: x1 draws nothing", ciBracketX1, TLoads::FrontFace, false, kNothing, false},
    {"front face: a zooms", ciBracketA, TLoads::FrontFace, false, kZoomLasten, false},
    {"front face: pressure strip width draws nothing", ciBracketBp, TLoads::FrontFace, false, kNothing,
     false},
    {"front face: bolt spacing zooms", ciBoltSpacing, TLoads::FrontFace, false, kZoomLasten, false},
    {"front face: fire draws nothing", ciBrandbelastung, TLoads::FrontFace, false, kNothing, false},
    // General bracket.
    {"general: pressure strip zooms", ciDruckleiste, TLoads::General, false, kZoomLasten, false},
    {"general: load arrangement zooms", ciLasttyp, TLoads::General, false, kZoomLasten, false},
    {"general: gamma g draws nothing", ciGammag, TLoads::General, false, kNothing, false},
    {"general: grid cell zooms", ciGridCellEdited, TLoads::General, false, kZoomLasten, false},
    {"general: width zooms", ciBracketB, TLoads::General, false, kZoomLasten, false},
    {"general: Vy zooms", ciBracketVy, TLoads::General, false, kZoomLasten, false},
    {"general: Mzq zooms", ciBracketMzq, TLoads::General, false, kZoomLasten, false},
    {"general: seismic portion draws nothing", ciSeismicNuE, TLoads::General, false, kNothing, false},
};

class GrafikFollowUpTable : public ::testing::TestWithParam<FollowUpCase> {
  protected:
    // Must stay above project_: members are built in the order they are declared, so the variables
    // are set before the project exists and a position can read its options.
    OptionsFolder options_;
    TProject project_;
};

TEST_P(GrafikFollowUpTable, GivesTheDrawingsAnswer) {
    const FollowUpCase& c = GetParam();
    TPosition& position = *project_.Positions().NewPosition();
    PlaceLoads(position, c.loads);
    // Set before the lookup, since the function reads the position as it stands and is not told
    // what it was before.
    position.ReinforcementTension().SetTyp(c.tensionReinforcement ? rttZulage : rttNone);
    const TGrafikFollowUp followUp = GrafikFollowUpOf(c.item, position);
    EXPECT_EQ(followUp.actions, c.actions);
    EXPECT_EQ(followUp.rebuildLater, c.rebuildLater);
}

INSTANTIATE_TEST_SUITE_P(Items, GrafikFollowUpTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FollowUpCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name and requires the names to be unique, so two rows must not
                             // differ in punctuation alone. "general: width zooms" becomes
                             // general__width_zooms, with one underscore for the colon and one for
                             // the space.
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // and a plain char may be negative.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A drawing that records what it is asked, one text per call.
class RecordingDrawing : public TGrafik {
  public:
    QWidget* Widget() override { return nullptr; }
    // Kept in a field and not in calls, so a new project has to be checked through the field; the
    // expected call lists do not show it.
    void SetProject(TProject* project) override { this->project = project; }
    // Recorded as "Position", which makes visible whether the follower handed over the session's
    // position before it asked for drawing.
    void SetPositionSource(const ICurrentPosition*) override { calls.push_back("Position"); }
    void SetCatalogues(TDBRailsList*, TDBRailsLengthlist*, TDBScrewslist*, TDBScrewConnectionlist*) override {
    }
    void SetOnConstructionClicked(TConstructionClicked) override {}
    void SetOnXPBarCollapsed(TOnXPBarCollapsed) override {}
    void UpdateGrafik() override { calls.push_back("UpdateGrafik"); }
    void UpdateGrafikAndResetZoom() override { calls.push_back("UpdateGrafikAndResetZoom"); }
    void ZoomBeton() override { calls.push_back("ZoomBeton"); }
    void ZoomSchiene() override { calls.push_back("ZoomSchiene"); }
    void ZoomLasten() override { calls.push_back("ZoomLasten"); }
    void ZoomBewehrungZug() override { calls.push_back("ZoomBewehrungZug"); }
    void ZoomBewehrungQuer() override { calls.push_back("ZoomBewehrungQuer"); }
    void ZoomAndHighlightLast(int) override {}
    void HighlightConstruction(int) override {}
    void UnHighlight() override {}
    void HighlightBauteilrand(TBauteilrand) override {}
    void SetIsErgebnisGrafik(bool value) override { resultView = value; }
    void SetNextTabSheet() override {}
    bool DoOnMouseWheel(int, QPoint) override { return false; }
    void LoadResourceStrings() override {}
    void DrawToMetafile(TMetafile*&, TGrafikAnsicht) override {}

    std::vector<std::string> calls;
    TProject* project = nullptr;
    bool resultView = false;
};

// SetUp runs before the test's body, where the follower is made, so what the session announces
// while the project is created does not reach drawing_. The follower is a local object and is gone
// before the drawing and the session it was given.
class GrafikFollowerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
    }
    // Applies one change by its item number. The session's notice is over when Apply returns, so
    // the follower's calls can be checked straight after it without running events.
    void Edit(int item) { session_.Apply({item, nullptr}); }

    OptionsFolder options_;
    TDesignSession session_;
    RecordingDrawing drawing_;
};

// The session tells the drawing once the change is complete; it reads the session's position
// afresh, then carries out the table's actions in their fixed order.
TEST_F(GrafikFollowerTest, ACompleteChangeIsDrawnByTheTable) {
    TGrafikFollower follower(session_, drawing_);
    Edit(ciHasC11);
    EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"Position", "UpdateGrafik", "ZoomBeton"}));
    EXPECT_EQ(drawing_.project, session_.Project());
    // The actions are used up; left over, they would be carried out again with the next change.
    EXPECT_TRUE(follower.Pending().empty());
}

// Inside the session's notice the follower runs no events (one could start another change in
// the middle of this one): what was posted before runs afterwards. Asked by the window outside a
// notice, it lets the posted events run first.
TEST_F(GrafikFollowerTest, EventsPostedBeforeAChangeWaitUntilItsNoticeIsOver) {
    TGrafikFollower follower(session_, drawing_);
    QObject context;
    QMetaObject::invokeMethod(
        &context, [this] { drawing_.calls.push_back("posted"); }, Qt::QueuedConnection);
    Edit(ciHasC11);
    // The absence of "posted" is the point: an event run inside the notice would stand in this
    // list.
    EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"Position", "UpdateGrafik", "ZoomBeton"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(drawing_.calls.back(), "posted");

    drawing_.calls.clear();
    QMetaObject::invokeMethod(
        &context, [this] { drawing_.calls.push_back("posted"); }, Qt::QueuedConnection);
    // Request notes the action and Process carries it out. Here no notice is running, so Process
    // lets the event loop go first and "posted" comes before "Position".
    follower.Request(uaUpdate);
    follower.Process();
    EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"posted", "Position", "UpdateGrafik"}));
}

TEST_F(GrafikFollowerTest, AnItemTheDrawingIgnoresCallsNothing) {
    TGrafikFollower follower(session_, drawing_);
    // An item with an empty answer in the table. Not even "Position" is recorded, so the follower
    // leaves the drawing's position alone when there is nothing to draw.
    Edit(ciBetonguete);
    EXPECT_TRUE(drawing_.calls.empty());
}

// What the window asked for during the refresh is carried out with the table's actions.
TEST_F(GrafikFollowerTest, ActionsAskedForDuringTheRefreshJoinTheTables) {
    TGrafikFollower follower(session_, drawing_);
    // The hook runs while Edit is under way, before the notice that carries out the table's
    // actions. The rebuild it asks for still comes out last, after the update and the zoom,
    // because the order of the actions is fixed and does not follow the order of the requests.
    session_.SetRefreshHook([&](int) { follower.Request(uaRebuild); });
    Edit(ciZugAnzahl);
    EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"Position", "UpdateGrafik", "ZoomBewehrungZug",
                                                        "UpdateGrafikAndResetZoom"}));
}

// A calculation's answer or a choice made on it (a channel or bolt chosen in the results overview)
// is drawn at once, as the result drawing; the next edit puts the result drawing away.
TEST_F(GrafikFollowerTest, ARecordedResultIsDrawnAsTheResultDrawingUntilTheNextEdit) {
    TGrafikFollower follower(session_, drawing_);
    session_.ChooseBolt("{a bolt}");
    EXPECT_TRUE(drawing_.resultView);
    EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"Position", "UpdateGrafik"}));
    // This item draws nothing, as the test above shows, and still ends the result view. Leaving
    // the result drawing therefore depends on the edit and not on a redraw.
    Edit(ciBetonguete);
    EXPECT_FALSE(drawing_.resultView);
}

// A switch's rebuild waits for the events the switch posted.
TEST_F(GrafikFollowerTest, APositionSwitchRebuildsOnceItsEventsHaveRun) {
    TGrafikFollower follower(session_, drawing_);
    TPosition* second = session_.Project()->Positions().NewPosition();
    ASSERT_TRUE(session_.SelectPosition(second));
    // Unlike an edit, a switch leaves even "Position" until the events run, since its whole
    // follow-up is the later rebuild.
    EXPECT_TRUE(drawing_.calls.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(drawing_.calls, (std::vector<std::string>{"Position", "UpdateGrafikAndResetZoom"}));
}

TEST_F(GrafikFollowerTest, ANewDocumentIsDrawnAfreshOnceItsEventsHaveRun) {
    TGrafikFollower follower(session_, drawing_);
    session_.New("Another project", 1033);
    // Position and project are handed over at once, so the drawing does not keep the old document
    // until the events run; the rebuild alone waits.
    EXPECT_EQ(drawing_.calls, std::vector<std::string>{"Position"});
    EXPECT_EQ(drawing_.project, session_.Project());
    QCoreApplication::processEvents();
    EXPECT_EQ(drawing_.calls.back(), "UpdateGrafikAndResetZoom");
}

// Gone, the follower hears nothing more, and a rebuild it had posted is dropped with it.
TEST_F(GrafikFollowerTest, AFollowerGoneHearsNothingAndItsPostedRebuildGoesWithIt) {
    {
        // The block ends the follower's life while the rebuild posted by New is still waiting in
        // the event queue.
        TGrafikFollower follower(session_, drawing_);
        session_.New("Another project", 1033);
    }
    // Removes the "Position" that New recorded while the follower was alive, so that what is found
    // at the end can only come from later.
    drawing_.calls.clear();
    QCoreApplication::processEvents();
    Edit(ciHasC11);
    EXPECT_TRUE(drawing_.calls.empty());
}

}  // namespace

}  // namespace grafik_changes_test
