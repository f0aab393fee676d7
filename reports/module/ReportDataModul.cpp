/*
 * Collects the rows, texts and pictures of the statics report for one position and hands them to
 * the layout. UpdateReport comes first, as it sets the position, the catalogue rows and the limit
 * that the rest reads. Section builders get a context with this module as their row sink; their
 * rows land in flat arrays tied together by running numbers, and pipelines are told how many rows
 * there are. Texts, visibility and pictures go to layout elements looked up by name. The overall
 * result is shared state that failing checks turn false along the way.
 */
#include "ReportDataModul.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "Metafile.h"
#include "ParameterNachweis.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "ReportDecisive.h"
#include "ReportLongTexts.h"
#include "TextProvider.h"

namespace {

// The formula texts' comparison sign.
constexpr const char* kLessEqual = "\u2264";

constexpr int kTextNotDecisive = 1335;
using sections::kTextAnchorCaption;
using sections::kTextLoadCaption;

}  // namespace

TdataModulReport::TdataModulReport() {
    // Chinese texts need the Chinese face in every rich text the module makes.
    FRTF.SetLanguage(TextProvider().Languageselect() == lschn ? ltChn : ltNone);
    BindPipelines();
    BuildLayout();
}

TdataModulReport::~TdataModulReport() = default;

std::string TdataModulReport::Res(int id) { return GetRes(id); }

std::string TdataModulReport::Rich(const std::string& fragment, int fontSize) const {
    return Utf8(FRTF.UnicodeText(Utf16(fragment), fontSize));
}

