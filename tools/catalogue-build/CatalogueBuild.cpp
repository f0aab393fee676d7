/*
 * Turns four JSON source files (channels, channel lengths, bolts, channel-bolt pairs) into four
 * catalogue files, each with a checksum file made from the saved bytes. RunCatalogueBuild drives
 * the steps: ReadCatalogueSource parses, BuildCatalogue checks the rows and fills one
 * TUniversalList per catalogue, and WriteCatalogue saves them. Channels and bolts are built first,
 * because lengths and pairs refer to them by ID through maps that point back into the parsed JSON.
 * The checks stop at the first error with an exception that names the file and, where it can, the
 * row, and saving starts after all four catalogues have been built.
 */
#include "CatalogueBuild.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "PraxorDB.h"
#include "ShortPropAccess.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "VandrekUnits.h"

namespace catalogue_build {

// The four lists exist from the start, so the Build functions and WriteCatalogue can dereference
// them without a null check.
BuiltCatalogue::BuiltCatalogue()
    : rails(std::make_unique<TUniversalList>()),
      lengths(std::make_unique<TUniversalList>()),
      screws(std::make_unique<TUniversalList>()),
      connections(std::make_unique<TUniversalList>()) {}
BuiltCatalogue::~BuiltCatalogue() = default;
// A move leaves the source object with four null pointers. It can still be destroyed or assigned
// to, but must not be passed to WriteCatalogue, which dereferences all four.
BuiltCatalogue::BuiltCatalogue(BuiltCatalogue&&) noexcept = default;
BuiltCatalogue& BuiltCatalogue::operator=(BuiltCatalogue&&) noexcept = default;

namespace {

using nlohmann::json;

// ---- enumerations: the source names the value, the file stores the code --------------------

struct EnumName {
    std::string_view name;
    int32_t code;
};

// Each table pairs the spelling accepted in the source with the number that is stored. A code must
// agree with the matching ...FromCode function; the assertion below each table stops the build
// when a checked code no longer decodes to the expected value.
constexpr EnumName kMaterialNames[] = {{"rmSt", 0}, {"rmA4", 1}};
static_assert(RailMaterialFromCode(0) == rmSt && RailMaterialFromCode(1) == rmA4);
constexpr EnumName kAnkertypNames[] = {{"atR", 0}, {"atR1", 1}, {"atR3", 2}, {"atT128", 3}, {"atT140", 4}};
// Ties both ends of the table to the decoder: code 0 must give atR and code 4 must give atT140.
static_assert(AnkertypFromCode(0) == atR && AnkertypFromCode(4) == atT140);
constexpr EnumName kHerstellungsartNames[] = {{"haKalt", 0}, {"haWarm", 1}};
static_assert(HerstellungsartFromCode(1) == haWarm);
constexpr EnumName kGueteNames[] = {
    {"sg4_6", 0}, {"sg8_8", 1}, {"sgA4_50", 2}, {"sgA4_70", 3}, {"sgF4_70", 4}};
static_assert(ScrewGueteFromCode(0) == sg4_6 && ScrewGueteFromCode(4) == sgF4_70);
constexpr EnumName kAusfuehrungNames[] = {{"sanone", 0}, {"sagv", 1}, {"safv", 2}};
static_assert(ScrewAusfuehrungFromCode(2) == safv);
constexpr EnumName kVerfuegbarkeitNames[] = {{"svLager", 0}, {"svAnfrage", 1}};
static_assert(ScrewVerfuegbarkeitFromCode(1) == svAnfrage);
// stnone is not offered: it has no stored code.
constexpr EnumName kScrewTypeNames[] = {
    {"stXM_", ScrewTypeCode(stXM_)}, {"stXN", ScrewTypeCode(stXN)},   {"stXP", ScrewTypeCode(stXP)},
    {"stXR", ScrewTypeCode(stXR)},   {"stXS", ScrewTypeCode(stXS)},   {"stXT", ScrewTypeCode(stXT)},
    {"stXUV", ScrewTypeCode(stXUV)}, {"stXUW", ScrewTypeCode(stXUW)},
};

// ---- how a US imperial value becomes its metric companion -----------------------------------

enum class Conversion {
    None,             // factors, exponents, flags: the same number in both rows
    LengthExact,      // section dimensions, depths, edge distances, bolt lengths
    LengthRound,      // lengths along the channel: the round factor 25 of positions (12 in = 300 mm)
    Force,            // lb -> kN
    Moment,           // lb-in -> kN·mm, the moment unit of the metric rows
    Inertia,          // in^4 -> cm^4
    EdgeCoefficient,  // alpha of V = alpha sqrt(f'c) c^(4/3): lb, psi, in -> kN (with 0.001), N/mm^2, mm
};

// Gives the metric number that an imperial source value is expected to have. The result is used
// for comparison in CheckMetricRow and is not stored; the metric row keeps the number written in
// the source.
double ToMetric(double imperial, Conversion conversion) {
    switch (conversion) {
        case Conversion::LengthExact:
            return InchToMm(imperial);
        case Conversion::LengthRound:
            return InchToMmRounded(imperial);
        case Conversion::Force:
            return LbToKN(imperial);
        case Conversion::Moment:
            // LbInToKNm works in kN·m while the metric rows hold kN·mm, hence the factor 1000.
            return LbInToKNm(imperial) * 1000.0;
        case Conversion::Inertia:
            // 25.4^4 turns in^4 into mm^4 and 1.0e4 turns mm^4 into cm^4, so 1 in^4 becomes about
            // 41.62 cm^4.
            return imperial * std::pow(25.4, 4) / 1.0e4;
        case Conversion::EdgeCoefficient:
            // The coefficient has to absorb the unit change of each term. The root of psi per
            // N/mm^2 is about 12.04, one lb is about 4.448 N, and 25.4^(4/3) is about 74.66, which
            // together give a factor of about 0.7175: an alpha of 10 becomes about 7.17. The
            // result is in N, which is why the metric formula carries the extra 0.001.
            return imperial * std::sqrt(Nmm2ToPsi(1.0)) * (LbToKN(1.0) * 1000.0) / std::pow(25.4, 4.0 / 3.0);
        case Conversion::None:
            break;
    }
    return imperial;
}

struct ConversionEntry {
    std::string_view name;
    Conversion conversion;
};

// Fields that are not listed count as Conversion::None and must then hold the same number in both
// US rows. A new field with a physical unit therefore needs an entry here, or correctly converted
// source rows will be refused. The names must match the field table letter for letter.
constexpr ConversionEntry kRailUsConversions[] = {
    {"alphachV_Gerissen_LQM", Conversion::EdgeCoefficient},
    {"alphachV_Randstab_LQM", Conversion::EdgeCoefficient},
    {"alphachV_Ungerissen_LQM", Conversion::EdgeCoefficient},
    {"alphachV_Gerissen_ICC", Conversion::EdgeCoefficient},
    {"alphachV_Randstab_ICC", Conversion::EdgeCoefficient},
    {"alphachV_Ungerissen_ICC", Conversion::EdgeCoefficient},
    {"Profilbreite", Conversion::LengthExact},
    {"ProfilHoehe", Conversion::LengthExact},
    {"f", Conversion::LengthExact},
    {"t", Conversion::LengthExact},
    {"Iy", Conversion::Inertia},
    {"hef", Conversion::LengthExact},
    {"hinst", Conversion::LengthExact},
    {"Nsa", Conversion::Force},
    {"Nsc", Conversion::Force},
    {"schbmin", Conversion::LengthRound},
    {"Nsl", Conversion::Force},
    {"MsFlex", Conversion::Moment},
    {"Np", Conversion::Force},
    {"Vsay1", Conversion::Force},
    {"Vsay2", Conversion::Force},
    {"Vscy1", Conversion::Force},
    {"Vscy2", Conversion::Force},
    {"Vsly1", Conversion::Force},
    {"Vsly2", Conversion::Force},
    {"Schienenueberstand", Conversion::LengthRound},
    {"camin", Conversion::LengthExact},
    {"smin", Conversion::LengthRound},
    {"smax", Conversion::LengthRound},
    {"stypical", Conversion::LengthRound},
    {"DynamicLastreduktionN", Conversion::Force},
    {"DynamicLastreduktionV", Conversion::Force},
    {"SchwingbreiteDN", Conversion::Force},
    {"SchwingbreiteDV", Conversion::Force},
    {"Minl", Conversion::LengthRound},
    {"Maxl", Conversion::LengthRound},
    {"d", Conversion::LengthExact},
};

constexpr ConversionEntry kScrewUsConversions[] = {
    {"Laenge", Conversion::LengthExact}, {"cmin_smin", Conversion::LengthRound},
    {"Vrkslx", Conversion::Force},       {"Vrkslx_fi120", Conversion::Force},
    {"Vrkslx_fi90", Conversion::Force},  {"Nss", Conversion::Force},
    {"Vss", Conversion::Force},          {"Mss0", Conversion::Moment},
};

// These apply between the two US rows. The EU row uses the same field list but is not compared
// with either of them.
constexpr ConversionEntry kConnectionUsConversions[] = {
    {"Vyss_seismic", Conversion::Force},
    {"Vxss_seismic", Conversion::Force},
    {"Nss_seismic", Conversion::Force},
};

// Searches linearly and takes the first match. A name that is absent is no error but means that
// the value is unit-free.
Conversion ConversionOf(std::span<const ConversionEntry> table, std::string_view name) {
    for (const ConversionEntry& e : table)
        if (e.name == name) return e.conversion;
    return Conversion::None;
}

// ---- field lists ------------------------------------------------------------------------------

struct FieldSpec {
    TCatalogueField field;
    // Also decides how a LongInt field is read: with names the source must give one of them as
    // text, without names it must give a whole number. The span does not own the table, so it has
    // to refer to an array that lives as long as the field list.
    std::span<const EnumName> names;  // empty: not an enumeration
};

using FieldList = std::vector<FieldSpec>;

FieldList Fields(std::span<const TCatalogueField> table) {
    FieldList list;
    for (const TCatalogueField& f : table) list.push_back({f, {}});
    return list;
}

// Takes the list by value and returns it, so calls can be nested to mark several fields. If no
// field has the given name the list comes back unchanged, and the intended field would go on being
// read as a plain whole number.
FieldList WithEnum(FieldList list, std::string_view name, std::span<const EnumName> names) {
    for (FieldSpec& spec : list)
        if (spec.field.Name == name) spec.names = names;
    return list;
}

FieldList Concat(FieldList a, const FieldList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A field removed here is neither required nor accepted by CheckMembers, and WriteFields does not
// store it. Whoever removes it must set the property separately.
FieldList Without(FieldList list, std::string_view name) {
    std::erase_if(list, [&](const FieldSpec& s) { return s.field.Name == name; });
    return list;
}

// Built on the first call and shared afterwards, like the other list functions below. The name
// tables it points to are constants at namespace scope, so the spans stay valid for the whole run.
const FieldList& RailFields() {
    static const FieldList list = WithEnum(
        WithEnum(WithEnum(Fields(kDBRailFields), "Material", kMaterialNames), "Ankertyp", kAnkertypNames),
        "Herstellungsart", kHerstellungsartNames);
    return list;
}
const FieldList& RailDataEUFields() {
    static const FieldList list = Fields(kDBRailDataEUFields);
    return list;
}
// Serves the imperial and the metric US row alike. CheckMetricRow depends on this, since it looks
// up the same field names in both.
const FieldList& RailDataUSFields() {
    static const FieldList list = Fields(kDBRailDataUSFields);
    return list;
}
// LaengeInch is not taken from the source: it must be the round-factor image of Laenge.
const FieldList& RailsLengthFields() {
    static const FieldList list = Without(Fields(kDBRailsLengthFields), "LaengeInch");
    return list;
}
const FieldList& ScrewFields() {
    static const FieldList list =
        WithEnum(WithEnum(WithEnum(WithEnum(Fields(kDBScrewFields), "Guete", kGueteNames), "Ausfuehrung",
                                   kAusfuehrungNames),
                          "Verfuegbarkeit", kVerfuegbarkeitNames),
                 "ScrewType", kScrewTypeNames);
    return list;
}
// The common bolt data fields come first, then those of the region. ScrewDataUSFields starts with
// the same common part, so these fields have to be given in all three data objects of a bolt.
const FieldList& ScrewDataEUFields() {
    static const FieldList list = Concat(Fields(kDBScrewDataCustomFields), Fields(kDBScrewDataEUFields));
    return list;
}
const FieldList& ScrewDataUSFields() {
    static const FieldList list = Concat(Fields(kDBScrewDataCustomFields), Fields(kDBScrewDataUSFields));
    return list;
}
const FieldList& ConnectionFields() {
    static const FieldList list = Fields(kDBScrewConnectionFields);
    return list;
}
const FieldList& ConnectionDataFields() {
    static const FieldList list = Fields(kDBScrewConnectionDataFields);
    return list;
}

// ---- messages -----------------------------------------------------------------------------------

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Whole numbers are tested before numbers in general, because is_number is true for both. A value
// written as 5.0 is parsed as floating point and is therefore reported as a number with a
// fraction.
std::string TypeText(const json& value) {
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number with a fraction";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true/false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// The classic locale keeps the decimal point a point whatever the global locale is, and ten
// significant digits drop trailing zeros: 60.0 becomes "60". BuildScrews also uses the text as
// part of a comparison key, so a change of format here changes which bolts count as duplicates.
std::string NumberText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(10);
    out << value;
    return out.str();
}

// One row of a source file, for messages: "rails.json row 4 (ID 104, "VH 49/30")".
class Row {
  public:
    // Must cope with a malformed row, because CreateRows makes the label before it has checked
    // anything. An ID or name of the wrong type is simply left out, and a value that is not an
    // object gives just the file and row number. The index counts from 0, the printed row from 1.
    Row(std::string file, int index, const json& row)
        : FLabel(std::move(file) + " row " + std::to_string(index + 1)) {
        std::string parts;
        if (row.is_object()) {
            auto id = row.find("ID");
            if (id != row.end() && id->is_number_integer()) parts = "ID " + id->dump();
            auto name = row.find("Bezeichnung");
            if (name != row.end() && name->is_string())
                parts += (parts.empty() ? "" : ", ") + Quoted(name->get<std::string>());
        }
        if (!parts.empty()) FLabel += " (" + parts + ")";
    }
    // Callers rely on this never returning: the code after a failed check uses the value as if the
    // check had passed, and EnumCode ends with this call instead of a return.
    [[noreturn]] void Fail(const std::string& what) const {
        throw CatalogueSourceError(FLabel + ": " + what);
    }
    const std::string& Label() const { return FLabel; }

  private:
    std::string FLabel;
};

// Builds the dotted name for messages: path "a" and name "b" give "a.b". An empty path stands for
// the row itself and adds no dot.
std::string Joined(std::string_view path, std::string_view name) {
    return path.empty() ? std::string(name) : std::string(path) + "." + std::string(name);
}

// ---- reading source values --------------------------------------------------------------------

int32_t WholeNumber(const Row& row, const json& value, const std::string& field) {
    if (!value.is_number_integer())
        row.Fail("field " + Quoted(field) + " must be a whole number, not " + TypeText(value));
    // The two signs are tested apart because the parser keeps non-negative whole numbers as
    // unsigned 64-bit. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range
    // test; compared as unsigned it is refused, as is 2147483648, one above the largest int32_t.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) row.Fail("field " + Quoted(field) + " is outside the range of a stored whole number");
    return static_cast<int32_t>(value.get<int64_t>());
}

// Accepts whole numbers as well, so 5 and 5.0 are both valid for a Double field.
double Number(const Row& row, const json& value, const std::string& field) {
    if (!value.is_number()) row.Fail("field " + Quoted(field) + " must be a number, not " + TypeText(value));
    const double v = value.get<double>();
    if (!std::isfinite(v)) row.Fail("field " + Quoted(field) + " must be a finite number");
    return v;
}

// Every member of `object` must be a field of `fields` or one of `extra`; every field must be there.
void CheckMembers(const Row& row, const json& object, const FieldList& fields,
                  std::span<const std::string_view> extra, std::string_view path) {
    if (!object.is_object())
        row.Fail((path.empty() ? std::string("the row") : "field " + Quoted(path)) +
                 " must be an object, not " + TypeText(object));
    // Unknown members are looked for before missing ones, so a misspelt field is reported under
    // the spelling found in the source and not as the absence of the right one.
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const FieldSpec& spec : fields) known = known || spec.field.Name == key;
        for (std::string_view e : extra) known = known || e == key;
        if (!known) row.Fail("unknown field " + Quoted(Joined(path, key)));
    }
    for (const FieldSpec& spec : fields)
        if (!object.contains(std::string(spec.field.Name)))
            row.Fail("missing field " + Quoted(Joined(path, spec.field.Name)));
    for (std::string_view e : extra)
        if (!object.contains(std::string(e))) row.Fail("missing field " + Quoted(Joined(path, e)));
}

// The comparison is exact, including upper and lower case. The list of allowed names is put
// together first because both error messages show it.
int32_t EnumCode(const Row& row, const FieldSpec& spec, const json& value, const std::string& field) {
    std::string allowed;
    for (const EnumName& n : spec.names) allowed += (allowed.empty() ? "" : ", ") + std::string(n.name);
    if (!value.is_string())
        row.Fail("field " + Quoted(field) + " must be one of " + allowed + ", not " + TypeText(value));
    const std::string text = value.get<std::string>();
    for (const EnumName& n : spec.names)
        if (n.name == text) return n.code;
    row.Fail("field " + Quoted(field) + ": " + Quoted(text) + " is not one of " + allowed);
}

// Writes every field of `fields` from `object` onto `item` as a short property by its tag.
void WriteFields(const Row& row, TUniversalObject* item, const json& object, const FieldList& fields,
                 std::string_view path) {
    // Expects CheckMembers to have passed for the same object and list, since at() throws an
    // exception without a row label when a member is absent. Each value's type is checked right
    // before it is stored, so once this returns, later code can read these fields with get without
    // testing them again.
    for (const FieldSpec& spec : fields) {
        const json& value = object.at(std::string(spec.field.Name));
        const std::string name = Joined(path, spec.field.Name);
        const int32_t tag = spec.field.Tag;
        switch (spec.field.Kind) {
            case TCatalogueFieldKind::Text:
                if (!value.is_string())
                    row.Fail("field " + Quoted(name) + " must be a text, not " + TypeText(value));
                SetShortProp_Text(item, value.get<std::string>(), tag);
                break;
            case TCatalogueFieldKind::Boolean:
                if (!value.is_boolean())
                    row.Fail("field " + Quoted(name) + " must be true or false, not " + TypeText(value));
                SetShortProp_Boolean(item, value.get<bool>(), tag);
                break;
            case TCatalogueFieldKind::Double:
                SetShortProp_Double(item, Number(row, value, name), tag);
                break;
            case TCatalogueFieldKind::LongInt:
                SetShortProp_LongInt(
                    item,
                    spec.names.empty() ? WholeNumber(row, value, name) : EnumCode(row, spec, value, name),
                    tag);
                break;
        }
    }
}

void CheckGuid(const Row& row, const json& value) {
    if (!value.is_string()) row.Fail("field \"GUID\" must be a text, not " + TypeText(value));
    const std::string guid = value.get<std::string>();
    if (guid.size() != kGuidTextLength)
        row.Fail("GUID " + Quoted(guid) + " must be " + std::to_string(kGuidTextLength) +
                 " characters, not " + std::to_string(guid.size()));
    // Index 0 is the opening brace, the last index the closing one, and 9, 14, 19 and 24 are the
    // hyphens between the groups of 8, 4, 4, 4 and 12 digits. Lower-case digits are refused, so
    // one GUID has just one spelling and the plain text comparison in CreateRows finds repeats.
    for (size_t i = 0; i < guid.size(); ++i) {
        const char c = guid[i];
        const bool ok = i == 0                 ? c == '{'
                        : i == guid.size() - 1 ? c == '}'
                        : i == 9 || i == 14 || i == 19 || i == 24
                            ? c == '-'
                            : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok)
            row.Fail("GUID " + Quoted(guid) + " is not of the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
    }
}

// ---- one catalogue file -------------------------------------------------------------------------

struct CatalogueKind {
    // Serves both as the name opened below the source directory and as the start of messages about
    // the file.
    const char* file;
    // The single key of the top-level object, under which the list of rows stands.
    const char* member;
    bool named;  // rows carry a Bezeichnung (the item name)
};

constexpr CatalogueKind kRailsKind{kRailsSourceName, kRailsMember, true};
constexpr CatalogueKind kLengthsKind{kRailsLengthSourceName, kRailsLengthMember, false};
constexpr CatalogueKind kScrewsKind{kScrewsSourceName, kScrewsMember, true};
constexpr CatalogueKind kConnectionsKind{kScrewConnectSourceName, kScrewConnectMember, false};

// The reference returned points into the document, which must outlive it. An empty list is
// accepted and leads to an empty catalogue. Requiring exactly one member means that a second list
// beside the expected one is refused instead of being ignored.
const json& RowsOf(const CatalogueKind& kind, const json& document) {
    if (!document.is_object() || document.size() != 1 || !document.contains(kind.member) ||
        !document.at(kind.member).is_array())
        throw CatalogueSourceError(std::string(kind.file) + ": expected an object whose one member " +
                                   Quoted(kind.member) + " is the list of rows");
    return document.at(kind.member);
}

// The identity of every row (ID, GUID, designation), checked and turned into the top-level items
// before any child is created: children take the next free ID of the whole tree, which must
// already know every row ID.
std::vector<TUniversalObject*> CreateRows(const CatalogueKind& kind, const json& rows, TUniversalList& list) {
    std::vector<TUniversalObject*> items;
    std::map<int32_t, int> ids;
    std::map<std::string, int> guids;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& r = rows[static_cast<size_t>(i)];
        const Row row(kind.file, i, r);
        if (!r.is_object()) row.Fail("the row must be an object, not " + TypeText(r));
        if (!r.contains("ID")) row.Fail("missing field \"ID\"");
        const int32_t id = WholeNumber(row, r.at("ID"), "ID");
        if (id == 0) row.Fail("ID must not be 0: other catalogue rows refer to a row by its ID");
        // emplace leaves an existing entry untouched, so the entry found still holds the index of
        // the first row with this ID, and the message can point to it.
        if (auto [it, inserted] = ids.emplace(id, i); !inserted)
            row.Fail("ID " + std::to_string(id) + " is already used by row " +
                     std::to_string(it->second + 1));
        if (!r.contains("GUID")) row.Fail("missing field \"GUID\"");
        CheckGuid(row, r.at("GUID"));
        const std::string guid = r.at("GUID").get<std::string>();
        if (auto [it, inserted] = guids.emplace(guid, i); !inserted)
            row.Fail("GUID " + guid + " is already used by row " + std::to_string(it->second + 1));
        std::string name;
        if (kind.named) {
            if (!r.contains("Bezeichnung")) row.Fail("missing field \"Bezeichnung\"");
            if (!r.at("Bezeichnung").is_string() || r.at("Bezeichnung").get<std::string>().empty())
                row.Fail("field \"Bezeichnung\" must be a non-empty text");
            name = r.at("Bezeichnung").get<std::string>();
        }
        // For kinds without a Bezeichnung the name is empty. Such items are told apart by their ID
        // and GUID.
        TUniversalObject* item = list.NewItem(id, 0, kRowTypID, name);
        SetShortProp_Text(item, guid, kTagGUID);
        items.push_back(item);
    }
    return items;
}

