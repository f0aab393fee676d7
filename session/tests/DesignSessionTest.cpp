// The design session without any window: open, edit, switch position, calculate with the stand-in
// calculation library, save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "BoltAdmissibility.h"
#include "BoltChoice.h"
#include "CalcDriver.h"
#include "DesignSession.h"
#include "GetResources.h"
#include "InputDigest.h"
#include "InterfaceTexts.h"
#include "NodeRefTexts.h"
#include "ProjectEdits.h"
#include "ScopedTempFolder.h"
#include "UniversalList.h"

namespace design_session_test {

namespace fs = std::filesystem;

namespace {

// A bolt of the sample catalogue that goes with the channel under the session's current
// position, other than `other`: the engineer chooses only such a bolt in the results overview.
std::string JoinedBolt(const TDesignSession& session, const std::string& channel,
                       const std::string& other = {}) {
    const TDBRail* rail = session.RailsList()->GetRailByGUID(channel);
    if (!rail) return {};
    for (const auto& screw : session.ScrewList()->Objects())
        if (screw->GUID() != other &&
            BoltAdmissibility(*session.CurrentPosition(), *rail, *screw, *session.ScrewConnectionList(),
                              true) == TBoltAdmissibility::Admissible)
            return screw->GUID();
    return {};
}

// The bolt the bolt choice offers for the channel of the session's current position.
std::string Offered(const TDesignSession& session, const std::string& channel) {
    TBoltChoiceContext context;
    context.position = session.CurrentPosition();
    context.catalogues = {session.RailsList(), session.RailsLengthList(), session.ScrewList(),
                          session.ScrewConnectionList()};
    context.rail = session.RailsList()->GetRailByGUID(channel);
    return context.rail ? OfferedBoltGUID(context) : std::string();
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the observers heard, in order: "document", "position", "data <item>", "calc <code>",
// "result".
struct TRecorder {
    std::vector<std::string> events;
    TSessionObserverFunctions observer;
    TRecorder() {
        observer.documentReplaced = [this] { events.push_back("document"); };
        observer.positionSwitched = [this] { events.push_back("position"); };
        observer.dataChanged = [this](int item) { events.push_back("data " + std::to_string(item)); };
        observer.calculationEnded = [this](int32_t code) {
            events.push_back("calc " + std::to_string(code));
        };
        observer.resultRecorded = [this] { events.push_back("result"); };
    }
};

class DesignSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = folder_.Path();
        // The options the session reads (address, editor, supervisor switches) come from here.
        ::setenv("ANKORADE_USER_OPTIONS", (dir_ / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (dir_ / "machine.json").c_str(), 1);
        ::unsetenv("ANKORADE_FAKE_PROFILON_CODE");
        ::unsetenv("ANKORADE_FAKE_PROFILON_GARBAGE");
        problems_ = session_.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
        session_.AddObserver(&recorder_.observer);
    }
    void TearDown() override { session_.RemoveObserver(&recorder_.observer); }

    // A folder of the test's own, removed with everything in it after the session has gone (a
    // parameterised test's name holds a '/', so no folder name is built from it).
    const TScopedTempFolder folder_{"ankorade-session-test"};
    fs::path dir_;
    TDesignSession session_;
    TRecorder recorder_;
    std::vector<TCatalogueLoadProblem> problems_;
};

TEST_F(DesignSessionTest, StartsWithOneUnsavedPositionAndTheCatalogues) {
    EXPECT_TRUE(problems_.empty());
    ASSERT_NE(session_.Project(), nullptr);
    ASSERT_NE(session_.CurrentPosition(), nullptr);
    EXPECT_EQ(session_.Project()->Positions().Count(), 1);
    EXPECT_EQ(session_.Project()->FileName(), "New project");
    EXPECT_FALSE(session_.Project()->Saved());
    EXPECT_EQ(session_.CurrentPosition()->Einstellungen().LanguageID(), 1033);
    EXPECT_GT(session_.RailsList()->Objects().size(), 0u);
}

TEST_F(DesignSessionTest, MissingCataloguesAreReportedAndLeaveEmptyLists) {
    TDesignSession session;
    const auto problems = session.LoadCatalogues((dir_ / "nowhere/").string());
    ASSERT_EQ(problems.size(), 4u);
    for (const auto& problem : problems) EXPECT_EQ(problem.kind, TCatalogueLoadProblem::TKind::Missing);
    EXPECT_EQ(session.RailsList()->Objects().size(), 0u);
}

// An edit is written, the refresh hook sees its item while it is still recorded, the model steps
// follow, and the observers hear of it only when everything is done.
TEST_F(DesignSessionTest, ApplyWritesRefreshesThenNotifies) {
    std::vector<std::string> order;
    session_.SetRefreshHook([&](int item) {
        order.push_back("refresh " + std::to_string(item));
        EXPECT_EQ(session_.CurrentPosition()->Results().Count(), 0);  // the model steps come after
    });
    TSessionObserverFunctions late;
    late.dataChanged = [&](int item) {
        order.push_back("data " + std::to_string(item));
        EXPECT_EQ(session_.Project()->LastChangedItem(), ciFullRefresh);
        EXPECT_GT(session_.CurrentPosition()->Results().Count(), 0);
    };
    session_.AddObserver(&late);
    session_.CurrentPosition()->Results().Clear();
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(250); }});
    session_.RemoveObserver(&late);

    EXPECT_DOUBLE_EQ(session_.CurrentPosition()->Geometry().Betondicke(), 250);
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_EQ(order, (std::vector<std::string>{"refresh 2010", "data 2010"}));
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 2010"}));
}

// The candidate list follows the position: only catalogue channels of its material and of its
// fatigue kind.
TEST_F(DesignSessionTest, CandidatesFollowMaterialAndFatigue) {
    auto check = [&](bool dynamic) {
        TPosition& position = *session_.CurrentPosition();
        ASSERT_GT(position.Results().Count(), 0);
        for (int i = 0; i < position.Results().Count(); ++i) {
            const TDBRail* rail =
                session_.RailsList()->GetRailByGUID(position.Results().Items(i)->RailGUID());
            ASSERT_NE(rail, nullptr);
            EXPECT_EQ(rail->Material(), position.Channel().Material());
            EXPECT_EQ(rail->IsDynamic(), dynamic);
        }
    };
    session_.Apply({ciFullRefresh, {}});
    check(false);
    session_.Apply({ciDynamischeBelastung, [](TPosition& p) { p.Loads().SetDynamischeBelastung(true); }});
    check(true);
}

// A change the window's refresh refuses: nothing else runs, and the project keeps no trace of the
// refusal.
TEST_F(DesignSessionTest, RefusedChangeRunsNoModelStepsAndNotifiesNobody) {
    session_.SetRefreshHook([&](int) { session_.RefuseChange(); });
    session_.CurrentPosition()->Results().Clear();
    session_.Apply({ciLoadBracket, {}});
    EXPECT_EQ(session_.CurrentPosition()->Results().Count(), 0);
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(session_.Project()->LastChangedItem(), ciFullRefresh);
    EXPECT_FALSE(session_.ChangeRefused());
}

// Outside a refresh there is nothing to refuse: the next change is finished as any.
TEST_F(DesignSessionTest, ARefusalOutsideARefreshRefusesNothing) {
    session_.RefuseChange();
    session_.CurrentPosition()->Results().Clear();
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(270); }});
    EXPECT_GT(session_.CurrentPosition()->Results().Count(), 0);
    EXPECT_EQ(recorder_.events, std::vector<std::string>{"data " + std::to_string(ciBetondicke)});
}

// Step 2 of the protocol: the views hear the change applied, in the order they subscribed, before
// the window's refresh hook and before the model steps; whoever refuses it there stops the rest,
// and those after it can tell. The refusal is the session's to know, never the project's item.
struct ChangeAppliedCase {
    const char* name;
    int item;               // the edit's item
    const char* refusedBy;  // "first", "second", "hook" or "" (nobody)
    std::vector<std::string> heard;
    bool finished;  // model steps run and DataChanged heard
};

class DesignSessionChangeAppliedTest : public DesignSessionTest,
                                       public ::testing::WithParamInterface<ChangeAppliedCase> {};

TEST_P(DesignSessionChangeAppliedTest, ViewsHearItInOrderBeforeTheRefreshHook) {
    const ChangeAppliedCase& c = GetParam();
    const std::string refusedBy = c.refusedBy;
    std::vector<std::string> heard;
    // What each one reads: the item it is given, the item that stands on the project, and whether
    // one told before it refused the change.
    auto hear = [&](const std::string& who, int item) {
        heard.push_back(who + " " + std::to_string(item) + "/" +
                        std::to_string(session_.Project()->LastChangedItem()) +
                        (session_.ChangeRefused() ? " refused" : ""));
        EXPECT_EQ(session_.CurrentPosition()->Results().Count(), 0) << who;  // the model steps come after
        if (who == refusedBy) session_.RefuseChange();
    };
    TSessionObserverFunctions first;
    TSessionObserverFunctions second;
    first.changeApplied = [&](int item) { hear("first", item); };
    second.changeApplied = [&](int item) { hear("second", item); };
    second.dataChanged = [&](int item) { heard.push_back("data " + std::to_string(item)); };
    session_.AddObserver(&first);
    session_.AddObserver(&second);
    session_.SetRefreshHook([&](int item) { hear("hook", item); });
    session_.CurrentPosition()->Results().Clear();
    session_.Apply({c.item, {}});
    session_.RemoveObserver(&second);
    session_.RemoveObserver(&first);

    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(session_.CurrentPosition()->Results().Count() > 0, c.finished);
    EXPECT_EQ(recorder_.events, c.finished ? std::vector<std::string>{"data " + std::to_string(c.item)}
                                           : std::vector<std::string>{});
    EXPECT_EQ(session_.Project()->LastChangedItem(), ciFullRefresh);
    EXPECT_FALSE(session_.ChangeRefused());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignSessionChangeAppliedTest,
    ::testing::Values(
        ChangeAppliedCase{"an_edit_nobody_cancels",
                          ciBetondicke,
                          "",
                          {"first 2010/2010", "second 2010/2010", "hook 2010/2010", "data 2010"},
                          true},
        ChangeAppliedCase{"refused_by_the_first_view",
                          ciBetondicke,
                          "first",
                          {"first 2010/2010", "second 2010/2010 refused", "hook 2010/2010 refused"},
                          false},
        ChangeAppliedCase{"refused_by_the_second_view",
                          ciBetondicke,
                          "second",
                          {"first 2010/2010", "second 2010/2010", "hook 2010/2010 refused"},
                          false},
        ChangeAppliedCase{"refused_by_the_refresh_hook",
                          ciBetondicke,
                          "hook",
                          {"first 2010/2010", "second 2010/2010", "hook 2010/2010"},
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

// A change that arrives while another is refreshed (a panel's list that falls back to all
// channels as the panel fills it again sends an edit) waits for its turn: every view of the first
// change reads that change's item, on the project too, and the second is refreshed after the first
// is complete, with or without a deferral.
struct NestedChangeCase {
    const char* name;
    bool deferred;
    bool markedOnTheProject;  // marked as a tool or an older editor does, not sent as an edit
};

class DesignSessionNestedChangeTest : public DesignSessionTest,
                                      public ::testing::WithParamInterface<NestedChangeCase> {};

TEST_P(DesignSessionNestedChangeTest, WaitsForTheChangeBeingRefreshed) {
    const NestedChangeCase& c = GetParam();
    std::vector<std::function<void()>> posted;
    if (c.deferred)
        session_.SetDeferral([&](std::function<void()> job) { posted.push_back(std::move(job)); });
    std::vector<std::string> heard;
    auto hear = [&](const std::string& who, int item) {
        heard.push_back(who + " " + std::to_string(item) + "/" +
                        std::to_string(session_.Project()->LastChangedItem()));
    };
    bool sent = false;
    TSessionObserverFunctions first;
    TSessionObserverFunctions second;
    first.changeApplied = [&](int item) {
        hear("first", item);
        if (std::exchange(sent, true)) return;
        if (c.markedOnTheProject) {
            session_.Project()->SetLastChangedItem(ciBetondeckung);
            session_.Project()->SetChanged(true);
        } else {
            session_.Apply({ciBetondeckung, [](TPosition& p) { p.Geometry().SetBetondeckung(35); }});
        }
    };
    second.changeApplied = [&](int item) { hear("second", item); };
    second.dataChanged = [&](int item) { hear("data", item); };
    session_.AddObserver(&first);
    session_.AddObserver(&second);
    session_.SetRefreshHook([&](int item) { hear("hook", item); });

    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(270); }});
    ASSERT_EQ(posted.size(), c.deferred ? 1u : 0u);  // the nested one is not posted again
    if (c.deferred) posted[0]();
    session_.RemoveObserver(&second);
    session_.RemoveObserver(&first);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 2010/2010", "second 2010/2010", "hook 2010/2010",
                                               "data 2010/0", "first 2011/2011", "second 2011/2011",
                                               "hook 2011/2011", "data 2011/0"}));
    EXPECT_FALSE(session_.HasPendingChanges());
    EXPECT_EQ(session_.Project()->LastChangedItem(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignSessionNestedChangeTest,
                         ::testing::Values(NestedChangeCase{"an_edit_at_once", false, false},
                                           NestedChangeCase{"an_edit_posted", true, false},
                                           NestedChangeCase{"a_mark_on_the_project", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignSessionTest, SelectPositionSwitchesThenRunsTheProtocol) {
    TPosition* first = session_.CurrentPosition();
    TPosition* second = session_.Project()->Positions().NewPosition();
    int seenInRefresh = -2;
    TPosition* currentInRefresh = nullptr;
    session_.SetRefreshHook([&](int item) {
        seenInRefresh = item;
        currentInRefresh = session_.CurrentPosition();
    });
    const ICurrentPosition& view = session_;  // what a panel bound before the switch reads
    EXPECT_TRUE(session_.SelectPosition(second));
    EXPECT_EQ(session_.CurrentPosition(), second);
    EXPECT_EQ(view.CurrentPosition(), second);
    EXPECT_EQ(currentInRefresh, second);
    EXPECT_EQ(seenInRefresh, ciPositionSwitched);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"position", "data 1041"}));
    // The current one again, or none: nothing happens.
    recorder_.events.clear();
    EXPECT_FALSE(session_.SelectPosition(second));
    EXPECT_FALSE(session_.SelectPosition(nullptr));
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_TRUE(session_.SelectPosition(first));
}

