/*
 * Narrows the screw catalogue to the bolts that suit a channel and position, and turns them into
 * three dependent lists and finally one catalogue GUID. FillDiameters, FillGrades and FillLengths
 * start from the same admissible set, and each later list filters by the texts selected before it,
 * so they must run in that order. ChosenBoltGUID then searches the catalogue again for the three
 * selections. OfferedBoltGUID chains all four with no user preference, and OfferBolts does so for
 * each result of a position. Nothing is cached between calls: what they share is the context,
 * whose rail decides the channel.
 */
#include "BoltChoice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "BoltAdmissibility.h"
#include "CheckPlausibility.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"

namespace {

TProductMode ModeOf(const TBoltChoiceContext& c) { return c.position->ProductMode(); }

// The length is taken in the position's product mode, so the context needs a position here; a bolt
// without a row for that mode is checked with length 0.
bool LengthOk(const TBoltChoiceContext& c, const TDBRail& rail, const TDBScrew& screw) {
    TCheckPlausibility checker;
    return checker.CheckSchraubenLaenge(&rail, &screw, screw.GewindeDurchmesserTyp(),
                                        BoltLength(screw, ModeOf(c)), *c.position);
}

// Keeps catalogue order, which later decides which of several equally long bolts stands for its
// length. The pointers belong to the catalogue and are valid only as long as its objects are.
std::vector<const TDBScrew*> Admissible(const TBoltChoiceContext& c, const TDBRail& rail) {
    std::vector<const TDBScrew*> result;
    if (!c.catalogues.screws) return result;
    for (const auto& screw : c.catalogues.screws->Objects())
        if (IsBoltAdmissible(c, *screw, rail)) result.push_back(screw.get());
    return result;
}

}  // namespace

// An explicitly set rail wins over the position's own channel; this lets OfferBolts ask for
// candidate channels without changing the position.
const TDBRail* TBoltChoiceContext::Rail() const {
    if (rail) return rail;
    if (!position || !catalogues.rails) return nullptr;
    return catalogues.rails->GetRailByGUID(position->Channel().Typ());
}

bool IsBoltAdmissible(const TBoltChoiceContext& c, const TDBScrew& screw, const TDBRail& rail) {
    if (!c.position || !c.catalogues.connections) return false;
    return BoltAdmissibility(*c.position, rail, screw, *c.catalogues.connections, c.nonLagerware) ==
           TBoltAdmissibility::Admissible;
}

std::string BoltGradeText(const TDBScrew& screw) {
    return screw.GetAusfuehrungAsString() + " " + screw.GetGueteAsString();
}

bool IsStainlessGrade(const TDBScrew& screw) {
    const TScrewGuete g = screw.Guete();
    return g == sgA4_50 || g == sgA4_70 || g == sgF4_70;
}

double MetricThreadSize(const TDBScrew& screw) {
    return screw.EU() ? screw.EU()->DurchmesserAsValue(screw.Durchmesser()) : 0.0;
}

// The shortest form has no trailing zeros, so 12.0 gives "M12". FillGrades and FillLengths compare
// this text with the catalogue's Durchmesser() for equality, so a different format here would
// leave those lists empty.
std::string DiameterItemText(double threadSize) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, threadSize).ptr;
    return "M" + std::string(buffer, end);
}

double BoltLength(const TDBScrew& screw, TProductMode mode) {
    const TDBScrewData_Custom* row = screw.DataFor(mode);
    return row ? row->Laenge() : 0.0;
}

std::string LengthItemText(double length, double catalogueMm, TProductMode mode) {
    const auto fixed = [](double v, int decimals) {
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals).ptr;
        return std::string(buffer, end);
    };
    // The millimetres are the catalogue's own (an M16x60 stays 60 mm); converting the inches back
    // would name a bolt that does not exist.
    if (mode == pmUSA_imperial) {
        // Without stored millimetres 2.362 in gives 59.99, which rounds to 60.
        const double mm = catalogueMm > 0 ? catalogueMm : std::round(length * 25.4);
        return fixed(mm, 0) + " mm (" + fixed(length, 3) + " in)";
    }
    return fixed(length, 0) + " mm";
}

// A bolt without a European row counts as 0 and 0, so it fits only where there is no longitudinal
// load. A bolt with just one of the two values above 0 fits neither case.
bool LongitudinalCapacityFits(const TDBScrew& screw, bool hasLaengslast) {
    const TDBScrewData_EU* eu = screw.EU();
    const double v = eu ? eu->Vrkslx() : 0.0;
    const double gamma = eu ? eu->gammaMslx() : 0.0;
    return hasLaengslast ? (v > 0 && gamma > 0) : (v == 0 && gamma == 0);
}

