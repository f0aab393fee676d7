/*
 * Implements the number, money, date and time properties. Long forms hold a value with its
 * minimum, maximum, unit and format; short forms hold the value alone and ask their long source
 * for the limits. Values given as int32 or double pass a type range test, are converted to the
 * stored type and then go through StoreValue, which checks the limits; a refused value leaves the
 * old one in place. Loading writes the fields directly, without these checks. Money is kept as
 * int64 ten-thousandths and turned into an amount for checks and text. The template bodies live
 * here, so the instantiations at the end have to cover each kind.
 */
#include "PropertyKindsNumeric.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "PropertyFormat.h"
#include "StreamReading.h"
#include "UniErrors.h"
#include "UniStreamIO.h"

namespace {

// Dates are counted in days from 1899-12-30, with the time of day as the fraction.
constexpr TDateTime kMinDate = -53688.0;   // 1753-01-01
// This is the start of the last day, so as a limit it refuses 2958465.5, noon on that day.
constexpr TDateTime kMaxDate = 2958465.0;  // 9999-12-31
// A bit number for IsBitSet, not a mask. When it is set in the source's PropStatus, the short date
// kinds take their standard value from the clock.
constexpr int kSourceDefaultFromClockBit = 3;

// The stored type stands for the kind here: int64_t is treated as money throughout, so a plain
// 64-bit integer kind would be scaled by 10000 too.
template <typename T>
constexpr bool kIsMoney = std::is_same_v<T, int64_t>;
template <typename T>
constexpr bool kIsCardinal = std::is_same_v<T, uint32_t>;

template <typename T>
double AmountOf(T value) {
    // A stored 125000 is the amount 12.5. Limits, comparisons and texts all work on this amount.
    if constexpr (kIsMoney<T>)
        return static_cast<double>(value) / 10000.0;
    else
        return static_cast<double>(value);
}

template <typename T>
std::string NumberText(T value) {
    if constexpr (std::is_floating_point_v<T> || kIsMoney<T>)
        return FormatGeneralFloat(AmountOf(value));
    else
        return std::to_string(value);
}

template <typename T>
bool IntegerFits(int32_t value) {
    // For a byte, 255 passes while 256 and -1 fail. Instantiated for uint8_t, int16_t and int32_t;
    // with uint32_t the comparison would be unsigned and -1 would pass.
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// The type ranges tested before a double reaches a setter. The single range starts at -3.3e38,
// not -3.4e38 (kept: existing definitions were checked against it).
template <typename T>
bool RealFits(double value) {
    // NaN fails both comparisons of a range, so single and money refuse it here. For double the
    // type itself sets no narrower range, and the limit check follows later.
    if constexpr (std::is_same_v<T, float>)
        return value >= -3.3e38 && value <= 3.4e38;
    else if constexpr (kIsMoney<T>)
        return value >= -922337203685477.5807 && value <= 922337203685477.5807;
    else
        return true;
}

template <typename T>
T RealToStored(double value) {
    // Expects a value that has passed RealFits. 0.03125 scales to 312.5 and is stored as 312,
    // while 0.09375 scales to 937.5 and is stored as 938.
    if constexpr (kIsMoney<T>) {
        // Ties to even; the range test lets through amounts whose ten-thousandfold rounds to 2^63.
        const double scaled = std::nearbyint(value * 10000.0);
        // As a double this constant is 2^63, one more than int64_t can hold. Casting such a value
        // would be undefined, so it is pinned to the largest integer first.
        if (scaled >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
        if (scaled <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(scaled);
    } else {
        return static_cast<T>(value);
    }
}

template <typename T>
bool StoredEquals(T stored, double value) {
    // An exact comparison. A single set to 0.5 compares equal, one set to 0.1 does not, because
    // 0.1 changes on the way to float. For money, 1.23456 is stored as 12346 and differs from
    // 12345.6.
    if constexpr (kIsMoney<T>)
        return static_cast<double>(stored) == value * 10000.0;
    else
        return static_cast<double>(stored) == value;
}

std::string LimitValueText(int checkType, double value) {
    // The check type selects the wording of the message and has no effect on the comparison. Types
    // other than the three date ones are shown with three decimals.
    switch (checkType) {
        case lctDate:
            return DateToText(value);
        case lctTime:
            return TimeToText(value);
        case lctDateTime:
            return DateAndTimeToText(value);
        default:
            return FormatFixed3(value);
    }
}

void ShowValueMessage(const std::string& text, TMsgDlgType type) {
    // With the switch off the text is dropped, so callers must go by return values and not by the
    // message.
    if (UniListSwitches().ValueMessages)
        ShowUniListFailure({TUniListFailure::Internal, {}, false}, text, type, mbOK);
}

void ReportMinAboveValue() {
    ShowValueMessage(
        "Der neue Minimalwert ist größer als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen "
        "Wert, bevor der Minimalwert auf den gewünschten Wert gesetzt werden kann.",
        TMsgDlgType::mtError);
}

void ReportMaxBelowValue() {
    ShowValueMessage(
        "Der neue Maximalwert ist kleiner als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen "
        "Wert, bevor der Maximalwert auf den gewünschten Wert gesetzt werden kann.",
        TMsgDlgType::mtError);
}

// Values of the date kinds of either form, for the conversions between them.
enum class TDateFamily { None, Date, Time, DateTime };

// Writes value only when the source is one of the date kinds in either form. Null or another kind
// gives None and leaves the caller's value alone.
TDateFamily DateFamilyValue(const TCustomPropertyObject* source, double& value) {
    if (auto* p = dynamic_cast<const TPr_Date*>(source)) return value = p->Value_Date(), TDateFamily::Date;
    if (auto* p = dynamic_cast<const TPr_Date_Short*>(source))
        return value = p->Value_Date(), TDateFamily::Date;
    if (auto* p = dynamic_cast<const TPr_Time*>(source)) return value = p->Value_Time(), TDateFamily::Time;
    if (auto* p = dynamic_cast<const TPr_Time_Short*>(source))
        return value = p->Value_Time(), TDateFamily::Time;
    if (auto* p = dynamic_cast<const TPr_DateTime*>(source))
        return value = p->Value_DateTime(), TDateFamily::DateTime;
    if (auto* p = dynamic_cast<const TPr_DateTime_Short*>(source))
        return value = p->Value_DateTime(), TDateFamily::DateTime;
    return TDateFamily::None;
}

// Date target: a date as it is, a date-time cut to its day (towards zero).
bool DateFromSource(const TCustomPropertyObject* source, double& value) {
    switch (DateFamilyValue(source, value)) {
        case TDateFamily::Date:
            return true;
        case TDateFamily::DateTime:
            // 45000.75 becomes 45000, and -1.25 becomes -1.
            value = std::trunc(value);
            return true;
        // A time has no day to give and is refused. By then value already holds that time, so
        // callers may use it only when the result is true.
        default:
            return false;
    }
}

// Time target: a time as it is, a date-time's time of day (the fraction counted away from the
// date, so -1.25 gives 06:00 as well).
bool TimeFromSource(const TCustomPropertyObject* source, double& value) {
    switch (DateFamilyValue(source, value)) {
        case TDateFamily::Time:
            return true;
        case TDateFamily::DateTime:
            // 45000.25 gives 0.25, which is 06:00.
            value = std::fabs(value - std::trunc(value));
            return true;
        default:
            return false;
    }
}

bool DateTimeFromSource(const TCustomPropertyObject* source, double& value) {
    // Takes all three kinds unchanged: a date becomes midnight of that day, and a time of 0.25
    // becomes 06:00 on day zero.
    return DateFamilyValue(source, value) != TDateFamily::None;
}

// Accepts just the kinds built on the integer bases. Real numbers are not cut to integers, and a
// cardinal, whose upper half does not fit int32_t, has a different base.
bool IntegerFromSource(const TCustomPropertyObject* source, int32_t& value) {
    if (auto* p = dynamic_cast<const TPr_CustomNumInteger*>(source))
        return value = p->GetValueAsInteger(), true;
    if (auto* p = dynamic_cast<const TPr_CustomNumInteger_Short*>(source))
        return value = p->GetValueAsInteger(), true;
    return false;
}

bool RealFromSource(const TCustomPropertyObject* source, double& value) {
    if (auto* p = dynamic_cast<const TPr_CustomNumReal*>(source)) return value = p->GetValueAsDouble(), true;
    if (auto* p = dynamic_cast<const TPr_CustomNumReal_Short*>(source))
        return value = p->GetValueAsDouble(), true;
    // Integer sources are welcome as well, since a double holds each int32_t exactly. The way
    // back, from real to integer, is closed.
    int32_t whole = 0;
    if (IntegerFromSource(source, whole)) return value = whole, true;
    return false;
}

double Clamp(double value, double minimum, double maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return value;
}

// Same folding as in TimeFromSource, applied to the clock value in SetStandardValue of the short
// kinds.
TDateTime TimeOfDay(TDateTime value) { return std::fabs(value - std::trunc(value)); }

}  // namespace

bool CheckMin(int checkType, double minimum, double value) {
    // The limit itself is allowed. NaN compares false and is therefore refused like a value that
    // is too small.
    if (value >= minimum) return true;
    ShowValueMessage("Der neue Wert (" + LimitValueText(checkType, value) +
                         ") ist kleiner als der minimal erforderliche Wert von " +
                         LimitValueText(checkType, minimum) + ". Der Wert wird nicht übernommen.",
                     TMsgDlgType::mtWarning);
    return false;
}

bool CheckMax(int checkType, double maximum, double value) {
    // Callers run this only after CheckMin has passed, so a refused value produces one message at
    // most.
    if (value <= maximum) return true;
    ShowValueMessage("Der neue Wert (" + LimitValueText(checkType, value) +
                         ") ist größer als der maximal zulässige Wert von " +
                         LimitValueText(checkType, maximum) + ". Der Wert wird nicht übernommen.",
                     TMsgDlgType::mtWarning);
    return false;
}

// ------------------------------------------------------------------------------------------------
// Abstract long bases

TPr_CustomNum::TPr_CustomNum(int32_t id, const std::string& name, TUniversalObject* parentObject,
                             TPropertyKind kind)
    : TPropertyObject(id, name, parentObject, kind) {}

void TPr_CustomNum::SetUnitDefID(int32_t value) {
    // Marks the property even when the id stays the same. Loading and Assign write the field
    // directly to avoid this.
    FUnitDefID = value;
    MarkChanged();
}

void TPr_CustomNum::SetFormatDef(int32_t value) {
    FFormatDef = value;
    MarkChanged();
}

bool TPr_CustomNumInteger::AssignValue(const TCustomPropertyObject* source) {
    int32_t value = 0;
    if (!IntegerFromSource(source, value)) return false;
    SetValueWithInteger(value);
    // True says that the source was of a usable kind. It does not say that the value got in: 300
    // offered to a byte property is refused by the setter, and the result is still true.
    return true;
}

bool TPr_CustomNumReal::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    // RealFromSource also delivers integers, so a whole 7 arrives here as 7.0.
    if (!RealFromSource(source, value)) return false;
    SetValueWithDouble(value);
    return true;
}

// ------------------------------------------------------------------------------------------------
// TPr_NumValue

template <typename Base, typename T>
int TPr_NumValue<Base, T>::GetSaveSize() const {
    // The 8 bytes are unit and format, followed by value, minimum and maximum. That makes 8+3 = 11
    // bytes for a byte and 8+24 = 32 for a double or money.
    return Base::GetSaveSize() + 8 + 3 * static_cast<int>(sizeof(T));
}

template <typename Base, typename T>
void TPr_NumValue<Base, T>::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    Base::SaveTo_MemoryStream(stream, version);
    // This order is the stored format; LoadFrom_MemoryStream reads the same sequence with the same
    // widths.
    stream.WriteValue<int32_t>(this->FUnitDefID);
    stream.WriteValue<int32_t>(this->FFormatDef);
    stream.WriteValue<T>(FValue);
    stream.WriteValue<T>(FMinValue);
    stream.WriteValue<T>(FMaxValue);
}

template <typename Base, typename T>
void TPr_NumValue<Base, T>::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    Base::LoadFrom_MemoryStream(stream, version);
    this->FUnitDefID = ReadOrThrow<int32_t>(stream);
    this->FFormatDef = ReadOrThrow<int32_t>(stream);
    // Stored directly, without limit checks. Value and limits come in one after the other, and
    // checking the new value against limits from before the load could refuse a valid record.
    FValue = ReadOrThrow<T>(stream);
    FMinValue = ReadOrThrow<T>(stream);
    FMaxValue = ReadOrThrow<T>(stream);
}

