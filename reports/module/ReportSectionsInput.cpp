// The input-data section of the short and long report: what the position was designed with, in a
// two-column table, and the overall result below the design picture.

#include <cmath>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"
#include "ReportContext.h"
#include "ReportDataModul.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using sections::A;
using sections::Br;
using sections::Fmt;
using sections::Lit;
using sections::Plain;
using sections::RText;
using sections::Sub;

namespace {

// Stands in for a missing edge distance and for the whole value of a reinforcement row that has
// nothing to list.
constexpr int kTextNotAvailable = 1313;

// The number formats and symbols that differ between the three builders.
struct TInputStyle {
    TProductMode mode;
    const char* length;          // "%.0f mm" or "%.3f in"
    // The star points to the footnote that OverallResult() adds in imperial mode, so the two have
    // to change together.
    const char* lengthStar;      // channel length and overhang ("%.3f in*" in imperial units)
    std::string strengthSymbol;  // f_ck,cube or f'_c
    const char* strengthUnit;    // "N/mm²" or "psi"
    std::string yieldSymbol;     // f_yk or f_y
    // Concrete() picks these by index 0 to 3, so the order is fixed.
    std::string edge[4];         // c1,1 c1,2 c2,1 c2,2
};

// The two US modes share their symbols and differ in units, while metric US and Europe share units
// and differ in symbols. Any mode other than the two US ones gets the European style. The optional
// tail follows the subscript, as in c2,1-x.
TInputStyle InputStyleOf(TProductMode mode) {
    const auto c = [](const char* index, const char* tail = "") { return "c" + Sub(index) + tail; };
    switch (mode) {
        case pmUSA_imperial:
            return {mode,
                    "%.3f in",
                    "%.3f in*",
                    "f'" + Sub("c"),
                    "psi",
                    "f" + Sub("y"),
                    {c("a1,1"), c("a1,2"), c("a2,1"), c("a2,2")}};
        case pmUSA_metric:
            return {mode,
                    "%.0f mm",
                    "%.0f mm",
                    "f'" + Sub("c"),
                    "N/mm\u00B2",
                    "f" + Sub("y"),
                    {c("a1,1"), c("a1,2"), c("a2,1"), c("a2,2")}};
        default:
            return {mode,
                    "%.0f mm",
                    "%.0f mm",
                    "f" + Sub("ck,cube"),
                    "N/mm\u00B2",
                    "f" + Sub("yk"),
                    {c("1,1"), c("1,2"), c("2,1", "-x"), c("2,2", "-x")}};
    }
}

// Builds format strings from a fixed part and a style's unit format. Nested calls are fine
// although the parameters are views, because the inner temporary lives until the full expression
// ends.
std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// The text of a US bar size for a diameter in the mode's length unit.
std::string BarSize(TProductMode mode, double ds) {
    // The diameter has to be in inches in imperial mode and in millimetres otherwise, since the
    // mode alone selects the conversion.
    return Lit(TCustomReinforcement::GetBarSizeToStr(mode == pmUSA_imperial
                                                         ? TCustomReinforcement::GetInToBarSize(ds)
                                                         : TCustomReinforcement::GetMmToBarSize(ds)));
}

// The rows of the input table, one function per row group, and the overall result.
class TInputDataSection {
  public:
    explicit TInputDataSection(const TReportContext& context);
    void Build();

  private:
    void Channel();
    void Bolt();
    void AnchorageDepth();
    void Installation();
    void Concrete();
    void SurfaceReinforcement();
    void TensionReinforcement();
    void ShearReinforcement();
    void FireResistance();
    void SeismicDesign();
    void OverallResult();
    void AddRow(const std::string& caption, const std::string& value) {
        input_.Add(caption, c_.rows.Cell(value));
    }