// Passes nullptr where CreateRows passes the row's ID, so the child gets a free one. Call it on
// row items only after CreateRows has finished for the whole file, otherwise a child could take an
// ID that a later row claims.
TUniversalObject* NewChild(TUniversalObject* parent, int32_t typId, const char* name) {
    return parent->PrepareChildList()->NewItem(nullptr, typId, name);
}

// The key is joined by the caller from the values that make a row unique in practice, apart from
// ID and GUID. The map must be the same one for all rows of a file, and the first row with a key
// stays recorded.
void CheckDuplicateRow(const Row& row, int index, std::map<std::string, int>& keys, const std::string& key,
                       const char* what) {
    if (auto [it, inserted] = keys.emplace(key, index); !inserted)
        row.Fail(std::string("duplicate of row ") + std::to_string(it->second + 1) + " (same " + what + ")");
}

// The metric row must be the imperial row converted (a flag or factor the same number).
void CheckMetricRow(const Row& row, const json& imperial, const json& metric, const FieldList& fields,
                    std::span<const ConversionEntry> conversions, std::string_view imperialPath,
                    std::string_view metricPath) {
    // Runs after both rows have passed CheckMembers and WriteFields, so the lookups by name and
    // the conversions to double below cannot meet an absent or wrongly typed member.
    for (const FieldSpec& spec : fields) {
        const std::string name(spec.field.Name);
        const json& i = imperial.at(name);
        const json& m = metric.at(name);
        // Flags and texts have no unit and must be identical in both rows.
        if (spec.field.Kind == TCatalogueFieldKind::Boolean || spec.field.Kind == TCatalogueFieldKind::Text) {
            if (i != m)
                row.Fail("field " + Quoted(Joined(metricPath, name)) + " must equal " +
                         Quoted(Joined(imperialPath, name)));
            continue;
        }
        const Conversion conversion = ConversionOf(conversions, name);
        const double expected = ToMetric(i.get<double>(), conversion);
        const double actual = m.get<double>();
        // The tolerance grows with the larger of the two magnitudes, which lets the source give
        // rounded metric figures: 1000 lb is expected as about 4.448 kN. Unit-free values get no
        // such allowance. The added 1e-12 absorbs floating-point noise and also applies when both
        // values are 0.
        const double tolerance = conversion == Conversion::None
                                     ? 0.0
                                     : kMetricTolerance * std::max(std::fabs(expected), std::fabs(actual));
        if (std::fabs(actual - expected) > tolerance + 1e-12)
            row.Fail("field " + Quoted(Joined(metricPath, name)) + " is " + NumberText(actual) + ", but " +
                     Quoted(Joined(imperialPath, name)) + " converts to " + NumberText(expected));
    }
}