template <typename Base, typename T>
std::string TPr_NumValue<Base, T>::GetValueAsString() const {
    // Unit and format are not applied here; the hook receives the bare number.
    return this->PassThroughHook(NumberText(FValue));
}

template <typename Base, typename T>
void TPr_NumValue<Base, T>::Assign(const TPropertyObject* source) {
    // Compares the exact class, because date and date-time share the same template base and a
    // dynamic_cast to that base would let one be assigned to the other. It also makes the
    // static_cast below valid.
    if (source && typeid(*source) == typeid(*this)) {
        const auto& other = static_cast<const TPr_NumValue&>(*source);
        // The three go in together, so the new value is measured against its own limits and not
        // against the present ones.
        StoreAllValues(other.FValue, other.FMinValue, other.FMaxValue);
        this->FUnitDefID = other.FUnitDefID;
        this->FFormatDef = other.FFormatDef;
    }
    // Runs for a source of another kind too, which then passes on just the common part.
    TPropertyObject::Assign(source);
}

template <typename Base, typename T>
double TPr_NumValue<Base, T>::GetValueAsDouble(bool& success) const {
    // A cardinal leaves the answer, and the success flag, to the base class. The getters for
    // minimum and maximum do the same.
    if constexpr (kIsCardinal<T>) return TPropertyObject::GetValueAsDouble(success);
    success = true;
    return Amount(FValue);
}