TDiameterChoice FillDiameters(const TBoltChoiceContext& c, double currentDiameter) {
    TDiameterChoice choice;
    const TDBRail* rail = c.Rail();
    if (!rail) return choice;
    TCheckPlausibility checker;
    // The set removes duplicates, since many bolts share a thread size, and gives the ascending
    // order of the list.
    std::set<double> sizes;
    const TProductMode mode = ModeOf(c);
    for (const TDBScrew* screw : Admissible(c, *rail)) {
        const TDBScrewData_Custom* row = screw->DataFor(mode);
        // The spacing check gets the diameter of the position's product mode, while the list is
        // built from the metric size in every mode.
        const double diameter = row ? row->DurchmesserAsValue(screw->Durchmesser()) : 0.0;
        const bool spacingOk = checker.CheckSchraubenDurchmesser(rail, screw, diameter, *c.position);
        // Set even if the same size enters the list through another bolt, and before the length
        // check has its say.
        if (!spacingOk) choice.spacingHint = true;
        if (spacingOk && LengthOk(c, *rail, *screw)) sizes.insert(MetricThreadSize(*screw));
    }
    choice.sizes.assign(sizes.begin(), sizes.end());
    for (double size : choice.sizes) choice.list.items.push_back(DiameterItemText(size));
    if (choice.sizes.empty()) return choice;
    // Selections run from weakest to strongest: the smallest size, then the channel's default,
    // then the current diameter. A later one that is not offered leaves the earlier one in place.
    choice.list.selected = 0;
    for (size_t i = 0; i < choice.sizes.size(); ++i)
        if (choice.sizes[i] == rail->GetDefaultSchraubendurchmesser())
            choice.list.selected = static_cast<int>(i);
    if (currentDiameter != 0) {
        const auto it =
            std::find(choice.list.items.begin(), choice.list.items.end(), DiameterItemText(currentDiameter));
        if (it != choice.list.items.end())
            choice.list.selected = static_cast<int>(it - choice.list.items.begin());
    }
    return choice;
}

TChoiceList FillGrades(const TBoltChoiceContext& c, const std::string& preferredGrade,
                       const std::string& diameter) {
    TChoiceList list;
    const TDBRail* rail = c.Rail();
    if (!rail) return list;
    std::set<std::string> grades;
    std::string nonStainless;
    bool haveNonStainless = false;
    for (const TDBScrew* screw : Admissible(c, *rail)) {
        if (screw->Durchmesser() != diameter || !LengthOk(c, *rail, *screw)) continue;
        const std::string text = BoltGradeText(*screw);
        grades.insert(text);
        // Keeps the alphabetically first non-stainless text, whatever the catalogue order. It
        // matters because a text without finish starts with a space: " A4-70" sorts before "zp
        // 8.8" and would otherwise be preselected on a galvanised channel.
        if (rail->Material() == rmSt && !IsStainlessGrade(*screw) &&
            (!haveNonStainless || text < nonStainless)) {
            nonStainless = text;
            haveNonStainless = true;
        }
    }
    list.items.assign(grades.begin(), grades.end());
    if (list.items.empty()) return list;
    list.selected = 0;
    const auto select = [&list](const std::string& text) {
        const auto it = std::find(list.items.begin(), list.items.end(), text);
        if (it != list.items.end()) list.selected = static_cast<int>(it - list.items.begin());
    };
    if (haveNonStainless) select(nonStainless);
    // Runs last so that the preferred grade overrides the non-stainless default; a preferred grade
    // not in the list changes nothing.
    if (!preferredGrade.empty()) select(preferredGrade);
    return list;
}

