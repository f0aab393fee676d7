#pragma once
// The numeric and date kinds in both forms: date, time, date-time, byte, small and long integer,
// cardinal, single, double and money.
//
// Long forms carry their own limits; every accepted change marks the property changed and a
// refused value leaves value, limits and flags untouched (with a warning under the value-message
// switch). Short forms carry the bare value and check it only against a source property's limits.
// Dates and times are days since 1899-12-30; money is the amount times 10000 in an int64.

#include <cstdint>
#include <string>

#include "PropertyObject.h"

// Which text a limit message shows for a value: a date, a time, date and time, or "%.3f".
enum TLimitCheckType : int { lctNumber = 0, lctDate = 1, lctTime = 2, lctDateTime = 3 };

// Kind limit checks with the messages of refused values; the value-message switch decides
// whether the message is shown. CheckMin passes for value >= minimum, CheckMax for
// value <= maximum (false for a NaN either way).
bool CheckMin(int checkType, double minimum, double value);
bool CheckMax(int checkType, double maximum, double value);

// ------------------------------------------------------------------------------------------------
// Long forms: abstract bases

class TPr_CustomNum : public TPropertyObject {
  public:
    TPr_CustomNum(int32_t id, const std::string& name, TUniversalObject* parentObject, TPropertyKind kind);

    int32_t UnitDefID() const { return FUnitDefID; }
    void SetUnitDefID(int32_t value);
    int32_t FormatDef() const { return FFormatDef; }
    void SetFormatDef(int32_t value);
    bool HasProperty_NegativeUnitID() const override { return FUnitDefID < 0; }

  protected:
    int32_t FUnitDefID = 0;
    int32_t FFormatDef = 0;
};

class TPr_CustomNumInteger : public TPr_CustomNum {
  public:
    using TPr_CustomNum::TPr_CustomNum;

    // From the whole-number kinds of either form; true even when this property refuses the value.
    bool AssignValue(const TCustomPropertyObject* source) override;

    // The setters answer whether the stored value now equals the argument.
    virtual int32_t GetValueAsInteger() const = 0;
    virtual bool SetValueWithInteger(int32_t value) = 0;
    virtual int32_t GetMaxValueAsInteger() const = 0;
    virtual bool SetMaxValueWithInteger(int32_t value) = 0;
    virtual int32_t GetMinValueAsInteger() const = 0;
    virtual bool SetMinValueWithInteger(int32_t value) = 0;
    virtual bool SetAllValuesWithInteger(int32_t value, int32_t minValue, int32_t maxValue) = 0;
};

class TPr_CustomNumReal : public TPr_CustomNum {
  public:
    using TPr_CustomNum::GetMaxValueAsDouble;
    using TPr_CustomNum::GetMinValueAsDouble;
    using TPr_CustomNum::GetValueAsDouble;
    using TPr_CustomNum::TPr_CustomNum;

    // From the real and whole-number kinds of either form; true even when refused.
    bool AssignValue(const TCustomPropertyObject* source) override;

    // Money answers with the amount. The setters answer whether the stored value, read back,
    // equals the argument exactly (money: whether the stored integer is the argument x 10000).
    virtual double GetValueAsDouble() const = 0;
    virtual bool SetValueWithDouble(double value) = 0;
    virtual double GetMaxValueAsDouble() const = 0;
    virtual bool SetMaxValueWithDouble(double value) = 0;
    virtual double GetMinValueAsDouble() const = 0;
    virtual bool SetMinValueWithDouble(double value) = 0;
    virtual bool SetAllValuesWithDouble(double value, double minValue, double maxValue) = 0;
};

// Value, limits and stream part shared by every long numeric and date kind.
template <typename Base, typename T>
class TPr_NumValue : public Base {
  public:
    using Base::Base;
    using Base::GetMaxValueAsDouble;
    using Base::GetMinValueAsDouble;
    using Base::GetValueAsDouble;

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // Value and limits through the all-values rule (a source outside its own limits leaves them
    // untouched), then the unit and format and the frame. Other classes: the frame only.
    void Assign(const TPropertyObject* source) override;
    double GetValueAsDouble(bool& success) const override;
    double GetMinValueAsDouble(bool& success) const override;
    double GetMaxValueAsDouble(bool& success) const override;

