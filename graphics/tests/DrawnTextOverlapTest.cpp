// No two texts of a drawing lie on one another: the dimension texts of the concrete and of the
// brackets and the load labels, in the 3D, plan, side and result views, European and US imperial.
// Each case leaves a sketch of every view (lines and text boxes, overlapping ones in red) in the
// build folder for a person to look at.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "CadExportTestSupport.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "DrawnTexts.h"
#include "Geometry.h"
#include "PraxorParameter.h"
#include "VandrekGrafiken.h"

namespace drawn_text_overlap_test {

namespace {

using namespace drawntexts;

enum class TMember { Wall, TopOfSlab, FrontFace, General };

// Lengths in the mode's unit; an edge of 0 is not given.
struct OverlapCase {
    const char* name;
    TMember member;
    TProductMode mode;
    double thickness = 0;  // 0 keeps the member's starting value
    double c11 = 0, c12 = 0;
};

// A position of the case with its loads, drawn by each of the four views.
struct TScene {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project;
    TDBRailsList bracketRails;
    TPosition& p;

    explicit TScene(const OverlapCase& c)
        : project(c.mode, c.mode == pmUSA_imperial ? 12 : 300), p(*project.position) {
        TGeometry& g = p.Geometry();
        if (c.member == TMember::Wall) {
            g.SetChannelPosition(cpWand);
            TChannelLoads& l = p.Loads();
            l.SetBemessungslasten(true);
            l.SetLoadType(ltSingle);
            l.LoadList()->GetLoad(0)->SetNdesign(10);
            l.LoadList()->GetLoad(0)->SetVydesign(-4);
        } else {
            const TBracketShape shape = c.member == TMember::TopOfSlab   ? TBracketShape::TopOfSlab
                                        : c.member == TMember::FrontFace ? TBracketShape::FrontFace
                                                                         : TBracketShape::General;
            g.SetChannelPosition(c.member == TMember::TopOfSlab   ? cpTopOfSlabBracket
                                 : c.member == TMember::FrontFace ? cpFrontFaceBracket
                                                                  : cpGeneralBracket);
            p.Loads().SetLoadType(ltBracket);
            InitBracketValues(p, shape);
            TBracket& b = p.Bracket();
            b.SetN(12), b.SetVy(-6), b.SetVz(4);
            b.SetMx(1), b.SetMy(-2), b.SetMz(1.5);
        }
        if (c.thickness > 0) g.SetBetondicke(c.thickness);
        g.SetHasC1_1(c.c11 > 0);
        if (c.c11 > 0) g.SetC1_1Schiene(c.c11);
        g.SetHasC1_2(c.c12 > 0);
        if (c.c12 > 0) g.SetC1_2Schiene(c.c12);
    }

    template <class View>
    std::vector<std::string> OverlapsIn(const std::string& caseName, const char* viewName) {
        QWidget panel;
        panel.resize(400, 300);
        View view(&panel, nullptr, false);
        view.SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
        view.SetShowMassketten({smLasten, smSchiene, smBeton, smRest});
        view.SetPosition(&p);
        view.Rebuild();
        const std::vector<TDrawnText> drawn = DrawnTexts(view);
        Sketch(view, drawn)
            .save(QString::fromStdString(std::string(ANKORADE_PICTURE_DIR "/drawn-texts-") + caseName + "-" +
                                         viewName + ".png"));
        std::vector<std::string> out;
        for (const std::string& pair : OverlappingPairs(drawn))
            out.push_back(std::string(viewName) + ": " + pair);
        return out;
    }
};

class DrawnTextOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(DrawnTextOverlapTest, NoTwoTextsOfAViewOverlap) {
    const OverlapCase& c = GetParam();
    TScene scene(c);
    std::vector<std::string> overlaps;
    auto add = [&](std::vector<std::string> v) { overlaps.insert(overlaps.end(), v.begin(), v.end()); };
    add(scene.OverlapsIn<TVandrekGrafik_3D>(c.name, "3d"));
    add(scene.OverlapsIn<TVandrekGrafik_2D_Oben>(c.name, "plan"));
    add(scene.OverlapsIn<TVandrekGrafik_2D_Seite>(c.name, "side"));
    add(scene.OverlapsIn<TVandrekGrafik_2D_Ergebnis>(c.name, "result"));
    for (const std::string& o : overlaps) ADD_FAILURE() << o;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnTextOverlapTest,
    ::testing::Values(
        // A thin wall with the channel near its edge: thickness and edge texts meet at the corner.
        OverlapCase{"wall_250_edge_150", TMember::Wall, pmEurope, 250, 150, 0},
        OverlapCase{"wall_150_edge_250", TMember::Wall, pmEurope, 150, 250, 0},
        OverlapCase{"wall_150_both_edges_60", TMember::Wall, pmEurope, 150, 60, 60},
        OverlapCase{"wall_10in_edge_6in", TMember::Wall, pmUSA_imperial, 10, 6, 0},
        OverlapCase{"wall_6in_both_edges_2_5in", TMember::Wall, pmUSA_imperial, 6, 2.5, 2.5},
        OverlapCase{"top_of_slab", TMember::TopOfSlab, pmEurope, 0, 100, 0},
        OverlapCase{"top_of_slab_imperial", TMember::TopOfSlab, pmUSA_imperial, 0, 4, 0},
        OverlapCase{"front_face", TMember::FrontFace, pmEurope, 0, 100, 100},
        OverlapCase{"front_face_imperial", TMember::FrontFace, pmUSA_imperial, 0, 4, 4},
        OverlapCase{"general", TMember::General, pmEurope, 0, 100, 0},
        OverlapCase{"general_imperial", TMember::General, pmUSA_imperial, 0, 4, 0}),
    [](const ::testing::TestParamInfo<OverlapCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace drawn_text_overlap_test
