#include "SectionProbe.h"

#include <cstdlib>

#include "GetResources.h"
#include "RegistryHelper.h"
#include "ScopedTempFolder.h"
#include "TextProvider.h"

namespace {

// One options folder for the whole test run, so that the user's settings never leak in; it goes
// with everything in it when the run ends.
void UseOwnOptionsFolder() {
    static const TScopedTempFolder folder("ankorade-section-tests");
    static const bool done = [] {
        ::setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        return true;
    }();
    (void)done;
}

}  // namespace

TReportProbe::TReportProbe(TProductMode mode, int limit) : fixture(mode), limit_(limit) {
    UseOwnOptionsFolder();
    // Every test starts with the switch off; the ones about seismic rows turn it on.
    SetSeismicSwitch(false);
    texts_ = std::make_unique<TGetResources>(lseng);
    SetTextProvider(texts_.get());
    module_ = std::make_unique<TdataModulReport>();
}

TReportProbe::~TReportProbe() {
    module_.reset();
    SetTextProvider(nullptr);
}

void TReportProbe::SetSeismicSwitch(bool on) {
    UseOwnOptionsFolder();
    TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", on, "Seismic");
}

void TReportProbe::Prepare() {
    TdataModulReport& m = *module_;
    m.UpdateReport(fixture.project, *fixture.position, &fixture.rails, &fixture.screws, &fixture.lengths);
    m.SetLimit(limit_);
    m.RestartNumbering();
    TVerificationOutcome outcome = m.Outcome();
    outcome.allOK = true;
    m.SetOutcome(outcome);
    TCustomLaststellung* governing = m.FindMassgebendeLaststellung();
    m.SetGoverningLoadPosition(governing);
    m.SetGoverning(-1, -1);
    if (dynamic_cast<TLaststellungEU*>(governing)) {
        m.GetInteraktionEU();
    } else if (dynamic_cast<TLaststellungUS*>(governing)) {
        m.GetInteraktionUS();
    }
}

void TReportProbe::SetSeismicFlags(bool n, bool vx, bool vy) { module_->SetSeismicShares({n, vx, vy}); }

void TReportProbe::StartChapter() {
    module_->AddNachweisHeadline("Interaction");
    module_->AddNachweisSubHeadline("");
}

int TReportProbe::RecordCount(const std::string& pipeline) const {
    if (const report::RowSource* source = module_->Pipeline(pipeline)) return source->RecordCount();
    ADD_FAILURE() << "no pipeline " << pipeline;
    return -1;
}