TLengthChoice FillLengths(const TBoltChoiceContext& c, const std::string& grade, const std::string& diameter,
                          double currentLength) {
    TLengthChoice choice;
    const TDBRail* rail = c.Rail();
    if (!rail) return choice;
    const TProductMode mode = ModeOf(c);
    for (const TDBScrew* screw : Admissible(c, *rail)) {
        if (screw->Durchmesser() != diameter || BoltGradeText(*screw) != grade || !LengthOk(c, *rail, *screw))
            continue;
        const double length = BoltLength(*screw, mode);
        // Lengths are compared with ModelSameValue instead of ==, here and wherever a length is
        // looked up again, so that the list and the later search agree on what counts as one
        // length. The first bolt in catalogue order represents its length.
        const bool known = std::any_of(choice.screws.begin(), choice.screws.end(), [&](const TDBScrew* s) {
            return ModelSameValue(BoltLength(*s, mode), length);
        });
        if (!known) choice.screws.push_back(screw);
    }
    std::stable_sort(
        choice.screws.begin(), choice.screws.end(),
        [mode](const TDBScrew* a, const TDBScrew* b) { return BoltLength(*a, mode) < BoltLength(*b, mode); });
    // Items are built after the sort, so that items[i] and screws[i] describe the same bolt; the
    // selected index is used for both.
    for (const TDBScrew* screw : choice.screws)
        choice.list.items.push_back(
            LengthItemText(BoltLength(*screw, mode), screw->EU() ? screw->EU()->Laenge() : 0.0, mode));
    if (choice.screws.empty()) return choice;
    choice.list.selected = 0;
    if (currentLength != 0)
        for (size_t i = 0; i < choice.screws.size(); ++i)
            if (ModelSameValue(BoltLength(*choice.screws[i], mode), currentLength)) {
                choice.list.selected = static_cast<int>(i);
                break;
            }
    return choice;
}

// Only the length of lengthScrew is used; the GUID returned may belong to another bolt with the
// same diameter, grade and length. The filters are connection, stock and longitudinal capacity,
// tested here directly and not through IsBoltAdmissible.
std::string ChosenBoltGUID(const TBoltChoiceContext& c, const std::string& diameter, const std::string& grade,
                           const TDBScrew* lengthScrew) {
    const TDBRail* rail = c.Rail();
    if (!rail || !c.catalogues.screws || !c.catalogues.connections || diameter.empty() || grade.empty() ||
        !lengthScrew)
        return "";
    const TProductMode mode = ModeOf(c);
    const bool longitudinal = PositionHasLaengslast(*c.position);
    const double length = BoltLength(*lengthScrew, mode);
    std::string chosen;
    for (const auto& screw : c.catalogues.screws->Objects()) {
        if (!c.catalogues.connections->IsConnected(rail->ID(), screw->ID())) continue;
        if (screw->Durchmesser() != diameter || BoltGradeText(*screw) != grade) continue;
        if (!ModelSameValue(BoltLength(*screw, mode), length)) continue;
        if (screw->Verfuegbarkeit() != svLager && !c.nonLagerware) continue;
        if (!LongitudinalCapacityFits(*screw, longitudinal)) continue;
        // No break: a later match replaces an earlier one.
        chosen = screw->GUID();
    }
    return chosen;
}

// An empty diameter list passes on as an empty text and a null screw, for which ChosenBoltGUID
// returns an empty GUID.
std::string OfferedBoltGUID(const TBoltChoiceContext& context) {
    const TDiameterChoice diameters = FillDiameters(context, 0);
    const std::string diameter = diameters.list.SelectedText();
    const std::string grade = FillGrades(context, "", diameter).SelectedText();
    const TLengthChoice lengths = FillLengths(context, grade, diameter, 0);
    const TDBScrew* shortest = lengths.list.selected >= 0 ? lengths.screws[lengths.list.selected] : nullptr;
    return ChosenBoltGUID(context, diameter, grade, shortest);
}

void OfferBolts(TPosition& position, const TOverviewCatalogues& catalogues, bool nonLagerware,
                bool keepChosen) {
    const TChannel& channel = position.Channel();
    TBoltChoiceContext context{&position, catalogues, nonLagerware};
    // A bolt the channel does not take (a file's from elsewhere) is not calculated as if it did.
    const bool chosenFits =
        ChosenBoltAdmissibility(position, {catalogues.rails, catalogues.screws, catalogues.connections}) ==
        TBoltAdmissibility::Admissible;
    TResultList& results = position.Results();
    for (int i = 0; i < results.Count(); ++i) {
        TResult& result = *results.Items(i);
        if (keepChosen && result.RailGUID() == channel.Typ() && !channel.Screw().empty() && chosenFits) {
            result.SetScrewGUID(channel.Screw());
            continue;
        }
        // A channel missing from the catalogue must be caught here: with a null rail the context
        // would fall back to the position's current channel and offer a bolt for the wrong one.
        // Such a result gets an empty GUID, which also clears an earlier bolt.
        context.rail = catalogues.rails ? catalogues.rails->GetRailByGUID(result.RailGUID()) : nullptr;
        result.SetScrewGUID(context.rail ? OfferedBoltGUID(context) : std::string());
    }
}

bool StainlessHintDue(const TDBRail* rail, const TDBScrew* screw) {
    return rail && screw && rail->Material() == rmSt && IsStainlessGrade(*screw);
}