// Copies the text in pieces: the part before each sign, then its raised form, then on from behind
// the sign. The step is mark.size() and not 1, because the sign takes more than one byte in UTF-8.
// A text without the sign comes back unchanged.
std::string TdataModulReport::RaiseRegistered(const std::string& text) {
    static const std::string mark = "\u00AE";
    const std::string raised = Utf8(TRTF::Super(u"\u00AE"));
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
        out.append(text, from, at - from);
        out += raised;
        from = at + mark.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Without a position the report counts as European, so callers need no null check.
TProductMode TdataModulReport::ProductMode() const { return FPosition ? FPosition->ProductMode() : pmEurope; }

bool TdataModulReport::IsKonsole() const { return FPosition && FPosition->Geometry().IsKonsole(); }

// ---- hand-off ---------------------------------------------------------------------------------------

void TdataModulReport::UpdateReport(TProject& Project, TPosition& Position, TDBRailsList* DBRails,
                                    TDBScrewslist* DBScrews, TDBRailsLengthlist* DBRailsLength) {
    // The option is read again at each hand-off, so a changed setting counts from the next
    // UpdateReport on. The module keeps plain pointers to the project, the position and the lists,
    // which therefore have to outlive the output made from them.
    TPraxorRegistry options;
    options.Load();
    FLimit = options.Auslastung105 ? 105 : 100;
    FProject = &Project;
    FPosition = &Position;
    FDBRails = DBRails;
    FDBSCrews = DBScrews;
    FDBRailsLength = DBRailsLength;
    // Looked up by the GUIDs the position holds at this moment. If its channel or bolt changes
    // afterwards, UpdateReport has to run again, or the report would combine the new position with
    // the old catalogue rows.
    FRail = DBRails ? DBRails->GetRailByGUID(Position.Channel().Typ()) : nullptr;
    FScrew = DBScrews ? DBScrews->GetScrewByGUID(Position.Channel().Screw()) : nullptr;
}

// ---- row routines ------------------------------------------------------------------------------------

TRowTable TdataModulReport::Table(TReportTable table) {
    switch (table) {
        case TReportTable::PartsList:
            return {FStueckliste, ppJITPipeStueckliste};
        case TReportTable::InputData:
            return {FEingabeArray, ppJITPipeEingabedaten};
        case TReportTable::OverallResult:
            return {FGesamtErgArray, ppJITPipeGesamterg};
        // Leaves the switch for the return at the end, so the function also has a result for a
        // value outside the enumeration.
        case TReportTable::Loads:
            break;
        case TReportTable::Notes:
            return {FZusFassungArray, ppJITPipeHinweise};
        case TReportTable::BracketInput:
            return {FBracketEingabeArray, ppJITPipeBracketEingabe};
        case TReportTable::BracketBolts:
            return {FBracketEingabeSchraubenArray, ppJITPipeBracketEingabeSchrauben};
        case TReportTable::BracketActions:
            return {FBracketEinwirkungArray, ppJITPipeBracketEinwirkung};
        case TReportTable::BracketLoads:
            return {FBracketLastenArray, ppJITPipelineBracketLasten};
        case TReportTable::SeismicLoads:
            return {FSeismicLastenArray, ppJITPipelineSeismicLasten};
        case TReportTable::BracketSeismicLoads:
            return {FBracketSeismicLastenArray, ppJITPipelineBracketSeismicLasten};
        case TReportTable::TotalLoads:
            return {FLastenTotalArray, ppJITPipelineLastenTotal};
        case TReportTable::BracketTotalLoads:
            return {FBracketLastenTotalArray, ppJITPipelineBracketLastenTotal};
    }
    return {FBelastungenArray, ppJITPipeBelastungen};
}

const TPipeArray& TdataModulReport::Rows(TReportTable table) const {
    // Table only hands out the references; reading through them changes nothing.
    return const_cast<TdataModulReport*>(this)->Table(table).rows;
}

const TPipeArray& TdataModulReport::VerificationRows(int level) const {
    switch (level) {
        case 1:
            return FNachweis1Array;
        case 2:
            return FNachweis2Array;
        case 3:
            return FNachweis3Array;
        // Levels 1 to 3 are headlines, subheadlines and check texts; any other number gives the
        // formula rows.
        default:
            return FNachweis4Array;
    }
}

const TPipeArrayKurzNachweis& TdataModulReport::ShortCheckRows(int level) const {
    return level == 1 ? FNachweisKurz1Array : FNachweisKurz2Array;
}

const report::RowSource* TdataModulReport::Pipeline(const std::string& name) const {
    for (const TPipelineEntry& entry : PipelineTable()) {
        // The table holds pointers to members, which become actual pipelines only when applied to
        // this module.
        const report::RowSource& pipe = this->*entry.source;
        if (pipe.Name().toStdString() == name) return &pipe;
    }
    return nullptr;
}

void TdataModulReport::SetRecordCount(TComputedTable table, int count) {
    (table == TComputedTable::DesignLoads ? ppJITPipeLasten : ppJITPipeAnkerlasten).SetRecordCount(count);
}

TVerificationOutcome TdataModulReport::Outcome() const {
    // The values are matched to the fields by position. Reordering the fields of
    // TVerificationOutcome could swap the two limit flags or the two load numbers without a
    // compile error.
    return {FAllOK, FUseOberlastN, FUseOberlastV, FMassgebendeAL, FMassgebendeDL};
}

void TdataModulReport::SetOutcome(const TVerificationOutcome& outcome) {
    FAllOK = outcome.allOK;
    FUseOberlastN = outcome.dynamicLimitN;
    FUseOberlastV = outcome.dynamicLimitV;
    SetGoverning(outcome.governingAnchor, outcome.governingLoad);
}

void TdataModulReport::SetCaption(const std::string& name, const std::string& text, bool bold) {
    SetText(name, text);
    // Bold is only ever switched on here. A caption that is already bold stays so when set again
    // with bold false; SetBold has to clear it.
    if (bold) SetBold(name, true);
}

std::string TdataModulReport::Cell(const std::string& rtf) const { return Rich(rtf, 20); }

void TdataModulReport::HideHeadlineAndLiftHeadings(const std::string& table) {
    SetVisible(table + "_Headline", false);
    for (int i = 1; i <= 5; ++i) {
        // moveTop shifts the heading and keeps its height, so it takes the place of the hidden
        // headline. Tables with fewer than five headings are fine, as names that are not found are
        // skipped.
        if (report::Element* heading = Component(table + "_H" + std::to_string(i))) heading->rect.moveTop(0);
    }
}

// Needs a position, because the pointer is dereferenced. The context copies the pointers, the
// limit and the shares as they stand now, so the result, governing load position and shares must
// be set before it is made. Its row sink is this module, which it must not outlive.
TReportContext TdataModulReport::Context() {
    return TReportContext{*FPosition, FResult,        FLS,    FRail, FScrew,
                          FDBRails,   FDBRailsLength, FLimit, *this, FSeismicShares};
}

// Detail is a row's own number and Master that of the row it belongs to: a subheadline with Master
// 3 stands under the headline with Detail 3. A 0 means that there is no parent, or that nothing
// hangs below the row.
void TdataModulReport::AddPipeRecord(TPipeArray& Arr, const std::string& s1, const std::string& s2,
                                     const std::string& s3, const std::string& s4, const std::string& s5,
                                     int32_t Master, int32_t Detail) {
    Arr.push_back(TPipeRecord{s1, s2, s3, s4, s5, Master, Detail});
}

void TdataModulReport::AddKurzRecord(TPipeArrayKurzNachweis& Arr, const std::string& s1,
                                     const std::string& s2, double Value, bool Marked, int32_t Master,
                                     int32_t Detail) {
    Arr.push_back(TPipeRecordKurzNachweis{s1, s2, std::string(), Value, Marked, Master, Detail, true});
}

std::string TdataModulReport::NumberHeadline(int Level, const std::string& Text) {
    std::string number;
    // A new main number restarts the second one: after "2. " come "2.1 " and "2.2 ", then "3. "
    // and "3.1 ". Other levels return an empty text and leave both counters alone.
    if (Level == 1) {
        ++FNumArray[0];
        FNumArray[1] = 0;
        number = FormatText("%d. ", {static_cast<long long>(FNumArray[0])});
    } else if (Level == 2) {
        ++FNumArray[1];
        number = FormatText("%d.%d ",
                            {static_cast<long long>(FNumArray[0]), static_cast<long long>(FNumArray[1])});
    } else {
        return {};
    }
    // The number is used up even when there is nothing to head.
    return Text.empty() ? std::string() : number + Text;
}

void TdataModulReport::AddNachweisHeadline(const std::string& Text) {
    ++Fn1;
    AddPipeRecord(FNachweis1Array, NumberHeadline(1, Text), "", "", "", "", 0, Fn1);
}

void TdataModulReport::AddNachweisSubHeadline(const std::string& Text) {
    // Fn2 is a link number, not the printed one, and it runs on across headlines. Restarting it
    // with each headline would give two subheadlines the same number and mix up their check texts.
    // The headline has to be added first, since Fn1 ties this row to it.
    ++Fn2;
    AddPipeRecord(FNachweis2Array, NumberHeadline(2, Text), "", "", "", "", Fn1, Fn2);
}

void TdataModulReport::AddNachweisText(const std::string& Text, const std::string& Suffix,
                                       bool ShowUnperformed, const TNachweis* Nachweis) {
    // Counted up even if no row follows. Formula rows added after a skipped check then carry a
    // number that no text row has, and do not end up under the check before it.
    ++Fn3;
    if (Nachweis && Nachweis->NachweisGefuehrt()) {
        std::string mark = Res(kTextOK);
        // One check beyond the limit fails the whole report; a later passing check does not set
        // FAllOK back to true.
        if (!IsWithinLimit(Nachweis->Eta())) {
            mark = Res(kTextNotOK);
            FAllOK = false;
        }
        AddPipeRecord(FNachweis3Array, Text + Suffix, mark, "", "", "", Fn2, Fn3);
    } else if (ShowUnperformed) {
        AddPipeRecord(FNachweis3Array, Text + Suffix, "", "", "", "", Fn2, Fn3);
        // A check that exists but was not carried out gets a line saying it is not decisive. With
        // no check object at all, the text stands alone.
        if (Nachweis) AddNachweisFormel(Res(kTextNotDecisive), "", {}, -1);
    }
}

void TdataModulReport::AddNachweisFormel(const std::string& Caption, const std::string& Fmt,
                                         const std::vector<FormatArg>& Args, double Eta) {
    std::string line = FormatText(Fmt, Args);
    if (Eta > -1) {
        // 101 passes only under the 105 limit, so this asks whether the option is on. With it, 98
        // prints "≤ 1.00", 103 "≈ 1.00" and 107 "> 1.00"; without it, 98 prints "≤ 1" and 103 ">
        // 1". The sign is only text: the overall result is not touched here.
        if (IsWithinLimit(101)) {  // the 105 % option: "≈ 1.00" between 100 and 105
            const char* sign = Eta > 105 ? " > " : Eta > 100 ? " \u2248 " : " \u2264 ";
            line += sign + FormatText("%.2f", {1.0});
        } else if (Eta > 100) {
            line += " > 1";
        } else if (Eta >= 0) {
            line += std::string(" ") + kLessEqual + " 1";
        }
    }
    AddPipeRecord(FNachweis4Array, Rich(Caption), Rich(line), "", "", "", Fn3, 0);
}

// Has to run before the first short check, as it would wipe rows and failures already recorded.
// Fn1 also numbers the headlines of the long printout, so the two kinds of rows cannot be filled
// alternately.
void TdataModulReport::BeginShortChecks() {
    Fn1 = 0;
    FNachweisKurz1Array.clear();
    FNachweisKurz2Array.clear();
    FUseOberlastN = false;
    FUseOberlastV = false;
    FAllOK = true;
}

void TdataModulReport::PublishShortChecks() {
    // The counts are taken now; short rows added later need another call to be counted.
    ppJITPipeNachweisKurz1.SetRecordCount(static_cast<int>(FNachweisKurz1Array.size()));
    ppJITPipeNachweisKurz2.SetRecordCount(static_cast<int>(FNachweisKurz2Array.size()));
}

void TdataModulReport::AddKurzHeadline(const std::string& Text, double Eta) {
    ++Fn1;
    AddKurzRecord(FNachweisKurz1Array, Text, "", Eta, false, 0, Fn1);
}

void TdataModulReport::AddKurzZeile(const std::string& Text, const std::string& Fmt,
                                    const std::vector<FormatArg>& Args, double Eta) {
    // Belongs to the latest short headline through Fn1, so AddKurzHeadline has to come first.
    AddKurzRecord(FNachweisKurz2Array, Text, Rich(FormatText(Fmt, Args)), Eta, false, Fn1, 0);
}

void TdataModulReport::AddKurzUnverified(const std::string& Text, const std::string& Reason) {
    AddKurzRecord(FNachweisKurz2Array, Text, Rich(Reason), 0, false, Fn1, 0);
    // The row just added is the last one. Clearing the flag keeps its 0 from being read as a
    // calculated utilisation of 0 %.
    FNachweisKurz2Array.back().hasValue = false;
}

void TdataModulReport::AddEingabeRow(const std::string& Caption, const std::string& Value) {
    AddPipeRecord(FEingabeArray, Caption, Rich(Value), "", "", "", 0, 0);
}

// The same rule as TReportContext::IsWithinLimit. Change both together, or the marks set here and
// the failures reported by the section builders would follow different limits.
bool TdataModulReport::IsWithinLimit(double Eta) const { return FLimit == 105 ? Eta <= 105 : Eta <= 100; }

// ---- governing load position -------------------------------------------------------------------------

TResult* ReportedResult(const TPosition& position) {
    TResult* result = position.Results().GetResultByChannelGUID(position.Channel().Typ());
    // A result for this channel that was calculated with another bolt counts as none, so its
    // figures are not printed beside the bolt now chosen.
    return result && result->ScrewGUID() == position.Channel().Screw() ? result : nullptr;
}

TCustomLaststellung* TdataModulReport::FindMassgebendeLaststellung() {
    // Cleared first, so that both early returns leave no result of an earlier position behind.
    // Besides returning the load position, the call sets FResult, which Context passes on.
    FResult = nullptr;
    if (!FPosition) return nullptr;
    FResult = ReportedResult(*FPosition);
    if (!FResult) return nullptr;
    return FResult->Laststellungslist().GetMaxLaststellung(
        FPosition->ReinforcementShear().Bemessungsvorschrift(), true, FLimit);
}

template <typename TLaststellung>
TInteraktionOf<typename TLaststellung::TRecord> TdataModulReport::GoverningInteraktion() {
    TInteraktionOf<typename TLaststellung::TRecord> out;
    auto* ls = dynamic_cast<TLaststellung*>(FLS);
    // If the governing load position is of the other kind or missing, the caller gets an empty
    // record and the stored governing numbers stay as they were.
    if (!ls || !FPosition) return out;
    out.Record = ls->GetInteraktion(FPosition->ReinforcementShear().Bemessungsvorschrift(), true, FLimit);
    // Kept in the module as well, because Outcome reports them. The numbers are positions in this
    // load position's own lists and mean nothing in another one's.
    FMassgebendeAL = out.Record.AnchorID;
    FMassgebendeDL = out.Record.LoadID;
    out.AnchorCaption = decisive::LoadCaption(kTextAnchorCaption, out.Record.AnchorID);
    out.LoadCaption = decisive::LoadCaption(kTextLoadCaption, out.Record.LoadID);
    out.AnchorLoad = ls->Ankerlasten().Items(out.Record.AnchorID);
    out.DesignLoad = ls->Bemessungslasten().Items(out.Record.LoadID);
    return out;
}

TInteraktionEU TdataModulReport::GetInteraktionEU() { return GoverningInteraktion<TLaststellungEU>(); }
TInteraktionUS TdataModulReport::GetInteraktionUS() { return GoverningInteraktion<TLaststellungUS>(); }

// ---- seismic markers, fire suffix, longitudinal loads ------------------------------------------------

std::string TdataModulReport::OmegaN() const { return report_context::OmegaN(FPosition, FSeismicShares); }
std::string TdataModulReport::OmegaVx() const { return report_context::OmegaVx(FPosition, FSeismicShares); }
std::string TdataModulReport::OmegaVy() const { return report_context::OmegaVy(FPosition, FSeismicShares); }
std::string TdataModulReport::OmegaV() const { return report_context::OmegaV(FPosition, FSeismicShares); }
std::string TdataModulReport::SeismicFactorN() const {
    return report_context::SeismicFactorN(FPosition, FSeismicShares);
}
std::string TdataModulReport::GetFireSuffix() const { return report_context::FireSuffix(FPosition); }

// ---- print run --------------------------------------------------------------------------------------

void TdataModulReport::ResetPipelines() {
    // Only pipelines marked in the table are set to zero; the others keep their count. The row
    // arrays themselves are not cleared.
    for (const TPipelineEntry& entry : PipelineTable())
        if (entry.emptiedByRun) (this->*entry.source).SetRecordCount(0);
}

std::string TdataModulReport::PageNumberText(int page, int pageCount) const {
    return FormatText("%s %d %s %d", {Res(1252), static_cast<long long>(page), Res(1253),
                                      static_cast<long long>(pageCount)});
}

// ---- pictures -----------------------------------------------------------------------------------------

namespace {

// "No picture: this report was made without the drawing."
constexpr int kTextReportWithoutDrawing = 29001980;
// "No picture: the drawing could not be drawn on this computer."
constexpr int kTextDrawingNotDrawn = 29001981;

// The recording played into a picture of the size, scaled into it keeping its proportions; a null
// picture when nothing was recorded.
QImage Played(TMetafile* metafile, const QSize& size) {
    if (!metafile || metafile->isNull() || size.width() <= 0 || size.height() <= 0) return {};
    const QRect drawn = metafile->boundingRect();
    // An empty outline would leave nothing to divide by when the scale is worked out.
    if (drawn.width() <= 0 || drawn.height() <= 0) return {};
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage has undefined contents, so parts the drawing leaves free need the white ground.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The smaller ratio makes the whole drawing fit. A 200 x 100 recording in a 300 x 300 picture
    // gives min(1.5, 3) = 1.5, is drawn as 300 x 150 and moved down by 75 to the middle.
    const double scale =
        std::min(double(size.width()) / drawn.width(), double(size.height()) / drawn.height());
    painter.translate((size.width() - drawn.width() * scale) / 2,
                      (size.height() - drawn.height() * scale) / 2);
    painter.scale(scale, scale);
    // The painter applies the last transformation first: the drawing's corner goes to the origin,
    // then it is scaled, then centred. In another order the offsets would be scaled too.
    painter.translate(-drawn.topLeft());
    metafile->play(&painter);
    painter.end();
    return picture;
}

// The frame of a box that holds no picture: the note over it says why.
QImage EmptyFrame(const QSize& size) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(250, 250, 250));
    QPainter p(&frame);
    p.setPen(QPen(QColor(205, 205, 205), 3));
    // The inset leaves room for half the pen's width. In a 100 pixel box the sides run at 2 and
    // 97, and the pen reaches 1.5 further out, still inside the picture.
    p.drawRect(QRect(QPoint(0, 0), size).adjusted(2, 2, -3, -3));
    return frame;
}

}  // namespace