TEST_F(DesignSessionTest, DesignMethodRemembersThePreviousModeAndMovesTheCatalogues) {
    EXPECT_EQ(session_.ProductModeOld(), pmEurope);
    session_.SetDesignMethod(pmUSA_imperial);
    EXPECT_EQ(session_.ProductModeOld(), pmEurope);
    EXPECT_EQ(session_.CurrentPosition()->ProductMode(), pmUSA_imperial);
    // The catalogue items answer in the new mode.
    ASSERT_GT(session_.RailsList()->Objects().size(), 0u);
    EXPECT_EQ(session_.RailsList()->Items(0)->ProductMode(), pmUSA_imperial);
    ASSERT_GT(session_.ScrewList()->Objects().size(), 0u);
    EXPECT_EQ(session_.ScrewList()->Items(0)->ProductMode(), pmUSA_imperial);
}

// The refresh of a design-method change compares the new mode with the one before it (the views
// decide on it whether the position starts again from its defaults).
TEST_F(DesignSessionTest, DesignMethodChangeShowsTheOldModeToTheRefresh) {
    TProductMode oldSeen = pmUSA_metric;
    TProductMode newSeen = pmEurope;
    session_.SetRefreshHook([&](int item) {
        EXPECT_EQ(item, ciDesignMethodUSImperial);
        oldSeen = session_.ProductModeOld();
        newSeen = session_.CurrentPosition()->ProductMode();
    });
    session_.SetDesignMethod(pmUSA_imperial);
    session_.Apply({ciDesignMethodUSImperial, {}});
    EXPECT_EQ(oldSeen, pmEurope);
    EXPECT_EQ(newSeen, pmUSA_imperial);
}

// With a deferral bound (the program posts to its event loop), an edit is written at once but its
// refresh and the observers wait until the caller's event has ended: an editor that committed the
// value is never refreshed away under itself.
TEST_F(DesignSessionTest, DeferredEditIsWrittenNowAndRefreshedWhenTheEventEnds) {
    std::vector<std::function<void()>> posted;
    session_.SetDeferral([&](std::function<void()> job) { posted.push_back(std::move(job)); });
    std::vector<std::string> refreshed;
    session_.SetRefreshHook([&](int item) { refreshed.push_back(std::to_string(item)); });
    session_.Project()->SetChanged(false);
    session_.Apply({ciGridCellEdited, [](TPosition& p) { p.Geometry().SetBetondicke(270); }});
    session_.Apply({ciGridCellEdited, [](TPosition& p) { p.Geometry().SetBetondeckung(35); }});
    EXPECT_DOUBLE_EQ(session_.CurrentPosition()->Geometry().Betondicke(), 270);
    EXPECT_DOUBLE_EQ(session_.CurrentPosition()->Geometry().Betondeckung(), 35);
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_TRUE(refreshed.empty());
    EXPECT_TRUE(recorder_.events.empty());
    ASSERT_EQ(posted.size(), 1u);  // one posting for both edits
    EXPECT_TRUE(session_.HasPendingChanges());
    posted[0]();
    EXPECT_EQ(refreshed, (std::vector<std::string>{"6019", "6019"}));
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 6019", "data 6019"}));
    EXPECT_FALSE(session_.HasPendingChanges());
    posted[0]();  // a second run finds nothing left to do
    EXPECT_EQ(recorder_.events.size(), 2u);
}

// A switch, a save or a calculation that comes before the posted refresh runs the pending one
// first, on the position it was made on: candidates and plausibility never stay stale.
TEST_F(DesignSessionTest, PendingEditIsRefreshedBeforeTheNextStep) {
    std::vector<std::function<void()>> posted;
    session_.SetDeferral([&](std::function<void()> job) { posted.push_back(std::move(job)); });
    TPosition* first = session_.CurrentPosition();
    TPosition* second = session_.Project()->Positions().NewPosition();
    std::vector<TPosition*> refreshedOn;
    session_.SetRefreshHook([&](int) { refreshedOn.push_back(session_.CurrentPosition()); });
    first->Results().Clear();
    session_.Apply({ciGridCellEdited, [](TPosition& p) { p.Geometry().SetBetondicke(280); }});
    EXPECT_EQ(first->Results().Count(), 0);
    ASSERT_TRUE(session_.SelectPosition(second));
    EXPECT_EQ(refreshedOn, (std::vector<TPosition*>{first, second}));
    EXPECT_GT(first->Results().Count(), 0);  // the candidates of the edited position were rebuilt
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 6019", "position", "data 1041"}));

    // An older editor's change (the project's notice) also waits for the pending edit, and keeps
    // its own item.
    recorder_.events.clear();
    session_.Apply({ciGridCellEdited, [](TPosition& p) { p.Geometry().SetBetondicke(290); }});
    session_.Project()->SetLastChangedItem(ciBetondeckung);
    session_.Project()->SetChanged(true);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 6019", "data 2011"}));

    recorder_.events.clear();
    session_.Apply({ciGridCellEdited, [](TPosition& p) { p.Geometry().SetBetondicke(300); }});
    ASSERT_TRUE(session_.SaveAs((dir_ / "pending.wqx").string()));
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 6019"}));
    EXPECT_FALSE(session_.Project()->Changed());
}

// Removing the current position: the next one is current before the removed one is freed, so
// the refresh and the observers (which read the current position) never reach freed memory.
TEST_F(DesignSessionTest, RemovingTheCurrentPositionSwitchesBeforeItIsFreed) {
    TPosition* first = session_.CurrentPosition();
    first->SetNumber("P1");
    TPosition* second = session_.Project()->Positions().NewPosition();
    second->SetNumber("P2");
    std::vector<std::string> seen;
    TSessionObserverFunctions reader;
    reader.positionSwitched = [&] { seen.push_back("switched to " + session_.CurrentPosition()->Number()); };
    session_.AddObserver(&reader);
    session_.SetRefreshHook([&](int item) {
        seen.push_back("refresh " + std::to_string(item) + " on " + session_.CurrentPosition()->Number());
    });
    EXPECT_TRUE(session_.RemovePosition(first));
    session_.RemoveObserver(&reader);
    EXPECT_EQ(session_.CurrentPosition(), second);
    EXPECT_EQ(session_.Project()->Positions().Count(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"switched to P2", "refresh 1041 on P2"}));
    // The last position stays.
    EXPECT_FALSE(session_.RemovePosition(second));
    EXPECT_EQ(session_.CurrentPosition(), second);
}

struct RemoveCase {
    const char* name;
    int current;  // index of the current position among three
    int removed;
    int currentAfter;  // index among the three before the removal
    std::vector<std::string> events;
};

class DesignSessionRemoveTest : public DesignSessionTest, public ::testing::WithParamInterface<RemoveCase> {};

// After a removal the first remaining position is current, as the project tree shows it.
TEST_P(DesignSessionRemoveTest, TheFirstRemainingPositionIsCurrent) {
    const RemoveCase& c = GetParam();
    TPositions& positions = session_.Project()->Positions();
    positions.NewPosition();
    positions.NewPosition();
    std::vector<TPosition*> three{positions.Position(0), positions.Position(1), positions.Position(2)};
    if (session_.CurrentPosition() != three[c.current]) session_.SelectPosition(three[c.current]);
    recorder_.events.clear();
    session_.Project()->SetChanged(false);
    EXPECT_TRUE(session_.RemovePosition(three[c.removed]));
    EXPECT_EQ(session_.CurrentPosition(), three[c.currentAfter]);
    EXPECT_EQ(recorder_.events, c.events);
    EXPECT_TRUE(session_.Project()->Changed());  // closing asks to save
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignSessionRemoveTest,
    ::testing::Values(RemoveCase{"first_current_removed", 0, 0, 1, {"position", "data 1041"}},
                      RemoveCase{"last_current_removed", 2, 2, 0, {"position", "data 1041"}},
                      RemoveCase{"other_removed_first_stays", 0, 1, 0, {"data 1043"}},
                      RemoveCase{"other_removed_current_not_first", 2, 1, 0, {"position", "data 1041"}}),
    [](const auto& info) { return std::string(info.param.name); });

// While a run on the worker pins the current position, the answer's position stays current: no
// switch, no removal; afterwards both work again.
TEST_F(DesignSessionTest, APinnedRunRefusesSwitchAndRemoval) {
    TPosition* first = session_.CurrentPosition();
    TPosition* second = session_.Project()->Positions().NewPosition();
    session_.PinForRun(true);
    EXPECT_TRUE(session_.RunPinned());
    EXPECT_FALSE(session_.SelectPosition(second));
    EXPECT_FALSE(session_.RemovePosition(first));
    EXPECT_FALSE(session_.RemovePosition(second));
    EXPECT_EQ(session_.CurrentPosition(), first);
    EXPECT_EQ(session_.Project()->Positions().Count(), 2);
    EXPECT_TRUE(recorder_.events.empty());
    session_.PinForRun(false);
    EXPECT_TRUE(session_.SelectPosition(second));
    EXPECT_TRUE(session_.RemovePosition(first));
}

// Removing a position that is not the project's (or null) does nothing.
TEST_F(DesignSessionTest, RemovingAPositionOfAnotherProjectIsRefused) {
    TProject other;
    TPosition* foreign = other.Positions().NewPosition();
    session_.Project()->Positions().NewPosition();
    EXPECT_FALSE(session_.RemovePosition(foreign));
    EXPECT_FALSE(session_.RemovePosition(nullptr));
    EXPECT_EQ(session_.Project()->Positions().Count(), 2);
}

