// scoregen: the stored forms in which the 2022 world tables hold times of an hour or more, in whole numbers.
#pragma once

namespace scoregen {

// How a time that lies exactly halfway is rounded; Unset where the data file names no direction.
enum class HalfRounding { Unset, Up, Down };

inline constexpr long long kHourInHundredths = 360000;

// A whole number of seconds t held as a fraction of a day: d = t / 86400 rounded to six decimals, u = 86400 d.
// The entry is 100 floor(u), plus (withHundredths) u's hundredths rounded and limited to 99.
// halfway is true when t / 86400 lies exactly between two six-decimal values; rounding then decides.
struct DayFractionEntry {
    long long entry = 0;
    bool halfway = false;
};

inline DayFractionEntry dayFractionEntry(long long seconds, bool withHundredths, HalfRounding rounding)
{
    // d in millionths of a day is seconds * 10^6 / 86400 = seconds * 625 / 54.
    const long long numerator = seconds * 625;
    long long millionths = numerator / 54;
    const long long rest = numerator % 54;
    DayFractionEntry result;
    result.halfway = rest * 2 == 54;
    if (rest * 2 > 54 || (result.halfway && rounding == HalfRounding::Up))
        ++millionths;
    // u = millionths * 54 / 625 seconds.
    const long long wholeSeconds = millionths * 54 / 625;
    const long long fraction = millionths * 54 % 625;   // in 625ths of a second
    result.entry = wholeSeconds * 100;
    if (withHundredths) {
        // Hundredths: fraction * 100 / 625 = fraction * 4 / 25, rounded to the nearest (never exactly halfway).
        long long hundredths = (fraction * 4 * 2 + 25) / 50;
        if (hundredths > 99)
            hundredths = 99;
        result.entry += hundredths;
    }
    return result;
}

// A time in whole hundredths held as its whole seconds with its fraction in tenths, rounded to the nearest
// tenth (00 to 10) as the last two digits. A fraction ending in 5 hundredths rounds down unless roundUp; a
// whole second is held as the second before with 99 unless keepWhole.
struct TenthsEntry {
    long long entry = 0;
    bool endsInFive = false;
    bool wholeSecond = false;
};

inline TenthsEntry tenthsEntry(long long hundredths, bool roundUp, bool keepWhole)
{
    TenthsEntry result;
    const long long seconds = hundredths / 100;
    const long long fraction = hundredths % 100;
    if (fraction == 0) {
        result.wholeSecond = true;
        result.entry = keepWhole ? hundredths : hundredths - 1;
        return result;
    }
    long long tenths = fraction / 10;
    const long long rest = fraction % 10;
    result.endsInFive = rest == 5;
    if (rest > 5 || (result.endsInFive && roundUp))
        ++tenths;
    result.entry = seconds * 100 + tenths;
    return result;
}

}  // namespace scoregen
