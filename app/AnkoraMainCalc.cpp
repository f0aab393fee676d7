// The main window's Calculate command: start, completion, the results overview it opens, and
// the overview's choice of a channel.

#include <QAction>
#include <QDialog>

#include "AnkoraMain.h"
#include "CalcDriver.h"
#include "CalculateCommand.h"
#include "CalculationLock.h"
#include "CalculationSetup.h"
#include "ChangeItems.h"
#include "CustomEingabe.h"
#include "OverviewCalculation.h"
#include "RegistryHelper.h"
#include "ResultOverview.h"
#include "UserDialogs.h"

namespace {

TAnkoraMainForm::TResultOverviewShower& OverviewShower() {
    static TAnkoraMainForm::TResultOverviewShower shower;
    return shower;
}

std::string& CalcLibraryOverride() {
    static std::string path;
    return path;
}

// The program creates the process-wide lock before any window; a window made without it (a
// tool, a test) still serialises its own runs.
std::mutex& LockForCalculations() {
    static std::mutex fallback;
    return HasCalculationLock() ? CalculationLock() : fallback;
}

}  // namespace

std::mutex& MainWindowCalculationLock() { return LockForCalculations(); }

std::string MainWindowCalcLibraryPath() {
    return CalcLibraryOverride().empty() ? ProfilonLibraryPath() : CalcLibraryOverride();
}

void TAnkoraMainForm::SetResultOverviewShower(TResultOverviewShower shower) {
    OverviewShower() = std::move(shower);
}

void TAnkoraMainForm::SetCalcLibraryPath(std::string path) { CalcLibraryOverride() = std::move(path); }

void TAnkoraMainForm::CreateCalculateCommand() {
    TCalculateCommand::THooks hooks;
    hooks.showError = [](const QString& text) {
        UserDialogs().MessageDlg(text.toStdString(), TMsgDlgType::mtError, mbOK);
    };
    FCalculate = std::make_unique<TCalculateCommand>(LockForCalculations(), MainWindowCalcLibraryPath(), this,
                                                     std::move(hooks));
    connect(FCalculate.get(), &TCalculateCommand::Succeeded, this, &TAnkoraMainForm::CalcSucceeded);
    connect(FCalculate.get(), &TCalculateCommand::Ended, this, &TAnkoraMainForm::CalcEnded);
    OnCalculate = [this] { CalcExecute(); };
}

bool TAnkoraMainForm::IsCalculating() const { return FCalculate && FCalculate->IsRunning(); }

void TAnkoraMainForm::CalcExecute() {
    if (!CurrentPosition() || IsCalculating()) return;
    // The result bar's runs (its channel button, a click on its header) ask for the current
    // channel's results: they calculate it with the chosen bolt and keep both while they pass,
    // instead of choosing the governing one (the Calculate command's rule).
    const bool keepChannel = FErgebnisSchieneAnzeigeClick || FResultBarRun;
    FErgebnisSchieneAnzeigeClick = false;
    FResultBarRun = false;
    FErgebnisTyp = etSchiene;
    FXPBarAllowCollapse = false;
    FChoiceBeforeRun.reset();
    if (keepChannel)
        FChoiceBeforeRun =
            TChoiceBeforeRun{CurrentPosition()->Channel().Typ(), CurrentPosition()->Channel().Screw(), {}};
    // The session prepares and runs it (a list built afresh gets its checks, irregular loads are
    // sorted); the window only shows what that changed.
    const bool freshList = CurrentPosition()->Results().Count() == 0;
    Action("actCalc")->setEnabled(false);
    const int32_t code = FCalculate->Start(*FSession, GetUtilisationLimit(), keepChannel);
    if (freshList) ShowPlausibility();
    if (code == kSessionCalculationRunning) {
        // The sorted loads: no change of an input, so the grid only shows them again.
        if (TfrmCustomEingabe* load = EingabeBelastung();
            load && CurrentPosition()->Loads().LoadType() == ltnonregular)
            load->NotifyChange(ciFullRefresh);
        return;
    }
    Action("actCalc")->setEnabled(true);
    FChoiceBeforeRun.reset();
    if (code != kSessionNothingToCalculate) return;
    if (CurrentPosition()->Results().Count() > 0)
        ShowResultOverview(
            etGlobalError, false,
            CurrentPosition()->Channel().EinzelSchiene() ? CurrentPosition()->Results().Items(0) : nullptr);
}

void TAnkoraMainForm::CalcSucceeded() {
    // The session has finished the run: its checks ran again.
    ShowPlausibility();
    FXPBarAllowCollapse = true;
    // The bar opens behind the overview with this run's channel, never with what it showed before.
    UpdateResultBar();
    OpenResultBar();
    if (FClosingDuringCalc) return;
    if (FChoiceBeforeRun)
        if (const TResult* kept =
                CurrentPosition()->Results().GetResultByChannelGUID(FChoiceBeforeRun->channel))
            FChoiceBeforeRun->calculatedBolt = kept->ScrewGUID();
    const bool taken = ShowResultOverview(FErgebnisTyp, true, nullptr) == QDialog::Accepted;
    if (!taken && FChoiceBeforeRun) RestoreChoiceBeforeRun(*FChoiceBeforeRun);
}

// Escape after a result bar's run: the run was a look at the results, not a new choice. Without a
// bolt chosen before, the channel takes the one its result was calculated with. The bolt choice of
// another channel in the overview blanked the bolt of this channel's result, whose answer is still
// the run's: it names that bolt again, so that the result bar shows the bolt the position holds.
void TAnkoraMainForm::RestoreChoiceBeforeRun(const TChoiceBeforeRun& before) {
    FSession->ChooseChannel(before.channel);
    FSession->NameCalculatedBolt(before.calculatedBolt);
    if (!before.bolt.empty()) FSession->ChooseBolt(before.bolt);
    UpdateResultBar();
}

void TAnkoraMainForm::CalcEnded() {
    FChoiceBeforeRun.reset();
    UpdateResultBar();
    Action("actCalc")->setEnabled(true);
    Action("actPrintPreview")->setEnabled(true);
}

int TAnkoraMainForm::ShowResultOverview(TErgebnisTyp typ, bool canCalc, const TResult* single) {
    TfrmResultOverview overview(nullptr, IsSupervisorRails());
    BindResultOverview(overview, typ, canCalc);
    FillResultOverview(overview, single);
    // The bolt view calculates the channel with its bolt at once; its end reaches CalcReady.
    if (single != nullptr && typ == etSchieneSchraube) overview.ShowBoltView();
    if (OverviewShower())
        OverviewShower()(overview);
    else
        overview.exec();
    // The overview's run, if one is still going, must end before the dialog goes.
    if (overview.Calculation() != nullptr) overview.Calculation()->WaitForFinish();
    return overview.result();
}
