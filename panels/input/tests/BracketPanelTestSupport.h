#pragma once
// A bracket position in a project, the main window's left column around one load bar, and the
// change handler reduced to what the bracket panels take part in: every change is passed to the
// panel's NotifyChange and then reset, and the drawing requests are recorded.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChannelLoads.h"
#include "CurrentPosition.h"
#include "CustomEingabe.h"
#include "DesignRules.h"
#include "Geometry.h"
#include "GetResources.h"
#include "GrafikChanges.h"
#include "InputDefaults.h"
#include "InputPanels.h"
#include "PraxorParameter.h"
#include "RegistryHelper.h"
#include "StandardPanels.h"
#include "TextProvider.h"
#include "ZorvXPBar.h"

// The British texts (the US English module in the US modes) for the whole test program, bound
// again for each host: a test of another fixture may have bound texts of its own meanwhile.
inline void BindBracketTestTexts(TLanguageselect language) {
    static std::unique_ptr<TGetResources> texts;
    static TLanguageselect bound = lsdeu;
    if (!texts || bound != language) {
        SetTextProvider(nullptr);
        texts = std::make_unique<TGetResources>(language, ANKORADE_TEST_DLL_DIR);
        bound = language;
    }
    SetTextProvider(texts.get());
}

inline const char* ModeName(TProductMode mode) {
    switch (mode) {
        case pmEurope:
            return "Europe";
        case pmUSA_imperial:
            return "USimperial";
        case pmUSA_metric:
            return "USmetric";
    }
    return "?";
}

class BracketPanelHost {
  public:
    BracketPanelHost(TInputPanelKind kind, TProductMode mode, int leftColumnHeight = 1200) {
        // Options (the fire switch among them) go to a file of this test only.
        qputenv("ANKORADE_USER_OPTIONS", QDir(options.path()).filePath("options.json").toUtf8());
        BindBracketTestTexts(mode == pmEurope ? lseng : lsusa);
        RegisterStandardInputPanels();

        position = project.Positions().NewPosition();
        position->Einstellungen().SetBemessungsverfahren(mode);
        position->Loads().SetLoadType(ltBracket);
        position->Geometry().SetChannelPosition(ChannelPositionOf(kind));
        position->Channel().SetLaenge(mode == pmUSA_imperial ? 40 : 1000);
        project.SetOnDataChanged([this](void*, bool) { ChangeHandler(); });

        window.resize(340, leftColumnHeight);
        leftColumn = new QWidget(&window);
        leftColumn->setObjectName("pnlMainLeft");
        leftColumn->setGeometry(0, 0, 340, leftColumnHeight);
        auto* layout = new QVBoxLayout(leftColumn);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        bar = new TZorvXPBar(leftColumn);
        bar->setObjectName("xpBelastung");
        bar->SetFading(false);
        results = new TZorvXPBar(leftColumn);
        results->setObjectName("xpErgebnis");
        results->SetFading(false);
        results->SetClientHeight(60);
        layout->addWidget(bar);
        layout->addWidget(results);
        layout->addStretch(1);

        // As the main window does when a position becomes a bracket position: create, reset,
        // bind again.
        panel = MakeInputPanel(kind);
        panel->SetParentHandle(&window);
        // Without a session, an edit is written at once and the project's notice runs the handler.
        edits.Bind(&project, Source());
        panel->SetSessionEdits(&edits);
        panel->Init(&project, Source(), nullptr, bar);
        SetInputDefaults(*position);
        panel->UpdateEditoren();
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }

    ~BracketPanelHost() {
        project.SetOnDataChanged(nullptr);
        ReleasePanel(panel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static TChannelPosition ChannelPositionOf(TInputPanelKind kind) {
        if (kind == TInputPanelKind::TopOfSlabBracket) return cpTopOfSlabBracket;
        if (kind == TInputPanelKind::FrontFaceBracket) return cpFrontFaceBracket;
        return cpGeneralBracket;
    }

    // A change made elsewhere, reported as the editors do.
    void Change(int tag) {
        project.SetLastChangedItem(tag);
        project.SetChanged(true);
    }

    bool Redrawn() const { return drawing == std::vector<TGrafikUpdateAction>{uaUpdate, uaZoomLasten}; }

    static void SetFireFeature(bool on) {
        TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", on, "FireResistance");
    }

    // Writes the panel as a picture for a person to look at.
    void Screenshot(const std::string& name) {
        QCoreApplication::processEvents();
        window.grab().toImage().save(QString::fromStdString(std::string(ANKORADE_SCREENSHOT_DIR "/") + name));
    }

    QTemporaryDir options;
    TProject project;
    TPosition* position = nullptr;
    // The panels read the fixture's position through this, as the program's read the session.
    TFixedPosition source_;
    const ICurrentPosition* Source() {
        source_.Set(position);
        return &source_;
    }
    TDirectEdits edits;
    QWidget window;
    QWidget* leftColumn = nullptr;
    TZorvXPBar* bar = nullptr;
    TZorvXPBar* results = nullptr;
    TfrmCustomEingabe* panel = nullptr;
    std::vector<TGrafikUpdateAction> drawing;
    std::vector<int> changes;

  private:
    // The session's design rules first, then the panel; the drawing answers the change by its own
    // table, after the panel, as it does in the program.
    void ChangeHandler() {
        changes.push_back(project.LastChangedItem());
        ApplyDesignRules(*position, project.LastChangedItem(),
                         {position->ProductMode(), false, nullptr, nullptr});
        if (panel) panel->NotifyChange(project.LastChangedItem());
        for (TGrafikUpdateAction a : GrafikFollowUpOf(project.LastChangedItem(), *position).actions)
            drawing.push_back(a);
        project.SetLastChangedItem(0);
    }
};
