// The builders every print run calls first: page header and footer, the two listings (tender texts
// and parts list, over every position of the project) and the section plan of the short and long
// report, which decides which statics sub-reports print and calls the section builders in a fixed
// order. The order of the calls is the order of the section numbers.
#include "ChannelLoads.h"
#include "Layout.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "ProgramVersion.h"
#include "ReportDataModul.h"
#include "ReportLanguage.h"
#include "ReportRecalculation.h"
#include "ReportSectionsBracket.h"
#include "ReportSectionsLoads.h"
#include "ReportSectionsSummary.h"
#include "TextProvider.h"

namespace {

// What the parts list says beside a position that was never calculated.
constexpr int kTextNotCalculated = 29003710;

// The text without the blanks around it.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An outside text (language module, catalogue, project) as a fragment: its RTF syntax characters
// escaped, its "®" raised.
std::string Fragment(const std::string& text) {
    return TdataModulReport::RaiseRegistered(Utf8(TRTF::Literal(Utf16(text))));
}

std::string WithRtfLineBreaks(const std::string& text) {
    const std::string lineBreak = Utf8(TRTF::LineBreak());
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += lineBreak;
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            out += lineBreak;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The statics sub-reports that the section plan switches.
const char* const kStatikParts[] = {"SubNEingabedaten",
                                    "SubEingabeDetail",
                                    "SubEingabeImages",
                                    "SubGesamtergebnis",
                                    "SubBracket2DGrafik",
                                    "SubBracketEingabe",
                                    "SubBracketEingabeSchrauben",
                                    "SubLasten",
                                    "SubBracketEinwirkung",
                                    "SubBracketLasten",
                                    "SubBracketLastpunkte",
                                    "SubBracketSeismicLasten",
                                    "SubBracketLastenTotal",
                                    "SubBracketLastpunkteGrafik",
                                    "SubNAnkerlasten",
                                    "SubNachweise",
                                    "SubLastpunkte",
                                    "SubSeismicLasten",
                                    "SubLastenTotal",
                                    "SubNZusammenfassung",
                                    "PageBreak"};

}  // namespace

int TdataModulReport::NumberOfLoads(const TPosition& position) {
    const TChannelLoads& loads = position.Loads();
    switch (loads.LoadType()) {
        case ltSingle:
            return 1;
        case ltPair:
            return 2;
        case ltRegular:
            if (auto* regular = dynamic_cast<const TLoadRegular*>(loads.LoadList()))
                return regular->NumberOfLoads();
            return 0;
        case ltnonregular:
            return loads.LoadList() ? loads.LoadList()->Count() : 0;
        case ltBracket: {
            // A bracket orders one bolt for each of its bolt positions.
            const TBracketScrewPositionList* bolts = position.Bracket().BracketScrewPositions();
            return bolts ? bolts->Count() : 0;
        }
    }
    return 0;
}

// ---- header and footer ------------------------------------------------------------------------------

void TdataModulReport::FillHeader() {
    const std::string sep = ": ";
    SetText("pplblBauvorhaben", Res(1653) + sep + (FProject ? FProject->Bauvorhaben() : ""));
    SetText("pplblBauteil", Res(1657) + sep + (FProject ? FProject->Bauteil() : ""));
    SetText("pplblPosition", Res(1654) + sep + (FPosition ? FPosition->Number() : ""));
    // The date as the report's language writes it, whatever the machine is set to.
    const QDate today = FToday.isValid() ? FToday : QDate::currentDate();
    SetText("pplblDatum", Res(1658) + sep + ReportDate(today, TextProvider().Languageselect()).toStdString());
    const std::string responsible = Res(1659) + sep + (FProject ? FProject->Bearbeiter() : "");
    const std::string address = FProject ? FProject->Anschrift() : "";
    SetText("ppMemoFirma", address.empty() ? responsible : address + "\n" + responsible);
}

void TdataModulReport::FillFooter() {
    SetText("pplblFooter1", Res(1265));
    SetText("pplblFooter2", Res(1266));
    SetText("pplblFooter3", Res(1267));
    SetText("pplblFooter4", Res(1268));
    SetText("pplblFooter5", Rich(Fragment(Res(1163)), 13));
    SetText("pplblFooter6", FormatText("%s %s", {Res(1655), GetFileVersionString()}));
}

// ---- tender texts and parts list -------------------------------------------------------------------

void TdataModulReport::FillAusschreibungstexte() {
    const bool europe = ProductMode() == pmEurope;
    SetText("pplblAusschreibungstext", Rich(Utf8(TRTF::Bold(Utf16(Fragment(Res(europe ? 1269 : 1723)))))));
    SetText("pplblMatPos", Res(1270));
    SetText("pplblAnzahl", Res(1271));
    SetText("pplblBezeichnung", Res(1272));
    FStueckliste.clear();
    if (FProject) {
        const TPositions& positions = FProject->Positions();
        for (int i = 0; i < positions.Count(); ++i) {
            const TPosition* pos = positions.Position(i);
            if (!pos) continue;
            const std::string railName = TPreCalculation::GetRailNameLong(FDBRails, FDBRailsLength, *pos);
            AddPipeRecord(FStueckliste, Rich(Fragment(railName)), "", "", "", "", pos->Anzahl(), 0);
            const TDBScrew* screw = FDBSCrews ? FDBSCrews->GetScrewByGUID(pos->Channel().Screw()) : nullptr;
            const TDBRail* rail = FDBRails ? FDBRails->GetRailByGUID(pos->Channel().Typ()) : nullptr;
            const std::string screwName =
                TPreCalculation::GetScrewNameLong(pos->ProductMode(), screw, rail ? rail->Bezeichnung() : "");
            if (screwName.empty()) continue;
            AddPipeRecord(FStueckliste, Rich(WithRtfLineBreaks(Fragment(screwName))), "", "", "", "",
                          pos->Anzahl() * NumberOfLoads(*pos), 0);
        }
    }
    ppJITPipeStueckliste.SetRecordCount(static_cast<int>(FStueckliste.size()));
}

void TdataModulReport::FillStueckliste() {
    const bool europe = ProductMode() == pmEurope;
    SetText("pplblStueckliste", Rich(Utf8(TRTF::Bold(Utf16(Fragment(Res(europe ? 1374 : 1724)))))));
    SetText("pplblStkMatpos", Res(1453));
    SetText("pplblStkAnzahl", Res(1454));
    SetText("pplblStkSchiene", Res(1455));
    SetText("pplblStkAnzahlSchrauben", Res(1454));
    SetText("pplblStkSchraube", Res(1009));
    SetText("pplblStkPosition", Res(1654));
    FStueckliste.clear();
    if (FProject) {
        const TPositions& positions = FProject->Positions();
        for (int i = 0; i < positions.Count(); ++i) {
            const TPosition* pos = positions.Position(i);
            if (!pos) continue;
            const TDBScrew* screw = FDBSCrews ? FDBSCrews->GetScrewByGUID(pos->Channel().Screw()) : nullptr;
            const std::string screwName = TPreCalculation::GetScrewName(pos->ProductMode(), screw);
            // Every position is listed; one that was never calculated says so beside its number,
            // so that nobody orders its parts as verified ones.
            const std::string number = StoredResultsPrintable(*pos)
                                           ? pos->Number()
                                           : (pos->Number().empty() ? "" : pos->Number() + " ") + "(" +
                                                 Res(kTextNotCalculated) + ")";
            AddPipeRecord(FStueckliste, TPreCalculation::GetRailNameShort(FDBRails, FDBRailsLength, *pos),
                          screwName, number, "", "", pos->Anzahl(),
                          screwName.empty() ? 0 : pos->Anzahl() * NumberOfLoads(*pos));
        }
    }
    ppJITPipeStueckliste.SetRecordCount(static_cast<int>(FStueckliste.size()));
}

// ---- section plan ------------------------------------------------------------------------------------

void TdataModulReport::FillStatik() {
    FSectionTrace.clear();
    const auto call = [this](const char* name, void (TdataModulReport::*builder)()) {
        FSectionTrace.emplace_back(name);
        (this->*builder)();
    };
    // A section builder over the context as it stands when its turn comes: the ones before it
    // may have found the governing anchor or failed a check.
    const auto build = [this](const char* name, const auto& builder) {
        FSectionTrace.emplace_back(name);
        builder(Context());
    };
    RestartNumbering();
    FLS = FindMassgebendeLaststellung();
    FSeismicShares = SeismicSharesOf(FLS);
    const bool us = ProductMode() != pmEurope;
    // What a second run finds must not depend on the first: every part starts from its layout default.
    for (const char* part : kStatikParts) SetVisible(part, true);

    if (FLS && FRail) {
        const bool longReport = FReportType == rtLang;
        const bool bracket = IsKonsole();
        SetVisible("SubLastpunkte", true);
        for (const char* part :
             {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik", "SubBracketEinwirkung",
              "SubBracketLasten", "SubBracketLastpunkte", "SubBracketSeismicLasten", "SubBracketLastenTotal",
              "SubBracketLastpunkteGrafik", "SubLasten", "SubSeismicLasten", "SubLastenTotal"})
            SetVisible(part, false);
        // These five tables show only when their builder runs in this run; no rows are left over from
        // an earlier run either.
        for (const TPipelineEntry& entry : PipelineTable())
            if (!entry.emptiedByRun) (this->*entry.source).SetRecordCount(0);
        DrawGeometrieImage();
        if (bracket && longReport) {
            SetVisible("SubLastpunkte", false);
            for (const char* part :
                 {"SubBracketEingabe", "SubBracketEingabeSchrauben", "SubBracket2DGrafik",
                  "SubBracketEinwirkung", "SubBracketLastpunkte", "SubBracketLastpunkteGrafik"})
                SetVisible(part, true);
            DrawBracketImages();
        }
        call("FillEingabedaten", &TdataModulReport::FillEingabedaten);
        if (bracket && !longReport) {
            SetVisible("SubBracketLastpunkte", true);
            // Traced by product mode, in the order of the enumeration.
            const char* names[] = {"FillBracketKurzEU", "FillBracketKurzUSImperial",
                                   "FillBracketKurzUSMetric"};
            build(names[ProductMode()], [](const TReportContext& c) { TBracketShortRows(c).Build(); });
        }
        const TSeismicType seismic = FPosition->Loads().SeismicType();
        if (!bracket) {
            SetVisible("SubLasten", true);
            build("FillLasten", [](const TReportContext& c) { TDesignLoadsSection(c).Build(); });
            if (us) {
                SetVisible("SubSeismicLasten", true);
                build("FillSeismicLasten", [](const TReportContext& c) {
                    TSeismicLoadsTable(c, TLoadTablePlace::Channel).Build();
                });
                if (seismic == seiOptionD) {
                    SetVisible("SubLastenTotal", true);
                    build("FillLastenTotal", [](const TReportContext& c) {
                        TTotalLoadsTable(c, TLoadTablePlace::Channel).Build();
                    });
                }
            }
        } else {
            if (longReport) {
                build("FillBracketEingabe", [](const TReportContext& c) { TBracketInputSection(c).Build(); });
                build("FillBracketSchrauben", [](const TReportContext& c) { TBracketBoltsTable(c).Build(); });
                build("FillBracketEinwirkung",
                      [](const TReportContext& c) { TBracketActionsSection(c).Build(); });
            }
            SetVisible("SubBracketLasten", true);
            SetVisible("SubBracketLastpunkte", true);
            build("FillBracketLasten", [](const TReportContext& c) { TBracketLoadsSection(c).Build(); });
            SetVisible("SubBracketSeismicLasten", true);
            build("FillBracketSeismicLasten",
                  [](const TReportContext& c) { TSeismicLoadsTable(c, TLoadTablePlace::Bracket).Build(); });
            if (seismic == seiOptionD) {
                SetVisible("SubBracketLastenTotal", true);
                build("FillBracketLastenTotal",
                      [](const TReportContext& c) { TTotalLoadsTable(c, TLoadTablePlace::Bracket).Build(); });
            }
        }
        if (longReport) {
            build("FillAnkerlasten", [](const TReportContext& c) { TAnchorLoadsSection(c).Build(); });
            call("FillNachweiseLang", &TdataModulReport::FillNachweiseLang);
        } else {
            call("FillNachweiseKurz", &TdataModulReport::FillNachweiseKurz);
        }
    } else {
        // Without a governing load position or a catalogue channel only the summary prints.
        for (const char* part : kStatikParts) SetVisible(part, false);
        SetVisible("SubNZusammenfassung", true);
        SetVisible("SubNachweiseKurz", false);
    }
    if (FPosition) {
        build("FillZusammenfassung", [](const TReportContext& c) { TSummarySection(c).Build(); });
    } else {
        // Without a position the summary has nothing to say, but the plan still names it.
        FSectionTrace.emplace_back("FillZusammenfassung");
    }
}

// ---- the print run -------------------------------------------------------------------------------------

void TdataModulReport::BeforePrint() {
    ResetPipelines();
    FitVerdictColumn();
    FillHeader();
    FillFooter();
    SetVisible("ppSubStueckliste", false);
    SetVisible("ppSubAusschreibungstext", false);
    SetVisible("SubStatik", false);
    switch (FReportType) {
        case rtStueckliste:
            SetVisible("ppSubStueckliste", true);
            FillStueckliste();
            break;
        case rtAuschreibungstexte:
            SetVisible("ppSubAusschreibungstext", true);
            FillAusschreibungstexte();
            break;
        case rtKurz:
        case rtLang:
            SetVisible("SubStatik", true);
            SetVisible("SubNachweiseKurz", FReportType == rtKurz);
            FillStatik();
            // Without a load position the short table stays hidden with the rest.
            if (!(FLS && FRail)) SetVisible("SubNachweiseKurz", false);
            break;
    }
}

void TdataModulReport::EndFirstPass() {
    if (!FLS || !FPosition) return;
    constexpr int kTextMovedAlongChannel = 29001924;
    constexpr int kTextBracketMovedAlongChannel = 29001925;
    const bool imperial = ProductMode() == pmUSA_imperial;
    const bool sliding = report_context::HasSlidingArea(*FPosition);
    const double tolerance = TPreCalculation::GetToleranz(FRail, *FPosition);
    const double deltaX = FLS->DeltaX();
    // The hard-conversion note follows its sentence after a space.
    const std::string conversion = imperial ? " " + Res(1686) : std::string();
    std::string note;
    std::string memo;
    if (!IsKonsole()) {
        const char* length = imperial ? "%.3f in" : "%.0f mm";
        memo = "SubLasten_M1";
        SetText(memo, "");
        const std::string position = FormatText(length, {deltaX});
        const std::string where = sliding ? FormatText(Res(1322), {position, FormatText(length, {tolerance})})
                                          : FormatText(Res(kTextMovedAlongChannel), {position});
        note = FormatText("%s\n%s %s", {Res(1321), where, Res(1323)});
    } else {
        // Whole millimetres, as the channel's note and the load tables print positions.
        const char* length = imperial ? "%.3f in" : "%.0f mm";
        // The stress the bearing-pressure check verified, in the units of the design method.
        const char* pressureFormat = imperial ? "%.0f psi" : "%.2f N/mm\u00B2";
        memo = "SubBracketLasten_M1";
        SetText(memo, "");
        const std::string position = FormatText(length, {deltaX});
        const std::string pressure = FormatText(pressureFormat, {BearingPressureSigmaOf(FLS)});
        note = sliding ? FormatText(Res(1726), {position, FormatText(length, {tolerance}), pressure})
                       : FormatText(Res(kTextBracketMovedAlongChannel), {position, pressure});
        if (!IsWithinLimit(BearingPressureEtaOf(FLS))) note += " " + Res(1628);
    }
    if (FMassgebendeDL >= 0)
        note += "\n" +
                FormatText(Res(1326), {std::string("(\u00B9)"), static_cast<long long>(FMassgebendeDL) + 1}) +
                conversion;
    SetText(memo, note);
    if (FMassgebendeAL >= 0)
        SetText("SubNAnkerlasten_M1",
                FormatText(Res(1325), {std::string("(\u00B2)"), static_cast<long long>(FMassgebendeAL) + 1}) +
                    conversion);
}

std::string TdataModulReport::DocumentTitle() const {
    constexpr int kTextShortReport = 29001910;
    constexpr int kTextLongReport = 29001911;
    constexpr int kTextPartsList = 29001912;
    constexpr int kTextTenderTexts = 29001913;
    switch (FReportType) {
        case rtKurz:
        case rtLang: {
            const std::string kind = Res(FReportType == rtKurz ? kTextShortReport : kTextLongReport);
            // A position without a number gives no title ending in "Position ".
            const std::string number = FPosition ? Trimmed(FPosition->Number()) : std::string();
            return number.empty() ? kind : kind + " - " + Res(1654) + " " + number;
        }
        case rtStueckliste:
        case rtAuschreibungstexte: {
            // The listings cover every position of the project: the project names them.
            const std::string kind = Res(FReportType == rtStueckliste ? kTextPartsList : kTextTenderTexts);
            const std::string project = FProject ? FProject->Bauvorhaben() : std::string();
            return project.empty() ? kind : kind + " - " + project;
        }
    }
    return Res(kTextLongReport);
}

report::Document TdataModulReport::Run() {
    BeforePrint();
    FReportMain->onEndFirstPass = [this](report::Report&, int) { EndFirstPass(); };
    // The layout leaves the template untouched, so the next run starts from the same layout.
    report::Document document = report::LayoutReport(*FReportMain);
    document.name = QString::fromStdString(DocumentTitle());
    document.locale = ReportLocale(TextProvider().Languageselect());
    return document;
}