    T StoredValue() const { return FValue; }
    T MinValue() const { return FMinValue; }
    T MaxValue() const { return FMaxValue; }
    // Accepted when not above (not below) the current value; refused with an error message.
    void SetMinValue(T value);
    void SetMaxValue(T value);
    // The check type a short form uses against this property as its source.
    int ValueCheckType() const { return LimitCheckType(); }

  protected:
    // The value setter: stored and marked changed when it lies within the limits.
    void StoreValue(T value);
    // Limits ordered, value inside them: all three stored together.
    bool StoreAllValues(T value, T minValue, T maxValue);
    virtual int LimitCheckType() const { return lctNumber; }
    virtual bool ChecksValueLimits() const { return true; }
    // Money compares and shows amounts.
    static double Amount(T value);

    T FValue{};
    T FMinValue{};
    T FMaxValue{};
};

template <typename T>
class TPr_IntValue : public TPr_NumValue<TPr_CustomNumInteger, T> {
  public:
    using TPr_NumValue<TPr_CustomNumInteger, T>::TPr_NumValue;

    // Byte and SmallInt answer false, without message, for an argument outside their type.
    int32_t GetValueAsInteger() const override { return this->FValue; }
    bool SetValueWithInteger(int32_t value) override;
    int32_t GetMaxValueAsInteger() const override { return this->FMaxValue; }
    bool SetMaxValueWithInteger(int32_t value) override;
    int32_t GetMinValueAsInteger() const override { return this->FMinValue; }
    bool SetMinValueWithInteger(int32_t value) override;
    bool SetAllValuesWithInteger(int32_t value, int32_t minValue, int32_t maxValue) override;
};

template <typename T>
class TPr_RealValue : public TPr_NumValue<TPr_CustomNumReal, T> {
  public:
    using TPr_NumValue<TPr_CustomNumReal, T>::TPr_NumValue;
    using TPr_NumValue<TPr_CustomNumReal, T>::GetValueAsDouble;
    using TPr_NumValue<TPr_CustomNumReal, T>::GetMinValueAsDouble;
    using TPr_NumValue<TPr_CustomNumReal, T>::GetMaxValueAsDouble;

    // Single and Money answer false, without message, for an argument outside their type.
    double GetValueAsDouble() const override { return this->Amount(this->FValue); }
    bool SetValueWithDouble(double value) override;
    double GetMaxValueAsDouble() const override { return this->Amount(this->FMaxValue); }
    bool SetMaxValueWithDouble(double value) override;
    double GetMinValueAsDouble() const override { return this->Amount(this->FMinValue); }
    bool SetMinValueWithDouble(double value) override;
    bool SetAllValuesWithDouble(double value, double minValue, double maxValue) override;
};

// ------------------------------------------------------------------------------------------------
// Long forms: the kinds

class TPr_Date : public TPr_NumValue<TPr_CustomNum, double> {
  public:
    // Today; limits 1753-01-01 .. 9999-12-31.
    TPr_Date(int32_t id, const std::string& name, TUniversalObject* parentObject);
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    TDateTime Value_Date() const { return FValue; }
    void SetValue_Date(TDateTime value) { StoreValue(value); }
    bool SetAllValues(TDateTime value, TDateTime minValue, TDateTime maxValue);

  protected:
    int LimitCheckType() const override { return lctDate; }
};

class TPr_Time : public TPr_NumValue<TPr_CustomNum, double> {
  public:
    // The current time of day without milliseconds; limits 0 .. 0.99999999.
    TPr_Time(int32_t id, const std::string& name, TUniversalObject* parentObject);
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    TDateTime Value_Time() const { return FValue; }
    void SetValue_Time(TDateTime value) { StoreValue(value); }
    bool SetAllValues(TDateTime value, TDateTime minValue, TDateTime maxValue);

  protected:
    int LimitCheckType() const override { return lctTime; }
};

