// Every panel and dialog in each of the four languages shows its texts whole: no label, button,
// check box, combo entry, edit value or tree name is cut off by the room its layout gives it.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <set>

#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "CustomEingabeFenster.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "ProgressWindow.h"
#include "ProjectDialogs.h"
#include "ResultOverview.h"
#include "StandardPanels.h"
#include "TextFit.h"

namespace text_fit_test {

namespace {

struct SceneCase {
    const char* name;
    int languageId;
    int bemessung;  // 0 European, 1 US imperial, 2 US metric
};

const SceneCase kScenes[] = {
    {"british_europe", 9, 0}, {"british_us_imperial", 9, 1},
    {"us_imperial", 1033, 1}, {"us_metric", 1033, 2},
    {"dutch", 1043, 0},       {"polish", 21, 0},
};

constexpr const char* kLoadIntroductions[] = {"actSchieneDirekt", "actBracketL", "actBracketPi",
                                              "actBracketGeneral"};

constexpr TInputPanelKind kAllPanelKinds[] = {
    TInputPanelKind::SchieneSchraube,  TInputPanelKind::Beton,
    TInputPanelKind::BewehrungFlaeche, TInputPanelKind::BewehrungZug,
    TInputPanelKind::BewehrungQuer,    TInputPanelKind::BewehrungQuerUS,
    TInputPanelKind::ProjektAnzeige,   TInputPanelKind::Projekt,
    TInputPanelKind::Seismic,          TInputPanelKind::SchieneDirekt,
    TInputPanelKind::TopOfSlabBracket, TInputPanelKind::FrontFaceBracket,
    TInputPanelKind::GeneralBracket};

}  // namespace

class TextFit : public MainWindowTest, public testing::WithParamInterface<SceneCase> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterStandardInputPanels();
        // A change of the load introduction calculates; its overview, with the result tree, is
        // looked at in place of waiting for the user.
        TAnkoraMainForm::SetResultOverviewShower([this](TfrmResultOverview& overview) {
            overview.show();
            Settle();
            Collect(&overview, "TfrmResultOverview");
            overview.hide();
        });
    }
    void TearDown() override {
        TAnkoraMainForm::SetResultOverviewShower(nullptr);
        MainWindowTest::TearDown();
        for (TInputPanelKind kind : kAllPanelKinds) RegisterInputPanel(kind, nullptr);
        RegisterProjectPanels();
    }
    // Collects what root cuts off, each widget and text once.
    void Collect(const QWidget* root, const std::string& where) {
        for (TClippedText& c : FindClippedTexts(root)) {
            if (!seen_.insert(c.widget + "|" + c.text).second) continue;
            c.widget = where + ": " + c.widget;
            clipped_.push_back(c);
        }
    }
    // The seismic bar's design options show only for the categories C to F with an option chosen:
    // each option in turn, its bar open.
    void CollectSeismicOptions(const std::string& where) {
        TZorvXPBar* bar = Form().Bar(TMainBar::xpSeismic);
        if (!bar->isVisible()) return;
        TChannelLoads& loads = Form().CurrentPosition()->Loads();
        const TSeismicKategorieType category = loads.SeismicKategorieType();
        const TSeismicType option = loads.SeismicType();
        loads.SetSeismicKategorieType(seikCDEF);
        for (TSeismicType o : {seiOptionB, seiOptionC, seiOptionD}) {
            loads.SetSeismicType(o);
            Change(ciSeismicKategorie);
            bar->SetCollapsed(false);
            Settle();
            Collect(&Form(), where + " seismic option " + std::to_string(int(o)));
        }
        if (where == kLoadIntroductions[0])
            Form().grab().save(
                QStringLiteral(ANKORADE_SCREENSHOT_DIR "/app-seismic-options-%1.png").arg(GetParam().name));
        loads.SetSeismicKategorieType(category);
        loads.SetSeismicType(option);
        Change(ciSeismicKategorie);
        Settle();
    }
    std::vector<TClippedText> clipped_;
    std::set<std::string> seen_;
};

// Each load introduction with every bar opened in turn; the overviews of the calculations that
// the changes start are looked at too.
TEST_P(TextFit, EveryBarShowsItsTextsWhole) {
    const SceneCase& scene = GetParam();
    // The seismic bar too, where the method shows it.
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": )" + std::to_string(scene.languageId) +
                     R"(, "Bemessung": )" + std::to_string(scene.bemessung) +
                     R"(}, "Software\\Vandrek\\Supervisor": {"Seismic": 1}})");
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    for (const char* load : kLoadIntroductions) {
        dialogs_.answers = {mrYes, mrYes};
        form.Action(load)->trigger();
        Settle();
        for (int b = 0; b < kMainBarCount; ++b) {
            TZorvXPBar* bar = form.Bar(static_cast<TMainBar>(b));
            if (!bar->isVisible()) continue;
            bar->SetCollapsed(false);
            Settle();
            Collect(&form, load);
        }
        CollectSeismicOptions(load);
    }
    EXPECT_TRUE(clipped_.empty()) << clipped_.size() << " texts cut off:\n" << Describe(clipped_);
}

TEST_P(TextFit, EveryDialogShowsItsTextsWhole) {
    const SceneCase& scene = GetParam();
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": )" + std::to_string(scene.languageId) +
                     R"(, "Bemessung": )" + std::to_string(scene.bemessung) + "}}");
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    // The options and about dialogs run their own loop: they are looked at from inside it.
    for (const char* action : {"actOptions", "actInfo"}) {
        bool seen = false;
        QTimer::singleShot(50, &form, [this, &seen] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<TfrmCustomEingabeFenster*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                Settle();
                Collect(dialog, dialog->metaObject()->className());
                seen = true;
                dialog->Close();
            }
        });
        form.Action(action)->trigger();
        EXPECT_TRUE(seen) << action;
    }
    // The dialogs the program builds on demand, in the window's language.
    auto walk = [this](QDialog& dialog) {
        dialog.show();
        Settle();
        Collect(&dialog, dialog.metaObject()->className());
        dialog.hide();
    };
    TFormAddPosition addPosition(&form);
    addPosition.LoadResourceStrings();
    walk(addPosition);
    TFormEditProjekt editProject(&form);
    editProject.Project = form.Project();
    editProject.Init();
    walk(editProject);
    TfrmResultOverview overview(&form);
    walk(overview);
    std::unique_ptr<TfrmProgress> progress(ShowCalculationProgress(&form));
    Settle();
    Collect(progress.get(), "TfrmProgress");
    EXPECT_TRUE(clipped_.empty()) << clipped_.size() << " texts cut off:\n" << Describe(clipped_);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace text_fit_test
