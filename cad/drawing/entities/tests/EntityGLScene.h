#pragma once
// The frame the entity GL tests draw in: a new standard document whose whole drawing is one
// entity list, rendered through scenetest::TOrthoScene (200 x 100 pixels, two pixels a drawing
// unit, drawing origin at pixel (100, 50)).
//
// Building it needs no GL context; each test still starts with ANKORADE_REQUIRE_GL(), and
// Render() answers a null picture rather than touching a context that could not be made.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <functional>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"

namespace entitygl {

// One construction holding the list: every pass the document asks for draws the list.
struct TOneListTree : TCAD_DrawingTree {
    TCAD_EntityList* list = nullptr;
    int Renders = 0;  // passes drawn
    void Render(TRenderContextInfo& rci, const TDrawOptions& o, TParentDrawStates pds,
                TRenderMode m) override {
        ++Renders;
        list->Render_Primitives(rci, o.SelectDrawStyle, pds, m);
    }
    bool FindNode(int32_t, TCAD_DrawingTreeNode&) override { return false; }
    TCAD_SpaceKind CurrentSpaceExtents(TPoint3D&, TPoint3D&, bool&, Matrix&) override {
        return TCAD_SpaceKind::skModelSpace;
    }
    bool IsLayerUsed(int32_t) override { return false; }
    bool IsLTypeUsed(int32_t) override { return false; }
};

// Palette colour 5 as drawn unlit.
inline bool IsBlue(QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }

// Within rounding of the blend of two colours.
inline bool Near(QColor c, int r, int g, int b) {
    return std::abs(c.red() - r) <= 3 && std::abs(c.green() - g) <= 3 && std::abs(c.blue() - b) <= 3;
}

// The fixture: the document, its list and the scene, wired so that a frame draws the document.
class TEntityScene : public ::testing::Test {
  public:
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TOneListTree tree;
    scenetest::TOrthoScene s;
    // Run around the document's drawing, with the camera's matrix current: GL state a test
    // needs for one frame (a clip plane, the light model) and its undoing.
    std::function<void()> BeforeDrawing;
    std::function<void()> AfterDrawing;

    TEntityScene() {
        doc.New(true);
        tree.list = &list;
        doc.SetDrawingTree(&tree);
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool self, bool children) {
            if (BeforeDrawing) BeforeDrawing();
            doc.Render(rci, self, children);
            if (AfterDrawing) AfterDrawing();
        };
    }

    // One frame of the whole view.
    QImage Render() {
        scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
        return gl ? gl->Render(s.Buffer, 200, 100) : QImage();
    }
};

}  // namespace entitygl
