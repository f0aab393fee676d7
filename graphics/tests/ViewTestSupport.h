#pragma once
// Fixtures of the view tests: a base view in a panel of its own (no viewer on the offscreen
// platform: the drawing is built and read back without one), walks over the drawing's tree, and
// random tenths that a test fixes.

#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CADDocument.h"
#include "CADEntity.h"
#include "CustomGrafik.h"
#include "Grafiken.h"
#include "UniCADObject.h"

// A view with an empty drawing; the tests add constructions themselves.
struct TTestView {
    QWidget panel;
    std::unique_ptr<TCustomGrafik> view;
    TTestView() {
        panel.resize(400, 300);
        view = std::make_unique<TCustomGrafik>(&panel, nullptr, false);
    }
    TCustomGrafik& operator*() { return *view; }
    TCustomGrafik* operator->() { return view.get(); }
    TCAD_Document& Doc() { return *view->Document(); }
};

// Every construction of the current floor in tree order (groups are walked, not listed).
inline std::vector<TUniversalCADObject*> Constructions(TCAD_Document& doc) {
    std::vector<TUniversalCADObject*> out;
    std::function<void(const TUniversalCADList*)> walk = [&](const TUniversalCADList* l) {
        if (!l) return;
        for (int i = 0; i < l->Count(); ++i) {
            TUniversalCADObject* n = l->GetItem(i);
            if (IsConstructionTyp(n->TypID())) out.push_back(n);
            walk(n->ChildList());
        }
    };
    walk(doc.CurrentFloor()->ChildList());
    return out;
}

inline TUniversalCADObject* ConstructionNamed(TCAD_Document& doc, const std::string& name) {
    for (TUniversalCADObject* c : Constructions(doc))
        if (c->Name() == name) return c;
    return nullptr;
}

inline int EntityCount(const TUniversalCADObject* c) {
    return c && c->Entities() ? c->Entities()->Count() : 0;
}

// Tenths from a fixed list, repeated.
class TFixedTenths : public TRandomTenths {
  public:
    explicit TFixedTenths(std::vector<int> v) : FValues(std::move(v)) {}
    int Next() override {
        const int v = FValues[FIndex % FValues.size()];
        ++FIndex;
        return v;
    }

  private:
    std::vector<int> FValues;
    size_t FIndex = 0;
};

#define EXPECT_POINT(actual, ex, ey, ez, tol)       \
    do {                                            \
        const TPoint3D p__ = (actual);              \
        EXPECT_NEAR(p__.x, (ex), (tol)) << #actual; \
        EXPECT_NEAR(p__.y, (ey), (tol)) << #actual; \
        EXPECT_NEAR(p__.z, (ez), (tol)) << #actual; \
    } while (0)