template <typename Base, typename T>
double TPr_NumValue<Base, T>::GetMinValueAsDouble(bool& success) const {
    if constexpr (kIsCardinal<T>) return TPropertyObject::GetMinValueAsDouble(success);
    success = true;
    return Amount(FMinValue);
}

template <typename Base, typename T>
double TPr_NumValue<Base, T>::GetMaxValueAsDouble(bool& success) const {
    if constexpr (kIsCardinal<T>) return TPropertyObject::GetMaxValueAsDouble(success);
    success = true;
    return Amount(FMaxValue);
}

template <typename Base, typename T>
void TPr_NumValue<Base, T>::SetMinValue(T value) {
    // The negated form refuses NaN too. Since a limit may not cross the current value, moving
    // 0..10 with value 5 to 20..30 takes the maximum first, then the value, then the minimum.
    if (!(value <= FValue)) return ReportMinAboveValue();
    FMinValue = value;
    this->MarkChanged();
}

template <typename Base, typename T>
void TPr_NumValue<Base, T>::SetMaxValue(T value) {
    // The mirror of SetMinValue: a maximum equal to the current value is allowed, a smaller one is
    // refused with a message.
    if (!(value >= FValue)) return ReportMaxBelowValue();
    FMaxValue = value;
    this->MarkChanged();
}

