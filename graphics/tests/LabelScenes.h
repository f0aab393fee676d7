#pragma once
// The positions whose drawings crowd their texts: a thin member with the channel near its edges or
// ends, one load with all three components, each bracket kind, and long rows of loads. Each is
// built in a few lines on the sample catalogue; the text-placement tests measure what the views
// draw of them, the screenshot test shows it to a person.

#include <QWidget>
#include <string>
#include <vector>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "CadExportTestSupport.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"
#include "VandrekGrafiken.h"

namespace labelscenes {

enum class TMember { Slab, Wall, TopOfSlab, FrontFace, General };

// Lengths and forces in the mode's units; an edge of 0 is not given.
struct TLabelCase {
    const char* name;
    TMember member;
    TProductMode mode = pmEurope;
    double thickness = 0;  // 0 keeps the member's starting value
    double c11 = 0, c12 = 0, c21 = 0, c22 = 0;
    int loads = 1;                // more than one: a free row of loads spread evenly along the channel
    double length = 0;            // 0: 300 mm (12 in)
    bool characteristic = false;  // permanent and variable parts instead of design loads
};

// The value of load i of a row: a pattern that puts the largest tension, shear and longitudinal
// shear on three different loads (7, 3 and 11 of every dozen).
inline double RowN(int i) { return 2.0 + (i * 5 % 12); }
inline double RowV(int i) { return -(1.0 + (i * 7 % 12) * 0.5); }
inline double RowVx(int i) { return 0.5 + (i * 11 % 12) * 0.25; }

// The position of the case with its loads.
struct TLabelScene {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project;
    TPosition& p;

    explicit TLabelScene(const TLabelCase& c)
        : project(c.mode, c.length > 0               ? c.length
                          : c.mode == pmUSA_imperial ? 12
                                                     : 300),
          p(*project.position) {
        TGeometry& g = p.Geometry();
        switch (c.member) {
            case TMember::Slab:
            case TMember::Wall:
                g.SetChannelPosition(c.member == TMember::Wall ? cpWand : cpDecke);
                DirectLoads(c);
                break;
            case TMember::TopOfSlab:
            case TMember::FrontFace:
            case TMember::General:
                Bracket(c);
                break;
        }
        if (c.thickness > 0) g.SetBetondicke(c.thickness);
        g.SetHasC1_1(c.c11 > 0);
        if (c.c11 > 0) g.SetC1_1Schiene(c.c11);
        g.SetHasC1_2(c.c12 > 0);
        if (c.c12 > 0) g.SetC1_2Schiene(c.c12);
        g.SetHasC2_1(c.c21 > 0);
        if (c.c21 > 0) g.SetC2_1Schiene(c.c21);
        g.SetHasC2_2(c.c22 > 0);
        if (c.c22 > 0) g.SetC2_2Schiene(c.c22);
    }

    // The view of the case, built as the graphics window builds it, with every chain shown.
    template <class View>
    void Build(View& view) {
        view.SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
        view.SetShowMassketten({smLasten, smSchiene, smBeton, smRest});
        view.SetPosition(&p);
        view.Rebuild();
    }