// An observer that leaves while being told (a window closing on a change) is not called again,
// and the others still hear the change.
TEST_F(DesignSessionTest, AnObserverMayLeaveWhileBeingTold) {
    TSessionObserverFunctions leaving;
    int leavingCalls = 0;
    leaving.dataChanged = [&](int) {
        ++leavingCalls;
        session_.RemoveObserver(&leaving);
    };
    session_.AddObserver(&leaving);
    session_.AddObserver(&leaving);  // a second add is ignored
    session_.Apply({ciBetondicke, {}});
    session_.Apply({ciBetondeckung, {}});
    EXPECT_EQ(leavingCalls, 1);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 2010", "data 2011"}));
}

// A saved project opened and saved again is the same file, byte for byte; the opened project is
// saved and unchanged and its first position is current.
TEST_F(DesignSessionTest, OpenThenSaveIsByteIdentical) {
    session_.Apply({ciBauvorhaben, [this](TPosition&) { session_.Project()->SetBauvorhaben("Hall 7"); }});
    session_.Project()->Positions().NewPosition()->SetNumber("P2");
    const fs::path file = dir_ / "hall.wqx";
    ASSERT_TRUE(session_.SaveAs(file.string()));
    EXPECT_FALSE(session_.Project()->Changed());
    EXPECT_TRUE(session_.Project()->Saved());
    // The file holds its own name from the second write on.
    ASSERT_TRUE(session_.Save());
    const std::string written = ReadBytes(file);

    recorder_.events.clear();
    const ICurrentPosition& view = session_;  // a view bound before the open
    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"document"}));
    EXPECT_EQ(session_.Project()->Positions().Count(), 2);
    EXPECT_EQ(session_.CurrentPosition(), session_.Project()->Positions().First());
    EXPECT_EQ(view.CurrentPosition(), session_.Project()->Positions().First());
    EXPECT_EQ(session_.Project()->Bauvorhaben(), "Hall 7");
    EXPECT_FALSE(session_.Project()->Changed());
    EXPECT_TRUE(session_.Project()->Saved());

    ASSERT_TRUE(session_.Save());
    EXPECT_EQ(ReadBytes(file), written);
}

namespace {

// A file the project refuses, and what it is refused for.
struct RefusedFileCase {
    const char* name;
    // Writes the refused file at path; the session's own project is saved beside it first.
    void (*write)(const fs::path& path, const fs::path& saved);
    TUniListFailure kind;
};

void WriteNoProjectAtAll(const fs::path& path, const fs::path&) {
    std::ofstream(path, std::ios::binary) << "not a project at all";
}

void WriteHalfOfAProject(const fs::path& path, const fs::path& saved) {
    const std::string whole = ReadBytes(saved);
    std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() / 2);
}

void WriteANewerFormat(const fs::path& path, const fs::path&) {
    TProject newer;
    newer.Positions().NewPosition()->SetNumber("From the future");
    newer.UL()->UpdateNr = kProjectFileUpdateNr + 1;
    ASSERT_TRUE(newer.SaveToFile(path.string()));
}

void WriteAProjectWithoutPosition(const fs::path& path, const fs::path&) {
    TProject empty;
    empty.SetBauvorhaben("Nothing inside");
    ASSERT_TRUE(empty.SaveToFile(path.string()));
}

}  // namespace

class RefusedFile : public DesignSessionTest, public testing::WithParamInterface<RefusedFileCase> {};

// A refused file changes nothing: the open project stays open as it was, with its current
// position, its unsaved edit and its change handler, and no observer hears of it (never a new or a
// half-read project in its place).
TEST_P(RefusedFile, LeavesTheOpenProjectAsItWas) {
    const RefusedFileCase& c = GetParam();
    session_.Project()->Positions().NewPosition()->SetNumber("P2");
    session_.Apply({ciBauvorhaben, [this](TPosition&) { session_.Project()->SetBauvorhaben("Hall 7"); }});
    const fs::path saved = dir_ / "hall.wqx";
    ASSERT_TRUE(session_.SaveAs(saved.string()));
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(260); }});
    const TProject* project = session_.Project();
    TPosition* current = session_.CurrentPosition();
    const fs::path refused = dir_ / "refused.wqx";
    c.write(refused, saved);
    recorder_.events.clear();

    TUniListFailureInfo failure;
    EXPECT_FALSE(session_.Open(refused.string(), failure));
    EXPECT_EQ(failure.Kind, c.kind);
    EXPECT_FALSE(failure.Writing);
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(session_.Project(), project);
    EXPECT_EQ(session_.CurrentPosition(), current);
    EXPECT_EQ(session_.Project()->Positions().Count(), 2);
    EXPECT_EQ(session_.Project()->Bauvorhaben(), "Hall 7");
    EXPECT_EQ(session_.Project()->FileName(), saved.string());
    EXPECT_DOUBLE_EQ(current->Geometry().Betondicke(), 260);
    EXPECT_TRUE(session_.Project()->Changed());
    // The change handler is still bound to it.
    session_.Apply({ciFullRefresh, {}});
    EXPECT_EQ(recorder_.events.back(), "data 0");
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Values(RefusedFileCase{"no_project_at_all", WriteNoProjectAtAll, TUniListFailure::NotAUniList},
                    RefusedFileCase{"cut_to_half", WriteHalfOfAProject, TUniListFailure::Damaged},
                    RefusedFileCase{"newer_format", WriteANewerFormat, TUniListFailure::VersionTooNew},
                    RefusedFileCase{"without_position", WriteAProjectWithoutPosition,
                                    TUniListFailure::NotAProject}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignSessionTest, FailedSaveKeepsTheProjectChanged) {
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(260); }});
    // A regular file where the folder should be: the write cannot succeed.
    std::ofstream(dir_ / "plain-file") << "x";
    EXPECT_FALSE(session_.SaveAs((dir_ / "plain-file" / "x.wqx").string()));
    EXPECT_TRUE(session_.Project()->Changed());
    EXPECT_EQ(session_.Project()->FileName(), "New project");
}

TEST_F(DesignSessionTest, NewReplacesThePositionsAndKeepsTheAddress) {
    session_.Project()->SetAnschrift("Main Street 1");
    session_.Project()->Positions().NewPosition();
    session_.New("Another project", 1031);
    EXPECT_EQ(session_.Project()->Positions().Count(), 1);
    EXPECT_EQ(session_.Project()->Anschrift(), "Main Street 1");
    EXPECT_EQ(session_.Project()->FileName(), "Another project");
    EXPECT_EQ(session_.CurrentPosition()->Einstellungen().LanguageID(), 1031);
    EXPECT_FALSE(session_.Project()->Changed());
    EXPECT_FALSE(session_.Project()->Saved());
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"document"}));
}

// The run through the stand-in library, which echoes the position: code 0 keeps the candidates
// and makes a candidate current; a failing code empties the results (an earlier run's results
// must not pass for this one's).
struct CalcCase {
    const char* name;
    const char* code;  // the stand-in's answer; null for 0
    int32_t expected;
    bool resultsKept;
};

class DesignSessionCalcTest : public DesignSessionTest, public ::testing::WithParamInterface<CalcCase> {};

// A VC 38/17 channel of 3 m under 10 kN tension: every candidate of the sample catalogue can be
// calculated.
void MakeCalculable(TDesignSession& session) {
    session.Apply({ciBemessungslasten, [](TPosition& p) {
                       p.Channel().SetChannelLength(clUser);
                       p.Channel().SetLaenge(3000);
                       p.Loads().SetLoadType(ltSingle);
                       p.Loads().SetBemessungslasten(true);
                       static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(10);
                       p.Geometry().SetBetondicke(300);
                   }});
}