class TPr_DateTime : public TPr_NumValue<TPr_CustomNum, double> {
  public:
    // Now without milliseconds; limits as the date kind; DateTimeTyp 0.
    TPr_DateTime(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    TDateTime Value_DateTime() const { return FValue; }
    // Checks the limits only while DateTimeTyp is 4 (a date difference).
    void SetValue_DateTime(TDateTime value) { StoreValue(value); }
    bool SetAllValues(TDateTime value, TDateTime minValue, TDateTime maxValue);

    // 0 default, 1 date, 2 time, 3 date and time, 4 a date difference in days. Switching from 0
    // to 4 first sets the date-difference start values; the type itself is no change.
    uint8_t DateTimeTyp() const { return FDateTimeTyp; }
    void SetDateTimeTyp(uint8_t value);
    // Limits 1753-01-01 .. 9999-12-31 and now without milliseconds; no change mark.
    void SetStartValuesDateTime();
    // Limits 0 .. 50000, value 0 and UnitDefID 4 (which marks the property changed).
    void SetStartValuesDateDiff();

  protected:
    int LimitCheckType() const override { return FDateTimeTyp; }
    bool ChecksValueLimits() const override { return FDateTimeTyp == 4; }

    uint8_t FDateTimeTyp = 0;
};

class TPr_Byte : public TPr_IntValue<uint8_t> {
  public:
    TPr_Byte(int32_t id, const std::string& name, TUniversalObject* parentObject);
    uint8_t Value_Byte() const { return FValue; }
    void SetValue_Byte(uint8_t value) { StoreValue(value); }
};

class TPr_SmallInt : public TPr_IntValue<int16_t> {
  public:
    TPr_SmallInt(int32_t id, const std::string& name, TUniversalObject* parentObject);
    int16_t Value_SmallInt() const { return FValue; }
    void SetValue_SmallInt(int16_t value) { StoreValue(value); }
};

class TPr_LongInt : public TPr_IntValue<int32_t> {
  public:
    // Minimum -2147483647, not the type's -2147483648 (kept: stored definitions carry it).
    TPr_LongInt(int32_t id, const std::string& name, TUniversalObject* parentObject);
    int32_t Value_LongInt() const { return FValue; }
    void SetValue_LongInt(int32_t value) { StoreValue(value); }
};

// Not a whole-number kind here: no integer operations, no value conversion, and the long form
// does not answer GetValueAsDouble.
class TPr_Cardinal : public TPr_NumValue<TPr_CustomNum, uint32_t> {
  public:
    TPr_Cardinal(int32_t id, const std::string& name, TUniversalObject* parentObject);
    uint32_t Value_Cardinal() const { return FValue; }
    void SetValue_Cardinal(uint32_t value) { StoreValue(value); }
    bool SetAllValues(uint32_t value, uint32_t minValue, uint32_t maxValue);
};

class TPr_Single : public TPr_RealValue<float> {
  public:
    // Limits -3.3e37 .. 3.4e37 (kept as the stored definitions have them).
    TPr_Single(int32_t id, const std::string& name, TUniversalObject* parentObject);
    float Value_Single() const { return FValue; }
    void SetValue_Single(float value) { StoreValue(value); }
};

class TPr_Double : public TPr_RealValue<double> {
  public:
    TPr_Double(int32_t id, const std::string& name, TUniversalObject* parentObject);
    double Value_Double() const { return FValue; }
    void SetValue_Double(double value) { StoreValue(value); }
};

class TPr_Money : public TPr_RealValue<int64_t> {
  public:
    // Limits -910000000000000 .. 910000000000000 (amounts).
    TPr_Money(int32_t id, const std::string& name, TUniversalObject* parentObject);
    // The amount times 10000.
    int64_t Value_Money() const { return FValue; }
    void SetValue_Money(int64_t value) { StoreValue(value); }
};

// ------------------------------------------------------------------------------------------------
// Short forms

class TPr_CustomNum_Short : public TPropertyObject_Short {
  public:
    using TPropertyObject_Short::TPropertyObject_Short;

    // Whether the setter checks the source property's limits; stored without change mark.
    bool ValueTest_BySourceProperty() const { return FValueTest_BySourceProperty; }
    void SetValueTest_BySourceProperty(bool value) { FValueTest_BySourceProperty = value; }