  private:
    void SetLoad(TLoad& l, bool characteristic, double n, double v, double vx) {
        if (characteristic) {
            l.SetNg(n * 0.6), l.SetNq(n * 0.4);
            l.SetVyg(v * 0.6), l.SetVyq(v * 0.4);
            l.SetVxg(vx * 0.6), l.SetVxq(vx * 0.4);
        } else {
            l.SetNdesign(n), l.SetVydesign(v), l.SetVxdesign(vx);
        }
    }
    void DirectLoads(const TLabelCase& c) {
        TChannelLoads& l = p.Loads();
        l.SetBemessungslasten(!c.characteristic);
        if (c.loads <= 1) {
            l.SetLoadType(ltSingle);
            SetLoad(*l.LoadList()->GetLoad(0), c.characteristic, 10, -4, 3);
            return;
        }
        l.SetLoadType(ltnonregular);
        auto* row = dynamic_cast<TLoadNonRegular*>(l.LoadList());
        if (!row) return;
        row->Clear();
        const double length = p.Channel().Laenge();
        for (int i = 0; i < c.loads; ++i) {
            TLoad* load = row->NewLoad();
            load->Setx((i + 0.5) * length / c.loads);
            SetLoad(*load, c.characteristic, RowN(i), RowV(i), RowVx(i));
        }
    }
    void Bracket(const TLabelCase& c) {
        const TBracketShape shape = c.member == TMember::TopOfSlab   ? TBracketShape::TopOfSlab
                                    : c.member == TMember::FrontFace ? TBracketShape::FrontFace
                                                                     : TBracketShape::General;
        p.Geometry().SetChannelPosition(c.member == TMember::TopOfSlab   ? cpTopOfSlabBracket
                                        : c.member == TMember::FrontFace ? cpFrontFaceBracket
                                                                         : cpGeneralBracket);
        p.Loads().SetLoadType(ltBracket);
        InitBracketValues(p, shape);
        TBracket& b = p.Bracket();
        b.SetN(12), b.SetVy(-6), b.SetVz(4);
        b.SetMx(1), b.SetMy(-2), b.SetMz(1.5);
        // A compression zone along the plate's front edge, as the bracket calculation leaves it.
        if (TPressurePointList* zone = b.GetPressurePointList(0)) {
            zone->Clear();
            const double half = 0.5 * b.b() * (c.mode == pmUSA_imperial ? 25.4 : 1);
            for (const auto& [x, y, sigma] :
                 {std::tuple{-half, -60.0, -0.4}, std::tuple{half, -60.0, -2.5},
                  std::tuple{half, -120.0, -3.1}, std::tuple{-half, -120.0, -0.9}}) {
                TPressurePoint* q = zone->NewItem();
                q->Setx(x), q->Sety(y), q->SetSigma(sigma);
            }
        }
    }
};

// The cases every placement test and the screenshots cover.
inline std::vector<TLabelCase> Cases() {
    return {
        // A thin wall with the channel near its edge: thickness and edge texts meet at the corner.
        {"wall_250_edge_150", TMember::Wall, pmEurope, 250, 150},
        {"wall_150_both_edges_60", TMember::Wall, pmEurope, 150, 60, 60},
        {"wall_6in_both_edges_2_5in", TMember::Wall, pmUSA_imperial, 6, 2.5, 2.5},
        // A thin slab with the channel near both ends: thickness and end distances at the corners.
        {"slab_250_ends_150", TMember::Slab, pmEurope, 250, 0, 0, 150, 150},
        {"slab_10in_ends_6in", TMember::Slab, pmUSA_imperial, 10, 0, 0, 6, 6},
        // Permanent and variable parts: six labels beside the three arrows of one load.
        {"slab_characteristic_load", TMember::Slab, pmEurope, 200, 0, 0, 0, 0, 1, 300, true},
        {"top_of_slab", TMember::TopOfSlab, pmEurope, 0, 100},
        {"top_of_slab_imperial", TMember::TopOfSlab, pmUSA_imperial, 0, 4},
        {"front_face", TMember::FrontFace, pmEurope, 0, 100, 100},
        {"front_face_imperial", TMember::FrontFace, pmUSA_imperial, 0, 4, 4},
        {"general", TMember::General, pmEurope, 0, 100},
        {"general_imperial", TMember::General, pmUSA_imperial, 0, 4},
        // Rows of loads too close for every load to carry its labels.
        {"loads_60_on_6m", TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 60, 6000},
        {"loads_200_on_6m", TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 200, 6000},
    };
}

inline std::string CaseName(const ::testing::TestParamInfo<TLabelCase>& i) { return i.param.name; }

}  // namespace labelscenes