TEST_P(DesignSessionCalcTest, CalculateRunsThroughTheLibrary) {
    const CalcCase& c = GetParam();
    if (c.code) ::setenv("ANKORADE_FAKE_PROFILON_CODE", c.code, 1);
    MakeCalculable(session_);
    const int candidates = session_.CurrentPosition()->Results().Count();
    ASSERT_GT(candidates, 0);
    recorder_.events.clear();
    std::mutex lock;
    const int32_t code =
        session_.Calculate(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so", lock, 100);
    EXPECT_EQ(code, c.expected);
    // Only an answer taken is recorded (it marks the project changed).
    std::vector<std::string> heard{"calc " + std::to_string(c.expected)};
    if (c.resultsKept) heard.insert(heard.begin(), "result");
    EXPECT_EQ(recorder_.events, heard);
    EXPECT_EQ(session_.CurrentPosition()->Results().Count(), c.resultsKept ? candidates : 0);
    if (c.resultsKept) {
        // The governing choice makes one of the candidates current.
        const std::string current = session_.CurrentPosition()->Channel().Typ();
        EXPECT_NE(session_.CurrentPosition()->Results().GetResultByChannelGUID(current), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, DesignSessionCalcTest,
                         ::testing::Values(CalcCase{"success", nullptr, 0, true},
                                           CalcCase{"library_error", "9", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignSessionTest, CalculateWithAMissingLibrarySaysSo) {
    MakeCalculable(session_);
    std::mutex lock;
    EXPECT_EQ(session_.Calculate((dir_ / "libProfilon.so").string(), lock, 100), kCalcCodeLibraryNotLoaded);
}

// The program's worker answers after Calculate has returned: meanwhile the position is pinned
// and a second run refused; the answer ends the run as a run on this thread does.
class TLaterRun : public ICalcRun {
  public:
    const std::string& LibraryPath() const override { return library_; }
    bool Run(TCalcJob job, TDone done) override {
        if (done_) return false;
        job_ = std::move(job);
        done_ = std::move(done);
        return true;
    }
    int32_t Answer() {
        std::mutex lock;
        TCalcOutcome outcome = RunCalcJob(std::move(job_), lock);
        return std::exchange(done_, nullptr)(outcome);
    }

  private:
    const std::string library_ = std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so";
    TCalcJob job_;
    TDone done_;
};

TEST_F(DesignSessionTest, ARunElsewhereEndsWhenItsAnswerIsHandedBack) {
    MakeCalculable(session_);
    TPosition* position = session_.CurrentPosition();
    const std::string chosen = position->Results().Items(position->Results().Count() - 1)->RailGUID();
    session_.ChooseChannel(chosen);
    const std::string bolt = JoinedBolt(session_, chosen, Offered(session_, chosen));
    ASSERT_FALSE(bolt.empty());
    session_.ChooseBolt(bolt);
    recorder_.events.clear();
    TLaterRun later;
    ASSERT_EQ(session_.Calculate(later, 100, true), kSessionCalculationRunning);
    EXPECT_TRUE(session_.RunPinned());
    // The result bar's run calculates the current channel with the chosen bolt, the others with
    // the bolt offered for each.
    const TResultList& results = position->Results();
    for (int i = 0; i < results.Count(); ++i)
        EXPECT_EQ(results.Items(i)->ScrewGUID(), results.Items(i)->RailGUID() == chosen
                                                     ? bolt
                                                     : Offered(session_, results.Items(i)->RailGUID()))
            << results.Items(i)->RailGUID();
    EXPECT_TRUE(recorder_.events.empty());
    EXPECT_EQ(session_.Calculate(later, 100), kSessionCalculationRefused);
    EXPECT_EQ(later.Answer(), 0);
    EXPECT_FALSE(session_.RunPinned());
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"result", "calc 0"}));
    // Nothing governs instead (the stand-in calculates nothing): the current channel stays.
    EXPECT_EQ(session_.CurrentPosition()->Channel().Typ(), chosen);
}

namespace {

// Writes down the bolt each result carries when the run is handed its job (written from the
// position as it stands at that moment), and runs nothing.
class TBoltsHandedOver : public ICalcRun {
  public:
    explicit TBoltsHandedOver(const TPosition& position) : position_(position) {}
    const std::string& LibraryPath() const override { return library_; }
    bool Run(TCalcJob, TDone) override {
        for (int i = 0; i < position_.Results().Count(); ++i) {
            const TResult* result = position_.Results().Items(i);
            bolts[result->RailGUID()] = result->ScrewGUID();
        }
        return false;
    }
    std::map<std::string, std::string> bolts;

  private:
    const TPosition& position_;
    const std::string library_ = "libProfilon.so";
};

struct KeptBoltCase {
    const char* name;
    bool keepChannel;
    bool boltKept;
};

}  // namespace

class KeptBolt : public DesignSessionTest, public testing::WithParamInterface<KeptBoltCase> {};

// A run that keeps the current channel (the Result bar's) calculates it with the bolt chosen for
// it; every other result, and every result of a run that chooses the channel, with the bolt
// offered for its channel (none of the bolts written before the run).
TEST_P(KeptBolt, OnlyARunThatKeepsTheChannelKeepsItsBolt) {
    MakeCalculable(session_);
    TPosition& position = *session_.CurrentPosition();
    ASSERT_GT(position.Results().Count(), 1);
    for (int i = 0; i < position.Results().Count(); ++i)
        position.Results().Items(i)->SetScrewGUID("{a bolt}");
    const std::string chosen = position.Results().Items(1)->RailGUID();
    session_.ChooseChannel(chosen);
    session_.ChooseBolt("{the chosen bolt}");
    TBoltsHandedOver run(position);
    session_.Calculate(run, 100, GetParam().keepChannel);
    ASSERT_EQ(run.bolts.size(), static_cast<size_t>(position.Results().Count()));
    for (const auto& [channel, bolt] : run.bolts) {
        EXPECT_EQ(bolt,
                  channel == chosen && GetParam().boltKept ? "{the chosen bolt}" : Offered(session_, channel))
            << channel;
        EXPECT_NE(bolt, "{a bolt}") << channel;
    }
}

// A bolt the channel does not take (a file's from elsewhere) is not what the result bar's run
// calculates the channel with: that run takes the bolt offered for it, as every other result's.
TEST_F(DesignSessionTest, ARunThatKeepsTheChannelKeepsNoBoltTheChannelDoesNotTake) {
    MakeCalculable(session_);
    TPosition& position = *session_.CurrentPosition();
    ASSERT_GT(position.Results().Count(), 1);
    const std::string chosen = position.Results().Items(1)->RailGUID();
    session_.ChooseChannel(chosen);
    const TDBRail& rail = *session_.RailsList()->GetRailByGUID(chosen);
    std::string unjoined;
    for (const auto& screw : session_.ScrewList()->Objects())
        if (!session_.ScrewConnectionList()->IsConnected(rail.ID(), screw->ID())) unjoined = screw->GUID();
    ASSERT_FALSE(unjoined.empty());
    session_.ChooseBolt(unjoined);
    TBoltsHandedOver run(position);
    session_.Calculate(run, 100, true);
    ASSERT_FALSE(Offered(session_, chosen).empty());
    EXPECT_EQ(run.bolts[chosen], Offered(session_, chosen));
}

INSTANTIATE_TEST_SUITE_P(Runs, KeptBolt,
                         testing::Values(KeptBoltCase{"result_bar", true, true},
                                         KeptBoltCase{"calculate_command", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer of a run and the channel and bolt the overview chooses are input: each marks the
// project changed (closing asks, saving keeps them) without the change protocol, which would
// rebuild the candidates and drop the results and the bolt just chosen. Choosing what is held
// already records nothing.
TEST_F(DesignSessionTest, TheAnswerAndTheOverviewsChoicesAreRecordedAsChanges) {
    MakeCalculable(session_);
    ASSERT_TRUE(session_.SaveAs((dir_ / "hall.wqx").string()));
    std::mutex lock;
    ASSERT_EQ(
        session_.Calculate(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so", lock, 100), 0);
    EXPECT_TRUE(session_.Project()->Changed());
    TPosition& position = *session_.CurrentPosition();
    const int candidates = position.Results().Count();
    ASSERT_GT(candidates, 1);

    struct Choice {
        const char* name;
        std::function<void()> choose;
        bool recorded;
    };
    const std::string other =
        position.Results()
            .Items(position.Results().Items(0)->RailGUID() == position.Channel().Typ() ? 1 : 0)
            ->RailGUID();
    const std::string bolt = JoinedBolt(session_, other);
    ASSERT_FALSE(bolt.empty());
    const std::vector<Choice> choices = {
        {"another channel", [&] { session_.ChooseChannel(other); }, true},
        {"the same channel again", [&] { session_.ChooseChannel(other); }, false},
        {"a bolt", [&] { session_.ChooseBolt(bolt); }, true},
        {"the same bolt again", [&] { session_.ChooseBolt(bolt); }, false},
        {"no bolt", [&] { session_.ChooseBolt(""); }, true},
    };
    for (const Choice& choice : choices) {
        ASSERT_TRUE(session_.Save()) << choice.name;
        recorder_.events.clear();
        choice.choose();
        EXPECT_EQ(session_.Project()->Changed(), choice.recorded) << choice.name;
        EXPECT_EQ(recorder_.events,
                  choice.recorded ? std::vector<std::string>{"result"} : std::vector<std::string>{})
            << choice.name;
        EXPECT_EQ(position.Results().Count(), candidates) << choice.name << ": the results stay";
    }
    EXPECT_EQ(position.Channel().Typ(), other);
}

// The channel and bolt chosen are saved with the project and are what it opens with, also
// through the window's first refresh after the open; the first edit then drops the bolt as
// every edit does. A stored channel that is no plausible candidate gives way to the first that
// is.
TEST_F(DesignSessionTest, TheChosenChannelAndBoltReopenAndSurviveTheFirstRefresh) {
    MakeCalculable(session_);
    TPosition& position = *session_.CurrentPosition();
    ASSERT_GT(position.Results().Count(), 1);
    const std::string second = position.Results().Items(1)->RailGUID();
    session_.ChooseChannel(second);
    const std::string bolt = JoinedBolt(session_, second);
    ASSERT_FALSE(bolt.empty());
    session_.ChooseBolt(bolt);
    const fs::path file = dir_ / "chosen.wqx";
    ASSERT_TRUE(session_.SaveAs(file.string()));

    TDesignSession reopened;
    reopened.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
    TUniListFailureInfo failure;
    ASSERT_TRUE(reopened.Open(file.string(), failure));
    reopened.RunChangeProtocol();  // the window's first activation
    EXPECT_EQ(reopened.CurrentPosition()->Channel().Typ(), second);
    EXPECT_EQ(reopened.CurrentPosition()->Channel().Screw(), bolt);
    EXPECT_FALSE(reopened.Project()->Changed());
    reopened.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(310); }});
    EXPECT_EQ(reopened.CurrentPosition()->Channel().Screw(), "");

    reopened.CurrentPosition()->Channel().SetTyp("{not a candidate}");
    ASSERT_TRUE(reopened.SaveAs(file.string()));
    ASSERT_TRUE(reopened.Open(file.string(), failure));
    reopened.RunChangeProtocol();
    EXPECT_EQ(reopened.CurrentPosition()->Channel().Typ(),
              reopened.CurrentPosition()->Results().Items(0)->RailGUID());
}

// Results a file holds for its own inputs stay through the window's first refresh, with the
// channel and bolt chosen on them, so that the window shows and prints them as saved; the first
// edit starts the candidates afresh. Results the file holds without the digest of their inputs
// (an older file) cannot be checked and are not kept.
TEST_F(DesignSessionTest, ResultsThatBelongToTheInputsStayThroughTheFirstRefresh) {
    MakeCalculable(session_);
    TPosition& position = *session_.CurrentPosition();
    ASSERT_GT(position.Results().Count(), 1);
    const int candidates = position.Results().Count();
    TResult& calculated = *position.Results().Items(1);
    const std::string bolt = JoinedBolt(session_, calculated.RailGUID());
    ASSERT_FALSE(bolt.empty());
    calculated.Laststellungslist().NewLaststellungEU();
    calculated.SetScrewGUID(bolt);
    session_.ChooseChannel(calculated.RailGUID());
    session_.ChooseBolt(bolt);
    const fs::path file = dir_ / "calculated.wqx";
    ASSERT_TRUE(session_.SaveAs(file.string()));

    TDesignSession reopened;
    reopened.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
    TUniListFailureInfo failure;
    ASSERT_TRUE(reopened.Open(file.string(), failure));
    EXPECT_TRUE(reopened.HoldsKeptResults());
    reopened.RunChangeProtocol();  // the window's first activation
    EXPECT_TRUE(reopened.HoldsKeptResults());
    const TPosition& kept = *reopened.CurrentPosition();
    EXPECT_EQ(kept.Channel().Typ(), calculated.RailGUID());
    EXPECT_EQ(kept.Channel().Screw(), bolt);
    ASSERT_EQ(kept.Results().Count(), candidates);
    const TResult* result = kept.Results().GetResultByChannelGUID(calculated.RailGUID());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Laststellungslist().Count(), 1);
    EXPECT_EQ(result->ScrewGUID(), bolt);
    EXPECT_FALSE(reopened.Project()->Changed());

    reopened.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(310); }});
    EXPECT_FALSE(reopened.HoldsKeptResults());
    EXPECT_EQ(reopened.CurrentPosition()
                  ->Results()
                  .GetResultByChannelGUID(calculated.RailGUID())
                  ->Laststellungslist()
                  .Count(),
              0);

    // The same results without any digest, as a version before digests saved them.
    TProject older;
    ASSERT_TRUE(older.LoadFromFile(file.string()));
    DropInputDigests(*older.Positions().First());
    const fs::path olderFile = dir_ / "older.wqx";
    ASSERT_TRUE(older.UL()->SaveTo_File(olderFile.string(), true, u"", false, 0));  // no new stamp
    ASSERT_TRUE(reopened.Open(olderFile.string(), failure));
    EXPECT_FALSE(reopened.HoldsKeptResults());
    reopened.RunChangeProtocol();
    EXPECT_EQ(reopened.CurrentPosition()
                  ->Results()
                  .GetResultByChannelGUID(calculated.RailGUID())
                  ->Laststellungslist()
                  .Count(),
              0);
    EXPECT_EQ(reopened.CurrentPosition()->Channel().Typ(), calculated.RailGUID()) << "the choice still stays";
}

}  // namespace

namespace {

// A design load beyond what the calculation takes is refused before any run, with a message the
// hint box shows; the library is never called (a missing one would answer 7).
TEST_F(DesignSessionTest, AnAbsurdLoadIsRefusedBeforeTheCalculation) {
    MakeCalculable(session_);
    session_.Apply({ciBemessungslasten, [](TPosition& p) {
                        static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(1e30);
                    }});
    std::mutex lock;
    EXPECT_EQ(session_.Calculate((dir_ / "libProfilon.so").string(), lock, 100), kSessionNothingToCalculate);
    const TPlausibility* shown = session_.ShownPlausibility();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->PlausibilityCode(), kPlausibilityLoadTooLarge);
    EXPECT_EQ(shown->PlausibilityType(), ptGlobalError);
}

}  // namespace

