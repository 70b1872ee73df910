#include <gtest/gtest.h>

#include "util/GameConfig.h"

namespace capy {
namespace {

// The values are stored and sent as payloads, the names used in keys and paths: neither may drift.
TEST(GameConfig, EnumeratorValuesAndNames) {
    EXPECT_EQ(static_cast<int>(eBooster::Rocket), 2);
    EXPECT_EQ("Introduce_" + EnumName(eBooster::Shuffle), "Introduce_Shuffle");
    EXPECT_EQ(EnumName(eTypeLevel::SuperHard), "SuperHard");
    EXPECT_EQ(static_cast<int>(eTypeElement::LockDirection), 4);
    EXPECT_EQ(EnumName(eTypeElement::KeyAndLock), "KeyAndLock");
    EXPECT_EQ(EnumName(eTypeElement::None), "None");
    EXPECT_EQ(static_cast<int>(eSystemItemType::Undo), 5);
    EXPECT_EQ(EnumName(eSystemItemType::ScrewDrive), "ScrewDrive");

    // A bad payload names nothing rather than something else.
    EXPECT_EQ(EnumName(static_cast<eBooster>(7)), "");
    EXPECT_EQ(EnumName(static_cast<eTypeElement>(-1)), "");
}

} // namespace
} // namespace capy