template <typename Base, typename T>
void TPr_NumValue<Base, T>::StoreValue(T value) {
    // When limits are checked, a refused value leaves both FValue and the change mark untouched.
    // Nothing is returned, so the callers compare FValue afterwards to learn the outcome.
    if (ChecksValueLimits()) {
        const int type = LimitCheckType();
        if (!CheckMin(type, Amount(FMinValue), Amount(value)) ||
            !CheckMax(type, Amount(FMaxValue), Amount(value)))
            return;
    }
    FValue = value;
    this->MarkChanged();
}

template <typename Base, typename T>
bool TPr_NumValue<Base, T>::StoreAllValues(T value, T minValue, T maxValue) {
    // Equal limits are allowed; they pin the value to a single number.
    if (Amount(maxValue) < Amount(minValue)) {
        ShowValueMessage("Der neue Maximalwert ist kleiner als der neue Minimalwert!", TMsgDlgType::mtError);
        return false;
    }
    // Tests the new value against the new limits and does not ask ChecksValueLimits. The fields
    // are written only after each test has passed, so a refusal changes none of them.
    const int type = LimitCheckType();
    if (!CheckMin(type, Amount(minValue), Amount(value)) || !CheckMax(type, Amount(maxValue), Amount(value)))
        return false;
    FValue = value;
    FMinValue = minValue;
    FMaxValue = maxValue;
    this->MarkChanged();
    return true;
}

template <typename Base, typename T>
double TPr_NumValue<Base, T>::Amount(T value) {
    return AmountOf(value);
}

// ------------------------------------------------------------------------------------------------
// TPr_IntValue, TPr_RealValue

template <typename T>
bool TPr_IntValue<T>::SetValueWithInteger(int32_t value) {
    // Has to come before the cast, which would silently turn 300 into 44 for a byte.
    if (!IntegerFits<T>(value)) return false;
    this->StoreValue(static_cast<T>(value));
    // StoreValue may have refused the value because of the limits, and reading it back shows that.
    return this->FValue == value;
}

template <typename T>
bool TPr_IntValue<T>::SetMaxValueWithInteger(int32_t value) {
    if (!IntegerFits<T>(value)) return false;
    this->SetMaxValue(static_cast<T>(value));
    // False also when the new maximum lies below the current value, as SetMaxValue then keeps the
    // old one.
    return this->FMaxValue == value;
}

template <typename T>
bool TPr_IntValue<T>::SetMinValueWithInteger(int32_t value) {
    if (!IntegerFits<T>(value)) return false;
    this->SetMinValue(static_cast<T>(value));
    return this->FMinValue == value;
}

template <typename T>
bool TPr_IntValue<T>::SetAllValuesWithInteger(int32_t value, int32_t minValue, int32_t maxValue) {
    // All three are tested before the first cast, so one unsuitable limit stops the whole call.
    if (!IntegerFits<T>(value) || !IntegerFits<T>(minValue) || !IntegerFits<T>(maxValue)) return false;
    return this->StoreAllValues(static_cast<T>(value), static_cast<T>(minValue), static_cast<T>(maxValue));
}