namespace {

// What another program (or damage) does to a saved file: the first position changed, the file
// written again without the digests saving writes.
void ChangeFileWithoutNewDigests(const fs::path& file, const std::function<void(TPosition&)>& change) {
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    change(*read.Positions().First());
    ASSERT_TRUE(read.UL()->SaveTo_File(file.string(), true, u"", false, 0));
}

// A file whose stored results belong to other inputs (its load raised after the calculation, by
// another program) opens with those results dropped, and the session names the position.
TEST_F(DesignSessionTest, ResultsOfOtherInputsAreDroppedOnOpening) {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    position->SetNumber("P 7");
    static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
    TResult* result = position->Results().NewResult();
    result->SetRailGUID(position->Channel().Typ());
    result->Laststellungslist().NewLaststellungEU();
    const fs::path file = dir_ / "stale.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));  // stamps the result with the inputs
    ChangeFileWithoutNewDigests(
        file, [](TPosition& p) { static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(100); });

    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_EQ(session_.PositionsWithForeignResults(), (std::vector<std::string>{"P 7"}));
    EXPECT_EQ(session_.CurrentPosition()->Results().Items(0)->Laststellungslist().Count(), 0);

    // Saved by the program, the same inputs open without a word.
    ASSERT_TRUE(project.SaveToFile(file.string()));
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_TRUE(session_.PositionsWithForeignResults().empty());
    EXPECT_EQ(session_.CurrentPosition()->Results().Items(0)->Laststellungslist().Count(), 1);
}

// The digests are checked on opening and then left to the file: the session changes what it opened
// (the edge optimisation writes inputs of the results it keeps), and a digest left behind would call
// its own changes foreign. Saved again unchanged, the file is the same to the byte.
TEST_F(DesignSessionTest, DigestsAreCheckedOnOpeningAndWrittenAgainOnSaving) {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    position->SetNumber("P 9");
    static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
    TResult* result = position->Results().NewResult();
    result->SetRailGUID(position->Channel().Typ());
    result->Laststellungslist().NewLaststellungEU();
    const fs::path file = dir_ / "calculated.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    const std::string written = ReadBytes(file);

    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_TRUE(session_.PositionsWithForeignResults().empty());
    TPosition& opened = *session_.CurrentPosition();
    EXPECT_EQ(opened.Results().Items(0)->Laststellungslist().Count(), 1);
    EXPECT_EQ(CheckResultsAgainstInputs(opened), TResultsAgainstInputs::NothingToCheck);
    // what the edge optimisation does: an input written, the result kept and calculated again
    opened.Geometry().SetBetondicke(250);
    EXPECT_EQ(CheckResultsAgainstInputs(opened), TResultsAgainstInputs::NothingToCheck);
    opened.Geometry().SetBetondicke(position->Geometry().Betondicke());

    ASSERT_TRUE(session_.Save());
    EXPECT_EQ(ReadBytes(file), written);
}

// Damage that changes an input and takes the results (with their digests) with it is still told
// by the position's own digest: the session names the position, whose inputs are to be checked.
TEST_F(DesignSessionTest, InputsChangedWithTheirResultsLostAreToldOnOpening) {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    position->SetNumber("P 8");
    static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
    TResult* result = position->Results().NewResult();
    result->SetRailGUID(position->Channel().Typ());
    result->Laststellungslist().NewLaststellungEU();
    const fs::path file = dir_ / "damaged.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    ChangeFileWithoutNewDigests(file, [](TPosition& p) {
        p.Results().Clear();
        static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(100);
    });

    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_EQ(session_.PositionsWithForeignResults(), (std::vector<std::string>{"P 8"}));
}

}  // namespace

struct DesignMethodCase {
    const char* name;
    TProductMode mode;
    int item;
};

class DesignMethodEdit : public DesignSessionTest, public testing::WithParamInterface<DesignMethodCase> {};

// The menu's design method as one edit: written at once (position, catalogues, the mode before),
// refreshed under the method's own item.
TEST_P(DesignMethodEdit, WritesTheMethodAndReportsItsItem) {
    const DesignMethodCase& c = GetParam();
    session_.SetDesignMethod(pmUSA_metric);
    session_.FollowProductMode();
    std::vector<std::function<void()>> posted;
    session_.SetDeferral([&](std::function<void()> job) { posted.push_back(std::move(job)); });
    TProductMode oldSeen = pmEurope;
    session_.SetRefreshHook([&](int) { oldSeen = session_.ProductModeOld(); });
    session_.Apply(session_.DesignMethodEdit(c.mode));
    EXPECT_EQ(session_.CurrentPosition()->ProductMode(), c.mode);
    EXPECT_EQ(session_.RailsList()->Items(0)->ProductMode(), c.mode);
    EXPECT_EQ(session_.Project()->LastChangedItem(), c.item);
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(oldSeen, pmUSA_metric);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data " + std::to_string(c.item)}));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, DesignMethodEdit,
    testing::Values(DesignMethodCase{"europe", pmEurope, ciDesignMethodEurope},
                    DesignMethodCase{"us_imperial", pmUSA_imperial, ciDesignMethodUSImperial},
                    DesignMethodCase{"us_metric_again", pmUSA_metric, ciDesignMethodUSMetric}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The channel and bolt a position was left with.
struct TChoice {
    std::string channel, bolt;
};

// Two calculated positions of one project, saved and opened again in a session of their own (the
// window's first activation included), as the engineer reopens a project to go on with it.
class ReopenedPositions : public DesignSessionTest {
  protected:
    void SaveTwoCalculatedPositions() {
        MakeCalculable(session_);
        first_ = CalculateAndChoose(1);
        ASSERT_TRUE(session_.SelectPosition(session_.Project()->Positions().NewPosition()));
        MakeCalculable(session_);
        session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(350); }});
        second_ = CalculateAndChoose(2, first_.bolt);
        candidates_ = session_.CurrentPosition()->Results().Count();
        ASSERT_GT(candidates_, 2);
        file_ = dir_ / "two positions.wqx";
        ASSERT_TRUE(session_.SaveAs(file_.string()));
    }
    // What a run leaves in the candidate's result (a load position, its bolt calculated), and the
    // engineer's choice of that channel and a bolt that goes with it, not `other`, in the results
    // overview.
    TChoice CalculateAndChoose(int candidate, const std::string& other = {}) {
        TResult& result = *session_.CurrentPosition()->Results().Items(candidate);
        const std::string bolt = JoinedBolt(session_, result.RailGUID(), other);
        EXPECT_FALSE(bolt.empty());
        result.Laststellungslist().NewLaststellungEU();
        result.SetScrewGUID(bolt);
        session_.ChooseChannel(result.RailGUID());
        session_.ChooseBolt(bolt);
        return {result.RailGUID(), bolt};
    }
    void Reopen() {
        reopened_.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
        TUniListFailureInfo failure;
        ASSERT_TRUE(reopened_.Open(file_.string(), failure));
        reopened_.RunChangeProtocol();  // the window's first activation
    }
    TPosition* Reopened(int index) const { return reopened_.Project()->Positions().Position(index); }
    // The current position shows and prints the results it was opened with, on channel and bolt.
    void ExpectKept(const TChoice& choice, const std::string& when) const {
        const TPosition& position = *reopened_.CurrentPosition();
        EXPECT_TRUE(reopened_.HoldsKeptResults()) << when;
        EXPECT_EQ(position.Channel().Typ(), choice.channel) << when;
        EXPECT_EQ(position.Channel().Screw(), choice.bolt) << when;
        EXPECT_EQ(position.Results().Count(), candidates_) << when;
        const TResult* result = position.Results().GetResultByChannelGUID(choice.channel);
        ASSERT_NE(result, nullptr) << when;
        EXPECT_EQ(result->Laststellungslist().Count(), 1) << when;
    }
    // The current position's candidates start afresh: nothing calculated, the first plausible
    // channel current, no bolt.
    void ExpectStartedAfresh(const std::string& when) const {
        const TPosition& position = *reopened_.CurrentPosition();
        EXPECT_FALSE(reopened_.HoldsKeptResults()) << when;
        ASSERT_GT(position.Results().Count(), 0) << when;
        EXPECT_EQ(position.Channel().Typ(), position.Results().Items(0)->RailGUID()) << when;
        EXPECT_EQ(position.Channel().Screw(), "") << when;
        for (int i = 0; i < position.Results().Count(); ++i)
            EXPECT_EQ(position.Results().Items(i)->Laststellungslist().Count(), 0) << when;
    }

    TChoice first_, second_;
    int candidates_ = 0;
    fs::path file_;
    TDesignSession reopened_;
};

// Every position of a reopened project keeps its results, with the channel and bolt chosen on
// them, when the engineer switches to it and back, each its own; an edit of one drops its own
// (and a switch then starts it afresh).
TEST_F(ReopenedPositions, EveryPositionKeepsItsResultsThroughSwitchesUntilItIsEdited) {
    SaveTwoCalculatedPositions();
    Reopen();
    ExpectKept(first_, "the first position, opened");
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(1)));
    ExpectKept(second_, "switched to the second");
    EXPECT_EQ(reopened_.CurrentPosition()->Results().GetResultByChannelGUID(second_.channel)->ScrewGUID(),
              second_.bolt);
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(0)));
    ExpectKept(first_, "back to the first");
    EXPECT_EQ(reopened_.CurrentPosition()->Results().GetResultByChannelGUID(first_.channel)->ScrewGUID(),
              first_.bolt);

    reopened_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(310); }});
    ExpectStartedAfresh("the first position edited");
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(1)));
    ExpectKept(second_, "the second, after the first was edited");
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(0)));
    ExpectStartedAfresh("back to the edited first");
    // Removing the current position switches to the next, which keeps its results too.
    ASSERT_TRUE(reopened_.RemovePosition(Reopened(0)));
    ExpectKept(second_, "the first removed");
}

// What happened to the second position, in the file or after the open while it was current, and
// whether a switch to it (and one away from it and back) shows its results as they were left.
struct SecondPositionCase {
    const char* name;
    std::function<void(TPosition&)> inTheFile;  // another program's change, written without digests
    std::function<void(TDesignSession&)> whileCurrent;
    bool keptWhenSwitchedTo;
    bool keptWhenSwitchedBack;
};

std::ostream& operator<<(std::ostream& os, const SecondPositionCase& c) { return os << c.name; }

class ReopenedSecondPosition : public ReopenedPositions,
                               public testing::WithParamInterface<SecondPositionCase> {};

