// The main window's side of the results overview: how it is bound and filled, the channel it
// reports, its own runs' ends, and the result bar's bolt button.

#include <QAction>

#include "AnkoraMain.h"
#include "CalculationSetup.h"
#include "CustomEingabe.h"
#include "InputPanelHost.h"
#include "OverviewCatalogues.h"
#include "ResultOverview.h"
#include "UserDialogs.h"

void TAnkoraMainForm::BindResultOverview(TfrmResultOverview& overview, TErgebnisTyp typ, bool canCalc) {
    overview.SetErgebnisTyp(typ);
    // The overview's choices and runs are input: they go to the session, which records them.
    overview.SetOnSelectChannel([this](const std::string& guid) { SelectChannel(guid); });
    overview.SetOnChooseBolt([this](const std::string& guid) { FSession->ChooseBolt(guid); });
    overview.SetOnCalcReady([this](TfrmResultOverview& o) { CalcReady(o); });
    overview.SetOnCalcReadyAll([this](TfrmResultOverview& o) { CalcReadyAll(o); });
    overview.SetOnInputChanged([this](TfrmResultOverview&) {
        FPanels->UpdatePanelEditors();
        FSession->RecordResult();
    });
    overview.SetCanCalc(canCalc);
    overview.SetPositionSource(FSession.get());
    overview.SetCatalogues({RailsList(), RailsLengthList(), ScrewList(), ScrewConnectionList()});
    overview.SetOnMessage([](const std::string& text, bool error) {
        UserDialogs().MessageDlg(text, error ? TMsgDlgType::mtError : TMsgDlgType::mtWarning, mbOK);
    });
    if (overview.Calculation() == nullptr)
        overview.AttachCalculation(
            MainWindowCalculationLock(), MainWindowCalcLibraryPath(), [](const QString& text) {
                UserDialogs().MessageDlg(text.toStdString(), TMsgDlgType::mtError, mbOK);
            });
}

void TAnkoraMainForm::FillResultOverview(TfrmResultOverview& overview, const TResult* single) {
    TResultTreeSource source;
    source.position = CurrentPosition();
    source.rails = RailsList();
    source.railLengths = RailsLengthList();
    source.rules = CurrentPosition()->ReinforcementShear().Bemessungsvorschrift();
    source.limit = GetUtilisationLimit();
    if (single != nullptr)
        overview.UpdateTreeSingle(source, *single);
    else
        overview.UpdateTree(source, CurrentPosition()->Channel().Typ());
}

void TAnkoraMainForm::SelectChannel(const std::string& guid) {
    // The drawing's follower draws the result of the channel recorded (ResultRecorded).
    FSession->ChooseChannel(guid);
    UpdateResultBar();
}

void TAnkoraMainForm::btnErgebnisSchraubeAnzeigeClick() {
    if (!CurrentPosition() || IsCalculating()) return;
    FErgebnisTyp = etSchieneSchraube;
    const TResult* result =
        CurrentPosition()->Results().GetResultByChannelGUID(CurrentPosition()->Channel().Typ());
    // Before any calculation there is nothing to show for the channel.
    if (result == nullptr) return;
    ShowResultOverview(etSchieneSchraube, true, result);
}

void TAnkoraMainForm::CalcReady(TfrmResultOverview&) {
    FSession->RecordResult();
    FXPBarAllowCollapse = true;
    OpenResultBar();
    // The edge distances may have moved and a bolt may have been chosen: every panel reads the
    // position again.
    FPanels->UpdatePanelEditors();
    CheckPlausibility();
    UpdateResultBar();
}

void TAnkoraMainForm::CalcReadyAll(TfrmResultOverview& overview) {
    // The run over every channel (after the edge optimisation) answered for the inputs as they now
    // stand: its results are kept as a Calculate's are. A failed run emptied the results: that too
    // replaced what the project held.
    if (HasCalculatedChannelResult())
        FSession->KeepCalculatedResults();
    else
        FSession->RecordResult();
    // Every result now holds this run's answer, not the one a result bar's run gave before it.
    if (FChoiceBeforeRun) FChoiceBeforeRun->calculatedBolt.clear();
    BindResultOverview(overview, FErgebnisTyp, true);
    FPanels->UpdatePanelEditors();
    CheckPlausibility();
    // Focuses the current channel's row, which reports that channel again.
    FillResultOverview(overview, nullptr);
    Action("actCalc")->setEnabled(true);
    Action("actPrintPreview")->setEnabled(true);
}
