/*
 * Builds a bracket position, hands a builder a set of adders and keeps a record of each call for
 * the tests to compare. NewCon sets the current construction name and sort order, and Push stamps
 * them on every following record, so the records can be looked up by construction afterwards. Most
 * adders then forward the call to the real view and keep the entity it returns; arrows, tolerances
 * and round arrows are only recorded or counted. A chain and its text arrive in two calls and are
 * joined into one record, which ExpectChain compares with a table row. DrawInView takes the other
 * way and lets a complete design view draw the position.
 */
#pragma once
// Fixtures of the bracket drawing tests: a bracket position on a channel of its own, and adders
// that draw into a real view (so that the entities' colours, flags and textures can be read) and
// also record what the builder asked for, in model millimetres and world coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMText.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Circle.h"
#include "Geometry.h"
#include "GrafikObjects.h"
#include "MatrixMath.h"
#include "ParameterBracket.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ViewTestSupport.h"

// Kept apart from the other builder tests' fixtures, which share the test executable.
namespace bracketdrawing {

// A bracket position with the starting values of its shape, on a channel of length 300 mm (12 in;
// SL -150, SR 150) with profile width 40 and overhang 25.
struct TBracketPosition {
    TProject project;
    // Points to an item of project, as rail does to one of rails. Both pointers are valid only
    // while this fixture lives, and a copy of the fixture would still point into the original.
    TPosition* p;
    TDBRailsList rails;
    TDBRail* rail;
    TBracketPosition(TChannelPosition cp, TBracketShape shape, TProductMode mode = pmEurope) {
        p = project.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
        p->Geometry().SetChannelPosition(cp);
        p->Loads().SetLoadType(ltBracket);
        // Runs after the design mode, channel position and load type are set, and before the
        // length, so the length below holds whatever starting values the shape brings.
        InitBracketValues(*p, shape);
        p->Channel().SetLaenge(mode == pmUSA_imperial ? 12 : 300);
        rail = rails.NewItem();
        rail->EU()->SetProfilbreite(40);
        rail->EU()->SetSchienenueberstand(25);
    }
    TBracket& Br() { return p->Bracket(); }
    // Computed anew from the position on each call, so fetch it after changing loads or geometry;
    // a list taken earlier keeps the old state.
    TGenericDoubleList Lastlist() const { return TPositionGrafik(*p).GetLastPositionen(); }
    void AddPressurePoint(double x, double y, double sigma) {
        TPressurePoint* pp = Br().GetPressurePointList(0)->NewItem();
        pp->Setx(x);
        pp->Sety(y);
        pp->SetSigma(sigma);
    }
    // Replaces the bolts of the starting values instead of adding to them. The list is sorted at
    // the end, so the positions may be given in any order.
    void SetBolts(const std::vector<double>& xs) {
        TBracketScrewPositionList* l = Br().BracketScrewPositions();
        l->Clear();
        for (double x : xs) l->NewItem()->Setx(x);
        l->Sort();
    }
};

// Everything one builder call drew, each with the construction open at the time.
struct TDrawn {
    std::string con;
    int32_t so = 0;
};
struct TPolyCall : TDrawn {
    int colour = 0;
    TPoint3D extrusion;
    // Converted from the object coordinates of the extrusion direction, so that tests can compare
    // points without knowing in which plane the outline was drawn.
    std::vector<TPoint3D> world;  // the points back in world coordinates
    TBulgelist bulges;
    double thickness = 0;
    TLWPolyline_* entity = nullptr;
};
struct TCircleCall : TDrawn {
    TPoint3D extrusion, centre;  // centre in world coordinates
    double thickness = 0, angle = 0, radius = 0;
    TCircle_* entity = nullptr;
};
struct TLineCall : TDrawn {
    TPoint3D p1, p2;
    int colour = 0, width = 0;
    TLine_* entity = nullptr;
};
// Holds either a chain or a free label. AddMassKette fills the points, direction, anchor and
// offsets, and the AddMassText call after it adds text, flag71 and entity. For a label only those
// last three and the position at are set, and the chain fields keep their defaults.
struct TChainRec : TDrawn {
    TPoint3D p1, p2, dir;
    TMassTextAnchorMode anchor = amMiddle;
    double off1 = 0, off2 = 0;
    std::string text;
    int flag71 = 0;
    bool isLabel = false;  // a text without chain
    TPoint3D at;           // where a label went
    TMText_* entity = nullptr;
};
struct TTextCall : TDrawn {
    std::string text;
    TPoint3D p;
    int flag71 = 0;
    double height = 0;
};
struct TArrowCall : TDrawn {
    TPoint3D p, d;
    int length = 0, colour = 0;
};
struct TToleranceCall : TDrawn {
    TPoint3D p1, p2, dp2;
    int colour = 0;
};

struct TBracketRecorder {
    // Must stay declared before real, which is initialised from it; members are constructed in the
    // order of declaration.
    TTestView view;
    TGrafikAdders real = TGrafikAdders::Of(*view);
    // Read by MassTextHeight at the time of the call, so a test can change it even after it has
    // fetched the adders.
    double textHeight = 35;
    std::string con;
    int32_t so = 0;
    std::vector<std::pair<std::string, int32_t>> opened;
    std::vector<TPolyCall> polys;
    std::vector<TCircleCall> circles;
    std::vector<TLineCall> lines;
    std::vector<TChainRec> chains;
    std::vector<TTextCall> texts;
    std::vector<TArrowCall> arrows;
    std::vector<TToleranceCall> tolerances;
    int roundArrows = 0;

