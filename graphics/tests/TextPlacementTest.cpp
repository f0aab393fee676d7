// The texts of a drawing stand clear of one another and of what they must not cover: in the 3D,
// plan, side and result views of the crowded positions (LabelScenes.h), no text lies on another
// text, on a load arrow, on the attachment part's edges or on any line, and no text's white
// background reaches over another text. Rows of loads too close to label each carry the
// labels of their governing loads only, and a note in the picture says so.

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DrawnTexts.h"
#include "LabelScenes.h"

namespace text_placement_test {

namespace {

using namespace drawntexts;
using namespace labelscenes;

template <class View>
std::vector<std::string> CoveringsIn(TLabelScene& scene, const char* viewName) {
    QWidget panel;
    panel.resize(400, 300);
    View view(&panel, nullptr, false);
    scene.Build(view);
    std::vector<std::string> out;
    for (const std::string& c : Coverings(ReadDrawing(view))) out.push_back(std::string(viewName) + ": " + c);
    return out;
}

class TextPlacementTest : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(TextPlacementTest, NoTextCoversAnotherTextOrWhatItMustKeepClearOf) {
    TLabelScene scene(GetParam());
    std::vector<std::string> found;
    auto add = [&](std::vector<std::string> v) { found.insert(found.end(), v.begin(), v.end()); };
    add(CoveringsIn<TVandrekGrafik_3D>(scene, "3d"));
    add(CoveringsIn<TVandrekGrafik_2D_Oben>(scene, "plan"));
    add(CoveringsIn<TVandrekGrafik_2D_Seite>(scene, "side"));
    add(CoveringsIn<TVandrekGrafik_2D_Ergebnis>(scene, "result"));
    for (const std::string& f : found) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPlacementTest, ::testing::ValuesIn(Cases()), CaseName);

// ---- which loads carry labels ----

struct GoverningCase {
    const char* name;
    TLabelCase scene;
    std::set<int> labelled;  // the loads whose labels are drawn
    std::string note;        // the note in the picture, empty when every load is labelled
};

class GoverningLabelsTest : public ::testing::TestWithParam<GoverningCase> {};

template <class View>
void ExpectLabels(const GoverningCase& c, const char* viewName) {
    TLabelScene scene(c.scene);
    QWidget panel;
    panel.resize(400, 300);
    View view(&panel, nullptr, false);
    scene.Build(view);
    std::set<int> labelled;
    for (const auto& [sortOrder, label] : view.LastMassList()) labelled.insert(label.LastIndex);
    EXPECT_EQ(labelled, c.labelled) << viewName;
    std::vector<std::string> notes;
    for (const TDrawnText& t : ReadDrawing(view).texts)
        if (t.construction == "Massketten_Hinweis") notes.push_back(t.text);
    if (c.note.empty())
        EXPECT_TRUE(notes.empty()) << viewName << ": " << (notes.empty() ? "" : notes.front());
    else
        EXPECT_EQ(notes, std::vector<std::string>{c.note}) << viewName;
}

TEST_P(GoverningLabelsTest, LabelsOnlyTheGoverningLoadsWhereTheyCannotStandApart) {
    ExpectLabels<TVandrekGrafik_3D>(GetParam(), "3d");
    ExpectLabels<TVandrekGrafik_2D_Oben>(GetParam(), "plan");
}

std::set<int> All(int n) {
    std::set<int> s;
    for (int i = 0; i < n; ++i) s.insert(i);
    return s;
}

// The row's values (LabelScenes.h): N = 2 + (5 i mod 12) is largest (13) first at i = 7 (35 mod 12
// = 11), |V| = 1 + (7 i mod 12) / 2 first at i = 5 (35 mod 12 = 11), Vx = 0.5 + (11 i mod 12) / 4
// first at i = 1 (11 mod 12 = 11).
INSTANTIATE_TEST_SUITE_P(
    Cases, GoverningLabelsTest,
    ::testing::Values(
        // 100 mm apart, the labels of neighbours (about 110 mm wide) would touch.
        GoverningCase{"loads_60_on_6m",
                      {"row", TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 60, 6000},
                      {1, 5, 7},
                      "Only the loads with the largest tension or shear are labelled (3 of 60 loads)."},
        GoverningCase{"loads_200_on_6m",
                      {"row", TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 200, 6000},
                      {1, 5, 7},
                      "Only the loads with the largest tension or shear are labelled (3 of 200 loads)."},
        // 600 mm apart: every load's labels stand beside the next.
        GoverningCase{
            "loads_10_on_6m", {"row", TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 10, 6000}, All(10), ""},
        // A wall's labels lie in the plane of its face, as in 3D.
        GoverningCase{"wall_loads_60_on_6m",
                      {"row", TMember::Wall, pmEurope, 300, 0, 0, 0, 0, 60, 6000},
                      {1, 5, 7},
                      "Only the loads with the largest tension or shear are labelled (3 of 60 loads)."},
        GoverningCase{"one_load", {"one", TMember::Slab, pmEurope, 200}, {0}, ""}),
    [](const ::testing::TestParamInfo<GoverningCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace text_placement_test
