// A click on an edge face of the member in the drawing switches that edge distance off or on. In
// the real main window it is an ordinary edit: the project counts as changed, the concrete panel
// and the drawing follow, and the hint box names the edge, so that the engineer sees what the click
// did. The notice lasts until the design changes again.
#include <QApplication>
#include <QCheckBox>
#include <QTextEdit>
#include <algorithm>

#include "ChangeItems.h"
#include "ChannelConcreteTestSupport.h"
#include "EingabeBeton.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace drawing_edge_click_main_window_test {

namespace {

struct EdgeClickCase {
    const char* name;
    int bemessung;  // 0 European, 1 US imperial, 2 US metric
    int sortOrder;  // the edge face clicked
    const char* edgeName;
};

class EdgeClickInMainWindow : public ChannelConcreteWindowTest,
                              public testing::WithParamInterface<EdgeClickCase> {
  protected:
    TfrmEingabeBeton* ConcretePanel() {
        return dynamic_cast<TfrmEingabeBeton*>(Form().PanelOfBar(TMainBar::xpBeton));
    }
    static QString Notice(int id, const char* edge) {
        return QString::fromStdString(GetRes(id)).replace("%s", edge);
    }
    bool HasEdge(int sortOrder) {
        const TGeometry& g = Form().CurrentPosition()->Geometry();
        switch (sortOrder) {
            case 22:
                return g.HasC1_1();
            case 23:
                return g.HasC1_2();
            case 24:
                return g.HasC2_1();
            default:
                return g.HasC2_2();
        }
    }
    QCheckBox* EdgeBox(int sortOrder) {
        TfrmEingabeBeton* p = ConcretePanel();
        QCheckBox* boxes[] = {p->chkRandabstandc11, p->chkRandabstandc12, p->chkRandabstandc21,
                              p->chkRandabstandc22};
        return boxes[sortOrder - 22];
    }
};

TEST_P(EdgeClickInMainWindow, SwitchesTheEdgeAsAnEditTheWindowShows) {
    const EdgeClickCase& c = GetParam();
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 9, "Bemessung": )" +
                     std::to_string(c.bemessung) + "}}");
    Form().show();
    Settle();
    ASSERT_NE(ConcretePanel(), nullptr);
    ASSERT_TRUE(grafik_->clicked);
    ASSERT_FALSE(HasEdge(c.sortOrder));
    Form().Project()->SetChanged(false);
    Form().UpdateCaption();
    calls_.clear();

    grafik_->clicked(c.sortOrder, {});
    Settle();
    EXPECT_TRUE(HasEdge(c.sortOrder));
    EXPECT_TRUE(EdgeBox(c.sortOrder)->isChecked());
    EXPECT_TRUE(Form().Project()->Changed());
    EXPECT_TRUE(Form().windowTitle().contains('*')) << Form().windowTitle().toStdString();
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "UpdateGrafik"), calls_.end()) << "redrawn";
    const QString on = Notice(kTextEdgeClickedOn, c.edgeName);
    EXPECT_EQ(Form().InputNoticeText(), on);
    EXPECT_TRUE(Form().HintBox()->toPlainText().startsWith(on));
    Form().grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-edge-clicked-%1.png").arg(c.name));

    grafik_->clicked(c.sortOrder, {});
    Settle();
    EXPECT_FALSE(HasEdge(c.sortOrder));
    EXPECT_FALSE(EdgeBox(c.sortOrder)->isChecked());
    EXPECT_EQ(Form().InputNoticeText(), Notice(kTextEdgeClickedOff, c.edgeName));

    // The next change of the design ends the notice.
    Change(ciBetondicke);
    Settle();
    EXPECT_EQ(Form().InputNoticeText(), QString());
}

INSTANTIATE_TEST_SUITE_P(Modes, EdgeClickInMainWindow,
                         testing::Values(EdgeClickCase{"europe_c11", 0, 22, "c1,1"},
                                         EdgeClickCase{"europe_c22", 0, 25, "c2,2"},
                                         EdgeClickCase{"us_imperial_c11", 1, 22, "ca1,1"},
                                         EdgeClickCase{"us_imperial_c21", 1, 24, "ca2,1"},
                                         EdgeClickCase{"us_metric_c12", 2, 23, "ca1,2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace drawing_edge_click_main_window_test
