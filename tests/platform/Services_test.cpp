/*
 * Pins down how the local platform services behave when nothing else is installed. LocalAnalytics
 * and LocalHaptics record what they are told, and DrainLog() hands the record over and empties it,
 * so a second drain finds nothing. Platform holds its services statically for the whole process,
 * so the last test resets them both before and after itself.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/Platform.h"

namespace capy {
namespace {

using nlohmann::json;

TEST(LocalAnalytics, StartsUpOnceAtOnceWithoutConsent) {
    LocalAnalytics analytics;
    int calls = 0;
    // The callback runs inside SubscribeInitialized itself, so the count is already 1 when the
    // call returns, and a later report must not run it again.
    analytics.SubscribeInitialized([&](bool ads, bool tracking) {
        ++calls;
        EXPECT_FALSE(ads);
        EXPECT_FALSE(tracking);
    });
    EXPECT_EQ(calls, 1);
    analytics.LevelStarted(1);
    EXPECT_EQ(calls, 1);
}

TEST(LocalAnalytics, EachReportIsAJsonLineAndADrainableObject) {
    test::TempDir dir;
    const std::string file = dir.File("analytics.jsonl");
    LocalAnalytics analytics(file);
    analytics.LevelStarted(7);
    analytics.LevelFinished(false, 3, 7);
    analytics.CustomEvent("buy_booster_Freeze", 7);

    const std::vector<json> expected = {
        {{"type", "LevelStarted"}, {"level", 7}},
        {{"type", "LevelFinished"}, {"completed", false}, {"score", 3}, {"level", 7}},
        {{"type", "CustomEvent"}, {"name", "buy_booster_Freeze"}, {"value", 7}},
    };
    EXPECT_EQ(analytics.DrainLog(), expected);
    EXPECT_TRUE(analytics.DrainLog().empty());

    std::istringstream lines(test::ReadBytes(file));
    std::vector<json> written;
    for (std::string line; std::getline(lines, line);) written.push_back(json::parse(line));
    EXPECT_EQ(written, expected);

    // A later session appends to the same file.
    LocalAnalytics(file).LevelStarted(8);
    EXPECT_NE(test::ReadBytes(file).find("\"level\":8"), std::string::npos);
}

TEST(LocalAnalytics, UnwritableLogFileStillKeepsTheMemoryLog) {
    test::TempDir dir;
    LocalAnalytics analytics(dir.File("missing-folder/analytics.jsonl"));
    analytics.LevelFinished(true, 41, 2);
    // Byte 0xff is not valid UTF-8, which nlohmann's dump() rejects with an exception by default,
    // so the event has to stay in the memory log even when it cannot become a line of text.
    analytics.CustomEvent("bad \xff name", 2);
    ASSERT_EQ(analytics.DrainLog().size(), 2u);
}

TEST(LocalHaptics, PulsesOnlyWhileTheSwitchIsOn) {
    LocalHaptics haptics;
    haptics.Light(); // no check set: always on
    bool vibrate = false;
    // The check holds vibrate by reference and is asked at every pulse: the first Medium() finds
    // false and leaves no entry, the second finds true.
    haptics.SetEnabledCheck([&] { return vibrate; });
    haptics.Medium();
    vibrate = true;
    haptics.Medium();
    haptics.Light();
    EXPECT_EQ(haptics.DrainLog(), (std::vector<std::string>{"light", "medium", "light"}));
    EXPECT_TRUE(haptics.DrainLog().empty());
}

TEST(Platform, ServicesAreUsableUnsetAndNullPutsBackTheLocalOnes) {
    Platform::ResetToLocal();
    Platform::Store().SetInt("coin", 4);
    EXPECT_EQ(Platform::Store().GetInt("coin"), 4);
    EXPECT_EQ(Platform::Network().Reachability(), eNetworkReachability::ViaLocalArea);

    auto network = std::make_unique<LocalNetwork>();
    network->SetReachability(eNetworkReachability::NotReachable);
    Platform::InstallNetwork(std::move(network));
    EXPECT_EQ(Platform::Network().Reachability(), eNetworkReachability::NotReachable);

    // Null puts a fresh local service in place, so coin is gone and the network reads ViaLocalArea
    // again.
    Platform::InstallStore(nullptr);
    Platform::InstallNetwork(nullptr);
    EXPECT_FALSE(Platform::Store().HasKey("coin"));
    EXPECT_EQ(Platform::Network().Reachability(), eNetworkReachability::ViaLocalArea);
    Platform::ResetToLocal();
}

} // namespace
} // namespace capy