TEST_P(ReopenedSecondPosition, ShowsItsResultsWhileTheyBelongToItsInputs) {
    const SecondPositionCase& c = GetParam();
    SaveTwoCalculatedPositions();
    if (c.inTheFile) {
        TProject read;
        ASSERT_TRUE(read.LoadFromFile(file_.string()));
        c.inTheFile(*read.Positions().Position(1));
        ASSERT_TRUE(read.UL()->SaveTo_File(file_.string(), true, u"", false, 0));  // no new digests
    }
    Reopen();
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(1)));
    if (c.keptWhenSwitchedTo)
        ExpectKept(second_, "switched to");
    else
        ExpectStartedAfresh("switched to");

    if (c.whileCurrent) c.whileCurrent(reopened_);
    const TChoice left{reopened_.CurrentPosition()->Channel().Typ(),
                       reopened_.CurrentPosition()->Channel().Screw()};
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(0)));
    ASSERT_TRUE(reopened_.SelectPosition(Reopened(1)));
    if (c.keptWhenSwitchedBack)
        ExpectKept(left, "switched back");
    else
        ExpectStartedAfresh("switched back");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReopenedSecondPosition,
    testing::Values(
        SecondPositionCase{"saved_by_the_program", nullptr, nullptr, true, true},
        // an older version saved it: its results cannot be checked
        SecondPositionCase{"saved_without_digests", [](TPosition& p) { DropInputDigests(p); }, nullptr, false,
                           false},
        // its results were dropped on opening
        SecondPositionCase{
            "its_load_changed_by_another_program",
            [](TPosition& p) { static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(20); },
            nullptr, false, false},
        // choosing on the results edits nothing
        SecondPositionCase{"another_bolt_chosen_in_the_overview", nullptr,
                           [](TDesignSession& s) {
                               const TChannel& channel = s.CurrentPosition()->Channel();
                               s.ChooseBolt(JoinedBolt(s, channel.Typ(), channel.Screw()));
                           },
                           true, true},
        // the edge optimisation writes an input and calculates one channel again: the others'
        // results belong to the inputs before
        SecondPositionCase{"an_edge_moved_by_the_overview", nullptr,
                           [](TDesignSession& s) {
                               TGeometry& geometry = s.CurrentPosition()->Geometry();
                               geometry.SetC1_1Schiene(geometry.C1_1Schiene() + 10);
                               s.RecordResult();
                           },
                           true, false},
        SecondPositionCase{"edited", nullptr,
                           [](TDesignSession& s) {
                               s.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(360); }});
                           },
                           true, false},
        // the answer replaces what the file held, and belongs to the inputs as they stand
        SecondPositionCase{"calculated_again", nullptr,
                           [](TDesignSession& s) {
                               std::mutex lock;
                               EXPECT_EQ(s.Calculate(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) +
                                                         "ok/libProfilon.so",
                                                     lock, 100),
                                         0);
                               EXPECT_TRUE(s.HoldsKeptResults());
                           },
                           true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A position calculated (the stand-in answers for every candidate; the second one is given a load
// position, as the real library writes one) with that channel and a bolt chosen on its results.
class CalculatedPosition : public DesignSessionTest {
  protected:
    void SetUp() override {
        DesignSessionTest::SetUp();
        MakeCalculable(session_);
        std::mutex lock;
        ASSERT_EQ(
            session_.Calculate(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so", lock, 100),
            0);
        TPosition& position = *session_.CurrentPosition();
        candidates_ = position.Results().Count();
        ASSERT_GT(candidates_, 1);
        TResult& result = *position.Results().Items(1);
        const std::string bolt = JoinedBolt(session_, result.RailGUID());
        ASSERT_FALSE(bolt.empty());
        result.Laststellungslist().NewLaststellungEU();
        result.SetScrewGUID(bolt);
        session_.ChooseChannel(result.RailGUID());
        choice_ = {result.RailGUID(), bolt};
        ASSERT_EQ(position.Channel().Screw(), bolt) << "the channel takes its calculated bolt";
        ASSERT_TRUE(session_.HoldsKeptResults());
    }
    // The current position holds the calculated results, channel and bolt of the set-up.
    void ExpectCalculatedChoice(const std::string& when) const {
        const TPosition& position = *session_.CurrentPosition();
        EXPECT_TRUE(session_.HoldsKeptResults()) << when;
        EXPECT_EQ(position.Channel().Typ(), choice_.channel) << when;
        EXPECT_EQ(position.Channel().Screw(), choice_.bolt) << when;
        ASSERT_EQ(position.Results().Count(), candidates_) << when;
        const TResult* result = position.Results().GetResultByChannelGUID(choice_.channel);
        ASSERT_NE(result, nullptr) << when;
        EXPECT_EQ(result->Laststellungslist().Count(), 1) << when;
        EXPECT_EQ(result->ScrewGUID(), choice_.bolt) << when;
    }

    int candidates_ = 0;
    TChoice choice_;
};

struct TextEditCase {
    const char* name;
    TProjectEdit edit;
};

class ProjectTextEdit : public CalculatedPosition, public testing::WithParamInterface<TextEditCase> {};

// Names, numbers, the quantity and the header's texts are no input of the design: the calculated
// position keeps its results, channel and bolt, and the edit is a change of the project.
TEST_P(ProjectTextEdit, KeepsTheResultsTheChannelAndTheBolt) {
    const TextEditCase& c = GetParam();
    session_.Project()->Positions().NewPosition();  // one to move behind
    ASSERT_TRUE(session_.SaveAs((dir_ / "texts.wqx").string()));
    recorder_.events.clear();
    session_.ApplyToProject(c.edit);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data " + std::to_string(c.edit.item)}));
    EXPECT_TRUE(session_.Project()->Changed());
    ExpectCalculatedChoice(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ProjectTextEdit,
    testing::Values(
        TextEditCase{"project_name_in_the_header_strip", ProjectNameEdit(ciBauvorhaben, "Hall 7")},
        TextEditCase{"project_name_in_the_tree", ProjectNameEdit(ciProjectNameEdited, "Hall 7")},
        TextEditCase{"construction_member", MemberEdit("Column C3")},
        TextEditCase{"position_designation", PositionNumberEdit(0, "P 7")},
        TextEditCase{"piece_count", PieceCountEdit(0, 12)},
        TextEditCase{"position_order", PositionMovedEdit(0, 1)},
        TextEditCase{"project_data", {ciProjectData, [](TProject& p) { p.SetBearbeiter("A. Engineer"); }}}),
    [](const auto& info) { return std::string(info.param.name); });

// A designation typed into the header strip's position box is no input either; an input is, and
// the candidates start afresh.
TEST_F(CalculatedPosition, ARenameInTheHeaderStripKeepsTheDesignAnInputDoesNot) {
    session_.Apply({ciPositionChoice, [](TPosition& p) { p.SetNumber("P 8"); }});
    ExpectCalculatedChoice("renamed");
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(320); }});
    EXPECT_FALSE(session_.HoldsKeptResults());
    EXPECT_EQ(session_.CurrentPosition()->Channel().Screw(), "");
}

// A duplicate carries its source's inputs, results, channel and bolt, and keeps them when the
// engineer switches to it, as its source keeps its own; each is edited apart from the other.
TEST_F(CalculatedPosition, ADuplicateCarriesAndKeepsTheResultsTheChannelAndTheBolt) {
    TPosition* source = session_.CurrentPosition();
    source->SetNumber("P 1");
    ASSERT_TRUE(session_.SaveAs((dir_ / "copies.wqx").string()));
    recorder_.events.clear();
    TPosition* copy = session_.AddPosition(source, "Copy of P 1", 1033);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(session_.CurrentPosition(), source);
    EXPECT_EQ(copy->Number(), "Copy of P 1");
    EXPECT_EQ(session_.Project()->Positions().Count(), 2);
    EXPECT_TRUE(session_.Project()->Changed()) << "closing asks to save the new position";
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"data 1043"}));
    ExpectCalculatedChoice("the source after the copy");

    ASSERT_TRUE(session_.SelectPosition(copy));
    ExpectCalculatedChoice("the copy");
    // A copy of the copy as well.
    TPosition* second = session_.AddPosition(copy, "Copy of Copy of P 1", 1033);
    ASSERT_TRUE(session_.SelectPosition(second));
    ExpectCalculatedChoice("the copy of the copy");

    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(320); }});
    EXPECT_FALSE(session_.HoldsKeptResults());
    ASSERT_TRUE(session_.SelectPosition(source));
    ExpectCalculatedChoice("the source after its copy was edited");
    // An edited position's copy has nothing calculated to carry.
    TPosition* ofEdited = session_.AddPosition(second, "Copy of the edited one", 1033);
    ASSERT_TRUE(session_.SelectPosition(ofEdited));
    EXPECT_FALSE(session_.HoldsKeptResults());
}

// An edit whose refresh waits for the end of its event (the program's deferral) has changed the
// inputs already: what the position holds is no longer its results, also before the refresh has
// dropped them. A rename changes no input.
TEST_F(CalculatedPosition, AnEditWaitingForItsRefreshEndsTheKeptResultsAtOnce) {
    std::vector<std::function<void()>> posted;
    session_.SetDeferral([&](std::function<void()> job) { posted.push_back(std::move(job)); });
    session_.ApplyToProject(PositionNumberEdit(0, "P 9"));
    EXPECT_TRUE(session_.HoldsKeptResults());
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(320); }});
    EXPECT_FALSE(session_.HoldsKeptResults());
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_FALSE(session_.HoldsKeptResults());
}

// A new position takes the language it is added in, and starts with nothing calculated.
TEST_F(CalculatedPosition, ANewPositionStartsAfreshInItsLanguage) {
    TPosition* added = session_.AddPosition(nullptr, "Position 2", 1031);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Number(), "Position 2");
    EXPECT_EQ(added->Einstellungen().LanguageID(), 1031);
    ExpectCalculatedChoice("the current position after the addition");
    ASSERT_TRUE(session_.SelectPosition(added));
    EXPECT_FALSE(session_.HoldsKeptResults());
}

// Looking at another position is no change of the project: the caption keeps no mark for it and
// closing asks nothing.
TEST_F(CalculatedPosition, SwitchingPositionsLeavesTheProjectUnchanged) {
    TPosition* first = session_.CurrentPosition();
    TPosition* second = session_.AddPosition(nullptr, "Position 2", 1033);
    ASSERT_TRUE(session_.SaveAs((dir_ / "switch.wqx").string()));
    recorder_.events.clear();
    ASSERT_TRUE(session_.SelectPosition(second));
    ASSERT_TRUE(session_.SelectPosition(first));
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"position", "data 1041", "position", "data 1041"}));
    EXPECT_FALSE(session_.Project()->Changed());
    ExpectCalculatedChoice("back at the first position");
}

// The interface language a position keeps is no input of its calculation: the results, channel
// and bolt stay through a switch of the language (which writes it) and a switch of position.
TEST_F(CalculatedPosition, ALanguageSwitchKeepsTheResultsTheChannelAndTheBolt) {
    TPosition* first = session_.CurrentPosition();
    TPosition* second = session_.AddPosition(nullptr, "Position 2", 1033);
    for (int language : {1043, 1045, 2057}) {  // Dutch, Polish, and back to British English
        first->Einstellungen().SetLanguageID(language);
        ExpectCalculatedChoice("language " + std::to_string(language));
    }
    ASSERT_TRUE(session_.SelectPosition(second));
    ASSERT_TRUE(session_.SelectPosition(first));
    ExpectCalculatedChoice("back at the first position");
}

// What confirmed options do to the calculated position (channel choice_ with its bolt) and to a
// second one that is not calculated.
struct ConfirmedOptionsCase {
    const char* name;
    double currentYieldStrength;  // 0: not written
    double secondYieldStrength;   // 0: not written
    bool limitChanged;
    bool currentStartsAfresh;
    bool marked;
};

std::ostream& operator<<(std::ostream& os, const ConfirmedOptionsCase& c) { return os << c.name; }

class ConfirmedOptions : public CalculatedPosition,
                         public testing::WithParamInterface<ConfirmedOptionsCase> {};

// Results calculated under other inputs or another admissible utilisation go, and the engineer is
// told for which position; the channel and bolt stay, also through a switch, until an edit. Options
// that changed nothing the results depend on change nothing.
TEST_P(ConfirmedOptions, DropOnlyTheResultsTheyChangeAndKeepTheChoice) {
    const ConfirmedOptionsCase& c = GetParam();
    TPosition* first = session_.CurrentPosition();
    first->SetNumber("P 1");
    TPosition* second = session_.AddPosition(nullptr, "P 2", 1033);
    ASSERT_TRUE(session_.SaveAs((dir_ / "options.wqx").string()));
    const TDesignSession::TInputsOfPositions before = session_.InputsOfPositions();
    if (c.currentYieldStrength > 0) first->ReinforcementTension().Setfyk(c.currentYieldStrength);
    if (c.secondYieldStrength > 0) second->ReinforcementTension().Setfyk(c.secondYieldStrength);
    const TDesignSession::TOptionsOutcome outcome = session_.TakeConfirmedOptions(before, c.limitChanged);
    EXPECT_EQ(outcome.inputsChanged, c.currentYieldStrength > 0 || c.secondYieldStrength > 0);
    EXPECT_EQ(outcome.currentStartsAfresh, c.currentStartsAfresh);
    EXPECT_EQ(outcome.resultsDropped,
              c.currentStartsAfresh ? std::vector<std::string>{"P 1"} : std::vector<std::string>{});
    EXPECT_EQ(session_.Project()->Changed(), c.marked);
    if (!c.currentStartsAfresh) {
        ExpectCalculatedChoice("kept");
        return;
    }
    const TPosition& position = *session_.CurrentPosition();
    EXPECT_FALSE(session_.HoldsKeptResults());
    ASSERT_EQ(position.Results().Count(), candidates_);
    for (int i = 0; i < position.Results().Count(); ++i)
        EXPECT_EQ(position.Results().Items(i)->Laststellungslist().Count(), 0) << i;
    EXPECT_EQ(position.Channel().Typ(), choice_.channel);
    EXPECT_EQ(position.Channel().Screw(), choice_.bolt);
    ASSERT_TRUE(session_.SelectPosition(second));
    ASSERT_TRUE(session_.SelectPosition(first));
    EXPECT_EQ(position.Channel().Typ(), choice_.channel) << "a switch is no edit";
    EXPECT_EQ(position.Channel().Screw(), choice_.bolt) << "a switch is no edit";
    session_.Apply({ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(320); }});
    EXPECT_EQ(position.Channel().Screw(), "") << "an edit chooses anew";
}

