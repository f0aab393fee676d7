#include "PrintedFieldsText.h"

#include "FileFailureText.h"
#include "NumberFormat.h"
#include "PraxorParameter.h"
#include "TextProvider.h"

namespace {

// "These values of the project header are not the ones stored with the file: %s. ..."
constexpr int kTextHeaderFieldsNotAsSaved = 29004010;
// "These values of positions are not the ones stored with the file: %s. ..."
constexpr int kTextPositionFieldsNotAsSaved = 29004011;
// "position %s: %s", an entry of the list above
constexpr int kTextPositionFields = 29004012;
// A file of the earlier digests: the header as a whole, a position's name or quantity.
constexpr int kTextHeaderNotAsSaved = 29003500;
constexpr int kTextNamesOrQuantitiesNotAsSaved = 29003506;

// The values' names in a list.
constexpr int kTextFieldConstructionProject = 29004020;
constexpr int kTextFieldAddress = 29004022;
constexpr int kTextFieldResponsible = 29004023;
constexpr int kTextFieldConstructionMember = 29004026;
constexpr int kTextFieldPositionName = 29004027;
constexpr int kTextFieldQuantity = 29004028;

int FieldTextId(TPrintedField field) {
    switch (field) {
        case TPrintedField::ConstructionProject:
            return kTextFieldConstructionProject;
        case TPrintedField::ConstructionMember:
            return kTextFieldConstructionMember;
        case TPrintedField::Address:
            return kTextFieldAddress;
        case TPrintedField::Responsible:
            return kTextFieldResponsible;
        case TPrintedField::PositionName:
            return kTextFieldPositionName;
        case TPrintedField::Quantity:
            break;
    }
    return kTextFieldQuantity;
}

// The positions' entries hold commas of their own (a list of values): "; " keeps them apart.
std::string EntriesInMessage(const std::vector<std::string>& entries) {
    std::string joined;
    for (const std::string& entry : entries) joined += (joined.empty() ? "" : "; ") + entry;
    return joined;
}

std::string FieldNames(const std::vector<TPrintedField>& fields) {
    std::vector<std::string> names;
    for (TPrintedField field : fields) names.push_back(GetRes(FieldTextId(field)));
    return NamesInMessage(names);
}

std::string HeaderWarning(const TPrintedValuesCheck& check) {
    if (check.earlierDigests) return GetRes(kTextHeaderNotAsSaved);
    return FormatText(GetRes(kTextHeaderFieldsNotAsSaved), {FieldNames(check.headerFields)});
}

// The position's values not as saved, in the order of TPrintedField.
std::vector<TPrintedField> PositionFields(const TPrintedValuesCheck& check, int index) {
    std::vector<TPrintedField> fields;
    if (check.NameDiffers(index)) fields.push_back(TPrintedField::PositionName);
    if (check.QuantityDiffers(index)) fields.push_back(TPrintedField::Quantity);
    return fields;
}

// Empty where every position's values are as saved.
std::string PositionsWarning(const TProject& project, const TPrintedValuesCheck& check) {
    std::vector<std::string> entries;
    for (int i = 0; i < project.Positions().Count(); ++i) {
        const TPosition* position = project.Positions().Position(i);
        const std::vector<TPrintedField> fields = PositionFields(check, i);
        if (!position || fields.empty()) continue;
        // A name that may be damaged itself is not shown: the position is named by its place.
        const std::string named = PositionNamed(check, *position, i);
        entries.push_back(check.earlierDigests
                              ? named
                              : FormatText(GetRes(kTextPositionFields), {named, FieldNames(fields)}));
    }
    if (entries.empty()) return {};
    if (check.earlierDigests)
        return FormatText(GetRes(kTextNamesOrQuantitiesNotAsSaved), {NamesInMessage(entries)});
    return FormatText(GetRes(kTextPositionFieldsNotAsSaved), {EntriesInMessage(entries)});
}

}  // namespace

std::string PositionNamed(const TPrintedValuesCheck& check, const TPosition& position, int index) {
    return PositionInMessage(position.Number(), index, !check.NameDiffers(index));
}

std::vector<std::string> PrintedValuesWarnings(const TProject& project, const TPrintedValuesCheck& check) {
    std::vector<std::string> warnings;
    if (check.HeaderDiffers()) warnings.push_back(HeaderWarning(check));
    if (std::string positions = PositionsWarning(project, check); !positions.empty())
        warnings.push_back(std::move(positions));
    return warnings;
}
