#pragma once
// The level records use the shared enumerations of GameConfig; this header keeps their include.
#include "util/GameConfig.h"
