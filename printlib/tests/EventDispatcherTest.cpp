#include <gtest/gtest.h>

#include "EventDispatcher.h"
#include "ModuleRegistry.h"

namespace event_dispatcher_test {

using namespace drukkor;

namespace {

// An event slot standing in for a band's: it keeps what the dispatcher routes to DispatchEvent.
struct Slot {
    std::function<void(TPrintEvent&)> dispatch;
    TEventDispatcher::TEventSlot Bind() {
        return [this](std::function<void(TPrintEvent&)> d) { dispatch = std::move(d); };
    }
};

class EventDispatcherTest : public ::testing::Test {
  protected:
    TModuleRegistry registry;  // its master kit stands in as the module owning the handlers
    TEventDispatcher dispatcher;
    TCustomPrintModule* module = registry.FindModule("Master");
    std::string log;
    TEventDispatcher::TMethod Handler(const std::string& mark) {
        return [this, mark](TCustomPrintModule&, TPrintEvent&) { log += mark; };
    }
};

TEST_F(EventDispatcherTest, BandsGetTagsFrom31338AndTheirEventsReachTheHandler) {
    Slot first, second;
    int32_t tagFirst = 0, tagSecond = 0;
    dispatcher.AddEvent(tagFirst, "BeforePrint", module, Handler("a"), first.Bind());
    dispatcher.AddEvent(tagSecond, "BeforePrint", module, Handler("b"), second.Bind());
    EXPECT_EQ(tagFirst, 31338);
    EXPECT_EQ(tagSecond, 31339);
    EXPECT_TRUE(dispatcher.HasEvent(31338));
    EXPECT_FALSE(dispatcher.HasEvent(31340));

    TPrintEvent sender;
    sender.Key = std::to_string(tagSecond);
    dispatcher.ExecuteEvent(sender);
    EXPECT_EQ(log, "b");
    // The slot was pointed at the module's dispatch, which goes through the registry's dispatcher:
    // this standalone dispatcher's items are not there, so nothing more runs.
    ASSERT_TRUE(second.dispatch);
}

TEST_F(EventDispatcherTest, TheFirstOfTwoItemsWithOneKeyRuns) {
    Slot a, b;
    dispatcher.AddEvent("H1_Title", "OnPrint", module, Handler("first"), a.Bind());
    dispatcher.AddEvent("H1_Title", "OnPrint", module, Handler("second"), b.Bind());
    EXPECT_EQ(dispatcher.Count(), 2);
    TPrintEvent sender;
    sender.Key = "H1_Title";
    dispatcher.ExecuteEvent(sender);
    EXPECT_EQ(log, "first");
}

TEST_F(EventDispatcherTest, ARegistrationWithoutAModuleAddsNothingButTheTagIsSet) {
    Slot slot;
    int32_t tag = 0;
    dispatcher.AddEvent(tag, "BeforePrint", nullptr, Handler("x"), slot.Bind());
    EXPECT_EQ(tag, 31338);
    EXPECT_EQ(dispatcher.Count(), 0);
    EXPECT_FALSE(slot.dispatch);  // the event is left unchanged

    TPrintEvent nobody;  // an object without a key
    dispatcher.ExecuteEvent(nobody);
    EXPECT_EQ(log, "");
}

}  // namespace

}  // namespace event_dispatcher_test