template <typename T>
bool TPr_RealValue<T>::SetValueWithDouble(double value) {
    // A value outside the type's range is refused without a message; one outside the property's
    // limits is reported by StoreValue.
    if (!RealFits<T>(value)) return false;
    this->StoreValue(RealToStored<T>(value));
    // False covers two cases: the value was refused, or it was stored in rounded form, as with 0.1
    // in a single.
    return StoredEquals(this->FValue, value);
}

template <typename T>
bool TPr_RealValue<T>::SetMaxValueWithDouble(double value) {
    if (!RealFits<T>(value)) return false;
    this->SetMaxValue(RealToStored<T>(value));
    return StoredEquals(this->FMaxValue, value);
}

template <typename T>
bool TPr_RealValue<T>::SetMinValueWithDouble(double value) {
    if (!RealFits<T>(value)) return false;
    this->SetMinValue(RealToStored<T>(value));
    return StoredEquals(this->FMinValue, value);
}

template <typename T>
bool TPr_RealValue<T>::SetAllValuesWithDouble(double value, double minValue, double maxValue) {
    if (!RealFits<T>(value) || !RealFits<T>(minValue) || !RealFits<T>(maxValue)) return false;
    // Reports the verdict of StoreAllValues without comparing the stored result, so 0.1 within the
    // limits of a single gives true here but false from SetValueWithDouble.
    return this->StoreAllValues(RealToStored<T>(value), RealToStored<T>(minValue), RealToStored<T>(maxValue));
}

// ------------------------------------------------------------------------------------------------
// Long kinds

TPr_Date::TPr_Date(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_NumValue(id, name, parentObject, pkDate) {
    // Starting values go straight into the fields, so creating a property neither runs the limit
    // checks nor calls MarkChanged here.
    FValue = Today();
    FMinValue = kMinDate;
    FMaxValue = kMaxDate;
}

bool TPr_Date::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    // A date-time source loses its time of day here, and a time source is refused.
    if (!DateFromSource(source, value)) return false;
    SetValue_Date(value);
    return true;
}

std::string TPr_Date::GetValueAsString() const { return PassThroughHook(DateToText(FValue)); }

bool TPr_Date::SetAllValues(TDateTime value, TDateTime minValue, TDateTime maxValue) {
    return StoreAllValues(value, minValue, maxValue);
}

TPr_Time::TPr_Time(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_NumValue(id, name, parentObject, pkTime) {
    FValue = TimeWithoutMilliseconds(NowAsDateTime());
    FMinValue = 0.0;
    // Less than a millisecond before midnight. A value of 1.0 would already be the next day.
    FMaxValue = 0.99999999;
}

bool TPr_Time::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    // A date-time source gives its time of day, while a pure date is refused.
    if (!TimeFromSource(source, value)) return false;
    SetValue_Time(value);
    return true;
}

std::string TPr_Time::GetValueAsString() const { return PassThroughHook(TimeToText(FValue)); }

bool TPr_Time::SetAllValues(TDateTime value, TDateTime minValue, TDateTime maxValue) {
    return StoreAllValues(value, minValue, maxValue);
}

TPr_DateTime::TPr_DateTime(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_NumValue(id, name, parentObject, pkDateTime) {
    FValue = DateTimeWithoutMilliseconds(NowAsDateTime());
    FMinValue = kMinDate;
    FMaxValue = kMaxDate;
}

// The extra byte is FDateTimeTyp, written after the common part.
int TPr_DateTime::GetSaveSize() const { return TPr_NumValue::GetSaveSize() + 1; }

void TPr_DateTime::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPr_NumValue::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(FDateTimeTyp);
}

void TPr_DateTime::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPr_NumValue::LoadFrom_MemoryStream(stream, version);
    // Up to version 10 the type took four bytes, now it takes one. A number outside 0..255 becomes
    // 0, as a plain cast would turn 260 into a valid-looking 4.
    if (version <= 10) {
        const int32_t typ = ReadOrThrow<int32_t>(stream);
        FDateTimeTyp = typ >= 0 && typ <= 255 ? static_cast<uint8_t>(typ) : 0;
    } else {
        FDateTimeTyp = ReadOrThrow<uint8_t>(stream);
    }
}

bool TPr_DateTime::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    // Dates and times are accepted too and taken over without conversion.
    if (!DateTimeFromSource(source, value)) return false;
    SetValue_DateTime(value);
    return true;
}

std::string TPr_DateTime::GetValueAsString() const { return PassThroughHook(DateTimeToText(FValue)); }

void TPr_DateTime::Assign(const TPropertyObject* source) {
    TPr_NumValue::Assign(source);
    // Directly: the setter would reset the values when the type becomes 4.
    if (auto* other = dynamic_cast<const TPr_DateTime*>(source)) FDateTimeTyp = other->FDateTimeTyp;
}