    // The context is held by reference and has to outlive the section. The order of these members
    // matters too: they are initialised as declared, and us_ is computed from s_.mode.
    const TReportContext& c_;
    const TPosition& p_;
    const TGeometry& geo_;
    const TInputStyle s_;
    const bool us_;
    double hef_ = 0, hinst_ = 0, overhang_ = 0;  // of the catalogue's channel, 0 without one
    TRowTable input_;
};

TInputDataSection::TInputDataSection(const TReportContext& context)
    : c_(context),
      p_(context.position),
      geo_(context.position.Geometry()),
      s_(InputStyleOf(context.position.ProductMode())),
      us_(s_.mode != pmEurope),
      input_(context.rows.Table(TReportTable::InputData)) {
    // Generic so that the European and the US catalogue data go through the same three reads. Null
    // data, from a failed cast or a channel without data for the mode, leaves the zeros in place.
    const auto take = [this](const auto* data) {
        if (!data) return;
        hef_ = data->hef();
        hinst_ = data->hinst();
        overhang_ = data->Schienenueberstand();
    };
    if (!c_.rail) return;
    if (us_)
        take(dynamic_cast<const TDBRailData_US*>(c_.rail->DataFor(s_.mode)));
    else
        take(c_.rail->EU());
}

// The calls fix the order of the printed rows, and a group that does not apply returns without
// adding one. Clearing comes first, so rows that other builders append, such as the bracket's in
// the short report, have to be added after this has run.
void TInputDataSection::Build() {
    c_.rows.SetCaption("pplblEingabedaten", c_.rows.NumberHeadline(1, Plain(1304)), true);
    input_.Clear();
    Channel();
    Bolt();
    AnchorageDepth();
    Installation();
    Concrete();
    SurfaceReinforcement();
    TensionReinforcement();
    ShearReinforcement();
    FireResistance();
    SeismicDesign();
    input_.Publish();
    // The input table carries no load rows: the load tables print them.
    TRowTable loads = c_.rows.Table(TReportTable::Loads);
    loads.Clear();
    loads.Publish();
    OverallResult();
}

void TInputDataSection::Channel() {
    // The designation names the anchor type of a channel whose anchors the catalogue types.
    std::string v = Lit(TPreCalculation::GetRailNameShort(c_.rails, c_.railLengths, p_));
    const TChannel& ch = p_.Channel();
    // The count is worked out from the channel and its catalogue data, not taken from the result,
    // which allows the comparison with the result below.
    const int n = TPreCalculation::GetAnkerAnzahl(c_.rail, c_.railLengths, ch.ChannelLength(), s_.mode,
                                                  ch.Laenge(), ch.UserAnkeranzahl(), ch.Ankeranzahl());
    // "1 Anchor", "3 Anchors" in every mode.
    constexpr int kTextAnchors = 20000037;
    // With a length of 350 and three anchors the European style gives ", l = 350 mm, 3 Anchors".
    // The arguments have to follow the order of the joined placeholders.
    v += Fmt(Cat(", l = ", s_.lengthStar) + ", %d %s",
             {ch.Laenge(), static_cast<long long>(n), A(RText(n == 1 ? kTextAnchor : kTextAnchors))});
    if (c_.result && n != c_.result->Ankeranzahl()) v += Br() + RText(1415);
    AddRow(Plain(1305), v);
}

void TInputDataSection::Bolt() {
    const TDBScrew* screw = c_.screw;
    // Without a bolt the row is left out altogether, unlike the reinforcement rows, which then say
    // that there is none.
    if (!screw) return;
    std::string v = Lit(TPreCalculation::GetScrewName(s_.mode, screw));
    v += screw->Verfuegbarkeit() == svAnfrage ? ", " + RText(1064) : ", " + RText(1063);
    AddRow(Plain(1209) + ":", v);
}

void TInputDataSection::AnchorageDepth() {
    AddRow(Plain(1306), "h" + Sub("ef") + Fmt(Cat(" = ", s_.length), {hef_}));
}

void TInputDataSection::Installation() {
    std::string v;
    // A bracket position names its fixture thickness with other texts than a plain one. With a
    // stand-off it takes five arguments for the two lengths, without one three, so each format and
    // its argument list have to be changed together.
    if (geo_.IsKonsole()) {
        v = geo_.Abstandsmontage()
                ? Fmt(Cat(Cat("%s, %s = ", s_.length), Cat(", %s = ", s_.length)),
                      {A(RText(1620)), A(RText(1619)), geo_.Anbauteildicke(), A(RText(1622)), geo_.Abstand()})
                : Fmt(Cat("%s, %s = ", s_.length), {A(RText(1621)), A(RText(1619)), geo_.Anbauteildicke()});
    } else {
        // Without a stand-off a literal zero is printed and the stored distance is not read. With
        // one of 30 mm and a factor of 2.0 the row shows 30 mm and then the factor as 2.0. The
        // fixture thickness follows in both cases.
        v = geo_.Abstandsmontage() ? Fmt(Cat("%s = ", s_.length) + ", \u03B1" + Sub("M") + " = %.1f",
                                         {A(RText(1139)), geo_.Abstand(), geo_.Abstandsmontage_Alpham()})
                                   : Fmt(s_.mode == pmUSA_imperial ? "%s = 0 in (%s)" : "%s = 0 mm (%s)",
                                         {A(RText(1139)), A(RText(1308))});
        v += Fmt(Cat(", %s = ", s_.length), {A(RText(1138)), geo_.Anbauteildicke()});
    }
    AddRow(Plain(1307), v);
}

void TInputDataSection::Concrete() {
    const TMaterial& m = p_.Material();
    // Both US modes write psi after the concrete grade, whereas the strength further down takes
    // its unit from the style.
    std::string v = Lit(m.BetongueteAsString()) + (us_ ? " psi, " : ", ");
    if (!m.IsNormalBeton()) {
        v += us_ ? RText(1682) + ", " : "\u03C1 = " + Fmt("%.0f %s", {m.Rohdichte(), A("kg/m\u00B3, ")});
    }
    v += RText(m.Gerissen() ? 1090 : 1091) + ", " + Br();
    v += s_.strengthSymbol +
         Fmt(Cat(Cat(" = %.0f ", s_.strengthUnit), Cat(", d = ", s_.length)) + ", ",
             {m.Getfck_cube(), geo_.Betondicke()}) +
         Br();
    // The same cover value is printed under both symbols.
    v += Fmt(Cat("c = ", s_.length) + ", c" + Sub("s") + Cat(" = ", s_.length),
             {geo_.Betondeckung(), geo_.Betondeckung()});
    // Adds a note when the member is thinner than cover plus installation height: 120 mm is less
    // than 25 + 100 = 125 mm. Without catalogue data hinst_ is 0 and the thickness is compared
    // with the cover alone. Text 1627 serves as the format and takes the cover as a whole number;
    // in the default rounding mode ties go to the even one, so 22.5 becomes 22.
    if (geo_.Betondicke() < geo_.Betondeckung() + hinst_) {
        v += " " + Fmt(RText(1627), {static_cast<long long>(std::nearbyint(geo_.Betondeckung()))});
    }
    // An edge that does not exist keeps its symbol and gets the not-available text, so all four
    // distances are accounted for in the row.
    const auto edge = [&](int k, bool has, double value) {
        return has ? Fmt(Cat("%s = ", s_.length), {A(s_.edge[k]), value})
                   : s_.edge[k] + " " + RText(kTextNotAvailable);
    };
    v += ", " + Br() + edge(0, geo_.HasC1_1(), geo_.C1_1Schiene()) + ", " +
         edge(1, geo_.HasC1_2(), geo_.C1_2Schiene());
    v += ", " + Br() + edge(2, geo_.HasC2_1(), geo_.C2_1Schiene()) + ", " +
         edge(3, geo_.HasC2_2(), geo_.C2_2Schiene());
    v += Br() + Fmt(Cat("%s = ", s_.lengthStar), {A(RText(1440)), overhang_});
    AddRow(Plain(1309), v);
}

// The European method only.
void TInputDataSection::SurfaceReinforcement() {
    if (us_) return;
    const TBewehrungsTyp t = p_.Reinforcement().GetBewehrungsTypEU();
    // Any type other than the two tested falls through to text 1409.
    AddRow(Plain(1310), RText(t == btDicht ? 1411 : t == btNormal ? 1410 : 1409));
}

void TInputDataSection::TensionReinforcement() {
    const TReinforcementTension& r = p_.ReinforcementTension();
    std::string v;
    // Only this type lists bars; every other one prints the not-available text.
    if (r.Typ() == rttZulage) {
        const long long count = r.AnzahlProBolzen();
        if (!us_) {
            // Europe prints the bond condition and the diameter in millimetres, the US method
            // replaces both by a bar size.
            v = Fmt(Cat("%d %s, %s, %s = %.0f ", s_.strengthUnit) + ", \u00F8 = %.1f mm",
                    {count, A(RText(1314)), A(Lit(r.VerbundbereichAsString())), A(s_.yieldSymbol), r.fyk(),
                     r.ds()});
        } else {
            v = Fmt(Cat("%d %s, %s = %.0f ", s_.strengthUnit) + ", %s",
                    {count, A(RText(1314)), A(s_.yieldSymbol), r.fyk(), A(BarSize(s_.mode, r.ds()))});
        }
        // The length is added only when the governing load position says that the reinforcement
        // governs in tension; the shear row asks the matching question for shear.
        if (c_.governing && c_.governing->BewehrungMassgebendN()) {
            v += ", " + Br() + Fmt(Cat("%s = ", s_.length), {A(RText(1031)), c_.governing->lb_Zug()});
        }
    } else {
        v = RText(kTextNotAvailable);
    }
    AddRow(Plain(1311), v);
}

void TInputDataSection::ShearReinforcement() {
    const TReinforcementShear& r = p_.ReinforcementShear();
    std::string v;
    // A type alone is not enough: with neither edge bar nor additional bars the row prints the
    // not-available text. Past this test at least one of the two is present, and the other is
    // named as missing by text 1316 or 1318.
    if (r.TypZulage() != rtbNone && (r.HasRandstab() || r.HasZulage())) {
        v = us_ ? Fmt(Cat("%s = %.0f ", s_.strengthUnit) + ", ", {A(s_.yieldSymbol), r.fyk()})
                : Fmt(Cat("%s = %.0f ", s_.strengthUnit) + ", %s, ",
                      {A(s_.yieldSymbol), r.fyk(), A(Lit(r.VerbundbereichAsString()))});
        if (r.HasRandstab()) {
            v += us_ ? Fmt("%s: %s, ", {A(RText(1315)), A(BarSize(s_.mode, r.dsl()))})
                     : Fmt("%s: \u00F8 = %.0f mm, ", {A(RText(1315)), r.dsl()});
        } else {
            v += RText(1316) + ", ";
        }
        v += Br();
        if (r.HasZulage()) {
            const std::string kind = RText(r.TypeStabHaken() == rtsHaken ? 1173 : 1319);
            // This type is described by its number of bars per bolt, the remaining ones by their
            // spacing a.
            if (r.TypZulage() == rtbZulage) {
                v += Fmt("%d %s %s", {static_cast<long long>(r.AnzahlProBolzen()), A(kind), A(RText(1317))});
            } else {
                v += Fmt(Cat("%s: a = ", s_.length), {A(kind), r.a()});
            }
            v += us_ ? Fmt(", %s", {A(BarSize(s_.mode, r.ds()))}) : Fmt(", \u00F8 = %.0f mm", {r.ds()});
            if (c_.governing && c_.governing->BewehrungMassgebendV()) {
                v += ", " + Br() + Fmt(Cat("%s = ", s_.length), {A(RText(1031)), c_.governing->lb_Quer()});
            }
        } else {
            v += RText(1318);
        }
    } else {
        v = RText(kTextNotAvailable);
    }
    AddRow(Plain(1312), v);
}

// The European method only, and only with a fire resistance.
void TInputDataSection::FireResistance() {
    const TChannelLoads& loads = p_.Loads();
    if (us_ || loads.Feuerwiderstandsdauer() == fwdNone) return;
    AddRow(Plain(20000018) + ":", RText(20000019) + " = " + Lit(loads.FeuerwiderstandsdauerToString()) +
                                      ", " + RText(20000020) + " = " +
                                      Lit(loads.BeflammungsrichtungToString()));
}

// The US method only, with the seismic option.
void TInputDataSection::SeismicDesign() {
    if (!us_ || !IsSupervisorSeismic()) return;
    const TChannelLoads& loads = p_.Loads();
    // Category AB prints two rows and ends there. CDEF prints its category and then the option,
    // and any other category goes straight to the option. Rows with an empty caption continue the
    // row above.
    const TSeismicKategorieType category = loads.SeismicKategorieType();
    if (category == seikAB) {
        AddRow(Plain(1734) + ":", RText(1735));
        AddRow("", RText(1751));
    } else if (category == seikCDEF) {
        AddRow(Plain(1734) + ":", RText(1736));
    }
    if (category == seikAB) return;
    switch (loads.SeismicType()) {
        case seiOptionB:
            AddRow("", RText(1731));
            break;
        case seiOptionC:
            AddRow("", RText(1732));
            break;
        case seiOptionD:
            // Only this option carries a factor; a value of 2.5 prints as 2.50.
            AddRow("", RText(1733) + ", \u03A9" + Sub("0") + Fmt(" = %.2f", {loads.SeismicValue()}));
            break;
        case seiNone:
            break;
    }
}

void TInputDataSection::OverallResult() {
    TRowTable result = c_.rows.Table(TReportTable::OverallResult);
    result.Clear();
    const TCustomLaststellung* ls = c_.governing;
    const TBemessungsvorschrift rule = p_.ReinforcementShear().Bemessungsvorschrift();
    // Utilisation in percent, 0 when there is no governing load position.
    const double u = ls ? ls->GetMaxAuslastung(rule, true, c_.limit) : 0;
    // Checks left undone for want of a bolt keep the result from being OK; a check that fails
    // still makes it Not OK.
    const bool incomplete = c_.VerificationIncomplete();
    // The order of the tests sets the priority: exceeding the limit outranks incomplete checks,
    // and text 1650 appears only when neither applies.
    const std::string status = Plain(!c_.IsWithinLimit(u) ? 1334
                                     : incomplete         ? sections::kTextIncomplete
                                                          : 1650);
    std::string line;
    // A slight excess gets its own wording, provided the context's limit admits 101. A utilisation
    // of 103 then prints the status with text 1626, filled with the maximum determined for 105,
    // instead of the plain percentage; 98.4 and 106 take the ordinary line. As u is above 100
    // here, ls cannot be null.
    if (u > 100 && u <= 105 && c_.IsWithinLimit(101)) {
        line = Fmt("%s: %s", {A(Plain(1441)), A(status)}) + " (" +
               Fmt(Plain(1626), {ls ? ls->GetMaxAuslastung(rule, true, 105) : 0.0}) + ")";
    } else {
        line = Fmt("%s: %s (%s %.2f %%)", {A(Plain(1441)), A(status), A(Plain(1205)), u});
    }
    result.Add(line);
    if (incomplete) result.Add(Plain(sections::kTextBoltNotVerified));
    // The bearing pressure is tested separately from the overall maximum and adds its own line;
    // without such a check 0 is tested.
    const TNachweis* bearing = BearingPressureCheckOf(ls);
    if (!c_.IsWithinLimit(bearing ? bearing->Eta() : 0)) result.Add(Plain(1628));
    // The footnote for the starred channel length and overhang in the input table.
    if (s_.mode == pmUSA_imperial) result.Add("* " + Plain(1686));
    result.Publish();
}

}  // namespace

// Without a position, or in a mode not listed here, the tables keep whatever they held, since
// clearing happens only inside Build().
void TdataModulReport::FillEingabedaten() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
        case pmUSA_imperial:
        case pmUSA_metric: {
            // A named local, because the section stores a reference to it and reads it throughout
            // Build().
            const TReportContext context = Context();
            TInputDataSection(context).Build();
            break;
        }
        default:
            break;
    }
}
