/*
 * Turns a request object into rows that a layout can read by field name and record number.
 * SetUniObject copies the request into a list of its own, then walks the copy's children and
 * builds a field for each one that carries a declaration property. FindField, FieldValue and
 * FieldPicture then read from these fields, whose pointers all lead into that copy, so replacing
 * the copy ends the use of fields and pictures handed out before. The registry owns the pipelines
 * and hands out plain pointers, which stay good until FreeAll.
 */
#include "UniPipeline.h"

#include <algorithm>

#include "PropertyKindsCompound.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace drukkor {

namespace {

// Field and pipeline names are ASCII identifiers built by the host; the comparison ignores case
// the way the host's lookups do.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal takes its length from a alone and would run
    // past the end of a shorter b. Only A to Z are folded; any other byte has to match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

constexpr int32_t kColumnDeclarationId = -1;

// Needs a column with short properties; SetUniObject checks that before the call. The declaration
// is listed too, under id -1, so record ids start behind it.
std::vector<std::pair<int32_t, const TPropertyObject_Short*>> ValuesById(const TUniversalObject& column) {
    std::vector<std::pair<int32_t, const TPropertyObject_Short*>> values;
    const TPropertyList_Short& properties = *column.ShortProps();
    values.reserve(static_cast<size_t>(properties.Count()));
    for (int i = 0; i < properties.Count(); ++i)
        if (const TPropertyObject_Short* property = properties.GetItem(i))
            values.emplace_back(property->ID(), property);
    // Stable: of equal ids the first stays first, as a search of the column finds it.
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return values;
}

}  // namespace

TUniPipeline::TUniPipeline(std::string name) : FName(std::move(name)) {}
TUniPipeline::~TUniPipeline() = default;

const TUniversalObject* TUniPipeline::UniObject() const {
    return FHolder && FHolder->Count() > 0 ? FHolder->GetItem(0) : nullptr;
}

void TUniPipeline::SetUniObject(const TUniversalObject& request) {
    // The fields go before the holder, since they point into the copy that the holder owns.
    FFields.clear();
    FHolder.reset();
    FRecordCount = 0;
    FHolder = std::make_unique<TUniversalList>();
    const TUniversalObject* copy = FHolder->CopyItem(&request, true, true, 1);
    FRecordCount = 1;
    // A request without children leaves here with no fields and a record count of 1.
    const TUniversalList* columns = copy->ChildList();
    if (columns == nullptr) return;
    for (int i = 0; i < columns->Count(); ++i) {
        const TUniversalObject* column = columns->GetItem(i);
        if (column == nullptr || column->ShortProps() == nullptr) continue;
        const TPropertyObject_Short* declaration = FindShortProperty(column, kColumnDeclarationId);
        if (declaration == nullptr) continue;
        TField field;
        field.Name = GetFieldName(column->Name());
        field.Column = column;
        field.ValuesById = ValuesById(*column);
        // The kind of the declaration's own value sets the field type, whatever its content; kinds
        // other than text and image leave it at Default.
        if (declaration->PropertyKind() == pkText)
            field.DataType = TFieldType::String;
        else if (declaration->PropertyKind() == pkImage)
            field.DataType = TFieldType::Graphic;
        FFields.push_back(std::move(field));
        // The declaration is one of the properties, hence the minus 1: ids -1, 0, 1, 2 give 4 - 1
        // = 3 records. A column with just its declaration gives 0, and the maximum keeps the 1 set
        // above.
        FRecordCount = std::max(FRecordCount, column->ShortProps()->Count() - 1);
    }
}

const TUniPipeline::TField* TUniPipeline::FindField(const std::string& fieldName) const {
    // Of fields whose names differ only in case, the first in column order is found.
    for (const TField& field : FFields)
        if (SameIgnoringCase(field.Name, fieldName)) return &field;
    return nullptr;
}

// Binary search over the sorted ids. With ids -1, 0, 2, record 1 lands on the entry for 2, whose
// id differs, so the result is null: a gap in the ids is a missing value, not a shift of later
// ones.
const TPropertyObject_Short* TUniPipeline::Value(const TField& field, int record) {
    const auto byId = [](const auto& value, int32_t id) { return value.first < id; };
    const auto it = std::lower_bound(field.ValuesById.begin(), field.ValuesById.end(), record, byId);
    return it != field.ValuesById.end() && it->first == record ? it->second : nullptr;
}

std::optional<std::string> TUniPipeline::FieldValue(const std::string& fieldName, int record) const {
    const TField* field = FindField(fieldName);
    if (field == nullptr) return std::nullopt;
    return FieldValue(*field, record);
}

std::optional<std::string> TUniPipeline::FieldValue(const TField& field, int record) {
    if (field.Column == nullptr) return std::nullopt;
    const TPropertyObject_Short* value = Value(field, record);
    if (value == nullptr || value->PropertyKind() != pkText) return std::nullopt;
    const auto* text = dynamic_cast<const TPr_Text_Short*>(value);
    if (text == nullptr) return std::nullopt;
    return text->Value_Text();
}

const TUniPicture* TUniPipeline::FieldPicture(const std::string& fieldName, int record) const {
    const TField* field = FindField(fieldName);
    if (field == nullptr || field->Column == nullptr) return nullptr;
    const TPropertyObject_Short* value = Value(*field, record);
    if (value == nullptr || value->PropertyKind() != pkImage) return nullptr;
    const auto* image = dynamic_cast<const TPr_Image_Short*>(value);
    return image ? image->Value_Image() : nullptr;
}

TUniPipelineRegistry::TUniPipelineRegistry() = default;
TUniPipelineRegistry::~TUniPipelineRegistry() { FreeAll(); }

TUniPipeline* TUniPipelineRegistry::Create() {
    // The size is read before the new entry is added, so the first pipeline is DynPipe0. The
    // vector holds owning pointers, so its growth moves no pipeline and earlier results of Create
    // stay valid.
    FPipelines.push_back(std::make_unique<TUniPipeline>("DynPipe" + std::to_string(FPipelines.size())));
    return FPipelines.back().get();
}

TUniPipeline* TUniPipelineRegistry::Find(const std::string& name) const {
    for (const auto& pipeline : FPipelines)
        if (SameIgnoringCase(pipeline->Name(), name)) return pipeline.get();
    return nullptr;
}

void TUniPipelineRegistry::FreeAll() {
    while (!FPipelines.empty()) FPipelines.pop_back();
}

}  // namespace drukkor