bool TPr_DateTime::SetAllValues(TDateTime value, TDateTime minValue, TDateTime maxValue) {
    return StoreAllValues(value, minValue, maxValue);
}

void TPr_DateTime::SetDateTimeTyp(uint8_t value) {
    // Only the step from 0 to 4 resets value and limits. Coming from type 1, or setting 4 again,
    // keeps them.
    if (value == 4 && FDateTimeTyp == 0) SetStartValuesDateDiff();
    FDateTimeTyp = value;
}

void TPr_DateTime::SetStartValuesDateTime() {
    // Restores the range and clock value the constructor gives; unit and type stay as they are.
    FMinValue = kMinDate;
    FMaxValue = kMaxDate;
    FValue = DateTimeWithoutMilliseconds(NowAsDateTime());
}

void TPr_DateTime::SetStartValuesDateDiff() {
    // Written without the setters, which would test each new limit against the value still in
    // place.
    FMinValue = 0.0;
    FMaxValue = 50000.0;
    FValue = 0.0;
    // Marks the property as changed as well, which covers the three direct writes above.
    SetUnitDefID(4);
}

TPr_Byte::TPr_Byte(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_IntValue(id, name, parentObject, pkByte) {
    FMinValue = 0;
    FMaxValue = 255;
}

TPr_SmallInt::TPr_SmallInt(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_IntValue(id, name, parentObject, pkSmallInt) {
    FMinValue = -32768;
    FMaxValue = 32767;
}

TPr_LongInt::TPr_LongInt(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_IntValue(id, name, parentObject, pkLongInt) {
    // One above the lowest int32_t. -2147483648 passes IntegerFits but lies outside these starting
    // limits.
    FMinValue = -2147483647;
    FMaxValue = 2147483647;
}

TPr_Cardinal::TPr_Cardinal(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_NumValue(id, name, parentObject, pkCardinal) {
    // The starting limits span the whole unsigned range.
    FMinValue = 0;
    FMaxValue = 4294967295u;
}

bool TPr_Cardinal::SetAllValues(uint32_t value, uint32_t minValue, uint32_t maxValue) {
    return StoreAllValues(value, minValue, maxValue);
}

TPr_Single::TPr_Single(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_RealValue(id, name, parentObject, pkSingle) {
    // A tenth of what RealFits allows for a single, so 1e38 fits the type but exceeds the starting
    // maximum until the limits are widened.
    FMinValue = -3.3e37f;
    FMaxValue = 3.4e37f;
}

TPr_Double::TPr_Double(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_RealValue(id, name, parentObject, pkDouble) {
    // About a tenth of the largest finite double, leaving headroom on both sides.
    FMinValue = -1.6e307;
    FMaxValue = 1.7e307;
}

TPr_Money::TPr_Money(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_RealValue(id, name, parentObject, pkMoney) {
    // Scaled by hand because the field holds ten-thousandths. 9.1e18 stays below the int64_t
    // maximum of about 9.22e18.
    FMinValue = -910000000000000LL * 10000;
    FMaxValue = 910000000000000LL * 10000;
}

// ------------------------------------------------------------------------------------------------
// Abstract short bases

bool TPr_CustomNumInteger_Short::AssignValue(const TCustomPropertyObject* source) {
    int32_t value = 0;
    if (!IntegerFromSource(source, value)) return false;
    // As in the long form, the setter's result is not passed on; true means that the source kind
    // was suitable.
    SetValueWithInteger(value);
    return true;
}

bool TPr_CustomNumReal_Short::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    if (!RealFromSource(source, value)) return false;
    SetValueWithDouble(value);
    return true;
}

// ------------------------------------------------------------------------------------------------
// TPr_NumShortValue

template <typename Base, typename T, typename TLong>
int TPr_NumShortValue<Base, T, TLong>::GetSaveSize() const {
    // Just the value is stored, 1 byte for a byte and 8 for money. Limits, unit and format remain
    // in the long definition.
    return Base::GetSaveSize() + static_cast<int>(sizeof(T));
}

template <typename Base, typename T, typename TLong>
void TPr_NumShortValue<Base, T, TLong>::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    Base::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<T>(FValue);
}

template <typename Base, typename T, typename TLong>
void TPr_NumShortValue<Base, T, TLong>::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    Base::LoadFrom_MemoryStream(stream, version);
    // Taken as stored, even when the source's limits have since been narrowed.
    FValue = ReadOrThrow<T>(stream);
}

template <typename Base, typename T, typename TLong>
int TPr_NumShortValue<Base, T, TLong>::CompareValue(const TCustomPropertyObject* valueToCompare) const {
    // -2 means not comparable: null or another class. The exact class is required, so a short date
    // and a short date-time do not compare.
    if (!valueToCompare || typeid(*valueToCompare) != typeid(*this)) return -2;
    const auto& other = static_cast<const TPr_NumShortValue&>(*valueToCompare);
    return CompareDouble(Amount(FValue), Amount(other.FValue));
}

template <typename Base, typename T, typename TLong>
std::string TPr_NumShortValue<Base, T, TLong>::GetValueAsString() const {
    return this->PassThroughHook(NumberText(FValue));
}

template <typename Base, typename T, typename TLong>
void TPr_NumShortValue<Base, T, TLong>::SetStandardValue() {
    // Copies the default without a limit check or a call to MarkChanged. When there is no long
    // source of the matching kind, the value stays.
    if (const TLong* source = LongSource()) FValue = source->StoredValue();
}

template <typename Base, typename T, typename TLong>
void TPr_NumShortValue<Base, T, TLong>::Assign(const TPropertyObject_Short* source) {
    if (source && typeid(*source) == typeid(*this)) {
        const auto& other = static_cast<const TPr_NumShortValue&>(*source);
        FValue = other.FValue;
        // The flag travels with the value, so later edits of the copy are checked, or not checked,
        // just as in the source.
        this->FValueTest_BySourceProperty = other.FValueTest_BySourceProperty;
    }
    TPropertyObject_Short::Assign(source);
}

template <typename Base, typename T, typename TLong>
double TPr_NumShortValue<Base, T, TLong>::GetValueAsDouble(bool& success) const {
    // A short cardinal answers here like the other kinds, unlike its long form; a double holds
    // each uint32_t exactly.
    success = true;
    return Amount(FValue);
}

template <typename Base, typename T, typename TLong>
void TPr_NumShortValue<Base, T, TLong>::StoreValue(T value) {
    // Limits apply only when the flag is set and a long source is found. In the other cases the
    // value is stored as it comes.
    if (this->FValueTest_BySourceProperty) {
        if (const TLong* source = LongSource()) {
            // The source also supplies the check type, so a message shows date limits as dates.
            const int type = source->ValueCheckType();
            if (!CheckMin(type, Amount(source->MinValue()), Amount(value)) ||
                !CheckMax(type, Amount(source->MaxValue()), Amount(value)))
                return;
        }
    }
    FValue = value;
    this->MarkChanged();
}

template <typename Base, typename T, typename TLong>
double TPr_NumShortValue<Base, T, TLong>::Amount(T value) {
    return AmountOf(value);
}

template <typename T, typename TLong>
bool TPr_IntShortValue<T, TLong>::SetValueWithInteger(int32_t value) {
    if (!IntegerFits<T>(value)) return false;
    this->StoreValue(static_cast<T>(value));
    // Reading back tells whether StoreValue took the value or the source's limits refused it.
    return this->FValue == value;
}

template <typename T, typename TLong>
bool TPr_RealShortValue<T, TLong>::SetValueWithDouble(double value) {
    if (!RealFits<T>(value)) return false;
    this->StoreValue(RealToStored<T>(value));
    // As in the long form, false can also mean that the value was stored in rounded form.
    return StoredEquals(this->FValue, value);
}

// ------------------------------------------------------------------------------------------------
// Short date kinds

TPr_Date_Short::TPr_Date_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                               TPropertyKind kind)
    : TPr_NumShortValue(sourceProperty, parentObject, kind) {
    FValue = Today();
}

bool TPr_Date_Short::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    if (!DateFromSource(source, value)) return false;
    SetValue_Date(value);
    return true;
}

std::string TPr_Date_Short::GetValueAsString() const { return PassThroughHook(DateToText(FValue)); }

void TPr_Date_Short::SetStandardValue() {
    const TPr_Date* source = LongSource();
    if (!source) return;
    // With the bit clear the definition's own value is copied as it is. With the bit set, today is
    // held within the source's limits: for a maximum of 45000, any later day gives 45000.
    if (!IsBitSet(source->PropStatus, kSourceDefaultFromClockBit))
        FValue = source->Value_Date();
    else
        FValue = Clamp(Today(), source->MinValue(), source->MaxValue());
}

TPr_Time_Short::TPr_Time_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                               TPropertyKind kind)
    : TPr_NumShortValue(sourceProperty, parentObject, kind) {
    FValue = TimeWithoutMilliseconds(NowAsDateTime());
}

bool TPr_Time_Short::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    if (!TimeFromSource(source, value)) return false;
    SetValue_Time(value);
    return true;
}

