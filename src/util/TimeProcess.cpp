/*
 * Cuts a float down to whole seconds and splits them by division into days, hours, minutes and
 * seconds for display text.
 */
#include "util/TimeProcess.h"

#include <cmath>
#include <cstdint>

namespace capy {

namespace {

// Whole seconds; large enough for any float the game could pass, without overflowing the cast.
std::int64_t WholeSeconds(float second) {
    // Written as a negated test so that not-a-number, for which `>` is false, also gives 0.
    if (!(second > 0.0f)) return 0;
    // Casting a double beyond the 64-bit range is undefined, so larger values, infinity included,
    // stop at this limit.
    constexpr double LIMIT = 9.0e18;
    const double value = static_cast<double>(second);
    return value >= LIMIT ? static_cast<std::int64_t>(LIMIT) : static_cast<std::int64_t>(std::trunc(value));
}

std::string TwoDigits(std::int64_t value) {
    std::string text = value <= 9 ? "0" : "";
    text += std::to_string(value);
    return text;
}

} // namespace

std::string TimeProcess::ConvertSecondToMinute(float second) {
    const std::int64_t s = WholeSeconds(second);
    const std::int64_t m = s / 60;
    return TwoDigits(m) + ":" + TwoDigits(s - 60 * m);
}

std::string TimeProcess::ConvertSecondToHour(float second) {
    const std::int64_t s = WholeSeconds(second);
    const std::int64_t h = s / 3600;
    const std::int64_t a = s - 3600 * h;
    const std::int64_t m = a / 60;
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(a - 60 * m);
}

std::string TimeProcess::ConvertSecondToDay(float second) {
    const std::int64_t s = WholeSeconds(second);
    const std::int64_t d = s / 86400;
    const std::int64_t q = s - 86400 * d;
    const std::int64_t w = q % 3600;
    // Seconds 1 to 59 past the hour count as one minute, which then lifts an hour count of 0 to 1:
    // 30 gives m = 1, h = 1 and "0d 1h", while 7230 keeps h = 2.
    const std::int64_t m = (w >= 1 && w <= 59) ? 1 : w / 60;
    std::int64_t h = q / 3600;
    if (h == 0 && m >= 1) h = 1;
    if (d > 0 || h >= 1) return std::to_string(d) + "d " + std::to_string(h) + "h";
    return std::to_string(h) + "h:" + std::to_string(m) + "m";
}

} // namespace capy