void WriteOutline(const Row& row, TUniversalObject* railItem, const json& points, int32_t typId,
                  const char* name) {
    if (!points.is_array())
        row.Fail("field " + Quoted(name) + " must be a list of points, not " + TypeText(points));
    TUniversalObject* outline = NewChild(railItem, typId, name);
    // Prepares the child list even when there are no points, so an empty outline is set up in the
    // same way as a filled one.
    outline->PrepareChildList();
    for (size_t p = 0; p < points.size(); ++p) {
        const json& point = points[p];
        const std::string field = std::string(name) + "[" + std::to_string(p) + "]";
        if (!point.is_array() || point.size() < 2 || point.size() > 3)
            row.Fail("field " + Quoted(field) + " must be [x, y] or [x, y, bulge]");
        TUniversalObject* item = NewChild(outline, kKonturpunktTypID, kKonturpunktName);
        SetShortProp_Double(item, Number(row, point[0], field + ".x"), KonturpunktTag::x);
        SetShortProp_Double(item, Number(row, point[1], field + ".y"), KonturpunktTag::y);
        // A point given as [x, y] is stored with a bulge of 0, so each stored point has all three
        // properties.
        SetShortProp_Double(item, point.size() == 3 ? Number(row, point[2], field + ".Bulge") : 0.0,
                            KonturpunktTag::Bulge);
    }
}

