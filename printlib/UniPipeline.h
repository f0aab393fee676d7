#pragma once
// The row source of one sub-report copy: table data taken from one request object of the host's
// list. Every child of the request that declares a column (a short property with id -1) is a
// field; a column's values are its short properties with ids 0, 1, 2, ... for records 0, 1, 2, ...
// The pipeline works on its own copy of the request, so the host's list may go away.
//
// Pipelines live in a registry that owns them, names them "DynPipe<n>" with n the number of
// pipelines alive at creation, finds them by name without regard to case, and frees them all at
// the end of a report cycle, after which numbering restarts at DynPipe0.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TUniversalList;
class TPropertyObject_Short;
class TUniversalObject;
struct TUniPicture;

namespace drukkor {

class TUniPipeline {
  public:
    enum class TFieldType { Default, String, Graphic };
    struct TField {
        std::string Name;  // GetFieldName of the column
        TFieldType DataType = TFieldType::Default;
        const TUniversalObject* Column = nullptr;  // the child of the copy that serves the field
        // The column's values by id (the first of equal ids), for a lookup per record that does
        // not search the column: a layout reads every record of every field.
        std::vector<std::pair<int32_t, const TPropertyObject_Short*>> ValuesById;
    };

    explicit TUniPipeline(std::string name);
    ~TUniPipeline();
    TUniPipeline(const TUniPipeline&) = delete;
    TUniPipeline& operator=(const TUniPipeline&) = delete;

    const std::string& Name() const { return FName; }
    // Replaces the copy and rebuilds the fields and the record count.
    void SetUniObject(const TUniversalObject& request);
    // The copy of the request (its properties and direct children); none before SetUniObject.
    const TUniversalObject* UniObject() const;

    std::string GetFieldName(const std::string& columnName) const { return FName + "_" + columnName; }
    const std::vector<TField>& Fields() const { return FFields; }
    // 1 at least (a request without columns still prints its detail once), raised to the largest
    // number of short properties minus 1 over the columns.
    int RecordCount() const { return FRecordCount; }

    // The text of a text value of that record; none for an unknown field (case-insensitive
    // lookup), a missing value or a value of another kind.
    std::optional<std::string> FieldValue(const std::string& fieldName, int record) const;
    // The same for a field found before (FindField); valid while the copy is not replaced.
    static std::optional<std::string> FieldValue(const TField& field, int record);
    // The field of that name (without regard to case); none for an unknown one.
    const TField* FindField(const std::string& fieldName) const;
    // The picture of a picture value of that record (the copy keeps owning it); none otherwise.
    const TUniPicture* FieldPicture(const std::string& fieldName, int record) const;

  private:
    static const TPropertyObject_Short* Value(const TField& field, int record);

    std::string FName;
    std::unique_ptr<TUniversalList> FHolder;  // holds the one copied request
    std::vector<TField> FFields;
    int FRecordCount = 0;
};

class TUniPipelineRegistry {
  public:
    TUniPipelineRegistry();
    ~TUniPipelineRegistry();

    // A new pipeline named "DynPipe" and the number of living pipelines; the registry owns it.
    TUniPipeline* Create();
    TUniPipeline* Find(const std::string& name) const;
    int Count() const { return static_cast<int>(FPipelines.size()); }
    // Frees every pipeline, the last created first.
    void FreeAll();

  private:
    std::vector<std::unique_ptr<TUniPipeline>> FPipelines;
};

}  // namespace drukkor
