#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

// A row source feeds a report or sub-report with records, as the report module's arrays do: the
// record count is set by the caller (it may be smaller than what the arrays hold), and a field is read
// through the source's value function or from values stored in the source. A field read beyond the
// stored values gives an empty value, which prints as "".
//
// Master-detail: a detail source linked to a master shows, for the master's current record, only
// the records whose link field ("Master") equals the master's key field ("ID").
namespace report {

class RowSource {
  public:
    using ValueFunction = std::function<QVariant(int record, const QString& field)>;

    explicit RowSource(QString name = {}) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }

    void SetRecordCount(int count) { recordCount_ = count < 0 ? 0 : count; }
    int RecordCount() const { return recordCount_; }

    // Values come from the function when one is set, else from SetValue.
    void SetValueFunction(ValueFunction function) { valueFunction_ = std::move(function); }
    void SetValue(int record, const QString& field, const QVariant& value);
    // Appends a record of field values and raises the record count to include it.
    void AddRecord(const std::map<QString, QVariant>& values);
    void Clear();

    QVariant Value(int record, const QString& field) const;

    void SetMaster(const RowSource* master, QString keyField = "ID", QString linkField = "Master") {
        master_ = master;
        keyField_ = std::move(keyField);
        linkField_ = std::move(linkField);
    }
    const RowSource* Master() const { return master_; }
    const QString& KeyField() const { return keyField_; }
    const QString& LinkField() const { return linkField_; }

  private:
    QString name_;
    int recordCount_ = 0;
    ValueFunction valueFunction_;
    std::vector<std::map<QString, QVariant>> records_;
    const RowSource* master_ = nullptr;
    QString keyField_ = "ID";
    QString linkField_ = "Master";
};

}  // namespace report