// Rows of one file with three data children (EU, US imperial, US metric) by TypID.
struct DataChildren {
    int32_t eu, usImperial, usMetric;
};

void WriteDataChildren(const Row& row, TUniversalObject* item, const json& r, DataChildren typIds,
                       const FieldList& euFields, const FieldList& usFields,
                       std::span<const ConversionEntry> conversions) {
    // Pairs each data object with its type ID and field list. Both US entries refer to the same
    // list, and the loop creates the children in the order EU, imperial, metric.
    const struct {
        const char* name;
        int32_t typId;
        const FieldList& fields;
    } children[] = {{kDatenEuMetrischName, typIds.eu, euFields},
                    {kDatenUsImperialName, typIds.usImperial, usFields},
                    {kDatenUsMetrischName, typIds.usMetric, usFields}};
    for (const auto& child : children) {
        const json& data = r.at(child.name);
        CheckMembers(row, data, child.fields, {}, child.name);
        WriteFields(row, NewChild(item, child.typId, child.name), data, child.fields, child.name);
    }
    // Has to follow the loop, which has by now checked the members and types of both US objects.
    CheckMetricRow(row, r.at(kDatenUsImperialName), r.at(kDatenUsMetrischName), usFields, conversions,
                   kDatenUsImperialName, kDatenUsMetrischName);
}

