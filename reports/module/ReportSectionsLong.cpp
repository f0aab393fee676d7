// The long verification printout, what both methods share: the choice of the method's chapters
// and the start and end of the printout.

#include "CommonTypeDefs.h"
#include "PraxorParameter.h"
#include "ReportBearingCheck.h"
#include "ReportDataModul.h"
#include "ReportFatigueCheck.h"
#include "ReportLongChapter.h"

void PrintLongChapters(const TReportContext& context, bool governingFound, const TLongChapters& chapters) {
    if (governingFound) {
        chapters.tension();
        chapters.shear();
        chapters.interaction();
    }
    TBearingPressureCheck(context).AddLongBlock();
    TFatigueCheck(context).AddLongBlock();
}

void TdataModulReport::FillNachweiseLang() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillNachweiseEU();
            break;
        case pmUSA_imperial:
            FillNachweiseUSImperial();
            break;
        case pmUSA_metric:
            FillNachweiseUSMetric();
            break;
        default:
            break;
    }
}

void TdataModulReport::StartNachweiseLang() {
    SetBold("ppDBTextN2", true);
    Fn1 = Fn2 = Fn3 = 0;
    FLoadPointsChapter = -1;
    for (TPipeArray* arr : {&FNachweis1Array, &FNachweis2Array, &FNachweis3Array, &FNachweis4Array})
        arr->clear();
    FUseOberlastN = false;
    FUseOberlastV = false;
    FAllOK = true;
}

void TdataModulReport::ShowLoadPointsPicture(const std::string& Caption) {
    FLoadPointsChapter = Fn1;
    SetCaption("SubBracketLastpunkte_Caption", Cell(Caption), false);
}

void TdataModulReport::PublishVerificationRows() {
    ppJITPipeNachweis1.SetRecordCount(static_cast<int>(FNachweis1Array.size()));
    ppJITPipeNachweis2.SetRecordCount(static_cast<int>(FNachweis2Array.size()));
    ppJITPipeNachweis3.SetRecordCount(static_cast<int>(FNachweis3Array.size()));
    ppJITPipeNachweis4.SetRecordCount(static_cast<int>(FNachweis4Array.size()));
}
