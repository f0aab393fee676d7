// Directly loaded channel positions in the program's window on an X server: every tab draws the
// member, the plate and the loads, and is written to the build folder as
// grafik-attachment-<position>-<tab>.png for a person to look at. Only ink and bounds are
// checked, never pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "CadExportTestSupport.h"
#include "ChannelLoads.h"
#include "CurrentPosition.h"
#include "DesignGrafikView.h"
#include "Geometry.h"
#include "GetResources.h"
#include "GrafikWindow.h"
#include "OffscreenGL.h"
#include "PraxorParameter.h"
#include "ShownWindow.h"
#include "TextProvider.h"
#include "UserDialogs.h"
#include "WindowedGL.h"

namespace simple_anbauteil_gl_test {

namespace {

// Answers each message with OK and each file question with no choice, so no dialog can block the
// run. The texts are kept, and the test expects none at its end.
struct TAnbauteilDialogs : IUserDialogs {
    std::vector<std::string> messages;
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        messages.push_back(text);
        return mrOk;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Counts the pixels whose red, green and blue differences from the background add up to more than
// 48. Against a grey of 240, a grey of 224 gives 3 x 16 = 48 and is not counted, while 223 gives
// 51 and is.
int InkedPixels(const QImage& image, QRgb background) {
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background)) >
                48)
                ++n;
        }
    return n;
}

// The name goes into the picture's file name and, with its hyphens replaced, into the test's name.
struct PositionCase {
    const char* name;
    TChannelPosition cp;
};

class AttachmentPicturesGL : public ::testing::TestWithParam<PositionCase> {};

TEST_P(AttachmentPicturesGL, EveryTabDrawsThePositionAndIsPhotographedForAPerson) {
    REQUIRE_WINDOWED_GL();
    const PositionCase& c = GetParam();
    TGetResources texts(lseng);
    // The text provider and the dialogs are registered as pointers to locals, so both are reset to
    // null before this function ends.
    SetTextProvider(&texts);
    TAnbauteilDialogs dialogs;
    SetUserDialogs(&dialogs);
    {
        // This inner block destroys the window and the sample before the global pointers are reset
        // below.
        TSampleCatalogue catalogue;
        TSampleProject sample(pmEurope, 1000);
        TGeometry& g = sample.position->Geometry();
        g.SetChannelPosition(c.cp);
        g.SetBetondicke(c.cp == cpRippeUnten ? 400 : 250);
        g.SetHasC1_1(true);
        g.SetC1_1Schiene(150);
        if (c.cp == cpRippeSeitlich) {
            // Wide enough for the slab beside it to be drawn.
            g.SetHasC1_2(true);
            g.SetC1_2Schiene(200);
        }
        g.SetAnbauteildicke(15);
        g.SetAbstandsmontage(true);
        g.SetAbstand(10);
        TChannelLoads& loads = sample.position->Loads();
        loads.SetBemessungslasten(true);
        loads.SetLoadType(ltPair);
        // The load list is a TLoadPair only once the load type is ltPair, so the type is set first
        // and the cast is checked before use.
        auto* pair = dynamic_cast<TLoadPair*>(loads.LoadList());
        ASSERT_NE(pair, nullptr);
        pair->SetDistanceLoads(300);
        pair->Load()->SetNdesign(10);
        pair->Load()->SetVydesign(6);
        pair->Load()->SetVxdesign(3);
        // Declared before the window, and so destroyed after it: the window holds a pointer to
        // this source.
        TFixedPosition source(sample.position);

        TGrafikWindow window(TDesignGrafikView::Factory());
        window.SetProject(&sample.project);
        window.SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
        window.SetPositionSource(&source);
        ASSERT_TRUE(ShowAndDrawFirstFrame(window, {800, 500}));

        const TGrafikAnsicht kinds[3] = {gr3D, gr2DOben, gr2DSeite};
        const char* tabs[3] = {"3d", "plan", "side"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(tabs[i]);
            // The index runs through kinds and tabs alike, so both arrays must keep the order of
            // the window's pages; the next check catches a mismatch of the kinds.
            window.Pages()->setCurrentIndex(i);
            ASSERT_EQ(window.GrafikAnsicht(), kinds[i]);
            ASSERT_TRUE(ViewDrawn(window, kinds[i]));
            // Fitted again only after this tab has drawn a frame; the wait then lets the event
            // loop handle the repaint before the picture is taken.
            window.UpdateGrafikAndResetZoom();
            QTest::qWait(150);
            QImage shot;
            ASSERT_TRUE(window.GetSnapshot(shot));
            ASSERT_TRUE(shot.save(QDir(ANKORADE_SCREENSHOT_DIR)
                                      .filePath(QString("grafik-attachment-%1-%2.png").arg(c.name, tabs[i]))));
            // The top left corner serves as the background colour, so the drawing must not reach
            // into that corner.
            const QRgb background = shot.pixel(0, 0);
            const QRect drawn = scenetest::NonBackgroundBounds(shot, background, 24);
            ASSERT_FALSE(drawn.isEmpty()) << "a blank tab";
            // Zoomed to the whole member, which fills a good part of the view.
            EXPECT_GT(drawn.width(), shot.width() / 3);
            // At least a twentieth of the picture must be inked: for 800 x 500 pixels that is more
            // than 20000 of 400000. The width check above then asks for more than 266 pixels.
            EXPECT_GT(InkedPixels(shot, background), shot.width() * shot.height() / 20);
        }
        EXPECT_TRUE(dialogs.messages.empty());
    }
    SetUserDialogs(nullptr);
    SetTextProvider(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Positions, AttachmentPicturesGL,
                         ::testing::Values(PositionCase{"slab", cpDecke}, PositionCase{"wall", cpWand},
                                           PositionCase{"floor", cpBoden},
                                           PositionCase{"downstand-rib", cpRippeUnten},
                                           PositionCase{"side-rib", cpRippeSeitlich}),
                         [](const ::testing::TestParamInfo<PositionCase>& i) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so downstand-rib becomes downstand_rib.
                             std::string n = i.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace

}  // namespace simple_anbauteil_gl_test
