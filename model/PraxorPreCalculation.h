#pragma once
// Derived dimensions and texts that follow from a position and the product catalogue: nut and
// washer sizes per thread, the channel's and bolt's values for the position's product mode, the
// designations of channels and bolts, anchor count and spacing, the load shift tolerance, the
// edge distances of a result, the search for a bolt long enough for the attachment, and the
// geometry and anchorage lengths of the supplementary stirrups.
//
// Stateless: every operation is static and only reads its inputs. The one exception is
// SetRandabstaende, whose purpose is to write into the result it is given; nothing here writes
// into a position otherwise (the plausibility checks, the drawings and the reports call these
// routines on the live position and must never change the design behind the user's back).
//
// Lengths are millimetres in pmEurope and pmUSA_metric and inches in pmUSA_imperial. A product
// mode outside the three gives 0 or an empty text. Arithmetic runs in long double and the
// results are rounded to double once, so the program and the calculation library agree.
//
// Texts: the designations use the text provider (finish and grade texts, the tender texts), so
// they are meaningful in the program only; the calculation library never calls them.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "CommonTypeDefs.h"
#include "PraxorTypeDefs.h"

class TDBRail;
class TDBRailsLength;
class TDBRailsList;
class TDBRailsLengthlist;
class TDBScrew;
class TDBScrewslist;
class TDBScrewConnectionlist;
class TPosition;
class TResult;

// What a stirrup anchorage length depends on besides the required bar area, read from a position
// once: a plain value, so that the calculation's workers work the length out without touching
// the position. Length(Aerf) gives the same number as the position's own routines below.
struct TStirrupAnchorage {
    enum class TRule : uint8_t { None, European, UsStraight, UsHooked };
    TRule rule = TRule::None;
    long double ds = 0, fy = 0;
    long double gamma = 0, fbd = 0, alpha = 0;        // European
    long double lambda = 0, fc = 0, k = 0, lmin = 0;  // US
    double asVorh = 0;
    double Length(double Aerf) const;
};

class TPreCalculation {
  public:
    // ---- nuts, washers, bolt protrusion ---------------------------------------------------
    // All in mm, divided by 25.4 for pmUSA_imperial.

    // Hexagon nut of the regular series: h the nut height m, r half the width across corners
    // e_min. gdtNone and anything outside M6..M30 take the M10 nut.
    static void GetAbmessungMutterDIN934(TProductMode productMode,
                                         TGewindeDurchmesserType gewindeDurchmesserType, double& h,
                                         double& r);
    // Plain washer: h the thickness, r1 half the hole diameter, r2 half the outside diameter.
    // gdtNone and anything outside M6..M30 take the M10 washer.
    static void GetAbmessungULScheibe_DIN125(TProductMode productMode,
                                             TGewindeDurchmesserType gewindeDurchmesserType, double& h,
                                             double& r1, double& r2);
    // The washer actually under the nut: the plain washer, or with stand-off mounting the
    // bolt type's own washer (thickness and outside diameter; the hole stays the plain one's).
    static void GetAbmessungULScheibe(TScrewType ScrewType, bool Abstandsmontage, TProductMode productMode,
                                      TGewindeDurchmesserType gewindeDurchmesserType, double& h, double& r1,
                                      double& r2);
    // Length of thread that must stand out beyond the nut; 0 for gdtNone.
    static double GetSchraubenUeberhang(TGewindeDurchmesserType gewindeDurchmesserType,
                                        TProductMode productMode);

    // ---- channel, length and bolt values of a product mode --------------------------------
    // The data row of the mode (European, US imperial, US metric), whatever the row's own
    // current mode; 0 without a row or for another mode.

    static double GetProfilbreite(TProductMode productMode, const TDBRail* rail);
    static double GetProfilHoehe(TProductMode productMode, const TDBRail* rail);
    static double GetRailF(TProductMode productMode, const TDBRail* rail);
    static double GetRailHinst(TProductMode productMode, const TDBRail* rail);
    static double GetRailSMin(TProductMode productMode, const TDBRail* rail);
    static double GetRailSMax(TProductMode productMode, const TDBRail* rail);
    static double GetStypical(TProductMode productMode, const TDBRail* rail);
    // Distance from the channel end to the first (and last) anchor.
    static double GetSchienenUeberstand(TProductMode productMode, const TDBRail* rail);
    // The European minimum edge distance; the US modes have none here (0).
    static double GetRailCMin(TProductMode productMode, const TDBRail* rail);
    // LaengeInch in pmUSA_imperial, the whole-millimetre Laenge in the metric modes.
    static double GetRailsLaenge(TProductMode productMode, const TDBRailsLength* railsLength);
    static double GetScrewLength(TProductMode productMode, const TDBScrew* screw);
    static double GetScrewCMinSMin(TProductMode productMode, const TDBScrew* screw);
    static double GetScrewVrkslx(TProductMode productMode, const TDBScrew* screw);

    // ---- designations ---------------------------------------------------------------------

    // "<designation>-<length>-<n>A[-<anchor type>]-<finish>[ <CE/ICE>]": the length in whole
    // millimetres (halves to even) with at least four digits; in pmUSA_imperial Length is in
    // inches and shown as its nominal millimetre length at 25 mm per inch; the anchor type only
    // for supervisor channels; CE/ICE only in pmEurope. Empty without a channel.
    static std::string GetRailNameShort(const TDBRail* Rail, double Length, int32_t Ankeranzahl,
                                        TProductMode ProductMode);
    // The same for the position's channel (looked up by the channel part's Typ), its length and
    // its anchor count as GetAnkerAnzahl gives it. Empty when the channel is not found.
    static std::string GetRailNameShort(const TDBRailsList* rails, const TDBRailsLengthlist* railLengthList,
                                        const TPosition& Position);
    // The tender text of the position's channel (texts 1684 / 1685 with the short designation,
    // the material, the length and the anchor count). Reads the position only: the anchor count
    // is computed, not stored.
    static std::string GetRailNameLong(const TDBRailsList* rails, const TDBRailsLengthlist* railLengthList,
                                       const TPosition& Position);
    // "<designation> x <European length>[ (<imperial length> in)], <finish> <grade>".
    static std::string GetScrewName(TProductMode aProductMode, const TDBScrew* aDBScrew);
    // The multi-line tender text of a bolt, lines separated by "\r\n"; the length line is in
    // millimetres in every mode.
    static std::string GetScrewNameLong(TProductMode ProductMode, const TDBScrew* Screw,
                                        const std::string& RailName);

    // ---- anchors, tolerance, edge distances -----------------------------------------------

    // Standard length: the anchor count of the length table's row for the channel and the
    // length, found exactly as the calculation finds it (TDBRailsLengthlist::GetRaillength);
    // 0 when there is none. User length: the user's count when given and at least 2, otherwise
    // Ceil((aLength - 2 overhang) / stypical) + 1, at least 1. 0 without a channel.
    static int32_t GetAnkerAnzahl(const TDBRail* Rail, const TDBRailsLengthlist* railsLengthList,
                                  TChannelLength aChannelLength, TProductMode aProductMode, double aLength,
                                  bool aUserAnkeranzahl, int32_t aChannelAnkeranzahl);
    // (aLength - 2 overhang) / (n - 1) with n from GetAnkerAnzahl; 0 when n is below 2 (no
    // spacing exists; the plausibility checks report such a channel).
    static double GetAnkerabstand(const TDBRail* Rail, const TDBRailsLengthlist* railsLengthList,
                                  TChannelLength aChannelLength, TProductMode aProductMode, double aLength,
                                  bool aUserAnkeranzahl, int32_t aChannelAnkeranzahl);
    // How far the load group may shift along the channel, by the load arrangement; never
    // negative.
    static double GetToleranz(const TDBRail* Rail, const TPosition& Position);
    // Writes the result's four edge distances: c1 as the position gives them, c2 measured from
    // the outer anchors (the position's end distances plus the channel overhang).
    static void SetRandabstaende(const TDBRail* Rail, const TPosition& Position, TResult& result_);
    // The edge distance in the direction of a transverse load: c1,2 for Vd < 0, c1,1 for Vd > 0,
    // each only when that edge exists; 0 otherwise and for Vd = 0.
    static double GetRandC1(const TPosition& Position, double Vd);

    // ---- bolt search ----------------------------------------------------------------------
    // A bolt fits when it is connected to the channel and longer than f + attachment + stand-off
    // + washer + nut. Null without channel, lists or a fitting bolt.

    // The first fitting bolt in list order.
    static TDBScrew* GetFirstScrew(const TDBRail* aRail, double LAbstandsmontage, double LAnbauTeil,
                                   const TDBScrewslist* DBScrew,
                                   const TDBScrewConnectionlist* DBScrewConnection, TProductMode ProductMode);
    // The shortest fitting bolt; of equally long ones the first in list order.
    static TDBScrew* GetShortestScrew(const TDBRail* aRail, double LAbstandsmontage, double LAnbauTeil,
                                      const TDBScrewslist* DBScrew,
                                      const TDBScrewConnectionlist* DBScrewConnection,
                                      TProductMode ProductMode);

    // ---- stirrups of the supplementary reinforcement --------------------------------------

    // Clear spacing of the stirrup legs around the channel: max(c0 + ds_t (+ 2 ds_v with
    // supplementary shear bars), 5 ds_t), c0 = 20 mm or 0.8 in.
    static double GetBuegelAbstandBewehrungZug(const TDBRail* Rail, const TPosition& Position);
    // GetBuegelAbstandBewehrungZug + ds_t.
    static double GetBuegelBreiteBewehrungZug(const TDBRail* Rail, const TPosition& Position);
    // Length of the stirrup leg inside the concrete cone below the channel:
    // hef - tan 35° (width - ds_t) / 2 - max(cover, channel height).
    static double GetBuegelLaengeBewehrungZug_l1(const TDBRail* Rail, const TPosition& Position);
    // Required anchorage length of the tension stirrups for a required bar area Aerf (0: the
    // minimum the rules allow). Infinite when the catalogue or the concrete gives no partial
    // factor or no bond strength, so that such a design fails its anchorage checks.
    static double GetBuegelLaengeBewehrungZug_lbnet(const TDBRail* Rail, double Aerf,
                                                    const TPosition& Position);
    // The same for the supplementary shear bars.
    static double GetBuegelLaengeBewehrungQuer_lbnet(const TDBRail* Rail, double Aerf,
                                                     const TPosition& Position);
    // The inputs of the two lengths above as plain values.
    static TStirrupAnchorage TensionStirrupAnchorage(const TDBRail* Rail, const TPosition& Position);
    static TStirrupAnchorage ShearStirrupAnchorage(const TDBRail* Rail, const TPosition& Position);
    // l1 + anchorage length.
    static double GetBuegelLaengeBewehrungZug_l(const TDBRail* Rail, double Aserf, const TPosition& Position);

    // Fills a text of the language module with pre-formatted values: every placeholder
    // "%[index:][-][width][.precision]type" takes the next value (or the indexed one) as it is,
    // "%%" is a percent sign. A text with more placeholders than values gets empty ones; the
    // template is never handed to printf.
    static std::string FormatText(const std::string& format, std::initializer_list<std::string> values);
};