void TdataModulReport::DrawImage(const std::string& imageName, TGrafikAnsicht view) {
    report::Element* image = Component(imageName);
    if (!image) return;
    // Three times the box's size in screen pixels, so that the picture stays sharp in print.
    const double pxPerMm = 96.0 / 25.4;
    // The box is measured in millimetres. A width of 100 mm is 377.95 pixels at 96 per inch,
    // rounded to 378 and tripled to 1134.
    const QSize size(static_cast<int>(std::nearbyint(image->rect.width() * pxPerMm)) * 3,
                     static_cast<int>(std::nearbyint(image->rect.height() * pxPerMm)) * 3);
    // Lives only for this call: the drawing callback must not keep the pointer, and Played has to
    // finish before the delete. Without a callback nothing is recorded, and the box gets the empty
    // frame.
    auto* metafile = new TMetafile(size);
    if (FDrawToMetafile) FDrawToMetafile(this, metafile, view);
    const QImage picture = Played(metafile, size);
    delete metafile;
    // A box without its picture says why: no drawing was at hand, or it drew nothing.
    image->image = picture.isNull() ? EmptyFrame(size) : picture;
    // The empty text on success removes a note left by an earlier run.
    SetText(imageName + "_Hinweis",
            picture.isNull() ? Res(FDrawToMetafile ? kTextDrawingNotDrawn : kTextReportWithoutDrawing) : "");
}

