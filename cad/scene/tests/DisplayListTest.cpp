/*
 * Checks when a scene object's OpenGL display list is compiled, replayed, marked stale and given
 * back. Most tests put a quad into a scene's list of drawn objects, render 200 x 100 frames
 * offscreen and then look at the build counter, the list name, the change marks and single pixels.
 * A structure mark asks for a compilation in the next frame, and a successful compilation removes
 * it. Deleting a name needs a current context of the right share group, so the last two tests
 * follow names whose context is not current or has gone. Tests that need OpenGL begin with the
 * macro that requires it.
 */
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <stdexcept>

#include "GLHandles.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"

namespace display_list_test {

namespace {

using scenetest::TOrthoScene;
using scenetest::TQuad;

// A cached quad that counts its compilations and change notifications and can be told to fail.
class TCachedQuad : public TQuad {
  public:
    using TQuad::TQuad;
    int Notifications = 0;
    bool Fail = false;
    // Counts without passing the call on to the base class.
    void NotifyChange(const void*) override { ++Notifications; }
    // Draws first and throws afterwards, so a failed attempt still counts as a build and the error
    // arrives while the list is being compiled.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates p) override {
        TQuad::BuildList(rci, p);
        if (Fail) throw std::runtime_error("quad cannot be drawn");
    }
};

QImage Frame(TOrthoScene& s) { return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100); }

TEST(DisplayList, CachedObjectCompilesOnceOverTwoFrames) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TCachedQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    // An empty style drops the default direct drawing, which would bypass the display list
    // altogether.
    quad.SetObjectStyle({});
    s.Drawn.push_back(&quad);
    const QImage first = Frame(s);
    const QImage second = Frame(s);
    EXPECT_EQ(quad.Builds, 1);
    EXPECT_NE(quad.ListName(), 0u);
    EXPECT_FALSE(quad.Changes().Contains(TObjectChange::ocStructure));
    EXPECT_EQ(second.pixel(150, 50), qRgb(255, 0, 0)) << "the replayed list draws the quad";
    EXPECT_EQ(first.pixel(150, 50), second.pixel(150, 50));
}

// No style is set here, so the object keeps direct drawing: two frames mean two builds and no list
// name.
TEST(DisplayList, DirectDrawnObjectBuildsOnEveryFrame) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TCachedQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    s.Drawn.push_back(&quad);
    Frame(s);
    Frame(s);
    EXPECT_EQ(quad.Builds, 2);
    EXPECT_EQ(quad.ListName(), 0u);
}

TEST(DisplayList, StructureChangeRecompilesAndNotifiesOncePerCompilation) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TCachedQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    quad.SetObjectStyle({});
    s.Drawn.push_back(&quad);
    Frame(s);
    quad.StructureChanged();
    // The second call finds the mark already set and stays silent. The frame that follows compiles
    // the list and clears the mark, so the later change is reported again.
    quad.StructureChanged();
    EXPECT_EQ(quad.Notifications, 1);
    Frame(s);
    EXPECT_EQ(quad.Builds, 2);
    quad.StructureChanged();
    EXPECT_EQ(quad.Notifications, 2);
}

TEST(DisplayList, AssignReleasesTheListName) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TCachedQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    TCachedQuad other(s.Palette, 2, 0.0, 0.0, 1.0, 1.0);
    quad.SetObjectStyle({});
    s.Drawn.push_back(&quad);
    Frame(s);
    ASSERT_NE(quad.ListName(), 0u);
    // With the context current, the old name can be deleted during the assignment instead of
    // having to wait.
    ASSERT_TRUE(scenetest::TOffscreenGL::Shared()->MakeCurrent());
    quad.Assign(other);
    EXPECT_EQ(quad.ListName(), 0u);
    // The mark left by the assignment is what makes the next frame compile a second time.
    EXPECT_TRUE(quad.Changes() == TObjectChanges{TObjectChange::ocStructure});
    Frame(s);
    EXPECT_EQ(quad.Builds, 2);
}

