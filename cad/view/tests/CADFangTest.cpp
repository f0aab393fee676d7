// The snap tool's parts that need no window: the option stack the zoom modes save into, the snap
// cancel, the entity window selection's states, and dragging selected constructions on a raster.

#include <gtest/gtest.h>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "CADView.h"
#include "CADZoom.h"
#include "UniCADObject.h"

namespace {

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
    EXPECT_FALSE(stack.Pop(show, zoom, type, focal));
    EXPECT_EQ(std::make_tuple(show, zoom, type, focal), std::make_tuple(true, false, TCADSearch_Type::ftObject, uint16_t(100)));
    // Identifiers are not reused after a delete.
    TFangStackItem& a = stack.Add();
    EXPECT_EQ(a.ID(), 2);
    TFangStackItem copy;
    a.Brennweite = 42;
    copy.Assign(a);
    EXPECT_EQ(copy.Brennweite, 42);
    stack.Delete(0);
    EXPECT_EQ(stack.Count(), 0);
}

struct Tools : ::testing::Test {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    TCAD_Zoom zoom{doc, view, &fang};
    TCAD_Choose choose{doc, view};
    void SetUp() override { doc.New(true); }
};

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
    zoom.ZoomFenster_Stop();
    EXPECT_EQ(fang.SearchType(), TCADSearch_Type::ftEntities);
}

TEST_F(Tools, FangCancelTellsTheHostAndForgetsTheSnapPoint) {
    int told = 0;
    fang.OnAbortFang = [&] { ++told; };
    fang.FangCancel();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(fang.PunktGefangen());
}

TEST_F(Tools, WindowSelectionStatesAndRubberBand) {
    EXPECT_FALSE(choose.HandleMouseDown(Qt::LeftButton, 1, 1)) << "not started: the click goes on";
    choose.ChooseFenster_Start();
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csWindow_FROM);
    EXPECT_FALSE(choose.HandleMouseMove(5, 5)) << "no band before the first corner";
    EXPECT_FALSE(choose.HandleMouseDown(Qt::RightButton, 10, 10));
    EXPECT_TRUE(choose.HandleMouseDown(Qt::LeftButton, 10, 20));
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csWindow_TO);
    EXPECT_TRUE(choose.HandleMouseMove(40, 50));
    EXPECT_TRUE(choose.ZoomRect().Dragging());
    EXPECT_EQ(choose.ZoomRect().ZoomStartPoint.X, 10);
    EXPECT_EQ(choose.ZoomRect().ZoomEndPoint.Y, 50);
    // A second corner in the same column chooses nothing but ends the window.
    EXPECT_TRUE(choose.HandleMouseDown(Qt::LeftButton, 10, 60));
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csNothing);
    EXPECT_FALSE(choose.ZoomRect().Dragging());
    choose.ChooseFenster_Start();
    choose.HandleMouseDown(Qt::LeftButton, 10, 20);
    choose.ChooseCancel();
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csNothing);
}

// A selected construction with a line from (0, 0) to (10, 0); the limits are the default +-200.
struct Dragging : ::testing::Test {
    TCAD_Document doc;
    TLine_* line = nullptr;
    int started = 0, stopped = 0;
    void SetUp() override {
        doc.New(true);
        TUniversalCADObject* c = doc.CurrentConstruction();
        c->PrepareEntityList();
        line = static_cast<TLine_*>(c->Entities()->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *c->Entities())));
        line->SetP1({0, 0, 0});
        line->SetP2({10, 0, 0});
        doc.Fang().SelectedConstr = {c->ID()};
        doc.VisibleMoving = true;
        doc.OnMovingStarted = [this] { ++started; };
        doc.OnMovingStopped = [this] { ++stopped; };
    }
};

TEST_F(Dragging, WholeRasterStepsOfTheRoundedMouse) {
    doc.BeginMoving({10.2, 5.0, 0});
    EXPECT_EQ(started, 1);
    ASSERT_EQ(doc.MoveStatus(), TCAD_Document::TMove_Status::msMoving);
    // round(12.6) - round(10.2) = 3 steps of 1.0; the old point follows by the steps.
    doc.MoveStep({12.6, 5.0, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 3.0);
    EXPECT_DOUBLE_EQ(line->P1().y, 0.0);
    EXPECT_NEAR(doc.OldPoint().x, 13.2, 1e-12);
    EXPECT_DOUBLE_EQ(doc.HorzDiff, 3.0);
    // Less than a raster away: nothing.
    doc.MoveStep({13.9, 5.5, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 3.0);
    doc.EndMoving();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(doc.MoveStatus(), TCAD_Document::TMove_Status::msNone);
    doc.MoveStep({50, 50, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 3.0) << "no drag after the mouse went up";
}

TEST_F(Dragging, AMoveBeyondTheLimitsIsNotMadeAndTheOldPointStays) {
    doc.BeginMoving({190, 0, 0});
    doc.MoveStep({215, 0, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 0.0);
    EXPECT_DOUBLE_EQ(doc.OldPoint().x, 190.0);
    doc.MoveStep({195, 0, 0});
    EXPECT_DOUBLE_EQ(line->P1().x, 5.0) << "measured from the same old point";
}

TEST_F(Dragging, AHorizontalDragNeverMovesInY) {
    doc.MoveStyle = TCAD_Document::TMove_Style::msHorz;
    doc.BeginMoving({0, 0, 0});
    doc.MoveStep({0, 7, 0});
    doc.MoveStep({2, 12, 0});
    EXPECT_DOUBLE_EQ(line->P1().y, 0.0);
    EXPECT_DOUBLE_EQ(line->P1().x, 2.0);
    EXPECT_DOUBLE_EQ(doc.VertDiff, 0.0);
}

TEST_F(Dragging, ARasterOfAHalfSnapsTheStartPoint) {
    doc.MovingRaster = 0.5;
    doc.BeginMoving({10.26, 3.74, 0});
    EXPECT_NEAR(doc.OldPoint().x, 10.26, 1e-12) << "a thousandth of the raster is the finest step";
    doc.MovingRaster = 2.0;
    doc.BeginMoving({10.2456, 0, 0});
    EXPECT_NEAR(doc.OldPoint().x, 10.246, 1e-12);
}

}  // namespace
