#pragma once
// Fixtures of the bracket drawing tests: a bracket position started from the input's defaults on
// a 300 mm channel, and readers that turn the built entities back into model millimetres.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "CADEntity.h"
#include "CADLWPolyline.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "GrafikObjects.h"
#include "ParameterBracket.h"
#include "Point3DList.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ViewTestSupport.h"

// Drawing units per model millimetre (the adders' scale).
inline constexpr double kUnit = 0.1;

// A bracket position as the input starts it, on a channel 300 long with a 40 wide, 25 deep profile
// and 25 mm ends without loads.
struct TBracketFixture {
    TProject project;
    TPosition* p = nullptr;
    TDBRailsList rails;
    TDBRail* rail = nullptr;
    TFixedTenths tenths{{3, 7, 0, 9, 5, 1}};

    TBracketFixture(TChannelPosition cp, TBracketShape shape, TProductMode mode = pmEurope) {
        p = project.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
        p->Geometry().SetChannelPosition(cp);
        p->Loads().SetLoadType(ltBracket);
        p->Channel().SetLaenge(mode == pmUSA_imperial ? 300 / 25.4 : 300);
        InitBracketValues(*p, shape);
        rail = rails.NewItem();
        rail->EU()->SetProfilbreite(40);
        rail->EU()->SetProfilHoehe(25);
        rail->EU()->SetSchienenueberstand(25);
    }
    TBracket& Bracket() { return p->Bracket(); }
    // The bolt positions along the channel, as the view lists them.
    TGenericDoubleList Lastlist() const { return TPositionGrafik(*p).GetLastPositionen(); }
    // The concrete area a view computes for a bracket with the edge C1,1 at 100.
    static TArea Area() { return {/*oben*/ 500, /*unten*/ -100, /*rechts*/ 650, /*links*/ -650}; }
    void SetPressurePoints(const std::vector<TPoint3D>& xySigma) {
        TPressurePointList* list = p->Bracket().GetPressurePointList(0);
        list->Clear();
        for (const TPoint3D& q : xySigma) {
            TPressurePoint* pp = list->NewItem();
            pp->Setx(q.x);
            pp->Sety(q.y);
            pp->SetSigma(q.z);
        }
    }
};

inline std::vector<TCAD_Entity*> EntitiesOf(const TUniversalCADObject* c) {
    std::vector<TCAD_Entity*> out;
    if (!c || !c->Entities()) return out;
    for (int i = 0; i < c->Entities()->Count(); ++i) out.push_back(c->Entities()->Items(i));
    return out;
}

template <class T>
std::vector<T*> EntitiesOfKind(const TUniversalCADObject* c) {
    std::vector<T*> out;
    for (TCAD_Entity* e : EntitiesOf(c))
        if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
    return out;
}

// Every construction with that sort order, in tree order.
inline std::vector<TUniversalCADObject*> WithSortOrder(TCAD_Document& doc, int32_t so) {
    std::vector<TUniversalCADObject*> out;
    for (TUniversalCADObject* c : Constructions(doc))
        if (c->SortOrder == so) out.push_back(c);
    return out;
}

// World extents of an entity in model millimetres.
struct TExtents {
    TPoint3D max{}, min{};
};
inline TExtents ExtentsMM(TCAD_Entity* e) {
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    EXPECT_TRUE(e->max_min_extents(mx, mn));
    return {{mx.x / kUnit, mx.y / kUnit, mx.z / kUnit}, {mn.x / kUnit, mn.y / kUnit, mn.z / kUnit}};
}

// The vertices of a polyline in world model millimetres (its elevation applied).
inline std::vector<TPoint3D> WorldPointsMM(const TLWPolyline_* poly) {
    TPoint3DList l;
    for (int i = 0; i < poly->VertexList().Count(); ++i) {
        const TQZVertex* v = poly->VertexList().Items(i);
        l.Add({v->GetX(), v->GetY(), poly->Flag38()});
    }
    l.FromOcsToWcs(poly->Extrusion());
    std::vector<TPoint3D> out;
    for (int i = 0; i < l.Count(); ++i) {
        const TPoint3D q = l.GetItem(i);
        out.push_back({q.x / kUnit, q.y / kUnit, q.z / kUnit});
    }
    return out;
}

inline bool HasPointMM(const std::vector<TPoint3D>& pts, const TPoint3D& q, double tol = 1e-6) {
    return std::any_of(pts.begin(), pts.end(), [&](const TPoint3D& p) {
        return std::abs(p.x - q.x) < tol && std::abs(p.y - q.y) < tol && std::abs(p.z - q.z) < tol;
    });
}