  protected:
    bool FValueTest_BySourceProperty = true;
};

class TPr_CustomNumInteger_Short : public TPr_CustomNum_Short {
  public:
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    bool AssignValue(const TCustomPropertyObject* source) override;
    virtual int32_t GetValueAsInteger() const = 0;
    virtual bool SetValueWithInteger(int32_t value) = 0;
};

class TPr_CustomNumReal_Short : public TPr_CustomNum_Short {
  public:
    using TPr_CustomNum_Short::GetValueAsDouble;
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    bool AssignValue(const TCustomPropertyObject* source) override;
    virtual double GetValueAsDouble() const = 0;
    virtual bool SetValueWithDouble(double value) = 0;
};

// The bare value of a short numeric or date kind; TLong is the long class of the same kind,
// whose limits apply when it is the source property.
template <typename Base, typename T, typename TLong>
class TPr_NumShortValue : public Base {
  public:
    using Base::Base;
    using Base::GetValueAsDouble;

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Against the same class only.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    std::string GetValueAsString() const override;
    // The source's value, stored directly.
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;
    double GetValueAsDouble(bool& success) const override;

    T StoredValue() const { return FValue; }

  protected:
    // Checked against the source's limits while ValueTest_BySourceProperty is on (date-time:
    // whatever its type); without a source every value is stored.
    void StoreValue(T value);
    static double Amount(T value);
    const TLong* LongSource() const { return dynamic_cast<const TLong*>(this->FSourceProperty); }

    T FValue{};
};

template <typename T, typename TLong>
class TPr_IntShortValue : public TPr_NumShortValue<TPr_CustomNumInteger_Short, T, TLong> {
  public:
    using TPr_NumShortValue<TPr_CustomNumInteger_Short, T, TLong>::TPr_NumShortValue;
    int32_t GetValueAsInteger() const override { return this->FValue; }
    bool SetValueWithInteger(int32_t value) override;
};

template <typename T, typename TLong>
class TPr_RealShortValue : public TPr_NumShortValue<TPr_CustomNumReal_Short, T, TLong> {
  public:
    using TPr_NumShortValue<TPr_CustomNumReal_Short, T, TLong>::TPr_NumShortValue;
    using TPr_NumShortValue<TPr_CustomNumReal_Short, T, TLong>::GetValueAsDouble;
    double GetValueAsDouble() const override { return this->Amount(this->FValue); }
    bool SetValueWithDouble(double value) override;
};

class TPr_Date_Short : public TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_Date> {
  public:
    // Today.
    TPr_Date_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject, TPropertyKind kind);
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    // With bit 3 of the source's PropStatus set: today, kept within the source's limits.
    void SetStandardValue() override;
    TDateTime Value_Date() const { return FValue; }
    void SetValue_Date(TDateTime value) { StoreValue(value); }
};

class TPr_Time_Short : public TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_Time> {
  public:
    // The current time of day without milliseconds.
    TPr_Time_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject, TPropertyKind kind);
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    // With bit 3 of the source's PropStatus set: the current time within the source's limits,
    // without milliseconds.
    void SetStandardValue() override;
    TDateTime Value_Time() const { return FValue; }
    void SetValue_Time(TDateTime value) { StoreValue(value); }
};

class TPr_DateTime_Short : public TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_DateTime> {
  public:
    // Now without milliseconds.
    TPr_DateTime_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                       TPropertyKind kind);
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    // With bit 3 of the source's PropStatus set: by the source's type today (1), the current
    // time (2) or now without milliseconds, kept within the source's limits.
    void SetStandardValue() override;
    TDateTime Value_DateTime() const { return FValue; }
    void SetValue_DateTime(TDateTime value) { StoreValue(value); }
};

class TPr_Byte_Short : public TPr_IntShortValue<uint8_t, TPr_Byte> {
  public:
    using TPr_IntShortValue::TPr_IntShortValue;
    uint8_t Value_Byte() const { return FValue; }
    void SetValue_Byte(uint8_t value) { StoreValue(value); }
};