// ---- the four catalogues -------------------------------------------------------------------------

using RowsById = std::map<int32_t, const json*>;

// The returned map holds pointers to the rows inside the document, not copies. The document must
// stay alive and unchanged while BuildLengths and BuildConnections use the map.
RowsById BuildRails(const json& document, TUniversalList& list) {
    const json& rows = RowsOf(kRailsKind, document);
    const std::vector<TUniversalObject*> items = CreateRows(kRailsKind, rows, list);
    static constexpr std::string_view kExtra[] = {"ID",
                                                  "GUID",
                                                  "Bezeichnung",
                                                  kRailKonturName,
                                                  kAnchorKonturName,
                                                  kDatenEuMetrischName,
                                                  kDatenUsImperialName,
                                                  kDatenUsMetrischName};
    RowsById byId;
    std::map<std::string, int> keys;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& r = rows[static_cast<size_t>(i)];
        const Row row(kRailsKind.file, i, r);
        // RailFields covers what is stored directly on the row item. kExtra names the members
        // handled elsewhere: ID, GUID and name by CreateRows, outlines and data objects by the
        // calls below. A new member has to be entered in one of the two lists.
        CheckMembers(row, r, RailFields(), kExtra, "");
        WriteFields(row, items[i], r, RailFields(), "");
        WriteOutline(row, items[i], r.at(kRailKonturName), kRailKonturTypID, kRailKonturName);
        WriteOutline(row, items[i], r.at(kAnchorKonturName), kAnchorKonturTypID, kAnchorKonturName);
        WriteDataChildren(row, items[i], r,
                          {kRailDataEuMetrischTypID, kRailDataUsImperialTypID, kRailDataUsMetrischTypID},
                          RailDataEUFields(), RailDataUSFields(), kRailUsConversions);
        // The same designation may occur several times as long as one of the other values differs.
        // dump is enough for these, because WriteFields has already accepted them.
        const std::string key = r.at("Bezeichnung").get<std::string>() + "|" + r.at("Material").dump() + "|" +
                                r.at("Ankertyp").dump() + "|" + r.at("Herstellungsart").dump() + "|" +
                                r.at("IsDynamic").dump() + "|" + r.at("IsSupervisor").dump();
        CheckDuplicateRow(row, i, keys, key, "designation, material, anchor type, manufacture and flags");
        byId[r.at("ID").get<int32_t>()] = &r;
    }
    return byId;
}