TEST(DisplayList, FailedCompilationClosesTheListAndTriesAgainNextFrame) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TCachedQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    TQuad after(s.Palette, 5, -50.0, -30.0, -40.0, 30.0);
    quad.SetObjectStyle({});
    quad.Fail = true;
    s.Drawn = {&quad};
    // The failing object is in the root's drawing; a second top node shows the frame goes on.
    auto* second = s.Scene.Objects().AddNewChild<TGLZorvBaseRootClass>();
    // The callback refers to a local quad, so no frame may be rendered once that quad has gone out
    // of scope.
    second->OnRender = [&](TRenderContextInfo& rci, bool, bool) { after.Render(rci, {}); };
    const QImage image = Frame(s);
    EXPECT_NE(s.Buffer.LastRenderError().find("cannot be drawn"), std::string::npos);
    EXPECT_TRUE(quad.Changes().Contains(TObjectChange::ocStructure));
    EXPECT_EQ(image.pixel(5, 50), qRgb(0, 0, 255)) << "the next top node is still drawn";
    ASSERT_TRUE(scenetest::TOffscreenGL::Shared()->MakeCurrent());
    // The start value -1 is no valid answer, so a query that wrote nothing could not pass for the
    // 0 that means no list is being compiled.
    GLint mode = -1;
    glGetIntegerv(GL_LIST_MODE, &mode);
    EXPECT_EQ(mode, 0) << "no list left open";
    quad.Fail = false;
    const QImage again = Frame(s);
    // The failed attempt was the first build and the retry is the second. The successful frame
    // also clears the stored error text.
    EXPECT_EQ(quad.Builds, 2);
    EXPECT_FALSE(quad.Changes().Contains(TObjectChange::ocStructure));
    EXPECT_EQ(again.pixel(150, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(s.Buffer.LastRenderError().empty());
}

TEST(DisplayList, NameFreedWithoutAContextWaitsForTheNextFrameOfItsGroup) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    auto quad = std::make_unique<TCachedQuad>(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    quad->SetObjectStyle({});
    s.Drawn.push_back(quad.get());
    Frame(s);
    const GLuint name = quad->ListName();
    ASSERT_NE(name, 0u);
    // Without a current context the destructor cannot delete the name, so it has to be queued.
    scenetest::TOffscreenGL::Shared()->DoneCurrent();
    const int before = scenegl::DeferredDeletionCount();
    // The scene holds plain pointers; the quad must leave the list before it is destroyed, or the
    // next frame would draw a dead object.
    s.Drawn.clear();
    quad.reset();
    EXPECT_EQ(scenegl::DeferredDeletionCount(), before + 1);
    Frame(s);
    // The frame empties the whole queue, so the count is compared with 0 and not with the earlier
    // value.
    EXPECT_EQ(scenegl::DeferredDeletionCount(), 0);
    EXPECT_EQ(glIsList(name), GL_FALSE);
}

// A context outside the program's share group that goes away before the object does.
TEST(DisplayList, NameOfAVanishedShareGroupIsSimplyForgotten) {
    ANKORADE_REQUIRE_GL();
    TZorvCADColors palette;
    auto quad = std::make_unique<TCachedQuad>(palette, 1, 0.0, 0.0, 1.0, 1.0);
    quad->SetObjectStyle({});
    {
        // Leaving this block destroys the context before the surface it was used with.
        QOffscreenSurface surface;
        surface.setFormat(scenetest::TOffscreenGL::Shared()->Context()->format());
        surface.create();
        // No share context is set, so this context forms a group of its own and its names mean
        // nothing to the program's other contexts.
        QOpenGLContext lonely;
        lonely.setFormat(surface.format());
        ASSERT_TRUE(lonely.create());
        ASSERT_TRUE(lonely.makeCurrent(&surface));
        TRenderContextInfo rci;
        // Compiles the list directly, without a frame or a scene buffer.
        quad->GetHandle(rci);
        ASSERT_NE(quad->ListName(), 0u);
        lonely.doneCurrent();
    }
    EXPECT_EQ(quad->ListName(), 0u) << "the group took the name with it";
    const int before = scenegl::DeferredDeletionCount();
    quad.reset();
    // The name vanished with its group, so the destructor has nothing to queue; queuing it could
    // later delete an unrelated list with the same number.
    EXPECT_EQ(scenegl::DeferredDeletionCount(), before);
}

}  // namespace

}  // namespace display_list_test
