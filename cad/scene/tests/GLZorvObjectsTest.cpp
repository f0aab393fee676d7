/*
 * Checks how scene objects, polyline nodes, colours and face properties record changes and report
 * them, without an OpenGL context. A change travels upwards: a node or a colour tells its owner, a
 * scene object marks its structure as stale, and a face calls its event handler. The tests count
 * these calls, because a missing one would leave an old picture and a needless one would cost a
 * rebuild. They also pin the starting values and what an assignment copies, keeps or resets.
 */
#include <gtest/gtest.h>

#include "GLZorvObjects.h"

namespace gl_zorv_objects_test {

namespace {

// Counts what the base class calls; draws nothing, so it needs no OpenGL context.
class TCountingObject : public TGLZorvSceneObject {
  public:
    int Builds = 0;
    int Notifications = 0;
    int StructureChanges = 0;
    void BuildList(TRenderContextInfo&, TParentDrawStates) override { ++Builds; }
    void NotifyChange(const void*) override { ++Notifications; }
    // Counts each call, even one the base class then ignores, and passes it on so that the marking
    // still works.
    void StructureChanged() override {
        ++StructureChanges;
        TGLZorvSceneObject::StructureChanged();
    }
};

TEST(GLZorvSceneObject, StartsDirectDrawnWithEveryChangeMarked) {
    TCountingObject o;
    EXPECT_TRUE(o.ObjectStyle() == TGLObjectStyles{TGLObjectStyle::osDirectDraw});
    EXPECT_TRUE(o.Changes().Contains(TObjectChange::ocStructure));
    EXPECT_TRUE(o.Changes().Contains(TObjectChange::ocTransformation));
    EXPECT_EQ(o.ListName(), 0u);
    EXPECT_EQ(o.UpdateCount(), 0);
}

TEST(GLZorvSceneObject, DirectDrawBuildsOnEveryRenderAndNothingWithoutRenderSelf) {
    TCountingObject o;
    TRenderContextInfo rci;
    // The second argument decides whether the object draws itself. With it false nothing is built,
    // although the third argument is true.
    o.DoRender(rci, false, true, {});
    EXPECT_EQ(o.Builds, 0);
    o.DoRender(rci, true, false, {});
    o.DoRender(rci, true, false, {});
    EXPECT_EQ(o.Builds, 2);
}

TEST(GLZorvSceneObject, StructureChangedIsSilentWhileAlreadyMarked) {
    TCountingObject o;
    o.StructureChanged();
    EXPECT_EQ(o.Notifications, 0) << "a fresh object is already marked for a rebuild";
}

TEST(GLZorvSceneObject, AssignReleasesTheListAndMarksOnlyTheStructure) {
    TCountingObject a, b;
    // The style and the update counter are set to values that the source does not have, so their
    // survival shows that the assignment leaves them alone.
    a.SetObjectStyle({TGLObjectStyle::osIgnoreDepthBuffer});
    a.BeginUpdate();
    a.Assign(b);
    // A new object carries the transformation mark as well; after the assignment the structure
    // mark is the only one left.
    EXPECT_TRUE(a.Changes() == TObjectChanges{TObjectChange::ocStructure});
    EXPECT_EQ(a.ListName(), 0u);
    EXPECT_TRUE(a.ObjectStyle() == TGLObjectStyles{TGLObjectStyle::osIgnoreDepthBuffer}) << "style stays";
    EXPECT_EQ(a.UpdateCount(), 1) << "counter stays";
}

TEST(GLZorvSceneObject, CompilingWithoutContextFailsWithTheClassNameAndStaysMarked) {
    TCountingObject o;
    o.SetObjectStyle({});
    TRenderContextInfo rci;
    try {
        o.GetHandle(rci);
        // Reached only if no exception came, which would otherwise let the test pass unnoticed.
        FAIL() << "no context is current, so there is no list name";
    } catch (const EGLZorvError& e) {
        // The message is searched for two parts, so other text around the class name does no harm.
        EXPECT_NE(std::string(e.what()).find("Handle=0 for "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("TCountingObject"), std::string::npos);
    }
    // The missing name is noticed before BuildList is called, and the mark stays so that a later
    // attempt can compile.
    EXPECT_EQ(o.Builds, 0);
    EXPECT_TRUE(o.Changes().Contains(TObjectChange::ocStructure));
}

TEST(GLPolyLineNodes, ChangesMarkTheOwningObject) {
    TCountingObject o;
    TGLPolyLineNodes nodes(&o, true);
    TGLNode& n = nodes.Add({1.0, 2.0, 3.0});
    EXPECT_EQ(o.StructureChanges, 1);
    // The collection returns the base type, but its nodes must be polyline nodes; a cast to a
    // reference throws if they are not.
    auto& p = dynamic_cast<TGLPolyLineNode&>(n);
    EXPECT_DOUBLE_EQ(p.StartWidth(), 1.0);
    p.SetStartWidth(1.0);
    EXPECT_EQ(o.StructureChanges, 1) << "an unchanged width tells nobody";
    p.SetEndWidth(2.5);
    n.SetAsPoint({4.0, 5.0, 6.0});
    // The count so far is one for adding, none for the repeated width, one for the end width and
    // one for the point.
    EXPECT_EQ(o.StructureChanges, 3);
    // This node belongs to no collection, so assigning to it adds nothing to the object's count.
    TGLPolyLineNode copy;
    copy.Assign(p);
    EXPECT_DOUBLE_EQ(copy.EndWidth(), 2.5);
    EXPECT_DOUBLE_EQ(copy.AsPoint().z, 6.0);
    nodes.Delete(7);  // outside: nothing
    EXPECT_EQ(nodes.Count(), 1);
    nodes.Clear();
    // Clearing reports once, and the deletion at an index outside the list reported nothing.
    EXPECT_EQ(o.StructureChanges, 4);
}

TEST(GLZorvColor, WithoutOwnerChangesSilently) {
    TGLZorvColor c(nullptr);
    int events = 0;
    // Without an owner even the colour's own handler is not called, although the values do change.
    c.OnNotifyChange = [&](const void*) { ++events; };
    c.SetRed(0.5f);
    c.SetAsWinColor(0x00FF00);
    EXPECT_EQ(events, 0);
    EXPECT_FLOAT_EQ(c.Green(), 1.0f);
}

TEST(GLZorvColor, NotifiesItsOwnerOnlyForRealChanges) {
    TGLZorvFaceProperties face(nullptr);
    int faceEvents = 0;
    face.OnNotifyChange = [&](const void*) { ++faceEvents; };
    face.Ambient().SetRed(0.2f);  // the current value
    EXPECT_EQ(faceEvents, 0);
    face.Ambient().SetRed(0.7f);
    EXPECT_EQ(faceEvents, 1);
    face.Ambient().SetQZColor(0x0000FF);
    face.QZSetColor(0x00FF00);
    EXPECT_EQ(faceEvents, 1) << "QZColor and QZSetColor never notify";
    // Sets several channels at once but reports a single event.
    face.Ambient().SetAsWinColor(0xFF0000);
    EXPECT_EQ(faceEvents, 2);
    // QZSetColor reached the emission colour, even though it told nobody.
    EXPECT_EQ(face.Emission().AsWinColor(), 0x00FF00u);
}

TEST(GLZorvColor, OwnedBySceneNodeMarksItsStructure) {
    class TNode : public TGLBaseSceneObject {
      public:
        int Marks = 0;
        // Overrides without calling the base class, so the test sees just the direct call from the
        // colour to its owner.
        void StructureChanged() override { ++Marks; }
    } node;
    // Declared after its owner, so the colour is destroyed first and never outlives the node it
    // points to.
    TGLZorvColor c(&node);
    c.SetBlue(0.25f);
    EXPECT_EQ(node.Marks, 1);
}

TEST(GLZorvColor, WindowsColourRoundTripKeepsTheBytesAndSetsAlphaOne) {
    TGLZorvColor c(nullptr);
    c.Initialize({0.1f, 0.2f, 0.3f, 0.4f});
    const TColor w = c.AsWinColor();
    // 0.1 * 255 = 25.5 -> 26 (to the nearest), 0.2 * 255 = 51, 0.3 * 255 = 76.5 -> 77
    EXPECT_EQ(w, 26u | (51u << 8) | (77u << 16));
    // Red sits in the lowest byte, then green, then blue. There is no room for alpha, so the 0.4
    // is lost and reading the value back gives 1. The bytes themselves survive, since 26 / 255 *
    // 255 rounds to 26 again.
    TGLZorvColor d(nullptr);
    d.SetAsWinColor(w);
    EXPECT_EQ(d.AsWinColor(), w);
    EXPECT_FLOAT_EQ(d.Alpha(), 1.0f);
}

TEST(GLZorvFaceProperties, DefaultsAndAssign) {
    TGLZorvFaceProperties a(nullptr), b(nullptr);
    EXPECT_FLOAT_EQ(a.Ambient().Red(), 0.2f);
    EXPECT_FLOAT_EQ(a.Diffuse().Green(), 0.8f);
    EXPECT_FLOAT_EQ(a.Specular().Blue(), 0.0f);
    EXPECT_FLOAT_EQ(a.Emission().Alpha(), 1.0f);
    EXPECT_EQ(a.Shininess(), 0);
    EXPECT_EQ(a.PolygonMode(), TPolygonMode::pmFill);

    b.SetShininess(200);
    EXPECT_EQ(b.Shininess(), 128) << "shininess ends at 128";
    b.SetPolygonMode(TPolygonMode::pmLines);
    b.QZSetColor(0x0000FF);
    int events = 0;
    a.OnNotifyChange = [&](const void*) { ++events; };
    // A null source is ignored: no event and no changed value.
    a.Assign(nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(a.Shininess(), 0);
    a.Assign(&b);
    // Copying all colours, the shininess and the polygon mode counts as one change, not one for
    // each value.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(a.Shininess(), 128);
    EXPECT_EQ(a.PolygonMode(), TPolygonMode::pmLines);
    EXPECT_EQ(a.Emission().AsWinColor(), 0x0000FFu);
}

}  // namespace

}  // namespace gl_zorv_objects_test
