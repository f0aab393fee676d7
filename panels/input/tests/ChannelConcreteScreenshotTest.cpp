// Pictures of the channel and the concrete panel in Europe and in US imperial, written to the build
// folder for a person to look at. The test checks geometry only.
#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include "ChannelConcretePanelTestSupport.h"
#include "EingabeBeton.h"
#include "EingabeSchieneSchraube.h"

namespace channel_concrete_screenshot_test {

using namespace channel_concrete_test;

namespace {

// Builds the channel and the concrete panel in a European and a US imperial position, embeds each
// in the bar and saves the bar as a PNG. Each test fills the position first and then embeds the
// panel, so the picture shows those values. Shoot does the common part, and a picture's look is
// never compared.
class ChannelConcreteScreenshot : public PanelFixture,
                                  public testing::WithParamInterface<std::pair<TProductMode, const char*>> {};

template <typename Panel>
void Shoot(TZorvXPBar* bar, QWidget* window, Panel*, int gridHeight, const QString& file) {
    // The window must be shown and its events handled before measuring, because Qt lays out and
    // paints shown widgets only then.
    window->show();
    QApplication::processEvents();
    EXPECT_GT(gridHeight, 0);
    EXPECT_GE(bar->ClientHeight(), gridHeight);
    const QPixmap shot = bar->grab();
    // A null pixmap ends Shoot here, so nothing is saved.
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ANKORADE_SCREENSHOT_DIR).filePath(file)));
}

TEST_P(ChannelConcreteScreenshot, ChannelPanel) {
    const auto [mode, name] = GetParam();
    SetMode(mode);
    // Both values are standard lengths of catalogue channel 102, whose rows list 300 mm beside 12
    // in.
    position_->Channel().SetLaenge(mode == pmUSA_imperial ? 12 : 300);
    position_->Geometry().SetAbstandsmontage(true);
    bar_->SetCaption(QString::fromStdString(Res(1092)));
    auto* p = Embed<TfrmEingabeSchieneSchraube>(true);
    Shoot(bar_, window_.get(), p, p->GetGridPanelHeight(p->gpSchieneSchraube),
          QStringLiteral("panel-channel-%1.png").arg(name));
}

TEST_P(ChannelConcreteScreenshot, ConcretePanel) {
    const auto [mode, name] = GetParam();
    SetMode(mode);
    position_->Geometry().SetHasC1_1(true);
    // The chamfer row is shown for this channel position, so the picture includes it.
    position_->Geometry().SetChannelPosition(cpTopOfSlabBracket);
    bar_->SetCaption(QString::fromStdString(Res(1087)));
    auto* p = Embed<TfrmEingabeBeton>(false);
    Shoot(bar_, window_.get(), p, p->GetGridPanelHeight(p->gpBeton),
          QStringLiteral("panel-concrete-%1.png").arg(name));
}

INSTANTIATE_TEST_SUITE_P(Modes, ChannelConcreteScreenshot,
                         testing::Values(std::make_pair(pmEurope, "europe"),
                                         std::make_pair(pmUSA_imperial, "us-imperial")),
                         [](const auto& info) {
                             return std::string(info.param.first == pmEurope ? "Europe" : "USImperial");
                         });

}  // namespace

}  // namespace channel_concrete_screenshot_test