    // Opens a construction straight on the view, so that a builder which draws before its first
    // NewCon has somewhere to draw. The recorder's own NewCon is bypassed: such records carry an
    // empty name and sort order 0, and opened stays empty.
    TBracketRecorder() { view->AddConstruction("Anbauteile", "Anbauteil1", 50, true); }

    // Appends a record stamped with the current construction. The reference it returns holds only
    // until the next Push onto the same vector, which may move the elements.
    template <class T>
    T& Push(std::vector<T>& v) {
        v.emplace_back();
        v.back().con = con;
        v.back().so = so;
        return v.back();
    }

    // The adders capture this, so the recorder must not be copied or moved once it is in use; the
    // lambdas would keep writing into the original. This one also checks that a builder passes no
    // group name and always asks for a shell.
    TNewConstruction NewCon = [this](const std::string& g, const std::string& c, int32_t s, bool shell) {
        EXPECT_TRUE(g.empty());
        EXPECT_TRUE(shell);
        con = c;
        so = s;
        opened.emplace_back(c, s);
        return real.NewCon(g, c, s, shell);
    };
    TAddPolyFunc AddPoly = [this](int col, const TPoint3D& ex, const TPoint3DList& pts, const TBulgelist& b,
                                  double t, int16_t f) {
        EXPECT_EQ(f, 1);
        TPolyCall& c = Push(polys);
        c.colour = col;
        c.extrusion = ex;
        for (int i = 0; i < pts.Count(); ++i)
            c.world.push_back(CADUtilities::OcsToWcsPoint(ex, pts.GetItem(i)));
        c.bulges = b;
        c.thickness = t;
        c.entity = real.AddPoly(col, ex, pts, b, t, f);
        return c.entity;
    };
    TAddCircleFunc AddCircle = [this](const TPoint3D& ex, double t, double angle, const TPoint3D& p,
                                      double r) {
        TCircleCall& c = Push(circles);
        c.extrusion = ex;
        c.centre = CADUtilities::OcsToWcsPoint(ex, p);
        c.thickness = t;
        c.angle = angle;
        c.radius = r;
        c.entity = real.AddCircle(ex, t, angle, p, r);
        return c.entity;
    };
    TAddLineFunc AddLine = [this](const TPoint3D& p1, const TPoint3D& p2, int col, int lw) {
        TLineCall& c = Push(lines);
        c.p1 = p1;
        c.p2 = p2;
        c.colour = col;
        c.width = lw;
        c.entity = real.AddLine(p1, p2, col, lw);
        return c.entity;
    };
    TAddMassKetteFunc AddMassKette = [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d,
                                            TMassTextAnchorMode a, double o1, double o2) {
        TChainRec& c = Push(chains);
        c.p1 = p1;
        c.p2 = p2;
        c.dir = d;
        c.anchor = a;
        c.off1 = o1;
        c.off2 = o2;
        return real.AddMassKette(p1, p2, d, a, o1, o2);
    };
    // The text goes to the last chain only if that chain is in the construction of the same name
    // and has no text yet. After one chain, the text "300" completes it, and a second text finds
    // the chain already filled and becomes a label. The isLabel test keeps a label with an empty
    // text from being taken for a chain still waiting for its text.
    TAddMassTextFunc AddMassText = [this](const TPoint3D& p, const std::string& s, int f) {
        // A chain's text follows its chain in the same construction; anything else is a label.
        if (chains.empty() || chains.back().con != con || !chains.back().text.empty() ||
            chains.back().isLabel) {
            TChainRec& c = Push(chains);
            c.isLabel = true;
            c.at = p;
        }
        // Fetched again because a label may just have been appended; from here on chains and
        // labels are treated alike.
        TChainRec& c = chains.back();
        c.text = s;
        c.flag71 = f;
        c.entity = real.AddMassText(p, s, f);
        return c.entity;
    };
    TAddTextFunc AddText = [this](const std::string& s, const TPoint3D& p, const TPoint3D& ex, int f,
                                  double h, double angle) {
        TTextCall& c = Push(texts);
        c.text = s;
        c.p = p;
        c.flag71 = f;
        c.height = h;
        return real.AddText(s, p, ex, f, h, angle);
    };
    TGetMassTextHeight MassTextHeight = [this] { return textHeight; };
    // Only recorded: nothing is drawn, so arrows do not show up among the view's entities.
    TAddPfeilFunc AddPfeil = [this](const TPoint3D& p, const TPoint3D& d, int length, int colour) {
        TArrowCall& c = Push(arrows);
        c.p = p;
        c.d = d;
        c.length = length;
        c.colour = colour;
    };
    TAddLastToleranz AddTolerance = [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& dp2,
                                           int colour) {
        TToleranceCall& c = Push(tolerances);
        c.p1 = p1;
        c.p2 = p2;
        c.dp2 = dp2;
        c.colour = colour;
    };
    // A recognisable offset per direction.
    TGetMaszHilfslinie Hilfslinie = [](const TPoint3D& d) { return TPoint3D{d.x * 7, d.y * 7, d.z * 7}; };
    // Counts the call and returns null, as no entity is created; the arguments are dropped.
    TAddRoundArrowFunc AddRoundArrow = [this](const TPoint3D&, int, double, double, double, double, double,
                                              double, const TPoint3D&) -> TRoundArrow_* {
        ++roundArrows;
        return nullptr;
    };