std::string TPr_Time_Short::GetValueAsString() const { return PassThroughHook(TimeToText(FValue)); }

void TPr_Time_Short::SetStandardValue() {
    const TPr_Time* source = LongSource();
    if (!source) return;
    // In the clock case the day has to be cut off before clamping. A clock value of 45000.5 would
    // otherwise lie above a maximum of 0.99999999 and always give the end of the day.
    if (!IsBitSet(source->PropStatus, kSourceDefaultFromClockBit))
        FValue = source->Value_Time();
    else
        FValue = TimeWithoutMilliseconds(
            Clamp(TimeOfDay(NowAsDateTime()), source->MinValue(), source->MaxValue()));
}

TPr_DateTime_Short::TPr_DateTime_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                       TPropertyKind kind)
    : TPr_NumShortValue(sourceProperty, parentObject, kind) {
    FValue = DateTimeWithoutMilliseconds(NowAsDateTime());
}

bool TPr_DateTime_Short::AssignValue(const TCustomPropertyObject* source) {
    double value = 0.0;
    if (!DateTimeFromSource(source, value)) return false;
    SetValue_DateTime(value);
    return true;
}

std::string TPr_DateTime_Short::GetValueAsString() const { return PassThroughHook(DateTimeToText(FValue)); }

void TPr_DateTime_Short::SetStandardValue() {
    const TPr_DateTime* source = LongSource();
    if (!source) return;
    // A fixed default is copied without clamping; the limits below apply to clock values.
    if (!IsBitSet(source->PropStatus, kSourceDefaultFromClockBit)) {
        FValue = source->Value_DateTime();
        return;
    }
    TDateTime value;
    // Type 1 takes today without a time, type 2 the time of day on day zero, and the remaining
    // types, 0 and 4 among them, the full clock value.
    switch (source->DateTimeTyp()) {
        case 1:
            value = Today();
            break;
        case 2:
            value = TimeOfDay(NowAsDateTime());
            break;
        default:
            value = DateTimeWithoutMilliseconds(NowAsDateTime());
            break;
    }
    // A source limited to 0..50000 gives 50000 once the clock has passed that day.
    FValue = Clamp(value, source->MinValue(), source->MaxValue());
}

