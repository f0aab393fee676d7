// The snap tool's parts that need no window: the option stack the zoom modes save into, the snap
// cancel and the entity window selection's states. (Dragging is tested with the document.)

#include <gtest/gtest.h>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "CADView.h"
#include "CADZoom.h"
#include "UniCADObject.h"

namespace cad_fang_test {

namespace {

// Identifiers count up from 0, so the second item has ID 1 while it sits at index 1. Pop hands the
// values back through its reference arguments in reverse order of the pushes: focal length 300
// first, then 100.
TEST(FangStack, PopTakesTheNewestAndAnEmptyStackLeavesTheValues) {
    TFangStack stack;
    stack.Push(true, false, TCADSearch_Type::ftObject, 100);
    stack.Push(false, true, TCADSearch_Type::ftEntities, 300);
    ASSERT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.FindItemID(1), &stack.Item(1));
    EXPECT_EQ(stack.FindItemID(7), nullptr);
    bool show = true, zoom = false;
    TCADSearch_Type type = TCADSearch_Type::ftNone;
    uint16_t focal = 1;
    EXPECT_TRUE(stack.Pop(show, zoom, type, focal));
    EXPECT_EQ(std::make_tuple(show, zoom, type, focal), std::make_tuple(false, true, TCADSearch_Type::ftEntities, uint16_t(300)));
    EXPECT_TRUE(stack.Pop(show, zoom, type, focal));
    EXPECT_EQ(std::make_tuple(show, zoom, type, focal), std::make_tuple(true, false, TCADSearch_Type::ftObject, uint16_t(100)));
    // The failed Pop must leave the arguments alone, so the values of the pop before are still
    // expected below.
    EXPECT_FALSE(stack.Pop(show, zoom, type, focal));
    EXPECT_EQ(std::make_tuple(show, zoom, type, focal), std::make_tuple(true, false, TCADSearch_Type::ftObject, uint16_t(100)));
    // Identifiers are not reused after a delete.
    TFangStackItem& a = stack.Add();
    // Two pushes used the IDs 0 and 1; the next is 2 although the pops have emptied the stack.
    EXPECT_EQ(a.ID(), 2);
    TFangStackItem copy;
    a.Brennweite = 42;
    copy.Assign(a);
    EXPECT_EQ(copy.Brennweite, 42);
    // Delete takes an index, not an ID: the one item left has ID 2 but index 0.
    stack.Delete(0);
    EXPECT_EQ(stack.Count(), 0);
}

// A document with its tools on a view without a shown window. The tools refer to doc and view, and
// zoom also to fang, so the members must stay in this order. Each test gets a fresh set.
struct Tools : ::testing::Test {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    TCAD_Zoom zoom{doc, view, &fang};
    TCAD_Choose choose{doc, view};
    void SetUp() override { doc.New(true); }
};

// Starting the window zoom pushes the options onto the fang's stack and sets the search type to
// ftNone; ending the mode pops them.
TEST_F(Tools, AWindowZoomSwitchesThePickOffAndGivesEveryOptionBack) {
    fang.SetSearchType(TCADSearch_Type::ftObject);
    zoom.ZoomDetailAvailable = true;
    zoom.SetBrennweite(250);
    doc.ShowAttribs = true;
    zoom.ZoomFenster_Start();
    EXPECT_EQ(fang.SearchType(), TCADSearch_Type::ftNone) << "no pick while the window is drawn";
    EXPECT_EQ(fang.FangStack().Count(), 1);
    // Changed meanwhile: the end of the mode restores what was saved.
    zoom.ZoomDetailAvailable = false;
    // The value differs from the saved 250, so the check for 250 below shows a real restore.
    zoom.SetBrennweite(10);
    doc.ShowAttribs = false;
    zoom.Zoom_Cancel();
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(fang.SearchType(), TCADSearch_Type::ftObject);
    EXPECT_TRUE(zoom.ZoomDetailAvailable);
    EXPECT_EQ(zoom.Brennweite(), 250);
    EXPECT_TRUE(doc.ShowAttribs);
    EXPECT_EQ(fang.FangStack().Count(), 0);
    // A second end has nothing to give back and changes nothing.
    fang.SetSearchType(TCADSearch_Type::ftEntities);
    // The stack is empty by now, so ftEntities has to stay; a restore of the earlier state would
    // bring back ftObject.
    zoom.ZoomFenster_Stop();
    EXPECT_EQ(fang.SearchType(), TCADSearch_Type::ftEntities);
}

// The host is told exactly once, even though no snap was started before.
TEST_F(Tools, FangCancelTellsTheHostAndForgetsTheSnapPoint) {
    int told = 0;
    fang.OnAbortFang = [&] { ++told; };
    fang.FangCancel();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(fang.PunktGefangen());
}

// The handlers return true when they use up the event and false when it should go on to others. A
// left click moves the state from csWindow_FROM to csWindow_TO, and the next one ends it with
// csNothing.
TEST_F(Tools, WindowSelectionStatesAndRubberBand) {
    EXPECT_FALSE(choose.HandleMouseDown(Qt::LeftButton, 1, 1)) << "not started: the click goes on";
    choose.ChooseFenster_Start();
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csWindow_FROM);
    EXPECT_FALSE(choose.HandleMouseMove(5, 5)) << "no band before the first corner";
    // The right button is not used up and leaves the state alone: the left click that follows
    // still sets the first corner.
    EXPECT_FALSE(choose.HandleMouseDown(Qt::RightButton, 10, 10));
    EXPECT_TRUE(choose.HandleMouseDown(Qt::LeftButton, 10, 20));
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csWindow_TO);
    EXPECT_TRUE(choose.HandleMouseMove(40, 50));
    EXPECT_TRUE(choose.ZoomRect().Dragging());
    // The band starts at the pressed point (10, 20) and ends at the last mouse position (40, 50).
    EXPECT_EQ(choose.ZoomRect().ZoomStartPoint.X, 10);
    EXPECT_EQ(choose.ZoomRect().ZoomEndPoint.Y, 50);
    // A second corner in the same column chooses nothing but ends the window.
    EXPECT_TRUE(choose.HandleMouseDown(Qt::LeftButton, 10, 60));
    // Both corners have x = 10, so the window is 0 pixels wide; the mode ends all the same.
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csNothing);
    EXPECT_FALSE(choose.ZoomRect().Dragging());
    choose.ChooseFenster_Start();
    choose.HandleMouseDown(Qt::LeftButton, 10, 20);
    // Cancelling after the first corner leads back to csNothing as well.
    choose.ChooseCancel();
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csNothing);
}

}  // namespace

}  // namespace cad_fang_test