RowsById BuildScrews(const json& document, TUniversalList& list) {
    const json& rows = RowsOf(kScrewsKind, document);
    const std::vector<TUniversalObject*> items = CreateRows(kScrewsKind, rows, list);
    static constexpr std::string_view kExtra[] = {
        "ID", "GUID", "Bezeichnung", kDatenEuMetrischName, kDatenUsImperialName, kDatenUsMetrischName};
    static const std::set<std::string> kThreads = {"M6",  "M8",  "M10", "M12", "M16",
                                                   "M20", "M24", "M27", "M30"};
    RowsById byId;
    std::map<std::string, int> keys;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& r = rows[static_cast<size_t>(i)];
        const Row row(kScrewsKind.file, i, r);
        CheckMembers(row, r, ScrewFields(), kExtra, "");
        WriteFields(row, items[i], r, ScrewFields(), "");
        // Limits the diameter to the listed sizes, which is narrower than the range in the message
        // suggests: "M14" lies between M6 and M30 but is refused.
        if (!kThreads.contains(r.at("Durchmesser").get<std::string>()))
            row.Fail("field \"Durchmesser\": " + r.at("Durchmesser").dump() + " is not a thread M6 .. M30");
        WriteDataChildren(row, items[i], r,
                          {kScrewDataEuMetrischTypID, kScrewDataUsImperialTypID, kScrewDataUsMetrischTypID},
                          ScrewDataEUFields(), ScrewDataUSFields(), kScrewUsConversions);
        // The length goes through NumberText and not dump, because dump keeps the way it was
        // written: 60 and 60.0 would give different keys for the same bolt. The EU length is used,
        // so differences in the US lengths alone do not make a bolt distinct.
        const std::string key = r.at("Bezeichnung").get<std::string>() + "|" + r.at("Guete").dump() + "|" +
                                r.at("Ausfuehrung").dump() + "|" +
                                NumberText(r.at(kDatenEuMetrischName).at("Laenge").get<double>());
        CheckDuplicateRow(row, i, keys, key, "designation, grade, finish and length");
        byId[r.at("ID").get<int32_t>()] = &r;
    }
    return byId;
}