    // The recording adders as a builder is handed them.
    TGrafikAdders Adders() const {
        // The copied functions still refer to this recorder, so it has to outlive the builder call
        // that uses them.
        TGrafikAdders a;
        a.NewCon = NewCon;
        a.AddLine = AddLine;
        a.AddPoly = AddPoly;
        a.AddCircle = AddCircle;
        a.AddText = AddText;
        a.AddMassKette = AddMassKette;
        a.AddMassText = AddMassText;
        a.MassTextHeight = MassTextHeight;
        a.AddRoundArrow = AddRoundArrow;
        a.AddPfeil = AddPfeil;
        a.AddLastToleranz = AddTolerance;
        a.GetMaszHilfslinie = Hilfslinie;
        return a;
    }

    // The chains and labels of a construction name and sort order.
    std::vector<const TChainRec*> ChainsOf(const std::string& name, int32_t sortOrder) const {
        // Returns pointers into chains in drawing order, labels included. Further drawing may move
        // the elements, so look them up only after the builder has finished.
        std::vector<const TChainRec*> out;
        for (const TChainRec& c : chains)
            if (c.con == name && c.so == sortOrder) out.push_back(&c);
        return out;
    }
    // Matches the construction name alone, so records of the same name with different sort orders
    // come back together.
    template <class T>
    static std::vector<const T*> In(const std::vector<T>& v, const std::string& name) {
        std::vector<const T*> out;
        for (const T& c : v)
            if (c.con == name) out.push_back(&c);
        return out;
    }
};

// One expected chain of a table: construction, sort order, P1, P2, direction, text, attachment.
struct TExpectedChain {
    const char* con;
    int32_t so;
    TPoint3D p1, p2, dir;
    const char* text;
    int flag71;
    // Defaults for the usual offsets, so a table row names them only where a chain differs.
    double off1 = 150, off2 = 150;
};

// Demands exactly one record for the name and sort order, so a chain drawn twice fails just as a
// missing one does, and so does a label beside the chain. The assertion returns from this function
// only; the calling test goes on with its next row.
inline void ExpectChain(const TBracketRecorder& r, const TExpectedChain& e) {
    SCOPED_TRACE(std::string(e.con) + " " + std::to_string(e.so));
    const std::vector<const TChainRec*> found = r.ChainsOf(e.con, e.so);
    ASSERT_EQ(found.size(), 1u);
    const TChainRec& a = *found[0];
    EXPECT_FALSE(a.isLabel);
    EXPECT_POINT(a.p1, e.p1.x, e.p1.y, e.p1.z, 1e-9);
    EXPECT_POINT(a.p2, e.p2.x, e.p2.y, e.p2.z, 1e-9);
    EXPECT_POINT(a.dir, e.dir.x, e.dir.y, e.dir.z, 1e-12);
    EXPECT_EQ(a.text, e.text);
    EXPECT_EQ(a.flag71, e.flag71);
    EXPECT_DOUBLE_EQ(a.off1, e.off1);
    EXPECT_DOUBLE_EQ(a.off2, e.off2);
}

// What a design view drew for a position: each construction's name with its sort order and
// entity count, after a rebuild with every chain shown.
struct TDrawnConstruction {
    // Copied out of the document, because the view and its entities are gone when DrawInView
    // returns.
    std::string name;
    int32_t so;
    int entities;
};
template <class View>
std::vector<TDrawnConstruction> DrawInView(const TPosition& Position, const TDBRailsList& Rails) {
    // Declared before the view so that it is destroyed after it. As a QWidget it needs a running
    // QApplication.
    QWidget panel;
    panel.resize(400, 300);
    View view(&panel, nullptr, false);
    view.SetCatalogues(&Rails, nullptr, nullptr, nullptr);
    view.SetShowMassketten({smLasten, smSchiene, smBeton, smRest});
    view.SetPosition(&Position);
    // Comes last, after the catalogues, the choice of chains and the position are set, so the
    // document that is read reflects all of them.
    view.Rebuild();
    std::vector<TDrawnConstruction> out;
    for (TUniversalCADObject* c : Constructions(*view.Document()))
        out.push_back({c->Name(), c->SortOrder, EntityCount(c)});
    return out;
}
// Adds up all constructions that match both name and sort order. The result is 0 both when none
// matches and when the matching ones are empty.
inline int EntitiesIn(const std::vector<TDrawnConstruction>& drawn, const std::string& name, int32_t so) {
    int n = 0;
    for (const TDrawnConstruction& d : drawn)
        if (d.name == name && d.so == so) n += d.entities;
    return n;
}

}  // namespace bracketdrawing