// ------------------------------------------------------------------------------------------------

template class TPr_NumValue<TPr_CustomNum, double>;
// The template bodies are visible only in this source, so other sources can link just the
// combinations listed here. A new stored type or base needs its own line.
template class TPr_NumValue<TPr_CustomNum, uint32_t>;
template class TPr_NumValue<TPr_CustomNumInteger, uint8_t>;
template class TPr_NumValue<TPr_CustomNumInteger, int16_t>;
template class TPr_NumValue<TPr_CustomNumInteger, int32_t>;
template class TPr_NumValue<TPr_CustomNumReal, float>;
template class TPr_NumValue<TPr_CustomNumReal, double>;
template class TPr_NumValue<TPr_CustomNumReal, int64_t>;
template class TPr_IntValue<uint8_t>;
template class TPr_IntValue<int16_t>;
template class TPr_IntValue<int32_t>;
template class TPr_RealValue<float>;
template class TPr_RealValue<double>;
template class TPr_RealValue<int64_t>;
// The long date kinds share one instantiation, but their short forms need one each, because the
// class of the long source is a template argument.
template class TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_Date>;
template class TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_Time>;
template class TPr_NumShortValue<TPr_CustomNum_Short, double, TPr_DateTime>;
template class TPr_NumShortValue<TPr_CustomNum_Short, uint32_t, TPr_Cardinal>;
template class TPr_NumShortValue<TPr_CustomNumInteger_Short, uint8_t, TPr_Byte>;
template class TPr_NumShortValue<TPr_CustomNumInteger_Short, int16_t, TPr_SmallInt>;
template class TPr_NumShortValue<TPr_CustomNumInteger_Short, int32_t, TPr_LongInt>;
template class TPr_NumShortValue<TPr_CustomNumReal_Short, float, TPr_Single>;
template class TPr_NumShortValue<TPr_CustomNumReal_Short, double, TPr_Double>;
template class TPr_NumShortValue<TPr_CustomNumReal_Short, int64_t, TPr_Money>;
// The classes that add the int32 and double entry points are templates of their own and need their
// own lines besides those of their base.
template class TPr_IntShortValue<uint8_t, TPr_Byte>;
template class TPr_IntShortValue<int16_t, TPr_SmallInt>;
template class TPr_IntShortValue<int32_t, TPr_LongInt>;
template class TPr_RealShortValue<float, TPr_Single>;
template class TPr_RealShortValue<double, TPr_Double>;
template class TPr_RealShortValue<int64_t, TPr_Money>;