void BuildLengths(const json& document, TUniversalList& list, const RowsById& rails) {
    const json& rows = RowsOf(kLengthsKind, document);
    const std::vector<TUniversalObject*> items = CreateRows(kLengthsKind, rows, list);
    static constexpr std::string_view kExtra[] = {"ID", "GUID"};
    std::map<std::string, int> keys;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& r = rows[static_cast<size_t>(i)];
        const Row row(kLengthsKind.file, i, r);
        // Tested before CheckMembers, which would refuse the member too, but only as an unknown
        // field and without the reason.
        if (r.is_object() && r.contains("LaengeInch"))
            row.Fail(
                "field \"LaengeInch\" is derived from \"Laenge\" (mm / 25, as a position's channel length "
                "converts) and must not be given");
        CheckMembers(row, r, RailsLengthFields(), kExtra, "");
        WriteFields(row, items[i], r, RailsLengthFields(), "");
        const int32_t railId = r.at("IDRail").get<int32_t>();
        const int32_t laenge = r.at("Laenge").get<int32_t>();
        const int32_t anchors = r.at("AnzahlAnker").get<int32_t>();
        const auto rail = rails.find(railId);
        if (rail == rails.end())
            row.Fail("field \"IDRail\": no channel has the ID " + std::to_string(railId));
        if (laenge <= 0) row.Fail("field \"Laenge\" must be positive");
        // Besides being a rule for the data, this keeps the divisor anchors - 1 in the spacing
        // below at 1 or more.
        if (anchors < 2) row.Fail("field \"AnzahlAnker\" must be at least 2");
        if (r.at("Berechnung3_2").get<bool>() && anchors != 3)
            row.Fail("field \"Berechnung3_2\" is only meaningful for a channel with 3 anchors");
        // The standard length must lay its anchors within the channel's spacing limits.
        const json& eu = rail->second->at(kDatenEuMetrischName);
        // The overhang is taken off at both ends and the rest is divided among the gaps between
        // anchors. A length of 300 with an overhang of 25 and 3 anchors gives (300 - 50) / 2 = 125
        // mm. The 1e-9 in the comparison keeps a spacing exactly on a limit from failing through
        // rounding.
        const double spacing = (laenge - 2.0 * eu.at("Schienenueberstand").get<double>()) / (anchors - 1);
        if (spacing < eu.at("smin").get<double>() - 1e-9 || spacing > eu.at("smax").get<double>() + 1e-9)
            row.Fail("its anchor spacing " + NumberText(spacing) +
                     " mm lies outside smin .. smax of channel " + std::to_string(railId));
        // Fills the property that RailsLengthFields leaves out. By the factor 25, a Laenge of 300
        // corresponds to 12 in.
        SetShortProp_Double(items[i], RailsLengthInchOf(laenge), DBRailsLengthTag::LaengeInch);
        CheckDuplicateRow(row, i, keys, std::to_string(railId) + "|" + std::to_string(laenge),
                          "channel and length");
    }
}

void BuildConnections(const json& document, TUniversalList& list, const RowsById& rails,
                      const RowsById& screws) {
    const json& rows = RowsOf(kConnectionsKind, document);
    const std::vector<TUniversalObject*> items = CreateRows(kConnectionsKind, rows, list);
    static constexpr std::string_view kExtra[] = {"ID", "GUID", kDatenEuMetrischName, kDatenUsImperialName,
                                                  kDatenUsMetrischName};
    std::map<std::string, int> keys;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const json& r = rows[static_cast<size_t>(i)];
        const Row row(kConnectionsKind.file, i, r);
        CheckMembers(row, r, ConnectionFields(), kExtra, "");
        WriteFields(row, items[i], r, ConnectionFields(), "");
        const int32_t railId = r.at("RailID").get<int32_t>();
        const int32_t screwId = r.at("ScrewID").get<int32_t>();
        // Both references are resolved here, so a stored pair cannot name a channel or bolt that
        // is missing from the sources of the same build.
        if (!rails.contains(railId))
            row.Fail("field \"RailID\": no channel has the ID " + std::to_string(railId));
        if (!screws.contains(screwId))
            row.Fail("field \"ScrewID\": no bolt has the ID " + std::to_string(screwId));
        WriteDataChildren(
            row, items[i], r,
            {kConnectionDataEuMetrischTypID, kConnectionDataUsImperialTypID, kConnectionDataUsMetrischTypID},
            ConnectionDataFields(), ConnectionDataFields(), kConnectionUsConversions);
        CheckDuplicateRow(row, i, keys, std::to_string(railId) + "|" + std::to_string(screwId),
                          "channel and bolt");
    }
}