class TPr_SmallInt_Short : public TPr_IntShortValue<int16_t, TPr_SmallInt> {
  public:
    using TPr_IntShortValue::TPr_IntShortValue;
    int16_t Value_SmallInt() const { return FValue; }
    void SetValue_SmallInt(int16_t value) { StoreValue(value); }
};

class TPr_LongInt_Short : public TPr_IntShortValue<int32_t, TPr_LongInt> {
  public:
    using TPr_IntShortValue::TPr_IntShortValue;
    int32_t Value_LongInt() const { return FValue; }
    void SetValue_LongInt(int32_t value) { StoreValue(value); }
};

class TPr_Cardinal_Short : public TPr_NumShortValue<TPr_CustomNum_Short, uint32_t, TPr_Cardinal> {
  public:
    using TPr_NumShortValue::TPr_NumShortValue;
    uint32_t Value_Cardinal() const { return FValue; }
    void SetValue_Cardinal(uint32_t value) { StoreValue(value); }
};

class TPr_Single_Short : public TPr_RealShortValue<float, TPr_Single> {
  public:
    using TPr_RealShortValue::TPr_RealShortValue;
    float Value_Single() const { return FValue; }
    void SetValue_Single(float value) { StoreValue(value); }
};

class TPr_Double_Short : public TPr_RealShortValue<double, TPr_Double> {
  public:
    using TPr_RealShortValue::TPr_RealShortValue;
    double Value_Double() const { return FValue; }
    void SetValue_Double(double value) { StoreValue(value); }
};

class TPr_Money_Short : public TPr_RealShortValue<int64_t, TPr_Money> {
  public:
    using TPr_RealShortValue::TPr_RealShortValue;
    // The amount times 10000.
    int64_t Value_Money() const { return FValue; }
    void SetValue_Money(int64_t value) { StoreValue(value); }
};

// The templates are instantiated once, in PropertyKindsNumeric.cpp.
extern template class TPr_NumValue<TPr_CustomNum, double>;
extern template class TPr_NumValue<TPr_CustomNum, uint32_t>;
extern template class TPr_NumValue<TPr_CustomNumInteger, uint8_t>;
extern template class TPr_NumValue<TPr_CustomNumInteger, int16_t>;
extern template class TPr_NumValue<TPr_CustomNumInteger, int32_t>;
extern template class TPr_NumValue<TPr_CustomNumReal, float>;
extern template class TPr_NumValue<TPr_CustomNumReal, double>;
extern template class TPr_NumValue<TPr_CustomNumReal, int64_t>;
extern template class TPr_IntValue<uint8_t>;
extern template class TPr_IntValue<int16_t>;
extern template class TPr_IntValue<int32_t>;
extern template class TPr_RealValue<float>;
extern template class TPr_RealValue<double>;
extern template class TPr_RealValue<int64_t>;
extern template class TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_Date>;
extern template class TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_Time>;
extern template class TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_DateTime>;
extern template class TPr_NumShortValue<TPr_CustomNum_Short, uint32_t, TPr_Cardinal>;
extern template class TPr_NumShortValue<TPr_CustomNumInteger_Short, uint8_t, TPr_Byte>;
extern template class TPr_NumShortValue<TPr_CustomNumInteger_Short, int16_t, TPr_SmallInt>;
extern template class TPr_NumShortValue<TPr_CustomNumInteger_Short, int32_t, TPr_LongInt>;
extern template class TPr_NumShortValue<TPr_CustomNumReal_Short, float, TPr_Single>;
extern template class TPr_NumShortValue<TPr_CustomNumReal_Short, double, TPr_Double>;
extern template class TPr_NumShortValue<TPr_CustomNumReal_Short, int64_t, TPr_Money>;
extern template class TPr_IntShortValue<uint8_t, TPr_Byte>;
extern template class TPr_IntShortValue<int16_t, TPr_SmallInt>;
extern template class TPr_IntShortValue<int32_t, TPr_LongInt>;
extern template class TPr_RealShortValue<float, TPr_Single>;
extern template class TPr_RealShortValue<double, TPr_Double>;
extern template class TPr_RealShortValue<int64_t, TPr_Money>;
