#include "PrintedFieldsText.h"

#include <algorithm>

#include "FileFailureText.h"
#include "TextProvider.h"

namespace {

// "These values of the project header are not the ones stored with the file: %s. ..."
constexpr int kTextHeaderFieldsNotAsSaved = 29004010;
// "These values of the positions are not the ones stored with the file: %s. ..."
constexpr int kTextPositionFieldsNotAsSaved = 29004011;
// "position %s: %s", an entry of the list above
constexpr int kTextPositionFields = 29004012;
// The fields' names in a list, in the order of TPrintedField.
constexpr int kTextFieldConstructionProject = 29004020;
constexpr int kTextFieldProjectNumber = 29004021;
constexpr int kTextFieldAddress = 29004022;
constexpr int kTextFieldResponsible = 29004023;
constexpr int kTextFieldDate = 29004024;
constexpr int kTextFieldFileName = 29004025;
constexpr int kTextFieldConstructionMember = 29004026;
constexpr int kTextFieldPositionName = 29004027;
constexpr int kTextFieldQuantity = 29004028;
constexpr int kTextFieldOtherValues = 29004029;

int FieldTextId(TPrintedField field) {
    switch (field) {
        case TPrintedField::ConstructionProject:
            return kTextFieldConstructionProject;
        case TPrintedField::ProjectNumber:
            return kTextFieldProjectNumber;
        case TPrintedField::Address:
            return kTextFieldAddress;
        case TPrintedField::Responsible:
            return kTextFieldResponsible;
        case TPrintedField::Date:
            return kTextFieldDate;
        case TPrintedField::FileName:
            return kTextFieldFileName;
        case TPrintedField::ConstructionMember:
            return kTextFieldConstructionMember;
        case TPrintedField::PositionName:
            return kTextFieldPositionName;
        case TPrintedField::Quantity:
            return kTextFieldQuantity;
        case TPrintedField::Other:
            break;
    }
    return kTextFieldOtherValues;
}

std::string FieldNames(const std::vector<TPrintedField>& fields) {
    std::string names;
    for (TPrintedField field : fields) names += (names.empty() ? "" : ", ") + GetRes(FieldTextId(field));
    return names;
}

// The text of id with each "%s" replaced by the next of values, in order.
std::string Filled(int id, const std::vector<std::string>& values) {
    std::string text = GetRes(id);
    size_t from = 0;
    for (const std::string& value : values) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

}  // namespace

std::string HeaderFieldsNotAsSavedMessage(const std::vector<TPrintedField>& fields) {
    if (fields.empty()) return HeaderNotAsSavedMessage(false);
    return Filled(kTextHeaderFieldsNotAsSaved, {FieldNames(fields)});
}

std::string PositionFieldsNotAsSavedMessage(const std::vector<TPositionFieldsNotAsSaved>& positions) {
    const bool everyFieldKnown =
        std::all_of(positions.begin(), positions.end(),
                    [](const TPositionFieldsNotAsSaved& p) { return !p.fields.empty(); });
    if (!everyFieldKnown) {
        std::vector<std::string> names;
        for (const TPositionFieldsNotAsSaved& p : positions) names.push_back(p.position);
        return PositionValuesNotAsSavedMessages(names, names, true, false).front();
    }
    std::string list;
    for (const TPositionFieldsNotAsSaved& p : positions)
        list += (list.empty() ? "" : "; ") + Filled(kTextPositionFields, {p.position, FieldNames(p.fields)});
    return Filled(kTextPositionFieldsNotAsSaved, {list});
}