// Parses one source file. A member written twice in one object would otherwise be dropped
// silently (the parser keeps the last), so the parse watches for it and names the row.
json ReadJson(const std::filesystem::path& sourceDir, const CatalogueKind& kind) {
    const std::filesystem::path file = sourceDir / kind.file;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CatalogueSourceError(file.string() + ": cannot be opened");
    // One entry for each JSON object that is open at the moment: the keys seen in it so far and
    // the key being read. Lists add no entry.
    struct Level {
        std::set<std::string> keys;
        std::string current;
    };
    std::vector<Level> levels;
    int rowIndex = -1;
    int duplicateRow = -1;
    std::string duplicatePath;
    // Depth 0 is the outer object, 1 the list and 2 a row, so objects deeper inside a row do not
    // advance rowIndex. Popping a level at object_end lets sibling objects use the same keys, for
    // example the imperial and metric data of one row.
    const json::parser_callback_t watch = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                if (depth == 2) ++rowIndex;  // {"member": [ {row}, ... ]}
                levels.emplace_back();
                break;
            case json::parse_event_t::object_end:
                if (!levels.empty()) levels.pop_back();
                break;
            case json::parse_event_t::key:
                if (!levels.empty()) {
                    const std::string key = parsed.get<std::string>();
                    levels.back().current = key;
                    // insert reports false when the key was already there. Only the first repeat
                    // is kept, since duplicatePath is no longer empty afterwards.
                    if (!levels.back().keys.insert(key).second && duplicatePath.empty()) {
                        // With one open level the repeated key belongs to the outer object and
                        // there is no row to name, which -1 marks.
                        duplicateRow = levels.size() >= 2 ? rowIndex : -1;
                        // Starts at 1 to skip the outer member name. A repeated Nsa inside a data
                        // object gives that object's name, a dot and Nsa, the same form as in the
                        // other messages.
                        for (size_t i = 1; i < levels.size(); ++i)
                            duplicatePath = Joined(duplicatePath, levels[i].current);
                        if (levels.size() == 1) duplicatePath = key;
                    }
                }
                break;
            default:
                break;
        }
        // Returning true keeps the parsed value; false would make the parser discard it.
        return true;
    };
    json document;
    try {
        document = json::parse(in, watch);
    } catch (const json::parse_error& e) {
        // Malformed JSON is turned into a source error, so RunCatalogueBuild reports it with exit
        // code 1 like other wrong source data.
        throw CatalogueSourceError(file.string() + ": " + e.what());
    }
    if (!duplicatePath.empty()) {
        if (duplicateRow < 0)
            throw CatalogueSourceError(std::string(kind.file) + ": member " + Quoted(duplicatePath) +
                                       " appears twice");
        // Reported after the parse and not from the callback, because the label needs the finished
        // row with its ID and name. RowsOf first makes sure that the list to be indexed exists.
        const json& rows = RowsOf(kind, document);
        Row(kind.file, duplicateRow, rows.at(static_cast<size_t>(duplicateRow)))
            .Fail("field " + Quoted(duplicatePath) + " appears twice");
    }
    return document;
}

}  // namespace

// Checks that the files can be opened, are valid JSON and have no repeated members. The contents
// of the rows are left to BuildCatalogue.
CatalogueSource ReadCatalogueSource(const std::filesystem::path& sourceDir) {
    CatalogueSource source;
    source.rails = ReadJson(sourceDir, kRailsKind);
    source.lengths = ReadJson(sourceDir, kLengthsKind);
    source.screws = ReadJson(sourceDir, kScrewsKind);
    source.connections = ReadJson(sourceDir, kConnectionsKind);
    return source;
}

// The order matters: BuildLengths needs the channel map, BuildConnections needs both maps. The
// maps point into source, which the caller keeps alive for the duration of the call. If a check
// throws, the partly filled lists are released with built and nothing has been written.
BuiltCatalogue BuildCatalogue(const CatalogueSource& source) {
    BuiltCatalogue built;
    const RowsById rails = BuildRails(source.rails, *built.rails);
    const RowsById screws = BuildScrews(source.screws, *built.screws);
    BuildLengths(source.lengths, *built.lengths, rails);
    BuildConnections(source.connections, *built.connections, rails, screws);
    return built;
}

void WriteCatalogue(BuiltCatalogue& catalogue, const std::filesystem::path& outputDir) {
    std::error_code ec;
    // A directory that already exists is no error; missing parent directories are created as well.
    std::filesystem::create_directories(outputDir, ec);
    if (ec) throw CatalogueWriteError(outputDir.string() + ": " + ec.message());
    // The framework reports a failed write through its message sink; collect the text for ours.
    std::string reported;
    // The sink refers to the local variable reported, so the previous one must be back in place
    // before this function is left. Each exit below does this, and a new exit has to do it too.
    // Answering mrOk lets the save go on without a user.
    const TUniListMessageSink previous =
        SetUniListMessageSink([&](const std::string& msg, TMsgDlgType, unsigned, int) {
            reported += (reported.empty() ? "" : "; ") + msg;
            return static_cast<int>(mrOk);
        });
    const struct {
        TUniversalList* list;
        const char* file;
    } files[] = {{catalogue.rails.get(), kRailsFileName},
                 {catalogue.lengths.get(), kRailsLengthFileName},
                 {catalogue.screws.get(), kScrewsFileName},
                 {catalogue.connections.get(), kScrewConnectFileName}};
    // Files are saved one after another. A failure ends the loop, and the files handled before it
    // stay on disk with their checksums.
    for (const auto& f : files) {
        const std::filesystem::path path = outputDir / f.file;
        // Catalogue files are packed, without password and without the file name in the list.
        if (!f.list->SaveTo_File(path.string(), true, u"", false, 0)) {
            SetUniListMessageSink(previous);
            throw CatalogueWriteError(path.string() + ": cannot be written" +
                                      (reported.empty() ? "" : " (" + reported + ")"));
        }
        // The checksum is made from the bytes as they lie on disk, so the reader compares like
        // with like.
        TMemoryStream written;
        if (!written.LoadFromFile(path) || !WriteChecksumFile(path, written.Bytes().data(), written.Size())) {
            SetUniListMessageSink(previous);
            throw CatalogueWriteError(ChecksumFileOf(path).string() + ": cannot be written");
        }
    }
    SetUniListMessageSink(previous);
}

// Returns 0 on success, 1 when the source data is wrong and 2 for other standard exceptions, with
// one line on err in either failing case. Everything is built in memory before WriteCatalogue
// runs, so wrong source data leaves the output directory untouched.
int RunCatalogueBuild(const std::filesystem::path& sourceDir, const std::filesystem::path& outputDir,
                      std::ostream& err) {
    try {
        BuiltCatalogue built = BuildCatalogue(ReadCatalogueSource(sourceDir));
        WriteCatalogue(built, outputDir);
        return 0;
    } catch (const CatalogueSourceError& e) {
        err << "catalogue-build: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "catalogue-build: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace catalogue_build