void TdataModulReport::DrawGeometrieImage() { DrawImage("imgGeometrie", gr3D); }

void TdataModulReport::DrawBracketImages() {
    DrawImage("ppBracket2DImageOben", gr2DOben);
    DrawImage("ppBracket2DImageSeite", gr2DSeite);
    DrawImage("SubBracketLastpunkte_I1", gr2DErgebnis);
}

QImage TdataModulReport::PictureOf(const std::string& imageName) {
    report::Element* image = Component(imageName);
    // A null picture means an unknown name or a box not drawn yet. A box whose drawing failed
    // returns its grey frame instead, so a null test does not detect that.
    return image ? image->image : QImage();
}

// ---- components -------------------------------------------------------------------------------------

void TdataModulReport::IndexComponents(report::Report& report) {
    for (std::optional<report::Band>* band :
         {&report.title, &report.pageHeader, &report.detail, &report.summary, &report.pageFooter}) {
        if (!*band) continue;
        for (report::Element& e : (*band)->elements) {
            // The index keeps addresses, so elements must not be added, removed or moved once they
            // are indexed. If a name occurs twice, the first one met stays, in the order of the
            // bands listed above, with an element entered before those of its subreport.
            if (!e.name.isEmpty()) FComponents.emplace(e.name.toStdString(), &e);
            if (e.subReport) IndexComponents(*e.subReport);
        }
    }
}

report::Element* TdataModulReport::Component(const std::string& name) {
    auto it = FComponents.find(name);
    return it == FComponents.end() ? nullptr : it->second;
}

void TdataModulReport::SetText(const std::string& name, const std::string& text) {
    // An unknown name is passed over silently, as in the other setters, so a mistyped name shows
    // only as a text missing from the page.
    if (report::Element* e = Component(name)) e->text = QString::fromStdString(text);
}

std::string TdataModulReport::Text(const std::string& name) {
    report::Element* e = Component(name);
    return e ? e->text.toStdString() : std::string();
}

void TdataModulReport::SetVisible(const std::string& name, bool visible) {
    if (report::Element* e = Component(name)) e->visible = visible;
}

bool TdataModulReport::Visible(const std::string& name) {
    report::Element* e = Component(name);
    // A missing element counts as not visible.
    return e && e->visible;
}

void TdataModulReport::SetBold(const std::string& name, bool bold) {
    if (report::Element* e = Component(name)) e->style.bold = bold;
}
