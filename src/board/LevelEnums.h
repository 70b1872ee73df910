#pragma once
// Stand-in for the shared enumerations of util/GameConfig.h until that header lands; the values
// are the stored integers and must not change.

namespace capy {

/// Difficulty of a hand-made level.
enum class eTypeLevel : int { Normal = 0, Hard = 1, SuperHard = 2 };

/// Board element that a level introduces.
enum class eTypeElement : int { None = 0, KeyAndLock = 1, LockedCell = 2, Stone = 3, LockDirection = 4 };

}  // namespace capy
