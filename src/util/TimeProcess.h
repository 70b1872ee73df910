#pragma once
#include <string>

namespace capy {

/// Time-to-text conversions. Seconds are truncated toward zero first; negative and not-a-number
/// values count as 0.
class TimeProcess {
public:
    /// "MM:SS", minutes not wrapped into hours: 65 gives "01:05", 3600 gives "60:00".
    static std::string ConvertSecondToMinute(float second);
    /// "HH:MM:SS": 3661 gives "01:01:01".
    static std::string ConvertSecondToHour(float second);
    /// "{d}d {h}h", a started hour counting as one (30 gives "0d 1h"); "0h:0m" for nothing left.
    static std::string ConvertSecondToDay(float second);
};

} // namespace capy
