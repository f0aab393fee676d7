// Every panel and dialog in each of the four languages shows its texts whole: no label, button,
// check box, combo entry, edit value or tree name is cut off by the room its layout gives it.
#include <QAction>
#include <QDialog>
#include <set>

#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "StandardPanels.h"
#include "TextFit.h"

namespace {

struct SceneCase {
    const char* name;
    int languageId;
    int bemessung;  // 0 European, 1 US imperial, 2 US metric
};

const SceneCase kScenes[] = {
    {"british_europe", 9, 0},      {"british_us_imperial", 9, 1}, {"us_imperial", 1033, 1},
    {"us_metric", 1033, 2},        {"dutch", 1043, 0},            {"polish", 1045, 0},
};

constexpr const char* kLoadIntroductions[] = {"actSchieneDirekt", "actBracketL", "actBracketPi",
                                              "actBracketGeneral"};

constexpr TInputPanelKind kAllPanelKinds[] = {
    TInputPanelKind::SchieneSchraube,  TInputPanelKind::Beton,           TInputPanelKind::BewehrungFlaeche,
    TInputPanelKind::BewehrungZug,     TInputPanelKind::BewehrungQuer,   TInputPanelKind::BewehrungQuerUS,
    TInputPanelKind::ProjektAnzeige,   TInputPanelKind::Projekt,         TInputPanelKind::Seismic,
    TInputPanelKind::SchieneDirekt,    TInputPanelKind::TopOfSlabBracket, TInputPanelKind::FrontFaceBracket,
    TInputPanelKind::GeneralBracket};

}  // namespace

class TextFit : public MainWindowTest, public testing::WithParamInterface<SceneCase> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterStandardInputPanels();
    }
    void TearDown() override {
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
    std::vector<TClippedText> clipped_;
    std::set<std::string> seen_;
};

TEST_P(TextFit, EveryBarAndDialogShowsItsTextsWhole) {
    const SceneCase& scene = GetParam();
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": )" + std::to_string(scene.languageId) +
                     R"(, "Bemessung": )" + std::to_string(scene.bemessung) + "}}");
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
    }
    dialogs_.onModal = [this](QDialog& dialog) {
        dialog.show();
        Settle();
        Collect(&dialog, dialog.metaObject()->className());
        return 0;
    };
    form.Action("actOptions")->trigger();
    form.Action("actInfo")->trigger();
    EXPECT_TRUE(clipped_.empty()) << clipped_.size() << " texts cut off:\n" << Describe(clipped_);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });
