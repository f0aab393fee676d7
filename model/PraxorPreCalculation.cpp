#include "PraxorPreCalculation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "TextProvider.h"

namespace {

using Ext = long double;

constexpr Ext kMmPerInch = 25.4L;

// ---- fastener tables (mm) ------------------------------------------------------------------
// Indexed by TGewindeDurchmesserType: gdtNone, M6, M8, M10, M12, M16, M20, M24, M27, M30.

struct TNut {
    double m;     // height
    double eMin;  // width across corners, minimum
};
// Hexagon nuts of the regular series after DIN 934. DIN 934 and ISO 4032 differ in the width
// across flats of M10 (17 / 16) and M12 (19 / 18) and in every height (ISO M12: m 10.8, e_min
// 20.03); the DIN values are used throughout, as the M12 nut (m 10, r 10.55) that the required
// bolt lengths and the drawings have always been based on is the DIN one. r is half of e_min,
// not of the geometric 2 s / sqrt 3. DIN 934 puts sizes above M16 into product grade B, hence
// e_min 32.95 and 39.55 for M20 and M24 (grade A would give 33.53 and 39.98).
constexpr TNut kNuts[] = {
    {8.0, 18.9},    // gdtNone: the M10 nut
    {5.0, 11.05},   // M6   s 10
    {6.5, 14.38},   // M8   s 13
    {8.0, 18.9},    // M10  s 17 (ISO 16)
    {10.0, 21.1},   // M12  s 19 (ISO 18)
    {13.0, 26.75},  // M16  s 24
    {16.0, 32.95},  // M20  s 30
    {19.0, 39.55},  // M24  s 36
    {22.0, 45.2},   // M27  s 41
    {24.0, 50.85},  // M30  s 46
};

struct TWasher {
    double h;   // thickness
    double d1;  // hole
    double d2;  // outside
};
// Plain washers, DIN 125 form A. The 58 mm outside diameter of M30 (ISO 7089: 56 mm) is
// deliberate; the calculation library carries the same table, keep both in step.
constexpr TWasher kWashers[] = {
    {2.0, 10.5, 20.0},  // gdtNone: the M10 washer
    {1.6, 6.4, 12.0},   // M6
    {1.6, 8.4, 16.0},   // M8
    {2.0, 10.5, 20.0},  // M10
    {2.5, 13.0, 24.0},  // M12
    {3.0, 17.0, 30.0},  // M16
    {3.0, 21.0, 37.0},  // M20
    {4.0, 25.0, 44.0},  // M24
    {4.0, 28.0, 50.0},  // M27
    {4.0, 31.0, 58.0},  // M30
};

// Thread beyond the nut.
constexpr double kUeberhang[] = {0.0, 2.0, 2.9, 3.5, 3.5, 4.0, 6.0, 6.0, 6.0, 7.0};

static_assert(std::size(kNuts) == TEnumTraits<TGewindeDurchmesserType>::Count);
static_assert(std::size(kWashers) == TEnumTraits<TGewindeDurchmesserType>::Count);
static_assert(std::size(kUeberhang) == TEnumTraits<TGewindeDurchmesserType>::Count);

// Row of a fastener table; sizes outside the enumeration take the gdtNone row.
std::size_t ThreadRow(TGewindeDurchmesserType t) {
    const auto i = static_cast<std::size_t>(t);
    return i < std::size(kNuts) ? i : 0;
}

// Millimetres in the mode's length unit.
double InModeUnit(Ext mm, TProductMode mode) {
    return static_cast<double>(mode == pmUSA_imperial ? mm / kMmPerInch : mm);
}

// ---- catalogue rows of a mode ------------------------------------------------------------

// The value get reads from the data row of the mode of a channel or bolt; 0 without a row or for
// another mode. get is called with the European and with a US row, so it names a field both carry.
template <typename CatalogueRow, typename Get>
double ModeValue(TProductMode mode, const CatalogueRow* row, Get get) {
    if (!row) return 0.0;
    switch (mode) {
        case pmEurope:
            return row->EU() ? static_cast<double>(get(*row->EU())) : 0.0;
        case pmUSA_imperial:
            return row->US_imperial() ? static_cast<double>(get(*row->US_imperial())) : 0.0;
        case pmUSA_metric:
            return row->US_metrisch() ? static_cast<double>(get(*row->US_metrisch())) : 0.0;
    }
    return 0.0;
}

// ---- number texts without the locale -----------------------------------------------------

// Whole number, halves to even, with at least minDigits digits ("%.4d" of the rounded value).
std::string WholeNumberText(Ext value, int minDigits) {
    if (!std::isfinite(value)) value = 0;
    constexpr Ext kLimit = 9.0e18L;
    const Ext r = std::clamp(std::nearbyint(value), -kLimit, kLimit);
    const long long n = static_cast<long long>(r);
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

// "%.<decimals>f" with '.' whatever the locale; to_chars rounds the exact binary value.
std::string FixedText(double value, int decimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

// The length part of a channel designation.
std::string DesignationLengthText(Ext lengthMm) { return WholeNumberText(lengthMm, 4); }

// ---- anchors -----------------------------------------------------------------------------

// Number of spacings of at most stypical that bridge the anchor zone, plus one. At least one
// anchor, so that a channel not longer than twice its overhang counts 1 (never 0 or less); 0 when
// the channel has no typical spacing to count with.
int32_t AnchorsForUserLength(Ext length, Ext overhang, Ext stypical) {
    if (!(stypical > 0) || !std::isfinite(length)) return 0;
    const Ext n = std::ceil((length - 2 * overhang) / stypical) + 1;
    if (!(n >= 1)) return 1;
    return n >= 2147483647.0L ? 2147483647 : static_cast<int32_t>(n);
}

// ---- bolt search -------------------------------------------------------------------------

bool ScrewFits(const TDBRail& rail, const TDBScrew& screw, double LAbstandsmontage, double LAnbauTeil,
               const TDBScrewConnectionlist& connections, TProductMode mode, double& length) {
    if (!connections.IsConnected(rail.ID(), screw.ID())) return false;
    const TGewindeDurchmesserType thread = screw.GewindeDurchmesserTyp();
    double washerH = 0, r1 = 0, r2 = 0, nutH = 0, nutR = 0;
    TPreCalculation::GetAbmessungULScheibe(screw.ScrewType(), !ModelIsZero(LAbstandsmontage), mode, thread,
                                           washerH, r1, r2);
    TPreCalculation::GetAbmessungMutterDIN934(mode, thread, nutH, nutR);
    const Ext required = static_cast<Ext>(TPreCalculation::GetRailF(mode, &rail)) + LAnbauTeil +
                         LAbstandsmontage + washerH + nutH;
    length = TPreCalculation::GetScrewLength(mode, &screw);
    return ModelGreater(length, static_cast<double>(required));
}

// ---- anchorage lengths -------------------------------------------------------------------

// "No length can be shown": an infinite length fails every anchorage check that adds it up,
// where 0 would pass them.
constexpr double kNoAnchorage = std::numeric_limits<double>::infinity();

// European anchorage length: l_b,rqd = ds / 4 f_yd / f_bd with f_yd = fyk / gamma; the required
// length scales with the share of the provided area that is needed, and is held at
// max(0.3 alpha l_b,rqd, 10 ds).
double EuropeanAnchorage(Ext ds, Ext fyk, Ext gamma, Ext fbd, Ext alpha, double Aerf, double asVorh) {
    if (!(gamma > 0) || !(fbd > 0)) return kNoAnchorage;
    const Ext lbrqd = ds / 4 * (fyk / gamma) / fbd;
    const Ext lb = ModelIsZero(asVorh) ? lbrqd : alpha * Aerf / asVorh * lbrqd;
    return static_cast<double>(std::max({lb, Ext(0.3L) * alpha * lbrqd, 10 * ds}));
}

// US development length of a straight bar: l_d = fy psi_t psi_e / (k lambda sqrt f'c) d_b with
// psi_t = psi_e = 1 (k 25 in-lb, 2.1 SI), at least lmin.
double UsStraightAnchorage(Ext ds, Ext fy, Ext lambda, Ext fc, Ext k, Ext lmin, double Aerf, double asVorh) {
    const Ext root = lambda * std::sqrt(fc);
    if (!(root > 0)) return kNoAnchorage;
    const Ext ld = fy * 1.0L * 1.0L / (k * root) * ds;
    const Ext l = ModelIsZero(asVorh) ? ld : 1.0L * Aerf / asVorh * ld;
    return static_cast<double>(std::max(l, lmin));
}

// US development length of a standard hook: l_dh = k psi_e fy / (lambda sqrt f'c) d_b (k 0.02
// in-lb, 0.24 SI), with the 0.8 reduction for excess area, at least max(8 d_b, lmin).
double UsHookedAnchorage(Ext ds, Ext fy, Ext lambda, Ext fc, Ext k, Ext lmin, double Aerf, double asVorh) {
    const Ext root = lambda * std::sqrt(fc);
    if (!(root > 0)) return kNoAnchorage;
    const Ext ldh = k * fy / root * ds;
    const Ext l = ModelIsZero(asVorh) ? ldh : 0.8L * Aerf / asVorh * ldh;
    return static_cast<double>(std::max({l, 8 * ds, lmin}));
}

}  // namespace

// =============================================================================================
// Nuts, washers, protrusion

void TPreCalculation::GetAbmessungMutterDIN934(TProductMode productMode,
                                               TGewindeDurchmesserType gewindeDurchmesserType, double& h,
                                               double& r) {
    const TNut& nut = kNuts[ThreadRow(gewindeDurchmesserType)];
    h = InModeUnit(nut.m, productMode);
    r = InModeUnit(static_cast<Ext>(nut.eMin) / 2, productMode);
}

void TPreCalculation::GetAbmessungULScheibe_DIN125(TProductMode productMode,
                                                   TGewindeDurchmesserType gewindeDurchmesserType, double& h,
                                                   double& r1, double& r2) {
    const TWasher& w = kWashers[ThreadRow(gewindeDurchmesserType)];
    h = InModeUnit(w.h, productMode);
    r1 = InModeUnit(static_cast<Ext>(w.d1) / 2, productMode);
    r2 = InModeUnit(static_cast<Ext>(w.d2) / 2, productMode);
}

void TPreCalculation::GetAbmessungULScheibe(TScrewType ScrewType, bool Abstandsmontage,
                                            TProductMode productMode,
                                            TGewindeDurchmesserType gewindeDurchmesserType, double& h,
                                            double& r1, double& r2) {
    const TWasher& plain = kWashers[ThreadRow(gewindeDurchmesserType)];
    Ext thickness = plain.h;
    Ext outside = plain.d2;
    if (Abstandsmontage) {
        // Stand-off mounting clamps the fixture with the bolt type's own thick washer. XT and XR
        // carry one only in the thread they are made for; their other threads keep the plain one.
        auto use = [&](Ext t, Ext d) {
            thickness = t;
            outside = d;
        };
        switch (ScrewType) {
            case stXM_:
                use(8, 74);
                break;
            case stXP:
            case stXUW:
                use(5, 40);
                break;
            case stXT:
                if (gewindeDurchmesserType == gdtM10) use(5, 40);
                break;
            case stXR:
                if (gewindeDurchmesserType == gdtM12) use(3, 37);
                break;
            case stXN:
            case stXS:
            case stXUV:
                use(6, 54);
                break;
            default:  // stnone and unknown types: no washer of their own
                use(0, 0);
                break;
        }
    }
    h = InModeUnit(thickness, productMode);
    r1 = InModeUnit(static_cast<Ext>(plain.d1) / 2, productMode);
    r2 = InModeUnit(outside / 2, productMode);
}

double TPreCalculation::GetSchraubenUeberhang(TGewindeDurchmesserType gewindeDurchmesserType,
                                              TProductMode productMode) {
    return InModeUnit(kUeberhang[ThreadRow(gewindeDurchmesserType)], productMode);
}

// =============================================================================================
// Catalogue values of a mode

double TPreCalculation::GetProfilbreite(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.Profilbreite(); });
}

double TPreCalculation::GetProfilHoehe(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.ProfilHoehe(); });
}

double TPreCalculation::GetRailF(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.f(); });
}

double TPreCalculation::GetRailHinst(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.hinst(); });
}

double TPreCalculation::GetRailSMin(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.smin(); });
}

double TPreCalculation::GetRailSMax(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.smax(); });
}

double TPreCalculation::GetStypical(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.stypical(); });
}

double TPreCalculation::GetSchienenUeberstand(TProductMode productMode, const TDBRail* rail) {
    return ModeValue(productMode, rail, [](const auto& d) { return d.Schienenueberstand(); });
}

double TPreCalculation::GetRailCMin(TProductMode productMode, const TDBRail* rail) {
    return productMode == pmEurope && rail && rail->EU() ? rail->EU()->Cmin() : 0.0;
}

double TPreCalculation::GetRailsLaenge(TProductMode productMode, const TDBRailsLength* railsLength) {
    if (!railsLength) return 0.0;
    switch (productMode) {
        case pmUSA_imperial:
            return railsLength->LaengeInch();
        case pmEurope:
        case pmUSA_metric:
            return railsLength->Laenge();
    }
    return 0.0;
}

double TPreCalculation::GetScrewLength(TProductMode productMode, const TDBScrew* screw) {
    return ModeValue(productMode, screw, [](const auto& d) { return d.Laenge(); });
}

double TPreCalculation::GetScrewCMinSMin(TProductMode productMode, const TDBScrew* screw) {
    return ModeValue(productMode, screw, [](const auto& d) { return d.cmin_smin(); });
}

double TPreCalculation::GetScrewVrkslx(TProductMode productMode, const TDBScrew* screw) {
    return ModeValue(productMode, screw, [](const auto& d) { return d.Vrkslx(); });
}

// =============================================================================================
// Designations

std::string TPreCalculation::GetRailNameShort(const TDBRail* Rail, double Length, int32_t Ankeranzahl,
                                              TProductMode ProductMode) {
    if (!Rail) return std::string();
    Ext lengthMm = 0;
    switch (ProductMode) {
        case pmEurope:
        case pmUSA_metric:
            lengthMm = Length;
            break;
        case pmUSA_imperial:
            // The nominal catalogue length: 25 mm per inch, as positions convert channel lengths.
            lengthMm = static_cast<Ext>(Length) * 25;
            break;
        default:
            return std::string();
    }
    const std::string supervisor = Rail->IsSupervisor() ? "-" + Rail->GetAnkertypName() : std::string();
    std::string text = Rail->Bezeichnung() + "-" + DesignationLengthText(lengthMm) + "-" +
                       std::to_string(Ankeranzahl) + "A" + supervisor + "-" + Rail->GetAusfuehrungAsString();
    if (ProductMode == pmEurope) text += " " + Rail->GetCEICEName();
    return text;
}

namespace {

// The anchor count of the position's channel as the designations show it; computed, never
// stored into the position.
int32_t PositionAnkerAnzahl(const TDBRail* rail, const TDBRailsLengthlist* lengths,
                            const TPosition& position) {
    const TChannel& channel = position.Channel();
    return TPreCalculation::GetAnkerAnzahl(rail, lengths, channel.ChannelLength(), position.ProductMode(),
                                           channel.Laenge(), channel.UserAnkeranzahl(),
                                           channel.Ankeranzahl());
}

const TDBRail* PositionRail(const TDBRailsList* rails, const TPosition& position) {
    return rails ? rails->GetRailByGUID(position.Channel().Typ()) : nullptr;
}

}  // namespace

std::string TPreCalculation::GetRailNameShort(const TDBRailsList* rails,
                                              const TDBRailsLengthlist* railLengthList,
                                              const TPosition& Position) {
    const TDBRail* rail = PositionRail(rails, Position);
    if (!rail) return std::string();
    return GetRailNameShort(rail, Position.Channel().Laenge(),
                            PositionAnkerAnzahl(rail, railLengthList, Position), Position.ProductMode());
}

std::string TPreCalculation::GetRailNameLong(const TDBRailsList* rails,
                                             const TDBRailsLengthlist* railLengthList,
                                             const TPosition& Position) {
    const TDBRail* rail = PositionRail(rails, Position);
    if (!rail) return std::string();
    const TProductMode mode = Position.ProductMode();
    const int32_t n = PositionAnkerAnzahl(rail, railLengthList, Position);
    const std::string shortName = GetRailNameShort(rail, Position.Channel().Laenge(), n, mode);

    // The material of the channel being tendered, i.e. of the catalogue row (the position's own
    // material is the user's filter for the channel choice).
    std::string material;
    switch (rail->Material()) {
        case rmSt:
            material = GetRes(1264);
            break;
        case rmA4:
            material = GetRes(1106);
            break;
        default:
            break;
    }
    const double laenge = Position.Channel().Laenge();
    const std::string length =
        mode == pmUSA_imperial ? FixedText(laenge, 3) + " in" : WholeNumberText(laenge, 1) + " mm";
    return FormatText(GetRes(mode == pmEurope ? 1684 : 1685),
                      {shortName, material, length, std::to_string(n)});
}

std::string TPreCalculation::GetScrewName(TProductMode aProductMode, const TDBScrew* aDBScrew) {
    if (!aDBScrew) return std::string();
    const double euLength = aDBScrew->EU() ? aDBScrew->EU()->Laenge() : 0.0;
    std::string length;
    switch (aProductMode) {
        case pmEurope:
        case pmUSA_metric:
            length = WholeNumberText(euLength, 1);
            break;
        case pmUSA_imperial: {
            const double inch = aDBScrew->US_imperial() ? aDBScrew->US_imperial()->Laenge() : 0.0;
            length = WholeNumberText(euLength, 1) + " (" + FixedText(inch, 3) + " in)";
            break;
        }
        default:
            return std::string();
    }
    return aDBScrew->Bezeichnung() + " x " + length + ", " + aDBScrew->GetAusfuehrungAsString() + " " +
           aDBScrew->GetGueteAsString();
}

std::string TPreCalculation::GetScrewNameLong(TProductMode ProductMode, const TDBScrew* Screw,
                                              const std::string& RailName) {
    if (!Screw) return std::string();
    static const std::string kBreak = "\r\n";
    std::string finish;
    switch (Screw->Ausfuehrung()) {
        case sagv:
            finish = GetRes(1467) + kBreak;
            break;
        case safv:
            finish = GetRes(1264) + kBreak;
            break;
        default:
            break;
    }
    const double euLength = Screw->EU() ? Screw->EU()->Laenge() : 0.0;
    // An imperial text gives the length in inches beside the bolt's own millimetres, as its name does.
    std::string length = WholeNumberText(euLength, 1) + "mm";
    if (ProductMode == pmUSA_imperial) {
        const double inch = Screw->US_imperial() ? Screw->US_imperial()->Laenge() : 0.0;
        length = WholeNumberText(euLength, 1) + " mm (" + FixedText(inch, 3) + " in)";
    }
    return FormatText(GetRes(1463), {GetScrewName(ProductMode, Screw)}) + kBreak + RailName + kBreak +
           finish + GetRes(1464) + " L=" + length + kBreak + GetRes(1465) + " " + Screw->GetGueteAsString() +
           kBreak + GetRes(1466);
}

std::string TPreCalculation::FormatText(const std::string& format,
                                        std::initializer_list<std::string> values) {
    const std::vector<std::string> args(values);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const std::size_t n = format.size();
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < n && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = next;
        std::size_t number = 0;
        const std::size_t digitsStart = j;
        while (j < n && isDigit(format[j]))
            number = std::min<std::size_t>(number * 10 + (format[j++] - '0'), 1000000);
        if (j > digitsStart && j < n && format[j] == ':') {
            index = number;
            ++j;
        } else {
            j = digitsStart;
        }
        if (j < n && format[j] == '-') ++j;
        while (j < n && isDigit(format[j])) ++j;
        if (j < n && format[j] == '.') {
            ++j;
            while (j < n && isDigit(format[j])) ++j;
        }
        if (j < n && isLetter(format[j])) {
            if (index < args.size()) out += args[index];
            next = index + 1;
            i = j;
        } else {
            out += '%';  // not a placeholder: kept as written
        }
    }
    return out;
}

// =============================================================================================
// Anchors, tolerance, edge distances

int32_t TPreCalculation::GetAnkerAnzahl(const TDBRail* Rail, const TDBRailsLengthlist* railsLengthList,
                                        TChannelLength aChannelLength, TProductMode aProductMode,
                                        double aLength, bool aUserAnkeranzahl, int32_t aChannelAnkeranzahl) {
    if (!Rail) return 0;
    if (aChannelLength == clStandard) {
        // The row the calculation takes for this length (last match, the catalogue's length
        // comparison), so that the plausibility checks and the designations count the anchors
        // the channel is calculated with.
        const TDBRailsLength* row =
            railsLengthList ? railsLengthList->GetRaillength(Rail->ID(), aLength, aProductMode) : nullptr;
        return row ? row->AnzahlAnker() : 0;
    }
    // A channel has at least two anchors; a user count below that is no count.
    if (aUserAnkeranzahl && aChannelAnkeranzahl >= 2) return aChannelAnkeranzahl;
    return AnchorsForUserLength(aLength, GetSchienenUeberstand(aProductMode, Rail),
                                GetStypical(aProductMode, Rail));
}

double TPreCalculation::GetAnkerabstand(const TDBRail* Rail, const TDBRailsLengthlist* railsLengthList,
                                        TChannelLength aChannelLength, TProductMode aProductMode,
                                        double aLength, bool aUserAnkeranzahl, int32_t aChannelAnkeranzahl) {
    const int32_t n = GetAnkerAnzahl(Rail, railsLengthList, aChannelLength, aProductMode, aLength,
                                     aUserAnkeranzahl, aChannelAnkeranzahl);
    if (n < 2) return 0.0;
    const Ext overhang = GetSchienenUeberstand(aProductMode, Rail);
    return static_cast<double>((aLength - 2 * overhang) / (n - 1));
}

double TPreCalculation::GetToleranz(const TDBRail* Rail, const TPosition& Position) {
    const TChannelLoads& loads = Position.Loads();
    const TLoadList* list = loads.LoadList();
    const Ext L = Position.Channel().Laenge();
    const Ext ov = GetSchienenUeberstand(Position.ProductMode(), Rail);
    Ext t = 0;
    switch (loads.LoadType()) {
        case ltSingle:
            t = L / 2 - ov;
            break;
        case ltPair: {
            const auto* pair = dynamic_cast<const TLoadPair*>(list);
            const Ext d = pair ? pair->DistanceLoads() : 0.0;
            t = L / 2 - ov - d / 2;
            break;
        }
        case ltRegular: {
            const auto* regular = dynamic_cast<const TLoadRegular*>(list);
            const Ext d = regular ? regular->DistanceLoads() : 0.0;
            // A group without loads has no extent, like a group of one.
            const int k = regular ? std::max<int>(regular->NumberOfLoads(), 1) : 1;
            t = (L - 2 * ov - (k - 1) * d) / 2;
            break;
        }
        case ltnonregular:
        case ltBracket: {
            if (loads.Verschiebebereich()) {
                if (const auto* nonRegular = dynamic_cast<const TLoadNonRegular*>(list))
                    t = nonRegular->Toleranz();
                else if (const auto* bracket = dynamic_cast<const TLoadBracket*>(list))
                    t = bracket->Toleranz();
            } else if (list && list->Count() > 0) {
                // List order, not sorted: the first and the last load as entered.
                const Ext first = list->GetLoad(0)->x();
                const Ext last = list->GetLoad(list->Count() - 1)->x();
                t = std::max(first, L - last) - ov;
            }
            break;
        }
    }
    const double result = static_cast<double>(t);
    return ModelGreater(result, 0.0) ? result : 0.0;
}

void TPreCalculation::SetRandabstaende(const TDBRail* Rail, const TPosition& Position, TResult& result_) {
    const TGeometry& geometry = Position.Geometry();
    const Ext ov = GetSchienenUeberstand(Position.ProductMode(), Rail);
    result_.SetC1_1(geometry.C1_1Schiene());
    result_.SetC1_2(geometry.C1_2Schiene());
    result_.SetC2_1(static_cast<double>(geometry.C2_1Schiene() + ov));
    result_.SetC2_2(static_cast<double>(geometry.C2_2Schiene() + ov));
}

double TPreCalculation::GetRandC1(const TPosition& Position, double Vd) {
    const TGeometry& geometry = Position.Geometry();
    if (ModelIsZero(Vd)) return 0.0;
    if (Vd < 0) return geometry.HasC1_2() ? geometry.C1_2Schiene() : 0.0;
    return geometry.HasC1_1() ? geometry.C1_1Schiene() : 0.0;
}

// =============================================================================================
// Bolt search

TDBScrew* TPreCalculation::GetFirstScrew(const TDBRail* aRail, double LAbstandsmontage, double LAnbauTeil,
                                         const TDBScrewslist* DBScrew,
                                         const TDBScrewConnectionlist* DBScrewConnection,
                                         TProductMode ProductMode) {
    if (!aRail || !DBScrew || !DBScrewConnection) return nullptr;
    for (const auto& screw : DBScrew->Objects()) {
        double length = 0;
        if (ScrewFits(*aRail, *screw, LAbstandsmontage, LAnbauTeil, *DBScrewConnection, ProductMode, length))
            return screw.get();
    }
    return nullptr;
}

TDBScrew* TPreCalculation::GetShortestScrew(const TDBRail* aRail, double LAbstandsmontage, double LAnbauTeil,
                                            const TDBScrewslist* DBScrew,
                                            const TDBScrewConnectionlist* DBScrewConnection,
                                            TProductMode ProductMode) {
    if (!aRail || !DBScrew || !DBScrewConnection) return nullptr;
    TDBScrew* best = nullptr;
    double bestLength = 0;
    for (const auto& screw : DBScrew->Objects()) {
        double length = 0;
        if (!ScrewFits(*aRail, *screw, LAbstandsmontage, LAnbauTeil, *DBScrewConnection, ProductMode, length))
            continue;
        // Only a strictly shorter bolt replaces the current one: of equal ones the first stays.
        if (!best || ModelLess(length, bestLength)) {
            best = screw.get();
            bestLength = length;
        }
    }
    return best;
}

// =============================================================================================
// Stirrups

double TPreCalculation::GetBuegelAbstandBewehrungZug(const TDBRail* /*Rail*/, const TPosition& Position) {
    const Ext dsT = Position.ReinforcementTension().ds();
    const Ext c0 = Position.ProductMode() == pmUSA_imperial ? 0.8L : 20.0L;
    Ext a = c0 + dsT;
    if (Position.ReinforcementShear().TypZulage() == rtbZulage)
        a += 2 * static_cast<Ext>(Position.ReinforcementShear().ds());
    return static_cast<double>(std::max(a, 5 * dsT));
}

double TPreCalculation::GetBuegelBreiteBewehrungZug(const TDBRail* Rail, const TPosition& Position) {
    return static_cast<double>(static_cast<Ext>(GetBuegelAbstandBewehrungZug(Rail, Position)) +
                               Position.ReinforcementTension().ds());
}

double TPreCalculation::GetBuegelLaengeBewehrungZug_l1(const TDBRail* Rail, const TPosition& Position) {
    // 35° as the single-precision radian value the stirrup rules have always used.
    constexpr float kAngle35 = 0.61086524f;
    const TProductMode mode = Position.ProductMode();
    const Ext hef = ModeValue(mode, Rail, [](const auto& d) { return d.hef(); });
    const Ext hch = GetProfilHoehe(mode, Rail);
    const Ext cover = Position.Geometry().Betondeckung();
    const Ext dsT = Position.ReinforcementTension().ds();
    const Ext width = GetBuegelBreiteBewehrungZug(Rail, Position);
    return static_cast<double>(hef - std::tan(static_cast<Ext>(kAngle35)) * (width - dsT) / 2 -
                               std::max(cover, hch));
}

double TStirrupAnchorage::Length(double Aerf) const {
    switch (rule) {
        case TRule::European:
            return EuropeanAnchorage(ds, fy, gamma, fbd, alpha, Aerf, asVorh);
        case TRule::UsStraight:
            return UsStraightAnchorage(ds, fy, lambda, fc, k, lmin, Aerf, asVorh);
        case TRule::UsHooked:
            return UsHookedAnchorage(ds, fy, lambda, fc, k, lmin, Aerf, asVorh);
        case TRule::None:
            break;
    }
    return 0.0;
}

namespace {

using TRule = TStirrupAnchorage::TRule;

// The common part of both stirrup kinds: bar, steel, concrete and the rule of the mode, with the
// US rule's factor and minimum length.
TStirrupAnchorage StirrupAnchorage(Ext ds, Ext fy, double asVorh, const TMaterial& concrete, TProductMode mode,
                                   bool hooked) {
    TStirrupAnchorage a;
    a.ds = ds;
    a.fy = fy;
    a.asVorh = asVorh;
    if (mode != pmUSA_imperial && mode != pmUSA_metric) return a;
    a.lambda = concrete.Lambda();
    a.fc = concrete.Getfck_cube();
    const bool imperial = mode == pmUSA_imperial;
    a.rule = hooked ? TRule::UsHooked : TRule::UsStraight;
    if (hooked) {
        a.k = imperial ? 0.02L : 0.24L;
        a.lmin = imperial ? 6 : 150;
    } else {
        a.k = imperial ? 25 : 2.1L;
        a.lmin = imperial ? 12 : 300;
    }
    return a;
}

}  // namespace

TStirrupAnchorage TPreCalculation::TensionStirrupAnchorage(const TDBRail* Rail, const TPosition& Position) {
    const TReinforcementTension& r = Position.ReinforcementTension();
    const TMaterial& concrete = Position.Material();
    const TProductMode mode = Position.ProductMode();
    TStirrupAnchorage a =
        StirrupAnchorage(r.ds(), r.fyk(), r.Asvorh(), concrete, mode, r.BuegelForm() != zbfGeraderBuegel);
    if (mode == pmEurope) {
        a.rule = TRule::European;
        a.gamma = Rail && Rail->EU() ? Rail->EU()->GammaMsre_N() : 0.0;
        a.fbd = static_cast<Ext>(concrete.Getfbd0()) * r.Get_k6() * r.Get_k7();
        a.alpha = r.Get_alpha_a();
    }
    return a;
}

TStirrupAnchorage TPreCalculation::ShearStirrupAnchorage(const TDBRail* Rail, const TPosition& Position) {
    const TReinforcementShear& r = Position.ReinforcementShear();
    const TMaterial& concrete = Position.Material();
    const TProductMode mode = Position.ProductMode();
    TStirrupAnchorage a = StirrupAnchorage(r.ds(), r.fyk(), r.Asvorh(), concrete, mode, false);
    if (mode == pmEurope) {
        // The same steel factor as the tension stirrups' anchorage length.
        a.rule = TRule::European;
        a.gamma = Rail && Rail->EU() ? Rail->EU()->GammaMsre_N() : 0.0;
        a.fbd = static_cast<Ext>(concrete.Getfbd0()) * r.Get_k6() * r.Get_k7();
        a.alpha = 1.0L;
    }
    return a;
}

double TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(const TDBRail* Rail, double Aerf,
                                                          const TPosition& Position) {
    return TensionStirrupAnchorage(Rail, Position).Length(Aerf);
}

double TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(const TDBRail* Rail, double Aerf,
                                                           const TPosition& Position) {
    return ShearStirrupAnchorage(Rail, Position).Length(Aerf);
}

double TPreCalculation::GetBuegelLaengeBewehrungZug_l(const TDBRail* Rail, double Aserf,
                                                      const TPosition& Position) {
    return static_cast<double>(static_cast<Ext>(GetBuegelLaengeBewehrungZug_l1(Rail, Position)) +
                               GetBuegelLaengeBewehrungZug_lbnet(Rail, Aserf, Position));
}