INSTANTIATE_TEST_SUITE_P(
    Options, ConfirmedOptions,
    testing::Values(ConfirmedOptionsCase{"nothing_changed", 0, 0, false, false, false},
                    ConfirmedOptionsCase{"yield_strength_of_the_calculated_position", 450, 0, false, true,
                                         true},
                    ConfirmedOptionsCase{"yield_strength_of_another_position", 0, 450, false, false, true},
                    // a run weighs the load positions by the admissible utilisation
                    ConfirmedOptionsCase{"admissible_utilisation", 0, 0, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The bolt choice of another channel blanks the bolt of every other result: once the channel of
// before is current again, its result names the bolt it was calculated with again, and the channel
// takes it. A result that names a bolt, or holds no answer, is left as it is.
struct NamedBoltCase {
    const char* name;
    std::function<void(TResult&)> result;  // what happened to the chosen channel's result
    bool named;                            // the result and the channel name the bolt of the run
};

std::ostream& operator<<(std::ostream& os, const NamedBoltCase& c) { return os << c.name; }

class CalculatedBoltNamed : public CalculatedPosition, public testing::WithParamInterface<NamedBoltCase> {};

TEST_P(CalculatedBoltNamed, WhereTheBoltChoiceOfAnotherChannelBlankedIt) {
    TPosition& position = *session_.CurrentPosition();
    const std::string other = position.Results().Items(0)->RailGUID();
    ASSERT_NE(other, choice_.channel);
    session_.ChooseChannel(other);
    TResult& chosen = *position.Results().GetResultByChannelGUID(choice_.channel);
    chosen.SetScrewGUID("");  // as the bolt choice of `other` leaves it
    GetParam().result(chosen);
    session_.ChooseChannel(choice_.channel);
    const std::string resultBolt = chosen.ScrewGUID(), channelBolt = position.Channel().Screw();
    session_.NameCalculatedBolt(choice_.bolt);
    EXPECT_EQ(chosen.ScrewGUID(), GetParam().named ? choice_.bolt : resultBolt);
    EXPECT_EQ(position.Channel().Screw(), GetParam().named ? choice_.bolt : channelBolt);
}

INSTANTIATE_TEST_SUITE_P(
    Results, CalculatedBoltNamed,
    testing::Values(NamedBoltCase{"blanked", [](TResult&) {}, true},
                    NamedBoltCase{"calculated_since_with_another_bolt",
                                  [](TResult& r) { r.SetScrewGUID("{another bolt}"); }, false},
                    NamedBoltCase{"without_an_answer", [](TResult& r) { r.Clear(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After a run the channel carries the bolt its result was calculated with (the one offered for
// it), so that the result bar and the papers name the bolt of the utilisation shown, never one
// chosen for another channel before.
TEST_F(DesignSessionTest, AfterARunTheChannelCarriesTheBoltItWasCalculatedWith) {
    MakeCalculable(session_);
    TPosition& position = *session_.CurrentPosition();
    const std::string current = position.Channel().Typ();
    const std::string offered = Offered(session_, current);
    ASSERT_FALSE(offered.empty()) << "the sample catalogue offers a bolt for " << current;
    session_.ChooseBolt("{a bolt of before}");
    // The stand-in echoes what it is given: a load position there stands for the library's answer.
    position.Results().GetResultByChannelGUID(current)->Laststellungslist().NewLaststellungEU();
    std::mutex lock;
    ASSERT_EQ(
        session_.Calculate(std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + "ok/libProfilon.so", lock, 100), 0);
    EXPECT_EQ(position.Channel().Typ(), current);  // an empty load position: nothing else governs
    EXPECT_EQ(position.Channel().Screw(), offered);
}

}  // namespace

namespace {

// The words of an opening in British English, as the program's interface gives them.
class OpeningWordsTest : public DesignSessionTest {
  protected:
    TGetResources texts_{lseng};
    TTextBinding bound_{&texts_};
};

// Files the previous version's own code wrote from a project this version saved
// (model/tests/data/README.md), each position it changed named: they open with that word, the
// changed position's results dropped, and nothing called damaged or foreign. A position saved
// without results that it edited keeps nothing but its changed inputs, as damage would: it is named
// for its inputs, never for results it does not hold.
struct PreviousVersionCase {
    const char* name;
    const char* file;
    int changedIndex;
    std::string says;
    bool foreign;
    std::string boltWarning = {};  // the start of a second warning; empty: none
};

const std::string kChangedA1 = "Position A-1 was changed by an earlier version of the program";

class PreviousVersionFile : public OpeningWordsTest,
                            public ::testing::WithParamInterface<PreviousVersionCase> {};

TEST_P(PreviousVersionFile, OpensWithItsResultsDroppedAndAWord) {
    const PreviousVersionCase& c = GetParam();
    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(std::string(ANKORADE_MODEL_TEST_DATA) + c.file, failure));
    EXPECT_EQ(session_.PositionsWithForeignResults().empty(), !c.foreign);
    ASSERT_EQ(session_.OpeningWarnings().size(), c.boltWarning.empty() ? 1u : 2u);
    const std::string& warning = session_.OpeningWarnings().front();
    EXPECT_NE(warning.find(c.says), std::string::npos) << warning;
    EXPECT_EQ(warning.find("stored results of"), std::string::npos) << warning;
    if (!c.boltWarning.empty())
        EXPECT_EQ(session_.OpeningWarnings().back().rfind(c.boltWarning, 0), 0u)
            << session_.OpeningWarnings().back();
    const TResultList& results = session_.Project()->Positions().Position(c.changedIndex)->Results();
    for (int i = 0; i < results.Count(); ++i)
        EXPECT_EQ(results.Items(i)->Laststellungslist().Count(), 0) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreviousVersionFile,
    ::testing::Values(
        PreviousVersionCase{"bolt_rechosen", "previous-version-bolt-rechosen.wqx", 0, kChangedA1, false},
        // That version dropped the results it edited: the position holds none, as one whose check
        // value alone was damaged, and the word says so.
        PreviousVersionCase{
            "load_edited", "previous-version-load-edited.wqx", 0,
            "Position A-1 is not as it was saved: an earlier version of the program changed it, or "
            "the check value saved with it is damaged. Check the inputs, then click the Result bar: "
            "it calculates the position and keeps the channel and bolt shown while they pass.",
            false},
        // A-1 keeps the bolt the file was first saved with, which the catalogue joins to another
        // channel only
        PreviousVersionCase{"uncalculated_position_edited",
                            "previous-version-uncalculated-position-edited.wqx", 1,
                            "The inputs of position B-2 are not those stored", true,
                            "Position A-1: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel "
                            "\"VC 38/17-hdg\" in the bolt connection catalogue."}),
    [](const auto& info) { return std::string(info.param.name); });

// A saved project as this version saves it: position "P 5" with one calculated result, a header.
fs::path SaveCalculatedProject(const fs::path& file) {
    TProject project;
    project.SetBauvorhaben("Hall 4");
    project.SetBearbeiter("J. Smit");
    TPosition* position = project.Positions().NewPosition();
    position->SetNumber("P 5");
    position->SetAnzahl(3);
    static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
    TResult* result = position->Results().NewResult();
    result->SetRailGUID(position->Channel().Typ());
    result->Laststellungslist().NewLaststellungEU();
    EXPECT_TRUE(project.SaveToFile(file.string()));
    return file;
}

// A rename, a quantity and a header text written as the program's project edits write them, and
// saved: the file opens again without a word, with its results. (Whether the change protocol that
// follows such an edit keeps the results is the session's rule, not the file's.)
TEST_F(DesignSessionTest, ARenameSavedByTheProgramKeepsTheResults) {
    const fs::path file = SaveCalculatedProject(dir_ / "renamed.wqx");
    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    ASSERT_TRUE(session_.HoldsKeptResults());
    for (const TProjectEdit& edit :
         {PositionNumberEdit(0, "P 5 east"), PieceCountEdit(0, 30), MemberEdit("Wall W3")})
        edit.write(*session_.Project());
    ASSERT_EQ(session_.CurrentPosition()->Results().Items(0)->Laststellungslist().Count(), 1);
    ASSERT_TRUE(session_.Save());

    TDesignSession reopened;
    reopened.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
    ASSERT_TRUE(reopened.Open(file.string(), failure));
    EXPECT_TRUE(reopened.OpeningWarnings().empty());
    EXPECT_TRUE(reopened.HoldsKeptResults());
    EXPECT_EQ(reopened.CurrentPosition()->Results().Items(0)->Laststellungslist().Count(), 1);
    EXPECT_EQ(reopened.CurrentPosition()->Number(), "P 5 east");
    EXPECT_EQ(reopened.CurrentPosition()->Anzahl(), 30);
}

// What the papers print beside the design changed in the file (damage, or the previous version's
// edit): the program names each value that is not as saved, keeps the results, which do not depend
// on them, and marks the project changed, so that closing asks and a save stores the values as
// shown, after which the file opens without a word. The first refresh keeps the opened results, the
// channel and the bolt: the mark is the open's own, no edit.
struct PrintedValueCase {
    const char* name;
    std::function<void(TProject&)> change;
    std::vector<std::string> says;
};

std::ostream& operator<<(std::ostream& os, const PrintedValueCase& c) { return os << c.name; }

class PrintedValueOnOpening : public OpeningWordsTest,
                              public ::testing::WithParamInterface<PrintedValueCase> {
  protected:
    // The file read, changed as the previous version or damage changes it (no digest written anew),
    // and opened.
    void OpenChanged(const fs::path& file, const std::function<void(TProject&)>& change) {
        TProject read;
        ASSERT_TRUE(read.LoadFromFile(file.string()));
        change(read);
        ASSERT_TRUE(read.UL()->SaveTo_File(file.string(), true, u"", false, 0));
        TUniListFailureInfo failure;
        ASSERT_TRUE(session_.Open(file.string(), failure));
    }

    // Saving mends the values; a warning saving cannot mend (a bolt that does not fit) stays.
    void ExpectMarkedAndMendedBySaving(const fs::path& file, const std::vector<std::string>& staying = {}) {
        EXPECT_TRUE(session_.Project()->Changed());
        ASSERT_TRUE(session_.Save());
        EXPECT_FALSE(session_.Project()->Changed());
        TUniListFailureInfo failure;
        ASSERT_TRUE(session_.Open(file.string(), failure));
        EXPECT_EQ(session_.OpeningWarnings(), staying) << "saved as shown";
        EXPECT_FALSE(session_.Project()->Changed());
    }
};

TEST_P(PrintedValueOnOpening, IsNamedTheResultsStayAndTheProjectIsChanged) {
    const fs::path file = SaveCalculatedProject(dir_ / "printed.wqx");
    OpenChanged(file, GetParam().change);
    EXPECT_EQ(session_.OpeningWarnings(), GetParam().says);
    EXPECT_TRUE(session_.HoldsKeptResults());
    EXPECT_TRUE(session_.Project()->Changed());
    const std::string channel = session_.CurrentPosition()->Channel().Typ();
    session_.RunChangeProtocol();  // the window's first activation
    EXPECT_TRUE(session_.HoldsKeptResults());
    EXPECT_EQ(session_.CurrentPosition()->Channel().Typ(), channel);
    EXPECT_EQ(session_.CurrentPosition()->Results().Items(0)->Laststellungslist().Count(), 1);
    ExpectMarkedAndMendedBySaving(file);
}

const std::string kChangedOrDamaged =
    " An earlier version of the program changed them, or the file is damaged. Check them before you "
    "print; the project counts as changed, and saving stores them as they are shown.";
const std::string kHeaderValues =
    "These values of the project header are not the ones stored with the file: ";
const std::string kPositionValues = "These values of positions are not the ones stored with the file: ";

INSTANTIATE_TEST_SUITE_P(
    Values, PrintedValueOnOpening,
    ::testing::Values(
        PrintedValueCase{"responsible",
                         [](TProject& p) { p.SetBearbeiter("printed.wqx"); },
                         {kHeaderValues + "responsible." + kChangedOrDamaged}},
        // No paper prints the date: it is not named.
        PrintedValueCase{"construction_project_and_date",
                         [](TProject& p) {
                             p.SetBauvorhaben("Hall 40");
                             p.SetDatum(p.Datum() + 1);
                         },
                         {kHeaderValues + "construction project." + kChangedOrDamaged}},
        PrintedValueCase{"member_and_address",
                         [](TProject& p) {
                             p.SetAnschrift("Harbour Road 13");
                             p.SetBauteil("Wall W3");
                         },
                         {kHeaderValues + "construction member, address." + kChangedOrDamaged}},
        // Its name is as saved: the word names it.
        PrintedValueCase{"quantity",
                         [](TProject& p) { p.Positions().First()->SetAnzahl(30); },
                         {kPositionValues + "position P 5: quantity." + kChangedOrDamaged}},
        PrintedValueCase{"name",
                         [](TProject& p) { p.Positions().First()->SetNumber("P 6"); },
                         {kPositionValues + "position no. 1: name." + kChangedOrDamaged}},
        PrintedValueCase{"name_and_quantity",
                         [](TProject& p) {
                             p.Positions().First()->SetNumber("P 50");
                             p.Positions().First()->SetAnzahl(30);
                         },
                         {kPositionValues + "position no. 1: name, quantity." + kChangedOrDamaged}},
        PrintedValueCase{"header_and_quantity",
                         [](TProject& p) {
                             p.SetBauvorhaben("Hall 40");
                             p.Positions().First()->SetAnzahl(30);
                         },
                         {kHeaderValues + "construction project." + kChangedOrDamaged,
                          kPositionValues + "position P 5: quantity." + kChangedOrDamaged}},
        // A digest lost leaves none of the values it covered vouched for.
        PrintedValueCase{"header_digests_lost",
                         [](TProject& p) { RemoveNodeRef(p.UO(), NodeRefSlot::kProjectHeaderValueDigests); },
                         {kHeaderValues + "construction project, construction member, address, responsible." +
                          kChangedOrDamaged}}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the file under another name, and the values no paper prints (the project number, the
// date, the file name in the header, as the previous version's project dialog and its saving write
// them), are the project as it was: it opens without a word and unchanged.
TEST_F(OpeningWordsTest, ACopyAndValuesNoPaperPrintsOpenWithoutAWord) {
    const fs::path file = SaveCalculatedProject(dir_ / "saved.wqx");
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    read.SetProjektNummer("");
    read.SetDatum(read.Datum() + 30);
    read.SetFileName("by-the-previous-version.wqx");
    ASSERT_TRUE(read.UL()->SaveTo_File((dir_ / "by-the-previous-version.wqx").string(), true, u"", false, 0));
    fs::copy_file(dir_ / "by-the-previous-version.wqx", dir_ / "copy.wqx");
    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open((dir_ / "copy.wqx").string(), failure));
    EXPECT_TRUE(session_.OpeningWarnings().empty()) << session_.OpeningWarnings().front();
    EXPECT_FALSE(session_.Project()->Changed());
    EXPECT_TRUE(session_.HoldsKeptResults());
}

// A file this version saved with the earlier digests (model/tests/data/README.md: one of the whole
// header, one of each position's name and quantity together) names the group that is not as saved,
// marks the project changed, and saving writes the digests of each value in their place.
// Its A-1 names TS-XT M10 with VC 38/17, which the catalogue joins to VC 28/15 only: that bolt is
// named last, by the name the opening trusts, and saving does not mend it.
class EarlierDigestsOnOpening : public PrintedValueOnOpening {};

std::string FirstBoltRefused(const std::string& named) {
    return "Position " + named +
           ": the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" in the bolt "
           "connection catalogue.\nSuch a position is not printed: choose a bolt that fits the channel in "
           "the results overview, or calculate the position again.";
}

TEST_P(EarlierDigestsOnOpening, NameTheGroup) {
    const fs::path file = dir_ / "earlier.wqx";
    fs::copy_file(std::string(ANKORADE_MODEL_TEST_DATA) + "saved-by-this-version.wqx", file);
    OpenChanged(file, GetParam().change);
    EXPECT_EQ(session_.OpeningWarnings(), GetParam().says);
    ExpectMarkedAndMendedBySaving(file, {FirstBoltRefused("A-1")});
}

INSTANTIATE_TEST_SUITE_P(
    Values, EarlierDigestsOnOpening,
    ::testing::Values(
        // That digest covered the date too.
        PrintedValueCase{
            "date",
            [](TProject& p) { p.SetDatum(p.Datum() + 1); },
            {"The project header (construction project, construction member, address, responsible, "
             "project number or date) is not the one stored with the file: an earlier version of "
             "the program changed it, or the file is damaged. Check the header before you print; "
             "the project counts as changed, and saving stores it as it is shown.",
             FirstBoltRefused("A-1")}},
        PrintedValueCase{
            "quantity",
            [](TProject& p) { p.Positions().First()->SetAnzahl(30); },
            {"The name or the quantity of position no. 1 is not the one stored with the file: an "
             "earlier version of the program changed it, or the file is damaged. Check both before "
             "you print; the project counts as changed, and saving stores them as they are shown.",
             FirstBoltRefused("no. 1")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The words of the opening in each language of the interface, each value by its name there.
struct OpeningLanguageCase {
    const char* name;
    TLanguageselect language;
    std::vector<std::string> says;
};

std::ostream& operator<<(std::ostream& os, const OpeningLanguageCase& c) { return os << c.name; }

class PrintedValuesInLanguage : public DesignSessionTest,
                                public ::testing::WithParamInterface<OpeningLanguageCase> {};

TEST_P(PrintedValuesInLanguage, AreNamedInTheInterfaceLanguage) {
    const TGetResources texts(GetParam().language);
    const TTextBinding bound(&texts);
    const fs::path file = SaveCalculatedProject(dir_ / "language.wqx");
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    read.SetBauteil("Wall W3");
    read.SetBearbeiter("A. Jansen");
    read.Positions().First()->SetAnzahl(30);
    ASSERT_TRUE(read.UL()->SaveTo_File(file.string(), true, u"", false, 0));
    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_EQ(session_.OpeningWarnings(), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PrintedValuesInLanguage,
    ::testing::Values(
        OpeningLanguageCase{"British",
                            lseng,
                            {kHeaderValues + "construction member, responsible." + kChangedOrDamaged,
                             kPositionValues + "position P 5: quantity." + kChangedOrDamaged}},
        OpeningLanguageCase{"US",
                            lsusa,
                            {kHeaderValues + "construction member, responsible." + kChangedOrDamaged,
                             kPositionValues + "position P 5: quantity." + kChangedOrDamaged}},
        OpeningLanguageCase{
            "Dutch",
            lsnld,
            {"Deze waarden van de projectkop zijn niet die welke met het bestand zijn opgeslagen: bouwdeel, "
             "verantwoordelijke. Een eerdere versie van het programma heeft ze gewijzigd, of het bestand is "
             "beschadigd. Controleer ze voordat u afdrukt; het project geldt als gewijzigd, en bij opslaan "
             "worden ze bewaard zoals getoond.",
             "Deze waarden van posities zijn niet die welke met het bestand zijn opgeslagen: positie P 5: "
             "hoeveelheid. Een eerdere versie van het programma heeft ze gewijzigd, of het bestand is "
             "beschadigd. Controleer ze voordat u afdrukt; het project geldt als gewijzigd, en bij opslaan "
             "worden ze bewaard zoals getoond."}},
        OpeningLanguageCase{
            "Polish",
            lspol,
            {"Te wartości nagłówka projektu nie są tymi, które zapisano w pliku: element konstrukcyjny, "
             "osoba odpowiedzialna. Zmieniła je wcześniejsza wersja programu albo plik jest uszkodzony. "
             "Sprawdź je przed wydrukiem; projekt jest oznaczony jako zmieniony, a zapisanie zachowa je w "
             "postaci widocznej na ekranie.",
             "Te wartości pozycji nie są tymi, które zapisano w pliku: pozycja P 5: ilość. Zmieniła je "
             "wcześniejsza wersja programu albo plik jest uszkodzony. Sprawdź je przed wydrukiem; projekt "
             "jest oznaczony jako zmieniony, a zapisanie zachowa je w postaci widocznej na ekranie."}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file whose position names a bolt the catalogue joins to another channel only (TS-XT M10, which
// fits VC 28/15, with VC 38/17): the program names position, bolt and channel on opening, in the
// interface language, and keeps the bolt as the file names it; no printout of that position, nor a
// parts list or tender texts that order it, is made with it. A position whose bolt fits prints.
TEST_F(OpeningWordsTest, ABoltItsChannelDoesNotTakeIsNamedAndNotPrinted) {
    constexpr const char* kVC3817 = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
    constexpr const char* kTSXTM10 = "{A202BBDE-7337-5BB2-9962-3969F5E97FB6}";
    constexpr const char* kTSXRM10 = "{6203FA86-F192-5852-905D-43C483E670EA}";
    TProject project;
    for (const auto& [name, bolt] : {std::pair{"P 1", kTSXTM10}, std::pair{"P 2", kTSXRM10}}) {
        TPosition* position = project.Positions().NewPosition();
        position->SetNumber(name);
        position->Channel().SetTyp(kVC3817);
        position->Channel().SetEinzelSchiene(true);
        position->Channel().SetScrew(bolt);
        position->Channel().SetChannelLength(clUser);
        position->Channel().SetLaenge(3000);
        position->Geometry().SetBetondicke(300);
        position->Loads().SetBemessungslasten(true);
        static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
    }
    const fs::path file = dir_ / "bolt.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));

    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    const std::string refusal =
        "Position P 1: the bolt \"TS-XT M10 x 30, zp 4.6\" is not joined to the channel \"VC 38/17-hdg\" in "
        "the bolt connection catalogue.";
    ASSERT_EQ(session_.OpeningWarnings().size(), 1u);
    EXPECT_EQ(session_.OpeningWarnings().front(),
              refusal +
                  "\nSuch a position is not printed: choose a bolt that fits the channel in the results "
                  "overview, or calculate the position again.");
    session_.RunChangeProtocol();  // the window's first activation
    EXPECT_EQ(session_.CurrentPosition()->Channel().Screw(), kTSXTM10) << "shown as the file names it";
    EXPECT_EQ(session_.RefusalOfChosenBolts(TPaper::PositionReport), session_.OpeningWarnings().front());
    EXPECT_EQ(session_.RefusalOfChosenBolts(TPaper::PartsList), session_.OpeningWarnings().front());

    ASSERT_TRUE(session_.SelectPosition(session_.Project()->Positions().Position(1)));
    EXPECT_EQ(session_.RefusalOfChosenBolts(TPaper::PositionReport), "");
    EXPECT_EQ(session_.RefusalOfChosenBolts(TPaper::TenderTexts), session_.OpeningWarnings().front())
        << "P 1 is ordered";
}

// A refusal never leaves the position blank: one without a name is named by its place.
TEST_F(OpeningWordsTest, AnUnnamedPositionIsNamedByItsPlace) {
    TProject project;
    project.Positions().NewPosition()->SetNumber("P 1");
    TPosition* position = project.Positions().NewPosition();
    static_cast<TLoadSingle*>(position->Loads().LoadList())->Load()->SetNdesign(10);
    TResult* result = position->Results().NewResult();
    result->SetRailGUID(position->Channel().Typ());
    result->Laststellungslist().NewLaststellungEU();
    const fs::path file = dir_ / "unnamed.wqx";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    TProject read;
    ASSERT_TRUE(read.LoadFromFile(file.string()));
    static_cast<TLoadSingle*>(read.Positions().Position(1)->Loads().LoadList())->Load()->SetNdesign(100);
    ASSERT_TRUE(read.UL()->SaveTo_File(file.string(), true, u"", false, 0));

    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(file.string(), failure));
    EXPECT_EQ(session_.PositionsWithForeignResults(), (std::vector<std::string>{"no. 2"}));
    ASSERT_EQ(session_.OpeningWarnings().size(), 1u);
    EXPECT_NE(session_.OpeningWarnings().front().find("The stored results of position no. 2 do not belong"),
              std::string::npos)
        << session_.OpeningWarnings().front();
}

}  // namespace

}  // namespace design_session_test
