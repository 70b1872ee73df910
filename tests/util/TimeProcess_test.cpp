/*
 * Checks the time formatting of TimeProcess against tables of seconds and expected text. Fractions
 * are dropped, minutes and hours grow past two digits instead of wrapping, and negative or NaN
 * input reads as zero. Huge and infinite input only has to yield some text.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "util/TimeProcess.h"

namespace capy {
namespace {

struct Case {
    float second;
    const char* text;
};

TEST(TimeProcess, ConvertSecondToMinute) {
    const Case cases[] = {
        {0, "00:00"},    {5, "00:05"},     {59.9f, "00:59"}, {65, "01:05"},  {599, "09:59"}, {600, "10:00"},
        {3600, "60:00"}, {6000, "100:00"}, {0.99f, "00:00"}, {300, "05:00"}, {-5, "00:00"},  {std::nanf(""), "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeProcess::ConvertSecondToMinute(c.second), c.text) << c.second;
}

TEST(TimeProcess, ConvertSecondToHour) {
    const Case cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},    {3661, "01:01:01"},    {35999, "09:59:59"},
        {36000, "10:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"}, {-1, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeProcess::ConvertSecondToHour(c.second), c.text) << c.second;
}

// Days and hours are whole, but a rest shorter than one hour still shows as 1h: 172859 is two days
// and 59 seconds, so "2d 1h". A total below one second takes the separate "0h:0m" form.
TEST(TimeProcess, ConvertSecondToDayCountsAStartedHourAsOne) {
    const Case cases[] = {
        {0, "0h:0m"},    {30, "0d 1h"},    {599, "0d 1h"},   {3600, "0d 1h"},   {3601, "0d 1h"},
        {7200, "0d 2h"}, {86400, "1d 0h"}, {90061, "1d 1h"}, {172859, "2d 1h"}, {0.5f, "0h:0m"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeProcess::ConvertSecondToDay(c.second), c.text) << c.second;
}

TEST(TimeProcess, HugeValuesDoNotOverflow) {
    const float huge = std::numeric_limits<float>::max();
    EXPECT_FALSE(TimeProcess::ConvertSecondToMinute(huge).empty());
    EXPECT_FALSE(TimeProcess::ConvertSecondToHour(std::numeric_limits<float>::infinity()).empty());
    EXPECT_FALSE(TimeProcess::ConvertSecondToDay(huge).empty());
}

} // namespace
} // namespace capy
