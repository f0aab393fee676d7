#pragma once
// Texts and date arithmetic of the property values. The program runs with one fixed,
// locale-independent format whatever the user's settings: dates dd.mm.yyyy, times hh:nn:ss,
// '.' as the decimal separator. Nothing here reads the C or C++ locale.

#include <cstdint>
#include <string>

#include "UniTypes.h"

// General format with up to 15 significant digits: the shortest text that reads back as the
// value when 15 digits suffice, else the value rounded to 15 digits; trailing zeros removed;
// exponent form ("1E20", "1.5E-6") when the decimal exponent is 15 or more or below -5.
// Non-finite values give "NAN", "INF" and "-INF".
std::string FormatGeneralFloat(double value);
// Fixed with three decimals, as in the limit messages ("%.3f").
std::string FormatFixed3(double value);

// Date-time numbers count days since 1899-12-30; the integral part is the date and the absolute
// fraction the time of day, so -1.25 is 1899-12-29 06:00.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};
// The time is rounded to whole milliseconds; a time that rounds up to midnight moves to the next
// day. False (parts untouched) for values that are not finite or beyond a million years.
bool DecodeDateTime(TDateTime value, TDateTimeParts& parts);

std::string DateToText(TDateTime value);         // dd.mm.yyyy
std::string TimeToText(TDateTime value);         // hh:nn:ss
std::string DateTimeToText(TDateTime value);     // date and time; the time omitted at midnight
std::string DateAndTimeToText(TDateTime value);  // date and time, always both

// Local date and time from the system clock.
TDateTime NowAsDateTime();  // with milliseconds
TDateTime Today();          // no time
// Rebuilds the time of day from hours, minutes and seconds; the date part is dropped.
TDateTime TimeWithoutMilliseconds(TDateTime value);
// As above with the date part kept.
TDateTime DateTimeWithoutMilliseconds(TDateTime value);

// 0 when the two differ by less than 1e-15 (or are equal, infinities included), 1 when a is
// greater, -1 when smaller, -2 when either is not a number.
int CompareDouble(double a, double b);
// Case-sensitive comparison by Unicode code points (UTF-8 byte order gives exactly that):
// -1, 0 or 1.
int CompareTexts(const std::string& a, const std::string& b);

std::string BoolToJaNein(bool value);
