/*
 * Turns property values into their fixed texts and converts between date-time numbers and calendar
 * parts. Dates pass through a day count from 1970-01-01 that kEpochOffset shifts to the 1899-12-30
 * base, in EncodeDate one way and in DecodeDateTime the other. The date texts and the functions
 * that drop milliseconds work on the parts from DecodeDateTime, so range and rounding are decided
 * there once. For a value it refuses they give an empty text, 0 or the value itself.
 */
#include "PropertyFormat.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr int64_t kMsPerDay = 86400000;

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March, so the leap day comes last and one formula fits all month
    // lengths; January and February belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down: y = -1
    // gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year: day 0 gives yoe 369, era 4 and mp 10, so January of 1969 + 1 =
    // 1970.
    y = yoe + era * 400 + (m <= 2);
}

// This is -25569: added to the days of a date-time it gives the count from 1970, subtracted it
// leads back.
const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

std::string TwoDigits(int v) {
    char text[3] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10), 0};
    return text;
}

std::string YearText(int year) {
    std::string digits = std::to_string(year < 0 ? -year : year);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return year < 0 ? "-" + digits : digits;
}

std::string PartsDateText(const TDateTimeParts& p) {
    return TwoDigits(p.Day) + "." + TwoDigits(p.Month) + "." + YearText(p.Year);
}

std::string PartsTimeText(const TDateTimeParts& p) {
    return TwoDigits(p.Hour) + ":" + TwoDigits(p.Minute) + ":" + TwoDigits(p.Second);
}

TDateTime CombineDateAndTime(TDateTime date, TDateTime time) {
    // The fraction of a negative date-time counts away from zero.
    return date >= 0 ? date + time : date - time;
}

}  // namespace

std::string FormatGeneralFloat(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0.0) return "0";  // negative zero included
    char buf[64];
    // One leading digit and 14 decimals make the 15 significant digits: 1234.5 becomes
    // 1.23450000000000e+03, hence digits 12345 and exponent 3.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string text(buf, result.ptr);
    // text is "[-]d.dddddddddddddde[+-]xx"
    const bool negative = text[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = start; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus is skipped.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent >= 0) {
        // The point goes after exponent + 1 digits: 12345 with exponent 3 gives 1234.5, while 12
        // with exponent 3 is filled up to 1200.
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    } else {
        // Digits 15 with exponent -4 get three zeros after the point: 0.00015.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

std::string FormatFixed3(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buf[400];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    return std::string(buf, result.ptr);
}

// The parts are not checked; a day past the end of the month runs on, so April 31 gives the number
// of May 1.
TDateTime EncodeDate(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    return static_cast<double>(hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond) /
           static_cast<double>(kMsPerDay);
}

bool DecodeDateTime(TDateTime value, TDateTimeParts& parts) {
    // The bound keeps the year within int and must be tested before the cast below, which is
    // undefined for values that int64_t cannot hold.
    if (!std::isfinite(value) || std::fabs(value) > 4.0e8) return false;
    int64_t days = static_cast<int64_t>(std::trunc(value));
    int64_t ms = std::llround(std::fabs(value - static_cast<double>(days)) * static_cast<double>(kMsPerDay));
    // The carry follows the sign of the value, not of days, which may be 0: -0.9999999999 has days
    // 0, rounds to 86400000 ms and becomes day -1 at midnight.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += value < 0 ? -1 : 1;
    }
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days + kEpochOffset, y, m, d);
    parts.Year = static_cast<int>(y);
    parts.Month = static_cast<int>(m);
    parts.Day = static_cast<int>(d);
    parts.Hour = static_cast<int>(ms / 3600000);
    parts.Minute = static_cast<int>(ms / 60000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.Millisecond = static_cast<int>(ms % 1000);
    return true;
}

std::string DateToText(TDateTime value) {
    TDateTimeParts p;
    return DecodeDateTime(value, p) ? PartsDateText(p) : std::string();
}

std::string TimeToText(TDateTime value) {
    TDateTimeParts p;
    return DecodeDateTime(value, p) ? PartsTimeText(p) : std::string();
}

std::string DateTimeToText(TDateTime value) {
    TDateTimeParts p;
    if (!DecodeDateTime(value, p)) return std::string();
    // Milliseconds count too: half a second past midnight still gets its time, written as
    // 00:00:00.
    if (p.Hour == 0 && p.Minute == 0 && p.Second == 0 && p.Millisecond == 0) return PartsDateText(p);
    return PartsDateText(p) + " " + PartsTimeText(p);
}

std::string DateAndTimeToText(TDateTime value) {
    TDateTimeParts p;
    return DecodeDateTime(value, p) ? PartsDateText(p) + " " + PartsTimeText(p) : std::string();
}

TDateTime NowAsDateTime() {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
}

TDateTime Today() { return std::trunc(NowAsDateTime()); }

TDateTime TimeWithoutMilliseconds(TDateTime value) {
    TDateTimeParts p;
    if (!DecodeDateTime(value, p)) return 0.0;
    return EncodeTime(p.Hour, p.Minute, p.Second, 0);
}

TDateTime DateTimeWithoutMilliseconds(TDateTime value) {
    TDateTimeParts p;
    // Unlike the time-only function, this one hands an undecodable value back unchanged.
    if (!DecodeDateTime(value, p)) return value;
    return CombineDateAndTime(EncodeDate(p.Year, p.Month, p.Day), EncodeTime(p.Hour, p.Minute, p.Second, 0));
}

int CompareDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return -2;
    // The equality test is needed for infinities, whose difference is NaN. The tolerance is
    // absolute: doubles from 8 upward lie more than 1e-15 apart, so there only equal values give
    // 0.
    if (a == b || std::fabs(a - b) < 1e-15) return 0;
    return a > b ? 1 : -1;
}

int CompareTexts(const std::string& a, const std::string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string BoolToJaNein(bool value) { return value ? "Ja" : "Nein"; }
